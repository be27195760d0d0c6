/*
 * Hands the help page's path to an opener and falls back to a notice. Failure can show in two
 * ways: Show() sees at once a missing page or an opener that answers false, while the desktop
 * opener learns only later, from its process, that the program could not start or ended badly, and
 * then calls the failed callback.
 */
#include "shell/dialogs/HelpPage.h"

#include <sys/stat.h>

#include <QProcess>
#include <QString>
#include <QUrl>

#include "platform/NoticeService.h"
#include "platform/Utf16.h"

HelpPage::HelpPage(std::u16string programFolder, Opener opener)
    : programFolder_(std::move(programFolder)), opener_(std::move(opener)) {}

std::string HelpPage::Path() const {
    return Utf16ToUtf8(programFolder_ + kPageName);
}

int HelpPage::Show(const std::u16string& notInstalledText) const {
    const std::string path = Path();
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && opener_(path)) return 1;
    Notices().Notice(notInstalledText);
    return 0;
}

HelpPage::Opener HelpPage::DesktopOpener(const QObject& listener, Failed failed,
                                         std::string opener) {
    // The listener is captured by reference, so it must still exist whenever the opener is called;
    // after that the connections end with it.
    return [&listener, failed = std::move(failed), opener = std::move(opener)](
               const std::string& path) {
        // Owned by nobody: it deletes itself once the opener has ended, which may be when the
        // browser it started is closed, and so after the listener has gone.
        auto* process = new QProcess();
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart) process->deleteLater();
                         });
        // Connected through the listener, so that a listener gone hears nothing.
        QObject::connect(process, &QProcess::finished, &listener,
                         [failed, path](int code, QProcess::ExitStatus status) {
                             if (code != 0 || status != QProcess::NormalExit) failed(path);
                         });
        // A crash also ends in finished, so only a failed start, which never gets there, is
        // reported here and the callback runs once.
        QObject::connect(process, &QProcess::errorOccurred, &listener,
                         [failed, path](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart) failed(path);
                         });
        process->start(QString::fromStdString(opener),
                       {QUrl::fromLocalFile(QString::fromStdString(path)).toString()});
        // start() does not wait for the program, so the outcome is left to the signals above.
        return true;
    };
}
