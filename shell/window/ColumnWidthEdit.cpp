/*
 * Turns a dragged column edge into one undoable, journalled operation. The checks come first, then
 * the caret moves to the column. Only after that are the journal batch and undo boundary opened,
 * so a width the checks refuse leaves neither behind.
 */
#include "shell/window/ColumnWidthEdit.h"

#include <memory>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/RecordedEdits.h"

namespace {

// Table::SetColumnWidth takes nothing narrower.
constexpr int kSmallestColumn = 10;

}  // namespace

int RecordColumnWidth(Editor::Layout& layout, RecordedEdits& edits, DeviceContext* dc,
                      Editor::Table& table, int column, int pixels) {
    if (column < 0 || column >= table.GetColumnCount() || pixels < kSmallestColumn ||
        pixels == table.GetColumnWidths()[static_cast<size_t>(column)]) {
        return 0;
    }
    // The undo executor finds the table at the caret.
    const Editor::Layout* cell = table.GetCell(column, 0);
    layout.HitTest(dc, cell->GetX() + 1, cell->GetY() + 1, 0, 0, nullptr);
    // The caret must now name this very table, or an undo would look in another element.
    if (layout.GetElement(layout.GetCaretElement()) != &table) return 0;
    const JournalBatch batch = edits.OneJournalWrite();
    edits.PushUndoBoundary();
    auto record = std::make_unique<ColumnWidthOperation>(column, pixels);
    record->CaptureCursorBefore(&layout);
    if (!layout.DoOperation(record.get())) return 0;
    edits.Record(std::move(record));
    return 1;
}
