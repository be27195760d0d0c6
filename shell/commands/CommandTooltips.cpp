/*
 * Builds the hover text of toolbar and palette buttons from a constant table that pairs a command
 * id with a string key and a literal shortcut. A lookup goes through up to three stages: the
 * division command is settled first from the locale's sign, then the find dialog's exceptions are
 * applied, and whatever is left comes from the main table. The name is fetched from the language
 * strings on each call, while the shortcut text is fixed in the code. An empty result means that
 * the button has no tooltip. Cutting to the notification's buffer is a separate step that the
 * lookup does not do itself.
 */
#include "shell/commands/CommandTooltips.h"

#include <algorithm>
#include <array>

#include "shell/language/LanguageLoader.h"

namespace {

// By command id, rising. The division button (32826) is not here: its shortcut follows the
// locale's division sign.
constexpr std::array kRows = {
    TooltipRow{32801, u"TooltipFracNum", u"  Alt + /"},
    TooltipRow{32802, u"TooltipFracDenom", u"  Alt + \\"},
    TooltipRow{32803, u"TooltipPower", u"  ^,  Ctrl+UpArrow"},
    TooltipRow{32804, u"TooltipIndex", u"  Ctrl+DownArrow"},
    TooltipRow{32806, u"TooltipSquareRoot", u"  Ctrl+2"},
    TooltipRow{32807, u"TooltipNRoot", u"  Ctrl+3"},
    TooltipRow{32808, u"TooltipBrackets", u"  Ctrl+Shift+9,  Ctrl+Shift+0,  (,  )"},
    TooltipRow{32809, u"TooltipMatrix", u""},
    TooltipRow{32813, u"TooltipSeriesTable", u""},
    TooltipRow{32820, u"TooltipSystem", u"  Ctrl+Alt+{"},
    TooltipRow{32821, u"TooltipAbs", u"  Ctrl+Shift+\\"},
    TooltipRow{32822, u"TooltipUnion", u"  Ctrl+Alt+["},
    TooltipRow{32823, u"TooltipPlus", u"  +"},
    TooltipRow{32824, u"TooltipMinus", u"  -"},
    TooltipRow{32825, u"TooltipMultiply", u"  *"},
    TooltipRow{32827, u"TooltipEqual", u"  ="},
    TooltipRow{32828, u"TooltipLess", u"  <"},
    TooltipRow{32829, u"TooltipGreater", u"  >"},
    TooltipRow{32830, u"TooltipLessEqual", u"  Alt+,"},
    TooltipRow{32831, u"TooltipGreaterEqual", u"  Alt+."},
    TooltipRow{32832, u"TooltipNotEqual", u"  Alt+="},
    TooltipRow{32834, u"TooltipImaginaryUnit", u"  Ctrl+I"},
    TooltipRow{32835, u"TooltipPlusMinus", u""},
    TooltipRow{32836, u"TooltipPi", u"  Ctrl+Alt+P"},
    TooltipRow{32837, u"TooltipExp", u"  Ctrl+E"},
    TooltipRow{32838, u"TooltipLimSumInt", u""},
    TooltipRow{32839, u"TooltipGrad", u""},
    TooltipRow{32840, u"TooltipGreek", u""},
    TooltipRow{32841, u"TooltipMathSign", u""},
    TooltipRow{32900, u"TooltipAdvancedBrackets", u""},
    TooltipRow{33000, u"TooltipLogarithm", u"  Alt+1"},
    TooltipRow{33001, u"TooltipDecimalLogarithm", u"  Alt+2"},
    TooltipRow{33002, u"TooltipNaturalLogarithm", u"  Alt+3"},
    TooltipRow{33010, u"TooltipTrig", u""},
    TooltipRow{33011, u"TooltipLimit", u"  Alt+L"},
    TooltipRow{33012, u"TooltipSumma", u"  Alt+S"},
    TooltipRow{33014, u"TooltipIntegralDef", u"  Alt+Shift+I"},
    TooltipRow{33015, u"TooltipIntegralIndef", u"  Alt+I"},
    TooltipRow{33020, u"TooltipDefFunc", u"  Alt+F"},
    TooltipRow{33030, u"TooltipVector", u""},
    TooltipRow{33033, u"TooltipVectors", u""},
    TooltipRow{40019, u"InsertFormula", u""},
    TooltipRow{40050, u"TooltipSine", u"  Alt+4"},
    TooltipRow{40051, u"TooltipCosine", u"  Alt+5"},
    TooltipRow{40052, u"TooltipTangent", u"  Alt+6"},
    TooltipRow{40053, u"TooltipCotangent", u"  Alt+7"},
    TooltipRow{40054, u"TooltipSecant", u""},
    TooltipRow{40055, u"TooltipCosecant", u""},
    TooltipRow{40056, u"TooltipArcsine", u""},
    TooltipRow{40057, u"TooltipArccosine", u""},
    TooltipRow{40058, u"TooltipArctangent", u""},
    TooltipRow{40059, u"TooltipArccotangent", u""},
    TooltipRow{40060, u"TooltipArcsecant", u""},
    TooltipRow{40061, u"TooltipArccosecant", u""},
    TooltipRow{40065, u"", u"Ctrl+Alt+Shift+A"},
    TooltipRow{40066, u"", u"Ctrl+Alt+Shift+B"},
    TooltipRow{40067, u"", u"Ctrl+Alt+Shift+C"},
    TooltipRow{40068, u"", u"Ctrl+Alt+Shift+D"},
    TooltipRow{40069, u"", u"Ctrl+Alt+Shift+E"},
    TooltipRow{40070, u"", u"Ctrl+Alt+Shift+F"},
    TooltipRow{40071, u"", u"Ctrl+Alt+Shift+G"},
    TooltipRow{40072, u"", u"Ctrl+Alt+Shift+H"},
    TooltipRow{40073, u"", u"Ctrl+Alt+Shift+I"},
    TooltipRow{40074, u"", u"Ctrl+Alt+Shift+J"},
    TooltipRow{40075, u"", u"Ctrl+Alt+Shift+K"},
    TooltipRow{40076, u"", u"Ctrl+Alt+Shift+L"},
    TooltipRow{40077, u"", u"Ctrl+Alt+Shift+M"},
    TooltipRow{40078, u"", u"Ctrl+Alt+Shift+N"},
    TooltipRow{40079, u"", u"Ctrl+Alt+Shift+O"},
    TooltipRow{40080, u"", u"Ctrl+Alt+Shift+P"},
    TooltipRow{40081, u"", u"Ctrl+Alt+Shift+Q"},
    TooltipRow{40082, u"", u"Ctrl+Alt+Shift+R"},
    TooltipRow{40083, u"", u"Ctrl+Alt+Shift+S"},
    TooltipRow{40084, u"", u"Ctrl+Alt+Shift+T"},
    TooltipRow{40085, u"", u"Ctrl+Alt+Shift+U"},
    TooltipRow{40086, u"", u"Ctrl+Alt+Shift+V"},
    TooltipRow{40087, u"", u"Ctrl+Alt+Shift+W"},
    TooltipRow{40088, u"", u"Ctrl+Alt+Shift+X"},
    TooltipRow{40089, u"", u"Ctrl+Alt+Shift+Y"},
    TooltipRow{40090, u"", u"Ctrl+Alt+Shift+Z"},
    TooltipRow{40097, u"TooltipSmallAlpha", u"  Ctrl+Alt+A"},
    TooltipRow{40098, u"TooltipSmallBeta", u"  Ctrl+Alt+B"},
    TooltipRow{40099, u"", u"Ctrl+Alt+C"},
    TooltipRow{40100, u"", u"Ctrl+Alt+D"},
    TooltipRow{40101, u"", u"Ctrl+Alt+E"},
    TooltipRow{40102, u"", u"Ctrl+Alt+F"},
    TooltipRow{40103, u"TooltipSmallGamma", u"  Ctrl+Alt+G"},
    TooltipRow{40104, u"", u"Ctrl+Alt+H"},
    TooltipRow{40105, u"", u"Ctrl+Alt+I"},
    TooltipRow{40106, u"", u"Ctrl+Alt+J"},
    TooltipRow{40107, u"", u"Ctrl+Alt+K"},
    TooltipRow{40108, u"", u"Ctrl+Alt+L"},
    TooltipRow{40109, u"", u"Ctrl+Alt+M"},
    TooltipRow{40110, u"", u"Ctrl+Alt+N"},
    TooltipRow{40111, u"", u"Ctrl+Alt+O"},
    TooltipRow{40112, u"", u"Ctrl+Alt+P"},
    TooltipRow{40113, u"", u"Ctrl+Alt+Q"},
    TooltipRow{40114, u"", u"Ctrl+Alt+R"},
    TooltipRow{40115, u"", u"Ctrl+Alt+S"},
    TooltipRow{40116, u"", u"Ctrl+Alt+T"},
    TooltipRow{40117, u"", u"Ctrl+Alt+U"},
    TooltipRow{40118, u"", u"Ctrl+Alt+V"},
    TooltipRow{40119, u"", u"Ctrl+Alt+W"},
    TooltipRow{40120, u"", u"Ctrl+Alt+X"},
    TooltipRow{40121, u"", u"Ctrl+Alt+Y"},
    TooltipRow{40122, u"", u"Ctrl+Alt+Z"},
    TooltipRow{40304, u"TooltipForAll", u"  Alt+A"},
    TooltipRow{40306, u"", u"Alt+E"},
    TooltipRow{40311, u"TooltipElementOf", u"  Alt+B"},
    TooltipRow{40319, u"TooltipInfinity", u"  Ctrl+8"},
    TooltipRow{40320, u"TooltipAngle", u""},
    TooltipRow{40325, u"", u"Ctrl+U"},
    TooltipRow{40326, u"", u"Alt+U"},
    TooltipRow{40332, u"TooltipAlmostEqual", u"  Ctrl+~"},
    TooltipRow{40336, u"", u"Alt+C"},
    TooltipRow{40348, u"", u"Alt + -"},
    TooltipRow{40350, u"", u"Ctrl+."},
    TooltipRow{40351, u"", u"Ctrl+,"},
    TooltipRow{40352, u"", u"Ctrl + ="},
    TooltipRow{40355, u"TooltipPartDif", u"  Alt+D"},
    TooltipRow{40356, u"TooltipTriangle", u""},
    TooltipRow{40357, u"TooltipParallel", u""},
    TooltipRow{40358, u"TooltipPerpendicular", u""},
    TooltipRow{40364, u"", u"Alt + *"},
    TooltipRow{40390, u"TooltipEmptySet", u"  Alt+0"},
    TooltipRow{40760, u"", u"Alt+|"},
    TooltipRow{40762, u"", u"Alt+<"},
    TooltipRow{40763, u"", u"Alt+>"},
    TooltipRow{40764, u"", u"Ctrl+Shift+.,  Ctrl+Shift+,"},
    TooltipRow{40765, u"", u"Ctrl+Shift+9"},
    TooltipRow{40766, u"", u"Ctrl+Shift+0"},
    TooltipRow{40770, u"", u"Alt+Shift+9"},
    TooltipRow{40771, u"", u"Alt+Shift+0"},
    TooltipRow{40773, u"", u"Alt+{"},
    TooltipRow{40774, u"", u"Alt+}"},
    TooltipRow{40775, u"", u"Ctrl+Shift+[,  Ctrl+Shift+]"},
    TooltipRow{40776, u"", u"Ctrl+[,  Ctrl+]"},
    TooltipRow{40777, u"", u"Alt+["},
    TooltipRow{40778, u"", u"Alt+]"},
    TooltipRow{41213, u"", u"Alt+N"},
    TooltipRow{41216, u"", u"Alt+Q"},
    TooltipRow{41217, u"", u"Alt+R"},
    TooltipRow{41225, u"", u"Alt+Z"},
};

// Handled ahead of the tables in CommandTooltip. A row with this id added to kRows would never be
// reached by that lookup, though TooltipRows would still list it.
constexpr int kDivide = 32826;
// One key serves both division signs; only the shortcut after it differs.
constexpr std::u16string_view kDivideKey = u"TooltipDivide";
// The find dialog's palettes: the two bracket keys of the main window are not shown, and the
// two of the advanced brackets name the brackets themselves.
constexpr int kFindDialogHidden[] = {40765, 40766};
// Searched before kRows, so for the find dialog these rows replace the ones with the same id
// there: 40770 reads "Alt+Shift+9" in the main window and "Alt+(" in the dialog.
constexpr TooltipRow kFindDialogRows[] = {{40770, u"", u"Alt+("}, {40771, u"", u"Alt+)"}};
// Counted in char16_t units and including the terminator, so at most 79 units of text fit.
constexpr size_t kTooltipBuffer = 80;

// Joins the name and the shortcut with nothing in between, so the table itself carries the
// spacing: rows with a key start their shortcut with two spaces, and rows without one start at the
// first letter. A new row has to follow the same pattern, or its tooltip runs together or begins
// with blanks.
std::u16string Compose(const LanguageLoader& strings, std::u16string_view key,
                       std::u16string_view shortcut) {
    // An empty key is not looked up at all. Row 40306, for example, has no name and yields just
    // "Alt+E", while row 32809 has no shortcut and yields just its name.
    std::u16string text = key.empty() ? std::u16string() : strings.GetString(key);
    text += shortcut;
    return text;
}

// Returns the first row with the id, or null when there is none. The pointer refers to the array
// behind the span, not to the span, so it stays usable after this call; both tables searched here
// are constants that live as long as the program.
const TooltipRow* FindRow(std::span<const TooltipRow> rows, int id) {
    // A linear search by the id field. It does not rely on the rising order of the rows, so the
    // two small tables and the large one can share it.
    const auto found = std::ranges::find(rows, id, &TooltipRow::id);
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

// Gives the main table as it stands, for callers that need to walk over the rows. The division
// command and the find dialog's replacements are not in it, so a caller that wants the final text
// for an id has to ask CommandTooltip. The span stays valid for the whole run, since it views a
// constant with static storage.
std::span<const TooltipRow> TooltipRows() {
    return kRows;
}

std::u16string CommandTooltip(int id, const LanguageLoader& strings, char16_t divisionSign,
                              TooltipOwner owner) {
    // Comes before the owner check, so both owners get the same division tooltip. With ':' the
    // sign itself is a second shortcut and is listed after Alt+:, while with U+00F7 only Alt+: is
    // shown.
    if (id == kDivide) {
        if (divisionSign == u':') return Compose(strings, kDivideKey, u"  Alt+:,  :");
        if (divisionSign == u'\u00F7') return Compose(strings, kDivideKey, u"  Alt+:");
        // Any other sign drops the name as well as the shortcut, so the button shows no tooltip at
        // all.
        return {};
    }
    // Only the exceptions are handled here; an id that is in neither list falls through to the
    // main table, so the dialog shows the same text as the main window for it.
    if (owner == TooltipOwner::kFindDialog) {
        // Has to return here: 40765 and 40766 have rows in kRows, and falling through would show
        // "Ctrl+Shift+9" and "Ctrl+Shift+0" in the dialog.
        if (std::ranges::find(kFindDialogHidden, id) != std::end(kFindDialogHidden)) return {};
        if (const TooltipRow* row = FindRow(kFindDialogRows, id)) {
            return Compose(strings, row->key, row->shortcut);
        }
    }
    // An id without a row is not an error; it gives the same empty string as a hidden button.
    const TooltipRow* row = FindRow(kRows, id);
    return row ? Compose(strings, row->key, row->shortcut) : std::u16string();
}

// Takes the text by value so that it can shorten its own copy and hand it back; the caller's
// string changes only if it is moved in.
std::u16string CutToTooltipBuffer(std::u16string text) {
    // The test is >= because a text of exactly 80 units would leave no place for the terminator:
    // 80 units become 79, while 79 stay as they are.
    if (text.size() >= kTooltipBuffer) text.resize(kTooltipBuffer - 1);
    return text;
}
