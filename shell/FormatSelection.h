#pragma once

class EditorOperation;

namespace Editor {
class Layout;
}

// What the format and table commands save before they change the document: the selection,
// widened to whole paragraphs or to the whole table at the caret, copied into the record.

void SelectWholeParagraphs(Editor::Layout& layout);
void SelectWholeTable(Editor::Layout& layout);
// The selection as it stands, copied into a fragment that the record keeps for undo.
void SaveSelectionInto(Editor::Layout& layout, EditorOperation& record);
