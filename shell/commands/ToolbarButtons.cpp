/*
 * Turns a toolbar's id list into actions, taking the icons from the strip by a running image
 * index.
 */
#include "shell/commands/ToolbarButtons.h"

#include <QAction>

#include "shell/commands/ToolbarArt.h"

std::vector<QAction*> MakeButtonActions(const ToolbarSpec& toolbar, const QImage& strip,
                                        QObject& owner,
                                        const std::function<void(int id)>& dispatch) {
    std::vector<QAction*> actions;
    int image = 0;
    for (const int id : toolbar.buttons) {
        if (id == 0) {
            actions.push_back(nullptr);
            continue;
        }
        // The image index moves on only here, so for the ids 40019, 0, 32801 the images used are 0
        // and 1.
        auto* action =
            new QAction(ToolbarArt::ButtonIcon(strip, toolbar, image++), QString(), &owner);
        action->setData(id);
        QObject::connect(action, &QAction::triggered, &owner, [dispatch, id] { dispatch(id); });
        actions.push_back(action);
    }
    return actions;
}
