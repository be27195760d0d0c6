#pragma once

class RecordedEdits;

namespace Editor {
class Layout;
}

// The table structure and cell alignment commands, by option code: 0 add a column, 1 add a
// row, 2 insert a column, 3 insert a row, 4 remove a column, 5 remove a row, 6 align left,
// 7 centre, 8 right.
namespace table_command {

constexpr int kNone = -1;
constexpr int kLastStructureCode = 5;
constexpr int kLastCode = 8;

// The option code of a menu command id, kNone for other ids.
int CodeOfCommand(int commandId);
// The menu command id of an option code, 0 for other codes.
int CommandOfCode(int code);
// Whether the command applies at the caret (the same tests that enable its menu item).
bool Applies(Editor::Layout& layout, int code);

}  // namespace table_command

// Carries the command out as one undo step: a formula element at the caret (a matrix) takes it
// itself; otherwise the whole table (structure) or the touched paragraphs (alignment) are saved
// in the record first. A command that does not apply at the caret records nothing.
void RunTableCommand(Editor::Layout& layout, RecordedEdits& edits, int code);
