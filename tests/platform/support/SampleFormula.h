#pragma once

#include <memory>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/row/MESequence.h"

class DeviceContext;

namespace platformtest {

// A formula with scripts and limits (a sum with its limits, a power with an index, a fraction,
// an integral with limits, a limit), laid out at 12 points on a 96-dpi screen.
struct SampleFormula {
    SampleFormula();
    // Draws it with its top-left corner at (x, y), in black; the context's font is put back.
    void Draw(DeviceContext& dc, int x, int y);

    FormulaFontSet fonts;
    std::unique_ptr<MESequence> root;
};

}  // namespace platformtest
