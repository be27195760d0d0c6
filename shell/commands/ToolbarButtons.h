#pragma once

#include <QImage>
#include <functional>
#include <vector>

#include "shell/commands/ToolbarTable.h"

class QAction;
class QObject;

// The actions of a toolbar's buttons in order, null for a separator: each with its image from
// the strip and its command id (also its data), which triggering hands to the dispatcher.
std::vector<QAction*> MakeButtonActions(const ToolbarSpec& toolbar, const QImage& strip,
                                        QObject& owner,
                                        const std::function<void(int id)>& dispatch);
