#include <algorithm>

#include "document/flow/EditorOperation.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/text/TextStyleRuns.h"

// Typing, Enter, Backspace and Delete in a paragraph block. While an object that takes
// keystrokes is active, the keys go to it; the operation keeps a copy of it first.

namespace Editor {

namespace {

ExtObject* EditableOrNull(ExtObject* object) {
    return object && object->IsEditable() ? object : nullptr;
}

void RecordObject(EditorOperation* op, const ExtObject* object) {
    if (op) op->SetObject(object, 1);
}

}  // namespace

void Text::CopySelectionForUndo(Layout* removed) {
    if (removed) CopySelection(removed, 1);
}

void Text::CopySymbolAtCaretForUndo(Layout* removed) {
    const int anchor = anchor_;
    anchor_ = caret_ + 1;
    CopySelectionForUndo(removed);
    anchor_ = anchor;
}

void Text::NoteTextFormatFor(EditorOperation* op) const {
    if (op) op->NoteTextFormatBefore({textFont_, textColor_});
}

void Text::TypeChar(char16_t code, int level, int symbolFlag, int useLastStyle,
                    const FormulaNotation* notation, EditorOperation* op) {
    if (ExtObject* object = EditableOrNull(activeObject_)) {
        RecordObject(op, object);
        object->TypeChar(code, level, symbolFlag, notation, op);
        AddDirtyPosition(caret_, 0);
        caretAtLineEnd_ = 1;
        return;
    }
    // The placeholder code stands only under an object: typed (a journal can hold any code),
    // it would be a placeholder without one.
    if (code == kObjectPlaceholder) return;
    NoteTextFormatFor(op);
    const int oldCaret = caret_;
    int count = 1;
    InsertSymbols(caret_, &code, &level, &count, 1, useLastStyle);
    caret_ += count;
    CollapseSelection();
    AddDirtyPosition(oldCaret, count);
    caretAtLineEnd_ = 1;
}

void Text::TypeCharWithColor(char16_t code, int level, int symbolFlag, COLORREF color,
                             const FormulaNotation* notation, EditorOperation* op) {
    if (ExtObject* object = EditableOrNull(activeObject_)) {
        // The active object's placeholder stands at the caret; its run takes the colour, and
        // the colour it had waits for the text typed after the object.
        const RunPosition at = RunStartingAt(styles_, caret_);
        if (at.index >= 0 && caret_ < GetSymbolCount()) {
            TextStyle& style = styles_[static_cast<size_t>(at.index)];
            if (!pendingColor_) pendingColor_ = style.color;
            style.color = color;
        }
        TakeColor(object, color);
        RecordObject(op, object);
        object->TypeChar(code, level, symbolFlag, notation, op);
        AddDirtyPosition(caret_, 0);
        caretAtLineEnd_ = 1;
        return;
    }
    TypeChar(code, level, symbolFlag, 0, notation, op);
}

void Text::NewParagraph(int* handled, int useLastStyle, EditorOperation* op) {
    int unused = 0;
    if (!handled) handled = &unused;
    const int oldCaret = caret_;
    int count = 0;
    if (ExtObject* object = EditableOrNull(activeObject_)) {
        RecordObject(op, object);
        object->NewLine(handled);
        if (*handled) return;
    } else {
        *handled = 0;
        NoteTextFormatFor(op);
        const char16_t code = kParagraphEnd;
        const int level = 0;
        count = 1;
        InsertSymbols(caret_, &code, &level, &count, 1, useLastStyle);
        caret_ += count;
        CollapseSelection();
    }
    Invalidate(0);
    const int lines = GetLineCount();
    if (lines > 0) {
        const int line = std::min(FirstLineEndingAtOrAfter(oldCaret), lines - 1);
        AddDirtyRange(line, std::min(line + 1, lines - 1), count);
    }
    caretAtLineEnd_ = 0;
}

void Text::Backspace(int, EditorOperation* op, Layout* removed) {
    if (ExtObject* object = activeObject_) {
        RecordObject(op, object);
        // An object without a caret cannot take the key: as with Delete, the object goes.
        if (!object->IsEditable() || object->Backspace()) {
            CopySymbolAtCaretForUndo(removed);
            DeleteSymbols(caret_, 1);
        } else {
            AddDirtyPosition(caret_, 0);
        }
    } else if (caret_ > 0) {
        // Exactly the symbol before the caret goes, whatever the anchor was.
        anchor_ = caret_;
        --caret_;
        CopySelectionForUndo(removed);
        CollapseSelection();
        DeleteSymbols(caret_, 1);
    } else if (owner_ && IsCaretElement(1)) {
        owner_->DeletePreviousElement(op, removed);
    }
    caretAtLineEnd_ = 0;
    SeekObjectCursor(caret_, &editCursor_);
    SeekObjectCursor(std::min(caret_, anchor_), &formatCursor_);
}

void Text::Delete(int, EditorOperation* op, Layout* removed, int) {
    ExtObject* object = GetExtObjForEdit(caret_);
    const bool activeAtCaret = object && object == activeObject_;
    // A selection of the block's symbols goes first, even with the active object at its caret
    // end (a drag into a formula): it is what a copy of the selection holds. The caret then
    // stands where the selection was, outside the object, as the undo puts the symbols back.
    if (HasSelection(0)) {
        const int start = std::min(caret_, anchor_);
        const int end = std::max(caret_, anchor_);
        CopySelectionForUndo(removed);
        DeleteSymbols(start, end - start);
        caret_ = start;
        CollapseSelection();
        if (activeAtCaret) ClearActiveObject();
    } else if (activeAtCaret) {
        RecordObject(op, object);
        if (object->Delete()) {
            CopySymbolAtCaretForUndo(removed);
            DeleteSymbols(caret_, 1);
        } else {
            AddDirtyPosition(caret_, 0);
        }
    } else if (caret_ >= GetSymbolCount()) {
        // Only a block of its layout may join the next one: a caption is not in the list, and
        // its layout's caret may stand on another block, even on the one running this call.
        if (owner_ && IsCaretElement(1)) owner_->DeleteNextElement(removed);
    } else {
        CopySymbolAtCaretForUndo(removed);
        anchor_ = caret_;
        DeleteSymbols(caret_, 1);
    }
    caretAtLineEnd_ = 0;
}

}  // namespace Editor
