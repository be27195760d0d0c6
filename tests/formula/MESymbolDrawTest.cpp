/*
 * Checks what a measured symbol sends to a recording device context when it is drawn. DrawLog
 * prepares the symbol and returns just the calls made by Draw, which the tests compare with
 * expected log lines. Glyph styles must select a font, draw text and restore the caller's font,
 * whereas the square and the sum sign paint without selecting one, and markers and line breaks
 * leave the log empty.
 */
#include <gtest/gtest.h>

#include "formula/row/MESymbol.h"
#include "support/ElementPrinter.h"
#include "support/SymbolFixture.h"

namespace {

using formulatest::PrintElement;
using formulatest::SelectLine;
using formulatest::SymbolFixture;

constexpr COLORREF kColor = RGB(0, 128, 255);
// A face and height that no glyph case uses, so a font left selected by Draw would show.
// kCallersLine must describe this same font.
const LOGFONTW kCallersFont = MakeLogFont(u"Arial", -12);
const std::string kCallersLine = SelectLine("Arial", -12, 0, 1);

// Measures and places the symbol at (10, 20), then draws it with the caller's font selected.
std::vector<std::string> DrawLog(SymbolFixture& f, char16_t code, int style) {
    auto s = f.Measured(code, style);
    s->SetPosition(10, 20);
    s->SetColor(kColor);
    f.dc.SelectFont(kCallersFont);
    // Measuring and the selection above are logged as well, so the log is cleared last before
    // drawing.
    f.dc.ClearLog();
    s->Draw(f.dc, f.fonts, true, false);
    return f.dc.Log();
}

// The numbers are the edges of the cell, not its width and height.
std::string DrawTextLine(const std::string& text, int l, int t, int r, int b) {
    return "DrawText(\"" + text + "\"," + std::to_string(l) + "," + std::to_string(t) + "," +
           std::to_string(r) + "," + std::to_string(b) + ",000100)";
}

TEST(MESymbolDrawTest, GlyphStylesDrawTheirTextInTheirFontAndPutTheFontBack) {
    struct Case {
        char16_t code;
        int style;
        std::string font;
        std::string text;
        RECT cell;
    };
    // Each cell follows from the symbol's metrics at (10, 20). The + is centred 3 to the right and
    // is 12 wide and 16 + 4 high, giving 13, 20, 25, 40. The integral has a shift of -24 and a
    // height of 26 + 23, so it runs from -4 to 45.
    const Case cases[] = {
        {u'x', 0, SelectLine("Times New Roman", -20, 1, 0), "x", {10, 20, 20, 45}},
        {u'2', 0, SelectLine("Times New Roman", -16, 0, 1), "2", {10, 20, 18, 40}},
        {u'+', 0, SelectLine("Times New Roman", -16, 0, 1), "+", {13, 20, 25, 40}},
        {u'&', 0, SelectLine("Times New Roman", -16, 0, 1), "&", {10, 20, 18, 40}},
        {0, 1, SelectLine("Times New Roman", -16, 0, 1), "\xC2\xB1", {12, 20, 24, 40}},
        // Drawn in the default character set, moved up onto the base font's baseline.
        {0, 2, SelectLine("Times New Roman", -20, 1, 1), "i", {10, 16, 20, 36}},
        {0, 3, SelectLine("Symbol", -20, 0, 2), "p", {10, 16, 20, 36}},
        {0, 4, SelectLine("Times New Roman", -20, 1, 1), "e", {10, 16, 20, 36}},
        {u'a', 5, SelectLine("Symbol", -20, 0, 2), "a", {10, 20, 20, 45}},
        // The integral sign is drawn at 1.5 times entry 1, though measured at twice.
        {0x222B, 6, SelectLine("Times New Roman", -30, 0, 1), "\xE2\x88\xAB", {10, -4, 33, 45}},
        {0x2206, 6, SelectLine("Lucida Sans Unicode", -14, 0, 1), "\xE2\x88\x86", {8, 23, 15, 43}},
        {u'h', 6, SelectLine("MT Extra", -20, 0, 1), "h", {10, 20, 20, 45}},
        {u'R', 7, SelectLine("Euclid Fraktur", -20, 0, 1), "R", {10, 20, 20, 45}},
        {u'N', 8, SelectLine("Euclid Math Two", -20, 0, 1), "N", {10, 20, 20, 45}},
        {0, 10, SelectLine("Times New Roman", -27, 0, 0), "'", {10, 20, 23, 40}},
    };
    for (const Case& c : cases) {
        SymbolFixture f;
        // The whole log is compared, so an additional or reordered call fails as well.
        const std::vector<std::string> expected = {
            c.font, DrawTextLine(c.text, c.cell.left, c.cell.top, c.cell.right, c.cell.bottom),
            kCallersLine};
        EXPECT_EQ(DrawLog(f, c.code, c.style), expected) << c.text << " style " << c.style;
        EXPECT_TRUE(SameLogFont(f.dc.GetCurrentFont(), kCallersFont));
    }
}

TEST(MESymbolDrawTest, SquareFillsItsCellAndLeavesTheBackgroundColourSet) {
    SymbolFixture f;
    // COLORREF keeps red in its low byte, so RGB(0, 128, 255) is logged as FF8000. The cell is 20
    // wide and 20 high.
    const std::vector<std::string> expected = {"SetBkColor(FF8000)",
                                               "FillRect(10,20,30,40,FF8000)"};
    EXPECT_EQ(DrawLog(f, 0, MESymbol::kStyleSquare), expected);
    EXPECT_EQ(f.dc.GetBkColor(), kColor);
}

TEST(MESymbolDrawTest, SumSignIsCopiedFromTheGlyphCacheAndRecoloured) {
    SymbolFixture f;
    const std::vector<std::string> log = DrawLog(f, 0, MESymbol::kStyleSum);
    // Stops the test here on an empty log, since front() below would be undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "TransparentBlt(10,20,31,48,other,0,0,31,48,FFFFFF)");
    // Every pixel of the copied rectangle is looked at; the recording context has none black.
    EXPECT_EQ(f.dc.Calls("GetPixel").size(), 31u * 48u);
    EXPECT_EQ(f.dc.Calls("GetPixel").front(), "GetPixel(10,20)");
    EXPECT_EQ(f.dc.Calls("GetPixel").back(), "GetPixel(40,67)");
    // One copy plus 1488 pixel reads account for the entire log, so no pixel was written.
    EXPECT_EQ(log.size(), 1u + 31u * 48u);
}

TEST(MESymbolDrawTest, MarkersLineBreaksAndUnknownStylesDrawNothing) {
    struct Case {
        char16_t code;
        int style;
    };
    // 256 and -1 must not be cut down to a byte: 256 would become style 0 and draw the x. The line
    // break is tried with two styles because its code decides before the style does.
    const Case cases[] = {{1, 11},
                          {1, 12},
                          {0, 13},
                          {0, 254},
                          {u'x', 256},
                          {u'x', -1},
                          {MESymbol::kLineBreak, 0},
                          {MESymbol::kLineBreak, 9}};
    for (const Case& c : cases) {
        SymbolFixture f;
        EXPECT_TRUE(DrawLog(f, c.code, c.style).empty()) << c.style;
    }
}

}  // namespace
