#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/frame/MECompound.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/ProbeElement.h"
#include "support/SymbolFixture.h"

namespace {

using formulatest::PlayKeys;
using formulatest::PrintElement;
using formulatest::ProbeElement;
using formulatest::SymbolFixture;
using Calls = std::vector<std::string>;

// Recording metrics: entry 0 (selected first) has ascent 16, descent 4 and advance 8, so the
// empty-slot box "_" is 8 wide; entry 1, which Latin letters use, has ascent 20, descent 5 and
// advance 10. A line break measures in entry 0 with width 0.
struct RowFixture : SymbolFixture {
    std::unique_ptr<MESequence> Measured(std::string_view keys, int x = 0, int y = 0) {
        auto row = std::make_unique<MESequence>(nullptr);
        PlayKeys(*row, keys, nullptr);
        row->Measure(dc, fonts, nullptr);
        row->SetPosition(x, y);
        dc.ClearLog();
        return row;
    }

    // The drawing calls of the log that are not the symbols' text.
    Calls Shapes() const {
        Calls out;
        for (const std::string& line : dc.Log()) {
            if (line.starts_with("SelectPen") || line.starts_with("Rectangle") ||
                line.starts_with("InvertRect")) {
                out.push_back(line);
            }
        }
        return out;
    }
};

struct Box {
    int x, y, width, ascent, descent;
};

Box BoxOf(const MEObject& e) {
    return {e.GetX(), e.GetY(), e.GetWidth(), e.GetAscent(), e.GetDescent()};
}

std::string Text(const Box& b) {
    return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.width) + "x" +
           std::to_string(b.ascent) + "+" + std::to_string(b.descent);
}

const std::string kDotPen = "SelectPen(2,1,FF0000)";
const std::string kBlackPen = "SelectPen(0,1,000000)";

TEST(MESequenceLayoutTest, MeasureAndPlace) {
    struct Case {
        const char* name;
        const char* keys;
        std::string row;                // the row's box after SetPosition(5, 7)
        std::vector<std::string> kids;  // the children's boxes
        std::vector<int> lineAscents;
    };
    const std::vector<Case> cases = {
        // Empty: one box wide, as high as the font in the device context.
        {"empty", "", "5,7 8x16+4", {}, {}},
        {"letters", "ab", "5,7 20x20+5", {"5,7 10x20+5", "15,7 10x20+5"}, {}},
        // Every baseline lies on the row's.
        {"letter and digit", "a2", "5,7 18x20+5", {"5,7 10x20+5", "15,11 8x16+4"}, {}},
        // A leading degree sign stands after an empty-slot box that widens the row.
        {"leading degree", "\u00B0a", "5,7 26x20+5", {"13,11 8x16+4", "21,7 10x20+5"}, {}},
        // The box between two degree signs moves the second one right; the width is the
        // children's only.
        {"two degree signs",
         "a\u00B0\u00B0",
         "5,7 26x20+5",
         {"5,7 10x20+5", "15,11 8x16+4", "31,11 8x16+4"},
         {}},
        // Two lines of 20 + 5: the block is centred on the baseline.
        {"two lines",
         "a\rb",
         "5,7 10x25+25",
         {"5,7 10x20+5", "15,11 0x16+4", "5,32 10x20+5"},
         {20, 20}},
        {"wider second line",
         "a\r22",
         "5,7 16x22+23",
         {"5,7 10x20+5", "15,11 0x16+4", "5,32 8x16+4", "13,32 8x16+4"},
         {20, 16}},
        // Empty lines are a box wide; the last line, after the break, has no height.
        {"only a line break", "\r", "5,7 8x10+10", {"5,7 0x16+4"}, {16, 0}},
    };
    for (const Case& c : cases) {
        RowFixture f;
        auto row = f.Measured(c.keys, 5, 7);
        EXPECT_EQ(Text(BoxOf(*row)), c.row) << c.name;
        EXPECT_EQ(row->GetHitWidth(), row->GetWidth()) << c.name;
        EXPECT_EQ(row->GetPlaceholderWidth(), 8) << c.name;
        std::vector<std::string> kids;
        for (int i = 0; i < row->GetCount(); ++i) kids.push_back(Text(BoxOf(*row->GetAt(i))));
        EXPECT_EQ(kids, c.kids) << c.name;
        EXPECT_EQ(row->GetLineAscents(), c.lineAscents) << c.name;
        EXPECT_EQ(row->GetLineDescents().size(), c.lineAscents.size()) << c.name;
    }

    // The name row of a user function shows three underscores.
    RowFixture f;
    MESequence name(nullptr);
    name.SetWidePlaceholder(true);
    name.Measure(f.dc, f.fonts, nullptr);
    EXPECT_EQ(name.GetWidth(), 24);
    EXPECT_EQ(name.GetPlaceholderWidth(), 24);
}

TEST(MESequenceLayoutTest, PlaceholderGaps) {
    struct Case {
        const char* keys;
        bool leading;
        int gap;
    };
    for (const Case& c :
         {Case{"", false, 0}, Case{"a", false, -1}, Case{"\u00B0", true, 0},
          Case{"\u00B0\u00B0", true, 0}, Case{"a\u00B0\u00B0", false, 2},
          Case{"a\u00B0b", false, -1}, Case{"ab\u00B0\u00B0c", false, 3},
          // A script with nothing before it, and two scripts of one kind.
          Case{"^2", true, 0}, Case{"<I:4>2", true, 0}, Case{"x^2<R>^3", false, 2},
          Case{"x<I:4>1<R><I:4>2", false, 2}, Case{"x<I:5><R><R><I:5>", false, 2},
          // Two powers whose exponents end with primes are one mark (f'').
          Case{"f'<R>'", false, -1}, Case{"x^2<R>'", false, 2}, Case{"f'<R>'<R>^3", false, 3}}) {
        MESequence row(nullptr);
        PlayKeys(row, c.keys, nullptr);
        EXPECT_EQ(row.NeedsLeadingPlaceholder(), c.leading) << c.keys;
        EXPECT_EQ(row.GetPlaceholderGapIndex(), c.gap) << c.keys;
    }
}

TEST(MESequenceLayoutTest, DrawsBoxesWhereElementsAreMissing) {
    struct Case {
        const char* name;
        const char* keys;
        Calls shapes;
    };
    const std::vector<Case> cases = {
        // Rectangle(x + 1, y + 1, x + w - 2, y + h - 2) in a dotted blue pen.
        {"empty row", "", {kDotPen, "Rectangle(1,1,6,18)", kBlackPen}},
        {"nothing missing", "ab", {}},
        // Before a leading degree sign, at the row's top, as high as entry 0's font.
        {"leading degree", "\u00B0a", {kDotPen, "Rectangle(1,1,6,14)", kBlackPen}},
        {"between degree signs", "a\u00B0\u00B0", {kDotPen, "Rectangle(19,1,24,14)", kBlackPen}},
        // Under a power with nothing before it, at the row's bottom.
        {"leading power", "^2", {kDotPen, "Rectangle(1,4,6,17)", kBlackPen}},
        // The empty first line shows a box as high as the break; the last line none.
        {"only a line break", "\r", {kDotPen, "Rectangle(1,1,6,18)", kBlackPen}},
        {"empty line in the middle", "a\r\rb", {kDotPen, "Rectangle(1,26,6,43)", kBlackPen}},
    };
    for (const Case& c : cases) {
        RowFixture f;
        auto row = f.Measured(c.keys);
        row->Draw(f.dc, f.fonts, true, false);
        EXPECT_EQ(f.Shapes(), c.shapes) << c.name;
    }

    RowFixture f;
    MESequence::DrawPlaceholder(f.dc, 10, 20, 30, 40);
    EXPECT_EQ(f.dc.Log(), (Calls{kDotPen, "Rectangle(11,21,38,58)", kBlackPen}));
}

TEST(MESequenceLayoutTest, DrawsTheSelectionInverted) {
    RowFixture f;
    auto row = f.Measured("abc<S-L><S-L>", 5, 7);  // b and c selected
    row->Draw(f.dc, f.fonts, true, false);
    EXPECT_EQ(f.Shapes(), Calls{"InvertRect(15,7,35,32)"});
    f.dc.ClearLog();
    row->Draw(f.dc, f.fonts, true, true);
    EXPECT_TRUE(f.Shapes().empty());

    // Up to the left edge of the child after the selection.
    row->SetAnchor(2);
    f.dc.ClearLog();
    row->Draw(f.dc, f.fonts, true, false);
    EXPECT_EQ(f.Shapes(), Calls{"InvertRect(15,7,25,32)"});

    // Drawing sends every child but the one at the caret to its start.
    for (int i = 0; i < row->GetCount(); ++i) row->GetAt(i)->CaretToEnd();
    row->Draw(f.dc, f.fonts, true, false);
    EXPECT_EQ(row->GetAt(0)->GetCaret(), 0);
    EXPECT_EQ(row->GetAt(1)->GetCaret(), 1);
    EXPECT_EQ(row->GetAt(2)->GetCaret(), 0);
    EXPECT_EQ(f.dc.Calls("DrawText").size(), 6u);
}

// Whether every row and compound element of the subtree stands at its start.
bool AllAtStart(const MEObject& element) {
    if (element.GetCaret() != 0) return false;
    if (const auto* row = dynamic_cast<const MESequence*>(&element)) {
        if (row->GetAnchor() != 0) return false;
        for (int i = 0; i < row->GetCount(); ++i) {
            if (!AllAtStart(*row->GetAt(i))) return false;
        }
    } else if (const auto* compound = dynamic_cast<const MECompound*>(&element)) {
        for (int k = 1; k <= compound->GetPartCount(); ++k) {
            if (!AllAtStart(*compound->GetPart(k))) return false;
        }
    }
    return true;
}

TEST(MESequenceLayoutTest, DrawingSendsWhatTheCaretLeftToItsStart) {
    // Fractions nested first in each other's numerators, then after a letter, with a selection
    // in the innermost numerator; the caret then leaves the whole, every caret inside at its end.
    for (const char* keys : {"<I:1><I:1><I:1>ab<S-L>", "<I:1>x<I:1>y<I:1>ab<S-L>"}) {
        RowFixture f;
        auto row = f.Measured(keys);
        row->Draw(f.dc, f.fonts, true, false);
        EXPECT_EQ(f.dc.Calls("InvertRect").size(), 1u) << keys;

        row->CaretToEnd();
        row->SetCaretToStart();
        row->SetAnchorToStart();
        row->GetAt(0)->SetCaret(0);
        row->Draw(f.dc, f.fonts, true, false);
        EXPECT_TRUE(AllAtStart(*row)) << keys;
        f.dc.ClearLog();
        row->CaretToEnd();
        row->Draw(f.dc, f.fonts, true, false);
        EXPECT_TRUE(AllAtStart(*row->GetAt(0))) << keys;
        EXPECT_TRUE(f.dc.Calls("InvertRect").empty()) << keys;
    }
}

TEST(MESequenceLayoutTest, CaretRectangle) {
    struct Case {
        const char* name;
        const char* keys;
        int caret;
        int x, y, h;
    };
    const std::vector<Case> cases = {
        {"end of a line", "ab", 2, 25, 7, 25},
        {"start", "ab", 0, 5, 7, 25},
        // Inside, the child at the caret answers: its own left edge and height.
        {"before b", "ab", 1, 15, 7, 25},
        {"before a digit", "a2", 1, 15, 11, 20},
        {"empty row", "", 0, 5, 7, 20},
        // Before a leading degree sign the caret stands at the row's left edge.
        {"leading degree", "\u00B0a", 0, 5, 7, 25},
        // In a row of lines the caret stands after the child before it.
        {"end of the second line", "a\rb", 3, 15, 32, 25},
        {"before a break", "a\rb", 1, 15, 11, 20},
        {"before the second line", "a\rb", 2, 5, 32, 25},
        {"leading degree in lines", "\u00B0\ra", 0, 5, 7, 20},
    };
    for (const Case& c : cases) {
        RowFixture f;
        auto row = f.Measured(c.keys, 5, 7);
        row->SetCaret(c.caret);
        row->SetAnchor(c.caret);
        int x = -1, y = -1, h = -1;
        row->GetCaretRect(x, y, h);
        EXPECT_EQ((std::vector<int>{x, y, h}), (std::vector<int>{c.x, c.y, c.h})) << c.name;
    }

    // A caret beyond the end is pulled back, the anchor with it.
    RowFixture f;
    auto row = f.Measured("ab", 5, 7);
    row->SetCaret(9);
    row->SetAnchor(1);
    int x, y, h;
    row->GetCaretRect(x, y, h);
    EXPECT_EQ(x, 25);
    EXPECT_EQ(row->GetCaret(), 2);
    EXPECT_EQ(row->GetAnchor(), 2);
}

TEST(MESequenceLayoutTest, HitTest) {
    struct Case {
        const char* name;
        const char* keys;  // sets caret and anchor before the hit
        int x;
        bool extend;
        int result;
        const char* after;
    };
    // a spans 5..15 and b 15..25; each counts as hit up to its middle (hitWidth 5).
    const std::vector<Case> cases = {
        {"left half of a", "ab", 9, false, 1, "S[|a,b]"},
        {"right half of a", "ab", 10, false, 1, "S[a|b]"},
        {"right of everything", "ab<H>", 100, false, 1, "S[a,b|]"},
        {"a plain hit clears the selection", "ab<S-L>", 9, false, 1, "S[|a,b]"},
        // Extending keeps the anchor.
        {"extend before the anchor", "ab", 9, true, 1, "S[|a,b^]"},
        {"extend after the anchor", "ab<H>", 16, true, 1, "S[^a|b]"},
        // The root row has no container to carry the drag further.
        {"extend past the end of the root", "ab<H>", 100, true, 1, "S[^a,b|]"},
    };
    for (const Case& c : cases) {
        RowFixture f;
        auto row = f.Measured(c.keys, 5, 7);
        EXPECT_EQ(row->HitTest(c.x, 10, c.extend), c.result) << c.name;
        EXPECT_EQ(PrintElement(*row), c.after) << c.name;
    }

    // Dragging past the end of a part whose element the caret stands before carries the
    // selection over the element, or over the function whose exponent it is.
    for (bool functionName : {false, true}) {
        ProbeElement function;
        function.functionName = functionName;
        ProbeElement element;
        element.SetParent(&function);
        RowFixture f;
        MESequence part(&element);
        PlayKeys(part, "ab", nullptr);
        part.Measure(f.dc, f.fonts, nullptr);
        part.SetPosition(5, 7);
        element.calls.clear();
        EXPECT_EQ(part.HitTest(100, 10, true), 0);
        EXPECT_EQ(part.HitTest(16, 10, true), 0);
        const Calls moved{"MoveRight(1)", "MoveRight(1)"};
        EXPECT_EQ(functionName ? function.calls : element.calls, moved) << functionName;
    }
}

}  // namespace
