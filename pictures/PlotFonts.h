#pragma once

#include "formula/FormulaFontSet.h"

namespace Editor {

// The two fonts of a new plot or number line: Times New Roman of 19 points and Arial of 12
// points, sized for 300-dpi renderings; every other font field 0.
void SetPlotFonts(FormulaFontSet& fonts);

}  // namespace Editor
