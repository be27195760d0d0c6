/*
 * Builds a main window over scratch folders and drives it with key events sent straight to its
 * widgets. A QApplication must exist first. Pending events are processed before construction and a
 * key press return, so tests see the effects of events already queued.
 */
#include "support/ShippedWindow.h"

#include <QApplication>
#include <QKeyEvent>

#include "shell/journal/ProtocolFile.h"
#include "shell/window/EditorWnd.h"
#include "support/DocumentPrinter.h"
#include "support/MemoryClipboard.h"

namespace shelltest {

ShippedWindow::ShippedWindow(const std::string& programFile, HelpPage::Opener helpOpener)
    : environment(std::make_unique<AppEnvironment>(
          EnvironmentSetup{programFile, scratch / "state", scratch / "tmp",
                           FixedFileVersion::Of(0, 1, 0, 0)},
          std::make_unique<ProtocolFile>())) {
    MainWndSetup setup{*environment, strings, nullptr, EditorWndLanguage{}, scratch / "config/"};
    setup.helpOpener = std::move(helpOpener);
    // The clipboard keeps a pointer to a member declared before the window, which therefore
    // outlives it.
    setup.clipboard = std::make_unique<MemoryClipboard>(&clipboard);
    window = std::make_unique<MainWnd>(std::move(setup));
    window->resize(1240, 760);
    window->show();
    window->LayOutDocument();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
}

void ShippedWindow::Press(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget();
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    // With no menu open and no focus the editor gets the key. sendEvent delivers at once and takes
    // no ownership, so the event can live on the stack.
    QApplication::sendEvent(target ? target : &window->Editor(), &event);
    QApplication::processEvents();
}

std::string ShippedWindow::Printed() const {
    return documenttest::PrintLayout(window->Editor().GetLayout());
}

}  // namespace shelltest
