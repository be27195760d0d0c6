#include "shell/HelpPage.h"

#include <sys/stat.h>

#include <QDesktopServices>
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

HelpPage::Opener HelpPage::DesktopOpener() {
    return [](const std::string& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    };
}
