/*
 * Draws one symbol for each listed code and style into a shared bitmap, side by side in cells 60
 * pixels wide, then counts pixels to check where ink landed and in which colour. Each symbol goes
 * through Measure, SetPosition and Draw in that order, and its box is noted before drawing. The
 * checks start only after the last symbol is drawn and the picture is saved, so the picture is
 * there to look at when an expectation fails.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/row/MESymbol.h"
#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "support/ElementPrinter.h"
#include "support/TestOutput.h"

namespace {

// Paper, text colour and element colour differ, so a pixel count can tell untouched background,
// text in the context's colour and ink in the element's colour apart.
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kElementColor = RGB(200, 30, 60);
constexpr int kCellWidth = 60;
constexpr int kTop = 40;

struct Drawn {
    std::unique_ptr<MESymbol> symbol;
    RECT box;  // where the glyph's cell lies
};

// Clips the box to the bitmap, so a cell hanging over an edge counts only its visible part. Right
// and bottom are exclusive: left 10 and right 12 cover columns 10 and 11.
int CountPixels(const Bitmap& bitmap, const RECT& box, bool (*test)(COLORREF)) {
    int n = 0;
    for (int y = std::max(0, box.top); y < std::min(bitmap.Height(), box.bottom); ++y) {
        for (int x = std::max(0, box.left); x < std::min(bitmap.Width(), box.right); ++x) {
            n += test(bitmap.GetPixel(x, y));
        }
    }
    return n;
}

// One symbol of every style drawn with the Qt raster backend, side by side; the picture is
// written next to the test output.
TEST(SymbolRasterTest, EveryStyleDrawsInk) {
    const std::pair<char16_t, int> symbols[] = {
        {u'x', 0}, {u'&', 0}, {u'+', 0}, {0, 1}, {0, 2},  {0, 3},  {0, 4},  {u'a', 5}, {0x222B, 6},
        {u'h', 6}, {u'R', 7}, {u'N', 8}, {0, 9}, {0, 10}, {1, 11}, {1, 12}, {0, 255},
    };
    const int count = static_cast<int>(std::size(symbols));
    auto bitmap = std::make_shared<Bitmap>(count * kCellWidth, 130, kPaper);
    RasterDeviceContext dc(bitmap);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBlack);

    FormulaFontSet fonts;
    fonts.SetPair(MakeLogFont(u"Times New Roman", -24),
                  MakeLogFont(u"Times New Roman", -24, FW_NORMAL, true));
    std::vector<Drawn> drawn;
    fonts.SelectInto(dc);
    for (int i = 0; i < count; ++i) {
        auto symbol = std::make_unique<MESymbol>(nullptr);
        symbol->SetCode(symbols[i].first);
        symbol->SetStyle(symbols[i].second);
        symbol->SetColor(kElementColor);
        symbol->Measure(dc, fonts, nullptr);
        // The 10 pixel margin leaves room for ink left of the origin: symbol 2 starts at x 130 in
        // the cell from 120 to 179.
        symbol->SetPosition(i * kCellWidth + 10, kTop);
        const int top = symbol->GetY() + symbol->GetBaselineShift();
        // A width of at least 1 keeps the box from being empty when a symbol measures to zero
        // width.
        const RECT box{symbol->GetX(), top, symbol->GetX() + std::max(symbol->GetWidth(), 1),
                       top + symbol->GetHeight()};
        symbol->Draw(dc, fonts, false, false);
        drawn.push_back({std::move(symbol), box});
    }
    fonts.Restore();

    // QImage wraps the bitmap's memory without copying it, so the bitmap has to outlive this
    // temporary.
    QImage(bitmap->Data(), bitmap->Width(), bitmap->Height(), bitmap->BytesPerLine(),
           QImage::Format_RGB32)
        .save(QString::fromStdString(testsupport::TestOutputPath("formula-symbol-styles.png")));

    for (const Drawn& d : drawn) {
        const std::string name = formulatest::PrintElement(*d.symbol);
        const int style = d.symbol->GetStyle();
        const int ink = CountPixels(*bitmap, d.box, [](COLORREF p) { return p != kPaper; });
        if (style == MESymbol::kStylePowerMarker || style == MESymbol::kStyleIndexMarker) {
            // Takes back the margin to cover the whole cell at full height: a box starting at 130
            // gives columns 120 up to, not including, 180. A marker must leave no ink anywhere
            // there.
            const RECT cell{d.box.left - 10, 0, d.box.left + kCellWidth - 10, bitmap->Height()};
            EXPECT_EQ(CountPixels(*bitmap, cell, [](COLORREF p) { return p != kPaper; }), 0)
                << name;
            continue;
        }
        EXPECT_GT(ink, 10) << name;
        if (style == MESymbol::kStyleSquare) {
            // Ink equal to width times height means the square is filled to its edges, with no
            // paper showing.
            EXPECT_EQ(ink, d.symbol->GetWidth() * d.symbol->GetHeight()) << name;
            EXPECT_EQ(
                bitmap->GetPixel((d.box.left + d.box.right) / 2, (d.box.top + d.box.bottom) / 2),
                kElementColor)
                << name;
        } else if (style == MESymbol::kStyleSum) {
            // The glyph's black is recoloured to the element's colour.
            EXPECT_EQ(CountPixels(*bitmap, d.box, [](COLORREF p) { return p == kBlack; }), 0);
            // Equality with the ink count also rules out blended shades, not just black.
            EXPECT_EQ(CountPixels(*bitmap, d.box, [](COLORREF p) { return p == kElementColor; }),
                      ink);
            EXPECT_EQ(bitmap->GetPixel(d.box.left + 15, d.box.top + 1), kElementColor);
        } else {
            // Glyph text is drawn in the device context's text colour.
            EXPECT_EQ(CountPixels(*bitmap, d.box, [](COLORREF p) { return p == kBlack; }), ink)
                << name;
        }
    }
}

}  // namespace
