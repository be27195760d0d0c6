#include "document/Layout.h"
#include "document/NotBuilt.h"

// Layout operations still to be built: the undo executor.

namespace Editor {

int Layout::DoOperation(EditorOperation*) {
    NotBuilt("Layout::DoOperation");
}

void Layout::UndoOperation(EditorOperation*) {
    NotBuilt("Layout::UndoOperation");
}

}  // namespace Editor
