#pragma once

#include <QObject>
#include <functional>
#include <map>

#include "shell/language/LanguageLoader.h"

class QAction;
class QWidget;

// The actions of the menu and accelerator commands, one per command id, made from the command
// table: text, shortcuts, the desktop's icon of a standard command, and the disabled state of a
// command without a handler. The window holds them, so that their shortcuts work wherever the
// focus is inside it; triggering one calls the dispatcher with its id.
class CommandActions {
public:
    using Dispatch = std::function<void(int id)>;

    CommandActions(QWidget& window, Dispatch dispatch);

    // Null for an id without an entry in the command table.
    QAction* Find(int id) const;
    const std::map<int, QAction*>& All() const { return actions_; }

    // Every text from the UI strings.
    void Relabel(const LanguageLoader& strings);

private:
    std::map<int, QAction*> actions_;
};
