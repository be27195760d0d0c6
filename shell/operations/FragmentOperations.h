#pragma once

#include <memory>

#include "document/flow/EditorOperation.h"

namespace Editor {
class ExtObject;
class Layout;
}  // namespace Editor

// What the records that keep content share: the fragment (a small document with the content
// removed, pasted or about to be changed), owned by the record. Setting a fragment frees the
// one it replaces.
class FragmentOperation : public EditorOperation {
public:
    FragmentOperation();
    ~FragmentOperation() override;

    Editor::Layout* GetFragment() const override { return fragment_.get(); }
    void SetFragment(std::unique_ptr<Editor::Layout> fragment) override;
    // Only the records that save content before a change hold a saved object.
    virtual Editor::ExtObject* GetSavedObject() const { return nullptr; }

private:
    std::unique_ptr<Editor::Layout> fragment_;
};

// Paste, a solution dropped from the solver, a replacement: the fragment is what was inserted.
class PasteOperation : public FragmentOperation {
public:
    int GetKind() const override { return kPasteOperation; }

protected:
    void WriteOwnFields(RecordWriter& writer, int formatVersion) const override;
    bool ReadOwnFields(RecordReader& reader, int formatVersion,
                       const ReplayContext& context) override;
};

// The actions that change content in place (character and paragraph formats, table and
// alignment commands): the fragment holds the content as it was, for undo.
class SavingFragmentOperation : public FragmentOperation {
public:
    SavingFragmentOperation();
    ~SavingFragmentOperation() override;

    Editor::ExtObject* GetSavedObject() const override { return savedObject_.get(); }

private:
    std::unique_ptr<Editor::ExtObject> savedObject_;
};
