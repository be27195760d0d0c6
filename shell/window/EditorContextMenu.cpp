#include "shell/window/EditorContextMenu.h"

#include <QAction>
#include <array>

#include "shell/commands/CommandTable.h"
#include "shell/language/MenuText.h"
#include "shell/window/CommandEnabling.h"
#include "shell/window/EditorWnd.h"

namespace {

constexpr int kSeparator = 0;

// The right-button menu in its order; 0 for a separator.
constexpr std::array kCommands{
    40008,      40009, 40010, 40011,         // cut, copy, paste, delete
    kSeparator, 40014,                       // select all
    kSeparator, 40042, 40044, 40043,         // solve, paste solution, send to Word
    kSeparator, 41400, 41401, 41402,         // align left, centre, right
    kSeparator, 40025, 40030, 40027, 40026,  // add row, add column, insert row, insert column
    40028,      40029,                       // remove row, remove column
};

}  // namespace

std::unique_ptr<QMenu> BuildEditorContextMenu(EditorWnd& editor, const LanguageLoader& strings,
                                              std::function<void(int id)> dispatch,
                                              QWidget* parent) {
    // The document's own state: the find dialog is not where this menu opens.
    const CommandState state = ReadCommandState(editor, false);
    return BuildContextMenu([&state](int id) { return RuleEnables(id, state).value_or(true); },
                            strings, std::move(dispatch), parent);
}

std::unique_ptr<QMenu> BuildContextMenu(const std::function<bool(int id)>& enabled,
                                        const LanguageLoader& strings,
                                        std::function<void(int id)> dispatch, QWidget* parent) {
    auto menu = std::make_unique<QMenu>(parent);
    for (const int id : kCommands) {
        if (id == kSeparator) {
            menu->addSeparator();
            continue;
        }
        // Every item is also a menu-bar command and is labelled like it.
        const CommandSpec* command = FindMenuCommand(id);
        QAction* action = menu->addAction(
            command ? MenuText(strings, command->key, u"", command->fallback) : QString());
        action->setData(id);
        action->setEnabled(enabled(id));
        QObject::connect(action, &QAction::triggered, menu.get(), [dispatch, id] { dispatch(id); });
    }
    return menu;
}
