/*
 * Builds the editor's frame window and keeps it running. The constructor joins menu, toolbars,
 * editing window, session, search and solver link in an order that lets later parts use earlier
 * ones. From then on work arrives by two paths: a command id enters RunCommand, which calls the
 * member function HandlerOf picks for it, and a 100 ms timer enters RunPendingWork, which serves
 * the solver, the jump-to dialog, files, the session and searches in a fixed order. Both act on
 * the same document, so commands are dropped during a replay and layout is skipped while the
 * editing window is busy. Closing passes through the save prompt before the timer stops and the
 * settings are stored.
 */
#include "shell/app/MainWnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <array>

#include "platform/NoticeService.h"
#include "platform/Utf16.h"
#include "shell/app/EditorApp.h"
#include "shell/app/WindowSettings.h"
#include "shell/app/WindowTitle.h"
#include "shell/commands/CommandActions.h"
#include "shell/commands/FormulaPalette.h"
#include "shell/commands/MainMenu.h"
#include "shell/commands/ToolbarButtons.h"
#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/DialogFocusReturn.h"
#include "shell/dialogs/JumpToDialog.h"
#include "shell/dialogs/QtFileDialogService.h"
#include "shell/dialogs/QtQuestionDialogs.h"
#include "shell/dialogs/ReplayQuestions.h"
#include "shell/language/LanguageLoader.h"
#include "shell/language/MenuText.h"
#include "shell/search/FindReplace.h"
#include "shell/search/SearchDialog.h"
#include "shell/solver/SolverAnswers.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorContextMenu.h"
#include "shell/window/EditorWnd.h"
#include "shell/window/QtClipboardService.h"

namespace {

// These are keys looked up in the UI strings, not text to show, so each must match its entry there
// exactly.
constexpr char16_t kProgramNameKey[] = u"ZEMEditor";
constexpr char16_t kSavePromptKey[] = u"SaveFilePrompt";
constexpr char16_t kFormatMenuKey[] = u"Format";
constexpr char16_t kJournalFailedKey[] = u"JournalWriteFailed";
constexpr char16_t kHelpNotOpenedKey[] = u"HelpNotOpened";
constexpr char16_t kStepRefusedKey[] = u"UndoStepRefused";
constexpr int kPrintPageNumbers = 40048;
// The four ids must stay consecutive: the loops below run from the first to the last inclusive and
// use each id's action.
constexpr int kFirstLineInterval = 41410;
constexpr int kLastLineInterval = 41413;
constexpr QSize kFirstSize(1200, 800);
constexpr int kTimerPeriodMs = 100;

}  // namespace

// The services are moved out of the setup, and an empty print, question, file dialog or help entry
// is replaced by a default made for this window. Members are initialised in the header's order,
// not this list's; environment_ and strings_ stand first there because help_, questions_ and
// solver_ are built from them. Both are references, so their objects must outlive the window.
MainWnd::MainWnd(MainWndSetup setup)
    : environment_(setup.environment),
      strings_(setup.strings),
      art_(std::move(setup.moduleBitmaps)),
      settingsFolder_(std::move(setup.settingsFolder)),
      help_(environment_.GetProgramFolder(),
            setup.helpOpener
                ? std::move(setup.helpOpener)
                : HelpPage::DesktopOpener(*this, [this](const std::string& path) {
                      // The path follows the UI string directly, so the string itself has to end
                      // with any separator wanted between them.
                      Notices().Notice(strings_.GetString(kHelpNotOpenedKey) + Utf8ToUtf16(path));
                  })),
      printDialog_(setup.printDialog ? std::move(setup.printDialog)
                                     : std::make_unique<QtPrintDialogService>(this)),
      questions_(setup.questions ? std::move(setup.questions)
                                 : std::make_unique<QtQuestionDialogs>(strings_, this)),
      fileDialogs_(setup.fileDialogs ? std::move(setup.fileDialogs)
                                     : std::make_unique<QtFileDialogService>(this)),
      paletteLanguage_{setup.editorLanguage.notation, setup.integralVertical},
      formatDialogs_(std::move(setup.formatDialogs)),
      solver_(
          std::make_unique<SolverLink>(std::move(setup.solver), environment_.GetSessionName())) {
    // Closing only hides the window: the object stays usable afterwards and is deleted by its
    // owner.
    setAttribute(Qt::WA_DeleteOnClose, false);
    new DialogFocusReturn(*this);
    if (strings_.IsRTLVersion()) setLayoutDirection(Qt::RightToLeft);

    // The menu, relabelled from the UI strings.
    actions_ = std::make_unique<CommandActions>(*this, [this](int id) { RunCommand(id); });
    // The menu is built from the actions, so they have to exist first. The actions for 40048 and
    // 41410 to 41413 must be among them, as their pointers are used below without a test.
    menu_ = std::make_unique<MainMenu>(*menuBar(), *actions_);
    actions_->Relabel(strings_);
    menu_->Relabel(strings_);
    QAction* pageNumbers = actions_->Find(kPrintPageNumbers);
    pageNumbers->setCheckable(true);
    pageNumbers->setChecked(environment_.GetPrintPageNumbers() != 0);
    for (int id = kFirstLineInterval; id <= kLastLineInterval; ++id) {
        actions_->Find(id)->setCheckable(true);
    }

    // A generated session name counts as none, so that a plain start shows "..".
    displayName_ = u"..";
    // A session named "left" gives "..left", while a generated name leaves the plain "..".
    if (!environment_.IsGeneratedSession()) displayName_ += environment_.GetSessionName();
    UpdateTitle(displayName_);
    const bool journalStarted = environment_.RestartJournal(u"") != 0;

    BuildToolbars();
    CreateEditor(setup.editorLanguage, setup.clipboard ? std::move(setup.clipboard)
                                                       : std::make_unique<QtClipboardService>());
    CreateInsertCommands(std::move(setup.insertHost));
    CreateFindReplace(setup.languageId);
    // Needs both the editing window and the session, which CreateEditor has made by now.
    solverAnswers_ = std::make_unique<SolverAnswers>(*editor_, *session_, &environment_);
    solverAnswers_->SetReplaceConfirmation(
        [this] { return ConfirmSaveChanges(ResumeAction::kSolverDocument) != 0; });
    CreateSolverPipe(u"");
    session_->SetJournalFailureNotice(strings_.GetString(kJournalFailedKey));
    // The window's notice line: made when the first notice comes, and it takes no key.
    session_->SetNoticeLine(
        [this](const std::u16string& text) { statusBar()->showMessage(ToQString(text)); });
    session_->SetRefusedStepNotice(strings_.GetString(kStepRefusedKey));
    // The journal was restarted before there was a session to report through. Its result is held
    // until here, when the session has both the failure text and the notice line to show it on.
    if (!journalStarted) session_->ReportJournalFailure();
    DeleteLeftoverTempImages();
    // Finds the buttons by searching this window's child actions and puts a key filter on the
    // editing window, so the toolbars, palettes and editor must all exist before it runs.
    SetUpCommandStates();
    RestoreGeometry();
}

// The editing window comes first because the session is built on a reference to it. The session in
// turn has to exist before any context menu command or tick, since RunCommand and RunPendingWork
// use it unconditionally.
void MainWnd::CreateEditor(const EditorWndLanguage& language,
                           std::unique_ptr<ClipboardService> clipboard) {
    // The editing window fills the client area below the two toolbars and takes the focus the
    // main window is given.
    editor_ = new EditorWnd(language, &environment_, this);
    editor_->SetUiStrings(&strings_);
    ConnectConverters();
    editor_->StartEmptyDocument();
    editor_->UseColumnHeaderBars();
    setCentralWidget(editor_);
    setFocusProxy(editor_);
    session_ =
        std::make_unique<EditingSession>(*editor_, &environment_, std::move(clipboard),
                                         std::make_unique<ReplayQuestions>(*questions_, strings_));
    // A journal that starts from a saved file replays on that file, loaded as "Open" loads it.
    session_->SetDocumentOpener([this](const std::u16string& path) {
        // The display name is what follows the last slash: "/tmp/a.zdm" gives "a.zdm". Without a
        // slash, rfind returns npos, adding 1 wraps to 0, and the whole path is the name. The last
        // argument marks the load as a replay's, not the user's.
        return OpenFile(path, path.substr(path.rfind(u'/') + 1), false, false) != 0;
    });
    editor_->SetContextMenuHandler([this](QPoint at) {
        BuildEditorContextMenu(
            *editor_, strings_, [this](int id) { RunCommand(id); }, this)
            ->exec(at);
    });
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, [this] { RunPendingWork(); });
    // Ticks are delivered only by an event loop, so none arrives while the constructor goes on to
    // make the search and solver objects that RunPendingWork needs, as long as no step there runs
    // a loop of its own.
    timer_->start(kTimerPeriodMs);
    // The line interval submenu shows the paragraph at the caret each time a menu opens.
    if (QMenu* format = menu_->Submenu(kFormatMenuKey)) {
        connect(format, &QMenu::aboutToShow, this, [this] { CheckLineIntervalAtCaret(); });
    }
}

void MainWnd::RunPendingWork() {
    ServeSolverPipe();
    ServeJumpToDialog();
    // When a file step ends the tick, the session's work, the searches and the command states all
    // wait for a later one.
    if (RunFileSteps()) return;
    // A fuller restoration of a replayed journal: the program starts again and offers the kept
    // journal anew.
    const int restart = session_->RunPendingWork();
    RunSearchSteps();
    UpdateChangedCommandStates();
    // The request is made before close(), so it already stands when the window goes. If closeEvent
    // refuses, close() returns false and the request is withdrawn; otherwise a later ordinary exit
    // would start the program again.
    if (restart == 1) {
        RequestRestartAtExit();
        if (!close()) ClearRestartRequest();
    }
}

void MainWnd::LayOutDocument() {
    DeviceContext* dc = editor_->GetMemoryDC();
    if (!dc || editor_->IsBusy()) return;
    // The page geometry is brought up to date before the margins are read from it. The text's
    // origin follows from them: a page offset of 40 and a left margin of 60 give x = 100, and a
    // top margin of 60 scrolled by 200 gives y = -140, above the visible area.
    editor_->UpdatePageGeometry(1);
    const PageGeometry& page = editor_->GetPageGeometry();
    editor_->GetLayout().RecalcAllWithObjects(dc, editor_->GetPageOffsetX() + page.marginLeftPx,
                                              page.marginTopPx - editor_->GetScrollY(), 0);
    editor_->viewport()->update();
}

void MainWnd::CheckLineIntervalAtCaret() {
    int alignment = 0;
    // Only the spacing is used; the other three values are there because the call fills all four.
    float lineSpacing = 1.0F;
    int left = 0;
    int right = 0;
    editor_->GetParagraphFormat(&alignment, &lineSpacing, &left, &right);
    CheckLineInterval(lineSpacing);
}

// Defined here because unique_ptr can delete only complete types, and the header merely declares
// several of them. The members are destroyed before the base class deletes the child widgets, so
// the session goes while its editing window still exists.
MainWnd::~MainWnd() = default;

// Each spec ends up in just one of the two maps, keyed by its resource number: a palette in
// palettes_, a fixed toolbar in toolbars_.
void MainWnd::BuildToolbars() {
    const auto dispatch = [this](int id) { RunCommand(id); };
    for (const ToolbarSpec& spec : Toolbars()) {
        const std::vector<QAction*> buttons =
            MakeButtonActions(spec, art_.Strip(spec), *this, dispatch);
        if (spec.IsPalette()) {
            palettes_[spec.resource] = new FormulaPalette(*this, spec, buttons);
            continue;
        }
        // The two fixed toolbars stay where they are, one below the other.
        if (!toolbars_.empty()) addToolBarBreak();
        auto* toolbar = new QToolBar(this);
        toolbar->setObjectName(QStringLiteral("toolbar-%1").arg(spec.resource));
        toolbar->setMovable(false);
        toolbar->setFloatable(false);
        toolbar->setIconSize(QSize(spec.imageWidth, spec.imageHeight));
        for (QAction* button : buttons) {
            // A null entry in the button list stands for a separator.
            if (button) {
                toolbar->addAction(button);
            } else {
                toolbar->addSeparator();
            }
        }
        addToolBar(Qt::TopToolBarArea, toolbar);
        toolbars_[spec.resource] = toolbar;
    }
}

void MainWnd::UpdateTitle(const std::u16string& name) {
    setWindowTitle(ToQString(WindowTitleFor(name, strings_.GetString(kProgramNameKey))));
}

int MainWnd::ConfirmSaveChanges(ResumeAction action) {
    // The leading :: is needed: inside the class the plain name would find this member and not the
    // free function.
    return ::ConfirmSaveChanges(
               HasUnsavedChanges(), strings_.GetString(kSavePromptKey), Notices(),
               [this] { return StartSave(); }, action, resume_)
               ? 1
               : 0;
}

bool MainWnd::HasUnsavedChanges() const {
    return editor_->IsModified() != 0;
}

bool MainWnd::StartSave() {
    return SaveAs(0, 0, 0) != 0;
}

int MainWnd::WinHelp() {
    return help_.Show(strings_.GetString(HelpPage::kNotInstalledKey));
}

// At most one item ends up checked. If the coefficient's command is 41411, that one is checked and
// the other three are cleared; if it lies outside the range, all four are cleared.
void MainWnd::CheckLineInterval(double coefficient) {
    const int checked = LineIntervalCommandFor(coefficient);
    for (int id = kFirstLineInterval; id <= kLastLineInterval; ++id) {
        actions_->Find(id)->setChecked(id == checked);
    }
}

void MainWnd::RunCommand(int id) {
    // A replay owns the document until it ends.
    if (session_->IsReplaying()) return;
    // What the ticks still owe the document comes first: the command may look at it.
    session_->FinishPendingEdit();
    // An id without a handler is ignored. The id is passed on because several commands may share
    // one handler, as 40042 and 40044 share SendToSolver.
    if (const Handler handler = HandlerOf(ActionOf(id))) (this->*handler)(id);
}

bool MainWnd::HasHandler(CommandAction action) {
    return HandlerOf(action) != nullptr;
}

// A new action needs a case here. Without one it falls through to the null at the end, RunCommand
// ignores it, and UpdateCommandStates keeps its items disabled unless an insert rule governs them.
MainWnd::Handler MainWnd::HandlerOf(CommandAction action) {
    switch (action) {
        case CommandAction::kNone:
            return nullptr;
        case CommandAction::kPrint:
            return &MainWnd::Print;
        case CommandAction::kExit:
            return &MainWnd::Exit;
        case CommandAction::kTogglePageNumbers:
            return &MainWnd::TogglePageNumbers;
        case CommandAction::kHelp:
            return &MainWnd::Help;
        case CommandAction::kShowPalettes:
            return &MainWnd::ShowPalettes;
        case CommandAction::kUndo:
            return &MainWnd::Undo;
        case CommandAction::kRedo:
            return &MainWnd::Redo;
        case CommandAction::kCut:
            return &MainWnd::Cut;
        case CommandAction::kCopy:
            return &MainWnd::Copy;
        case CommandAction::kPaste:
            return &MainWnd::Paste;
        case CommandAction::kDelete:
            return &MainWnd::Delete;
        case CommandAction::kSelectAll:
            return &MainWnd::SelectAll;
        case CommandAction::kNew:
            return &MainWnd::New;
        case CommandAction::kOpen:
            return &MainWnd::Open;
        case CommandAction::kSave:
            return &MainWnd::Save;
        case CommandAction::kSaveAs:
            return &MainWnd::SaveUnderNewName;
        case CommandAction::kSaveAsTeX:
            return &MainWnd::SaveAsTeX;
        case CommandAction::kSaveAsHTML:
            return &MainWnd::SaveAsHTML;
        case CommandAction::kSendToWord:
            return &MainWnd::SendToWord;
        case CommandAction::kInsertFormula:
            return &MainWnd::InsertFormula;
        case CommandAction::kInsertImage:
            return &MainWnd::InsertImage;
        case CommandAction::kInsertTable:
            return &MainWnd::InsertTable;
        case CommandAction::kCaptionPicture:
            return &MainWnd::CaptionPicture;
        case CommandAction::kInsertPaletteElement:
            return &MainWnd::InsertPaletteElement;
        case CommandAction::kTableCommand:
            return &MainWnd::RunTableCommand;
        case CommandAction::kLineInterval:
            return &MainWnd::SetLineInterval;
        case CommandAction::kPageSetup:
            return &MainWnd::PageSetup;
        case CommandAction::kChangeFont:
            return &MainWnd::ChangeFont;
        case CommandAction::kParagraphOffsets:
            return &MainWnd::ParagraphOffsets;
        case CommandAction::kJumpTo:
            return &MainWnd::ShowJumpToDialog;
        case CommandAction::kFindDialog:
            return &MainWnd::ShowFindDialog;
        case CommandAction::kReplaceDialog:
            return &MainWnd::ShowReplaceDialog;
        case CommandAction::kAbout:
            return &MainWnd::About;
        case CommandAction::kSendToSolver:
            return &MainWnd::SendToSolver;
    }
    return nullptr;
}

void MainWnd::Exit(int) {
    // Goes through closeEvent, so the save prompt can still keep the window open.
    close();
}

void MainWnd::TogglePageNumbers(int) {
    environment_.SetPrintPageNumbers(environment_.GetPrintPageNumbers() ? 0 : 1);
    // The check mark is set from the stored value, not flipped: a clicked checkable action has
    // already toggled itself, while a direct call of RunCommand has not.
    actions_->Find(kPrintPageNumbers)->setChecked(environment_.GetPrintPageNumbers() != 0);
}

void MainWnd::Print(int) {
    // The printer lives only until this function returns, so nothing may hold on to it afterwards.
    QPrinter printer(QPrinter::HighResolution);
    RunPrintCommand(*editor_, *printDialog_, printer);
}

void MainWnd::Undo(int) {
    session_->GetUndoRedo().RequestUndo();
}

void MainWnd::Redo(int) {
    session_->GetUndoRedo().RequestRedo();
}

void MainWnd::Cut(int) {
    session_->GetClipboard().Cut();
}

void MainWnd::Copy(int) {
    session_->GetClipboard().Copy();
}

void MainWnd::Paste(int) {
    session_->GetClipboard().Paste();
}

void MainWnd::Delete(int) {
    session_->GetClipboard().Delete();
}

void MainWnd::SelectAll(int) {
    session_->GetEdits().SelectAll();
}

void MainWnd::Help(int) {
    WinHelp();
}

void MainWnd::ShowPalettes(int id) {
    if (const PaletteToggle* toggle = FindPaletteToggle(id)) {
        ShowPalettesOf(std::vector<int>(toggle->palettes.begin(), toggle->palettes.end()));
    }
}

void MainWnd::ShowPalettesOf(const std::vector<int>& resources) {
    std::vector<FormulaPalette*> shown;
    for (const int resource : resources) {
        // Numbers without a palette are skipped, which matters for RestorePalettes, whose list
        // comes from stored settings.
        if (FormulaPalette* palette = Palette(resource)) shown.push_back(palette);
    }
    ShowPalettesTogether(shown, *this, [this](int resource) { return Toolbar(resource); });
}

void MainWnd::RestorePalettes() {
    ShowPalettesOf(LoadWindowSettings(settingsFolder_).openPalettes);
}

// The rectangle is set before the maximised state, so that leaving that state returns the window
// to it. Without a stored rectangle only the size is set, to 1200 by 800.
void MainWnd::RestoreGeometry() {
    const WindowSettings settings = LoadWindowSettings(settingsFolder_);
    if (settings.geometry) {
        setGeometry(*settings.geometry);
    } else {
        resize(kFirstSize);
    }
    if (settings.maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWnd::SaveSettings() const {
    WindowSettings settings;
    settings.maximized = isMaximized();
    // While the window is maximised, geometry() is the maximised rectangle; normalGeometry() is
    // the one to return to, and so the one worth keeping.
    settings.geometry = settings.maximized ? normalGeometry() : geometry();
    for (const auto& [resource, palette] : palettes_) {
        if (palette->isVisible()) settings.openPalettes.push_back(resource);
    }
    SaveWindowSettings(settingsFolder_, settings);
}

void MainWnd::closeEvent(QCloseEvent* event) {
    // A refusal returns with the timer still running, because a save started by the prompt is
    // finished by later ticks, which then take up the waiting close.
    if (!ConfirmSaveChanges(ResumeAction::kClose)) {
        event->ignore();
        return;
    }
    timer_->stop();
    // No journal batch outlives the window that opened it.
    session_->FinishPendingEdit();
    // Has to come before the palettes are hidden: it records the visible ones, and after the next
    // line the list would be empty.
    SaveSettings();
    for (const auto& [resource, palette] : palettes_) palette->hide();
    event->accept();
}

QAction* MainWnd::CommandActionOf(int id) const {
    return actions_->Find(id);
}

// Gives null for a palette's resource as well, since palettes are kept in their own map.
QToolBar* MainWnd::Toolbar(int resource) const {
    const auto found = toolbars_.find(resource);
    return found == toolbars_.end() ? nullptr : found->second;
}

FormulaPalette* MainWnd::Palette(int resource) const {
    const auto found = palettes_.find(resource);
    return found == palettes_.end() ? nullptr : found->second;
}
