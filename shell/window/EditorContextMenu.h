#pragma once

#include <QMenu>
#include <functional>
#include <memory>

#include "shell/language/LanguageLoader.h"

class EditorWnd;
class QWidget;

// The menu for the window's present state: the items in table order, each labelled like its
// menu-bar command, greyed where the menus' enabling rule does not hold; choosing one calls
// dispatch with its id.
std::unique_ptr<QMenu> BuildEditorContextMenu(EditorWnd& editor, const LanguageLoader& strings,
                                              std::function<void(int id)> dispatch,
                                              QWidget* parent);
// The same items, each enabled where enabled answers true for its id.
std::unique_ptr<QMenu> BuildContextMenu(const std::function<bool(int id)>& enabled,
                                        const LanguageLoader& strings,
                                        std::function<void(int id)> dispatch, QWidget* parent);
