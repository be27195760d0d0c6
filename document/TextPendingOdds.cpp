#include "document/NotBuilt.h"
#include "document/Text.h"

// Paragraph block operations still to be built: the small queries that reach into formulas.

namespace Editor {

void Text::SetNotation(const FormulaNotation*) {
    NotBuilt("Text::SetNotation");
}

void Text::MoveCaretToSelectionStart() {
    NotBuilt("Text::MoveCaretToSelectionStart");
}

void Text::MoveCaretToSelectionEnd() {
    NotBuilt("Text::MoveCaretToSelectionEnd");
}

int Text::ComputeHash() {
    NotBuilt("Text::ComputeHash");
}

}  // namespace Editor
