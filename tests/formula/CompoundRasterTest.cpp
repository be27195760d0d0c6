#include <gtest/gtest.h>

#include "formula/elements/MEBrackets.h"
#include "formula/elements/MEFraction.h"
#include "formula/elements/MENRoot.h"
#include "formula/elements/MERoot.h"
#include "formula/glyphs/FormulaFontSet.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "support/KeyScript.h"
#include "support/RasterPicture.h"

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kStrokes = RGB(0, 0, 170);
constexpr int kMargin = 12;

// Every compound class in one formula: a fraction with a power and a square root, stretched
// parentheses around a continued fraction, braces as a glyph and stretched, square brackets,
// bars, angle brackets, an absolute value and a norm, an index, a power with index and an n-th
// root.
constexpr const char* kFormula =
    "a=<I:1>x^2<R>+1<D><I:6>y<R><R><R>"
    "+(<I:1>1<D>1+<I:1>1<D>x<R><R><R><R>"
    "<I:8:31>k<R><I:8:31><I:1>m<D>n<R><R><R>"
    "<I:8:32><I:1>p<D>q<R><R><R><I:8:34>v<R><I:8:38>u<R>"
    "<I:9>z<R><I:9><I:9>w<R><R>"
    "x<I:4>i<R>y<I:5>2<D>j<R><I:7>t<L><L>3<R><R><R>";

struct Drawn {
    MESequence root{nullptr};
    BitmapPtr bitmap;
};

// The formula laid out and painted as the editor paints it: black text on white, the formula's
// strokes in its colour.
void Paint(Drawn& d) {
    formulatest::PlayKeys(d.root, kFormula, nullptr);
    d.root.SetColor(kStrokes);
    FormulaFontSet fonts;
    fonts.SetPair(MakeLogFont(u"Times New Roman", -24),
                  MakeLogFont(u"Times New Roman", -24, FW_NORMAL, true));
    RasterDeviceContext measure;
    fonts.SelectInto(measure);
    d.root.Measure(measure, fonts, nullptr);
    fonts.Restore();
    d.root.SetPosition(kMargin, kMargin);
    d.bitmap = std::make_shared<Bitmap>(d.root.GetWidth() + 2 * kMargin,
                                        d.root.GetHeight() + 2 * kMargin, kPaper);
    RasterDeviceContext dc(d.bitmap);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kInk);
    fonts.SelectInto(dc);
    d.root.CaretToStart();
    d.root.Draw(dc, fonts, false, false);
    fonts.Restore();
}

using formulatest::Child;
using formulatest::Count;

TEST(CompoundRasterTest, EveryClassDrawn) {
    Drawn d;
    Paint(d);
    const Bitmap& bitmap = *d.bitmap;
    formulatest::SavePicture(bitmap, "formula-compound-elements.png");

    // The fraction bar: one row in the formula's colour from 5 pixels inside each edge.
    const auto& fraction = static_cast<const MEFraction&>(*Child(d.root, ElementType::kFraction));
    const int bar = fraction.GetY() + fraction.GetAscent() - fraction.GetAxis();
    const int barLeft = fraction.GetX() + 5;
    const int barRight = fraction.GetX() + fraction.GetWidth() - 5;
    EXPECT_EQ(Count(bitmap, {barLeft, bar, barRight, bar + 1}, kStrokes), barRight - barLeft);
    EXPECT_EQ(bitmap.GetPixel(barLeft - 1, bar), kPaper);
    EXPECT_EQ(bitmap.GetPixel(barRight, bar), kPaper);

    // The square root in the denominator: its overbar two pixels below its top, running to its
    // right edge, and the thick descent of the sign.
    const auto& root =
        static_cast<const MERoot&>(*Child(fraction.Denominator(), ElementType::kRoot));
    const int top = root.GetY() + 2;
    const int overbarStart =
        root.GetX() + root.GetDegreeWidth() + static_cast<int>(0.8 * root.GetSign().signWidth);
    const int right = root.GetX() + root.GetWidth();
    EXPECT_EQ(Count(bitmap, {overbarStart + 1, top, right, top + 1}, kStrokes),
              right - overbarStart - 1);
    // (An italic radicand may reach a pixel or two left of its row.)
    const RECT sign{root.GetX(), root.GetY(), root.Radicand().GetX() - 2,
                    root.GetY() + root.GetHeight()};
    EXPECT_GT(Count(bitmap, sign, kStrokes), 2 * root.GetHeight() / 2);
    EXPECT_EQ(Count(bitmap, sign, kInk), 0);

    // Stretched parentheses: their assembled arcs are recoloured, none of their black is left.
    const auto& parentheses =
        static_cast<const MEBrackets&>(*Child(d.root, ElementType::kBrackets));
    ASSERT_FALSE(parentheses.IsGlyphMode());
    const RECT left{parentheses.GetX(), parentheses.GetY(), parentheses.GetX() + 14,
                    parentheses.GetY() + parentheses.GetHeight()};
    EXPECT_EQ(Count(bitmap, left, kInk), 0);
    EXPECT_GT(Count(bitmap, left, kStrokes), parentheses.GetHeight());
    // Its upper arc lies in the top 10 rows, its stem below them.
    EXPECT_GT(Count(bitmap, {left.left, left.top, left.right, left.top + 10}, kStrokes), 4);

    // A brace as a glyph is text, drawn in the text colour.
    const auto& brace = static_cast<const MEBrackets&>(*Child(d.root, ElementType::kBrackets, 1));
    ASSERT_TRUE(brace.IsGlyphMode());
    const RECT glyph{brace.GetX(), brace.GetY(), brace.GetX() + brace.GetLeftWidth() + 4,
                     brace.GetY() + brace.GetHeight()};
    EXPECT_GT(Count(bitmap, glyph, kInk), 10);

    // The degree of the n-th root is drawn smaller than the radicand's letters.
    const auto& nroot = static_cast<const MENRoot&>(*Child(d.root, ElementType::kNRoot));
    EXPECT_LT(nroot.Degree().GetHeight(), nroot.Radicand().GetHeight());
}

}  // namespace
