#pragma once

#include <cstdint>
#include <span>

#include "formula/interface/FormulaNotation.h"
#include "formula/interface/MEObjectParameter.h"

class InsertHost;

// What the palette elements take from the language and locale modules: the function names,
// the division sign and the logarithm's base side (the notation), and whether integrals are
// written with vertical limits.
struct PaletteLanguage {
    FormulaNotation notation;
    int integralVertical = 0;
};

// A field of an element that the language and locale modules give.
enum class LanguageField {
    kNone,
    kFunctionName,      // the module's name of the function's type code
    kLogarithmBase,     // the base flag: whether the base stands before the name
    kDivisionSign,      // the symbol: the locale's division sign
    kVerticalIntegral,  // 8 added to the kind when integrals have vertical limits
};

// An element whose size the table dialog asks for first.
enum class SizeDialog {
    kNone,
    kMatrix,       // rows and columns
    kSeriesTable,  // columns only
};

// What one palette button inserts: an element of the type code with the fields the row names;
// -1 leaves the kind or flag of the type code's own request.
struct PaletteInsert {
    int id;
    int typeCode;
    int kind = -1;
    char16_t wChar = 0;
    int specChar = 0;
    int flag = -1;
    LanguageField fromLanguage = LanguageField::kNone;
    SizeDialog dialog = SizeDialog::kNone;
};

// The inserts of one toolbar or palette (by its resource number; 0 for the symbols that no
// button shows). Each id stands in one table only; a toolbar that shows a button of a palette
// reaches the palette's row.
struct PaletteInsertTable {
    int resource;
    std::span<const PaletteInsert> inserts;
};

std::span<const PaletteInsertTable> PaletteInsertTables();
// The row of the id, or null: an id that no row names inserts nothing.
const PaletteInsert* FindPaletteInsert(int id);
// The request of a row, its language fields filled in; a sized element still needs its rows and
// columns.
MEObjectParameter MakePaletteElement(const PaletteInsert& insert, const PaletteLanguage& language);
// The request of the id's row, its size asked for first where it has one; false when the id has
// no row or the size dialog is cancelled.
bool PaletteElementOf(int id, const PaletteLanguage& language, InsertHost& host,
                      MEObjectParameter* element);
