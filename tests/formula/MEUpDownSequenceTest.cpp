#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/elements/MEUpDownSequence.h"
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

TEST(MEUpDownSequenceTest, PartNumbering) {
    struct Case {
        uint16_t style;
        int count;
        int upper;  // the upper row's number, -1 when absent
        int lower;
    };
    const Case cases[] = {{0, 1, -1, -1}, {1, 2, 2, -1}, {2, 2, -1, 2}, {3, 3, 2, 3}};
    for (const Case& c : cases) {
        MEUpDownSequence e(nullptr, c.style);
        EXPECT_EQ(e.GetPartCount(), c.count) << c.style;
        EXPECT_EQ(e.GetPartIndex(&e.MainRow()), 1) << c.style;
        EXPECT_EQ(e.GetPartIndex(&e.UpperRow()), c.upper) << c.style;
        EXPECT_EQ(e.GetPartIndex(&e.LowerRow()), c.lower) << c.style;
        EXPECT_EQ(e.GetPartIndex(nullptr), -1) << c.style;
        EXPECT_EQ(e.GetPart(0), nullptr) << c.style;
        EXPECT_EQ(e.GetPart(c.count + 1), nullptr) << c.style;
        EXPECT_EQ(e.FirstPart(), &e.MainRow());
        EXPECT_EQ(e.SecondPart(), &e.UpperRow());
        EXPECT_EQ(e.ThirdPart(), &e.LowerRow());
    }
}

TEST(MEUpDownSequenceTest, CaretWalk) {
    formulatest::ExpectTrees(
        "", {
                {"through every row", "<I:38:3>1<U>2<D><D>3", "S[d3(S[1],S[2],S[3|])]", "0/3/1"},
                // Up from the lower row goes to the main row's start, Up again into the upper row.
                {"up from the lower row", "<I:38:3>1<D>3<U>", "S[d3(S[|1],S[],S[3])]", "0/1/0"},
                {"up from the main row", "<I:38:3>1<D>3<U><U>", "S[d3(S[1],S[|],S[3])]", "0/2/0"},
                // Style 2: Up from the main row leaves the element, Down enters the lower row.
                {"no upper row", "<I:38:2>1<D>3<U><U>", "S[d2(S[|1],S[],S[3])]", "0/1/0"},
                // Left out of any row stands before the element, Right leaves it.
                {"left", "x<I:38:3>1<U>2<H><L>", "S[x|d3(S[1],S[2],S[])]", "1"},
                {"right", "<I:38:3>1<U>2<R>", "S[d3(S[1],S[2],S[])|]", "1"},
                // End goes to the last row, then on.
                {"end", "<I:38:3>1<U>2<D><D>3<U><E><E>", "S[d3(S[1],S[2],S[3|])]", "0/3/1"},
                {"end and on", "<I:38:1>1<E><E>", "S[d1(S[1],S[],S[])|]", "1"},
                // Entering from the right lands at the end of the last row present.
                {"entered from the right", "<I:38:1>1<R><L>", "S[d1(S[1],S[|],S[])]", "0/2/0"},
            });
    // Up from the upper row and Down from the lower row are the enclosing row's.
    MESequence root(nullptr);
    PlayKeys(root, "<I:38:3>1<U>", nullptr);
    EXPECT_TRUE(root.MoveUp(false));
    EXPECT_EQ(CaretPath(root), "0/2/0");
}

TEST(MEUpDownSequenceTest, RequestsAndSelection) {
    ProbeElement parent;
    MEUpDownSequence e(&parent, 3);
    for (int caret : {0, 1}) {
        e.SetCaret(caret);
        e.InsertCharHere(u'q', 0);
        int handled = 0;
        e.NewLineHere(handled);
        EXPECT_FALSE(e.BackspaceHere());
        EXPECT_FALSE(e.DeleteHere());
        e.InsertHere(MEObjectParameter(ElementType::kAbs));
    }
    EXPECT_TRUE(parent.calls.empty());
    // Nothing is copied from before the element.
    e.SetCaret(0);
    std::unique_ptr<MESequence> out;
    EXPECT_EQ(e.CopySelection(out), 0);

    // A selection only counts in the rows present.
    MEUpDownSequence upperOnly(nullptr, 1);
    PlayKeys(upperOnly.LowerRow(), "ab<S-L>", nullptr);
    EXPECT_FALSE(upperOnly.HasSelection());
    PlayKeys(upperOnly.UpperRow(), "ab<S-L>", nullptr);
    EXPECT_TRUE(upperOnly.HasSelection());
    // Only the rows present are sent to their start, cleared and coloured.
    upperOnly.SetColor(RGB(1, 2, 3));
    upperOnly.CaretToStart();
    EXPECT_EQ(PrintElement(upperOnly.UpperRow()), "S[|a,b]");
    EXPECT_EQ(upperOnly.LowerRow().GetCaret(), 1);
    EXPECT_EQ(upperOnly.UpperRow().GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(upperOnly.LowerRow().GetColor(), RGB(0, 0, 0));
}

// The limit rows use the formula's fonts at 0.7 (-11 and -14): a digit there is 5 wide and 13
// high (ascent 10); the main row's digit 8 wide and 20 high (ascent 16).
TEST(MEUpDownSequenceTest, Geometry) {
    Layout f;
    auto& e = static_cast<MEUpDownSequence&>(*f.Build("<I:38:3>1<U>2<D><D>3").GetAt(0));
    EXPECT_EQ(Box(e), "0,0 18x32+20");
    EXPECT_EQ(e.GetHitWidth(), 16);
    EXPECT_EQ(Box(e.UpperRow()), "6,3 5x10+3");
    EXPECT_EQ(Box(e.MainRow()), "5,16 8x16+4");
    EXPECT_EQ(Box(e.LowerRow()), "6,36 5x10+3");
    EXPECT_EQ(e.GetLimitFontSet()->GetHeight(0), 11);
    EXPECT_EQ(e.GetLimitFontSet()->GetHeight(1), 14);

    // An upper row wider than the main row moves the rows right so that it starts 5 in; an
    // absent row counts as nothing.
    auto& wide = static_cast<MEUpDownSequence&>(*f.Build("<I:38:1>1<U>222").GetAt(0));
    EXPECT_EQ(Box(wide), "0,0 25x32+7");
    EXPECT_EQ(Box(wide.UpperRow()), "5,3 15x10+3");
    EXPECT_EQ(Box(wide.MainRow()), "8,16 8x16+4");
    EXPECT_EQ(wide.LowerRow().GetWidth(), 0);

    // Formula fonts of -24 and -16 give -16 and -11.
    formulatest::SymbolFixture big(-24, -16);
    MEUpDownSequence alone(nullptr, 3);
    alone.Measure(big.dc, big.fonts, nullptr);
    EXPECT_EQ(alone.GetLimitFontSet()->GetHeight(0), 16);
    EXPECT_EQ(alone.GetLimitFontSet()->GetHeight(1), 11);
}

TEST(MEUpDownSequenceTest, FrameAboutTheMainRow) {
    Layout f;
    MEObject& e = *f.Build("<I:38:3>1").GetAt(0);
    // Grey, 3 pixels about the main row, only while the caret is in it and it is not empty
    // (the empty rows above and below show their own boxes).
    EXPECT_EQ(f.Drawn(e, {"SelectPen(0,1,808080)", "Rectangle(2,"}),
              (Calls{"SelectPen(0,1,808080)", "Rectangle(2,13,17,39)"}));
    e.SetCaret(2);
    EXPECT_EQ(f.Drawn(e, {"SelectPen(0,1,808080)", "Rectangle(2"}), Calls{});
    MEObject& empty = *f.Build("<I:38:3>").GetAt(0);
    EXPECT_EQ(f.Drawn(empty, {"SelectPen(0,1,808080)"}), Calls{});
}

TEST(MEUpDownSequenceTest, HitTest) {
    Layout f;
    auto& e = static_cast<MEUpDownSequence&>(*f.Build("<I:38:3>1<U>2<D><D>3").GetAt(0));
    f.root->SetCaret(0);
    EXPECT_EQ(e.HitTest(1, 20, false), 1);
    EXPECT_EQ(e.GetCaret(), 0);
    EXPECT_EQ(e.HitTest(8, 5, false), 1);
    EXPECT_EQ(e.GetCaret(), 2);
    EXPECT_EQ(e.HitTest(8, 40, false), 1);
    EXPECT_EQ(e.GetCaret(), 3);
    EXPECT_EQ(e.HitTest(8, 25, false), 1);
    EXPECT_EQ(e.GetCaret(), 1);
    // A click near the right edge moves the caret past the element from its last row's end.
    EXPECT_EQ(e.HitTest(e.GetWidth() - 2, 25, false), 1);
    EXPECT_EQ(CaretPath(*f.root), "1");
    EXPECT_EQ(e.LowerRow().GetCaret(), 1);
}

TEST(MEUpDownSequenceTest, EqualitySearchAndHash) {
    MESequence a(nullptr);
    PlayKeys(a, "<I:38:3>x<U>x<D><D>x", nullptr);
    MESequence b(nullptr);
    PlayKeys(b, "<I:38:1>x<U>x", nullptr);
    auto& e = static_cast<MEUpDownSequence&>(*a.GetAt(0));
    EXPECT_FALSE(e.IsEqual(*b.GetAt(0)));
    EXPECT_TRUE(e.IsEqual(*e.Clone()));
    EXPECT_EQ(e.ComputeHash(), 9 * 'x');
    MESequence x(nullptr);
    PlayKeys(x, "x", nullptr);
    // Forwards from the start: the upper row, the lower row, then the main row.
    e.CaretToStart();
    ASSERT_EQ(e.FindNext(x, true, false, true, false), &e.UpperRow());
    EXPECT_EQ(e.GetCaret(), 2);
    // From the lower row's number forwards only the lower and the main row are asked.
    e.SetCaret(3);
    e.LowerRow().CaretToStart();
    ASSERT_EQ(e.FindNext(x, true, false, true, true), &e.LowerRow());
    EXPECT_EQ(e.GetCaret(), 3);
    e.SetCaret(3);
    e.LowerRow().CaretToEnd();
    ASSERT_EQ(e.FindNext(x, true, false, true, true), &e.MainRow());
    EXPECT_EQ(e.GetCaret(), 1);
    EXPECT_EQ(e.FindFirstOfType(ElementType::kSymbol), e.UpperRow().GetAt(0));
}

}  // namespace
