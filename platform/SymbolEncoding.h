#pragma once

#include <cstdint>

// Faces whose stored codes are not Unicode: the drawing layer shows them through a Unicode
// font by translating each code.
enum class CodeMapping {
    None,
    SymbolFont,    // "Symbol": the Adobe Symbol encoding (p is pi, a is alpha, ...)
    MtExtra,       // "MT Extra": the few codes the editor uses
    Fraktur,       // "Euclid Fraktur": Latin letters as Mathematical Fraktur
    DoubleStruck,  // "Euclid Math Two": Latin letters as Mathematical Double-Struck
};

// The Unicode code point that a stored code stands for in a face with this mapping; codes
// without a translation are returned unchanged.
char32_t MapCode(CodeMapping mapping, char32_t code);
