#include <algorithm>

#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"

// The repairs a paragraph block runs before it is laid out, when editing could not keep the
// paragraph records or the object chain in step with the symbols.

namespace Editor {

void Text::RepairParagraphs() {
    // However many records are missing or extra, exactly one per paragraph remains.
    SyncParagraphs();
}

void Text::RebuildObjectList() {
    const int count = GetSymbolCount();
    // Positions change: cursors start again from the head (the active object stays when it
    // keeps its place in the chain).
    for (ObjectCursor* cursor : ObjectCursors()) *cursor = ObjectCursor();
    // A placeholder without an object gets a formula in the block's formula format.
    auto make = [this]() -> std::unique_ptr<ExtObject> {
        auto formula = std::make_unique<FormulaObject>(&notation_);
        formula->SetFonts(formulaFont_, formulaFont_);
        formula->SetColor(formulaColor_);
        return formula;
    };
    bool complete = true;
    ForgetObjectSelection();
    ExtObject* previous = nullptr;
    int previousPos = 0;
    for (int i = 0; i < count; ++i) {
        if (symbols_[static_cast<size_t>(i)].code != kObjectPlaceholder) continue;
        if (!previous) {
            if (!firstObject_) firstObject_ = make();
            if (!firstObject_) {
                complete = false;
                break;
            }
            firstObjectPos_ = i;
            previous = firstObject_.get();
        } else {
            previous->SetDistanceToNext(i - previousPos);
            if (!previous->GetNext()) {
                std::unique_ptr<ExtObject> made = make();
                if (!made) {
                    complete = false;
                    break;
                }
                previous->SetNext(std::move(made));
            }
            previous = previous->GetNext();
        }
        previousPos = i;
    }
    if (complete) {
        // Objects behind the last placeholder leave the chain; nothing may keep naming them.
        std::unique_ptr<ExtObject> rest = previous ? previous->TakeNext() : std::move(firstObject_);
        for (const ExtObject* o = rest.get(); o; o = o->GetNext()) ForgetObject(o);
        rest.reset();
        if (!previous) firstObjectPos_ = 0;
    }
    rebuildObjectChain_ = complete ? 0 : 1;
    if (rebuildObjectChain_) NotePassesDue(kLayoutDue);
}

}  // namespace Editor
