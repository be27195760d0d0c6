#pragma once

#include <vector>

#include "convert/DocxModel.h"

// The result shown for an EQ field by programs that do not compute fields: the formula's
// characters in a linear form (a/b, √x, x^2, x_i, brackets), each in the run format the code
// typed it in. Empty when the code holds no character of the formula.
std::vector<DocxField::Piece> DocxFieldResult(const std::vector<DocxField::Piece>& code);
