#pragma once

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/commands/CommandTable.h"
#include "shell/commands/InsertCommands.h"
#include "shell/commands/InsertEnabling.h"
#include "shell/commands/PaletteInserts.h"
#include "shell/commands/ToolbarArt.h"
#include "shell/dialogs/FileDialogService.h"
#include "shell/dialogs/FormatDialogs.h"
#include "shell/dialogs/HelpPage.h"
#include "shell/dialogs/QuestionDialogs.h"
#include "shell/dialogs/SavePrompt.h"
#include "shell/journal/DocumentOnDisk.h"
#include "shell/solver/SolverLink.h"
#include "shell/window/ClipboardService.h"
#include "shell/window/CommandEnabling.h"
#include "shell/window/EditorWndLanguage.h"
#include "shell/window/PrintCommand.h"

class AppEnvironment;
class CommandActions;
class EditingSession;
class EditorWnd;
class FindReplace;
class FindReplaceHost;
class FormulaPalette;
class JumpToDialog;
class LanguageLoader;
class MainMenu;
class QAction;
class QTimer;
class QToolBar;
class SearchDialog;
struct CommandState;
class SolverAnswers;

// What the main window is made with: the run's environment, its UI strings, the modules'
// toolbar bitmaps, what the editing window takes from the language files, the folder its
// settings are kept in (none when empty), the way help pages are opened and the print dialog
// (the desktop's when none is given).
struct MainWndSetup {
    AppEnvironment& environment;
    const LanguageLoader& strings;
    ToolbarArt::ModuleBitmap moduleBitmaps;
    EditorWndLanguage editorLanguage;
    std::string settingsFolder;
    // How help pages are opened (the desktop's browser when none is given).
    HelpPage::Opener helpOpener = nullptr;
    std::unique_ptr<PrintDialogService> printDialog = nullptr;
    std::unique_ptr<ClipboardService> clipboard = nullptr;
    // The open and save dialogs of the file commands (the desktop's when none is given).
    std::unique_ptr<FileDialogService> fileDialogs = nullptr;
    // Whether the language module writes integrals with vertical limits.
    int integralVertical = 0;
    // The language identifier of the language module, whose case rules the searches follow.
    uint16_t languageId = 0;
    // The insert commands' dialogs and picture names (the desktop's dialogs when none is given).
    std::unique_ptr<InsertHost> insertHost = nullptr;
    // The question dialogs (the editor's own when none are given).
    std::unique_ptr<QuestionDialogs> questions = nullptr;
    // The font, paragraph offsets, page setup and About dialogs (Qt's when none is given).
    std::unique_ptr<FormatDialogs> formatDialogs = nullptr;
    // Where the solver link's sockets are; none (no link) unless given.
    SolverChannels solver;
};

// The editor's one frame window: the menu bar, the main toolbar, the big formula toolbar, the
// fourteen drop-down palettes and the editing area below them. Every menu, toolbar and
// accelerator command comes through RunCommand and is routed by the command table.
class MainWnd : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWnd(MainWndSetup setup);
    ~MainWnd() override;

    // The title: the document's name without ".zdm", " - " and the program's name.
    void UpdateTitle(const std::u16string& name);
    // Before the document is left for the action: 1 go on, 0 stop (the save prompt).
    int ConfirmSaveChanges(ResumeAction action);
    // Opens the help page, or says it is not installed.
    int WinHelp();
    // Carries out the command with the id.
    void RunCommand(int id);
    // Enables, checks and relabels the menu items and buttons by the enabling rules.
    void UpdateCommandStates();
    // Shows the palettes that were open when the window last closed.
    void RestorePalettes();
    // One tick of the 100 ms timer: the editing window's pending work, and the command states
    // when what they are read from changed.
    void RunPendingWork();
    // Offers to restore the journal of a session that did not end, when there is one that no
    // running editor holds: Yes replays it, No deletes it, Later keeps it for the next offer.
    void OfferRestore();
    // Lays the document out whole, as a document needs before it is painted first; nothing
    // while a worker owns it or before the editing window has its size.
    void LayOutDocument();
    // Listens for the solver's messages on the channel of that name (the session's own when
    // empty); false when it cannot, and then none arrives (MainWndSolver.cpp).
    bool CreateSolverPipe(const std::u16string& name);

    // --- Files: the document's path, its display name and whether Save may write the path
    // without asking.
    // An empty document on the default page, as at start-up and after "New".
    void NewDocument();
    // The document has no file any more: the title names it as a new one, and Save asks for a
    // name.
    void ForgetDocumentFile();
    // Opens the file for the load that the next tick starts (isTeX: a LaTeX file); 0 when it
    // cannot be read. The document takes the path and name once it has loaded. When the user
    // opens it (not a replay), says so if another running editor has the same file open.
    int OpenFile(const std::u16string& path, const std::u16string& displayName, bool isTeX,
                 bool byUser = true);
    // Saves in a format (0 native, 1 HTML, 2 LaTeX), asking for the file when ask is set or the
    // document has none; 0 when the user cancelled a dialog.
    int SaveAs(int ask, int format, int extra);
    void SaveToPath(const std::u16string& path, const std::u16string& name, int format, int extra);
    const std::u16string& DocumentPath() const { return documentPath_; }
    const std::u16string& DisplayName() const { return displayName_; }
    bool IsPathKnown() const { return pathKnown_; }

    // Puts the check mark of the line interval submenu on the command of the coefficient.
    void CheckLineInterval(double coefficient);

    // Whether an action has a handler in the window; kNone alone has none.
    static bool HasHandler(CommandAction action);

    EditorWnd& Editor() const { return *editor_; }
    EditingSession& Session() const { return *session_; }
    QAction* CommandActionOf(int id) const;
    QToolBar* Toolbar(int resource) const;
    FormulaPalette* Palette(int resource) const;
    // The open jump-to dialog, or null.
    JumpToDialog* JumpDialog() const { return jumpTo_.get(); }
    // The open find or find and replace dialog, or null; the search it drives.
    SearchDialog* SearchDlg() const { return searchDialog_.get(); }
    FindReplace& Search() const { return *findReplace_; }
    ResumeAction PendingResume() const { return resume_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using Handler = void (MainWnd::*)(int id);
    static Handler HandlerOf(CommandAction action);

    void BuildToolbars();
    // Removes the temporary pictures that ended sessions left behind.
    void DeleteLeftoverTempImages();
    void CreateEditor(const EditorWndLanguage& language,
                      std::unique_ptr<ClipboardService> clipboard);
    void CheckLineIntervalAtCaret();
    // Shows the palettes of those resources together.
    void ShowPalettesOf(const std::vector<int>& resources);
    void RestoreGeometry();
    void SaveSettings() const;
    bool HasUnsavedChanges() const;
    // Starts saving the document; false when no save was started.
    bool StartSave();
    // Whether a native save may write the path: yes, unless the file is the document's own and
    // another program changed it since this window read or wrote it, and the user says no.
    bool MayReplaceOnDisk(const std::u16string& path);

    // Steps 4 to 6 of a tick: a pending load, a finished save and the action waiting for it,
    // the initialisation of a document not laid out. True when the tick ends here.
    bool RunFileSteps();
    // Runs a step that shows a modal dialog just after the tick: a modal loop inside the timer's
    // own slot would hold the timer back.
    void PostModalStep(std::function<void()> step);
    void LoadPendingFile();
    void FinishSave();

    void New(int id);
    void Open(int id);
    void Save(int id);
    void SaveUnderNewName(int id);
    void SaveAsTeX(int id);
    void SaveAsHTML(int id);
    void SendToWord(int id);
    // The writers of the exports, which run on the save worker.
    void ConnectConverters();
    // The dialect of a LaTeX export (3 the first, 4 the second, 2 none chosen); nothing when the
    // dialog was cancelled.
    std::optional<int> ChooseTeXFormat();
    void Exit(int id);
    void TogglePageNumbers(int id);
    void Print(int id);
    void Undo(int id);
    void Redo(int id);
    void Cut(int id);
    void Copy(int id);
    void Paste(int id);
    void Delete(int id);
    void SelectAll(int id);
    void Help(int id);
    void ShowPalettes(int id);
    // The format, table and page commands (MainWndFormat.cpp).
    void RunTableCommand(int id);
    void SetLineInterval(int id);
    void PageSetup(int id);
    void ChangeFont(int id);
    void ParagraphOffsets(int id);
    void About(int id);
    // Commands 40042 (no answer wanted) and 40044 (the solution pasted when it comes).
    void SendToSolver(int id);
    // The first step of a tick: a message of the solver, read as it arrives and acted on once
    // whole, while no worker, replay or posted step owns the document.
    void ServeSolverPipe();
    // A document from the solver replaces this one only after the question New and Open ask.
    void ActOnSolverMessage(const std::vector<uint8_t>& body);
    void ShowJumpToDialog(int id);
    // The timer's service of the jump-to dialog: a closed one is forgotten, a requested jump
    // carried out.
    void ServeJumpToDialog();
    FormatDialogs& Dialogs();

    // --- Find and replace (MainWndSearch.cpp).
    void CreateFindReplace(uint16_t languageId);
    void ShowFindDialog(int id);
    void ShowReplaceDialog(int id);
    // Makes the dialog when there is none (a second command only activates the open one).
    void OpenSearchDialog(bool replaceMode);
    // The timer's find and replace-all steps, after the editing window's own pending work; a
    // closed dialog is forgotten.
    void RunSearchSteps();
    void ForgetClosedSearchDialog();
    // The dialog's state for the enabling rules, while it is the active window.
    void ReadSearchDialogState(CommandState& state) const;
    // The insert commands' host, whose elements go into the dialog's field while it is active.
    std::unique_ptr<InsertHost> WithFindField(std::unique_ptr<InsertHost> host);
    // The buttons' tooltips, and the command states kept up to date (MainWndCommandState.cpp).
    void SetUpCommandStates();
    CommandState ReadCommandStates() const;
    // The timer's update: nothing when the states read the same as those applied last.
    void UpdateChangedCommandStates();

    // --- Insert commands (MainWndInsert.cpp).
    void CreateInsertCommands(std::unique_ptr<InsertHost> host);
    // Enables the insert commands and relabels the caption items by where the caret stands.
    void UpdateInsertCommands();
    InsertContext ReadInsertContext() const;
    void InsertFormula(int id);
    void InsertImage(int id);
    void InsertTable(int id);
    void CaptionPicture(int id);
    void InsertPaletteElement(int id);

    AppEnvironment& environment_;
    const LanguageLoader& strings_;
    ToolbarArt art_;
    std::string settingsFolder_;
    HelpPage help_;
    std::unique_ptr<PrintDialogService> printDialog_;
    std::unique_ptr<QuestionDialogs> questions_;
    // The journal last offered for restoring.
    std::u16string restoreJournalPath_;
    // A child of the window, which deletes it.
    EditorWnd* editor_ = nullptr;
    std::unique_ptr<EditingSession> session_;
    QTimer* timer_ = nullptr;
    std::unique_ptr<CommandActions> actions_;
    std::unique_ptr<MainMenu> menu_;
    std::map<int, QToolBar*> toolbars_;
    std::map<int, FormulaPalette*> palettes_;
    std::u16string displayName_;
    ResumeAction resume_ = ResumeAction::kNone;
    std::unique_ptr<FileDialogService> fileDialogs_;
    std::u16string documentPath_;
    bool pathKnown_ = false;
    // The identity an opened file gives the document once it has loaded.
    struct OpenedIdentity {
        std::u16string path;
        std::u16string displayName;
        bool pathKnown = false;
        DocumentOnDisk onDisk;
        bool isTeX = false;
    };
    // The document's file as this window last read or wrote it: a save over a file that
    // another program changed since then asks first.
    DocumentOnDisk documentOnDisk_;
    OpenedIdentity opened_;
    bool modalStepPosted_ = false;
    PaletteLanguage paletteLanguage_;
    std::unique_ptr<InsertHost> insertHost_;
    std::unique_ptr<InsertCommands> inserts_;
    std::unique_ptr<FormatDialogs> formatDialogs_;
    std::unique_ptr<JumpToDialog> jumpTo_;
    // The toolbar and palette buttons, each with its command id as data.
    std::vector<QAction*> buttonActions_;
    // What the command states were last applied from.
    std::optional<CommandState> appliedState_;
    std::optional<InsertContext> appliedInsertContext_;
    std::unique_ptr<FindReplaceHost> searchHost_;
    std::unique_ptr<FindReplace> findReplace_;
    std::unique_ptr<SearchDialog> searchDialog_;
    std::unique_ptr<SolverLink> solver_;
    std::unique_ptr<SolverAnswers> solverAnswers_;
    // A document the solver sent, waiting for the save that the question started.
    std::vector<uint8_t> waitingSolverDocument_;
};
