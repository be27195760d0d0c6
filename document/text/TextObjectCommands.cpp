/*
 * Places formulas, pictures and other objects at the caret and answers which table commands can
 * run there. activeObject_ picks the path of an insertion: an active object that can hold the new
 * content takes it, otherwise InsertObjectAt puts the object among the symbols. Either way
 * AddDirtyPosition follows. Tables and structure commands that no active object handles go to
 * owner_, and without an owner they do nothing.
 */
#include "document/flow/EditorOperation.h"
#include "document/flow/ExtObject.h"
#include "document/flow/ExtObjectFactory.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/objects/ScribedExtObject.h"

// The commands that insert objects and tables into a paragraph block, and the table and formula
// commands it routes to the object at the caret or to the table around it.

namespace Editor {

namespace {

// Callers use the result of AsScribed unchecked once this holds, so it has to reject null and
// objects that are not scribed.
bool IsCaptionedPicture(const ExtObject* object) {
    return object && object->IsScribed() && object->GetType() == kScribedImageObject;
}

}  // namespace

void Text::DeleteSelectionFirst() {
    if (HasSelection(0)) Delete(0, nullptr, nullptr, 1);
}

// Returns null with the text unchanged when there is no room for another object. Unlike the
// picture and object insertions, it does not delete the selection first.
ExtObject* Text::InsertFormula(int atEnd, EditorOperation* op) {
    if (ScribedExtObject* captioned = AsScribed(activeObject_)) {
        if (op) op->SetObject(captioned, 1);
        ExtObject* formula = captioned->InsertFormula();
        AddDirtyPosition(caret_, 0);
        caretAtLineEnd_ = 0;
        return formula;
    }
    if (!HasRoomForObject()) return nullptr;
    // The flag survives only at the very end of the text: with 5 symbols it can stay 1 at caret 5,
    // but at caret 3 it becomes 0.
    atEnd = atEnd && caret_ == GetSymbolCount() ? 1 : 0;
    const TextStyle format = SettleFormulaFormat(caret_, atEnd);
    // The runs are settled: the placeholder goes in without touching them. The caret stays
    // before the new formula, which takes the keys.
    ExtObject* formula = InsertObjectAt(caret_, MakeFormula(format), 0, atEnd);
    ForgetObjectSelectionOf(formula);
    activeObject_ = formula;
    AddDirtyPosition(caret_, 1);
    caretAtLineEnd_ = 0;
    return formula;
}

void Text::InsertMEObject(MEObjectParameter request, EditorOperation* op) {
    ExtObject* object = activeObject_;
    if (!object || !object->IsEditable()) return;
    // The operation gets the object before the element goes in, while it is still in its earlier
    // state.
    if (op) op->SetObject(object, 1);
    InsertElementInto(object, std::move(request));
    AddDirtyPosition(caret_, 0);
    caretAtLineEnd_ = 0;
}

void Text::InsertImage(const std::u16string* path, std::u16string folder, std::u16string baseName,
                       int isUrl, int) {
    if (!path) return;
    ExtObjectContext context;
    context.owner = owner_;
    context.notation = &notation_;
    context.pictureFolder = std::move(folder);
    // Loading comes before the selection is deleted, so that a failed load does not cost the user
    // the selected text.
    std::unique_ptr<ExtObject> picture =
        ExtObjectFactory::Instance().LoadPicture(context, baseName, *path, isUrl);
    // A picture that could not be loaded changes nothing.
    if (!picture) return;
    DeleteSelectionFirst();
    if (IsCaptionedPicture(activeObject_)) {
        // The picture becomes the captioned picture's own; nothing goes into the text.
        AsScribed(activeObject_)->SetInner(std::move(picture));
        AddDirtyPosition(caret_, 0);
        caretAtLineEnd_ = 0;
        return;
    }
    // The placeholder takes the old caret position: from caret 4 the caret moves on to 5, and 4 is
    // marked dirty.
    const int oldCaret = caret_;
    if (InsertObjectAt(caret_, std::move(picture), 1, 0)) {
        ++caret_;
        CollapseSelection();
        AddDirtyPosition(oldCaret, 1);
    }
    caretAtLineEnd_ = 0;
}

// The selection goes first because the captioned picture branch returns without reaching
// InsertObjectPlain, which does its own deletion.
void Text::InsertObject(std::unique_ptr<ExtObject> object, EditorOperation*) {
    DeleteSelectionFirst();
    if (IsCaptionedPicture(activeObject_)) {
        AsScribed(activeObject_)->SetInner(std::move(object));
        AddDirtyPosition(caret_, 0);
        caretAtLineEnd_ = 0;
        return;
    }
    InsertObjectPlain(std::move(object));
    caretAtLineEnd_ = 0;
}

// The object goes into the text even when a captioned picture is active. If the insertion is
// refused, the caret stays put.
void Text::InsertObjectPlain(std::unique_ptr<ExtObject> object) {
    DeleteSelectionFirst();
    if (!InsertObjectAt(caret_, std::move(object), 1, 0)) return;
    ++caret_;
    CollapseSelection();
    AddDirtyPosition(caret_, 1);
}

void Text::InsertObjectPlain2(std::unique_ptr<ExtObject> object) {
    InsertObjectPlain(std::move(object));
}

void Text::InsertTableObject(std::unique_ptr<LayoutElement> table, int autoFit,
                             EditorOperation* op) {
    if (owner_) owner_->SplitAndInsertTableObject(std::move(table), autoFit, op);
}

void Text::InsertTable(int columns, int rows, int width, int autoFit, FragmentInsertParams params) {
    if (owner_) owner_->SplitAndInsertTable(columns, rows, width, autoFit, params);
}

// The active object has first claim on the command; alignment codes and then the owner get it only
// if that object does not take it.
void Text::RunTableCommand(int code, CellDefaults defaults, EditorOperation* op) {
    if (activeObject_ && activeObject_->IsEditable()) {
        // The object as it was goes into the operation record; without one nothing is kept.
        std::unique_ptr<ExtObject> before = op ? activeObject_->Clone(nullptr) : nullptr;
        if (RunObjectTableCommand(activeObject_, code, defaults, op)) {
            // Recorded only once the object has taken the command, and with the clone, because the
            // object itself has changed by now.
            if (op) op->SetObject(before.get(), 1);
            AddDirtyPosition(caret_, 0);
            return;
        }
    }
    if (code >= kAlignLeftCommand && code <= kAlignRightCommand) {
        // The alignment codes must stay consecutive, since the offset is the alignment: the left
        // command gives 0, the code after it 1.
        SetSelectionAlignment(code - kAlignLeftCommand);
    } else if (!IsNotStructureCommand(code) && owner_) {
        owner_->EditStructure(code);
    }
}

bool Text::CanAppendRow() {
    return CanRunStructureCommand(kAppendRowCommand);
}
bool Text::CanAppendColumn() {
    return CanRunStructureCommand(kAppendColumnCommand);
}
bool Text::CanInsertRow() {
    return CanRunStructureCommand(kInsertRowCommand);
}
bool Text::CanInsertColumn() {
    return CanRunStructureCommand(kInsertColumnCommand);
}
bool Text::CanRemoveRow() {
    return CanRunStructureCommand(kRemoveRowCommand);
}
bool Text::CanRemoveColumn() {
    return CanRunStructureCommand(kRemoveColumnCommand);
}

// A formula at the caret is asked about the particular code; failing that, being in a table cell
// is enough for any code.
bool Text::CanRunStructureCommand(int code) {
    if (FormulaCanRunStructureCommand(GetExtObjForEdit(caret_), code)) return true;
    return owner_ && owner_->IsTableCell();
}

// Codes that are not structure commands are enabled even outside a table.
bool Text::IsTableCommandEnabled(int code) {
    if (CanRunFormulaTableCommand(code) || IsNotStructureCommand(code)) return true;
    return owner_ && owner_->IsTableCell();
}

// Asks only the formula at the caret, with no fallback to the surrounding table.
bool Text::CanRunFormulaTableCommand(int code) {
    return FormulaOffersTableCommand(GetExtObjForEdit(caret_), code);
}

bool Text::IsActiveObjectScribed() {
    return activeObject_ && activeObject_->IsScribed();
}

}  // namespace Editor
