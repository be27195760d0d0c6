#pragma once

#include <cstdint>
#include <string>

// A request to build one formula element at the caret, passed by value from palettes,
// importers and operation records down to the row that builds it. Every field has a value,
// because operation records write them all to the journal.
struct MEObjectParameter {
    MEObjectParameter() = default;
    // The request for a bare type code, with the sub-code, flag and name that type starts with.
    explicit MEObjectParameter(int typeCode);

    int32_t TypeCode = 0;
    // Bracket kind word (8), sign style (33 to 35), accent kind (36), arrow style (37), rows
    // shown (38).
    uint16_t Kind = 0;
    // Whether a matrix has brackets.
    int32_t Flag = 1;
    int32_t Rows = 0;
    int32_t Columns = 0;
    // Name of a function element (16 to 30) or the text typed into a user function's name.
    std::u16string FunctionName;
    // A logarithm's base-before-name flag.
    int32_t BaseFlag = 0;
    // A symbol's character, style and the typing call's Inv argument (type 15 only).
    char16_t WChar = 0;
    int32_t SpecChar = 0;
    int32_t Inv = 0;
};
