#include <algorithm>
#include <array>

#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedExtObject.h"

// The small operations a layout forwards to its blocks: the active object, the formulas of the
// chain, the objects' share of the selection, and caret moves to paragraph ends.

namespace Editor {

namespace {

bool IsFormula(const ExtObject* object) {
    return object->GetType() == kFormulaObject;
}

template <class Op>
void ForEachFormula(ExtObject* first, Op op) {
    for (ExtObject* o = first; o; o = o->GetNext()) {
        if (auto* formula = dynamic_cast<FormulaObject*>(o)) op(*formula);
    }
}

template <class Op>
void ForEachCaptioned(ExtObject* first, Op op) {
    for (ExtObject* o = first; o; o = o->GetNext()) {
        if (ScribedExtObject* captioned = AsScribed(o)) op(*captioned);
    }
}

}  // namespace

ExtObject* Text::GetActiveObject() {
    if (ScribedExtObject* captioned = AsScribed(activeObject_)) {
        if (ExtObject* inside = captioned->GetActiveObject()) return inside;
    }
    return activeObject_;
}

int Text::SelectActiveObject() {
    if (!activeObject_) return 0;
    // A selection made around the active object (a paragraph format saved for undo) may have
    // moved the caret off it.
    const int position = GetObjectPosition(activeObject_);
    if (position >= 0) caret_ = position;
    CollapseSelection();
    // An object active inside the caption is the one selected, there.
    if (ScribedExtObject* captioned = AsScribed(activeObject_)) {
        if (captioned->GetCaption()->SelectActiveObject()) return 1;
    }
    activeObject_ = nullptr;
    anchor_ = std::min(caret_ + 1, GetSymbolCount());
    return 1;
}

int Text::GetMaxFormulaWidth() {
    int widest = 0;
    for (const ExtObject* o = firstObject_.get(); o; o = o->GetNext()) {
        if (IsFormula(o)) widest = std::max(widest, o->GetWidth());
    }
    return widest;
}

void Text::SettleObjectSelection(ExtObject* object, int position, int lo, int* hi) {
    if (position == *hi && lo != *hi && object == activeObject_) {
        if (caret_ == *hi) ++caret_;
        if (anchor_ == *hi) ++anchor_;
        ++*hi;
    }
    if (position >= lo && position < *hi) {
        object->SelectAll();
        // The collapse that ends this selection walks the chain.
        collapseCandidates_.Drop();
        return;
    }
    object->SetSelected(0);
    if (object != activeObject_) object->CaretToStart();
    // The caption follows.
    if (ScribedExtObject* captioned = AsScribed(object)) captioned->UpdateObjectSelection();
}

void Text::UpdateObjectSelection() {
    const int lo = std::min(caret_, anchor_);
    int hi = std::max(caret_, anchor_);
    const ObjectSelectionMemo before = selectionMemo_;
    selectionMemo_.valid = false;
    if (before.valid && lo == hi && before.lo == lo && before.hi == hi &&
        before.active == activeObject_) {
        // No selection then or now and nothing moved: only the active object, which takes
        // keys, is settled again. (Objects inside a selection may have been deselected since.)
        if (activeObject_) SettleObjectSelection(activeObject_, before.activePos, lo, &hi);
        selectionMemo_ = {true, lo, hi, activeObject_, before.activePos};
        return;
    }
    if (before.valid && SettleChangedObjects(before, lo, &hi)) return;
    int activePos = -1;
    int position = firstObjectPos_;
    for (ExtObject* o = firstObject_.get(); o; o = o->GetNext()) {
        SettleObjectSelection(o, position, lo, &hi);
        if (o == activeObject_) activePos = position;
        if (!o->GetNext()) break;
        position += o->GetDistanceToNext();
    }
    // An active object outside the chain would break the memo's promise: none is kept then.
    if (activeObject_ && activePos < 0) return;
    selectionMemo_ = {true, lo, hi, activeObject_, activePos};
}

bool Text::SettleChangedObjects(const ObjectSelectionMemo& before, int lo, int* hi) {
    // Where the active object stands: where it stood, or, newly entered, at the caret.
    int activePos = -1;
    if (activeObject_ == before.active) {
        activePos = before.activePos;
    } else if (activeObject_ && GetExtObjAt(caret_) == activeObject_) {
        activePos = caret_;
    }
    if (activeObject_ && activePos < 0) return false;
    // An object outside both ranges, and active neither then nor now, stays as it is. The
    // range now may grow by the active object just behind it.
    std::array<std::pair<int, int>, 4> spans = {
        {{before.lo, before.hi},
         {lo, *hi + 1},
         {activeObject_ ? activePos : -1, activePos},
         {before.active ? before.activePos : -1, before.activePos}}};
    std::sort(spans.begin(), spans.end());
    int settledTo = -1;
    for (const auto& [from, to] : spans) {
        if (from < 0) continue;
        for (ObjectCursor at = FirstObjectFrom(std::max(from, settledTo + 1));
             at.object && at.position <= to; at = NextObject(at)) {
            SettleObjectSelection(at.object, at.position, lo, hi);
        }
        settledTo = std::max(settledTo, to);
    }
    selectionMemo_ = {true, lo, *hi, activeObject_, activePos};
    return true;
}

ExtObject* Text::FindNextFormula(int keepAnchor, int after) {
    int position = firstObjectPos_;
    for (ExtObject* o = firstObject_.get(); o; o = o->GetNext()) {
        if (position >= caret_ && IsFormula(o)) {
            caret_ = position + (after ? 1 : 0);
            if (!keepAnchor) anchor_ = caret_;
            return o;
        }
        if (!o->GetNext()) break;
        position += o->GetDistanceToNext();
    }
    return nullptr;
}

void Text::MoveCaretToParagraphStart() {
    if (ScribedExtObject* captioned = AsScribed(activeObject_)) {
        captioned->GetCaption()->MoveCaretToParagraphStart();
        return;
    }
    while (caret_ > 0 && symbols_[static_cast<size_t>(caret_ - 1)].code != kParagraphEnd) --caret_;
}

void Text::MoveCaretToParagraphEnd() {
    if (ScribedExtObject* captioned = AsScribed(activeObject_)) {
        captioned->GetCaption()->MoveCaretToParagraphEnd();
        return;
    }
    const int count = GetSymbolCount();
    while (caret_ < count && symbols_[static_cast<size_t>(caret_)].code != kParagraphEnd) ++caret_;
}

ExtObject* Text::GetFirstFormulaObject() {
    for (ExtObject* o = firstObject_.get(); o; o = o->GetNext()) {
        if (IsFormula(o)) return o;
    }
    return nullptr;
}

ExtObject* Text::GetSelectedFormulaObject() {
    const int lo = std::min(caret_, anchor_);
    const int hi = std::max(caret_, anchor_);
    // From the nearest cursor: the menus ask at every key, in blocks of any length.
    for (ObjectCursor at = lo < hi ? FirstObjectFrom(lo) : ObjectCursor();
         at.object && at.position < hi; at = NextObject(at)) {
        if (IsFormula(at.object)) return at.object;
    }
    return nullptr;
}

void Text::SetNotation(const FormulaNotation* notation) {
    if (notation) notation_ = *notation;
    ForEachFormula(firstObject_.get(), [&](FormulaObject& f) { f.SetNotation(notation); });
}

void Text::MoveCaretToSelectionStart() {
    if (caret_ > anchor_) std::swap(caret_, anchor_);
    ForEachFormula(firstObject_.get(), [](FormulaObject& f) { f.CaretToSelectionStart(); });
    ForEachCaptioned(firstObject_.get(), [](ScribedExtObject& captioned) {
        captioned.GetCaption()->MoveCaretToSelectionStart();
    });
}

void Text::MoveCaretToSelectionEnd() {
    if (caret_ < anchor_) std::swap(caret_, anchor_);
    ForEachFormula(firstObject_.get(), [](FormulaObject& f) { f.CaretToSelectionEnd(); });
    ForEachCaptioned(firstObject_.get(),
                     [](ScribedExtObject& captioned) { captioned.MoveCaretToSelectionEnd(); });
}

int Text::ComputeHash() {
    // Wraps as the sum of unsigned values would; the hash only tells documents apart.
    uint32_t sum = 0;
    ForEachFormula(firstObject_.get(),
                   [&](FormulaObject& f) { sum += static_cast<uint32_t>(f.ComputeHash()); });
    return static_cast<int>(sum);
}

}  // namespace Editor
