#pragma once

#include <functional>
#include <memory>

#include "document/flow/LayoutElement.h"
#include "shell/operations/ReplayContext.h"

class EditorOperation;
class OperationHistory;
class UndoRedoSteps;

namespace Editor {
class Layout;
}

// What the editing window does around a recorded edit besides keeping the record: the journal,
// the modified flag, bringing the caret into view and the repaint.
class EditObserver {
public:
    virtual ~EditObserver() = default;

    // The record (or undo boundary, or undo and redo request) goes to the session journal.
    virtual void JournalOperation(EditorOperation& operation) = 0;
    virtual void SetModified(bool modified) = 0;
    virtual void RequestScrollToCaret() = 0;
    // The window is to be painted again.
    virtual void Invalidate() = 0;
    // An undo or redo step met a record that no longer fits the document; the record has been
    // dropped from the history with those that depend on it.
    virtual void ReportRefusedStep() {}
    // The records journalled between the two go to the journal together, in one write, so that
    // a crash leaves either the whole edit in the file or none of it. They nest: the
    // outermost end writes.
    virtual void BeginJournalBatch() {}
    virtual void EndJournalBatch() {}
};

// One edit's records as one batch of the journal, for the life of the scope.
class JournalBatch {
public:
    explicit JournalBatch(EditObserver& observer) : observer_(observer) {
        observer_.BeginJournalBatch();
    }
    ~JournalBatch() { observer_.EndJournalBatch(); }
    JournalBatch(const JournalBatch&) = delete;
    JournalBatch& operator=(const JournalBatch&) = delete;

private:
    EditObserver& observer_;
};

// The find-and-replace dialog, while it is the active window, takes the edits that the
// clipboard and the Delete command would otherwise make in the document.
class FindFieldTarget {
public:
    virtual ~FindFieldTarget() = default;

    virtual bool IsActive() const = 0;
    virtual void InsertIntoField(const Editor::Layout& fragment) = 0;
    virtual void DeleteInField() = 0;
    virtual void CopyFieldSelection(Editor::Layout& target) = 0;
};

// Every change the user makes to the document goes through one of these: a record is made, the
// root layout carries the change out while the record captures the caret before and after, and
// the record goes to the undo history and the journal. Insert, format and table commands follow
// the same protocol through Record().
class RecordedEdits {
public:
    RecordedEdits(Editor::Layout& layout, OperationHistory& history, EditObserver& observer);

    // The find-and-replace dialog, or null when there is none.
    void SetFindField(FindFieldTarget* field) { findField_ = field; }
    // The undo and redo steps of the same history: an undo or redo still under way is finished
    // before a new edit, so that the document and the journal see them in the same order.
    void SetUndoSteps(UndoRedoSteps* steps) { undoSteps_ = steps; }
    // Finishes what waits for the window's next ticks, as those ticks would: an insertion the
    // layout keeps back, then an undo or redo sequence. Every edit begins with it, and so does
    // every command, before it looks at the document.
    void FinishPendingWork();

    // A group mark: one undo step reaches back to it.
    void PushUndoBoundary();
    void TypeChar(char16_t ch, int inv, int specChar, bool boundary);
    // Answers false when the place refuses a paragraph split: nothing is recorded then.
    bool TypeEnter(bool boundary);
    void TypeBackspace(bool boundary);
    // Deletes the selection, or the item after the caret when there is none.
    void DeleteRange(bool boundary);
    // Deletes the active object, recorded as the deletion of a selection that holds it.
    void DeleteActiveObject();
    // The Delete command.
    void DeleteSelection();
    void SelectAll();
    // The document's selection (or the find dialog's field) copied into target.
    void CopySelectionTo(Editor::Layout& target);

    bool CanInsertFragment(const Editor::Layout& fragment, bool strict);
    // params.fragment stays the caller's. A fragment the layout keeps back (a selection had to
    // be removed first) is inserted by InsertKeptFragmentStep at the next pending-work step.
    void InsertFragment(Editor::FragmentInsertParams params, bool boundary);
    // How a handed-over fragment's record is written (the journal's format version) and read
    // back for a redo.
    struct FragmentRecordForm {
        int formatVersion = 0;
        ReplayContext context;
    };
    // The same with a fragment handed over, made as the document's own (params.fragment is
    // ignored). The paste record keeps the fragment's record instead of a copy, and the tables
    // move into the document: a large paste is held once, not three times.
    void InsertFragment(std::unique_ptr<Editor::Layout> fragment, const FragmentRecordForm& form,
                        Editor::FragmentInsertParams params, bool boundary);
    void InsertKeptFragmentStep();

    // A command whose action is the record's own, carried out by the undo executor exactly as
    // a redo or a journal replay carries it out, then recorded.
    void DoAndRecord(std::unique_ptr<EditorOperation> operation);

    // Finishes a record whose action has been carried out: caret after, history, journal, and
    // the document marked edited. A record made while the layout keeps an insertion back holds
    // the journal batch open until InsertKeptFragmentStep has recorded the insertion.
    void Record(std::unique_ptr<EditorOperation> operation);

    // A command that makes several records holds this over its edit (never over a dialog, which
    // it asks first), so that the journal gets all of them in one write.
    [[nodiscard]] JournalBatch OneJournalWrite() { return JournalBatch(observer_); }
    // Whether a journal batch waits for an insertion the layout keeps back.
    bool IsBatchHeldForKeptInsertion() const { return keptInsertionBatch_; }

private:
    // Caret after, history and journal.
    void Keep(std::unique_ptr<EditorOperation> operation);
    // A deletion: the layout puts what it removes into a new cell, which the record keeps.
    void RecordRemoval(std::unique_ptr<EditorOperation> removal,
                       const std::function<void(EditorOperation*, Editor::Layout*)>& remove);
    // A fragment layout for removed content, in the document's direction and notation.
    std::unique_ptr<Editor::Layout> MakeRemovedCell() const;
    // The insertion of params.fragment; with `handed` (which is params.fragment) the paste
    // record keeps its record in that form, else a copy of the fragment.
    void InsertRecordedFragment(Editor::FragmentInsertParams params,
                                std::unique_ptr<Editor::Layout> handed,
                                const FragmentRecordForm* form, bool boundary);
    // The removal and the insertion of a kept-back fragment go to the journal together.
    void HoldBatchForKeptInsertion();
    void EndKeptInsertionBatch();
    bool FindFieldActive() const { return findField_ && findField_->IsActive(); }

    Editor::Layout& layout_;
    OperationHistory& history_;
    EditObserver& observer_;
    FindFieldTarget* findField_ = nullptr;
    UndoRedoSteps* undoSteps_ = nullptr;
    // A removal whose insertion the layout keeps back: its batch stays open until the insertion
    // is recorded, so that the journal never holds the one without the other.
    bool keptInsertionBatch_ = false;
};

// The state queries the menus ask.
bool IsFormulaActive(Editor::Layout& layout);
bool IsCaretInTable(const Editor::Layout& layout);
