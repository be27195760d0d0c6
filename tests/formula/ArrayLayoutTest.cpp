#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/elements/MELines.h"
#include "formula/elements/MEMatrix.h"
#include "formula/elements/MESeriesTable.h"
#include "formula/elements/MESystem.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "support/ElementPrinter.h"
#include "support/LayoutFixture.h"

namespace {

using formulatest::Box;
using formulatest::Layout;
using Calls = std::vector<std::string>;

const std::string kPen = "SelectPen(0,1,000000)";
const std::string kThickPen = "SelectPen(0,2,000000)";
const std::string kDottedPen = "SelectPen(2,1,000000)";
// The dotted box of an empty row, and the pen put back after it.
const Calls kEmptyBox = {"SelectPen(2,1,FF0000)", "SelectPen(0,1,000000)"};

std::vector<std::string> Boxes(const MECompound& element) {
    std::vector<std::string> boxes;
    for (int k = 1; k <= element.GetPartCount(); ++k) boxes.push_back(Box(*element.GetPart(k)));
    return boxes;
}

// Digits measure 8 wide, ascent 16 and descent 4 in the fixture's entry 0.
TEST(ArrayLayoutTest, MatrixWithBrackets) {
    Layout f;
    auto& m = static_cast<MEMatrix&>(*f.Build("<I:12:0:2:2>1<R>2<R>3<R>45").GetAt(0));
    // Columns 8 and 16 wide, 10 apart, 13 for each bracket, less 6: 64. The baseline lies
    // halfway between the rows' baselines: 16 + (40 - 16 - 4) / 2 + 2 above it.
    EXPECT_EQ(Box(m), "0,0 64x28+16");
    EXPECT_EQ(m.GetHitWidth(), 58);
    EXPECT_EQ(m.GetColumnWidths(), (std::vector<int>{8, 16}));
    EXPECT_EQ(m.GetRowAscents(), (std::vector<int>{16, 16}));
    EXPECT_EQ(m.GetRowDescents(), (std::vector<int>{4, 4}));
    // Centred in their columns, on their row's baseline, 2 pixels inside the brackets' room.
    EXPECT_EQ(Boxes(m), (std::vector<std::string>{"15,2 8x16+4", "37,2 8x16+4", "15,22 8x16+4",
                                                  "33,22 16x16+4"}));
    const Calls corner = {"mem1:SelectBitmap(10,10)", "mem1:BitBlt(0,0,10,10,other,0,0,SRCAND)"};
    EXPECT_EQ(f.Strokes(m), (Calls{kThickPen,
                                   "CreateCompatibleDC(mem1)",
                                   "mem1:SelectBitmap(10,10)",
                                   "mem1:BitBlt(0,0,10,10,other,0,0,SRCAND)",
                                   "BitBlt(2,2,10,10,mem1,0,0,SRCCOPY)",
                                   "CreateCompatibleDC(mem2)",
                                   "mem2:SelectBitmap(10,10)",
                                   "mem2:BitBlt(0,0,10,10,other,0,0,SRCAND)",
                                   "BitBlt(2,32,10,10,mem2,0,0,SRCCOPY)",
                                   "CreateCompatibleDC(mem3)",
                                   "mem3:SelectBitmap(10,10)",
                                   "mem3:BitBlt(0,0,10,10,other,0,0,SRCAND)",
                                   "BitBlt(52,2,10,10,mem3,0,0,SRCCOPY)",
                                   "CreateCompatibleDC(mem4)",
                                   "mem4:SelectBitmap(10,10)",
                                   "mem4:BitBlt(0,0,10,10,other,0,0,SRCAND)",
                                   "BitBlt(52,32,10,10,mem4,0,0,SRCCOPY)",
                                   "MoveTo(3,12)",
                                   "LineTo(3,32)",
                                   "MoveTo(61,12)",
                                   "LineTo(61,32)",
                                   kPen}));

    // Left and right alignment; a value no command sets leaves the cells where they were.
    const struct {
        int alignment;
        const char* second;
    } placements[] = {{0, "33,2 8x16+4"}, {2, "41,2 8x16+4"}, {1, "37,2 8x16+4"}};
    for (const auto& p : placements) {
        f.root->TableCommand(6 + p.alignment, -1, -1);
        m.SetPosition(0, 0);
        EXPECT_EQ(Box(*m.GetCellAt(1)), p.second) << p.alignment;
    }
}

TEST(ArrayLayoutTest, MatrixWithoutBrackets) {
    Layout f;
    f.root = std::make_unique<MESequence>(nullptr);
    MEObjectParameter request(ElementType::kMatrix);
    request.Flag = 0;
    request.Rows = 1;
    request.Columns = 2;
    f.root->Insert(request);
    auto& m = static_cast<MEMatrix&>(*f.root->GetAt(0));
    // Two empty cells, each as wide as the empty-slot box (8).
    m.Measure(f.dc, f.fonts, nullptr);
    m.SetPosition(0, 0);
    EXPECT_EQ(Box(m), "0,0 30x18+6");
    EXPECT_EQ(m.GetHitWidth(), 30);
    EXPECT_EQ(Boxes(m), (std::vector<std::string>{"2,2 8x16+4", "20,2 8x16+4"}));
    EXPECT_EQ(f.Drawn(m, {"MoveTo", "LineTo", "BitBlt"}), Calls{});
}

// A layout cache whose size no longer fits the grid (a command since the last measure, or a
// stored one) is made again from the cells before they are placed or drawn.
TEST(ArrayLayoutTest, LayoutCachesFollowTheGrid) {
    Layout f;
    auto& m = static_cast<MEMatrix&>(*f.Build("<I:12:0:2:2>1<R>2<R>3<R>45").GetAt(0));
    f.root->TableCommand(0, -1, -1);
    m.SetPosition(0, 0);
    EXPECT_EQ(m.GetColumnWidths(), (std::vector<int>{8, 16, 0}));
    f.root->TableCommand(5, -1, -1);
    f.Strokes(m);
    EXPECT_EQ(m.GetRowAscents(), (std::vector<int>{16}));

    auto& table = static_cast<MESeriesTable&>(*f.Build("<I:13:0:0:2>").GetAt(0));
    f.root->TableCommand(0, -1, -1);
    f.Strokes(table);
    EXPECT_EQ(table.GetColumnWidths().size(), 3u);
}

TEST(ArrayLayoutTest, SeriesTable) {
    Layout f;
    auto& t = static_cast<MESeriesTable&>(*f.Build("<I:13:0:0:3>5<R>67").GetAt(0));
    // Columns 8, 16 and 8 (the empty value's box), 10 apart, and 10 more; the baseline in the
    // middle of the two rows, 10 pixels of room above and below.
    EXPECT_EQ(Box(t), "0,0 72x30+30");
    EXPECT_EQ(t.GetHitWidth(), 70);
    EXPECT_EQ(Boxes(t),
              (std::vector<std::string>{"10,10 8x16+4", "32,10 8x16+4", "54,10 8x16+4",
                                        "10,30 8x16+4", "28,30 16x16+4", "54,30 8x16+4"}));
    Calls strokes = f.Strokes(t);
    ASSERT_GT(strokes.size(), 2u);
    EXPECT_EQ(Calls(strokes.begin(), strokes.begin() + 2), kEmptyBox);
    strokes.erase(strokes.begin(), strokes.begin() + 2);
    EXPECT_EQ(strokes, (Calls{kPen, "MoveTo(5,10)", "LineTo(67,10)", "MoveTo(5,30)",
                              "LineTo(67,30)", "MoveTo(5,50)", "LineTo(67,50)", "MoveTo(5,10)",
                              "LineTo(5,50)", "MoveTo(23,10)", "LineTo(23,50)", "MoveTo(49,10)",
                              "LineTo(49,50)", "MoveTo(67,10)", "LineTo(67,50)", kPen}));
}

TEST(ArrayLayoutTest, Systems) {
    Layout f;
    auto& braces = static_cast<MESystem&>(*f.Build("<I:10>1<D>2").GetAt(0));
    // Rows 20 high, 30 wider than the widest; the baseline halfway between the rows' baselines.
    EXPECT_EQ(Box(braces), "0,0 38x26+14");
    EXPECT_EQ(braces.GetHitWidth(), 33);
    EXPECT_EQ(Boxes(braces), (std::vector<std::string>{"20,0 8x16+4", "20,20 8x16+4"}));
    // The brace's pieces on a 20-pixel strip as high as the element; the stem joins them.
    EXPECT_EQ(
        f.Strokes(braces),
        (Calls{"CreateCompatibleDC(mem1)", "mem1:SelectBitmap(20,40)",
               "mem1:BitBlt(8,0,10,10,other,0,0,SRCAND)",
               "mem1:BitBlt(0,10,10,20,other,0,0,SRCAND)",
               "mem1:BitBlt(8,30,10,10,other,0,0,SRCAND)", "BitBlt(0,0,20,40,mem1,0,0,SRCCOPY)",
               kThickPen, "MoveTo(9,10)", "LineTo(9,11)", "MoveTo(9,29)", "LineTo(9,30)", kPen,
               kDottedPen, "MoveTo(33,0)", "LineTo(33,40)", kPen}));
    // A taller brace: q = (60 - 40) / 2.
    auto& tall = static_cast<MESystem&>(*f.Build("<I:10>1<D>2<NL>3").GetAt(0));
    const Calls strokes = f.Strokes(tall);
    EXPECT_EQ(Calls(strokes.begin() + 6, strokes.begin() + 11),
              (Calls{kThickPen, "MoveTo(9,10)", "LineTo(9,21)", "MoveTo(9,39)", "LineTo(9,50)"}));

    auto& bracket = static_cast<MESystem&>(*f.Build("<I:11>1<D>2").GetAt(0));
    EXPECT_EQ(f.Strokes(bracket),
              (Calls{kThickPen, "MoveTo(13,4)", "LineTo(6,4)", "LineTo(6,36)", "LineTo(13,36)",
                     kPen, kDottedPen, "MoveTo(33,0)", "LineTo(33,40)", kPen}));
    // Other forms draw no delimiter.
    bracket.SetForm(2);
    EXPECT_EQ(bracket.GetType(), ElementType::kSystemBracket);
    EXPECT_EQ(f.Strokes(bracket), (Calls{kDottedPen, "MoveTo(33,0)", "LineTo(33,40)", kPen}));
}

TEST(ArrayLayoutTest, Lines) {
    Layout f;
    // One line is lower than 40 pixels: the element is 40 high, its line at its top.
    auto& one = static_cast<MELines&>(*f.Build("<I:39>1").GetAt(0));
    EXPECT_EQ(Box(one), "0,0 38x20+20");
    EXPECT_EQ(Box(*one.GetLine(0)), "20,0 8x16+4");
    EXPECT_EQ(f.Strokes(one), (Calls{kDottedPen, "MoveTo(5,0)", "LineTo(5,40)", "MoveTo(33,0)",
                                     "LineTo(33,40)", kPen}));
    auto& three = static_cast<MELines&>(*f.Build("<I:39>1<NL>234<NL>5").GetAt(0));
    EXPECT_EQ(Box(three), "0,0 54x36+24");
    EXPECT_EQ(Boxes(three),
              (std::vector<std::string>{"20,0 8x16+4", "20,20 24x16+4", "20,40 8x16+4"}));
}

}  // namespace
