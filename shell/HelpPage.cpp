/*
 * Hands the help page under the program folder to an opener, with a notice as the fallback. The
 * desktop opener starts a separate process and does not wait for it, so its failures arrive later
 * through the failed callback and not through Show's result. It needs a running Qt event loop to
 * report them and to delete the process object.
 */
#include "shell/HelpPage.h"

#include <sys/stat.h>

#include <QProcess>
#include <QString>
#include <QUrl>

#include "platform/NoticeService.h"
#include "platform/Utf16.h"

HelpPage::HelpPage(std::u16string programFolder, Opener opener)
    : programFolder_(std::move(programFolder)), opener_(std::move(opener)) {}

std::string HelpPage::Path() const {
    // The page name is joined on without a separator, so the program folder must end with a slash.
    return Utf16ToUtf8(programFolder_ + kPageName);
}

int HelpPage::Show(const std::u16string& notInstalledText) const {
    const std::string path = Path();
    struct stat info {};
    // The opener is called only for a regular file; a missing page, a folder or a false answer
    // from the opener all lead to the notice.
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && opener_(path)) return 1;
    Notices().Notice(notInstalledText);
    return 0;
}

HelpPage::Opener HelpPage::DesktopOpener(Failed failed, std::string opener) {
    return [failed = std::move(failed), opener = std::move(opener)](const std::string& path) {
        // Owned by nobody: it deletes itself once the opener has ended, which may be when the
        // browser it started is closed.
        auto* process = new QProcess();
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        const auto fail = [failed, path] {
            if (failed) failed(path);
        };
        QObject::connect(process, &QProcess::finished, process,
                         [process, fail](int code, QProcess::ExitStatus status) {
                             if (code != 0 || status != QProcess::NormalExit) fail();
                             process->deleteLater();
                         });
        // A process that never started does not emit finished, so that case is handled here. Other
        // errors return early: a crash also emits finished, and handling both would report it
        // twice.
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, fail](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart) return;
                             fail();
                             process->deleteLater();
                         });
        process->start(QString::fromStdString(opener),
                       {QUrl::fromLocalFile(QString::fromStdString(path)).toString()});
        return true;
    };
}
