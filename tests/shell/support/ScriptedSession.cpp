/*
 * Runs edits on an in-memory document through the recording, insert and undo objects, which share
 * one layout and use one history. A random edit starts as a roll, is mapped to a named edit by the
 * band table and is then carried out like an edit named by the test. Records come back to the
 * session as the observer and go on to the environment's journal when there is one. A refusal by
 * the journal sets a flag that stays set for the rest of the session.
 */
#include "support/ScriptedSession.h"

#include "shell/config/AppEnvironment.h"
#include "support/DocumentPrinter.h"

namespace shelltest {

namespace {

// A request leaves its steps pending, so this runs them until neither direction has any left. The
// bound keeps steps that never finish from hanging the test.
void RunSteps(UndoRedoSteps& steps) {
    // A group never holds more records than the session made.
    for (int i = 0; i < 100000 && (steps.IsUndoPending() || steps.IsRedoPending()); ++i) {
        steps.RunPendingSteps();
    }
}

// The share of each edit in a random session: a roll of 0 to 99 below the band's bound picks it,
// an odd roll the band's moving variant with a selection.
struct EditBand {
    uint32_t below;
    ScriptedEdit even;
    ScriptedEdit odd;
};

// Bounds must rise and end at 100, as the first band above the roll wins; a band's share is its
// bound less the one before. Roll 71 is not below 68 but is below 76, and being odd it gives
// kSelectLeft.
constexpr EditBand kEditBands[] = {
    {40, ScriptedEdit::kType, ScriptedEdit::kType},
    {46, ScriptedEdit::kInsertFormula, ScriptedEdit::kInsertFormula},
    {50, ScriptedEdit::kPaste, ScriptedEdit::kPaste},
    {56, ScriptedEdit::kEnter, ScriptedEdit::kEnter},
    {64, ScriptedEdit::kBackspace, ScriptedEdit::kBackspace},
    {68, ScriptedEdit::kDelete, ScriptedEdit::kDelete},
    {76, ScriptedEdit::kLeft, ScriptedEdit::kSelectLeft},
    {82, ScriptedEdit::kRight, ScriptedEdit::kSelectRight},
    {85, ScriptedEdit::kHome, ScriptedEdit::kSelectHome},
    {93, ScriptedEdit::kUndo, ScriptedEdit::kUndo},
    {100, ScriptedEdit::kRedo, ScriptedEdit::kRedo},
};

ScriptedEdit EditOfRoll(uint32_t roll) {
    for (const EditBand& band : kEditBands) {
        if (roll < band.below) return roll % 2 ? band.odd : band.even;
    }
    return ScriptedEdit::kRedo;
}

}  // namespace

// Members are built in the order the class declares them, so the layout, the history and the
// insert host exist before the objects that take them. Keep that order when adding members. A null
// environment means a session without a journal.
ScriptedSession::ScriptedSession(uint32_t seed, AppEnvironment* environment)
    : random_(seed),
      environment_(environment),
      layout_(documenttest::BuildStyledLayout(kScriptStart)),
      edits_(*layout_, history_, *this),
      undoRedo_(*layout_, history_, *this),
      inserts_(*layout_, edits_, insertHost_) {}

void ScriptedSession::Edit() {
    // Both draws are made for every edit, so that a seed always gives the same session.
    const uint32_t roll = random_() % 100;
    // The draws are separate statements because their order matters: roll first, then letter.
    // Plain remainders give the same values with any standard library, which its distributions do
    // not promise.
    const auto letter = static_cast<char16_t>(u'a' + random_() % 26);
    Make(EditOfRoll(roll), letter);
}

void ScriptedSession::Make(ScriptedEdit edit, char16_t letter) {
    switch (edit) {
        case ScriptedEdit::kType:
            edits_.TypeChar(letter, 0, 0, true);
            return;
        case ScriptedEdit::kInsertFormula:
            inserts_.InsertFormulaObject(false, 0, true);
            return;
        case ScriptedEdit::kPaste: {
            std::unique_ptr<Editor::Layout> fragment = layout_->MakeFragment();
            // Letter k fills the fragment with "qk". The letter is narrowed to one char, so it has
            // to be ASCII.
            documenttest::FillLayout(*fragment,
                                     std::string("\"q") + static_cast<char>(letter) + "\"");
            Editor::FragmentInsertParams params;
            params.fragment = fragment.get();
            params.deleteBlockSelection = 1;
            edits_.InsertFragment(params, true);
            // Does at once what the window would leave to its next tick, so the paste is complete
            // when Make returns.
            edits_.InsertKeptFragmentStep();
            return;
        }
        case ScriptedEdit::kEnter:
            edits_.TypeEnter(true);
            return;
        case ScriptedEdit::kBackspace:
            edits_.TypeBackspace(true);
            return;
        case ScriptedEdit::kDelete:
            edits_.DeleteRange(true);
            return;
        case ScriptedEdit::kLeft:
        case ScriptedEdit::kSelectLeft:
            layout_->MoveCaretLeft(edit == ScriptedEdit::kSelectLeft, 0);
            return;
        case ScriptedEdit::kRight:
        case ScriptedEdit::kSelectRight:
            layout_->MoveCaretRight(edit == ScriptedEdit::kSelectRight, 0, 0);
            return;
        case ScriptedEdit::kHome:
        case ScriptedEdit::kSelectHome:
            layout_->MoveCaretHome(edit == ScriptedEdit::kSelectHome, 1, 0);
            return;
        case ScriptedEdit::kUndo:
            undoRedo_.RequestUndo();
            RunSteps(undoRedo_);
            return;
        case ScriptedEdit::kRedo:
            undoRedo_.RequestRedo();
            RunSteps(undoRedo_);
            return;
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
