#pragma once

#include <span>
#include <string_view>

// One line of the main menu's layout, in menu order: a submenu opens (with the UI string key and
// the text before relabelling of its title) and closes, an item names its command, a separator
// stands alone.
struct MenuLine {
    enum Kind { kSubmenu, kEnd, kItem, kSeparator };

    Kind kind;
    int id = 0;
    std::u16string_view key = {};
    std::u16string_view fallback = {};
};

// The main menu: File, Edit, Insert, Format, Tools and Help with their submenus.
std::span<const MenuLine> MainMenuLayout();
