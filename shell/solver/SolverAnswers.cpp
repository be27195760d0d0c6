/*
 * Carries out what a solver message asks: replace the document or paste a solution into it. Act
 * chooses by the first byte and passes the remaining bytes as a stream to one of two methods. Both
 * read into a separate layout first and touch the open document after the read has succeeded, then
 * insert the layout through the session's edits and take over the picture counter.
 */
#include "shell/solver/SolverAnswers.h"

#include <memory>

#include "document/flow/Layout.h"
#include "platform/MemoryStream.h"
#include "platform/NoticeService.h"
#include "shell/config/AppEnvironment.h"
#include "shell/solver/SolverMessage.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorWnd.h"
#include "shell/window/NativeDocumentFile.h"

namespace {

// The solver's documents go into the document itself, never into the find dialog's field, and
// are inserted as a paste is.
Editor::FragmentInsertParams AnswerInsertParams(Editor::Layout& fragment, int formulaInsertFlag) {
    Editor::FragmentInsertParams params;
    // The fragment is passed by address, so the layout must outlive the insertion that uses these
    // parameters.
    params.fragment = &fragment;
    params.deleteBlockSelection = 1;
    params.formulaInsertFlag = formulaInsertFlag;
    params.reserved10 = 1;
    params.conversionFlag = 1;
    return params;
}

}  // namespace

SolverDocument ReadSolverDocument(CVFile& stream, Editor::Layout& layout,
                                  const std::u16string& picturePrefix) {
    native_document::ReadResult result;
    SolverDocument document;
    document.read = native_document::Read(layout, stream, picturePrefix, &result);
    // A counter counts when the whole document has read; otherwise hasCounter is false and counter
    // is 0.
    document.hasCounter = document.read && result.hasPictureCounter;
    document.counter = document.hasCounter ? result.pictureCounter : 0;
    return document;
}

SolverAnswers::SolverAnswers(EditorWnd& window, EditingSession& session,
                             AppEnvironment* environment)
    : window_(window), session_(session), environment_(environment) {}

// The emptiness test must stay ahead of body[0]. Each success returns from its own branch, and
// whatever is left, including a document that did not read, falls through to the notice.
SolverAnswers::Outcome SolverAnswers::Act(const std::vector<uint8_t>& body) {
    if (!body.empty() && body[0] == solver_message::kReplaceDocument) {
        window_.CloseModalDialog();
        // The kind byte is skipped: a body of 501 bytes gives a stream of 500, and a body of one
        // byte gives an empty stream.
        MemoryStream stream(body.data() + 1, body.size() - 1);
        const int replaced = ReplaceWithSolverDocument(stream);
        if (replaced > 0) return Outcome::kDocumentReplaced;
        // A negative result is the user's own refusal, so it returns before the notice.
        if (replaced < 0) return Outcome::kDeclined;
    } else if (!body.empty() && body[0] == solver_message::kPasteSolution) {
        MemoryStream stream(body.data() + 1, body.size() - 1);
        if (PasteSolution(stream)) return Outcome::kSolutionPasted;
    }
    Notices().Notice(kWrongFormat);
    return Outcome::kRefused;
}

int SolverAnswers::ReplaceWithSolverDocument(CVFile& stream) {
    // Reading into a layout of its own keeps a damaged stream from disturbing the open document.
    std::unique_ptr<Editor::Layout> received = session_.MakeDocumentLayout();
    const SolverDocument document =
        ReadSolverDocument(stream, *received, session_.GetTempFilePrefix());
    if (!document.read) return 0;
    // Unsaved changes are given up only when the user says so.
    if (confirm_ && !confirm_()) return -1;
    received->SetNotation(window_.GetNotation());
    // Only now that the document has read whole is the old one given up: the journal starts
    // again from an empty document, and the received one is pasted into it as a recorded step,
    // so that a replay of the journal rebuilds this document.
    session_.RestartJournal(u"");
    window_.DiscardLoadFile();
    session_.StartEmptyDocument();
    // Taken from the window's layout after the empty document has started: 0 for right-to-left, 1
    // for left-to-right.
    const int formulaInsertFlag = window_.GetLayout().IsRightToLeft() ? 0 : 1;
    session_.GetEdits().InsertFragment(AnswerInsertParams(*received, formulaInsertFlag), true);
    TakeCounter(document);
    window_.GetLayout().SetRecalcEnabled(1);
    session_.Invalidate();
    return 1;
}

int SolverAnswers::PasteSolution(CVFile& stream) {
    std::unique_ptr<Editor::Layout> solution = session_.MakeDocumentLayout();
    const SolverDocument document =
        ReadSolverDocument(stream, *solution, session_.GetTempFilePrefix());
    // A failed read leaves here, before the window comes forward or the selection changes.
    if (!document.read) return 0;
    // The user may be working in the solver's window, so the editor's top-level window is brought
    // to the front.
    window_.window()->raise();
    window_.window()->activateWindow();
    // The insert parameters ask for a selected block to be deleted. Collapsing the selection first
    // means the solution is added at the caret and replaces nothing.
    window_.GetLayout().CollapseSelection();
    session_.Invalidate();
    solution->SetNotation(window_.GetNotation());
    // The solution gets the session's width and page metrics before its initialization runs, so
    // that it is prepared for the page it will stand on.
    solution->SetWidth(session_.GetLayoutWidth(), 1);
    int pageHeight = 0, pageGap = 0, top = 0, bottom = 0;
    session_.GetPageMetrics(&pageHeight, &pageGap, &top, &bottom);
    solution->SetPageMetrics(pageHeight, pageGap, top, bottom);
    session_.RunInitialization(*solution);
    session_.GetEdits().InsertFragment(AnswerInsertParams(*solution, 1), true);
    TakeCounter(document);
    window_.UpdatePageOffset();
    return 1;
}

// Both callers come here after their insertion, so a document that was refused or declined leaves
// the counter alone. A document without a counter, or a missing environment, changes nothing.
void SolverAnswers::TakeCounter(const SolverDocument& document) {
    if (environment_ && document.hasCounter) {
        environment_->SetTempImageCount(static_cast<int32_t>(document.counter));
    }
}
