#pragma once

#include <QIcon>
#include <string_view>

// The icon of a standard command (new, open, save, print, cut, copy, paste, undo, redo, find):
// the desktop theme's icon of that name where the theme has one, else the program's own drawing.
// An empty icon for an empty name.
QIcon StandardCommandIcon(std::string_view themeName);
