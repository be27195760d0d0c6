/*
 * Walks the flat layout table once, with a stack of open menus, to build nested Qt menus over the
 * actions found for the command ids. Titles start as the table's fallback text, and each menu is
 * remembered with its key, so that relabelling and lookup later need no table.
 */
#include "shell/commands/MainMenu.h"

#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <algorithm>

#include "shell/commands/MenuLayout.h"
#include "shell/language/MenuText.h"

MainMenu::MainMenu(QMenuBar& bar, const CommandActions& actions) {
    // The menus being filled, innermost last; none open means the bar itself.
    std::vector<QMenu*> open;
    for (const MenuLine& line : MainMenuLayout()) {
        switch (line.kind) {
            case MenuLine::kSubmenu: {
                const QString title = ToQString(line.fallback);
                QMenu* menu = open.empty() ? bar.addMenu(title) : open.back()->addMenu(title);
                menus_.push_back({menu, line.key, line.fallback});
                open.push_back(menu);
                break;
            }
            case MenuLine::kEnd:
                // Each kEnd must close an earlier kSubmenu: popping an empty stack is undefined,
                // and items and separators need an open menu for back().
                open.pop_back();
                break;
            case MenuLine::kItem:
                open.back()->addAction(actions.Find(line.id));
                break;
            case MenuLine::kSeparator:
                open.back()->addSeparator();
                break;
        }
    }
    // F10 opens the first menu, from which the arrow keys reach every other, as in the desktop's
    // own programs.
    new QShortcut(QKeySequence(Qt::Key_F10), &bar, [&bar] {
        if (!bar.actions().isEmpty()) bar.setActiveAction(bar.actions().constFirst());
    });
}

void MainMenu::Relabel(const LanguageLoader& strings) {
    for (const Titled& titled : menus_) {
        titled.menu->setTitle(MenuText(strings, titled.key, u"", titled.fallback));
    }
}

QMenu* MainMenu::Submenu(std::u16string_view key) const {
    // Keys are compared exactly, and the first match wins.
    const auto found = std::ranges::find(menus_, key, &Titled::key);
    return found == menus_.end() ? nullptr : found->menu;
}
