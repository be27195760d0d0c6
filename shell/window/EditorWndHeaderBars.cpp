/*
 * Installs a maker that builds one bar per table part and ties the bar's two callbacks back to
 * this window.
 */
#include "document/flow/Table.h"
#include "shell/window/ColumnHeaderBar.h"
#include "shell/window/EditorWnd.h"

// The header bars over the visible tables of the editing window.

void EditorWnd::UseColumnHeaderBars() {
    SetTableHeaderMaker([this](Editor::Table* table, int part) {
        return std::make_unique<ColumnHeaderBar>(
            table, part, viewport(), rightToLeft_ != 0,
            [this](int id, int item) { OnHeaderItemChanged(id, item); },
            [this](Editor::Table& dragged, int column, int pixels) {
                // The recorder is read at the drag, so one set after the bars were made still
                // serves them.
                return columnWidthRecorder_ ? columnWidthRecorder_(dragged, column, pixels)
                                            : dragged.SetColumnWidth(column, pixels);
            });
    });
}
