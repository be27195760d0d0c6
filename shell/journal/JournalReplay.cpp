#include "shell/journal/JournalReplay.h"

#include <utility>

#include "document/flow/EditorOperation.h"
#include "document/flow/Layout.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/OperationOfKeyword.h"
#include "shell/operations/RecordReplay.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/UndoRedoSteps.h"

namespace {

// The format version of the records of a journal.
constexpr int kJournalFormatVersion = 14;

}  // namespace

JournalReplay::JournalReplay(Editor::Layout& layout, OperationHistory& history,
                             EditObserver& observer, UndoRedoSteps& undoRedo, ReplayHost& host,
                             ReplayPrompts& prompts)
    : layout_(layout),
      history_(history),
      observer_(observer),
      undoRedo_(undoRedo),
      host_(host),
      prompts_(prompts) {}

JournalReplay::~JournalReplay() = default;

bool JournalReplay::StartReplay(const std::u16string& journalPath, bool deleteAtEnd,
                                bool pauseAfterStep, std::u16string* documentName) {
    documentName->clear();
    if (journal_) return false;
    auto journal = std::make_unique<ProtocolFile>(journalPath);
    // A journal that cannot be read, or whose document cannot be loaded, stays on disk for the
    // next start.
    if (!journal->OpenForReading() || !journal->ReadHeader(documentName)) return false;
    if (documentName->empty()) {
        host_.StartEmptyDocument();
    } else if (!host_.OpenDocument(*documentName)) {
        return false;
    }
    host_.RestartJournal(*documentName);
    journal_ = std::move(journal);
    pauseAfterStep_ = pauseAfterStep;
    paused_ = false;
    deleteAtEnd_ = deleteAtEnd;
    showOutcome_ = true;
    failed_ = false;
    full_ = true;
    target_ = 0;
    state_ = 1;
    return true;
}

void JournalReplay::RunStep(bool busy, int* restart) {
    *restart = 0;
    // A replayed undo or redo finishes before the next record, so that the two never mix.
    if (!journal_ || busy || paused_ || undoRedo_.IsUndoPending() || undoRedo_.IsRedoPending()) {
        return;
    }
    if (state_ == 1) {
        ReplayHeaderStep();
    } else if (state_ >= kFirstRecordState) {
        ReplayJournal(restart);
    }
}

void JournalReplay::ReplayHeaderStep() {
    if (!journal_) return;
    journal_->SkipHeaderEnd();
    // No step runs while the question is open.
    state_ = 0;
    const int steps = journal_->CountSteps();
    target_ = steps;
    if (steps > 0) {
        const ReplayPrompts::RestoreChoice choice = prompts_.AskRestore(steps);
        if (choice.answer != ReplayPrompts::Answer::kYes) {
            // Declined or closed: nothing is restored and the journal is kept for the next start.
            Stop();
            return;
        }
        full_ = choice.full;
        if (!full_) target_ = choice.steps;
    }
    target_ += kFirstRecordState;
    state_ = kFirstRecordState;
}

void JournalReplay::ReplayJournal(int* restart) {
    *restart = 0;
    if (!journal_) return;
    std::string keyword;
    if (!journal_->ReadKeyword(&keyword)) {
        FinishRestore(restart);
        return;
    }
    observer_.SetModified(true);
    std::unique_ptr<EditorOperation> record = MakeOperationOfKeyword(keyword);
    if (!record) {
        FinishRestore(restart);
        return;
    }
    const int kind = record->GetKind();
    const ReplayContext context = host_.MakeReadContext(kind == kPasteOperation);
    if (!journal_->ReadRecord(*record, kJournalFormatVersion, context)) {
        FinishRestore(restart);
        return;
    }
    if (kind == kPageSetupOperation) {
        // The page, not the document: set again, journalled again, no undo step.
        host_.SetUpPage(static_cast<const PageSetupOperation&>(*record).GetPage());
        observer_.JournalOperation(*record);
        observer_.Invalidate();
        return;
    }
    paused_ = true;
    // A record that does not fit the document would leave the history out of step with it; what
    // follows it cannot be restored, so the replay has not succeeded.
    if (!ReplayRecord(layout_, history_, observer_, undoRedo_, std::move(record))) {
        paused_ = false;
        failed_ = true;
        FinishRestore(restart);
        return;
    }
    if (kind == kNoOperation) {
        if (!full_ && state_ == target_) {
            paused_ = false;
            FinishRestore(restart);
            return;
        }
        ++state_;
        paused_ = pauseAfterStep_;
    } else {
        paused_ = false;
    }
    observer_.RequestScrollToCaret();
    observer_.Invalidate();
}

void JournalReplay::Stop() {
    showOutcome_ = false;
    deleteAtEnd_ = false;
    int restart = 0;
    FinishRestore(&restart);
}

void JournalReplay::FinishRestore(int* restart) {
    // A whole replay reads to the end of what was written; only a chosen number of steps, or a
    // record the document refused, can fall short.
    const bool stoppedEarly = failed_ || (!full_ && state_ < target_);
    state_ = 0;
    *restart = 0;
    if (showOutcome_) {
        if (stoppedEarly) {
            deleteAtEnd_ = !prompts_.AskKeepJournalAfterShortReplay();
        } else if (full_) {
            host_.RefreshLayout();
            observer_.Invalidate();
            prompts_.ShowRestoreSuccess();
        } else {
            const ReplayPrompts::Answer fuller = prompts_.AskFullerRestoration();
            if (fuller == ReplayPrompts::Answer::kYes) {
                *restart = 1;
            } else {
                deleteAtEnd_ = fuller == ReplayPrompts::Answer::kNo;
            }
        }
    }
    if (!journal_) return;
    // Closed before any restart, so that the next start can take the journal up again.
    journal_->Close();
    if (deleteAtEnd_ && *restart != 1) journal_->Delete();
    journal_.reset();
}
