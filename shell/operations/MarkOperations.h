#pragma once

#include "document/flow/EditorOperation.h"

// The Undo and Redo requests: written to the journal so that a replay repeats them, never
// put on the history.
class UndoOperation : public EditorOperation {
public:
    int GetKind() const override { return kUndoMarkOperation; }
};

class RedoOperation : public EditorOperation {
public:
    int GetKind() const override { return kRedoMarkOperation; }
};
