#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "formula/elements/MEArrow.h"
#include "formula/elements/MEMatrix.h"
#include "formula/elements/MESeriesTable.h"
#include "formula/elements/MESystem.h"
#include "formula/elements/MEVector.h"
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
constexpr int kLineGap = 16;

// Every class of this family, a line of formulas each: matrices with and without brackets and
// a series table; systems with a brace and a bracket, and lines; the vector accents over and
// under their rows; arrows of every direction with their text rows, and stacked rows.
const char* const kLines[] = {
    "A=<I:12:0:2:2>a<R>b<I:36:0>x<R><R>c<R><I:1>1<D>d<R><R><R>,"
    "<I:12:0:3:3>1<R>0<R>0<R>0<R>1<R>0<R>0<R>0<R>1<R><R>"
    "<I:13:0:0:4>1<R><I:1>1<D>2<R><R><I:1>1<D>3<R><R><I:1>1<D>4",
    "<I:10>x+y=1<D>x-y=3<NL>z=<I:6>2<R><R><R>"
    "f(x<R>=<I:11>x,x>0<D>-x,x<LT>0<R><R>"
    "<I:39>a=b<NL>b=c<NL>a=c",
    "<I:36:0>AB<R><I:36:1>v<R><I:36:2>xy<R><I:36:3>z<R><I:36:4>w<R><I:36:5>abc<R>"
    "<I:36:6>abc<R><I:36:7>xyz<R><I:36:8>a+b+c<R><I:36:9>x<R><I:36:A>y<R><I:36:B>z<R>"
    "<I:36:48>a+b+c<R><I:36:47>xyz<R><I:36:46>uv<R><I:36:40>x",
    "A<I:37:2>f<R>B<I:37:3>f<R>C<I:37:22>f<R>g<R>D<I:37:12>h<R>E<I:37:24>u<D>v<R>F"
    "<I:37:6>p<R>G<I:37:5>q<R>H<I:37:A>r<R>I<I:37:9>s<R>J"
    "<I:38:3>x+y<U>n<D><D>k=1<R><I:38:1>lim<U>n<R><I:38:2>sum<D>i",
};

struct Painted {
    std::vector<std::unique_ptr<MESequence>> lines;
    BitmapPtr bitmap;
};

FormulaFontSet Fonts() {
    FormulaFontSet fonts;
    fonts.SetPair(MakeLogFont(u"Times New Roman", -24),
                  MakeLogFont(u"Times New Roman", -24, FW_NORMAL, true));
    return fonts;
}

// The formulas laid out one under another and painted as the editor paints them: black text
// on white, the strokes in the formula's colour.
Painted Paint() {
    Painted p;
    FormulaFontSet fonts = Fonts();
    RasterDeviceContext measure;
    int width = 0;
    int height = kMargin;
    for (const char* keys : kLines) {
        auto root = std::make_unique<MESequence>(nullptr);
        formulatest::PlayKeys(*root, keys, nullptr);
        root->SetColor(kStrokes);
        fonts.SelectInto(measure);
        root->Measure(measure, fonts, nullptr);
        fonts.Restore();
        root->SetPosition(kMargin, height);
        height += root->GetHeight() + kLineGap;
        width = std::max(width, root->GetWidth());
        p.lines.push_back(std::move(root));
    }
    p.bitmap = std::make_shared<Bitmap>(width + 2 * kMargin, height, kPaper);
    RasterDeviceContext dc(p.bitmap);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kInk);
    for (auto& root : p.lines) {
        fonts.SelectInto(dc);
        root->CaretToStart();
        root->Draw(dc, fonts, false, false);
        fonts.Restore();
    }
    return p;
}

using formulatest::Child;
using formulatest::Count;

RECT Left(const MEObject& e, int width) {
    return {e.GetX(), e.GetY(), e.GetX() + width, e.GetY() + e.GetHeight()};
}

TEST(ArrayRasterTest, EveryClassDrawn) {
    Painted p = Paint();
    const Bitmap& bitmap = *p.bitmap;
    formulatest::SavePicture(bitmap, "formula-array-elements.png");

    // The matrix's curved corners are recoloured glyph pieces, its sides strokes: no black in
    // the bracket's room, and a side as high as the element less its corners.
    const auto& matrix = static_cast<const MEMatrix&>(*Child(*p.lines[0], ElementType::kMatrix));
    EXPECT_EQ(Count(bitmap, Left(matrix, 6), kInk), 0);
    EXPECT_GE(Count(bitmap, Left(matrix, 6), kStrokes), 2 * (matrix.GetHeight() - 24));
    EXPECT_GT(Count(bitmap,
                    {matrix.GetX() + 2, matrix.GetY() + 2, matrix.GetX() + 12, matrix.GetY() + 12},
                    kStrokes),
              4);
    // The series table's rules: the top rule runs across the table.
    const auto& table =
        static_cast<const MESeriesTable&>(*Child(*p.lines[0], ElementType::kSeriesTable));
    const int rule = table.GetY() + 10;
    EXPECT_EQ(Count(bitmap, {table.GetX() + 5, rule, table.GetX() + table.GetWidth() - 5, rule + 1},
                    kStrokes),
              table.GetWidth() - 10);
    EXPECT_EQ(table.GetColumnCount(), 4);

    // The system's brace: ends and middle from the glyph cache, recoloured, and its stem.
    const auto& system = static_cast<const MESystem&>(*Child(*p.lines[1], ElementType::kSystem));
    EXPECT_EQ(system.GetCount(), 3);
    EXPECT_EQ(Count(bitmap, Left(system, 20), kInk), 0);
    EXPECT_GT(Count(bitmap, Left(system, 20), kStrokes), system.GetHeight());
    // The square bracket of the other system.
    const auto& cases =
        static_cast<const MESystem&>(*Child(*p.lines[1], ElementType::kSystemBracket));
    EXPECT_GE(Count(bitmap,
                    {cases.GetX() + 5, cases.GetY() + 4, cases.GetX() + 7,
                     cases.GetY() + cases.GetHeight() - 4},
                    kStrokes),
              cases.GetHeight() - 8);

    // A right arrow over its row: a shaft in the formula's colour above the content.
    const auto& arrow = static_cast<const MEVector&>(*Child(*p.lines[2], ElementType::kVector));
    const int shaft = Count(
        bitmap,
        {arrow.GetX(), arrow.GetY(), arrow.GetX() + arrow.GetWidth(), arrow.Content().GetY() + 1},
        kStrokes);
    EXPECT_GE(shaft, arrow.Content().GetWidth());
    // The dots are text, in the text colour.
    const auto& dots = static_cast<const MEVector&>(*Child(*p.lines[2], ElementType::kVector, 9));
    EXPECT_EQ(dots.GetKind(), 9);
    EXPECT_GT(Count(bitmap,
                    {dots.GetX(), dots.GetY() - 20, dots.GetX() + dots.GetWidth(),
                     dots.Content().GetY() + 4},
                    kInk),
              2);

    // The horizontal arrow: its shaft is one row of the colour, from the origin on.
    const auto& right = static_cast<const MEArrow&>(*Child(*p.lines[3], ElementType::kArrow));
    int x = 0;
    int y = 0;
    right.GetOrigin(x, y);
    const int middle = y + 3;
    EXPECT_EQ(Count(bitmap, {x, middle, x + right.GetWidth() - 8, middle + 1}, kStrokes),
              right.GetWidth() - 8);
}

}  // namespace
