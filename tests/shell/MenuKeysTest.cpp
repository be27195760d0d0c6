#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "shell/AppEnvironment.h"
#include "shell/EditorWnd.h"
#include "shell/MainWnd.h"
#include "shell/PaletteAccelerators.h"
#include "support/DocumentPrinter.h"
#include "support/MemoryClipboard.h"
#include "support/ScratchFolder.h"
#include "support/ShippedStrings.h"

// The menus as a keyboard user reaches them in the real window, with the texts the program
// ships: Alt and a title's letter, or F10.

namespace {

struct MenuWindow {
    MenuWindow() {
        MainWndSetup setup{environment, strings, nullptr, EditorWndLanguage{}, scratch / "config/"};
        setup.helpOpener = [](const std::string&) { return true; };
        setup.clipboard = std::make_unique<shelltest::MemoryClipboard>(&clipboard);
        window = std::make_unique<MainWnd>(std::move(setup));
        window->resize(1240, 760);
        window->show();
        window->LayOutDocument();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    // A key as the keyboard sends it to the widget with the focus: the window's shortcuts and
    // the menu bar's letters see it first.
    void Press(int key, Qt::KeyboardModifiers modifiers) {
        QWidget* target = QApplication::focusWidget();
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target ? target : &window->Editor(), &event);
        QApplication::processEvents();
    }
    std::string Printed() { return documenttest::PrintLayout(window->Editor().GetLayout()); }
    static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    static void CloseMenus() {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QApplication::processEvents();
    }

    shelltest::ScratchFolder scratch;
    AppEnvironment environment{{"/opt/velmora/velmora", scratch / "state", scratch / "tmp",
                                FixedFileVersion::Of(0, 1, 0, 0)}};
    shelltest::ShippedStrings strings;
    ClipboardForms clipboard;
    std::unique_ptr<MainWnd> window;
};

int LetterKey(const QString& text) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    return mnemonic.isEmpty() ? 0 : mnemonic[0].key();
}

TEST(MenuKeysTest, AltAndTheLetterOfEachMenuOpensItAndPutsNothingIntoTheDocument) {
    MenuWindow w;
    ASSERT_TRUE(w.strings.loaded);
    const std::string empty = w.Printed();
    for (QAction* title : w.window->menuBar()->actions()) {
        SCOPED_TRACE(title->text().toStdString());
        const int letter = LetterKey(title->text());
        ASSERT_NE(letter, 0);
        w.Press(letter, Qt::AltModifier);
        EXPECT_EQ(MenuWindow::OpenMenu(), title->menu());
        MenuWindow::CloseMenus();
        EXPECT_EQ(w.Printed(), empty);
    }
    // The palette keys keep their letters: Alt+F is a function.
    w.Press(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(MenuWindow::OpenMenu(), nullptr);
    EXPECT_NE(w.Printed(), empty);
}

TEST(MenuKeysTest, F10OpensTheFirstMenu) {
    MenuWindow w;
    w.Press(Qt::Key_F10, Qt::NoModifier);
    EXPECT_EQ(MenuWindow::OpenMenu(), w.window->menuBar()->actions().constFirst()->menu());
    MenuWindow::CloseMenus();
}

// No letter of a menu title is a key of the window, and no two items of one menu share a
// letter, so that each letter opens or runs one thing.
TEST(MenuKeysTest, EveryLetterOfTheMenusLeadsToOneThing) {
    MenuWindow w;
    std::set<QKeySequence> taken;
    for (const PaletteAccelerator& key : PaletteAcceleratorKeys(u':')) taken.insert(key.key);
    for (const QAction* action : w.window->actions()) {
        for (const QKeySequence& key : action->shortcuts()) taken.insert(key);
    }
    std::set<int> titleLetters;
    for (const QAction* title : w.window->menuBar()->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(title->text());
        EXPECT_EQ(taken.count(mnemonic), 0U) << title->text().toStdString();
        EXPECT_TRUE(titleLetters.insert(LetterKey(title->text())).second)
            << title->text().toStdString();
    }
    const std::function<void(const QMenu&)> check = [&](const QMenu& menu) {
        std::set<int> letters;
        for (const QAction* item : menu.actions()) {
            if (item->isSeparator()) continue;
            const int letter = LetterKey(item->text());
            EXPECT_NE(letter, 0) << item->text().toStdString();
            EXPECT_TRUE(letters.insert(letter).second)
                << menu.title().toStdString() << ": " << item->text().toStdString();
            if (item->menu()) check(*item->menu());
        }
    };
    for (const QAction* title : w.window->menuBar()->actions()) check(*title->menu());
}

}  // namespace
