#pragma once

namespace Editor {
class Text;
}  // namespace Editor

namespace documenttest {

// Marks each paragraph's record by its left offset (base, base + 10, ...) and alternates the
// alignments left, centre, right.
void MarkRecords(Editor::Text& text, int base);

// Makes symbols [from, to) bold as the character format command does; caret and anchor stay.
void MakeBold(Editor::Text& text, int from, int to);

}  // namespace documenttest
