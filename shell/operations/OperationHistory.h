#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "document/flow/EditorOperation.h"

// The undo and redo store of the editing window. It owns every record done or undone in the
// current document: the done list (oldest first) and the undone list (the most recently undone
// last). A NoOperation in a list marks the start of a group that one undo or redo step treats
// as a whole. Nothing is ever trimmed.
//
// It also knows where the saved state of the document lies, so that undo and redo can tell
// whether the document equals what was saved: it does when the done list is exactly as it was
// at the last save.
class OperationHistory {
public:
    OperationHistory();
    ~OperationHistory();
    OperationHistory(const OperationHistory&) = delete;
    OperationHistory& operator=(const OperationHistory&) = delete;

    // Appends to the done list and deletes every undone record: redo ends with a new action.
    void Add(std::unique_ptr<EditorOperation> record);
    // Whether a list holds a record that undo or redo can carry out (group marks alone do
    // nothing).
    bool CanUndo() const { return HoldsAction(done_); }
    bool CanRedo() const { return HoldsAction(undone_); }
    // Moves the tail of one list to the tail of the other and returns it (still owned by the
    // history); null when the list is empty.
    EditorOperation* MoveLastToUndone();
    EditorOperation* MoveLastToDone();
    EditorOperation* PeekUndone() const;
    void ClearDone();
    void ClearUndone();

    // The document now equals its saved (or freshly loaded or new) state.
    void MarkSaved();
    // False once the records that lead back to the saved state are gone.
    bool IsAtSavedState() const;

private:
    using List = std::vector<std::unique_ptr<EditorOperation>>;
    static EditorOperation* MoveLast(List& from, List& to);
    static bool HoldsAction(const List& list);

    List done_;
    List undone_;
    // Length of the done list at the saved state; none when no sequence of undo and redo can
    // reach it any more.
    std::optional<size_t> savedDepth_ = 0;
};
