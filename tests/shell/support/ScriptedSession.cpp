#include "support/ScriptedSession.h"

#include "shell/config/AppEnvironment.h"
#include "support/DocumentPrinter.h"

namespace shelltest {

namespace {

void RunSteps(UndoRedoSteps& steps) {
    // A group never holds more records than the session made.
    for (int i = 0; i < 100000 && (steps.IsUndoPending() || steps.IsRedoPending()); ++i) {
        steps.RunPendingSteps();
    }
}

}  // namespace

ScriptedSession::ScriptedSession(uint32_t seed, AppEnvironment* environment)
    : random_(seed),
      environment_(environment),
      layout_(documenttest::BuildStyledLayout(kScriptStart)),
      edits_(*layout_, history_, *this),
      undoRedo_(*layout_, history_, *this),
      inserts_(*layout_, edits_, insertHost_) {}

void ScriptedSession::Edit() {
    const uint32_t roll = random_() % 100;
    const auto letter = static_cast<char16_t>(u'a' + random_() % 26);
    if (roll < 40) {
        edits_.TypeChar(letter, 0, 0, true);
    } else if (roll < 46) {
        inserts_.InsertFormulaObject(false, 0, true);
    } else if (roll < 50) {
        // Over a selection the layout keeps the insertion back for the window's next tick.
        std::unique_ptr<Editor::Layout> fragment = layout_->MakeFragment();
        documenttest::FillLayout(*fragment, std::string("\"q") + static_cast<char>(letter) + "\"");
        Editor::FragmentInsertParams params;
        params.fragment = fragment.get();
        params.deleteBlockSelection = 1;
        edits_.InsertFragment(params, true);
        edits_.InsertKeptFragmentStep();
    } else if (roll < 56) {
        edits_.TypeEnter(true);
    } else if (roll < 64) {
        edits_.TypeBackspace(true);
    } else if (roll < 68) {
        edits_.DeleteRange(true);
    } else if (roll < 76) {
        layout_->MoveCaretLeft(roll % 2, 0);
    } else if (roll < 82) {
        layout_->MoveCaretRight(roll % 2, 0, 0);
    } else if (roll < 85) {
        layout_->MoveCaretHome(roll % 2, 1, 0);
    } else if (roll < 93) {
        undoRedo_.RequestUndo();
        RunSteps(undoRedo_);
    } else {
        undoRedo_.RequestRedo();
        RunSteps(undoRedo_);
    }
}

std::string ScriptedSession::Printed() const {
    return documenttest::PrintLayout(*layout_);
}

void ScriptedSession::JournalOperation(EditorOperation& operation) {
    if (environment_ && !environment_->JournalOperation(operation)) journalFailed_ = true;
}

void ScriptedSession::BeginJournalBatch() {
    if (environment_) environment_->BeginJournalBatch();
}

void ScriptedSession::EndJournalBatch() {
    if (environment_ && !environment_->EndJournalBatch()) journalFailed_ = true;
}

}  // namespace shelltest
