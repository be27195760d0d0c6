#pragma once

class DeviceContext;
class RecordedEdits;

namespace Editor {
class Layout;
class Table;
}  // namespace Editor

// A column edge of a table of the document dragged to a width in pixels, carried out as one
// undo step that the journal keeps: the caret goes into the column's first cell, as a click
// there puts it, and the table as it was is saved in the record. A width the table refuses (or
// has already) makes no record; 1 when the table changed.
int RecordColumnWidth(Editor::Layout& layout, RecordedEdits& edits, DeviceContext* dc,
                      Editor::Table& table, int column, int pixels);
