/*
 * Turns a command id into the request for the formula element it inserts. Constant rows, built by
 * small constexpr helpers and grouped by toolbar or palette, give the type code of an id and,
 * where needed, its kind, sign, flag, language field or size dialog. A lookup scans the groups for
 * the row, the row becomes a request with its language fields filled in, and a matrix or series
 * table then has the host ask for its size. No state is kept between calls, so the same id,
 * language and answers give the same request.
 */
#include "shell/commands/PaletteInserts.h"

#include <algorithm>
#include <array>

#include "formula/interface/ElementType.h"
#include "shell/commands/InsertCommands.h"

namespace {

using namespace ElementType;
using enum LanguageField;

// Symbol styles of the palettes' letters and signs.
constexpr int kPlainSign = 0;
// A style goes into a row's specChar beside the character code, so one code can serve several
// letters: code 65 is id 40065 in style 5, 41000 in style 7 and 41200 in style 8.
constexpr int kGreekStyle = 5;
constexpr int kMathSignStyle = 6;
constexpr int kLetterStyle7 = 7;
constexpr int kLetterStyle8 = 8;
constexpr int kPrimeStyle = 10;
// What integrals with vertical limits add to the kind.
constexpr int kVerticalLimits = 8;

// The kind stays at -1, so the request keeps the kind its constructor gave it. The character and
// style are copied to the request only for kSymbol rows.
constexpr PaletteInsert Symbol(int id, char16_t wChar, int specChar) {
    return {id, kSymbol, -1, wChar, specChar};
}
constexpr PaletteInsert Element(int id, int typeCode, int kind = -1) {
    return {id, typeCode, kind};
}
// The braces follow the field order of PaletteInsert: the two zeros are wChar and specChar, the -1
// is flag. Reordering the struct's fields would shift these values.
constexpr PaletteInsert Localised(int id, int typeCode, LanguageField field, int kind = -1) {
    return {id, typeCode, kind, 0, 0, -1, field};
}
// The bare kNone is LanguageField's, brought in by the using enum; values of SizeDialog have to be
// written with their type.
constexpr PaletteInsert Sized(int id, int typeCode, SizeDialog dialog, int flag = -1) {
    return {id, typeCode, -1, 0, 0, flag, kNone, dialog};
}

// The ids first .. last, each a letter whose code is the id minus offset, in the style.
template <int first, int last>
constexpr auto Letters(int offset, int style) {
    // Both ends are included, hence the + 1: 40097 to 40122 gives 26 rows.
    std::array<PaletteInsert, last - first + 1> rows{};
    for (int id = first; id <= last; ++id) {
        // With offset 40000, id 40097 gets code 97, the letter a. The difference must fit
        // char16_t, or the cast would cut it.
        rows[id - first] = Symbol(id, static_cast<char16_t>(id - offset), style);
    }
    return rows;
}

// Elements of the type code with kinds given in id order from the first id on.
template <size_t n>
constexpr auto Kinds(int firstId, int typeCode, const std::array<int, n>& kinds) {
    std::array<PaletteInsert, n> rows{};
    // The ids run on without gaps, so the position of a kind decides its id: a value put in the
    // middle moves every later kind to the next id.
    for (size_t i = 0; i < n; ++i)
        rows[i] = Element(firstId + static_cast<int>(i), typeCode, kinds[i]);
    return rows;
}

// The parts of a table one after the other.
template <size_t... sizes>
constexpr auto Join(const std::array<PaletteInsert, sizes>&... parts) {
    // The comma fold runs from left to right and moves the write position on after each copy, so
    // the parts lie end to end. The small Greek table gets 26 + 1 + 1 = 28 rows.
    std::array<PaletteInsert, (sizes + ...)> rows{};
    size_t at = 0;
    ((std::ranges::copy(parts, rows.begin() + at), at += parts.size()), ...);
    return rows;
}

// Greek letters: the code is the id's last two digits (capitals 40065 to 40090, small letters
// 40097 to 40122). The small palette also holds the two capitals that draw as variant small
// letters.
constexpr int kGreekOffset = 40000;
constexpr auto kSmallGreek = Join(Letters<40097, 40122>(kGreekOffset, kGreekStyle),
                                  Letters<40074, 40074>(kGreekOffset, kGreekStyle),
                                  Letters<40086, 40086>(kGreekOffset, kGreekStyle));
// The ranges leave out 40074 and 40086, which the small palette holds, so that no id stands in two
// tables: 9 + 11 + 4 = 24 rows.
constexpr auto kCapitalGreek = Join(Letters<40065, 40073>(kGreekOffset, kGreekStyle),
                                    Letters<40075, 40085>(kGreekOffset, kGreekStyle),
                                    Letters<40087, 40090>(kGreekOffset, kGreekStyle));

// Letters of styles 7 and 8: A at 41000 and a at 41032 (style 7), A at 41200 (style 8).
constexpr int kStyle7Offset = 41000 - u'A';
// The offset is 41200 - 65 = 41135, so 41225 gives 90, the letter Z.
constexpr int kStyle8Offset = 41200 - u'A';
constexpr auto kSmallStyle7 = Letters<41032, 41057>(kStyle7Offset, kLetterStyle7);
constexpr auto kCapitalStyle7 = Letters<41000, 41025>(kStyle7Offset, kLetterStyle7);
constexpr auto kCapitalStyle8 = Letters<41200, 41225>(kStyle8Offset, kLetterStyle8);

constexpr std::array kSpecialLetters = {
    Symbol(41309, u'\u2135', kMathSignStyle), Symbol(41310, u'h', kMathSignStyle),
    Symbol(41311, u'\u2113', kMathSignStyle), Symbol(41320, u'D', kMathSignStyle),
    Symbol(41321, u'\u2020', kMathSignStyle)};

// The rows hold no names, only type codes; the name is looked up when the request is made, so
// these constants serve every language.
constexpr std::array kTrigonometric = {
    Localised(40050, kSin, kFunctionName),    Localised(40051, kCos, kFunctionName),
    Localised(40052, kTan, kFunctionName),    Localised(40053, kCot, kFunctionName),
    Localised(40054, kSec, kFunctionName),    Localised(40055, kCosec, kFunctionName),
    Localised(40056, kArcsin, kFunctionName), Localised(40057, kArccos, kFunctionName),
    Localised(40058, kArctan, kFunctionName), Localised(40059, kArccot, kFunctionName),
    Localised(40060, kArcsec, kFunctionName), Localised(40061, kArccsc, kFunctionName)};

// clang-format off
constexpr std::array kMathSigns = {
    Symbol(40304, u'\u2200', kMathSignStyle), Symbol(40306, u'\u2203', kMathSignStyle),
    Symbol(40310, u'\u2207', kMathSignStyle), Symbol(40311, u'\u2208', kMathSignStyle),
    Symbol(40312, u'\u2209', kMathSignStyle), Symbol(40323, u'\u2227', kMathSignStyle),
    Symbol(40324, u'\u2228', kMathSignStyle), Symbol(40325, u'\u2229', kMathSignStyle),
    Symbol(40326, u'\u222A', kMathSignStyle), Symbol(40331, u'\u223D', kMathSignStyle),
    Symbol(40334, u'\u2261', kMathSignStyle), Symbol(40335, u'\u2262', kMathSignStyle),
    Symbol(40336, u'\u2282', kMathSignStyle), Symbol(40337, u'\u2283', kMathSignStyle),
    Symbol(40338, u'\u2284', kMathSignStyle), Symbol(40340, u'\u2286', kMathSignStyle),
    Symbol(40341, u'\u2287', kMathSignStyle), Symbol(40345, u'\u2309', kMathSignStyle),
    Symbol(40347, u'\u2192', kMathSignStyle), Symbol(40348, u'\u2190', kMathSignStyle),
    Symbol(40349, u'\u2194', kMathSignStyle), Symbol(40350, u'\u21D2', kMathSignStyle),
    Symbol(40351, u'\u21D0', kMathSignStyle), Symbol(40352, u'\u21D4', kMathSignStyle),
    Symbol(40359, u'\u2245', kMathSignStyle), Symbol(40360, u'\u2218', kMathSignStyle),
    Symbol(40361, u'\u00D7', kMathSignStyle), Symbol(40362, u'\u2295', kMathSignStyle),
    Symbol(40363, u'\u2297', kMathSignStyle), Symbol(40364, u'\u2217', kMathSignStyle),
    Symbol(40366, u'\u25A1', kMathSignStyle), Symbol(40367, u'\u220E', kMathSignStyle),
    Symbol(40390, u'\u2205', kMathSignStyle)};

// Signs that have an id but no button.
constexpr std::array kSignsWithoutButton = {
    Symbol(40307, u'\u2204', kMathSignStyle), Symbol(40315, u'\u220F', kMathSignStyle),
    Symbol(40316, u'\u2211', kMathSignStyle), Symbol(40327, u'\u222B', kMathSignStyle),
    Symbol(40328, u'\u222C', kMathSignStyle), Symbol(40329, u'\u222D', kMathSignStyle),
    Symbol(40339, u'\u2285', kMathSignStyle)};

// Written row by row because 40401 and 40404 have no row, while Kinds numbers its ids without
// gaps.
constexpr std::array kSums = {
    Element(40400, kSumma, 15), Element(40402, kSumma, 13), Element(40403, kSumma, 7),
    Element(40405, kSumma, 5),  Element(40406, kSumma, 4),  Element(40407, kSumma, 0)};

// The groups after the first repeat its kinds 13, 5, 4 and 0 with 16, 32, 64, 80 or 96 added:
// 40420 is 13 + 16 = 29. These kinds are fixed, whatever the language says of vertical limits.
constexpr auto kIntegrals = Join(
    Kinds(40408, kIntegral, std::array{15, 7, 13, 5, 4, 0}),
    Kinds(40420, kIntegral, std::array{29, 21, 20, 16}),
    Kinds(40430, kIntegral, std::array{45, 37, 36, 32}),
    Kinds(40440, kIntegral, std::array{77, 69, 68, 64}),
    Kinds(40450, kIntegral, std::array{93, 85, 84, 80}),
    Kinds(40460, kIntegral, std::array{109, 101, 100, 96}));

// All four groups use the same six kinds, with 0, 32, 48 and 16 added in that order: 40490 is 15 +
// 32 = 47.
constexpr auto kProducts = Join(
    Kinds(40480, kInterUnion, std::array{15, 7, 13, 5, 4, 0}),
    Kinds(40490, kInterUnion, std::array{47, 39, 45, 37, 36, 32}),
    Kinds(40500, kInterUnion, std::array{63, 55, 61, 53, 52, 48}),
    Kinds(40510, kInterUnion, std::array{31, 23, 29, 21, 20, 16}));

// The vector kinds come in pairs, the second 64 above the first (3 and 67), up to the last three,
// which stand alone. The 21 kinds take the ids 40603 to 40623.
constexpr auto kRowsAndAccents = Join(
    Kinds(40600, kUpDownSequence, std::array{3, 1, 2}),
    Kinds(40603, kVector, std::array{3, 67, 4, 68, 5, 69, 7, 71, 8, 72, 6, 70, 0, 64, 1, 65, 2,
                                     66, 9, 10, 11}),
    std::array{Symbol(41300, 1, kPrimeStyle), Symbol(41301, 2, kPrimeStyle),
               Symbol(41302, 3, kPrimeStyle)});

// In the first run each second kind is 16 above the one before it (2 and 18). Its 20 kinds end at
// 40742, just before the second run begins; a longer first run would collide with it.
constexpr auto kArrows = Join(
    Kinds(40723, kArrow, std::array{2, 18, 1, 17, 3, 19, 4, 20, 8, 24, 12, 28, 5, 21, 10, 26, 6,
                                    22, 9, 25}),
    Kinds(40743, kArrow, std::array{34, 33, 35, 36, 40, 44, 37, 38, 41, 42}));

// The ids have gaps, so each is written out. The last two rows are single parentheses inserted as
// symbols, not as bracket elements.
constexpr std::array kBracketRows = {
    Element(40760, kBrackets, 0x24), Element(40762, kBrackets, 0x18),
    Element(40763, kBrackets, 0x28), Element(40764, kBrackets, 0x38),
    Element(40770, kBrackets, 0x10), Element(40771, kBrackets, 0x20),
    Element(40773, kBrackets, 0x11), Element(40774, kBrackets, 0x21),
    Element(40775, kBrackets, 0x31), Element(40776, kBrackets, 0x32),
    Element(40777, kBrackets, 0x12), Element(40778, kBrackets, 0x22),
    Element(40779, kBrackets, 0x14),
    Symbol(40765, u'(', kMathSignStyle), Symbol(40766, u')', kMathSignStyle)};

// The main toolbar: templates and basic signs (the imaginary unit, plus-minus, pi and e are
// symbols of their own styles with no code).
constexpr std::array kMainToolbarRows = {
    Element(32801, kFraction), Element(32802, kFractionAtDenominator), Element(32803, kPower),
    Element(32804, kIndex), Element(32805, kPowerIndex), Element(32806, kRoot),
    Element(32807, kNRoot), Element(32808, kBrackets, 0x30),
    Sized(32809, kMatrix, SizeDialog::kMatrix, 1), Sized(32810, kMatrix, SizeDialog::kMatrix, 0),
    Sized(32813, kSeriesTable, SizeDialog::kSeriesTable),
    Element(32820, kSystem), Element(32821, kAbs), Element(32822, kSystemBracket),
    Symbol(32823, u'+', kPlainSign), Symbol(32824, u'\u2212', kPlainSign),
    Symbol(32825, u'\u00B7', kPlainSign), Localised(32826, kSymbol, kDivisionSign),
    Symbol(32827, u'=', kPlainSign), Symbol(32828, u'<', kPlainSign),
    Symbol(32829, u'>', kPlainSign), Symbol(32830, u'\u2264', kPlainSign),
    Symbol(32831, u'\u2265', kPlainSign), Symbol(32832, u'\u2260', kPlainSign),
    Symbol(32834, 0, 2), Symbol(32835, 0, 1), Symbol(32836, 0, 3), Symbol(32837, 0, 4),
    Symbol(32839, u'\u00B0', kPlainSign),
    Symbol(40319, u'\u221E', kMathSignStyle), Symbol(40332, u'\u2248', kMathSignStyle)};

// The big formula toolbar: logarithms, limit, sum, integrals, user function, accent and signs.
constexpr std::array kFunctionToolbarRows = {
    Localised(33000, kLogarithm, kLogarithmBase), Localised(33001, kLog, kFunctionName),
    Localised(33002, kLn, kFunctionName), Element(33011, kLimit), Element(33012, kSumma, 143),
    Localised(33014, kIntegral, kVerticalIntegral, 135), Element(33015, kIntegral, 132),
    Element(33020, kDefFunc), Element(33030, kVector, 0),
    Symbol(40320, u'\u2220', kMathSignStyle), Symbol(40355, u'\u2202', kMathSignStyle),
    Symbol(40356, u'\u2206', kMathSignStyle), Symbol(40357, u'\u2225', kMathSignStyle),
    Symbol(40358, u'\u22A5', kMathSignStyle)};
// clang-format on

constexpr std::array kTables = {
    PaletteInsertTable{110, kMainToolbarRows},
    PaletteInsertTable{127, kFunctionToolbarRows},
    PaletteInsertTable{143, kTrigonometric},
    PaletteInsertTable{157, kSmallGreek},
    PaletteInsertTable{159, kCapitalGreek},
    PaletteInsertTable{190, kSmallStyle7},
    PaletteInsertTable{177, kCapitalStyle7},
    PaletteInsertTable{175, kCapitalStyle8},
    PaletteInsertTable{196, kSpecialLetters},
    PaletteInsertTable{161, kMathSigns},
    PaletteInsertTable{171, kSums},
    PaletteInsertTable{173, kIntegrals},
    PaletteInsertTable{179, kProducts},
    PaletteInsertTable{181, kRowsAndAccents},
    PaletteInsertTable{183, kArrows},
    PaletteInsertTable{187, kBracketRows},
    PaletteInsertTable{0, kSignsWithoutButton},
};

}  // namespace

std::span<const PaletteInsertTable> PaletteInsertTables() {
    return kTables;
}

// The result points into constant tables that live as long as the program, so callers may keep it
// and must not free it. The table with resource 0 is searched too, so 40307 is found although no
// button shows it.
const PaletteInsert* FindPaletteInsert(int id) {
    for (const PaletteInsertTable& table : kTables) {
        const auto found = std::ranges::find(table.inserts, id, &PaletteInsert::id);
        if (found != table.inserts.end()) return &*found;
    }
    return nullptr;
}

MEObjectParameter MakePaletteElement(const PaletteInsert& insert, const PaletteLanguage& language) {
    MEObjectParameter element(insert.typeCode);
    // Zero is a real kind, as in 40407, so only a negative value leaves the constructor's kind
    // alone. The flag below follows the same rule: 32810 sets it to 0.
    if (insert.kind >= 0) element.Kind = static_cast<uint16_t>(insert.kind);
    if (insert.flag >= 0) element.Flag = insert.flag;
    if (insert.typeCode == kSymbol) {
        element.WChar = insert.wChar;
        element.SpecChar = insert.specChar;
        element.Inv = 0;
    }
    const FormulaNotation& notation = language.notation;
    // This has to come after the symbol fields are set: the division row carries code 0, which
    // would otherwise overwrite the locale's sign.
    switch (insert.fromLanguage) {
        case kNone:
            break;
        case kFunctionName:
            // Names are indexed by the distance from kLog, so kLog takes entry 0. A row marked
            // kFunctionName needs a type code from kLog on that has an entry; a lower one would
            // wrap to a huge index.
            element.FunctionName =
                notation.functionNames[static_cast<size_t>(insert.typeCode - kLog)];
            break;
        case kLogarithmBase:
            element.BaseFlag = notation.dutchLogarithm;
            break;
        case kDivisionSign:
            element.WChar = notation.divisionSign;
            element.SpecChar = kPlainSign;
            break;
        case kVerticalIntegral:
            // For 33014 the kind goes from 135 to 143. Adding works because 135 does not contain
            // the 8 yet; a kind that did would carry into the next bit.
            if (language.integralVertical) element.Kind += kVerticalLimits;
            break;
    }
    return element;
}

// An unknown id leaves the caller's element untouched, but a cancelled dialog leaves it already
// overwritten, so it is to be used only when the result is true.
bool PaletteElementOf(int id, const PaletteLanguage& language, InsertHost& host,
                      MEObjectParameter* element) {
    const PaletteInsert* insert = FindPaletteInsert(id);
    if (!insert) return false;
    *element = MakePaletteElement(*insert, language);
    // The request is built before the question because the host writes the size straight into its
    // Rows and Columns; building it afterwards would discard the answer.
    switch (insert->dialog) {
        case SizeDialog::kNone:
            return true;
        case SizeDialog::kMatrix:
            return host.AskTableSize(TableSizeFor::kMatrix, &element->Rows, &element->Columns);
        case SizeDialog::kSeriesTable:
            return host.AskTableSize(TableSizeFor::kSeriesTable, &element->Rows, &element->Columns);
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return false;
}
