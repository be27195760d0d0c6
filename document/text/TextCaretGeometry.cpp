/*
 * Finds where the caret stands by walking the caret line's runs in display order and adding up
 * their measured widths, then takes a height from the run's style, a pending font or the active
 * object. The result goes into a record of the shown position and height, which drawing refreshes
 * too and GetCaretPosition hands out without measuring. All of it rests on laid-out lines; while
 * there are none, the old record stands.
 */
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/objects/ScribedExtObject.h"
#include "document/text/TextDrawingLine.h"

// Where a paragraph block shows its caret: the caret's rectangle within its line, the caret
// line's box, and the caret position record the window reads.

namespace Editor {

namespace {

// Added in 64 bits, so two large metrics cannot overflow int before the clamp.
int Extent(const TextStyle& style) {
    return ClampExtent(int64_t{style.ascent} + style.descent);
}

}  // namespace

// Only a change of height raises the flag, and it stays raised through later calls until
// GetCaretPosition is asked to reset it.
void Text::SetCaretRecord(int x, int y, int height) {
    caretShownX_ = x;
    caretShownY_ = y;
    if (height != caretShownHeight_) {
        caretHeightChanged_ = 1;
        caretShownHeight_ = height;
    }
}

// Objects and paragraph ends borrow the height of the nearest text before them: with text at 3 and
// objects at 4 and 5, position 5 gets the height of 3. A position outside the symbols gives 0.
int Text::GetTextHeightAt(int pos) const {
    const int count = GetSymbolCount();
    if (count == 0 || pos < 0 || pos >= count) return 0;
    for (int k = pos; k >= 0; --k) {
        const char16_t code = symbols_[static_cast<size_t>(k)].code;
        if (code != kObjectPlaceholder && code != kParagraphEnd) {
            return Extent(styles_[static_cast<size_t>(StyleIndexAt(k))]);
        }
    }
    // lfHeight may be negative, which in a LOGFONT asks for a character height, so its size is
    // taken.
    return std::abs(textFont_.lfHeight);
}

// Returns false with the outputs untouched when there are no lines. It leaves the caret record
// alone, so a vertical move can call it just to learn the column.
bool Text::LocateCaret(DeviceContext* dc, int rtl, int* outX, int* outY, int* outHeight) {
    if (lines_.empty()) return false;
    const int count = GetSymbolCount();
    if (count == 0) {
        *outX = x_ + lines_[0].startX;
        *outY = y_;
        *outHeight = pendingFont_      ? std::abs(pendingFont_->lfHeight)
                     : styles_.empty() ? 0
                                       : Extent(styles_[0]);
        return true;
    }
    const int line = CaretLine(caret_);
    const TLineInfo& l = lines_[static_cast<size_t>(line)];
    const bool docRtl = rtl != 0;
    const bool keyboardRtl = IsComplexScriptKeyboard();
    const int lineStart = GetLineStart(line);
    const int step = docRtl ? -1 : 1;

    // A copy, so that collecting the runs leaves editCursor_ where it was.
    ObjectCursor objects = editCursor_;
    std::vector<LineRun> runs;
    std::vector<LineRun> logical;
    if (GetLineRuns(line, &objects, &logical)) runs = logical;
    VisualOrder(&runs, rtl);
    std::optional<LineShaper> shaper;
    if (dc) {
        shaper.emplace(*this, *dc);
        shaper->Cover(lineStart, l.endPos);
        if (!shaper->Measure(runs)) runs.clear();
    } else {
        // Widths need a device. With no runs a caret inside the line falls back to the start edge,
        // while one at either end still gets its edge.
        runs.clear();
    }

    int pen = x_ + l.startX;
    LineRun* at = nullptr;
    if (caret_ == lineStart) {
        // At the line's start edge; with the keyboard reading against the block the caret
        // stands past the leading runs that read against it too.
        if (keyboardRtl != docRtl) {
            // Example: in a left-to-right block with the pen at 10, a leading right-to-left run 40
            // wide puts the caret at 50 under a right-to-left keyboard.
            for (const LineRun& run : runs) {
                if (run.rtl == docRtl) break;
                pen += step * run.width;
            }
        }
    } else if (caret_ == l.endPos) {
        pen = x_ + l.endX;
        if (keyboardRtl != docRtl) {
            for (auto run = runs.rbegin(); run != runs.rend() && run->rtl != docRtl; ++run) {
                pen -= step * run->width;
            }
        }
    } else {
        // At a boundary two runs touch the caret, and the first match in display order wins. The
        // run starting there always qualifies; the one ending there must read like the keyboard
        // and, in a left-to-right block, also be an object with another object or the end of the
        // text after it.
        for (LineRun& run : runs) {
            const bool holds = run.start == caret_ || (run.start < caret_ && caret_ < run.End());
            bool endsHere = false;
            if (!holds && caret_ == run.End()) {
                endsHere =
                    docRtl ? run.rtl == keyboardRtl
                           : run.rtl == keyboardRtl && run.placeholder &&
                                 (caret_ == count ||
                                  symbols_[static_cast<size_t>(caret_)].code == kObjectPlaceholder);
            }
            if (holds || endsHere) {
                at = &run;
                break;
            }
            pen += step * run.width;
        }
        if (at && !at->placeholder && shaper && shaper->Shape(*at)) {
            // Edges count from the run's left side, but in a right-to-left block the pen is at its
            // right: pen 300, width 80 and edge 25 give 245.
            if (docRtl) pen -= at->width;
            pen += shaper->Edges(*at)[static_cast<size_t>(caret_ - at->start)];
        }
    }

    const int lineTop = GetLineTop(line);
    ExtObject* object = GetExtObjForEdit(caret_);
    if (object && object == activeObject_ && dc) {
        int dx = 0, dy = 0, height = 0;
        object->GetCaretOffset(dc, &dx, &dy, &height, 0);
        const int left = docRtl ? pen - ObjectWidthOnLine(*object) : pen;
        *outX = ClampExtent(int64_t{left} + dx);
        *outY = ClampExtent(int64_t{lineTop} + l.ascent - object->GetAscent() + dy);
        *outHeight = height;
        return true;
    }
    // In a right-to-left line startX can exceed endX, and std::clamp needs its bounds in order.
    const int lo = x_ + std::min(l.startX, l.endX);
    const int hi = x_ + std::max(l.startX, l.endX);
    int ascent = 0;
    int descent = 0;
    if (pendingFont_ && dc) {
        FontSelection selection(*dc, *pendingFont_);
        TEXTMETRICW metrics{};
        dc->GetTextMetrics(metrics);
        ascent = metrics.tmAscent;
        descent = metrics.tmDescent;
    } else {
        const TextStyle* style = at ? &*at->node->style : nullptr;
        if (!style) {
            // The style of the symbol at the caret: among the line's runs and the run behind
            // them, which holds the line's paragraph end or the next line's first symbol.
            style = styles_.empty() ? nullptr : &styles_.back();
            int pos = lineStart;
            for (const TRunInfo* run = l.firstRun; run && caret_ < count; run = run->next.get()) {
                if (caret_ < pos + run->length) {
                    style = &*run->style;
                    break;
                }
                pos += run->length;
                // Strictly greater, so that the run starting at endPos is still examined; a caret
                // there takes its style.
                if (pos > l.endPos) break;
            }
        }
        if (style) {
            ascent = style->ascent;
            descent = style->descent;
        }
    }
    *outX = std::clamp(pen, lo, hi);
    *outY = ClampExtent(int64_t{lineTop} + l.ascent - ascent);
    *outHeight = ClampExtent(int64_t{ascent} + descent);
    return true;
}

void Text::GetCaretRect(DeviceContext* dc, int* x, int* y, int* height, int* visible, int rtl) {
    *visible = 1;
    if (!LocateCaret(dc, rtl, x, y, height)) return;
    SetCaretRecord(*x, *y, *height);
}

void Text::GetCaretLineInfo(int* left, int* top, int* right, int* bottom) {
    *left = *top = *right = *bottom = 0;
    if (lines_.empty()) return;
    // The first line but the last whose end lies after the caret; else the last line.
    const auto candidates = lines_.end() - 1;
    const auto after =
        std::upper_bound(lines_.begin(), candidates, caret_,
                         [](int caret, const TLineInfo& line) { return caret < line.endPos; });
    const int line = static_cast<int>(after - lines_.begin());
    const TLineInfo& l = lines_[static_cast<size_t>(line)];
    *left = x_ + l.startX;
    *top = GetLineTop(line);
    *right = x_ + l.endX;
    *bottom = GetLineBottom(line);
}

void Text::GetCaretPosition(int* x, int* y, int* height, int* moved, int* visible, int reset) {
    // Inside a caption the caret is the caption's.
    ScribedExtObject* captioned = AsScribed(activeObject_);
    if (captioned && captioned->IsCaretInCaption()) {
        // The reset goes along, so it clears the caption's flag and leaves this block's as it was.
        captioned->GetCaption()->GetCaretPosition(x, y, height, moved, visible, reset);
        return;
    }
    *x = caretShownX_;
    *y = caretShownY_;
    *height = caretShownHeight_;
    *moved = caretHeightChanged_;
    if (reset) caretHeightChanged_ = 0;
    *visible = 1;
}

}  // namespace Editor
