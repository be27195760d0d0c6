#pragma once

#include "document/record/PageSetup.h"

// The editing window's pages in screen pixels, worked out from the page setup (1/100 mm) and the
// screen's resolution.
struct PageGeometry {
    static constexpr int kPageNumberWidth = 30;
    static constexpr int kPageFootBand = 20;
    // Paper and margins that an all-zero page setup stands for: A4, 20/20/10/20 mm.
    static constexpr int kDefaultPaperWidth = 21000;
    static constexpr int kDefaultPaperHeight = 29700;
    static constexpr int kDefaultLeftMargin = 2000;
    static constexpr int kDefaultTopMargin = 2000;
    static constexpr int kDefaultRightMargin = 1000;
    static constexpr int kDefaultBottomMargin = 2000;

    // Hundredths of a millimetre per pixel: 2540 / dpi in integers, then a double.
    double scale = 26.0;
    int pageWidthPx = 0;
    // The usable height: the paper less the foot band.
    int pageHeightPx = 0;
    int pageNumberWidth = kPageNumberWidth;
    int pageFootBand = kPageFootBand;
    int marginLeftPx = 0;
    int marginTopPx = 0;
    int marginRightPx = 0;
    int marginBottomPx = 0;

    // The gap below every page as the layout breaks pages: page gap plus foot band.
    int PageBreakGap(int pageGap) const { return pageGap + pageFootBand; }
    // Distance between the tops of two pages on the screen.
    int Pitch(int pageGap) const { return pageHeightPx + pageGap + pageFootBand; }
};

// dpiX and dpiY are LOGPIXELSX and LOGPIXELSY of the screen; both at least 1.
PageGeometry ComputePageGeometry(const Editor::PageSetup& setup, int dpiX, int dpiY);

// The page setup with the defaults filled in: both paper values zero give A4, four zero margins
// give the default margins; anything else is kept as given. The page gap becomes 10.
Editor::PageSetup NormalizePageSetup(int paperWidth, int paperHeight, int left, int top, int right,
                                     int bottom);
