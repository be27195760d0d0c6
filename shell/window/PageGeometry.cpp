/*
 * Converts a page setup from 1/100 mm to screen pixels and supplies default paper and margins.
 * ComputePageGeometry fills in no defaults itself, so a setup that may be all zeros has to pass
 * through NormalizePageSetup first.
 */
#include "shell/window/PageGeometry.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kDefaultPageGap = 10;

// A length in 1/100 mm divided by the scale, truncated toward zero and kept within int.
int ToPixels(int64_t units, double scale) {
    const double pixels = static_cast<double>(units) / scale;
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    return static_cast<int>(std::clamp(pixels, -2147483648.0, 2147483647.0));
}

// Vertical lengths go through the ratio of the two resolutions first, in integers.
int64_t Vertical(int units, int dpiX, int dpiY) {
    // Multiplying first, in 64 bits, avoids both overflow and early rounding; dpiX must not be
    // zero, which ComputePageGeometry sees to.
    return static_cast<int64_t>(units) * dpiY / dpiX;
}

}  // namespace

PageGeometry ComputePageGeometry(const Editor::PageSetup& setup, int dpiX, int dpiY) {
    dpiX = std::max(dpiX, 1);
    dpiY = std::max(dpiY, 1);
    PageGeometry g;
    // At 96 dpi, 2540 / 96 gives 26, so a width of 21000 becomes 807 pixels. Above 2540 dpi the
    // quotient is 0 and is raised to 1, since ToPixels divides by it.
    g.scale = static_cast<double>(std::max(2540 / dpiX, 1));
    g.pageWidthPx = ToPixels(setup.paperWidth, g.scale);
    g.pageHeightPx =
        ToPixels(Vertical(setup.paperHeight, dpiX, dpiY), g.scale) - PageGeometry::kPageFootBand;
    g.marginLeftPx = ToPixels(setup.leftMargin, g.scale);
    g.marginRightPx = ToPixels(setup.rightMargin, g.scale);
    g.marginTopPx = ToPixels(Vertical(setup.topMargin, dpiX, dpiY), g.scale);
    g.marginBottomPx = ToPixels(Vertical(setup.bottomMargin, dpiX, dpiY), g.scale);
    return g;
}

Editor::PageSetup NormalizePageSetup(int paperWidth, int paperHeight, int left, int top, int right,
                                     int bottom) {
    Editor::PageSetup setup;
    if (paperWidth == 0 && paperHeight == 0) {
        paperWidth = PageGeometry::kDefaultPaperWidth;
        paperHeight = PageGeometry::kDefaultPaperHeight;
    }
    if (left == 0 && top == 0 && right == 0 && bottom == 0) {
        left = PageGeometry::kDefaultLeftMargin;
        top = PageGeometry::kDefaultTopMargin;
        right = PageGeometry::kDefaultRightMargin;
        bottom = PageGeometry::kDefaultBottomMargin;
    }
    setup.SetPaperSize(paperWidth, paperHeight);
    setup.SetMargins(left, top, right, bottom);
    setup.pageGap = kDefaultPageGap;
    return setup;
}
