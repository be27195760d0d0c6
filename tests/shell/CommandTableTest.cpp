/*
 * Checks the static command tables against each other: menu commands against menu lines, UI
 * strings and handlers, shortcuts against their owners, toolbar buttons against the routing of
 * ids, and palettes against the toggles that show them. The numeric command id is the link between
 * the tables, and ActionOf turns it into the action whose handler MainWnd is asked for. Apart from
 * the shipped string file, which the menu test loads, the checks read only tables and plain
 * functions, so no window is created.
 */
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QString>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Utf16.h"
#include "shell/app/MainWnd.h"
#include "shell/commands/CommandTable.h"
#include "shell/commands/MenuLayout.h"
#include "shell/commands/ToolbarTable.h"
#include "shell/config/UiStrings.h"

namespace {

// An absolute path from the build's source folder, so the test does not depend on the working
// directory.
const std::string kShippedStrings = std::string(VELMORA_SOURCE_DIR) + "/resources/zemeditor.lng";

// Gathers the ids of the menu's items and, on the way, fails for an id that two items share. The
// set alone would hide such a duplicate, so the result of the insertion is checked.
std::set<int> MenuItemIds() {
    std::set<int> ids;
    for (const MenuLine& line : MainMenuLayout()) {
        if (line.kind == MenuLine::kItem) {
            EXPECT_TRUE(ids.insert(line.id).second) << line.id;
        }
    }
    return ids;
}

// The menu and the command table are compared in both directions: the loop over the commands finds
// one without an item, and the later loop over the items finds one without a command.
TEST(CommandTableTest, EveryMenuCommandHasItsTextAndAHandler) {
    UiStrings strings;
    ASSERT_TRUE(strings.Load(Utf8ToUtf16(kShippedStrings)));
    const std::set<int> items = MenuItemIds();
    for (const CommandSpec& command : MenuCommands()) {
        SCOPED_TRACE(command.id);
        // Only the font dialog for both fonts goes without a menu item.
        EXPECT_EQ(items.count(command.id) == 1, command.id != 40015);
        // The texts are needed only by a command that the menu displays, so the one without an
        // item is passed over.
        if (items.count(command.id)) {
            EXPECT_FALSE(strings.GetString(command.key).empty());
            EXPECT_FALSE(command.fallback.empty());
        }
        // Print preview has no handler, so its item stays disabled; so has the export to HTML
        // while the editor has no writer for it.
        const bool disabled = command.id == 40017;
        EXPECT_EQ(MainWnd::HasHandler(ActionOf(command.id)), !disabled);
    }
    for (const int id : items) EXPECT_NE(FindMenuCommand(id), nullptr) << id;

    // Every menu and submenu title is a UI string; submenus nest and close.
    int depth = 0;
    // The layout is a flat list in which a submenu line opens a level and an end line closes it.
    // Items and separators must lie inside some submenu, so none sits directly on the menu bar.
    for (const MenuLine& line : MainMenuLayout()) {
        if (line.kind == MenuLine::kSubmenu) {
            EXPECT_FALSE(strings.GetString(line.key).empty()) << Utf16ToUtf8(line.key);
            ++depth;
        }
        if (line.kind == MenuLine::kEnd) --depth;
        if (line.kind == MenuLine::kItem || line.kind == MenuLine::kSeparator) {
            EXPECT_GT(depth, 0);
        }
        // Checked after each line, because a surplus end followed by a surplus submenu would still
        // add up to 0 at the end.
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

TEST(CommandTableTest, AcceleratorsNameNoShortcutTwice) {
    std::map<QString, int> owners;
    for (const CommandSpec& command : MenuCommands()) {
        const QString text = QString::fromLatin1(command.shortcuts.data(),
                                                 static_cast<qsizetype>(command.shortcuts.size()));
        // One command may own several shortcuts, parted by semicolons; 40008, for instance, has
        // both Ctrl+X and Shift+Del.
        for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
            const QKeySequence key(part, QKeySequence::PortableText);
            ASSERT_FALSE(key.isEmpty()) << part.toStdString();
            // The key is Qt's normalized text, so two spellings of one shortcut collide. On a
            // collision emplace leaves the first owner in place, which lets the message name both
            // commands.
            const auto [at, added] = owners.emplace(key.toString(), command.id);
            EXPECT_TRUE(added) << part.toStdString() << " of " << command.id << " and "
                               << at->second;
        }
    }
    const std::vector<std::pair<const char*, int>> expected = {
        {"Ctrl+N", 40001}, {"Ctrl+O", 40002},       {"Ctrl+S", 40003}, {"Ctrl+P", 40012},
        {"Ctrl+Z", 40013}, {"Ctrl+Shift+Z", 40032}, {"Ctrl+X", 40008}, {"Shift+Del", 40008},
        {"Ctrl+C", 40009}, {"Ctrl+Ins", 40009},     {"Ctrl+V", 40010}, {"Shift+Ins", 40010},
        {"Ctrl+A", 40014}, {"Ctrl+F", 40016},       {"F4", 40019},     {"F5", 40020},
        {"F6", 40023},     {"F1", 40034},
    };
    // Has to come before the lookups below, since operator[] adds an entry of 0 for a missing key
    // and would change the size. With equal sizes and each expected key found, no unlisted
    // shortcut can exist.
    EXPECT_EQ(owners.size(), expected.size());
    for (const auto& [key, id] : expected) {
        EXPECT_EQ(owners[QKeySequence(QString::fromLatin1(key)).toString()], id) << key;
    }
}

TEST(CommandTableTest, ToolbarsHoldTheirButtonsAndEveryButtonIsRouted) {
    struct Count {
        int resource;
        int buttons;
        int separators;
    };
    // In the same order as Toolbars(), because the rows are paired by index; a toolbar that is
    // added or moved needs its row here at the same place.
    const std::vector<Count> counts = {
        {110, 41, 11}, {127, 23, 5}, {143, 12, 0}, {157, 28, 0}, {159, 24, 0}, {190, 26, 0},
        {177, 26, 0},  {175, 26, 0}, {196, 5, 0},  {161, 33, 0}, {171, 6, 0},  {173, 26, 0},
        {179, 24, 0},  {181, 27, 0}, {183, 30, 0}, {187, 17, 0},
    };
    ASSERT_EQ(Toolbars().size(), counts.size());
    for (size_t i = 0; i < counts.size(); ++i) {
        const ToolbarSpec& toolbar = Toolbars()[i];
        SCOPED_TRACE(toolbar.resource);
        EXPECT_EQ(toolbar.resource, counts[i].resource);
        int buttons = 0;
        int separators = 0;
        std::set<int> seen;
        for (const int id : toolbar.buttons) {
            // An id of 0 marks a separator. It may occur many times, so it skips the duplicate and
            // handler checks.
            if (id == 0) {
                ++separators;
                continue;
            }
            ++buttons;
            EXPECT_TRUE(seen.insert(id).second) << id;
            EXPECT_TRUE(MainWnd::HasHandler(ActionOf(id))) << id;
        }
        EXPECT_EQ(buttons, counts[i].buttons);
        EXPECT_EQ(separators, counts[i].separators);
        if (toolbar.IsPalette()) {
            // The anchor is an item of a fixed toolbar (a separator is one too).
            const ToolbarSpec* anchor = FindToolbar(toolbar.anchorToolbar);
            ASSERT_NE(anchor, nullptr);
            EXPECT_FALSE(anchor->IsPalette());
            // The anchor index counts separators too, so the limit is the whole list: a toolbar
            // with 41 buttons and 11 separators has 52 items, the last at index 51.
            EXPECT_LT(toolbar.anchorItem, static_cast<int>(anchor->buttons.size()));
        }
    }
    // Each palette is shown by exactly one toggle, which is a button of a fixed toolbar.
    std::multiset<int> shown;
    // Collected in a multiset so that a palette listed by two toggles, or twice by one, counts 2
    // and fails below; a fixed toolbar must count 0.
    for (const PaletteToggle& toggle : PaletteToggles()) {
        EXPECT_EQ(ActionOf(toggle.id), CommandAction::kShowPalettes);
        for (const int resource : toggle.palettes) {
            ASSERT_NE(FindToolbar(resource), nullptr) << resource;
            EXPECT_TRUE(FindToolbar(resource)->IsPalette()) << resource;
            shown.insert(resource);
        }
    }
    for (const ToolbarSpec& toolbar : Toolbars()) {
        EXPECT_EQ(shown.count(toolbar.resource), toolbar.IsPalette() ? 1u : 0u) << toolbar.resource;
    }
}

TEST(CommandTableTest, RoutesIdsByTheirEntryToggleOrRange) {
    // The ids 32800 and 41322 lie one step outside the tested range ends 32801 and 41321, so a
    // range that grows by one at either of these ends is noticed.
    const std::vector<std::pair<int, CommandAction>> cases = {
        {40007, CommandAction::kExit},
        {40048, CommandAction::kTogglePageNumbers},
        {40034, CommandAction::kHelp},
        {40012, CommandAction::kPrint},
        {40017, CommandAction::kNone},
        {32840, CommandAction::kShowPalettes},
        {40019, CommandAction::kInsertFormula},
        {41430, CommandAction::kCaptionPicture},
        {32801, CommandAction::kInsertPaletteElement},  // first of a range
        {41321, CommandAction::kInsertPaletteElement},  // last of a range
        {40091, CommandAction::kInsertPaletteElement},  // inside a range, named by no row
        {32800, CommandAction::kNone},
        {41322, CommandAction::kNone},
        {0, CommandAction::kNone},
        {-1, CommandAction::kNone},
    };
    for (const auto& [id, action] : cases) EXPECT_EQ(ActionOf(id), action) << id;
}

TEST(CommandTableTest, LineIntervalCheckFollowsTheCoefficient) {
    // Each step begins at its own value and lasts until the next: 1.0, 1.5 and 2.0 already select
    // their command, and nothing is rounded, so 0.99 stays with 41410. The outer steps are open,
    // taking in -1.0 below and 7.5 above.
    const std::vector<std::pair<double, int>> cases = {
        {-1.0, 41410}, {0.0, 41410}, {0.99, 41410}, {1.0, 41411}, {1.2, 41411},
        {1.5, 41412},  {1.7, 41412}, {2.0, 41413},  {7.5, 41413},
    };
    for (const auto& [coefficient, id] : cases) {
        EXPECT_EQ(LineIntervalCommandFor(coefficient), id) << coefficient;
    }
}

}  // namespace
