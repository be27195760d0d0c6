/*
 * Carries out one journal record on the layout, then routes it by kind: to the undo steps, or to
 * the journal and the history.
 */
#include "shell/operations/RecordReplay.h"

#include <utility>

#include "document/flow/EditorOperation.h"
#include "document/flow/Layout.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/UndoRedoSteps.h"

bool ReplayRecord(Editor::Layout& layout, OperationHistory& history, EditObserver& observer,
                  UndoRedoSteps& undoRedo, std::unique_ptr<EditorOperation> record) {
    if (!layout.DoOperation(record.get())) return false;
    const int kind = record->GetKind();
    if (kind == kUndoMarkOperation) {
        undoRedo.RequestUndo();
    } else if (kind == kRedoMarkOperation) {
        undoRedo.RequestRedo();
    } else {
        // Journalled before the move, because record is empty once the history has taken it.
        observer.JournalOperation(*record);
        history.Add(std::move(record));
    }
    return true;
}
