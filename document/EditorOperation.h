#pragma once

#include <memory>

#include "document/CursorTree.h"

namespace Editor {
class ExtObject;
class Layout;
}  // namespace Editor

// Kind codes of operation records.
enum OperationKind : int {
    kNoOperation = 0,
    kTypeTextOperation = 1,
    kTypeDeleteOperation = 2,
    kTypeBackspaceOperation = 3,
    kCreateObjectOperation = 4,
    kChangeFontOperation = 5,
    kPasteOperation = 6,
    kCreateTableOperation = 7,
    kInsertMEObjectOperation = 8,
    kChangeFormulaObjectOperation = 9,
    kChangeParDataOperation = 12,
    kDoOptionOperation = 13,
    kUndoMarkOperation = 14,
    kRedoMarkOperation = 15,
};

// One editing action, as the document model sees it: a kind, a copy of the embedded object the
// action took place in (taken before the change), and caret snapshots before and after. The
// record classes of the editing window derive from it and add their own fields; the document
// model fills the parts it knows while it carries the action out.
class EditorOperation {
public:
    EditorOperation();
    virtual ~EditorOperation();
    EditorOperation(const EditorOperation&) = delete;
    EditorOperation& operator=(const EditorOperation&) = delete;

    virtual int GetKind() const = 0;

    // Replaces the copy held so far with a copy of the object; with flag set a captioned
    // picture keeps only what undo needs of it.
    void SetObject(const Editor::ExtObject* object, int flag);
    Editor::ExtObject* GetObject() const { return object_.get(); }

    void CaptureCursorBefore(const Editor::Layout* layout);
    void CaptureCursorAfter(const Editor::Layout* layout);
    // False when the snapshot does not fit the document.
    bool RestoreCursorBefore(Editor::Layout* layout);
    bool RestoreCursorAfter(Editor::Layout* layout);
    Editor::CursorTree& CursorBefore() { return before_; }
    Editor::CursorTree& CursorAfter() { return after_; }
    const Editor::CursorTree& CursorBefore() const { return before_; }
    const Editor::CursorTree& CursorAfter() const { return after_; }

private:
    std::unique_ptr<Editor::ExtObject> object_;
    Editor::CursorTree before_;
    Editor::CursorTree after_;
};

// A group mark, and the holder of a short-lived caret snapshot.
class NoOperation : public EditorOperation {
public:
    int GetKind() const override { return kNoOperation; }
};
