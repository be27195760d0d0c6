#pragma once

#include <cstdint>

#include "formula/glyphs/FormulaFontSet.h"

namespace Editor {

// The two fonts of a new plot or number line: Times New Roman of 19 points and Arial of 12
// points, sized for 300-dpi renderings; every other font field 0.
void SetPlotFonts(FormulaFontSet& fonts);

// A plot font's height in the pixels a document is laid out in: those of a 96-dpi screen, which
// the printer takes over too, so that a font prints as large as the screen shows it.
int32_t PlotFontPixels(int32_t storedHeight);

}  // namespace Editor
