#pragma once

#include <memory>
#include <string>

#include "document/record/PageSetup.h"
#include "shell/operations/ReplayContext.h"

class EditObserver;
class OperationHistory;
class ProtocolFile;
class UndoRedoSteps;

namespace Editor {
class Layout;
}

// The questions a replay asks; the window shows them as dialogs, tests answer them.
class ReplayPrompts {
public:
    virtual ~ReplayPrompts() = default;

    enum class Answer { kYes, kNo, kClosed };
    struct RestoreChoice {
        Answer answer = Answer::kClosed;
        // With kYes: how many steps the user chose, and whether to replay the whole journal.
        int steps = 0;
        bool full = true;
    };
    virtual RestoreChoice AskRestore(int steps) = 0;
    // The journal ended before the chosen step; true keeps the journal.
    virtual bool AskKeepJournalAfterShortReplay() = 0;
    virtual void ShowRestoreSuccess() = 0;
    // A partial restoration succeeded: kYes asks for a fuller one, which restarts the program;
    // kNo drops the journal; kClosed keeps it for the next start.
    virtual Answer AskFullerRestoration() = 0;
};

// What a replay needs of the window around the document.
class ReplayHost {
public:
    virtual ~ReplayHost() = default;

    // Loads the document the journal starts from; false when it cannot be loaded.
    virtual bool OpenDocument(const std::u16string& path) = 0;
    // The journal starts from an untitled document: an empty one with the default formats.
    virtual void StartEmptyDocument() = 0;
    // What records are read with: the document's notation and this session's temporary-file
    // prefix, and for a paste the layout width, the page metrics and a drawing context.
    virtual ReplayContext MakeReadContext(bool forPaste) = 0;
    // Closes this session's journal and starts it anew from the document; false when it cannot
    // be created (the replay goes on: the document is restored, only not journalled again).
    virtual bool RestartJournal(const std::u16string& documentName) = 0;
    // A whole journal was replayed: the document is laid out afresh.
    virtual void RefreshLayout() = 0;
    // A page setup of the journal: the page takes its paper and margins. A host without a page
    // has nothing to set.
    virtual void SetUpPage(const Editor::PageSetup& /*page*/) {}
};

// Replays the journal of a session that did not end: one record per pending-work step, each
// carried out on the document, put on the history and journalled again as if done now; undo and
// redo requests go through the undo steps, and the replay waits while they run.
class JournalReplay {
public:
    JournalReplay(Editor::Layout& layout, OperationHistory& history, EditObserver& observer,
                  UndoRedoSteps& undoRedo, ReplayHost& host, ReplayPrompts& prompts);
    ~JournalReplay();
    JournalReplay(const JournalReplay&) = delete;
    JournalReplay& operator=(const JournalReplay&) = delete;

    // Opens the journal, reads its header and opens its document; false, keeping the journal
    // on disk, when any of that fails. documentName receives the document's name.
    bool StartReplay(const std::u16string& journalPath, bool deleteAtEnd, bool pauseAfterStep,
                     std::u16string* documentName);
    bool IsReplaying() const { return journal_ != nullptr; }
    // The step of this tick, unless a worker holds the document, the replay pauses, or an undo
    // or redo the journal asked for still runs. restart: set to 1 when the user asked for a
    // fuller restoration (the journal is then closed and kept for the next start).
    void RunStep(bool busy, int* restart);
    // A key after a step boundary, when the replay pauses there.
    void Resume() { paused_ = false; }
    bool PausesAfterSteps() const { return pauseAfterStep_; }

    // Ends the replay without a question, keeping the journal.
    void Stop();

    void ReplayHeaderStep();
    void ReplayJournal(int* restart);
    void FinishRestore(int* restart);

private:
    // The state counts the step boundaries passed, plus 2; 1 when the header step is due.
    static constexpr int kFirstRecordState = 2;

    Editor::Layout& layout_;
    OperationHistory& history_;
    EditObserver& observer_;
    UndoRedoSteps& undoRedo_;
    ReplayHost& host_;
    ReplayPrompts& prompts_;
    std::unique_ptr<ProtocolFile> journal_;
    int state_ = 0;
    int target_ = 0;
    bool full_ = true;
    // A record could not be carried out.
    bool failed_ = false;
    bool deleteAtEnd_ = false;
    bool showOutcome_ = true;
    bool pauseAfterStep_ = false;
    bool paused_ = false;
};
