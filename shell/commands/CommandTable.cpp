/*
 * Holds the constant tables that tie command ids to texts, shortcuts, palettes and actions, and
 * answers lookups on them. Menu commands have entries of their own, palette buttons are covered by
 * id ranges, and palette toggles have a third table. ActionOf tries the three in a fixed order,
 * because toggle ids also lie inside the palette ranges. The spans and pointers handed out refer
 * to arrays that last as long as the program, so callers may keep them and must not free them.
 */
#include "shell/commands/CommandTable.h"

#include <algorithm>
#include <array>

namespace {

using enum CommandAction;

// Menu texts before relabelling are English; the UI strings replace them.
constexpr std::array kMenuCommands = {
    CommandSpec{40001, u"FileNew", u"\tCtrl+N", u"&New", "Ctrl+N", "document-new", kNew},
    CommandSpec{40002, u"FileOpen", u"\tCtrl+O", u"&Open", "Ctrl+O", "document-open", kOpen},
    CommandSpec{40003, u"FileSave", u"\tCtrl+S", u"&Save", "Ctrl+S", "document-save", kSave},
    CommandSpec{40004, u"FileSaveAs", u"", u"Save &as", "", "", kSaveAs},
    CommandSpec{41405, u"FileSaveAsHTML", u"", u"Save As &HTML", "", "", kSaveAsHTML},
    CommandSpec{41422, u"FileSaveAsTex", u"", u"Save As &Tex", "", "", kSaveAsTeX},
    CommandSpec{40043, u"SendToWord", u"", u"Send To MS &Word", "", "", kSendToWord},
    CommandSpec{40017, u"FilePrintPreview", u"", u"Print Pre&view", "", "", kNone},
    CommandSpec{40024, u"FilePageSetupBasic", u"", u"&Common Setup", "", "", kPageSetup},
    CommandSpec{40048, u"FilePageSetupPrintPagesNumber", u"", u"Print Page &Numbers", "", "",
                kTogglePageNumbers},
    CommandSpec{40012, u"FilePrint", u"", u"&Print", "Ctrl+P", "document-print", kPrint},
    CommandSpec{40007, u"FileExit", u"", u"E&xit", "", "", kExit},
    CommandSpec{40013, u"EditUndo", u"\tCtrl+Z", u"&Undo", "Ctrl+Z", "edit-undo", kUndo},
    CommandSpec{40032, u"EditRedo", u"\tCtrl+Shift+Z", u"&Redo", "Ctrl+Shift+Z", "edit-redo",
                kRedo},
    CommandSpec{40008, u"EditCut", u"", u"Cu&t", "Ctrl+X;Shift+Del", "edit-cut", kCut},
    CommandSpec{40009, u"EditCopy", u"", u"&Copy", "Ctrl+C;Ctrl+Ins", "edit-copy", kCopy},
    CommandSpec{40010, u"EditPaste", u"", u"&Paste", "Ctrl+V;Shift+Ins", "edit-paste", kPaste},
    CommandSpec{40011, u"EditDelete", u"", u"&Delete", "", "", kDelete},
    CommandSpec{40014, u"EditSelectAll", u"", u"Select &All", "Ctrl+A", "", kSelectAll},
    CommandSpec{41400, u"EditToLeftEdge", u"", u"Align To &Left", "", "", kTableCommand},
    CommandSpec{41401, u"EditToCentre", u"", u"Align To C&enter", "", "", kTableCommand},
    CommandSpec{41402, u"EditToRightEdge", u"", u"Align To &Right", "", "", kTableCommand},
    CommandSpec{40025, u"EditAddRow", u"", u"Add Row", "", "", kTableCommand},
    CommandSpec{40030, u"EditAddColumn", u"", u"Add Column", "", "", kTableCommand},
    CommandSpec{40027, u"EditInsertRow", u"", u"Insert Row", "", "", kTableCommand},
    CommandSpec{40026, u"EditInsertColumn", u"", u"Insert Column", "", "", kTableCommand},
    CommandSpec{40028, u"EditRemoveRow", u"", u"Remove Row", "", "", kTableCommand},
    CommandSpec{40029, u"EditRemoveColumn", u"", u"Remove Column", "", "", kTableCommand},
    CommandSpec{40016, u"EditFind", u"", u"&Find...", "Ctrl+F", "edit-find", kFindDialog},
    CommandSpec{41403, u"EditReplace", u"", u"R&eplace...", "", "", kReplaceDialog},
    CommandSpec{41443, u"EditJumpTo", u"", u"&Jump To...", "", "", kJumpTo},
    CommandSpec{40019, u"InsertFormula", u"\tF4", u"&Formula", "F4", "", kInsertFormula},
    CommandSpec{40020, u"InsertImage", u"\tF5", u"&Image", "F5", "", kInsertImage},
    CommandSpec{40023, u"InsertTable", u"\tF6", u"&Table", "F6", "", kInsertTable},
    CommandSpec{41429, u"AddScribeToImageUp", u"", u"Add Scribe To Image &Up", "", "",
                kCaptionPicture},
    CommandSpec{41430, u"AddScribeToImageDown", u"", u"Add Scribe To Image &Down", "", "",
                kCaptionPicture},
    CommandSpec{41420, u"InsertLeftNumberedFormula", u"", u"&Left-Numbered Formula", "", "",
                kInsertFormula},
    CommandSpec{41421, u"InsertRightNumberedFormula", u"", u"&Right-Numbered Formula", "", "",
                kInsertFormula},
    CommandSpec{40045, u"FormatFormulaFont", u"", u"&Formula Font...", "", "", kChangeFont},
    CommandSpec{40046, u"FormatTextFont", u"", u"&Text Font...", "", "", kChangeFont},
    CommandSpec{40015, u"", u"", u"", "", "", kChangeFont},
    CommandSpec{41410, u"FormatEmptyLineInterval", u"", u"&Empty", "", "", kLineInterval},
    CommandSpec{41411, u"FormatNormalLineInterval", u"", u"&Normal", "", "", kLineInterval},
    CommandSpec{41412, u"FormatOneAndHalfLineInterval", u"", u"&One And Half", "", "",
                kLineInterval},
    CommandSpec{41413, u"FormatDoubleLineInterval", u"", u"&Double", "", "", kLineInterval},
    CommandSpec{41418, u"FormatParagraphOffsets", u"", u"&Paragraph Offsets...", "", "",
                kParagraphOffsets},
    CommandSpec{40042, u"ToolsConvertToTrelvane", u"", u"&Convert To Trelvane", "", "",
                kSendToSolver},
    CommandSpec{40044, u"ToolsPasteSolution", u"", u"&Paste Solution", "", "", kSendToSolver},
    CommandSpec{40034, u"HelpTopics", u"\tF1", u"&Topics", "F1", "", kHelp},
    CommandSpec{40033, u"HelpAbout", u"", u"&About...", "", "", kAbout},
};

// Formula templates, symbols and letters insert what their palette rows name; an id of a range
// that no row names inserts nothing.
constexpr std::array kPaletteRanges = {
    CommandRange{32801, 32900, kInsertPaletteElement},
    CommandRange{33000, 33033, kInsertPaletteElement},
    CommandRange{40050, 40061, kInsertPaletteElement},
    CommandRange{40065, 40122, kInsertPaletteElement},
    CommandRange{41000, 41057, kInsertPaletteElement},
    CommandRange{41200, 41225, kInsertPaletteElement},
    CommandRange{40304, 40390, kInsertPaletteElement},
    CommandRange{40400, 40463, kInsertPaletteElement},
    CommandRange{40480, 40515, kInsertPaletteElement},
    CommandRange{40600, 40623, kInsertPaletteElement},
    CommandRange{41300, 41302, kInsertPaletteElement},
    CommandRange{40723, 40752, kInsertPaletteElement},
    CommandRange{40760, 40779, kInsertPaletteElement},
    CommandRange{41309, 41321, kInsertPaletteElement},
};

// These lists are named arrays because PaletteToggle holds only a span, which does not own its
// numbers: they must live at least as long as the toggle table. The span also lets lists of one to
// six resources share one struct type.
constexpr std::array kSumsAndIntegrals = {171, 173};
constexpr std::array kLetters = {157, 159, 190, 177, 175, 196};
constexpr std::array kSymbolsAndProducts = {161, 179};
constexpr std::array kBrackets = {187};
constexpr std::array kTrigonometric = {143};
constexpr std::array kAccentsAndArrows = {181, 183};

// Each id here also falls inside a palette range, such as 32838 in 32801 to 32900, or 33033 at the
// very end of 33000 to 33033. A toggle taken out of this table would therefore become an insert
// command, not an unknown one.
constexpr std::array kPaletteToggles = {
    PaletteToggle{32838, kSumsAndIntegrals},   PaletteToggle{32840, kLetters},
    PaletteToggle{32841, kSymbolsAndProducts}, PaletteToggle{32900, kBrackets},
    PaletteToggle{33010, kTrigonometric},      PaletteToggle{33033, kAccentsAndArrows},
};

// The line coefficient from which each line interval command holds the check mark, rising.
struct IntervalStep {
    // The bound is inclusive: a coefficient of exactly 1.5 already belongs to 41412.
    double from;
    int id;
};
// The rising order matters, since LineIntervalCommandFor lets the last step that fits win. With
// 2.0 placed first, a coefficient of 2.5 would end on 1.5's command.
constexpr std::array kIntervalSteps = {
    IntervalStep{1.0, 41411},
    IntervalStep{1.5, 41412},
    IntervalStep{2.0, 41413},
};
// Has no step of its own because it takes whatever lies below the lowest one.
constexpr int kEmptyInterval = 41410;

}  // namespace

std::span<const CommandSpec> MenuCommands() {
    return kMenuCommands;
}

std::span<const CommandRange> PaletteCommandRanges() {
    return kPaletteRanges;
}

std::span<const PaletteToggle> PaletteToggles() {
    return kPaletteToggles;
}

// Searches the table from the front by id and returns a pointer into the table itself. Null means
// only that there is no menu entry: a palette button's id gives null too.
const CommandSpec* FindMenuCommand(int id) {
    const auto found = std::ranges::find(kMenuCommands, id, &CommandSpec::id);
    return found == kMenuCommands.end() ? nullptr : &*found;
}

// An id such as 32839, inside a palette range but not a toggle, gives null.
const PaletteToggle* FindPaletteToggle(int id) {
    const auto found = std::ranges::find(kPaletteToggles, id, &PaletteToggle::id);
    return found == kPaletteToggles.end() ? nullptr : &*found;
}

// An entry of its own settles the matter even when its action is kNone, as for 40017. Different
// ids can give the same action, so a handler may still need the id: 40042 and 40044 both give
// kSendToSolver, and MainWnd::SendToSolver tells them apart by id.
CommandAction ActionOf(int id) {
    if (const CommandSpec* command = FindMenuCommand(id)) return command->action;
    // This test has to come before the ranges: 33010 would otherwise match 33000 to 33033 and
    // insert an element instead of showing palettes.
    if (FindPaletteToggle(id)) return kShowPalettes;
    for (const CommandRange& range : kPaletteRanges) {
        // Both ends belong to the range. The ranges do not overlap, so their order has no effect,
        // and an id in a gap, such as 40062 between 40061 and 40065, ends as kNone.
        if (id >= range.first && id <= range.last) return range.action;
    }
    return kNone;
}

int LineIntervalCommandFor(double coefficient) {
    int id = kEmptyInterval;
    for (const IntervalStep& step : kIntervalSteps) {
        if (coefficient >= step.from) id = step.id;
    }
    return id;
}
