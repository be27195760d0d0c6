#include "document/NotBuilt.h"
#include "document/Text.h"

// Paragraph block operations still to be built: inserting objects and routing commands to them.

namespace Editor {

ExtObject* Text::InsertFormula(int, EditorOperation*) {
    NotBuilt("Text::InsertFormula");
}

ExtObject* Text::InsertScribedFormula(int, int, EditorOperation*) {
    NotBuilt("Text::InsertScribedFormula");
}

void Text::InsertMEObject(MEObjectParameter, EditorOperation*) {
    NotBuilt("Text::InsertMEObject");
}

void Text::InsertObject(std::unique_ptr<ExtObject>, EditorOperation*) {
    NotBuilt("Text::InsertObject");
}

void Text::InsertImage(const std::u16string*, std::u16string, std::u16string, int, int) {
    NotBuilt("Text::InsertImage");
}

void Text::InsertScribedImage(int, int, int) {
    NotBuilt("Text::InsertScribedImage");
}

void Text::InsertObjectPlain(std::unique_ptr<ExtObject>) {
    NotBuilt("Text::InsertObjectPlain");
}

void Text::InsertObjectPlain2(std::unique_ptr<ExtObject>) {
    NotBuilt("Text::InsertObjectPlain2");
}

void Text::InsertTableObject(std::unique_ptr<LayoutElement>, int, EditorOperation*) {
    NotBuilt("Text::InsertTableObject");
}

void Text::InsertTable(int, int, int, int, FragmentInsertParams) {
    NotBuilt("Text::InsertTable");
}

void Text::RunTableCommand(int, CellDefaults, EditorOperation*) {
    NotBuilt("Text::RunTableCommand");
}

bool Text::CanAppendRow() {
    NotBuilt("Text::CanAppendRow");
}

bool Text::CanAppendColumn() {
    NotBuilt("Text::CanAppendColumn");
}

bool Text::CanInsertRow() {
    NotBuilt("Text::CanInsertRow");
}

bool Text::CanInsertColumn() {
    NotBuilt("Text::CanInsertColumn");
}

bool Text::CanRemoveRow() {
    NotBuilt("Text::CanRemoveRow");
}

bool Text::CanRemoveColumn() {
    NotBuilt("Text::CanRemoveColumn");
}

bool Text::IsTableCommandEnabled(int) {
    NotBuilt("Text::IsTableCommandEnabled");
}

bool Text::CanRunFormulaTableCommand(int) {
    NotBuilt("Text::CanRunFormulaTableCommand");
}

bool Text::IsActiveObjectScribed() {
    NotBuilt("Text::IsActiveObjectScribed");
}

}  // namespace Editor
