/*
 * Holds what an editing action needs to be undone: a private copy of the object it touched and
 * caret snapshots taken before and after. Captures and restores both start from the root layout,
 * so a snapshot taken from inside a table cell still fits when another layout asks for it.
 */
#include "document/flow/EditorOperation.h"

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"

namespace {

struct KindKeyword {
    int kind;
    std::string_view keyword;
};

constexpr KindKeyword kKeywords[] = {
    {kNoOperation, "NO_OPERATION"},
    {kTypeTextOperation, "TYPE_TEXT"},
    {kTypeDeleteOperation, "TYPE_DELETE"},
    {kTypeBackspaceOperation, "TYPE_BACKSPACE"},
    {kCreateObjectOperation, "CREATE_OBJECT"},
    {kChangeFontOperation, "CHANGE_FONT_OPERATION"},
    {kPasteOperation, "PASTE"},
    {kCreateTableOperation, "CREATE_TABLE"},
    {kInsertMEObjectOperation, "INSERT_MEOBJECT"},
    {kChangeFormulaObjectOperation, "CHANGE_FORMULA_OBJECT"},
    {kChangeParDataOperation, "CHANGE_PAR_DATA"},
    {kDoOptionOperation, "DO_OPTION"},
    {kUndoMarkOperation, "UNDO_OPERATION"},
    {kRedoMarkOperation, "REDO_OPERATION"},
    {kColumnWidthOperation, "COLUMN_WIDTH"},
    {kPageSetupOperation, "PAGE_SETUP"},
};

}  // namespace

// Searches the table by kind, so the entries need no order and gaps in the codes are harmless; an
// unlisted kind gives an empty view.
std::string_view OperationKeyword(int kind) {
    for (const KindKeyword& entry : kKeywords) {
        if (entry.kind == kind) return entry.keyword;
    }
    return {};
}

// Constructor and destructor are defined here because deleting the owned object needs its complete
// type, which the header only declares.
EditorOperation::EditorOperation() = default;
EditorOperation::~EditorOperation() = default;

std::string_view EditorOperation::GetName() const {
    return OperationKeyword(GetKind());
}

// The fragment is taken by value, so a kind that keeps none frees it on return.
void EditorOperation::SetFragment(std::unique_ptr<Editor::Layout>) {}

// The old copy goes first, so passing null simply leaves the record without an object. The flag
// matters only for a captioned picture; other types get a full clone either way.
void EditorOperation::SetObject(const Editor::ExtObject* object, int flag) {
    object_.reset();
    if (!object) return;
    object_ = flag && object->GetType() == Editor::kScribedImageObject ? object->CloneForUndo()
                                                                       : object->Clone(nullptr);
    // The record outlives the layout the object stood in: its copy belongs to none.
    object_->SetOwnerLayout(nullptr);
}

// Snapshots describe the whole document, whichever of its layouts (a cell's, during undo
// inside a table) asks.
void EditorOperation::CaptureCursorBefore(const Editor::Layout* layout) {
    // Capturing pushes onto the stack, so records of an earlier snapshot must be removed first.
    before_.Clear();
    before_.CaptureLayout(layout->GetRoot());
}

void EditorOperation::CaptureCursorAfter(const Editor::Layout* layout) {
    after_.Clear();
    after_.CaptureLayout(layout->GetRoot());
}

// Restoring pops records as it goes; working on a copy keeps the snapshot intact for another undo.
bool EditorOperation::RestoreCursorBefore(Editor::Layout* layout) {
    Editor::CursorTree copy = before_;
    return copy.RestoreLayout(layout->GetRoot());
}

// Uses up a copy too, so the same action can be redone repeatedly.
bool EditorOperation::RestoreCursorAfter(Editor::Layout* layout) {
    Editor::CursorTree copy = after_;
    return copy.RestoreLayout(layout->GetRoot());
}
