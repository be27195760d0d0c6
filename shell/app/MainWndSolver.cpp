#include <optional>
#include <utility>
#include <vector>

#include "shell/app/MainWnd.h"
#include "shell/config/AppEnvironment.h"
#include "shell/solver/SolverAnswers.h"
#include "shell/solver/SolverRequest.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorWnd.h"

// The main window's end of the solver link: the commands that send a formula, and the timer's
// step that takes the solver's messages.

namespace {

constexpr int kPasteSolutionCommand = 40044;

}  // namespace

bool MainWnd::CreateSolverPipe(const std::u16string& name) {
    return solver_->CreateSolverPipe(name);
}

void MainWnd::SendToSolver(int id) {
    SendFormulaToSolver(*editor_, *session_, *solver_, strings_, environment_.GetSessionName(),
                        id == kPasteSolutionCommand ? 1 : 0);
}

void MainWnd::ServeSolverPipe() {
    // While a worker, a replay, an undo of several ticks or a step posted for after a tick owns
    // the document, a message waits in its socket. So does it while an ended save waits to be
    // finished: finishing names the document after the saved file and marks it unmodified,
    // which must not befall a document the solver put in its place.
    UndoRedoSteps& undoRedo = session_->GetUndoRedo();
    if (editor_->IsBusy() || editor_->IsSaveFinished() || modalStepPosted_ ||
        session_->IsReplaying() || undoRedo.IsUndoPending() || undoRedo.IsRedoPending()) {
        return;
    }
    std::optional<std::vector<uint8_t>> body = solver_->Poll();
    if (!body) return;
    // Acting on it may show a notice or lay a document out under a progress dialog: after the
    // tick, so that the timer is not held in a modal loop.
    PostModalStep([this, body = std::move(*body)] { ActOnSolverMessage(body); });
}

void MainWnd::ActOnSolverMessage(const std::vector<uint8_t>& body) {
    switch (solverAnswers_->Act(body)) {
        case SolverAnswers::Outcome::kDocumentReplaced:
            // The solver's document is a new one: it never takes over the file of the one it
            // replaced, so Save asks for a name.
            ForgetDocumentFile();
            break;
        case SolverAnswers::Outcome::kDeclined:
            // Yes to the save question: the document comes once the save has ended.
            if (resume_ == ResumeAction::kSolverDocument) waitingSolverDocument_ = body;
            break;
        case SolverAnswers::Outcome::kRefused:
        case SolverAnswers::Outcome::kSolutionPasted:
            break;
    }
}
