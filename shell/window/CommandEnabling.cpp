/*
 * Decides whether menu and button commands are enabled or checked. ReadCommandState takes a
 * snapshot of the editor; RuleEnables then finds the id's range in kRules and applies its
 * predicate to that snapshot, so the rules never query the window. An empty optional means that no
 * rule here answers for the id, unlike false, which means a covered command is disabled or
 * unchecked.
 */
#include "shell/window/CommandEnabling.h"

#include <algorithm>

#include "shell/commands/InsertEnabling.h"
#include "shell/commands/TableCommand.h"
#include "shell/window/EditorWnd.h"

namespace {

constexpr int kPrintPageNumbers = 40048;

using Rule = bool (*)(const CommandState&);

// A rule for the commands first to last.
struct EnablingRule {
    int first;
    int last;
    Rule enabled;
};

bool Always(const CommandState&) {
    return true;
}
bool CanUndo(const CommandState& s) {
    return s.canUndo;
}
bool CanRedo(const CommandState& s) {
    return s.canRedo;
}
// Cut, copy and delete act on the find dialog's active field while that dialog is active.
bool HasSelectionToEdit(const CommandState& s) {
    return s.findDialogActive ? s.findFieldHasSelection : s.hasSelection;
}
// The id is a template argument so that each instance is a plain function that fits Rule, whose
// signature has no place for an id. The index is unchecked: CodeOfCommand must give 0 to 8.
template <int id>
bool TableCommandApplies(const CommandState& s) {
    return s.tableCommands[static_cast<size_t>(table_command::CodeOfCommand(id))];
}
bool CanSolve(const CommandState& s) {
    return s.caretInFormula || s.selectionHoldsFormula;
}
bool SelectionHoldsFormula(const CommandState& s) {
    return s.selectionHoldsFormula;
}
bool CanChangeFormulaFont(const CommandState& s) {
    return s.hasSelection || s.caretInFormula;
}
// With a selection both font commands are enabled; without one the caret's place enables exactly
// one of them.
bool CanChangeTextFont(const CommandState& s) {
    return s.hasSelection || !s.caretInFormula;
}

// Searched in order; the first rule whose range holds the id decides.
constexpr EnablingRule kRules[] = {
    {40001, 40007, Always},
    {40043, 40043, Always},
    {41405, 41405, Always},
    {41422, 41422, Always},
    {40013, 40013, CanUndo},
    {40032, 40032, CanRedo},
    {40008, 40009, HasSelectionToEdit},
    {40011, 40011, HasSelectionToEdit},
    {40010, 40010, Always},
    {41400, 41400, TableCommandApplies<41400>},
    {41401, 41401, TableCommandApplies<41401>},
    {41402, 41402, TableCommandApplies<41402>},
    {40025, 40025, TableCommandApplies<40025>},
    {40026, 40026, TableCommandApplies<40026>},
    {40027, 40027, TableCommandApplies<40027>},
    {40028, 40028, TableCommandApplies<40028>},
    {40029, 40029, TableCommandApplies<40029>},
    {40030, 40030, TableCommandApplies<40030>},
    {32801, 32900, Always},
    {33000, 33033, Always},
    {40050, 40061, Always},
    {40065, 40122, Always},
    {41000, 41057, Always},
    {41200, 41225, Always},
    {40304, 40390, Always},
    {40400, 40463, Always},
    {40480, 40515, Always},
    {40600, 40623, Always},
    {41300, 41302, Always},
    {40723, 40752, Always},
    {40760, 40779, Always},
    {41309, 41321, Always},
    {40042, 40042, CanSolve},
    {40044, 40044, SelectionHoldsFormula},
    {40045, 40045, CanChangeFormulaFont},
    {40046, 40046, CanChangeTextFont},
};

}  // namespace

// The two find dialog fields stay false here, so HasSelectionToEdit goes by the document's
// selection unless the caller sets them afterwards.
CommandState ReadCommandState(EditorWnd& editor, bool printPageNumbers) {
    CommandState s;
    s.canUndo = editor.CanUndo();
    s.canRedo = editor.CanRedo();
    s.hasSelection = editor.HasSelection(1);
    s.caretInFormula = editor.IsFormulaActive();
    s.selectionHoldsFormula = editor.HasSelectedFormula();
    // kLastCode must stay below 9, the size of tableCommands.
    for (int code = 0; code <= table_command::kLastCode; ++code) {
        s.tableCommands[static_cast<size_t>(code)] =
            table_command::Applies(editor.GetLayout(), code);
    }
    s.printPageNumbers = printPageNumbers;
    return s;
}

bool HasInsertRule(int id) {
    return std::ranges::find(kInsertStateCommands, id) != std::end(kInsertStateCommands);
}

std::optional<bool> RuleEnables(int id, const CommandState& state) {
    // Asked first, so an insert command gets no answer even if its id lies within a range of
    // kRules.
    if (HasInsertRule(id)) return std::nullopt;
    // Both ends count: 40009 falls in 40008 to 40009, while 40012 lies in no range.
    const auto rule = std::ranges::find_if(
        kRules, [id](const EnablingRule& r) { return id >= r.first && id <= r.last; });
    if (rule == std::end(kRules)) return std::nullopt;
    return rule->enabled(state);
}

std::optional<bool> RuleChecks(int id, const CommandState& state) {
    if (id != kPrintPageNumbers) return std::nullopt;
    return state.printPageNumbers;
}
