/*
 * Serves the commands that change fonts, paragraphs, tables and pages, and shows the About and
 * jump windows. The handlers that edit through the session return at once while the editor is
 * busy, and open a journal batch before the change so that it covers every record the change
 * makes. Dialogs that return an answer come from one shared object. The jump dialog stays open
 * beside the editor instead and leaves its request in itself, for ServeJumpToDialog to collect.
 */
#include <array>

#include "shell/app/MainWnd.h"
#include "shell/commands/FormatCommands.h"
#include "shell/commands/TableCommand.h"
#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/JumpToDialog.h"
#include "shell/dialogs/QtFormatDialogs.h"
#include "shell/language/LanguageLoader.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorWnd.h"

// The format, table and page commands of the main window: each asks its dialog, then hands
// the values to the editing window's recorded commands, whose records (a group mark and the
// change) reach the journal in one write.

namespace {

// The line coefficient of each line interval command, from 41410 on.
constexpr int kFirstLineInterval = 41410;
// The order follows the command ids: 41412 gives index 2, a coefficient of 1.5.
constexpr std::array kLineIntervals = {0.0F, 1.0F, 1.5F, 2.0F};
constexpr int kFormulaFont = 40045;
constexpr int kTextFont = 40046;

}  // namespace

FormatDialogs& MainWnd::Dialogs() {
    // Built on first use and then kept, so every caller gets the same object.
    if (!formatDialogs_) {
        formatDialogs_ =
            std::make_unique<QtFormatDialogs>(this, strings_, environment_.GetFileVersionString());
    }
    return *formatDialogs_;
}

void MainWnd::RunTableCommand(int id) {
    if (editor_->IsBusy()) return;
    // The batch has to be a named local: a temporary would end before the command below has
    // recorded anything.
    const JournalBatch batch = session_->GetEdits().OneJournalWrite();
    ::RunTableCommand(editor_->GetLayout(), session_->GetEdits(), table_command::CodeOfCommand(id));
}

void MainWnd::SetLineInterval(int id) {
    const int index = id - kFirstLineInterval;
    // Ids below 41410 give a negative index and 41414 gives 4, past the table, so the cast below
    // sees only 0 to 3.
    if (editor_->IsBusy() || index < 0 || index >= static_cast<int>(kLineIntervals.size())) return;
    const JournalBatch batch = session_->GetEdits().OneJournalWrite();
    FormatCommands(editor_->GetLayout(), session_->GetEdits())
        .SetLineInterval(kLineIntervals[static_cast<size_t>(index)]);
}

void MainWnd::PageSetup(int) {
    // The editing window makes this change itself; the session records it afterwards, and only
    // when the call reports success.
    if (editor_->PageSetupDialog(Dialogs())) session_->RecordPageSetup();
}

void MainWnd::ChangeFont(int id) {
    if (editor_->IsBusy()) return;
    // 40046 the text font, 40045 the formula font, 40015 both.
    const bool withText = id != kFormulaFont;
    // Each flag is cleared only by the other font's id, so any further id sets both.
    const bool withFormula = id != kTextFont;
    FontChoice choice;
    editor_->GetCharFormat(&choice.font, &choice.color, &choice.mask, withText ? 1 : 0,
                           withFormula ? 1 : 0);
    const char16_t* title = !withFormula ? u"TextFontDialogTitle"
                            : !withText  ? u"FormulaFontDialogTitle"
                                         : u"FontDialogTitle";
    if (!Dialogs().ChooseFont(choice, strings_.GetString(title))) return;
    // Opened after the dialog, so a cancelled choice starts no batch.
    const JournalBatch batch = session_->GetEdits().OneJournalWrite();
    FormatCommands(editor_->GetLayout(), session_->GetEdits())
        .ChangeFont(choice.font, choice.color, choice.mask, withText, withFormula, true);
}

void MainWnd::ParagraphOffsets(int) {
    if (editor_->IsBusy()) return;
    int alignment = 0;
    float lineSpacing = 1.0F;
    int left = 0;
    int right = 0;
    // Alignment and spacing are read only because the call returns all four values.
    editor_->GetParagraphFormat(&alignment, &lineSpacing, &left, &right);
    if (!Dialogs().ChooseParagraphOffsets(&left, &right)) return;
    const JournalBatch batch = session_->GetEdits().OneJournalWrite();
    FormatCommands(editor_->GetLayout(), session_->GetEdits()).SetParagraphOffsets(left, right);
}

void MainWnd::About(int) {
    Dialogs().ShowAbout();
}

void MainWnd::ShowJumpToDialog(int) {
    if (!jumpTo_) {
        jumpTo_ = std::make_unique<JumpToDialog>(strings_, this);
        jumpTo_->show();
    }
    jumpTo_->raise();
    jumpTo_->activateWindow();
}

void MainWnd::ServeJumpToDialog() {
    if (!jumpTo_) return;
    // Tested before the request, so a jump still pending in a closed dialog is dropped.
    if (jumpTo_->IsClosed()) {
        jumpTo_.reset();
        return;
    }
    if (!jumpTo_->IsJumpRequested()) return;
    editor_->JumpToPage(jumpTo_->GetPageNumber());
    // Cleared after the jump, or the next call would jump again.
    jumpTo_->SetJumpRequest(0);
}
