#include "shell/operations/UndoRedoSteps.h"

#include "document/flow/EditorOperation.h"
#include "document/flow/Layout.h"
#include "shell/operations/MarkOperations.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"

UndoRedoSteps::UndoRedoSteps(Editor::Layout& layout, OperationHistory& history,
                             EditObserver& observer)
    : layout_(layout), history_(history), observer_(observer) {}

void UndoRedoSteps::RequestUndo() {
    if (undoPending_ || !history_.CanUndo()) return;
    undoPending_ = true;
    UndoOperation request;
    observer_.JournalOperation(request);
}

void UndoRedoSteps::RequestRedo() {
    if (!history_.CanRedo()) return;
    if (!redoPending_) {
        redoPending_ = true;
        RedoOperation request;
        observer_.JournalOperation(request);
    }
    // The group's mark goes back first, so that the first step meets the group's records.
    if (const EditorOperation* last = history_.PeekUndone();
        last && last->GetKind() == kNoOperation) {
        history_.MoveLastToDone();
    }
}

void UndoRedoSteps::RunPendingSteps() {
    if (undoPending_) UndoStep();
    if (redoPending_) RedoStep();
}

void UndoRedoSteps::UndoStep() {
    EditorOperation* record = history_.MoveLastToUndone();
    if (record && record->GetKind() != kNoOperation) {
        // A record that no longer fits the document is dropped, and with it every record before
        // it, which was made on a document that still lacked its change; the user is told once.
        // What this sequence undid before it can still be redone.
        if (!layout_.UndoOperation(record)) {
            history_.MoveLastToDone();
            history_.ClearDone();
            undoPending_ = false;
            FinishSequence();
            observer_.ReportRefusedStep();
        }
    } else {
        undoPending_ = false;
        FinishSequence();
    }
    observer_.RequestScrollToCaret();
    observer_.Invalidate();
}

void UndoRedoSteps::RedoStep() {
    EditorOperation* record = history_.PeekUndone();
    if (record && record->GetKind() != kNoOperation) {
        history_.MoveLastToDone();
        // A record that no longer fits goes, with every later record, which depends on it.
        if (!layout_.DoOperation(record)) {
            history_.MoveLastToUndone();
            history_.ClearUndone();
            redoPending_ = false;
            FinishSequence();
            observer_.ReportRefusedStep();
        }
    } else {
        redoPending_ = false;
        FinishSequence();
    }
    observer_.RequestScrollToCaret();
    observer_.Invalidate();
}

void UndoRedoSteps::FinishSequence() {
    observer_.SetModified(!history_.IsAtSavedState());
}
