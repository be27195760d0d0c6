#pragma once

#include <memory>

class EditObserver;
class EditorOperation;
class OperationHistory;
class UndoRedoSteps;

namespace Editor {
class Layout;
}

// One journal record carried out again, as the restore of a session that did not end carries
// it out: the layout applies it at the caret its before-snapshot names; an undo or redo request
// asks the undo steps for its sequence (the replay waits for that before the next record); any
// other record goes on the history and to the journal as if it had been done now. False when the
// document refuses the record, which then changes nothing and is not kept.
bool ReplayRecord(Editor::Layout& layout, OperationHistory& history, EditObserver& observer,
                  UndoRedoSteps& undoRedo, std::unique_ptr<EditorOperation> record);
