#pragma once

#include <array>
#include <optional>

class EditorWnd;

// What the enabling rules of the menus and buttons look at, read from the editing window (and
// the find and replace dialog, while it is the active window) each time they are applied.
struct CommandState {
    bool findDialogActive = false;
    bool findFieldHasSelection = false;
    bool canUndo = false;
    bool canRedo = false;
    // A selection in the document, one inside an embedded object included.
    bool hasSelection = false;
    bool caretInFormula = false;
    bool selectionHoldsFormula = false;
    // Table and alignment commands 0 to 8 that apply at the caret.
    std::array<bool, 9> tableCommands{};
    bool printPageNumbers = false;

    friend bool operator==(const CommandState&, const CommandState&) = default;
};

CommandState ReadCommandState(EditorWnd& editor, bool printPageNumbers);

// Whether the command is enabled in the state; none for a command without a rule of its own.
std::optional<bool> RuleEnables(int id, const CommandState& state);
// The check mark of a command that the rules check (the print-page-numbers item); none for the
// others.
std::optional<bool> RuleChecks(int id, const CommandState& state);
// The insert commands (InsertEnabling) have rules and labels of their own, which these leave to
// them.
bool HasInsertRule(int id);
