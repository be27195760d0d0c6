#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/elements/MEArrow.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "support/ElementPrinter.h"
#include "support/LayoutFixture.h"
#include "support/ProbeElement.h"
#include "support/TreeCases.h"

namespace {

using formulatest::Box;
using formulatest::CaretPath;
using formulatest::Layout;
using formulatest::PlayKeys;
using formulatest::PrintElement;
using formulatest::ProbeElement;
using Calls = std::vector<std::string>;

const std::string kPen = "SelectPen(0,1,000000)";

// Where each exit leaves the caret, by the arrow's direction; the probe parent answers every
// exit with true.
TEST(MEArrowTest, ExitsByDirection) {
    using Exit = bool (MEObject::*)(bool);
    const Exit left = &MEObject::ChildExitLeft;
    const Exit right = &MEObject::ChildExitRight;
    const Exit up = &MEObject::ChildExitUp;
    const Exit down = &MEObject::ChildExitDown;
    const Exit end = &MEObject::ChildExitEnd;
    struct Case {
        const char* name;
        uint16_t style;
        Exit exit;
        int from;
        int caret;
        Calls parent;
        bool answer;
    };
    const std::vector<Case> cases = {
        // One row: Left stands before the arrow, Right leaves it.
        {"one row left", 0x02, left, 1, 0, {}, false},
        {"one row right", 0x02, right, 1, 1, {"ChildExitRight(0)"}, true},
        {"one row up", 0x02, up, 1, 1, {"ChildExitUp(0)"}, true},
        {"one row end", 0x02, end, 1, 1, {"ChildExitEnd(0)"}, false},
        // Two rows along a horizontal shaft: Right from the first row enters the second.
        {"horizontal right", 0x22, right, 1, 2, {}, false},
        {"horizontal left", 0x22, left, 2, 1, {}, false},
        {"horizontal right from 2", 0x22, right, 2, 2, {"ChildExitRight(0)"}, true},
        {"horizontal left from 1", 0x22, left, 1, 0, {}, false},
        {"horizontal down", 0x22, down, 1, 1, {"ChildExitDown(0)"}, true},
        {"end from 2", 0x22, end, 2, 1, {"ResetSelection"}, false},
        {"end from 2 with shift", 0x22, end, 2, 1, {}, false},
        // A vertical shaft: Down from the first row enters the second, Up comes back.
        {"vertical down", 0x24, down, 1, 2, {}, false},
        {"vertical up", 0x24, up, 2, 1, {}, false},
        {"vertical up from 1", 0x24, up, 1, 1, {"ChildExitUp(0)"}, true},
        {"vertical down from 2", 0x24, down, 2, 2, {"ChildExitDown(0)"}, true},
        {"vertical one row down", 0x04, down, 1, 1, {"ChildExitDown(0)"}, true},
        // A falling diagonal has its second row on the left: Left from the first row enters
        // it, Left from there leaves, Right goes back.
        {"falling left", 0x25, left, 1, 2, {}, false},
        {"falling left from 2", 0x25, left, 2, 0, {}, false},
        {"falling right from 2", 0x25, right, 2, 1, {}, false},
        {"falling right", 0x25, right, 1, 1, {"ChildExitRight(0)"}, true},
        {"falling one row left", 0x05, left, 1, 0, {}, false},
        // A rising diagonal walks its rows like a horizontal arrow.
        {"rising right", 0x26, right, 1, 2, {}, false},
        {"rising left", 0x26, left, 2, 1, {}, false},
        // Before the arrow.
        {"left at 0", 0x22, left, 0, 0, {"ChildExitLeft(0)"}, true},
        {"right at 0", 0x22, right, 0, 0, {}, false},
    };
    for (const Case& c : cases) {
        ProbeElement parent;
        parent.exitAnswer = true;
        MEArrow arrow(&parent, c.style);
        arrow.SetCaret(c.from);
        const bool answer = (arrow.*c.exit)(c.name == std::string("end from 2 with shift"));
        EXPECT_EQ(arrow.GetCaret(), c.caret) << c.name;
        EXPECT_EQ(parent.calls, c.parent) << c.name;
        EXPECT_EQ(answer, c.answer) << c.name;
    }
}

TEST(MEArrowTest, Directions) {
    struct Case {
        uint16_t style;
        bool rising, falling, horizontal, vertical;
    };
    const Case cases[] = {
        {0x06, true, false, true, true},    {0x09, true, false, true, true},
        {0x05, false, true, true, true},    {0x0A, false, true, true, true},
        {0x03, false, false, true, false},  {0x0C, false, false, false, true},
        {0x30, false, false, false, false},
    };
    for (const Case& c : cases) {
        MEArrow arrow(nullptr, c.style);
        EXPECT_EQ(arrow.IsRisingDiagonal(), c.rising) << c.style;
        EXPECT_EQ(arrow.IsFallingDiagonal(), c.falling) << c.style;
        EXPECT_EQ(arrow.IsDiagonal(), c.rising || c.falling) << c.style;
        EXPECT_EQ(arrow.IsHorizontal(), c.horizontal) << c.style;
        EXPECT_EQ(arrow.IsVertical(), c.vertical) << c.style;
    }
    MEArrow arrow(nullptr, 0x02);
    int length = 0;
    int span = 0;
    arrow.GetArrowSize(length, span);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(span, 6);
    EXPECT_EQ(arrow.GetType(), ElementType::kArrow);
    // With one row the caret knows one part.
    arrow.CaretToEnd();
    EXPECT_EQ(arrow.GetCaret(), 1);
    EXPECT_EQ(MEArrow(nullptr, 0x22).GetPartCount(), 2);
}

TEST(MEArrowTest, CaretWalkByKeys) {
    formulatest::ExpectTrees(
        "",
        {
            {"right into the second row", "<I:37:22>a<R>b", "S[a22(S[a],S[b|])]", "0/2/1"},
            {"right out of it", "<I:37:22>a<R>b<R>", "S[a22(S[a],S[b])|]", "1"},
            {"up in a vertical arrow", "<I:37:24>a<D>b<U>", "S[a24(S[a|],S[b])]", "0/1/1"},
            {"right back in a falling one", "<I:37:25>a<L><L>b<R>", "S[a25(S[|a],S[b])]", "0/1/0"},
            // Entering from the right lands at the end of the last row.
            {"entered from the right", "<I:37:22>a<R>b<R><L>", "S[a22(S[a],S[b|])]", "0/2/1"},
        });
}

// The text rows are measured in the formula's fonts at 0.72 (-11 and -14): a digit is 5 wide
// and 13 high (ascent 10), and so is an empty row's box.
TEST(MEArrowTest, Geometry) {
    struct Case {
        const char* keys;
        const char* box;
        const char* first;
        const char* second;  // "" without a second row
        const char* origin;
    };
    const Case cases[] = {
        // A right arrow with its row above: 10 + 5 + 4 wide; the shaft 0.3 x 16 above the
        // baseline.
        {"<I:37:2>1", "0,0 19x22+1", "7,2 5x10+3", "", "2,15"},
        // The row below the shaft: the ascent leaves the row out.
        {"<I:37:12>1", "0,0 19x9+14", "7,8 5x10+3", "", "2,2"},
        // Two rows, one on each side, each centred.
        {"<I:37:23>1<R>22", "0,0 24x22+14", "9,2 5x10+3", "7,21 10x10+3", "2,15"},
        {"<I:37:24>1<D>2", "0,0 24x15+8", "2,5 5x10+3", "17,5 5x10+3", "7,2"},
        {"<I:37:14>1", "0,0 19x15+8", "12,5 5x10+3", "", "2,2"},
        // Diagonals: m = 13 (the rows' largest side), L = 10.
        {"<I:37:6>1", "0,0 40x30+10", "2,2 5x10+3", "", "2,2"},
        {"<I:37:16>1", "0,0 40x30+10", "25,25 5x10+3", "", "2,2"},
        {"<I:37:5>1", "0,0 40x30+10", "25,12 5x10+3", "", "2,2"},
        {"<I:37:25>1<L><L>2", "0,0 40x30+10", "25,12 5x10+3", "2,15 5x10+3", "2,2"},
    };
    for (const Case& c : cases) {
        Layout f;
        auto& arrow = static_cast<MEArrow&>(*f.Build(c.keys).GetAt(0));
        EXPECT_EQ(Box(arrow), c.box) << c.keys;
        EXPECT_EQ(arrow.GetHitWidth(), arrow.GetWidth() - 1) << c.keys;
        EXPECT_EQ(Box(arrow.FirstRow()), c.first) << c.keys;
        if (*c.second) {
            EXPECT_EQ(Box(arrow.SecondRow()), c.second) << c.keys;
        }
        int x = 0;
        int y = 0;
        arrow.GetOrigin(x, y);
        EXPECT_EQ(std::to_string(x) + "," + std::to_string(y), c.origin) << c.keys;
    }
    // The shaft rises by 0.3 of the element before the arrow (x: 25 high, so 7).
    Layout f;
    auto& after = static_cast<MEArrow&>(*f.Build("x<I:37:2>1").GetAt(1));
    EXPECT_EQ(after.GetAscent(), 3 + 2 + 13 + 7);
    // The script fonts: -16 and -20 become -11 and -14.
    EXPECT_EQ(after.GetScriptFontSet().GetHeight(0), 11);
    EXPECT_EQ(after.GetScriptFontSet().GetHeight(1), 14);
    // No direction bit: the extent stays as it was.
    auto& none = static_cast<MEArrow&>(*f.Build("<I:37:10>1").GetAt(0));
    EXPECT_EQ(Box(none), "0,0 0x0+0");
}

TEST(MEArrowTest, Strokes) {
    struct Case {
        const char* keys;
        Calls strokes;
    };
    const std::vector<Case> cases = {
        // The head from (xEnd - 5, Y + 1) to (xEnd, Y + 3) to (xEnd - 5, Y + 5).
        {"<I:37:2>1",
         {kPen, "MoveTo(2,18)", "LineTo(17,18)", "MoveTo(12,16)", "LineTo(17,18)", "LineTo(12,20)",
          kPen}},
        {"<I:37:3>1",
         {kPen, "MoveTo(2,18)", "LineTo(17,18)", "MoveTo(7,16)", "LineTo(2,18)", "LineTo(7,20)",
          "MoveTo(12,16)", "LineTo(17,18)", "LineTo(12,20)", kPen}},
        {"<I:37:24>1<D>2",
         {kPen, "MoveTo(12,2)", "LineTo(12,21)", "MoveTo(8,7)", "LineTo(12,2)", "LineTo(16,7)",
          kPen}},
        {"<I:37:8>1",
         {kPen, "MoveTo(12,2)", "LineTo(12,21)", "MoveTo(8,16)", "LineTo(12,21)", "LineTo(16,16)",
          kPen}},
        // A rising diagonal, 2 x 13 + 10 along each side.
        {"<I:37:6>1",
         {kPen, "MoveTo(38,2)", "LineTo(2,38)", "MoveTo(33,2)", "LineTo(38,2)", "LineTo(38,7)",
          kPen}},
        {"<I:37:9>1",
         {kPen, "MoveTo(38,2)", "LineTo(2,38)", "MoveTo(2,33)", "LineTo(2,38)", "LineTo(7,38)",
          kPen}},
        {"<I:37:5>1",
         {kPen, "MoveTo(2,2)", "LineTo(38,38)", "MoveTo(7,2)", "LineTo(2,2)", "LineTo(2,7)", kPen}},
        {"<I:37:A>1",
         {kPen, "MoveTo(2,2)", "LineTo(38,38)", "MoveTo(38,33)", "LineTo(38,38)", "LineTo(33,38)",
          kPen}},
        {"<I:37:10>1", {kPen, kPen}},
    };
    for (const Case& c : cases) {
        Layout f;
        MEObject& arrow = *f.Build(c.keys).GetAt(0);
        EXPECT_EQ(f.Drawn(arrow, {"SelectPen(0,1", "MoveTo", "LineTo"}), c.strokes) << c.keys;
    }
}

TEST(MEArrowTest, HitTest) {
    Layout f;
    // One row: a point in the row, then the right margin leaves the arrow.
    f.Build("<I:37:2>12");
    auto& one = static_cast<MEArrow&>(*f.root->GetAt(0));
    f.root->SetCaret(0);
    EXPECT_EQ(one.HitTest(0, 5, false), 1);
    EXPECT_EQ(one.GetCaret(), 0);
    EXPECT_EQ(one.HitTest(8, 5, false), 1);
    EXPECT_EQ(CaretPath(*f.root), "0/1/0");
    EXPECT_EQ(one.HitTest(one.GetWidth() - 1, 5, false), 1);
    EXPECT_EQ(CaretPath(*f.root), "1");

    // Two rows over and under a horizontal shaft: above the shaft the first row, below it the
    // second, at the very bottom out past the arrow.
    f.Build("<I:37:22>1<R>2");
    auto& two = static_cast<MEArrow&>(*f.root->GetAt(0));
    f.root->SetCaret(0);
    EXPECT_EQ(two.HitTest(8, 3, false), 1);
    EXPECT_EQ(two.GetCaret(), 1);
    EXPECT_EQ(two.HitTest(8, two.GetHeight() - 5, false), 1);
    EXPECT_EQ(two.GetCaret(), 2);
    EXPECT_EQ(two.HitTest(8, two.GetHeight() - 1, false), 1);
    EXPECT_EQ(CaretPath(*f.root), "1");

    // A vertical arrow with two rows chooses the side; a diagonal one takes no hit.
    f.Build("<I:37:24>1<D>2");
    auto& vertical = static_cast<MEArrow&>(*f.root->GetAt(0));
    EXPECT_EQ(vertical.HitTest(3, 5, false), 1);
    EXPECT_EQ(vertical.GetCaret(), 1);
    EXPECT_EQ(vertical.HitTest(12, 5, false), 1);
    EXPECT_EQ(vertical.GetCaret(), 2);
    f.Build("<I:37:26>1");
    auto& diagonal = static_cast<MEArrow&>(*f.root->GetAt(0));
    EXPECT_EQ(diagonal.HitTest(10, 10, false), 1);
    EXPECT_EQ(diagonal.GetCaret(), 1);
}

TEST(MEArrowTest, EqualityAndSearch) {
    MESequence a(nullptr);
    PlayKeys(a, "<I:37:22>x<R>y", nullptr);
    MESequence b(nullptr);
    PlayKeys(b, "<I:37:23>x<R>y", nullptr);
    EXPECT_FALSE(a.GetAt(0)->IsEqual(*b.GetAt(0)));
    EXPECT_TRUE(a.GetAt(0)->IsEqual(*a.GetAt(0)->Clone()));
    EXPECT_EQ(a.GetAt(0)->ComputeHash(), 3 * 'x' + 3 * 'y');
    auto& arrow = static_cast<MEArrow&>(*a.GetAt(0));
    MESequence y(nullptr);
    PlayKeys(y, "y", nullptr);
    MESequence x(nullptr);
    PlayKeys(x, "x", nullptr);
    // Backwards as forwards: the first row, then the second.
    ASSERT_NE(arrow.FindNext(y, false, false, true, false), nullptr);
    EXPECT_EQ(arrow.GetCaret(), 2);
    ASSERT_NE(arrow.FindNext(x, false, false, true, false), nullptr);
    EXPECT_EQ(arrow.GetCaret(), 1);
    arrow.SetCaret(0);
    EXPECT_EQ(arrow.FindNext(x, false, false, true, false), nullptr);
    EXPECT_EQ(arrow.FindFirstOfType(ElementType::kSymbol), arrow.FirstRow().GetAt(0));
}

}  // namespace
