#include "shell/commands/MenuLayout.h"

#include <array>

namespace {

constexpr MenuLine Submenu(std::u16string_view key, std::u16string_view fallback) {
    return MenuLine{MenuLine::kSubmenu, 0, key, fallback};
}
constexpr MenuLine Item(int id) {
    return MenuLine{MenuLine::kItem, id};
}
constexpr MenuLine kEnd{MenuLine::kEnd};
constexpr MenuLine kSeparator{MenuLine::kSeparator};

// The titles' letters are none that a palette key takes with Alt (Alt+F is a function, Alt+E
// "there exists", Alt+I an integral), so that Alt and the letter open the menu.
// clang-format off
constexpr std::array kMainMenu = {
    Submenu(u"File", u"D&ocument"),
    Item(40001), Item(40002), Item(40003), Item(40004), Item(41405), Item(41422), kSeparator,
    Item(40043), kSeparator,
    Item(40012), Item(40017),
    Submenu(u"FilePageSetup", u"Page Set&up"), Item(40024), Item(40048), kEnd,
    kSeparator, Item(40007),
    kEnd,
    Submenu(u"Edit", u"Edi&t"),
    Item(40013), Item(40032), kSeparator,
    Item(40008), Item(40009), Item(40010), Item(40011), kSeparator,
    Item(40014), kSeparator,
    Item(41400), Item(41401), Item(41402), kSeparator,
    Item(40025), Item(40030), Item(40027), Item(40026), Item(40028), Item(40029), kSeparator,
    Item(40016), Item(41403), Item(41443),
    kEnd,
    Submenu(u"Insert", u"Ob&jects"),
    Item(40019), Item(40020), Item(40023), Item(41429), Item(41430), Item(41420), Item(41421),
    kEnd,
    Submenu(u"Format", u"For&mat"),
    Item(40045), Item(40046),
    Submenu(u"FormatLineInterval", u"&Line Interval"),
    Item(41410), Item(41411), Item(41412), Item(41413), kEnd,
    Item(41418),
    kEnd,
    Submenu(u"Tools", u"Sol&ver"),
    Item(40042), Item(40044),
    kEnd,
    Submenu(u"Help", u"&Help"),
    Item(40034), kSeparator, Item(40033),
    kEnd,
};
// clang-format on

}  // namespace

std::span<const MenuLine> MainMenuLayout() {
    return kMainMenu;
}
