#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shell/app/MainWnd.h"
#include "shell/commands/PaletteAccelerators.h"
#include "shell/commands/ShortcutKeys.h"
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

// The commands' states are brought up to date before a key that may be a shortcut, and only
// then: every shortcut of the window, as the keyboard sends it, is such a key, and a character
// typed alone is not.
TEST(MenuKeysTest, EveryShortcutIsAKeyThatBringsTheStatesUpToDate) {
    ShippedWindow w;
    ASSERT_TRUE(w.strings.loaded);
    std::vector<QKeySequence> shortcuts;
    for (const QAction* action : w.window->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) shortcuts.push_back(key);
    }
    for (const QShortcut* shortcut : w.window->findChildren<QShortcut*>()) {
        shortcuts.push_back(shortcut->key());
    }
    ASSERT_GT(shortcuts.size(), 50u);
    for (const QKeySequence& shortcut : shortcuts) {
        SCOPED_TRACE(shortcut.toString().toStdString());
        const QKeyCombination combination = shortcut[0];
        // A key of a character types it, whatever else is held.
        const int key = combination.key();
        const QString text = key < Qt::Key_Escape ? QString(QChar(key)).toLower() : QString();
        const QKeyEvent press(QEvent::ShortcutOverride, key, combination.keyboardModifiers(), text);
        EXPECT_TRUE(MayBeShortcut(press));
    }
    for (const auto& [key, text] : {std::pair{Qt::Key_X, "x"},
                                    {Qt::Key_Space, " "},
                                    {Qt::Key_Colon, ":"},
                                    {Qt::Key_A, "A"}}) {
        const Qt::KeyboardModifiers held = text[0] == 'A' ? Qt::ShiftModifier : Qt::NoModifier;
        EXPECT_FALSE(MayBeShortcut(QKeyEvent(QEvent::ShortcutOverride, key, held, text))) << text;
    }
}

}  // namespace
