#include <algorithm>
#include <optional>

#include "document/flow/CursorTree.h"
#include "platform/AtomicSave.h"
#include "platform/FileStream.h"
#include "platform/MemoryStream.h"
#include "platform/NoticeService.h"
#include "platform/RasterDeviceContext.h"
#include "platform/Utf16.h"
#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/ProgressDialog.h"
#include "shell/language/MenuText.h"
#include "shell/window/DocumentWorker.h"
#include "shell/window/EditorWnd.h"
#include "shell/window/NativeDocumentFile.h"

// Saving, loading and initialisation of the editing window's document on worker threads. While
// a worker runs, the busy flag keeps every handler, paint and timer step off the document; the
// flag is cleared here, on the GUI thread, once the worker has ended.

namespace {

constexpr int kNativeFormat = 0;
constexpr int kTeXFormat = 1;
constexpr int kFullBar = 100;

constexpr char16_t kSaveFailedMessage[] = u"Time out or wrong saving. Try again.";
constexpr char16_t kSavedMessage[] = u"OK";

// The flag set for the life of a worker.
class BusyScope {
public:
    explicit BusyScope(std::atomic<bool>& busy) : busy_(busy) { busy_.store(true); }
    ~BusyScope() { busy_.store(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::atomic<bool>& busy_;
};

// What a load needs of the session.
struct LoadJob {
    Editor::Layout& layout;
    CVFile& file;
    int format;
    std::u16string pictureFolder;
    const EditorWnd::TeXReader& texReader;
    // The document as it stood, put back when the file does not read.
    native_document::SaveHeader snapshotHeader;
};

struct LoadOutcome {
    bool loaded = false;
    Editor::PageSetup pageBlock;
    // The picture counter after a native document's record.
    std::optional<int32_t> pictureCounter;
};

bool ReadNew(const LoadJob& job, LoadOutcome& outcome) {
    if (job.format == kNativeFormat) {
        native_document::ReadResult read;
        // The counter after the record is part of a whole file, though its value is not used.
        if (!native_document::Read(job.layout, job.file, job.pictureFolder, &read) ||
            !read.hasPictureCounter) {
            return false;
        }
        outcome.pageBlock = read.pageBlock;
        outcome.pictureCounter = static_cast<int32_t>(read.pictureCounter);
        // A document stored with its layout is laid out whole by the initialisation.
        if (read.headerFlag) job.layout.SetRecalcEnabled(0);
        return true;
    }
    if (job.format == kTeXFormat && job.texReader) {
        job.layout.Clear();
        job.layout.Normalize();
        job.layout.MoveToStart(0);
        return job.texReader(job.layout, job.file);
    }
    return false;
}

LoadOutcome LoadOnWorker(const LoadJob& job) {
    MemoryStream snapshot;
    const bool kept = native_document::Write(job.layout, snapshot, job.snapshotHeader);
    Editor::CursorTree caret;
    caret.CaptureLayout(&job.layout);
    job.layout.SetRecalcEnabled(1);
    LoadOutcome outcome;
    outcome.loaded = ReadNew(job, outcome);
    if (outcome.loaded) return outcome;
    snapshot.SeekTo(0);
    native_document::ReadResult ignored;
    if (kept && native_document::Read(job.layout, snapshot, job.pictureFolder, &ignored)) {
        caret.RestoreLayout(&job.layout);
    } else {
        // Nothing to put back: an empty document rather than a part of the file.
        job.layout.Clear();
        job.layout.Normalize();
        job.layout.MoveToStart(0);
    }
    // The document put back is laid out again, whole, by the next initialisation.
    job.layout.SetRecalcEnabled(1);
    return outcome;
}

}  // namespace

void EditorWnd::SetConverters(ExportWriter exportWriter, TeXReader texReader) {
    exportWriter_ = std::move(exportWriter);
    texReader_ = std::move(texReader);
}

namespace {

ProgressDialog::Texts DialogTexts(const LanguageLoader* strings, std::u16string_view title,
                                  std::u16string_view text) {
    const auto look = [strings](std::u16string_view key) {
        return strings ? ToQString(strings->GetString(key)) : QString();
    };
    return {look(title), look(text), look(u"Cancel")};
}

}  // namespace

int EditorWnd::SaveDocument(const std::u16string& path, const std::u16string& name, int format,
                            int headerFlag) {
    if (IsBusy()) return 0;
    saveFinished_ = false;
    savedName_ = name;
    native_document::SaveHeader header;
    header.versionText = environment_ ? environment_->GetVersionText() : std::u16string();
    header.pageBlock = pageSetup_;
    header.withLayoutCache = headerFlag;
    header.pictureCounter = environment_ ? environment_->GetTempImageCount() : 0;
    // Unedited since it was read or saved, the document is written as it was.
    if (filePictureCounter_ && !IsModified()) header.pictureCounter = *filePictureCounter_;
    const auto write = [&](CVFile& file) {
        if (format == kNativeFormat) return native_document::Write(*layout_, file, header);
        return exportWriter_ && exportWriter_(*layout_, file, format, path, name);
    };
    SaveOutcome outcome = SaveOutcome::kCannotCreate;
    {
        ProgressDialog dialog(DialogTexts(strings_, u"SavingStatusDialog", u"Saving"), true, false,
                              this);
        BusyScope busy(busy_);
        RunWithProgress(dialog, [&](WorkerProgress& progress) {
            progress.FillBeforeWork();
            outcome = SaveAtomically(Utf16ToUtf8(path), write);
            return 0;
        });
    }
    if (outcome != SaveOutcome::kSaved) {
        savedName_.clear();
        Notices().Notice(kSaveFailedMessage);
        return 0;
    }
    // An export does not rename the document, nor does it save it. The flag is cleared now, not
    // when the timer finishes the save: an edit made before that tick must still count.
    if (format == kNativeFormat) {
        SetModified(0);
        filePictureCounter_ = header.pictureCounter;
    } else {
        savedName_.clear();
    }
    saveFinished_ = true;
    Notices().Notice(kSavedMessage);
    return 1;
}

void EditorWnd::FinishSave(std::u16string* name) {
    saveFinished_ = false;
    *name = std::move(savedName_);
    savedName_.clear();
}

int EditorWnd::OpenDocumentFile(const std::u16string& path, int format) {
    auto file = std::make_unique<FileStream>();
    if (file->Open(Utf16ToUtf8(path), FileStream::kRead) != 0) return 0;
    // What saves of this file left behind when a program was killed in the middle goes now.
    RemoveLeftoverSaves(Utf16ToUtf8(path));
    loadFile_ = std::move(file);
    loadFormat_ = format;
    return 1;
}

int EditorWnd::LoadDocument(const std::u16string& path) {
    if (!loadFile_ || IsBusy()) return 0;
    const std::unique_ptr<CVFile> file = std::move(loadFile_);
    // The bars point into the tables the load replaces.
    tableHeaders_->Clear();
    const LoadJob job{
        *layout_,    *file,
        loadFormat_, environment_ ? environment_->MakeTempFilePrefix(true) : std::u16string(),
        texReader_,  {u"", pageSetup_, 0, 0}};
    LoadOutcome outcome;
    {
        ProgressDialog dialog(DialogTexts(strings_, u"LoadingStatusDialog", u"Loading"), true,
                              false, this);
        BusyScope busy(busy_);
        RunWithProgress(dialog, [&](WorkerProgress& progress) {
            progress.FillBeforeWork();
            outcome = LoadOnWorker(job);
            return 0;
        });
    }
    file->Close();
    layout_->SetNotation(&notation_);
    viewport()->update();
    if (!outcome.loaded) return 0;
    ClearHistory();
    if (environment_) {
        environment_->RestartJournal(path);
    }
    const Editor::PageSetup& block = outcome.pageBlock;
    SetPageSetup(block.paperWidth, block.paperHeight,
                 RECT{block.leftMargin, block.topMargin, block.rightMargin, block.bottomMargin});
    SetModified(0);
    filePictureCounter_ = outcome.pictureCounter;
    return 1;
}

void EditorWnd::RunInitialization(Editor::Layout& target) {
    if (target.IsUpToDate() || IsBusy()) return;
    // The worker measures on a context of its own: this thread keeps the window's.
    const std::unique_ptr<DeviceContext> dc = memoryDC_->CreateCompatibleDC();
    const int x = pageOffsetX_ + geometry_.marginLeftPx;
    const int y = geometry_.marginTopPx - scrollY_;
    {
        ProgressDialog dialog(DialogTexts(strings_, u"InitializingStatusDialog", u"Initializing"),
                              true, false, this);
        BusyScope busy(busy_);
        RunWithProgress(dialog, [&](WorkerProgress& progress) {
            progress.SetRange(0, kFullBar);
            const int objects = target.GetObjectCount();
            target.BeginStepRecalc();
            Editor::ExtObject* cursor = nullptr;
            int position = 0;
            int done = 0;
            while (target.StepRecalc(dc.get(), &cursor, &position)) {
                if (objects > 0) {
                    done += kFullBar;
                    progress.SetPosition(std::min(done / objects, kFullBar));
                }
            }
            target.RecalcAll(dc.get(), x, y);
            return 0;
        });
    }
    viewport()->update();
}
