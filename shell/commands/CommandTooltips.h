#pragma once

#include <span>
#include <string>
#include <string_view>

class LanguageLoader;

// The tooltips of the toolbar and palette buttons: a UI string key (empty for none) and the
// shortcut text written after it.
struct TooltipRow {
    int id;
    std::u16string_view key;
    std::u16string_view shortcut;
};

std::span<const TooltipRow> TooltipRows();

// Whose palettes ask: the main window's, or the find and replace dialog's own copies, which
// show a few shortcuts of their own.
enum class TooltipOwner { kMainWindow, kFindDialog };

// The tooltip of a command, empty for none. The division button's depends on the division sign
// of the locale: ':' and U+00F7 have their own shortcuts, any other sign has none.
std::u16string CommandTooltip(int id, const LanguageLoader& strings, char16_t divisionSign,
                              TooltipOwner owner = TooltipOwner::kMainWindow);

// A tooltip as the notification's 80-unit buffer takes it, with room for the terminator.
std::u16string CutToTooltipBuffer(std::u16string text);
