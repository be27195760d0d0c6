#pragma once

#include <functional>
#include <string>

class QObject;

// The program's help: a page of its own in the program folder, shown by the desktop's browser.
class HelpPage {
public:
    static constexpr char16_t kPageName[] = u"help/index.html";
    static constexpr char16_t kNotInstalledKey[] = u"HelpNotInstalled";

    // Opens a local file in the desktop's program for it; true when that program was started.
    using Opener = std::function<bool(const std::string& path)>;
    // Told, later, the path of a page that no program could show.
    using Failed = std::function<void(const std::string& path)>;

    HelpPage(std::u16string programFolder, Opener opener);

    std::string Path() const;
    // Shows the page; when it is not installed or cannot be opened, says so through the notice
    // service with the text of "HelpNotInstalled". 1 when the page was opened.
    int Show(const std::u16string& notInstalledText) const;

    // The desktop's browser, through the opener program (xdg-open): it ends with the browser's
    // status, or at once when a running browser takes the page, and fails when no browser can
    // start (as a sandboxed browser of the root user cannot); failed then hears of it, while
    // the listener lives.
    static Opener DesktopOpener(const QObject& listener, Failed failed,
                                std::string opener = "xdg-open");

private:
    std::u16string programFolder_;
    Opener opener_;
};
