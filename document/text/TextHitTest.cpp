#include <algorithm>
#include <vector>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/text/TextDrawingLine.h"
#include "platform/KeyboardService.h"

// Hit testing in a paragraph block: the line under a point, the character boundary or object
// under it within the line's runs, and where the caret goes between runs of different
// direction.

namespace Editor {

namespace {

// Margin of an object inside which a click puts the caret beside it rather than into it.
constexpr int kObjectClickMargin = 3;
// The square a resize handle answers in.
constexpr int kHandleSquare = 10;

// Where a click beside an object (within its margin) put the caret.
enum Beside : int { kOnRun = 0, kBefore = 1, kAfter = 2 };

// What the walk over the runs found under the point.
struct RunHit {
    int index = -1;
    int position = 0;
    ExtObject* object = nullptr;
    RECT frame;
    int beside = kOnRun;
};

// The character boundary nearest x in a text run whose left edge is at `left`: the leading
// edges of characters 1, 2, ... are passed until x lies at or before one (at or right of it in a
// right-to-left run); then the boundary before or after the character last passed, whichever
// half x lies in.
int BoundaryInRun(const Text::LineRun& run, const std::vector<int>& edges, int left, int x) {
    int k = 1;
    for (; k < run.length; ++k) {
        const int edge = left + edges[static_cast<size_t>(k)];
        if (run.rtl ? x >= edge : x <= edge) break;
    }
    k = std::min(k, run.length);
    const int previous = left + edges[static_cast<size_t>(k - 1)];
    const int reached = left + edges[static_cast<size_t>(k)];
    if (run.rtl) {
        const int middle = previous - (previous - reached) / 2;
        return run.start + k - (x > middle ? 1 : 0);
    }
    const int middle = previous + (reached - previous) / 2;
    return run.start + k - (x < middle ? 1 : 0);
}

}  // namespace

RECT Text::FrameOnLine(RECT hitRect, int lineTop, int lineHeight) {
    hitRect.top = std::max(hitRect.top, lineTop);
    hitRect.bottom = std::min(hitRect.bottom, ClampExtent(int64_t{lineTop} + lineHeight));
    return hitRect;
}

int Text::GetResizeHandleAt(const ExtObject& object, const RECT& r, POINT p) {
    if (!object.IsResizable()) return 0;
    auto inSquareEndingAt = [&p](int right, int bottom) {
        const RECT square{right - kHandleSquare, bottom - kHandleSquare, right, bottom};
        return square.Contains(p.x, p.y);
    };
    if (inSquareEndingAt(r.right, r.bottom)) return 1;
    if (inSquareEndingAt(r.right, r.bottom - (r.bottom - r.top) / 2)) return 2;
    if (inSquareEndingAt(r.right - (r.right - r.left) / 2, r.bottom)) return 3;
    return 0;
}

void Text::HitTest(DeviceContext* dc, int x, int y, int extend, int rtl, int kbRTL, int* handled) {
    int scratch = 0;
    if (!handled) handled = &scratch;
    *handled = 0;
    if (extend && objectResizing_) {
        // A drag on a resize handle resizes the active object and moves nothing.
        if (activeObject_ && dc) {
            activeObject_->ResizeTo(dc, x, y);
            const int at = GetExtObjForEdit(caret_) == activeObject_
                               ? caret_
                               : GetObjectPosition(activeObject_);
            AddDirtyLines(LineOfPosition(at), 0);
            *handled = 1;
        }
        return;
    }
    // The keyboard layout is never switched for a formula, so the service answers the user's
    // own layout.
    if (GetExtObjForEdit(caret_)) kbRTL = Keyboard().IsComplexScript() ? 1 : 0;
    const int count = GetSymbolCount();
    if (count == 0) return;
    ExtObject* hitObject = nullptr;
    if (!lines_.empty()) {
        // The last line whose paged top lies above y (line 0 when none does).
        const int n = GetLineCount();
        GetLineTop(n - 1);
        int line = static_cast<int>(std::partition_point(pagedTops_.begin(), pagedTops_.begin() + n,
                                                         [y](int32_t top) { return top < y; }) -
                                    pagedTops_.begin()) -
                   1;
        line = std::max(line, 0);
        const TLineInfo& l = lines_[static_cast<size_t>(line)];
        const int start = x_ + l.startX;
        const int end = x_ + l.endX;
        if (!rtl) {
            if (x <= start) {
                x = start + 1;
            } else if (x > end) {
                x = end;
            }
        } else {
            if (x >= start) {
                x = start - 1;
            } else if (x < end) {
                x = end;
            }
        }
        int position = l.endPos;
        RunHit hit;
        ObjectCursor objects = editCursor_;
        std::vector<LineRun> runs;
        if (dc && GetLineRuns(line, &objects, &runs)) {
            VisualOrder(&runs, rtl);
            LineShaper shaper(*this, *dc);
            shaper.Cover(GetLineStart(line), l.endPos);
            int edge = start;
            for (size_t i = 0; i < runs.size(); ++i) {
                LineRun& run = runs[i];
                const ShapedRun* shaped = nullptr;
                if (run.placeholder) {
                    run.width = run.object ? ObjectWidthOnLine(*run.object) : 0;
                } else if (!(shaped = shaper.Shape(run))) {
                    break;
                }
                const int w = run.width;
                const int left = rtl ? edge - w : edge;
                const bool covers = rtl ? (x >= left && x < edge) : (x > edge && x <= edge + w);
                if (covers) {
                    hit.index = static_cast<int>(i);
                    if (!run.placeholder) {
                        hit.position = BoundaryInRun(run, shaper.Edges(run), left, x);
                    } else {
                        const int margin = run.object->GetType() == kFormulaObject
                                               ? run.object->GetWrapIndent()
                                               : kObjectClickMargin;
                        hit.position = run.start;
                        if (x < left + margin || x > left + w - margin) {
                            hit.beside = x < left + margin ? kBefore : kAfter;
                            if (hit.beside == kAfter) hit.position = run.start + 1;
                            if (!extend) run.object->SetSelected(0);
                        } else {
                            hit.object = run.object;
                            const int lineTop = GetLineTop(line);
                            const int top = lineTop + l.ascent - run.object->GetAscent();
                            RECT hitRect;
                            run.object->GetHitRectAt(dc, left, top, &hitRect);
                            hit.frame = FrameOnLine(hitRect, lineTop, GetLineHeight(line));
                        }
                    }
                    break;
                }
                edge = rtl ? edge - w : edge + w;
            }
        }
        if (hit.index >= 0) {
            position = hit.position;
            caretAtLineEnd_ = position == l.endPos && position < count &&
                                      symbols_[static_cast<size_t>(position)].code != kParagraphEnd
                                  ? 1
                                  : 0;
            position = SettleHitDirection(runs, hit.index, hit.beside, position, line, rtl, kbRTL);
            hitObject = hit.object;
        }
        caret_ = std::clamp(position, 0, count);
        if (hitObject) {
            ForgetObjectSelection();
            hitObject->HitTest(dc, x, y, extend, kbRTL);
            const int mode = GetResizeHandleAt(*hitObject, hit.frame, POINT{x, y});
            SetObjectResizing(mode);
            hitObject->SetResizeMode(mode);
        }
        activeObject_ = hitObject;
    }
    if (!extend) anchor_ = caret_;
    ClearPendingFormat();
    SettleActiveObject();
}

int Text::SettleHitDirection(const std::vector<LineRun>& runs, int index, int beside, int pos,
                             int line, int rtl, int kbRTL) {
    const bool docRtl = rtl != 0;
    const bool keyboardRtl = kbRTL != 0;
    const LineRun& r = runs[static_cast<size_t>(index)];
    const LineRun* p = index > 0 ? &runs[static_cast<size_t>(index - 1)] : nullptr;
    const LineRun* n =
        index + 1 < static_cast<int>(runs.size()) ? &runs[static_cast<size_t>(index + 1)] : nullptr;
    // The near edge of a run is where the walk meets it, the far edge the other side.
    auto nearOf = [docRtl](const LineRun& run) {
        return run.rtl == docRtl ? run.start : run.End();
    };
    auto farOf = [docRtl](const LineRun& run) { return run.rtl == docRtl ? run.End() : run.start; };
    const TLineInfo& l = lines_[static_cast<size_t>(line)];
    const int count = GetSymbolCount();
    // Beside an object the caret never leaves the line for the paragraph before it.
    const int lineFirst = GetLineStart(line);

    if (beside == kOnRun) {
        if (r.placeholder || r.rtl == keyboardRtl) return pos;
        if (pos == nearOf(r)) {
            if (p) return farOf(*p);
            if (line == 0) return 0;
            const int start = lines_[static_cast<size_t>(line - 1)].endPos;
            if (start < count && symbols_[static_cast<size_t>(start)].code != kParagraphEnd) {
                caretAtLineEnd_ = 1;
                return start;
            }
            caretAtLineEnd_ = 0;
            return start + 1;
        }
        if (pos == farOf(r)) return n ? nearOf(*n) : l.endPos;
        return pos;
    }
    const bool before = beside == kBefore;
    if (keyboardRtl) {
        if (before) return n ? nearOf(*n) : l.endPos;
        if (p) return farOf(*p);
        return docRtl ? lineFirst : pos;
    }
    if (before) {
        if (!p) return docRtl ? pos : lineFirst;
        if (p->rtl == docRtl) return n && n->rtl == docRtl ? farOf(*p) : pos;
        if (n) return n->rtl == docRtl ? pos : nearOf(*n);
        return docRtl ? pos : l.endPos;
    }
    if (!n) return docRtl ? pos : l.endPos;
    if (n->rtl == docRtl) return pos;
    if (p) return p->rtl == docRtl ? pos : farOf(*p);
    return docRtl ? pos : lineFirst;
}

}  // namespace Editor
