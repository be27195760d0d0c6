#include "shell/commands/TableCommand.h"

#include <array>
#include <memory>

#include "document/flow/EditorOperation.h"
#include "document/flow/Layout.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/RecordedEdits.h"

namespace table_command {

namespace {

// The command id of each option code, in code order.
constexpr std::array<int, kLastCode + 1> kCommandIds = {40030, 40025, 40026, 40027, 40029,
                                                        40028, 41400, 41401, 41402};

}  // namespace

int CodeOfCommand(int commandId) {
    for (int code = 0; code <= kLastCode; ++code) {
        if (kCommandIds[static_cast<size_t>(code)] == commandId) return code;
    }
    return kNone;
}

int CommandOfCode(int code) {
    return code >= 0 && code <= kLastCode ? kCommandIds[static_cast<size_t>(code)] : 0;
}

bool Applies(Editor::Layout& layout, int code) {
    switch (code) {
        case 0:
            return layout.CanAppendColumn();
        case 1:
            return layout.CanAppendRow();
        case 2:
            return layout.CanInsertColumn();
        case 3:
            return layout.CanInsertRow();
        case 4:
            return layout.CanRemoveColumn();
        case 5:
            return layout.CanRemoveRow();
        case 6:
        case 7:
        case 8:
            return layout.IsTableCommandEnabled(code);
        default:
            return false;
    }
}

}  // namespace table_command

void RunTableCommand(Editor::Layout& layout, RecordedEdits& edits, int code) {
    // Saving a table that is not there would make the undo step paste the selection instead.
    if (!table_command::Applies(layout, code)) return;
    edits.PushUndoBoundary();
    // An alignment saves the paragraphs it changes whole; the user's selection comes back
    // afterwards. A structure command runs with nothing selected and leaves the caret in place.
    NoOperation selection;
    selection.CaptureCursorBefore(&layout);
    edits.DoAndRecord(std::make_unique<DoOptionOperation>(code));
    if (code > table_command::kLastStructureCode) selection.RestoreCursorBefore(&layout);
}
