#include "shell/operations/UndoRedoSteps.h"

#include "document/EditorOperation.h"
#include "document/Layout.h"
#include "shell/operations/MarkOperations.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"

UndoRedoSteps::UndoRedoSteps(Editor::Layout& layout, OperationHistory& history,
                             EditObserver& observer)
    : layout_(layout), history_(history), observer_(observer) {}

void UndoRedoSteps::RequestUndo() {
    if (undoPending_) return;
    undoPending_ = true;
    UndoOperation request;
    observer_.JournalOperation(request);
}

void UndoRedoSteps::RequestRedo() {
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
        // A record that no longer fits the document goes back, and the group stops there, so
        // that a later redo does not repeat what never was undone.
        if (!layout_.UndoOperation(record)) {
            history_.MoveLastToDone();
            FinishSequence();
            undoPending_ = false;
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
        if (!layout_.DoOperation(record)) {
            history_.MoveLastToUndone();
            redoPending_ = false;
            FinishSequence();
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
