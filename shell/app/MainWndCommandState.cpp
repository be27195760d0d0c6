#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <functional>

#include "shell/app/MainWnd.h"
#include "shell/commands/CommandActions.h"
#include "shell/commands/CommandTable.h"
#include "shell/commands/CommandTooltips.h"
#include "shell/commands/PaletteAccelerators.h"
#include "shell/commands/ShortcutKeys.h"
#include "shell/config/AppEnvironment.h"
#include "shell/language/MenuText.h"
#include "shell/window/CommandEnabling.h"
#include "shell/window/EditorWnd.h"

// The tooltips of the buttons, and the enabled, checked and relabelled state of every menu
// item and button, applied by the enabling rules when a menu opens, at every timer tick and
// before a key reaches the shortcuts.

namespace {

// Brings the states up to date before the window's shortcuts see a key, so that a shortcut
// pressed at once after a change of selection finds its command enabled or not as it should be.
// A typed character reaches no shortcut: the timer's tick brings the states up to date after it.
class ShortcutStateRefresh : public QObject {
public:
    ShortcutStateRefresh(QObject* parent, std::function<void()> refresh)
        : QObject(parent), refresh_(std::move(refresh)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            MayBeShortcut(static_cast<const QKeyEvent&>(*event))) {
            refresh_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> refresh_;
};

}  // namespace

void MainWnd::SetUpCommandStates() {
    const char16_t divisionSign = editor_->GetNotation()->divisionSign;
    for (QAction* action : findChildren<QAction*>()) {
        if (!action->data().isValid()) continue;
        const int id = action->data().toInt();
        buttonActions_.push_back(action);
        action->setToolTip(
            ToQString(CutToTooltipBuffer(CommandTooltip(id, strings_, divisionSign))));
    }
    for (QAction* title : menuBar()->actions()) {
        if (QMenu* menu = title->menu()) {
            connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
        }
    }
    editor_->installEventFilter(new ShortcutStateRefresh(this, [this] { UpdateCommandStates(); }));
    // After the editing session's own key filter, so that the palette keys reach it first.
    new PaletteAccelerators(*this, *editor_, divisionSign, [this](int id) { RunCommand(id); });
    UpdateCommandStates();
}

CommandState MainWnd::ReadCommandStates() const {
    CommandState state = ReadCommandState(*editor_, environment_.GetPrintPageNumbers() != 0);
    ReadSearchDialogState(state);
    return state;
}

// Nothing else changes the states of the commands: while what they are read from stays the same,
// the ticks leave the hundreds of menu items and buttons alone.
void MainWnd::UpdateChangedCommandStates() {
    if (editor_->IsBusy()) return;
    if (appliedState_ == ReadCommandStates() && appliedInsertContext_ == ReadInsertContext()) {
        return;
    }
    UpdateCommandStates();
}

void MainWnd::UpdateCommandStates() {
    // The rules read the document, which a worker may own.
    if (editor_->IsBusy()) return;
    const CommandState state = ReadCommandStates();
    appliedState_ = state;
    // A command without a handler stays disabled, whatever its rule says.
    const auto apply = [&state](QAction* action, int id) {
        action->setEnabled(HasHandler(ActionOf(id)) && RuleEnables(id, state).value_or(true));
    };
    for (const auto& [id, action] : actions_->All()) {
        if (HasInsertRule(id)) continue;
        apply(action, id);
        if (const std::optional<bool> checked = RuleChecks(id, state)) action->setChecked(*checked);
    }
    for (QAction* action : buttonActions_) {
        const int id = action->data().toInt();
        if (!HasInsertRule(id)) apply(action, id);
    }
    UpdateInsertCommands();
}
