#include <sys/stat.h>

#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

#include "convert/DocxDocument.h"
#include "convert/HTMLConverter2.h"
#include "convert/WordExport.h"
#include "platform/AtomicSave.h"
#include "platform/CVFile.h"
#include "platform/NoticeService.h"
#include "platform/RasterDeviceContext.h"
#include "platform/Utf16.h"
#include "shell/app/MainWnd.h"
#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/ProgressDialog.h"
#include "shell/dialogs/WordSettingsDialog.h"
#include "shell/language/LanguageModules.h"
#include "shell/language/MenuText.h"
#include "shell/window/DocumentWorker.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorWnd.h"

// The exports of the file menu, written by the run's converter on the save worker.

namespace {

constexpr int kHtmlFormat = 1;
constexpr int kTeXFormat = 2;

constexpr char16_t kWordErrorMessage[] = u"Error opening MS Word";
constexpr char16_t kWordFilter[] = u"Word documents (*.docx)|*.docx||";
constexpr char16_t kWordExtension[] = u".docx";

bool WriteExport(Editor::Layout& layout, CVFile& file, int format, const std::u16string& path,
                 const std::u16string& name) {
    HTMLConverter2* converter = InstalledConverter();
    if (!converter) return false;
    if (format == kHtmlFormat) return converter->WriteHTML(&layout, file, path, name, false);
    if (format < kTeXFormat) return false;
    return converter->WriteTeX(layout, file, static_cast<uint8_t>(format), path, name);
}

// The document's path with the Word extension in place of its own.
std::u16string WordPathOf(const std::u16string& path) {
    const size_t slash = path.rfind(u'/');
    const size_t dot = path.rfind(u'.');
    const bool hasExtension =
        dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + kWordExtension;
}

// A LaTeX file read by the run's converter on the load worker; false when it did not read whole.
bool ReadTeXFile(Editor::Layout& layout, CVFile& file) {
    HTMLConverter2* converter = InstalledConverter();
    return converter && converter->ReadTeX(file, layout) == 1;
}

bool Exists(const std::u16string& path) {
    struct stat info {};
    return lstat(Utf16ToUtf8(path).c_str(), &info) == 0;
}

}  // namespace

void MainWnd::ConnectConverters() {
    editor_->SetConverters(WriteExport, ReadTeXFile);
}

void MainWnd::SaveAsTeX(int) {
    SaveAs(1, kTeXFormat, 0);
}

void MainWnd::SaveAsHTML(int) {
    SaveAs(1, kHtmlFormat, 0);
}

// The document typed into a Word document of our own on a worker, while the progress dialog
// runs, then saved as a .docx beside the document (or where the user chooses, when that file
// exists or the document has no file yet) and opened with the desktop's program for it.
void MainWnd::SendToWord(int) {
    if (editor_->IsBusy()) return;
    WordSettingsDialog settingsDialog(strings_, this);
    if (settingsDialog.exec() != QDialog::Accepted) return;

    std::u16string path = pathKnown_ ? WordPathOf(documentPath_) : std::u16string();
    if (path.empty() || Exists(path)) {
        // The save dialog asks before another file is replaced.
        const std::optional<FileDialogService::Choice> choice = fileDialogs_->Choose(
            {true, kWordFilter, WordPathOf(pathKnown_ ? documentPath_ : displayName_)});
        if (!choice) return;
        path = choice->path;
    }

    WordExport::Settings settings;
    settings.listSeparator = ListSeparatorFor(QLocale::system().decimalPoint().at(0).unicode());
    if (const auto* modules = dynamic_cast<const LanguageModules*>(&strings_)) {
        if (modules->GetLangID() != 0) settings.languageId = modules->GetLangID();
    }
    settings.rightToLeft = strings_.IsRTLVersion() != 0;
    settings.mode = settingsDialog.GetChoice() == WordSettingsDialog::kWordFields
                        ? WordExport::kFieldsMode
                        : WordExport::kPicturesMode;
    settings.picturePrefix = environment_.MakeTempFilePrefix(true);
    {
        RasterDeviceContext screen;
        settings.spaceWidth = screen.GetTextExtentPoint32(u" ").cx;
    }

    WordExport::Outcome outcome = WordExport::Outcome::kFailed;
    SaveOutcome saved = SaveOutcome::kWriterFailed;
    {
        const auto look = [&](std::u16string_view key) {
            return ToQString(strings_.GetString(key));
        };
        ProgressDialog dialog(
            {look(u"ConvertingStatusDialog"), look(u"Converting"), look(u"Cancel")}, true, true,
            this);
        // The export owns the document while it runs: handlers and timer steps keep off it. It
        // gets no half of an edit whose insertion waits for the next tick.
        session_->FinishPendingEdit();
        editor_->SetBusy(true);
        Editor::Layout& layout = editor_->GetLayout();
        RunWithProgress(dialog, [&](WorkerProgress& progress) {
            environment_.WriteTimingLine(u"BeginSend");
            progress.SetRange(0, 100);
            DocxDocument word;
            WordExport exporter(settings);
            outcome = exporter.Run(
                word, layout,
                [&](int percent) {
                    if (progress.IsCancelled()) return false;
                    progress.SetPosition(percent);
                    return true;
                },
                nullptr);
            environment_.WriteTimingLine(u"EndSend");
            if (outcome != WordExport::Outcome::kDone) return 0;
            const std::vector<uint8_t> package = word.Package();
            // The .docx is the export's own file: a link found at its name is replaced, never
            // followed to some other file.
            saved = SaveAtomically(
                Utf16ToUtf8(path),
                [&](CVFile& file) {
                    return !package.empty() &&
                           file.Write(package.data(), static_cast<int64_t>(package.size())) ==
                               static_cast<int64_t>(package.size());
                },
                SaveKind::kExportFile);
            return 0;
        });
        editor_->SetBusy(false);
    }
    if (outcome == WordExport::Outcome::kStopped) return;
    if (outcome != WordExport::Outcome::kDone || saved != SaveOutcome::kSaved) {
        Notices().Notice(kWordErrorMessage);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
}
