#pragma once

#include "formula/glyphs/FormulaFontSet.h"
#include "platform/LogFont.h"

// The font pair the formula benchmarks measure and draw with.
inline FormulaFontSet BenchFormulaFonts() {
    FormulaFontSet fonts;
    fonts.SetPair(MakeLogFont(u"Times New Roman", -16),
                  MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true));
    return fonts;
}
