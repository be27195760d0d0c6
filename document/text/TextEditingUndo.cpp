#include "document/flow/EditorOperation.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "platform/LogFont.h"

// The paragraph block's own share of undo: what the undo executor does not revert itself.

namespace Editor {

void Text::UndoOperation(EditorOperation* op) {
    if (!op) return;
    if (const ExtObject* saved = op->GetObject()) {
        ExtObject* object = GetExtObjAt(caret_);
        if (object && object->IsEditable()) {
            if (object->GetType() == saved->GetType()) RestoreObjectContent(object, *saved);
            ForgetObjectSelection();
            activeObject_ = object;
            AddDirtyPosition(caret_, 0);
        } else {
            InsertObjectAt(caret_, saved->Clone(nullptr), 1, 0);
        }
        caretAtLineEnd_ = 0;
        return;
    }
    switch (op->GetKind()) {
        case kTypeTextOperation:
            // The typed symbol stands before the caret; at the start there is none to take back.
            if (caret_ > 0) {
                --caret_;
                anchor_ = caret_;
                TakeBackInsertedSymbol(caret_, *op);
            }
            break;
        case kCreateObjectOperation:
            if (!GetExtObjAt(caret_) && caret_ > 0) {
                --caret_;
                anchor_ = anchor_ > 0 ? anchor_ - 1 : 0;
            }
            TakeBackInsertedSymbol(caret_, *op);
            CollapseSelection();
            break;
        case kPasteOperation:
            Delete(owner_ ? owner_->IsRightToLeft() : 0, nullptr, nullptr, 1);
            break;
        default:
            break;
    }
    caretAtLineEnd_ = 0;
}

void Text::TakeBackInsertedSymbol(int pos, const EditorOperation& op) {
    if (pos < 0 || pos >= GetSymbolCount()) return;
    const TextStyle typed = styles_[static_cast<size_t>(StyleOfPositionFromStart(pos))];
    const ExtObject* object = GetExtObjAt(pos);
    const bool formula = object && object->GetType() == kFormulaObject;
    DeleteSymbols(pos, 1);
    // The layout passes since may have made the typed symbol's format the default.
    if (const EditorOperation::TextFormat* defaultBefore = op.GetTextFormatBefore()) {
        textFont_ = defaultBefore->font;
        textColor_ = defaultBefore->color;
    }
    RestoreEmptyRunFormat();
    if (formula) return;
    const TextStyle inherited = InheritedFormatAt(pos);
    if (!SameLogFont(typed.font, inherited.font)) pendingFont_ = typed.font;
    if (typed.color != inherited.color) pendingColor_ = typed.color;
}

void Text::RestoreEmptyRunFormat() {
    // An empty paragraph's run is in the text format, and the text typed into it is too.
    if (!symbols_.empty() || styles_.size() != 1) return;
    styles_.front().font = textFont_;
    styles_.front().color = textColor_;
}

}  // namespace Editor
