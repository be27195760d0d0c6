#pragma once

class EditObserver;
class OperationHistory;

namespace Editor {
class Layout;
}

// Undo and redo run one record per pending-work step of the window, so that the window paints
// between the steps of a long group; a group mark ends the sequence. The commands only ask for
// the work and journal the request, so that a replay repeats it.
class UndoRedoSteps {
public:
    UndoRedoSteps(Editor::Layout& layout, OperationHistory& history, EditObserver& observer);

    // A request while the sequence of its kind still runs, or with nothing left to undo or
    // redo, does nothing.
    void RequestUndo();
    void RequestRedo();
    bool IsUndoPending() const { return undoPending_; }
    bool IsRedoPending() const { return redoPending_; }
    // One undo step, then one redo step, of those pending.
    void RunPendingSteps();

    void UndoStep();
    void RedoStep();

private:
    // A sequence has ended: the document is unmodified only when it equals what was saved.
    void FinishSequence();

    Editor::Layout& layout_;
    OperationHistory& history_;
    EditObserver& observer_;
    bool undoPending_ = false;
    bool redoPending_ = false;
};
