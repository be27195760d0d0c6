#include <QTimer>
#include <utility>

#include "convert/HTMLConverter2.h"
#include "platform/NoticeService.h"
#include "shell/app/MainWnd.h"
#include "shell/config/AppEnvironment.h"
#include "shell/language/LanguageLoader.h"
#include "shell/window/DocumentFileNames.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorWnd.h"
#include "shell/window/ReadOmissionsNotice.h"

// The file commands of the main window (new, open, save in every format) and the timer's steps
// that finish them: a pending load, a finished save with the action that waited for it, and the
// initialisation of a document that is not laid out.

namespace {

using document_files::OpenKind;

constexpr int kNativeFormat = 0;
constexpr int kHtmlFormat = 1;
constexpr int kTeXFormat = 2;
constexpr int kFirstTeXFormat = 3;
constexpr int kNewCommand = 40001;
constexpr int kOpenCommand = 40002;

constexpr char16_t kNativeFilterKey[] = u"ZemFileFilter";
constexpr char16_t kHtmlFilterKey[] = u"HTMLFileFilter";
constexpr char16_t kTeXFilterKey[] = u"TexFileFilter";
constexpr char16_t kWrongTypeMessage[] = u"Wrong type";
constexpr char16_t kLoadingErrorMessage[] = u"Loading error";
constexpr char16_t kOpenElsewhereKey[] = u"FileOpenElsewhere";
constexpr char16_t kChangedOnDiskKey[] = u"FileChangedOnDisk";
// The display name of a new document: ".." after start-up, this after "New".
constexpr char16_t kNewDocumentName[] = u".. - ";
constexpr char16_t kUntitledName[] = u"..";
constexpr char16_t kTeXDialogTitleKey[] = u"ChooseTexDialog";
constexpr char16_t kTeXDialogLabelKey[] = u"ChooseTexStatic";
constexpr char16_t kFirstTeXDialect[] = u"LaTeX (+amsmath)";

}  // namespace

void MainWnd::NewDocument() {
    editor_->StartEmptyDocument();
    // An empty document has nothing to save, whatever the one before it had.
    editor_->SetModified(0);
    if (environment_.IsGeneratedSession()) OfferRestore();
    update();
    editor_->viewport()->update();
}

void MainWnd::New(int) {
    if (!ConfirmSaveChanges(ResumeAction::kNew)) return;
    // The journal and the document's file are the new document's before a restore offered by
    // NewDocument names its own.
    ForgetDocumentFile();
    session_->RestartJournal(u"");
    NewDocument();
}

void MainWnd::ForgetDocumentFile() {
    displayName_ = kNewDocumentName;
    UpdateTitle(displayName_);
    documentPath_.clear();
    pathKnown_ = false;
    documentOnDisk_ = {};
}

void MainWnd::Open(int) {
    if (!ConfirmSaveChanges(ResumeAction::kOpen)) return;
    // LaTeX files are offered only where the editor can read them.
    std::u16string filter = strings_.GetString(kNativeFilterKey);
    if (editor_->CanReadTeX()) filter += strings_.GetString(kTeXFilterKey);
    filter += u"|";
    const std::optional<FileDialogService::Choice> choice =
        fileDialogs_->Choose({false, filter, u""});
    if (!choice) return;
    const OpenKind kind = document_files::OpenKindOf(choice->fileName);
    if (kind == OpenKind::kWrongType || (kind == OpenKind::kTeX && !editor_->CanReadTeX())) {
        Notices().Notice(kWrongTypeMessage);
        return;
    }
    if (!OpenFile(choice->path, choice->fileName, kind == OpenKind::kTeX)) {
        Notices().Notice(kLoadingErrorMessage);
    }
}

int MainWnd::OpenFile(const std::u16string& path, const std::u16string& displayName, bool isTeX,
                      bool byUser) {
    if (!editor_->OpenDocumentFile(path, isTeX ? 1 : 0)) return 0;
    // Save writes native bytes without asking only to a native document's own file: a LaTeX
    // file, or a document named otherwise on the command line, is saved under a name the user
    // gives.
    const bool native = !isTeX && document_files::OpenKindOf(path) == OpenKind::kNative;
    opened_ = {path, isTeX ? std::u16string(kUntitledName) : displayName, native,
               DocumentOnDisk::Of(path), isTeX};
    // Two editors with one file: the later save would drop the other's edits.
    if (byUser &&
        IsOpenInAnotherEditor(environment_.GetTempFolder(), environment_.GetJournalPath(), path)) {
        Notices().Notice(strings_.GetString(kOpenElsewhereKey));
    }
    return 1;
}

bool MainWnd::MayReplaceOnDisk(const std::u16string& path) {
    if (path != documentPath_ || !documentOnDisk_.present) return true;
    const DocumentOnDisk now = DocumentOnDisk::Of(path);
    if (!now.present || now == documentOnDisk_) return true;
    return Notices().Ask(strings_.GetString(kChangedOnDiskKey), false) ==
           NoticeService::Answer::Yes;
}

int MainWnd::SaveAs(int ask, int format, int extra) {
    if (pathKnown_ && !ask) {
        SaveToPath(documentPath_, displayName_, format, extra);
        return 1;
    }
    if (format >= kTeXFormat) {
        const std::optional<int> chosen = ChooseTeXFormat();
        if (!chosen) return 0;
        format = *chosen;
    }
    std::u16string filter = strings_.GetString(format == kNativeFormat ? kNativeFilterKey
                                               : format == kHtmlFormat ? kHtmlFilterKey
                                                                       : kTeXFilterKey);
    filter += u"|";
    const std::optional<FileDialogService::Choice> choice = fileDialogs_->Choose(
        {true, filter, document_files::ProposedName(pathKnown_, displayName_, format)});
    if (!choice) return 0;
    SaveToPath(document_files::WithFormatExtension(choice->path, format), choice->fileName, format,
               extra);
    return 1;
}

void MainWnd::SaveToPath(const std::u16string& path, const std::u16string& name, int format,
                         int extra) {
    resume_ = ResumeAction::kNone;
    // The file holds no half of an edit whose insertion waits for the next tick.
    session_->FinishPendingEdit();
    if (format == kNativeFormat && !MayReplaceOnDisk(path)) return;
    if (!editor_->SaveDocument(path, name, format, extra)) return;
    // Only a native save gives the document its file; the journal starts again from it, so that
    // a journal left by a crash names the file last saved.
    if (format != kNativeFormat) return;
    documentPath_ = path;
    pathKnown_ = true;
    documentOnDisk_ = DocumentOnDisk::Of(path);
    environment_.RestartJournal(path);
}

std::optional<int> MainWnd::ChooseTeXFormat() {
    const std::optional<int> dialect =
        fileDialogs_->ChooseDialect({strings_.GetString(kTeXDialogTitleKey),
                                     strings_.GetString(kTeXDialogLabelKey),
                                     {kFirstTeXDialect}});
    if (!dialect) return std::nullopt;
    // The first dialect is format 3, the second 4; without a choice the writer's plain form.
    return *dialect == 0 || *dialect == 1 ? kFirstTeXFormat + *dialect : kTeXFormat;
}

void MainWnd::Save(int) {
    SaveAs(0, kNativeFormat, 0);
}

void MainWnd::SaveUnderNewName(int) {
    SaveAs(1, kNativeFormat, 0);
}

bool MainWnd::RunFileSteps() {
    // While a worker owns the document, or a step waits to run, none of these starts.
    if (editor_->IsBusy() || modalStepPosted_) return false;
    if (editor_->GetLoadFile()) {
        PostModalStep([this] { LoadPendingFile(); });
        return true;
    }
    if (editor_->IsSaveFinished()) {
        FinishSave();
        if (modalStepPosted_) return true;
    }
    if (!editor_->IsDocumentInitialized()) {
        PostModalStep([this] { editor_->InitializeDocument(); });
        return true;
    }
    return false;
}

void MainWnd::PostModalStep(std::function<void()> step) {
    modalStepPosted_ = true;
    QTimer::singleShot(0, this, [this, step = std::move(step)] {
        modalStepPosted_ = false;
        step();
    });
}

void MainWnd::LoadPendingFile() {
    if (!editor_->GetLoadFile() || editor_->IsBusy()) return;
    // An edit under way is finished in the document it began in, and journalled with it.
    session_->FinishPendingEdit();
    if (!editor_->LoadDocument(opened_.path)) {
        // A replay cannot go on without the document its journal starts from.
        session_->StopReplay();
        Notices().Notice(kLoadingErrorMessage);
        return;
    }
    documentPath_ = opened_.path;
    displayName_ = opened_.displayName;
    pathKnown_ = opened_.pathKnown;
    documentOnDisk_ = opened_.onDisk;
    UpdateTitle(displayName_);
    if (const HTMLConverter2* converter = InstalledConverter(); converter && opened_.isTeX)
        NoticeReadOmissions(converter->ReadOmissions());
}

void MainWnd::FinishSave() {
    std::u16string name;
    editor_->FinishSave(&name);
    // The title names the saved file also when an action follows that may keep the document.
    if (!name.empty()) {
        displayName_ = name;
        UpdateTitle(displayName_);
    }
    switch (std::exchange(resume_, ResumeAction::kNone)) {
        case ResumeAction::kNew:
            PostModalStep([this] { RunCommand(kNewCommand); });
            break;
        case ResumeAction::kOpen:
            PostModalStep([this] { RunCommand(kOpenCommand); });
            break;
        case ResumeAction::kClose:
            PostModalStep([this] { close(); });
            break;
        case ResumeAction::kSolverDocument:
            PostModalStep([this, body = std::exchange(waitingSolverDocument_, {})] {
                ActOnSolverMessage(body);
            });
            break;
        case ResumeAction::kNone:
            break;
    }
}
