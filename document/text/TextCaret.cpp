#include <algorithm>

#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"

// Caret and anchor of a paragraph block: the plain setters and the one-step moves that enter
// and leave embedded objects.

namespace Editor {

void Text::SetCaretToStart() {
    caret_ = 0;
    SettleActiveObject();
}

void Text::SetCaretToEnd() {
    activeObject_ = nullptr;
    caret_ = GetSymbolCount();
}

void Text::SetAnchorToStart() {
    anchor_ = 0;
}
void Text::SetAnchorToEnd() {
    anchor_ = GetSymbolCount();
}

void Text::MoveToStart(int) {
    caret_ = 0;
    anchor_ = 0;
    SettleActiveObject();
}

void Text::MoveToEnd(int) {
    caret_ = GetSymbolCount();
    anchor_ = caret_;
    SettleActiveObject();
}

void Text::SelectAllText() {
    anchor_ = 0;
    caret_ = GetSymbolCount();
}

void Text::MoveCaretToEnd(int extend) {
    SetCaretToEnd();
    if (!extend) CollapseSelection();
}

int Text::MoveToNextCell(int, int) {
    return 0;
}

int Text::CompareCaret(const LayoutElement* other) const {
    if (!other || other->GetType() != kTextBlock) return -1;
    const int otherCaret = other->GetCaret();
    return caret_ < otherCaret ? -1 : (caret_ > otherCaret ? 1 : 0);
}

bool Text::HasSelection(int withObjects) {
    if (caret_ != anchor_) return true;
    if (!withObjects) return false;
    const ExtObject* object = GetExtObjForEdit(caret_);
    return object && object->HasSelection(1);
}

void Text::SelectAll() {
    ForgetObjectSelection();
    SetCaretToStart();
    SetAnchorToEnd();
    for (ExtObject* o = firstObject_.get(); o; o = o->GetNext()) o->SelectAll();
}

void Text::CollapseSelection() {
    anchor_ = caret_;
    const ObjectSelectionMemo& memo = selectionMemo_;
    CollapseCandidates& candidates = collapseCandidates_;
    if (memo.valid) {
        // Outside the range the last selection pass saw, only the active objects, then and
        // now, can hold a selection.
        for (ObjectCursor at = FirstObjectFrom(memo.lo); at.object && at.position <= memo.hi;
             at = NextObject(at)) {
            at.object->Deselect();
        }
        if (activeObject_) activeObject_->Deselect();
        if (memo.active && memo.active != activeObject_) {
            if (ExtObject* was = GetExtObjAt(memo.activePos); was == memo.active) was->Deselect();
        }
    } else if (candidates.known) {
        for (ExtObject* o : candidates.objects) o->Deselect();
        if (activeObject_) activeObject_->Deselect();
    } else {
        for (ExtObject* o = firstObject_.get(); o; o = o->GetNext()) o->Deselect();
    }
    // Every object is deselected now; the active one goes on taking keys.
    candidates.objects.clear();
    candidates.known = true;
    candidates.Add(activeObject_);
}

void Text::EndSelection(int collapse) {
    if (collapse) {
        CollapseSelection();
    } else {
        anchor_ = caret_;
    }
}

bool Text::IsCaretAtSelectionEnd() {
    return caret_ >= anchor_;
}

void Text::SwapCaretAndAnchor() {
    std::swap(caret_, anchor_);
}

void Text::ShiftCaret(int delta) {
    const int count = GetSymbolCount();
    caret_ = std::clamp(caret_ + delta, 0, count);
    anchor_ = std::clamp(anchor_ + delta, 0, count);
}

void Text::ResetCaretCache() {}

int Text::MoveCaretLeft(int extend, int rtl, int) {
    return StepCaretLeft(extend, rtl);
}

int Text::MoveCaretRight(int extend, int rtl, int, int keepObjectSelection) {
    return StepCaretRight(extend, rtl, keepObjectSelection);
}

namespace {

// Which end of an object the caret enters at when the caret steps onto it forwards.
enum class Entry { AtStart, AtEnd };

}  // namespace

// Moving left is moving backwards in a left-to-right document and forwards in a right-to-left
// one; moving right the other way round. Both share these two walks.
int Text::StepCaretLeft(int extend, int rtl) {
    const int result = rtl ? StepForward(extend, /*leftKey=*/true, /*collapse=*/1)
                           : StepBackward(extend, /*leftKey=*/true, /*collapse=*/1);
    ClearPendingFormat();
    caretAtLineEnd_ = 0;
    SettleActiveObject();
    return result;
}

int Text::StepCaretRight(int extend, int rtl, int keepObjectSelection) {
    const int collapse = keepObjectSelection ? 0 : 1;
    const int result = rtl ? StepBackward(extend, /*leftKey=*/false, collapse)
                           : StepForward(extend, /*leftKey=*/false, collapse);
    ClearPendingFormat();
    caretAtLineEnd_ = 0;
    SettleActiveObject();
    return result;
}

int Text::StepForward(int extend, bool leftKey, int collapse) {
    ExtObject* object = GetExtObjForEdit(caret_);
    if (!object) {
        if (caret_ >= GetSymbolCount()) return 1;
        ++caret_;
        if (!extend) EndSelection(collapse);
        return 0;
    }
    if (object == activeObject_) {
        const int left = leftKey ? object->MoveLeft(extend) : object->MoveRight(extend);
        if (left) {
            activeObject_ = nullptr;
            ++caret_;
            EndSelection(collapse);
        }
        return 0;
    }
    if (extend) {
        ++caret_;
        return 0;
    }
    // Stepping onto an object forwards enters it. With the left key (right-to-left text) a
    // formula is entered at its end and a captioned object at its start; with the right key
    // every object is entered at its start.
    ForgetObjectSelectionOf(object);
    activeObject_ = object;
    const Entry entry =
        leftKey && object->GetType() == kFormulaObject ? Entry::AtEnd : Entry::AtStart;
    if (entry == Entry::AtEnd) {
        object->CaretToEnd();
    } else {
        object->CaretToStart();
    }
    EndSelection(collapse);
    return 0;
}

int Text::StepBackward(int extend, bool leftKey, int collapse) {
    ExtObject* object = GetExtObjForEdit(caret_);
    if (object && object == activeObject_) {
        const int left = leftKey ? object->MoveLeft(extend) : object->MoveRight(extend);
        if (left) activeObject_ = nullptr;
        return 0;
    }
    if (caret_ <= 0) return 1;
    --caret_;
    if (!extend) {
        EndSelection(collapse);
        // An object reached backwards is entered from the side the caret came from.
        if (ExtObject* reached = GetExtObjForEdit(caret_)) {
            ForgetObjectSelectionOf(reached);
            activeObject_ = reached;
            if (leftKey) {
                reached->CaretToEnd();
            } else {
                reached->CaretToStart();
            }
        }
    }
    return 0;
}

}  // namespace Editor
