#include "document/EditorOperation.h"

#include "document/ExtObject.h"

EditorOperation::EditorOperation() = default;
EditorOperation::~EditorOperation() = default;

void EditorOperation::SetObject(const Editor::ExtObject* object, int flag) {
    object_.reset();
    if (!object) return;
    object_ = flag && object->GetType() == Editor::kScribedImageObject ? object->CloneForUndo()
                                                                       : object->Clone(nullptr);
}
