#include <algorithm>
#include <vector>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/text/TextDrawingLine.h"

// Caret moves of a paragraph block by line: up and down at the caret's column, to the start and
// end of a line in logical or visual order; and the object selection and resizing flags.

namespace Editor {

namespace {

// A caret at the end of a wrapped line stands before a symbol that is not a paragraph end; it
// shows on that line, not at the next one's start.
bool StandsAtWrapPoint(const Text& text, int caret) {
    return caret < text.GetSymbolCount() && text.GetSymbolCode(caret) != kParagraphEnd;
}

}  // namespace

void Text::SettleActiveObject() {
    if (!activeObject_) return;
    if (GetExtObjForEdit(caret_) != activeObject_ || activeObject_->IsSelected()) {
        activeObject_ = nullptr;
    }
}

int Text::MoveCaretUp(DeviceContext* dc, int extend, int rtl) {
    return MoveCaretVertically(dc, extend, rtl, /*down=*/false);
}

int Text::MoveCaretDown(DeviceContext* dc, int extend, int rtl) {
    return MoveCaretVertically(dc, extend, rtl, /*down=*/true);
}

int Text::MoveCaretVertically(DeviceContext* dc, int extend, int rtl, bool down) {
    ExtObject* object = GetExtObjForEdit(caret_);
    if (object && object == activeObject_) {
        const int left = down ? object->MoveDown(extend) : object->MoveUp(extend);
        if (!left) {
            ClearPendingFormat();
            return 0;
        }
    }
    if (!dc) {
        ClearPendingFormat();
        return 0;
    }
    const int line = LineOfPosition(caret_);
    if (line < 0 || (down ? line + 1 >= GetLineCount() : line == 0)) return 1;
    // The column is where the caret shows now. It is taken here, not from the last paint, so
    // that a move made before the window painted again aims at the right x.
    int x = 0, y = 0, height = 0;
    if (LocateCaret(dc, rtl, &x, &y, &height)) caretX_ = x;
    const int target = down ? line + 1 : line - 1;
    caretTargetY_ = down ? GetLineTop(target) + 1 : GetLineBottom(target) - 1;
    int handled = 0;
    HitTest(dc, caretX_, caretTargetY_, extend, rtl, IsComplexScriptKeyboard() ? 1 : 0, &handled);
    const int end = lines_[static_cast<size_t>(target)].endPos;
    caretAtLineEnd_ = caret_ == end && StandsAtWrapPoint(*this, caret_) ? 1 : 0;
    if (!extend) CollapseSelection();
    ClearPendingFormat();
    SettleActiveObject();
    return 0;
}

int Text::MoveCaretHome(int extend, int logicalOnly, int rtl, int kbRTL) {
    return MoveCaretToLineEdge(extend, logicalOnly, rtl, kbRTL, /*toEnd=*/false);
}

int Text::MoveCaretEnd(int extend, int logicalOnly, int rtl, int kbRTL) {
    return MoveCaretToLineEdge(extend, logicalOnly, rtl, kbRTL, /*toEnd=*/true);
}

int Text::MoveCaretToLineEdge(int extend, int logicalOnly, int rtl, int kbRTL, bool toEnd) {
    if (!IsCaretElement(1)) {
        if (toEnd) {
            SetCaretToEnd();
        } else {
            SetCaretToStart();
        }
        return 1;
    }
    ExtObject* object = GetExtObjForEdit(caret_);
    if (object && object == activeObject_ &&
        (toEnd ? object->MoveEnd(extend) : object->MoveHome(extend)) == 0) {
        caretAtLineEnd_ = 0;
        ClearPendingFormat();
        return 1;
    }
    const int result = toEnd ? MoveToLineEnd(caret_, logicalOnly, rtl, kbRTL)
                             : MoveToLineStart(caret_, logicalOnly, rtl, kbRTL);
    caretAtLineEnd_ = toEnd && StandsAtWrapPoint(*this, caret_) ? 1 : 0;
    if (!extend) CollapseSelection();
    ClearPendingFormat();
    SettleActiveObject();
    return result;
}

namespace {

// The line's runs in walk order, or none when the line's runs are out of step.
std::vector<Text::LineRun> WalkOrderOfLine(const Text& text, int line, int rtl) {
    Text::ObjectCursor objects = text.GetEditCursor();
    std::vector<Text::LineRun> runs;
    if (!text.GetLineRuns(line, &objects, &runs)) runs.clear();
    Text::VisualOrder(&runs, rtl);
    return runs;
}

}  // namespace

int Text::MoveToLineStart(int pos, int logicalOnly, int rtl, int kbRTL) {
    return MoveToLineSide(pos, logicalOnly, rtl, kbRTL, /*toEnd=*/false);
}

int Text::MoveToLineEnd(int pos, int logicalOnly, int rtl, int kbRTL) {
    return MoveToLineSide(pos, logicalOnly, rtl, kbRTL, /*toEnd=*/true);
}

int Text::MoveToLineSide(int pos, int logicalOnly, int rtl, int kbRTL, bool toEnd) {
    const int before = caret_;
    bool placed = false;
    if (!logicalOnly && (kbRTL != 0) != (rtl != 0)) {
        // The run at the line's start (end) edge: when it reads against the block, the caret
        // goes to its logical end (start), which lies at that edge.
        const std::vector<LineRun> runs = WalkOrderOfLine(*this, CaretLine(pos), rtl);
        if (!runs.empty()) {
            const LineRun& edge = toEnd ? runs.back() : runs.front();
            if (edge.rtl != (rtl != 0)) {
                caret_ = toEnd ? edge.start : edge.End();
                placed = true;
            }
        }
    }
    if (!placed) {
        int line = LineOfPosition(pos);
        if (line >= 0) {
            const TLineInfo& l = lines_[static_cast<size_t>(line)];
            // A caret shown at the end of a line that goes on in the next one.
            const bool atWrappedEnd = caret_ == l.endPos && !l.endsParagraph && !caretAtLineEnd_;
            if (!toEnd) {
                if (atWrappedEnd) return 0;
                caret_ = std::min(GetLineStart(line), GetSymbolCount());
            } else {
                if (atWrappedEnd && line + 1 < GetLineCount()) ++line;
                caret_ = std::min(lines_[static_cast<size_t>(line)].endPos, GetSymbolCount());
            }
        }
    }
    if (activeObject_) {
        activeObject_ = nullptr;
        return 0;
    }
    return caret_ != before ? 1 : 0;
}

void Text::SelectObjectAtCaret() {
    ExtObject* object = GetExtObjForEdit(caret_);
    if (!object) return;
    ForgetObjectSelection();
    object->SelectAll();
    anchor_ = caret_ + 1;
    SettleActiveObject();
}

void Text::SetObjectResizing(int flag) {
    if (!flag) {
        for (ExtObject* o = firstObject_.get(); o; o = o->GetNext()) o->SetResizeMode(0);
    }
    SetResizingFlag(flag);
}

}  // namespace Editor
