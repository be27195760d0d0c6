#pragma once

#include <string>
#include <vector>

#include "convert/DocxModel.h"

// The result shown for an EQ field by programs that do not compute fields: the formula's
// characters in a linear form (a/b, √x, x^2, x_i, brackets), each in the run format the code
// typed it in. Empty when the code holds no character of the formula.
std::vector<DocxField::Piece> DocxFieldResult(const std::vector<DocxField::Piece>& code);

// A run of the result as written: its characters in Unicode, and the face that shows them where
// the run format's face keeps its characters at codes of its own (empty: the format's face).
struct DocxResultRun {
    int32_t format = 0;
    std::u16string face;
    std::u16string text;
};
// The result of the EQ field for programs that compute no field and have none of Word's symbol
// faces: the characters typed in a symbol face are given as the Unicode characters they stand
// for, in a face that holds them, so that alpha, arrows, relations, sums and integrals show.
std::vector<DocxResultRun> DocxFieldResultRuns(const std::vector<DocxField::Piece>& code,
                                               const std::vector<DocxRunFormat>& formats);
