#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/flow/EditorOperation.h"
#include "shell/operations/ReplayContext.h"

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
    PasteOperation();
    ~PasteOperation() override;

    int GetKind() const override { return kPasteOperation; }
    // Keeps the fragment as its record (written at formatVersion, as the journal writes it)
    // instead of as a layout, so that the layout itself can go into the document. The record is
    // read back, as a journal replay reads it with `context`, only when the fragment is asked
    // for (a redo). False, with nothing kept, when the fragment does not write.
    bool KeepFragmentRecord(Editor::Layout& fragment, int formatVersion, ReplayContext context);
    Editor::Layout* GetFragment() const override;
    void SetFragment(std::unique_ptr<Editor::Layout> fragment) override;

protected:
    void WriteOwnFields(RecordWriter& writer, int formatVersion) const override;
    bool ReadOwnFields(RecordReader& reader, int formatVersion,
                       const ReplayContext& context) override;

private:
    // A fragment record as the journal holds it, read and laid out for the context; null when
    // it does not read.
    static std::unique_ptr<Editor::Layout> ReadFragment(RecordReader& reader, int formatVersion,
                                                        const ReplayContext& context);

    std::vector<uint8_t> fragmentRecord_;
    int recordVersion_ = 0;
    ReplayContext recordContext_;
    // The record read back, once asked for.
    mutable std::unique_ptr<Editor::Layout> readBack_;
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
