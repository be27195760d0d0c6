#include <gtest/gtest.h>

#include <QAction>
#include <map>
#include <string>
#include <vector>

#include "shell/app/MainWnd.h"
#include "shell/commands/CommandTable.h"
#include "shell/commands/CommandTooltips.h"
#include "shell/window/CommandEnabling.h"
#include "support/StartupFakes.h"

// The tooltips of the buttons and the enabling rules of the menu items and buttons.

namespace {

shelltest::FakeLanguage TooltipStrings() {
    shelltest::FakeLanguage strings;
    strings.texts = {{u"TooltipLogarithm", u"Logarithm"},
                     {u"TooltipDivide", u"Division"},
                     {u"TooltipMatrix", u"Matrix"},
                     {u"InsertFormula", u"Formula"}};
    return strings;
}

TEST(CommandTooltipsTest, KeyTextFollowedByTheShortcut) {
    const auto strings = TooltipStrings();
    const struct {
        int id;
        char16_t division;
        TooltipOwner owner;
        std::u16string tooltip;
    } cases[] = {
        {33000, u':', TooltipOwner::kMainWindow, u"Logarithm  Alt+1"},
        {40065, u':', TooltipOwner::kMainWindow, u"Ctrl+Alt+Shift+A"},
        {40306, u':', TooltipOwner::kMainWindow, u"Alt+E"},
        {32809, u':', TooltipOwner::kMainWindow, u"Matrix"},
        {40019, u':', TooltipOwner::kMainWindow, u"Formula"},
        {32802, u':', TooltipOwner::kMainWindow, u"  Alt + \\"},
        {40001, u':', TooltipOwner::kMainWindow, u""},
        {32826, u':', TooltipOwner::kMainWindow, u"Division  Alt+:,  :"},
        {32826, u'\u00F7', TooltipOwner::kMainWindow, u"Division  Alt+:"},
        {32826, u'/', TooltipOwner::kMainWindow, u""},
        {40765, u':', TooltipOwner::kMainWindow, u"Ctrl+Shift+9"},
        {40765, u':', TooltipOwner::kFindDialog, u""},
        {40770, u':', TooltipOwner::kMainWindow, u"Alt+Shift+9"},
        {40770, u':', TooltipOwner::kFindDialog, u"Alt+("},
        {40771, u':', TooltipOwner::kFindDialog, u"Alt+)"},
        {33000, u':', TooltipOwner::kFindDialog, u"Logarithm  Alt+1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandTooltip(c.id, strings, c.division, c.owner), c.tooltip) << c.id;
    }
    // 68 rows with a key (the division button's outside the table), 76 with a shortcut alone.
    int keyed = 1;
    int plain = 0;
    for (const TooltipRow& row : TooltipRows()) (row.key.empty() ? plain : keyed) += 1;
    EXPECT_EQ(keyed, 68);
    EXPECT_EQ(plain, 76);

    EXPECT_EQ(CutToTooltipBuffer(std::u16string(79, u'a')).size(), 79U);
    EXPECT_EQ(CutToTooltipBuffer(std::u16string(200, u'a')).size(), 79U);
}

// The states of a few documents, as ReadCommandState reads them.
CommandState Plain() {
    CommandState s;
    s.tableCommands = {false, false, false, false, false, false, true, true, true};
    return s;
}
CommandState WithSelection() {
    CommandState s = Plain();
    s.hasSelection = true;
    return s;
}
CommandState InFormula() {
    CommandState s = Plain();
    s.caretInFormula = true;
    return s;
}
CommandState InTable() {
    CommandState s = Plain();
    s.tableCommands.fill(true);
    return s;
}
CommandState FormulaSelected() {
    CommandState s = WithSelection();
    s.selectionHoldsFormula = true;
    return s;
}

TEST(CommandEnablingTest, RulesByState) {
    struct Row {
        int id;
        // Plain, selection, formula, table, a selection holding a formula.
        std::vector<bool> enabled;
    };
    const std::vector<CommandState> states = {Plain(), WithSelection(), InFormula(), InTable(),
                                              FormulaSelected()};
    const Row rows[] = {
        {40001, {1, 1, 1, 1, 1}},  // New
        {40008, {0, 1, 0, 0, 1}},  // Cut
        {40010, {1, 1, 1, 1, 1}},  // Paste
        {40013, {0, 0, 0, 0, 0}},  // Undo, nothing done
        {41401, {1, 1, 1, 1, 1}},  // align centre
        {40025, {0, 0, 0, 1, 0}},  // add row
        {40029, {0, 0, 0, 1, 0}},  // remove column
        {40042, {0, 0, 1, 0, 1}},  // solve
        {40044, {0, 0, 0, 0, 1}},  // paste solution
        {40045, {0, 1, 1, 0, 1}},  // formula font
        {40046, {1, 1, 0, 1, 1}},  // text font
        {32809, {1, 1, 1, 1, 1}},  // matrix button
        {33010, {1, 1, 1, 1, 1}},  // palette toggle
    };
    for (const Row& row : rows) {
        for (size_t i = 0; i < states.size(); ++i) {
            EXPECT_EQ(RuleEnables(row.id, states[i]).value_or(false), row.enabled[i])
                << row.id << " in state " << i;
        }
    }

    // Commands without a rule here: enabled by their handler, or by the insert commands' rules.
    for (const int id : {40012, 40017, 40019, 40023, 41429, 32813}) {
        EXPECT_FALSE(RuleEnables(id, Plain()).has_value()) << id;
    }

    CommandState s = Plain();
    s.canUndo = true;
    EXPECT_TRUE(*RuleEnables(40013, s));
    EXPECT_FALSE(*RuleEnables(40032, s));
    // The find dialog's field decides while that dialog is active.
    s = WithSelection();
    s.findDialogActive = true;
    EXPECT_FALSE(*RuleEnables(40009, s));
    EXPECT_FALSE(*RuleEnables(40011, s));
    s.findFieldHasSelection = true;
    EXPECT_TRUE(*RuleEnables(40008, s));
    s.printPageNumbers = true;
    EXPECT_EQ(RuleChecks(40048, s), true);
    EXPECT_EQ(RuleChecks(40013, s), std::nullopt);
}

}  // namespace
