#include <QScrollBar>
#include <QTimer>

#include "platform/NoticeService.h"
#include "shell/app/MainWnd.h"
#include "shell/language/LanguageLoader.h"
#include "shell/search/FindReplace.h"
#include "shell/search/FindReplaceLocale.h"
#include "shell/search/SearchDialog.h"
#include "shell/search/SearchWnd.h"
#include "shell/window/CommandEnabling.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorWnd.h"

// The main window's find and replace: the dialog, the search it drives on the document, and the
// search's steps in the timer's ticks.

namespace {

// The editing window around the search: its repaint, the editing session's journal and the
// messages, which are shown just after the tick that asks for them.
class WindowSearchHost : public FindReplaceHost {
public:
    WindowSearchHost(QObject& owner, EditorWnd& editor, EditingSession& session,
                     const LanguageLoader& strings)
        : owner_(owner), editor_(editor), session_(session), strings_(strings) {}

    void ShowMessage(std::u16string_view key) override {
        QTimer::singleShot(0, &owner_,
                           [text = strings_.GetString(key)] { Notices().Notice(text); });
    }
    void RequestScrollToCaret() override { editor_.RequestScrollToCaret(); }
    void Invalidate() override { editor_.viewport()->update(); }
    void BeginJournalBatch() override { session_.BeginJournalBatch(); }
    void EndJournalBatch() override { session_.EndJournalBatch(); }

private:
    QObject& owner_;
    EditorWnd& editor_;
    EditingSession& session_;
    const LanguageLoader& strings_;
};

// The insert commands' host, with the dialog's field in front: while the dialog is the active
// window its field takes the elements.
class FindFieldInsertHost : public InsertHost {
public:
    FindFieldInsertHost(std::unique_ptr<InsertHost> inner,
                        std::function<SearchDialog*()> activeDialog)
        : inner_(std::move(inner)), activeDialog_(std::move(activeDialog)) {}

    bool InsertIntoFindField(const MEObjectParameter* element) override {
        SearchDialog* dialog = activeDialog_();
        if (!dialog) return inner_->InsertIntoFindField(element);
        if (element) {
            dialog->InsertFormulaElement(*element);
        } else if (dialog->ActiveField()) {
            // An empty formula: Insert Formula while the dialog is active.
            dialog->ActiveField()->RunCommand(kInsertFormula);
        }
        return true;
    }
    bool AskStandardConversion() override { return inner_->AskStandardConversion(); }
    std::u16string AskPictureFile() override { return inner_->AskPictureFile(); }
    bool AskTableSize(TableSizeFor what, int* rows, int* columns) override {
        return inner_->AskTableSize(what, rows, columns);
    }
    std::u16string GetTempFilePrefix() const override { return inner_->GetTempFilePrefix(); }
    std::u16string NextPictureName() override { return inner_->NextPictureName(); }

private:
    static constexpr int kInsertFormula = 40019;

    std::unique_ptr<InsertHost> inner_;
    std::function<SearchDialog*()> activeDialog_;
};

}  // namespace

void MainWnd::CreateFindReplace(uint16_t languageId) {
    searchHost_ = std::make_unique<WindowSearchHost>(*this, *editor_, *session_, strings_);
    findReplace_ =
        std::make_unique<FindReplace>(editor_->GetLayout(), session_->GetEdits(), *searchHost_,
                                      editor_->GetFindText(), editor_->GetReplaceText());
    findReplace_->SetLocale(SearchLocaleOf(languageId));
}

std::unique_ptr<InsertHost> MainWnd::WithFindField(std::unique_ptr<InsertHost> host) {
    return std::make_unique<FindFieldInsertHost>(std::move(host), [this]() -> SearchDialog* {
        return searchDialog_ && searchDialog_->IsActive() ? searchDialog_.get() : nullptr;
    });
}

void MainWnd::ShowFindDialog(int) {
    OpenSearchDialog(false);
}

void MainWnd::ShowReplaceDialog(int) {
    OpenSearchDialog(true);
}

void MainWnd::OpenSearchDialog(bool replaceMode) {
    ForgetClosedSearchDialog();
    if (!searchDialog_) {
        const Editor::Layout& document = editor_->GetLayout();
        SearchDialogSetup setup{strings_,
                                art_,
                                document.GetNotation(),
                                document.IsRightToLeft(),
                                document.GetSwitchKeyboardForFormulas(),
                                [this](int id) { RunCommand(id); }};
        // Every new dialog starts searching down without case.
        searchDialog_ = std::make_unique<SearchDialog>(std::move(setup), *findReplace_, replaceMode,
                                                       FindReplace::kInitialDirection,
                                                       FindReplace::kInitialMatchCase, this);
        session_->GetEdits().SetFindField(searchDialog_.get());
        searchDialog_->show();
    }
    searchDialog_->raise();
    searchDialog_->activateWindow();
}

void MainWnd::ForgetClosedSearchDialog() {
    if (!searchDialog_ || !searchDialog_->IsClosed()) return;
    session_->GetEdits().SetFindField(nullptr);
    searchDialog_.reset();
}

void MainWnd::RunSearchSteps() {
    ForgetClosedSearchDialog();
    // While a worker owns the document or a replay runs, the search waits.
    if (editor_->IsBusy() || session_->IsReplaying()) return;
    findReplace_->RunPendingWork();
}

void MainWnd::ReadSearchDialogState(CommandState& state) const {
    if (!searchDialog_ || !searchDialog_->IsActive()) return;
    state.findDialogActive = true;
    state.findFieldHasSelection = searchDialog_->FieldHasSelection();
}
