#include <algorithm>
#include <cstdlib>
#include <vector>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/text/TextDrawingLine.h"
#include "platform/CVFile.h"
#include "platform/KeyboardService.h"

// Drawing a laid-out paragraph block: only the lines that reach into the drawing area, each at
// its paged place, runs in display order, objects with their frame and handles, the selection
// inverted; resumable where a height budget runs out.

namespace Editor {

namespace {

constexpr COLORREF kSelectedObjectFill = RGB(200, 200, 200);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Resize handles: squares of this size, this far inside the object's corner and edges.
constexpr int kHandleSize = 7;
constexpr int kHandleInset = 3;

// The keyboard language before a formula became active. The layout is not switched: the user
// keeps the keyboard they chose, and nothing is activated again afterwards.
int SwitchToEnglishKeyboard() {
    return Keyboard().PrimaryLanguage();
}

}  // namespace

struct Text::DrawPass {
    DrawPass(Text& text, DeviceContext& context) : dc(&context), shaper(text, context) {}

    // Whether a paint may show the line of this height at y, or a line's height next to it:
    // glyphs that reach past their line still reach the rows the paint shows.
    bool MayShow(int height) const {
        return dc->RowsVisible(ClampExtent(y - height), ClampExtent(y + 2 * int64_t{height}));
    }

    void Trace(const char* text) const {
        if (logFlag && logFile) LayoutLogTime(logFlag, logFile, text);
    }
    // A line of this height that would cross the end of the page's body moves below the next
    // page's top margin.
    void KeepOnPage(int height) {
        if (paged && y + height > limit) {
            y = limit + jump;
            limit += pitch;
        }
    }

    DeviceContext* dc;
    LineShaper shaper;
    std::vector<LineRun> runs;
    int originX = 0;
    // Where this call started: the budget counts from here.
    int64_t startY = 0;
    int budget = 0;
    int limitY = 0;
    int objectDrawValue = 0;
    int mode = 0;
    int rtl = 0;
    // The selection is inverted on screens and bitmaps, and not printed.
    bool showSelection = true;
    int logFlag = 0;
    CVFile* logFile = nullptr;
    // The running y, the current line's top and height, and the page band y lies in.
    int64_t y = 0;
    int lineTop = 0;
    int lineHeight = 0;
    int64_t limit = 0;
    int64_t pitch = 0;
    int64_t jump = 0;
    bool paged = false;
};

int Text::Draw(DeviceContext* dc, int* x, int* y, int budget, int limitY, int caretHere,
               int objectDrawValue, int selectionPart, ElementDrawState* state, int rtl,
               int logFlag, CVFile* logFile) {
    holdsCaret_ = caretHere;
    if (!dc || !x || !y || !state || lines_.empty()) return 1;
    // The block stands where it is drawn: a table draws a cell lower than it laid the cell out
    // when the cell is lower than its row, and a caption is drawn where its object stands. Its
    // lines are paged from there, and the caret and hit tests find them where they are shown.
    x_ = *x;
    y_ = *y;
    const int n = GetLineCount();
    GetLineTop(n - 1);
    auto top = [&](int k) { return int64_t{pagedTops_[static_cast<size_t>(k)]}; };
    auto bottom = [&](int k) { return top(k) + GetLineHeight(k); };

    if (GetSymbolCount() == 0) {
        // Nothing to draw, but the caret shows on the empty line and the next block follows it.
        if (caret_ == 0) {
            SetCaretRecord(
                *x + lines_[0].startX, ClampExtent(top(0)),
                styles_.empty() ? 0 : ClampExtent(int64_t{styles_[0].ascent} + styles_[0].descent));
        }
        *y = ClampExtent(bottom(0));
        return 1;
    }
    // Tops and bottoms rise from line to line: the visible lines are found by bisection.
    int first = 0;
    {
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (bottom(mid) <= 0) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        first = lo;
    }
    if (first == n) {
        *y = ClampExtent(bottom(n - 1));
        return 1;
    }
    if (top(first) >= limitY) return 1;
    int last = first;
    {
        int lo = first, hi = n;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (top(mid) < limitY) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        last = lo - 1;
    }
    if (GetAvailableWidth() <= 0) return 1;

    DrawPass pass(*this, *dc);
    pass.originX = *x;
    pass.startY = *y;
    pass.budget = budget;
    pass.limitY = limitY;
    pass.objectDrawValue = objectDrawValue;
    pass.mode = selectionPart;
    pass.rtl = rtl;
    pass.showSelection = dc->GetDeviceCaps(TECHNOLOGY) != DT_RASPRINTER;
    pass.logFlag = logFlag;
    pass.logFile = logFile;
    pass.y = top(first);
    pass.limit = pagedLimits_[static_cast<size_t>(first)];
    pass.pitch = int64_t{pagedKey_.pageHeight} + pagedKey_.pageGap;
    pass.jump = int64_t{pagedKey_.pageGap} + pagedKey_.topMargin + pagedKey_.bottomMargin;
    pass.paged = pass.pitch > 0;

    const int rangeStart = GetLineStart(first);
    const int rangeEnd = std::min(lines_[static_cast<size_t>(last)].endPos + 1, GetSymbolCount());
    SeekObjectCursor(rangeStart, &drawCursor_);
    drawStartCursor_ = drawCursor_;
    pass.shaper.Cover(rangeStart, rangeEnd);

    // Paragraphs count from the first one drawn; those the state counts as done were finished
    // by an earlier call of this pass.
    int paragraph = 0;
    for (int k = first; k <= last; ++paragraph) {
        int end = k;
        while (end < last && !lines_[static_cast<size_t>(end)].endsParagraph) ++end;
        if (paragraph == state->done) {
            if (state->words.empty()) state->words.push_back(0);
            pass.Trace("   begin par");
            const int drawn = DrawLine(pass, k, end, &state->words[0]);
            *y = ClampExtent(pass.y);
            if (!drawn) return 0;
            pass.Trace("   end par");
            state->words.clear();
            ++state->done;
        }
        k = end + 1;
    }
    *y = ClampExtent(pass.y);

    if (switchKeyboardForFormulas_) {
        const bool formulaActive = activeObject_ && activeObject_->GetType() == kFormulaObject;
        if (formulaActive && !keyboardSwitched_) {
            savedKeyboardLanguage_ = SwitchToEnglishKeyboard();
            keyboardSwitched_ = 1;
        } else if (keyboardSwitched_ && !formulaActive) {
            keyboardSwitched_ = 0;
        }
    }
    return 1;
}

int Text::DrawLine(DrawPass& pass, int first, int last, int* cursor) {
    const int n = GetLineCount();
    for (int j = first + *cursor; j <= last; ++j) {
        const TLineInfo& l = lines_[static_cast<size_t>(j)];
        const int height = GetLineHeight(j);
        const bool emptyParagraph = GetLineStart(j) == l.endPos;
        auto advance = [&] {
            pass.y += height;
            if (j + 1 < n) pass.y += GetGapAbove(j + 1);
            ++*cursor;
        };
        pass.Trace("      begin line");
        if (pass.y + height - pass.startY > pass.budget) {
            // An empty paragraph that does not fit counts as drawn: the next call starts after it.
            if (emptyParagraph) {
                pass.KeepOnPage(height);
                advance();
            }
            return 0;
        }
        pass.KeepOnPage(height);
        pass.lineTop = ClampExtent(pass.y);
        pass.lineHeight = height;
        if (emptyParagraph) {
            if (caret_ == l.endPos && !styles_.empty()) {
                // The style of its paragraph end (the run the line starts with), or the last
                // style for the closing line.
                const TextStyle& s = l.firstRun ? *l.firstRun->style : styles_.back();
                SetCaretRecord(pass.originX + l.startX, pass.lineTop,
                               ClampExtent(int64_t{s.ascent} + s.descent));
            }
        } else if (pass.y + height >= 0 && pass.MayShow(height)) {
            if (!DrawLineRuns(pass, j, pass.originX + l.startX, pass.lineTop)) return 0;
        }
        pass.Trace("      end line");
        advance();
    }
    return 1;
}

namespace {

// The part of a selection spanning blocks that a run shows: under modes 3 to 6 a run wholly
// before or after the caret (3, 4) or the anchor (5, 6) is unselected or wholly selected.
int RunSelectionMode(int mode, const Text::LineRun& run, int caret, int anchor) {
    if (mode < kSelectionCaretToEnd || mode > kSelectionStartToAnchor) return mode;
    const int at = mode <= kSelectionStartToCaret ? caret : anchor;
    const bool toEnd = mode == kSelectionCaretToEnd || mode == kSelectionAnchorToEnd;
    if (run.End() <= at) return toEnd ? kSelectionNone : kSelectionAll;
    if (run.start >= at) return toEnd ? kSelectionAll : kSelectionNone;
    return mode;
}

}  // namespace

int Text::DrawLineRuns(DrawPass& pass, int line, int x, int y) {
    if (!GetLineRuns(line, &drawCursor_, &pass.runs)) {
        // The runs no longer fit the symbols: everything is laid out again before the next draw.
        if (Layout* root = GetRootLayout()) {
            root->ClearDirtyRanges();
        } else {
            ClearDirtyRanges();
        }
        return 0;
    }
    VisualOrder(&pass.runs, pass.rtl);
    const int lineAscent = lines_[static_cast<size_t>(line)].ascent;
    int pen = x;
    for (LineRun& run : pass.runs) {
        const int mode = RunSelectionMode(pass.mode, run, caret_, anchor_);
        pass.Trace("         begin GetExtObj");
        ExtObject* object = run.object;
        pass.Trace("         end GetExtObj");
        pass.Trace("         begin count top_offset");
        const int runAscent =
            run.placeholder ? (object ? object->GetAscent() : 0) : run.node->style->ascent;
        const int topOffset = ClampExtent(int64_t{lineAscent} - runAscent);
        pass.Trace("         end count top_offset");
        pass.Trace("         begin ParLineRun");
        if (!ParLineRun(pass, run, &pen, y, topOffset, line, mode)) return 0;
        pass.Trace("         end ParLineRun");
    }
    return 1;
}

int Text::ParLineRun(DrawPass& pass, LineRun& run, int* x, int y, int topOffset, int line,
                     int mode) {
    DeviceContext* dc = pass.dc;
    if (run.placeholder) {
        pass.Trace("            begin ext.");
        ExtObject* object = run.object;
        if (!object) {
            // A placeholder without its object: the chain is rebuilt and every line laid out.
            rebuildObjectChain_ = 1;
            NotePassesDue(kLayoutDue);
            ClearDirtyRanges();
            return 0;
        }
        const int width = ObjectWidthOnLine(*object);
        if (pass.rtl) *x -= width;
        const int left = *x;
        const int top = ClampExtent(int64_t{y} + topOffset);
        const bool active = object == activeObject_;
        const bool selected = object->IsSelected() != 0;
        if (selected && pass.showSelection) {
            RECT box;
            object->GetRectAt(left, top, &box);
            dc->FillRect(box, Brush::Solid(kSelectedObjectFill));
        }
        pass.Trace("            begin DRAW ext.");
        object->Draw(dc, left, top, active ? 1 : 0, pass.objectDrawValue, pass.limitY);
        pass.Trace("            end DRAW ext.");
        // Frame and handles go over the object: an object that paints its whole box (a plot)
        // would hide them, and so would the shading of a selected one.
        if ((active || selected) && holdsCaret_ && caret_ == run.start) {
            RECT hitRect;
            object->GetHitRectAt(dc, left, top, &hitRect);
            const RECT frame = FrameOnLine(hitRect, pass.lineTop, pass.lineHeight);
            // The frame is drawn with a pen and a hollow brush that are put back afterwards.
            const Pen pen = dc->SelectPen(Pen{PS_SOLID, 1, kBlack});
            const Brush brush = dc->SelectBrush(Brush::Null());
            dc->Rectangle(frame.left, frame.top, frame.right, frame.bottom);
            dc->SelectBrush(brush);
            dc->SelectPen(pen);
            if (object->IsResizable()) {
                DrawResizeHandles(dc, frame.left, frame.top, frame.right, frame.bottom);
            }
        }
        if (!pass.rtl) *x += width;
        return 1;
    }
    pass.Trace("            begin shape place");
    const ShapedRun* shaped = pass.shaper.Shape(run);
    pass.Trace("            end shape place");
    if (!shaped) return 0;
    if (pass.rtl) *x -= run.width;
    pass.Trace("            begin SCRIPTTEXTOUT");
    ScriptTextOut(*dc, *x, ClampExtent(int64_t{y} + topOffset), *shaped);
    pass.Trace("            end SCRIPTTEXTOUT");
    pass.Trace("            begin caret handling");
    DrawSelection(pass, run, *x, line, mode);
    pass.Trace("            end caret handling");
    if (!pass.rtl) *x += run.width;
    return 1;
}

void Text::DrawSelection(DrawPass& pass, const LineRun& run, int x, int, int mode) {
    const std::vector<int>& edges = pass.shaper.Edges(run);
    const int start = run.start;
    const int end = run.End();
    const int startX = edges.front();
    const int endX = edges.back();
    const bool caretIn = start <= caret_ && caret_ <= end;
    const bool anchorIn = start <= anchor_ && anchor_ <= end;
    const int caretX = caretIn ? edges[static_cast<size_t>(caret_ - start)] : 0;
    const int anchorX = anchorIn ? edges[static_cast<size_t>(anchor_ - start)] : 0;

    const int count = GetSymbolCount();
    const bool holdsCaret = caret_ >= start && caret_ < end &&
                            (mode == kSelectionInside || mode == kSelectionCaretToEnd ||
                             mode == kSelectionStartToCaret);
    const bool caretRightAfter =
        caret_ == end &&
        (caret_ == count || symbols_[static_cast<size_t>(caret_)].code == kParagraphEnd);
    if (holdsCaret || caretRightAfter) SetCaretRecord(x + caretX, pass.lineTop, pass.lineHeight);
    if (!pass.showSelection) return;

    int a = 0;
    int b = 0;
    switch (mode) {
        case kSelectionInside:
            if (caretIn && anchorIn) {
                a = caretX;
                b = anchorX;
            } else if (caretIn || anchorIn) {
                // From the end inside the run to the run's edge on the other end's side.
                const int inside = caretIn ? caret_ : anchor_;
                const int other = caretIn ? anchor_ : caret_;
                a = caretIn ? caretX : anchorX;
                b = other > inside ? endX : startX;
            } else if (std::min(caret_, anchor_) <= start && end <= std::max(caret_, anchor_)) {
                a = startX;
                b = endX;
            }
            break;
        case kSelectionAll:
            a = startX;
            b = endX;
            break;
        case kSelectionCaretToEnd:
            a = caretX;
            b = endX;
            break;
        case kSelectionStartToCaret:
            a = startX;
            b = caretX;
            break;
        case kSelectionAnchorToEnd:
            a = anchorX;
            b = endX;
            break;
        case kSelectionStartToAnchor:
            a = startX;
            b = anchorX;
            break;
        default:
            break;
    }
    if (a == b) return;
    pass.dc->InvertRect(RECT{x + std::min(a, b), pass.lineTop, x + std::max(a, b),
                             ClampExtent(int64_t{pass.lineTop} + pass.lineHeight)});
}

void Text::DrawResizeHandles(DeviceContext* dc, int left, int top, int right, int bottom) {
    const Brush black = Brush::Solid(kBlack);
    const int midY = bottom - (bottom - top) / 2;
    const int midX = right - (right - left) / 2;
    const int far = kHandleSize + kHandleInset;
    dc->FillRect(RECT{right - far, bottom - far, right - kHandleInset, bottom - kHandleInset},
                 black);
    dc->FillRect(RECT{right - far, midY - kHandleSize, right - kHandleInset, midY}, black);
    dc->FillRect(RECT{midX - kHandleSize, bottom - far, midX, bottom - kHandleInset}, black);
}

}  // namespace Editor
