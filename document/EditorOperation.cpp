/*
 * Fills and replays the shared part of an editing record: one object copy and two cursor
 * snapshots. Each capture clears its snapshot first, so a later capture replaces the earlier one.
 * The record owns the object copy and drops the old one before it looks at the new object.
 */
#include "document/EditorOperation.h"

#include "document/ExtObject.h"
#include "document/Layout.h"

EditorOperation::EditorOperation() = default;
EditorOperation::~EditorOperation() = default;

void EditorOperation::SetFragment(std::unique_ptr<Editor::Layout>) {}

void EditorOperation::SetObject(const Editor::ExtObject* object, int flag) {
    object_.reset();
    // Null is a valid way to leave the record without an object.
    if (!object) return;
    // The flag matters only for a captioned picture; other types go through Clone whatever its
    // value.
    object_ = flag && object->GetType() == Editor::kScribedImageObject ? object->CloneForUndo()
                                                                       : object->Clone(nullptr);
}

void EditorOperation::CaptureCursorBefore(const Editor::Layout* layout) {
    before_.Clear();
    before_.CaptureLayout(layout);
}

void EditorOperation::CaptureCursorAfter(const Editor::Layout* layout) {
    after_.Clear();
    after_.CaptureLayout(layout);
}

bool EditorOperation::RestoreCursorBefore(Editor::Layout* layout) {
    // The restore runs on a copy, so the stored snapshot stays as captured and can be applied
    // again.
    Editor::CursorTree copy = before_;
    return copy.RestoreLayout(layout);
}

bool EditorOperation::RestoreCursorAfter(Editor::Layout* layout) {
    Editor::CursorTree copy = after_;
    return copy.RestoreLayout(layout);
}
