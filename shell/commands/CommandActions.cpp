/*
 * Turns the menu command table into Qt actions and keeps them by id. The constructor makes one
 * action for each entry and connects it to the dispatcher; Relabel walks the same table later to
 * replace the fallback texts.
 */
#include "shell/commands/CommandActions.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <string_view>

#include "shell/commands/CommandIcons.h"
#include "shell/commands/CommandTable.h"
#include "shell/language/MenuText.h"

namespace {

// "Ctrl+X;Shift+Del" gives two shortcuts. Empty parts are skipped, so a command with empty text
// gets none.
QList<QKeySequence> ShortcutsOf(std::string_view text) {
    QList<QKeySequence> shortcuts;
    for (const QString& part : QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
                                   .split(u';', Qt::SkipEmptyParts)) {
        shortcuts.append(QKeySequence(part, QKeySequence::PortableText));
    }
    return shortcuts;
}

}  // namespace

CommandActions::CommandActions(QWidget& window, Dispatch dispatch) {
    for (const CommandSpec& command : MenuCommands()) {
        // The window is the parent and deletes the action; the map's plain pointers are valid only
        // as long as the window lives.
        auto* action = new QAction(ToQString(command.fallback), &window);
        action->setShortcuts(ShortcutsOf(command.shortcuts));
        action->setIcon(StandardCommandIcon(command.themeIcon));
        action->setEnabled(command.action != CommandAction::kNone);
        const int id = command.id;
        // The id and the dispatcher are captured by value because the connection outlives this
        // constructor.
        QObject::connect(action, &QAction::triggered, &window, [dispatch, id] { dispatch(id); });
        window.addAction(action);
        actions_.emplace(id, action);
    }
}

QAction* CommandActions::Find(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CommandActions::Relabel(const LanguageLoader& strings) {
    for (const CommandSpec& command : MenuCommands()) {
        // Find cannot return null here, since the constructor made an action for each entry of
        // this table.
        Find(command.id)->setText(MenuText(strings, command.key, command.suffix, command.fallback));
    }
}
