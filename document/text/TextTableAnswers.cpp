#include "document/flow/Text.h"

// What a paragraph block answers to the operations that belong to tables: a table's own
// structure queries and commands are not a paragraph's.

namespace Editor {

bool Text::TableCanAppendRow() {
    return false;
}
bool Text::TableCanAppendColumn() {
    return false;
}
bool Text::TableCanInsertRow() {
    return false;
}
bool Text::TableCanInsertColumn() {
    return false;
}
bool Text::TableCanRemoveRow() {
    return false;
}
bool Text::TableCanRemoveColumn() {
    return false;
}
bool Text::TableIsCommandEnabled(int) {
    return false;
}
void Text::EditStructure(int, CellDefaults) {}
bool Text::AutoFitTable(int) {
    return false;
}
bool Text::SelectToTableStart(int) {
    return false;
}
bool Text::SelectToTableEnd(int) {
    return false;
}
// Redo runs through the layout; a paragraph has nothing of its own to apply.
void Text::DoOperation(EditorOperation*) {}

}  // namespace Editor
