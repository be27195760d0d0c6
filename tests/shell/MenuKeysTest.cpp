#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "shell/app/MainWnd.h"
#include "shell/commands/PaletteAccelerators.h"
#include "support/ShippedWindow.h"

// The menus as a keyboard user reaches them in the real window, with the texts the program
// ships: Alt and a title's letter, or F10.

namespace {

using shelltest::ShippedWindow;

QMenu* OpenMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QApplication::processEvents();
}

int LetterKey(const QString& text) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    return mnemonic.isEmpty() ? 0 : mnemonic[0].key();
}

TEST(MenuKeysTest, AltAndTheLetterOfEachMenuOpensItAndPutsNothingIntoTheDocument) {
    ShippedWindow w;
    ASSERT_TRUE(w.strings.loaded);
    const std::string empty = w.Printed();
    for (QAction* title : w.window->menuBar()->actions()) {
        SCOPED_TRACE(title->text().toStdString());
        const int letter = LetterKey(title->text());
        ASSERT_NE(letter, 0);
        w.Press(letter, Qt::AltModifier);
        EXPECT_EQ(OpenMenu(), title->menu());
        CloseMenus();
        EXPECT_EQ(w.Printed(), empty);
    }
    // The palette keys keep their letters: Alt+F is a function.
    w.Press(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_NE(w.Printed(), empty);
}

TEST(MenuKeysTest, F10OpensTheFirstMenu) {
    ShippedWindow w;
    w.Press(Qt::Key_F10, Qt::NoModifier);
    EXPECT_EQ(OpenMenu(), w.window->menuBar()->actions().constFirst()->menu());
    CloseMenus();
}

// No letter of a menu title is a key of the window, and no two items of one menu share a
// letter, so that each letter opens or runs one thing.
TEST(MenuKeysTest, EveryLetterOfTheMenusLeadsToOneThing) {
    ShippedWindow w;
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
