/*
 * Checks how a page setup in hundredths of a millimetre becomes pixels, and what a new editing
 * window reports before anyone has edited in it. The first tests call the conversion alone: the
 * setup is normalised, which fills in defaults, and the result is scaled by the device resolution.
 * The window tests then pass the same defaults through SetPageSetup and expect the window and its
 * layout to agree on them.
 */
#include <gtest/gtest.h>

#include "shell/window/EditorWnd.h"
#include "shell/window/PageGeometry.h"

namespace {

// One row holds the raw setup, the resolution and the expected pixels. The scale is 2540 / dpiX in
// whole numbers: 96 dpi gives 26 and 120 dpi gives 21. A width of 21000 then becomes 21000 / 26 =
// 807. The page height comes out 20 pixels below the plain quotient: 29700 / 26 = 1142, expected
// 1122. With dpiY twice dpiX a top margin of 2000 counts as 4000, and 4000 / 26 = 153.
struct GeometryCase {
    const char* name;
    int paperWidth, paperHeight, left, top, right, bottom;
    int dpiX, dpiY;
    int pageWidth, pageHeight, marginLeft, marginTop, marginRight, marginBottom;
    double scale;
};

// Zero paper and zero margins are the defaults only together; the vertical lengths go through
// the ratio of the two resolutions before the scale.
const GeometryCase kGeometry[] = {
    {"defaults at 96 dpi", 0, 0, 0, 0, 0, 0, 96, 96, 807, 1122, 76, 76, 38, 76, 26.0},
    {"A4 given", 21000, 29700, 2000, 2000, 1000, 2000, 96, 96, 807, 1122, 76, 76, 38, 76, 26.0},
    {"one paper value zero is kept", 0, 29700, 0, 0, 0, 0, 96, 96, 0, 1122, 76, 76, 38, 76, 26.0},
    {"120 dpi", 0, 0, 0, 0, 0, 0, 120, 120, 1000, 1394, 95, 95, 47, 95, 21.0},
    {"taller pixels", 0, 0, 0, 0, 0, 0, 96, 192, 807, 2264, 76, 153, 38, 153, 26.0},
    {"one margin set", 0, 0, 0, 0, 0, 520, 96, 96, 807, 1122, 0, 0, 0, 20, 26.0},
};

TEST(PageGeometryTest, PixelsFromPageSetup) {
    for (const GeometryCase& c : kGeometry) {
        SCOPED_TRACE(c.name);
        // Paper and margins take their defaults separately: a paper width of 0 beside a height of
        // 29700 stays 0, while four zero margins in the same row still become 2000, 2000, 1000 and
        // 2000.
        const Editor::PageSetup setup =
            NormalizePageSetup(c.paperWidth, c.paperHeight, c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(setup.pageGap, 10);
        const PageGeometry g = ComputePageGeometry(setup, c.dpiX, c.dpiY);
        EXPECT_EQ(g.scale, c.scale);
        EXPECT_EQ(g.pageWidthPx, c.pageWidth);
        EXPECT_EQ(g.pageHeightPx, c.pageHeight);
        EXPECT_EQ(g.marginLeftPx, c.marginLeft);
        EXPECT_EQ(g.marginTopPx, c.marginTop);
        EXPECT_EQ(g.marginRightPx, c.marginRight);
        EXPECT_EQ(g.marginBottomPx, c.marginBottom);
    }
}

TEST(PageGeometryTest, ExtremeValuesStayInRange) {
    // A resolution above 2540 dpi would make the integer scale zero.
    const PageGeometry fine = ComputePageGeometry(NormalizePageSetup(0, 0, 0, 0, 0, 0), 4800, 4800);
    // 2540 / 4800 is 0 in whole numbers, and the lengths are divided by the scale, so it must not
    // fall below 1.
    EXPECT_EQ(fine.scale, 1.0);
    const PageGeometry huge = ComputePageGeometry(
        NormalizePageSetup(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 0, 0), 96, 96);
    EXPECT_EQ(huge.pageWidthPx, INT32_MAX / 26);
    // INT32_MAX times a resolution of 96 does not fit in 32 bits; a product that wrapped could
    // turn the height negative.
    EXPECT_GT(huge.pageHeightPx, 0);
}

EditorWndLanguage English() {
    return EditorWndLanguage{};
}

TEST(EditorWndGeometryTest, DefaultPageSetupReachesTheLayout) {
    EditorWnd window(English());
    window.resize(1000, 700);
    window.SetPageSetup(0, 0, RECT{});
    const auto paper = window.GetPaperSize();
    EXPECT_EQ(paper.width, 21000);
    EXPECT_EQ(paper.height, 29700);
    const RECT margins = window.GetMargins();
    EXPECT_EQ(margins, (RECT{2000, 2000, 1000, 2000}));
    // The view starts ten pixels above the page, so that the gap over the first page shows.
    EXPECT_EQ(window.GetScrollY(), -10);
    // The text width is the paper less the side margins: 21000 - 2000 - 1000.
    EXPECT_EQ(window.GetLayoutWidth(), 18000);
    EXPECT_EQ(window.GetLayout().GetScale(), 26.0);
    int height = 0, gap = 0, top = 0, bottom = 0;
    window.GetPageMetrics(&height, &gap, &top, &bottom);
    EXPECT_EQ(height, 1122);
    // Page height and gap together make the distance from one page to the next: 1122 + 30 = 1152.
    EXPECT_EQ(gap, 30);
    EXPECT_EQ(top, 76);
    EXPECT_EQ(bottom, 76);
    window.GetLayout().GetPageMetrics(&height, &gap, &top, &bottom);
    EXPECT_EQ(height, 1122);
    EXPECT_EQ(gap, 30);
    EXPECT_EQ(top, 76);
    EXPECT_EQ(bottom, 76);
}

TEST(EditorWndGeometryTest, NewWindowAnswersItsQueries) {
    EditorWnd window(English());
    window.SetPageSetup(0, 0, RECT{});
    window.SetDefaultFonts(u"Arial", 12, u"Times New Roman", 19);
    EXPECT_FALSE(window.IsModified());
    EXPECT_FALSE(window.CanUndo());
    EXPECT_FALSE(window.CanRedo());
    EXPECT_FALSE(window.HasSelection(1));
    EXPECT_TRUE(window.HasNoActiveObject());
    EXPECT_FALSE(window.IsFormulaActive());
    EXPECT_FALSE(window.IsImageActive());
    EXPECT_FALSE(window.IsScribedObjectActive());
    // Starting from -1 shows that the query writes 0 even when it returns false.
    int side = -1;
    EXPECT_FALSE(window.GetActiveScribedImageSide(&side));
    EXPECT_EQ(side, 0);
    EXPECT_FALSE(window.IsInFormulaElementOfType(2));
    EXPECT_FALSE(window.IsCaretInTable());
    EXPECT_FALSE(window.CanCopy());
    EXPECT_FALSE(window.CanSolve());
    EXPECT_FALSE(window.HasSelectedFormula());
    EXPECT_FALSE(window.IsTableCommandEnabled(0));
    EXPECT_FALSE(window.IsBusy());
    EXPECT_EQ(window.GetLoadFile(), nullptr);
    EXPECT_FALSE(window.IsSaveFinished());
    EXPECT_FALSE(window.IsRepaintNeeded());
    // Fresh fonts: the document waits for its initialisation.
    EXPECT_FALSE(window.IsDocumentInitialized());
    EXPECT_EQ(window.GetPageCount(), 1);

    LOGFONTW text, formula;
    COLORREF textColor = 0, formulaColor = 0;
    window.GetLayout().GetDefaultFonts(&text, &textColor, &formula, &formulaColor);
    // Font sizes are given in points and stored as negative pixel heights: 12 * 96 / 72 = 16, and
    // 19 * 96 / 72 = 25 after truncation.
    EXPECT_EQ(text.lfHeight, -16);
    EXPECT_EQ(text.lfItalic, 0);
    // A COLORREF keeps blue in its high byte, so this is a dark blue and the formula colour below
    // a full blue.
    EXPECT_EQ(textColor, 0x800000u);
    EXPECT_EQ(formula.lfHeight, -25);
    EXPECT_EQ(formula.lfItalic, 1);
    EXPECT_EQ(formulaColor, 0xFF0000u);
}

TEST(EditorWndGeometryTest, ActiveObjectQueries) {
    EditorWnd window(English());
    window.SetPageSetup(0, 0, RECT{});
    window.SetDefaultFonts(u"Arial", 12, u"Times New Roman", 19);
    // The inserted image becomes the active object at once, and its first argument is the side
    // that the query reports.
    window.GetLayout().InsertScribedImage(1, 0);
    int side = 0;
    ASSERT_TRUE(window.GetActiveScribedImageSide(&side));
    EXPECT_EQ(side, 1);
    EXPECT_TRUE(window.IsScribedObjectActive());
    EXPECT_FALSE(window.HasNoActiveObject());
    EXPECT_FALSE(window.IsFormulaActive());
}

}  // namespace
