#pragma once

#include <array>
#include <string>
#include <string_view>

#include "formula/interface/ElementType.h"

// The localised notation a formula is built, measured and drawn with. A value: every container
// and every formula keeps its own copy, filled at start-up from the language and locale modules.
struct FormulaNotation {
    static constexpr int kFirstFunction = ElementType::kLog;
    static constexpr int kFunctionCount = ElementType::kArccsc - ElementType::kLog + 1;

    FormulaNotation();

    // Displayed names of log, ln and the twelve trigonometric functions, by type code 17 to 30.
    std::array<std::u16string, kFunctionCount> functionNames;
    // What ':' and U+00F7 in formulas become.
    char16_t divisionSign = u':';
    char16_t decimalSeparator = u'.';
    // 1 when the language writes the logarithm's base before its name.
    int dutchLogarithm = 0;
};

// The name a function element of type code 17 to 30 has without a language module; empty for
// any other code.
std::u16string_view DefaultFunctionName(int typeCode);
