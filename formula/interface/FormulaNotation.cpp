/*
 * Supplies the built-in function names, one table in type code order serving both a new notation
 * and lookups by code.
 */
#include "formula/interface/FormulaNotation.h"

namespace {

constexpr std::u16string_view kDefaultNames[FormulaNotation::kFunctionCount] = {
    u"log",   u"ln",     u"sin",    u"cos",    u"tan",    u"cot",    u"sec",
    u"cosec", u"arcsin", u"arccos", u"arctan", u"arccot", u"arcsec", u"arccsc",
};

}  // namespace

FormulaNotation::FormulaNotation() {
    for (int i = 0; i < kFunctionCount; ++i) functionNames[i] = kDefaultNames[i];
}

std::u16string_view DefaultFunctionName(int typeCode) {
    const int i = typeCode - FormulaNotation::kFirstFunction;
    // Code 17 gives slot 0, "log"; 16 gives -1 and 31 gives 14, both outside the table.
    if (i < 0 || i >= FormulaNotation::kFunctionCount) return {};
    return kDefaultNames[i];
}
