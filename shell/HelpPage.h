#pragma once

#include <functional>
#include <string>

// The program's help: a page of its own in the program folder, shown by the desktop's browser.
class HelpPage {
public:
    static constexpr char16_t kPageName[] = u"help/index.html";
    static constexpr char16_t kNotInstalledKey[] = u"HelpNotInstalled";

    // Opens a local file in the desktop's program for it; true when that program was started.
    using Opener = std::function<bool(const std::string& path)>;

    explicit HelpPage(std::u16string programFolder, Opener opener = DesktopOpener());

    std::string Path() const;
    // Shows the page; when it is not installed or cannot be opened, says so through the notice
    // service with the text of "HelpNotInstalled". 1 when the page was opened.
    int Show(const std::u16string& notInstalledText) const;

    static Opener DesktopOpener();

private:
    std::u16string programFolder_;
    Opener opener_;
};
