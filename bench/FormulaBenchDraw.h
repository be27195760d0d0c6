#pragma once

#include <algorithm>
#include <memory>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/row/MESequence.h"
#include "platform/DeviceContext.h"
#include "platform/RasterDeviceContext.h"

// One pass as the window paints a formula: measured, placed and drawn with its fonts selected.
inline void MeasurePlaceDraw(MESequence& root, DeviceContext& dc, FormulaFontSet& fonts) {
    fonts.SelectInto(dc);
    root.Measure(dc, fonts, nullptr);
    root.SetPosition(0, 0);
    root.Draw(dc, fonts, true, false);
    fonts.Restore();
}

// A bitmap as large as the measured formula and a margin, within what a back buffer takes.
inline std::shared_ptr<Bitmap> BitmapFor(MESequence& root, FormulaFontSet& fonts) {
    constexpr int kMargin = 10;
    constexpr int kLargest = 20000;
    RasterDeviceContext measure;
    fonts.SelectInto(measure);
    root.Measure(measure, fonts, nullptr);
    fonts.Restore();
    return std::make_shared<Bitmap>(std::min(root.GetWidth() + kMargin, kLargest),
                                    std::min(root.GetHeight() + kMargin, kLargest));
}
