#pragma once

#include <QString>
#include <memory>
#include <string>

#include "shell/app/MainWnd.h"
#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/HelpPage.h"
#include "shell/window/ClipboardService.h"
#include "support/ScratchFolder.h"
#include "support/ShippedStrings.h"

namespace shelltest {

// The main window as a user finds it: the UI strings the program ships, shown, active and
// laid out, over a scratch environment that keeps a journal.
struct ShippedWindow {
    explicit ShippedWindow(
        const std::string& programFile = "/opt/velmora/velmora",
        HelpPage::Opener helpOpener = [](const std::string&) { return true; });

    // A key as the keyboard sends it: to the open menu, else to the widget with the focus, so
    // that the window's shortcuts and the menu bar's letters see it first.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
    std::string Printed() const;

    ScratchFolder scratch;
    std::unique_ptr<AppEnvironment> environment;
    ShippedStrings strings;
    ClipboardForms clipboard;
    std::unique_ptr<MainWnd> window;
};

}  // namespace shelltest
