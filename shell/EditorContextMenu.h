#pragma once

#include <QMenu>
#include <functional>
#include <memory>
#include <span>

#include "shell/LanguageLoader.h"

class EditorWnd;
class QWidget;

// One item of the editing window's right-button menu: a command id (0 for a separator) and the
// rule that enables it, asked of the window each time the menu opens.
struct ContextMenuItem {
    int id;
    bool (*enabled)(EditorWnd& editor);
};

std::span<const ContextMenuItem> ContextMenuItems();

// The menu for the window's present state: the items in table order, each labelled like its
// menu-bar command, greyed where its rule does not hold; choosing one calls dispatch with its id.
std::unique_ptr<QMenu> BuildEditorContextMenu(EditorWnd& editor, const LanguageLoader& strings,
                                              std::function<void(int id)> dispatch,
                                              QWidget* parent);
