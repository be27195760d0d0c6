#include "document/NotBuilt.h"
#include "document/Text.h"

// Paragraph block operations still to be built: the small queries over objects and the selection.

namespace Editor {

ExtObject* Text::GetActiveObject() {
    NotBuilt("Text::GetActiveObject");
}

int Text::DeleteActiveObject(int, EditorOperation*, Layout*) {
    NotBuilt("Text::DeleteActiveObject");
}

void Text::SetNotation(const FormulaNotation*) {
    NotBuilt("Text::SetNotation");
}

int Text::GetMaxFormulaWidth() {
    NotBuilt("Text::GetMaxFormulaWidth");
}

void Text::UpdateObjectSelection() {
    NotBuilt("Text::UpdateObjectSelection");
}

ExtObject* Text::FindNextFormula(int, int) {
    NotBuilt("Text::FindNextFormula");
}

void Text::MoveCaretToSelectionStart() {
    NotBuilt("Text::MoveCaretToSelectionStart");
}

void Text::MoveCaretToSelectionEnd() {
    NotBuilt("Text::MoveCaretToSelectionEnd");
}

void Text::MoveCaretToParagraphStart() {
    NotBuilt("Text::MoveCaretToParagraphStart");
}

void Text::MoveCaretToParagraphEnd() {
    NotBuilt("Text::MoveCaretToParagraphEnd");
}

ExtObject* Text::GetFirstFormulaObject() {
    NotBuilt("Text::GetFirstFormulaObject");
}

ExtObject* Text::GetSelectedFormulaObject() {
    NotBuilt("Text::GetSelectedFormulaObject");
}

int Text::ComputeHash() {
    NotBuilt("Text::ComputeHash");
}

}  // namespace Editor
