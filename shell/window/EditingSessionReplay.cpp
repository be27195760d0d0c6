#include <QAbstractScrollArea>

#include "document/flow/Layout.h"
#include "platform/NoticeService.h"
#include "shell/config/AppEnvironment.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorWnd.h"

// The replay of a journal in the editing window, and the session journal it restarts.

bool EditingSession::StartReplay(const std::u16string& journalPath, std::u16string* documentName,
                                 bool deleteAtEnd, bool pauseAfterStep) {
    documentName->clear();
    if (!replay_) return false;
    return replay_->StartReplay(journalPath, deleteAtEnd, pauseAfterStep, documentName);
}

bool EditingSession::OpenDocument(const std::u16string& path) {
    return openDocument_ && openDocument_(path);
}

void EditingSession::StartEmptyDocument() {
    window_.StartEmptyDocument();
    Invalidate();
}

ReplayContext EditingSession::MakeReadContext(bool forPaste) {
    ReplayContext context;
    context.notation = *window_.GetNotation();
    // Pictures and fragments of the replayed records become this session's temporary files.
    context.tempPrefix = GetTempFilePrefix();
    if (forPaste) {
        context.pageWidth = GetLayoutWidth();
        GetPageMetrics(&context.pageHeight, &context.pageGap, &context.topMargin,
                       &context.bottomMargin);
        context.dc = window_.GetMemoryDC();
    }
    return context;
}

bool EditingSession::RestartJournal(const std::u16string& documentName) {
    if (!environment_) return false;
    // The old journal gets the whole of an edit under way, and the new one none of it.
    FinishPendingEdit();
    // The journal starts anew in place, held all along (no close before it).
    if (!environment_->RestartJournal(documentName)) {
        ReportJournalFailure();
        return false;
    }
    // A journal that works again is reported again when it fails.
    journalFailureReported_ = false;
    return true;
}

void EditingSession::FinishPendingEdit() {
    // A worker owns the document until it has finished.
    if (window_.IsBusy()) return;
    // Also ends the journal batch of an insertion the layout no longer keeps.
    edits_.InsertKeptFragmentStep();
    edits_.FinishPendingWork();
}

void EditingSession::ReportJournalFailure() {
    if (journalFailureReported_ || !environment_ || !environment_->HasJournal()) return;
    journalFailureReported_ = true;
    // It may come at any key: a box would take the keys typed after it.
    if (noticeLine_) {
        noticeLine_(journalFailureNotice_);
    } else {
        Notices().Notice(journalFailureNotice_);
    }
}

void EditingSession::RefreshLayout() {
    window_.GetLayout().ClearDirtyRanges();
    Invalidate();
}
