#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/elements/MEAbs.h"
#include "formula/elements/MEBrackets.h"
#include "formula/elements/MEFraction.h"
#include "formula/elements/MEIndex.h"
#include "formula/elements/MENRoot.h"
#include "formula/elements/MEPower.h"
#include "formula/elements/MEPowerIndex.h"
#include "formula/elements/MERoot.h"
#include "formula/row/MESequence.h"
#include "platform/LogFont.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/LayoutFixture.h"
#include "support/SymbolFixture.h"

namespace {

using formulatest::Box;
using formulatest::Layout;
using formulatest::PlayKeys;
using formulatest::SymbolFixture;
using Calls = std::vector<std::string>;

const std::string kBlackPen = "SelectPen(0,1,000000)";
const std::string kThickPen = "SelectPen(0,2,000000)";

TEST(CompoundLayoutTest, Fraction) {
    Layout f;
    auto& fraction = static_cast<MEFraction&>(*f.Build("<I:1>a<D>2").GetAt(0));
    // axis = 20 - 25 / 2 in entry 1; the parts are centred 10 pixels in from each side.
    EXPECT_EQ(fraction.GetAxis(), 8);
    EXPECT_EQ(Box(fraction), "0,0 30x37+16");
    EXPECT_EQ(fraction.GetHitWidth(), 25);
    EXPECT_EQ(Box(fraction.Numerator()), "10,0 10x20+5");
    EXPECT_EQ(Box(fraction.Denominator()), "11,33 8x16+4");
    // The bar lies 4 pixels below the numerator and above the denominator, 5 pixels in.
    EXPECT_EQ(f.Strokes(fraction), (Calls{kBlackPen, "MoveTo(5,29)", "LineTo(25,29)", kBlackPen}));

    // The bar is drawn in the element's colour.
    fraction.SetColor(RGB(0, 0, 200));
    EXPECT_EQ(f.Strokes(fraction).front(), "SelectPen(0,1,C80000)");

    // Two empty parts: 20 pixels wider than an empty row, as high as the font in the context.
    Layout fresh;
    EXPECT_EQ(Box(*fresh.Build("<I:1>").GetAt(0)), "0,0 28x32+16");
    // Entry 1 stays selected after a fraction is measured, so empty rows measured next are as
    // high as entry 1.
    EXPECT_EQ(fresh.dc.GetCurrentFont().lfHeight, -20);
    EXPECT_EQ(Box(*fresh.Build("<I:1>").GetAt(0)), "0,0 28x37+21");
}

TEST(CompoundLayoutTest, Scripts) {
    struct Case {
        const char* name;
        const char* keys;
        std::vector<std::string> boxes;  // the element, then its rows in storage order
        std::vector<int> numbers;        // hitWidth, gap, shift, baseDescent as they apply
    };
    const std::vector<Case> cases = {
        // x: H 25, D 5; the exponent is 13 high, its bottom 0.72 x 25 = 18 below x's top.
        {"power", "x^2", {"10,5 9x15+5", "11,5 5x10+3"}, {8, 1}},
        // shift = 0.2 x 18 = 3: the index reaches 3 pixels below the element.
        {"index", "x<I:4>1", {"10,10 9x10+3", "11,13 5x10+3"}, {8, 1, 3}},
        {"power with index",
         "x<I:5>2<D>1",
         {"10,5 9x15+3", "11,5 5x10+3", "11,13 5x10+3"},
         {8, 1, 3, 5}},
    };
    for (const Case& c : cases) {
        Layout f;
        auto& script = static_cast<MEScript&>(*f.Build(c.keys).GetAt(1));
        std::vector<std::string> boxes{Box(script)};
        std::vector<int> numbers{script.GetHitWidth(), script.GetGap()};
        if (auto* index = dynamic_cast<MEIndex*>(&script)) {
            boxes.push_back(Box(index->Index()));
            numbers.push_back(index->GetShift());
        } else if (auto* both = dynamic_cast<MEPowerIndex*>(&script)) {
            boxes.push_back(Box(both->Exponent()));
            boxes.push_back(Box(both->Index()));
            numbers.push_back(both->GetShift());
            numbers.push_back(both->GetBaseDescent());
        } else {
            boxes.push_back(Box(static_cast<MEPower&>(script).Exponent()));
        }
        EXPECT_EQ(boxes, c.boxes) << c.name;
        EXPECT_EQ(numbers, c.numbers) << c.name;
        EXPECT_EQ(script.GetScriptFontSet().GetHeight(0), 11) << c.name;
        EXPECT_EQ(script.GetScriptFontSet().GetHeight(1), 14) << c.name;
    }
}

// A script that opens its row measures against whatever font the device context holds: the
// font a previous element left selected changes it.
TEST(CompoundLayoutTest, ScriptAtTheStartReadsTheCurrentFont) {
    Layout f;
    MESequence row(nullptr);
    row.InsertAt(0, std::make_unique<MEPower>(nullptr));
    auto& first = static_cast<MEPower&>(*row.GetAt(0));
    PlayKeys(first.Exponent(), "2", nullptr);

    // Entry 0 selected: H = 20, D = 4, h = 20, drop = 14.
    first.Measure(f.dc, f.fonts, nullptr);
    EXPECT_EQ(Box(first), "0,0 9x15+4");
    // Entry 1 left selected by an earlier element: H = 25, D = 5, h = 25, drop = 18.
    f.fonts.Select(1);
    first.Measure(f.dc, f.fonts, nullptr);
    EXPECT_EQ(Box(first), "0,0 9x15+5");
    // The script fonts are put back: the font selected before stays selected.
    EXPECT_EQ(f.dc.GetCurrentFont().lfHeight, -20);

    // Drawing selects the script fonts around the rows and restores the font.
    f.dc.ClearLog();
    first.SetPosition(0, 0);
    first.Draw(f.dc, f.fonts, true, false);
    EXPECT_EQ(f.dc.Log().front(), formulatest::SelectLine("Times New Roman", -11, 0, 1));
    EXPECT_EQ(f.dc.Log().back(), formulatest::SelectLine("Times New Roman", -20, 1, 0));
}

TEST(CompoundLayoutTest, SquareRoot) {
    Layout f;
    auto& root = static_cast<MERoot&>(*f.Build("<I:6>x").GetAt(0));
    // signWidth = 0.6 x 25, tickRise = 0.5 x 25; the room of a degree is 0.72 of "2" (8 wide)
    // and of entry 0's 16 pixels.
    EXPECT_EQ(root.GetSign().signWidth, 15);
    EXPECT_EQ(root.GetSign().tickRise, 12);
    EXPECT_EQ(root.GetDegreeWidth(), 5);
    EXPECT_EQ(root.GetDegreeHeight(), 11);
    // Wider than its radicand by degreeWidth + signWidth + 7 although no degree is drawn.
    EXPECT_EQ(Box(root), "0,0 37x23+5");
    EXPECT_EQ(root.GetHitWidth(), 35);
    EXPECT_EQ(Box(root.Radicand()), "23,3 10x20+5");
    EXPECT_EQ(f.dc.GetCurrentFont().lfHeight, -20);  // entry 1 stays selected

    // The sign: the foot starts trunc(min(15 x 0.30000000000000004, 5)) = 4 left of the
    // reserved room's end; a thick rise and descent, a thin ascent and the overbar.
    EXPECT_EQ(f.Strokes(root), (Calls{kThickPen, "MoveTo(2,16)", "LineTo(4,14)", "LineTo(7,26)",
                                      kBlackPen, "LineTo(17,2)", "LineTo(37,2)", kBlackPen}));

    // A taller radicand: the reserved room (5) limits the foot.
    auto& tall = static_cast<MERoot&>(*f.Build("<I:6><I:1>a<D>b").GetAt(0));
    EXPECT_EQ(tall.GetSign().signWidth, 34);  // 0.6 x 58
    EXPECT_EQ(tall.GetSign().tickRise, 29);
    EXPECT_EQ(Box(tall), "0,0 76x40+21");
    // After the radicand's fraction bar:
    const Calls strokes = f.Strokes(tall);
    EXPECT_EQ(Calls(strokes.end() - 8, strokes.end()),
              (Calls{kThickPen, "MoveTo(3,35)", "LineTo(6,30)", "LineTo(13,59)", kBlackPen,
                     "LineTo(32,2)", "LineTo(76,2)", kBlackPen}));
}

TEST(CompoundLayoutTest, NthRoot) {
    Layout f;
    auto& root = static_cast<MENRoot&>(*f.Build("<I:7>x<L><L>3").GetAt(0));
    EXPECT_EQ(Box(root), "0,0 37x23+5");
    EXPECT_EQ(Box(root.Radicand()), "23,3 10x20+5");
    // The degree's bottom sits 2 pixels below the level of the sign's tick (3 + 25 - 12).
    EXPECT_EQ(Box(root.Degree()), "6,5 5x10+3");
    EXPECT_EQ(root.GetScriptFontSet().GetHeight(1), 14);
    EXPECT_EQ(f.dc.GetCurrentFont().lfHeight, -20);  // entry 1 stays selected
    EXPECT_EQ(f.Strokes(root), (Calls{kThickPen, "MoveTo(2,18)", "LineTo(4,16)", "LineTo(7,26)",
                                      kBlackPen, "LineTo(17,2)", "LineTo(37,2)", kBlackPen}));

    // Drawing the degree selects the script fonts and restores the font after.
    f.dc.ClearLog();
    root.Draw(f.dc, f.fonts, false, false);
    EXPECT_EQ(f.dc.Log().front(), formulatest::SelectLine("Times New Roman", -11, 0, 1));
}

TEST(CompoundLayoutTest, BracketsChooseGlyphsOrStrokes) {
    struct Case {
        const char* name;
        const char* keys;
        bool glyphs;
        std::string box;
        int left, right;
    };
    const std::vector<Case> cases = {
        // A line of text is lower than the probe (a fraction with scripts, 48 high): glyphs as
        // tall as the content (-25: advance 12).
        {"parentheses", "(x", true, "0,0 46x21+6", 12, 12},
        {"curly", "<I:8:31>x", true, "0,0 46x21+6", 12, 12},
        // A fraction of letters (58 high) is taller than the probe.
        {"tall parentheses", "(<I:1>a<D>b", false, "0,0 62x38+22", 10, 10},
        {"tall curly", "<I:8:31><I:1>a<D>b", false, "0,0 82x38+22", 20, 20},
        // Square brackets stay glyphs only up to one text line.
        {"square", "<I:8:32>x", true, "0,0 46x21+6", 12, 12},
        {"square over a fraction", "<I:8:32><I:1>a<D>b", false, "0,0 62x38+22", 10, 10},
        // Bars and angle brackets are always stretched; bars take no room of their own.
        {"bars", "<I:8:34>x", false, "0,0 22x21+6", 0, 0},
        {"angle", "<I:8:38>x", false, "0,0 52x21+6", 15, 15},
        // One side only.
        {"left curly only", "<I:8:11>x", true, "0,0 34x21+6", 12, 0},
        {"right square only", "<I:8:22>x", true, "0,0 34x21+6", 0, 12},
        {"neither side", "<I:8:1>x", true, "0,0 22x21+6", 0, 0},
    };
    for (const Case& c : cases) {
        Layout f;
        auto& brackets = static_cast<MEBrackets&>(*f.Build(c.keys).GetAt(0));
        EXPECT_EQ(brackets.IsGlyphMode(), c.glyphs) << c.name;
        EXPECT_EQ(Box(brackets), c.box) << c.name;
        EXPECT_EQ(brackets.GetLeftWidth(), c.left) << c.name;
        EXPECT_EQ(brackets.GetRightWidth(), c.right) << c.name;
        EXPECT_EQ(brackets.GetHitWidth(), brackets.GetWidth() - 3) << c.name;
        EXPECT_EQ(brackets.GetContent().GetX(), c.left + 6) << c.name;
    }
}

TEST(CompoundLayoutTest, BracketFonts) {
    // Glyph fonts are upright Times New Roman for entry 0 and never smaller than the content.
    Layout f;
    auto& brackets = static_cast<MEBrackets&>(*f.Build("(x").GetAt(0));
    LOGFONTW font;
    brackets.GetBracketFontSet().GetAt(0, font);
    EXPECT_EQ(font.lfHeight, -25);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(FaceName(font), u"Times New Roman");
    brackets.GetBracketFontSet().GetAt(1, font);
    EXPECT_EQ(font.lfHeight, -25);
    EXPECT_EQ(font.lfItalic, 1);
    // The font a measure leaves selected is the one the probe's fraction selected, entry 1.
    EXPECT_EQ(f.dc.GetCurrentFont().lfHeight, -20);

    // Cell heights stay positive; a font taller than the content keeps its own height.
    SymbolFixture cells(16, 20);
    MEBrackets positive(nullptr, 0x30);
    PlayKeys(positive.GetContent(), "x", nullptr);
    positive.Measure(cells.dc, cells.fonts, nullptr);
    positive.GetBracketFontSet().GetAt(0, font);
    EXPECT_EQ(font.lfHeight, 20);  // the content is 20 high
    positive.GetBracketFontSet().GetAt(1, font);
    EXPECT_EQ(font.lfHeight, 20);
    SymbolFixture big(-16, -40);
    MEBrackets large(nullptr, 0x30);
    PlayKeys(large.GetContent(), "2", nullptr);  // 20 high
    large.Measure(big.dc, big.fonts, nullptr);
    large.GetBracketFontSet().GetAt(0, font);
    EXPECT_EQ(font.lfHeight, -20);
    large.GetBracketFontSet().GetAt(1, font);
    EXPECT_EQ(font.lfHeight, -40);
}

TEST(CompoundLayoutTest, BracketDrawing) {
    struct Case {
        const char* name;
        const char* keys;
        Calls strokes;
    };
    const std::string pen = kThickPen;
    const std::string back = kBlackPen;
    // The bar of the fraction inside, between the delimiters.
    const std::string bar = "MoveTo(21,30)";
    const std::string barEnd = "LineTo(41,30)";
    const std::vector<Case> cases = {
        // Glyphs draw text only.
        {"parentheses", "(x", {}},
        {"square",
         "<I:8:32><I:1>a<D>b",
         {pen, "MoveTo(13,1)", "LineTo(3,1)", "LineTo(3,59)", "LineTo(13,59)", back, back, bar,
          barEnd, back, pen, "MoveTo(49,1)", "LineTo(59,1)", "LineTo(59,59)", "LineTo(49,59)",
          back}},
        {"bars",
         "<I:8:34>x",
         {pen, "MoveTo(3,0)", "LineTo(3,27)", back, pen, "MoveTo(18,1)", "LineTo(18,26)", back}},
        {"angle",
         "<I:8:38>x",
         {pen, "MoveTo(18,1)", "LineTo(3,13)", "LineTo(18,26)", back, pen, "MoveTo(34,1)",
          "LineTo(49,13)", "LineTo(34,26)", back}},
        // Stretched parentheses: each arc pair is combined on a white bitmap of a memory
        // context (black strokes ANDed in), copied onto the page, and joined by a stem.
        {"tall parentheses",
         "(<I:1>a<D>b",
         {pen,
          "CreateCompatibleDC(mem1)",
          "mem1:SelectBitmap(10,60)",
          "mem1:BitBlt(0,0,10,10,other,0,0,SRCAND)",
          "mem1:BitBlt(0,50,10,10,other,0,0,SRCAND)",
          "BitBlt(3,0,10,60,mem1,0,0,SRCCOPY)",
          "MoveTo(4,10)",
          "LineTo(4,50)",
          back,
          back,
          bar,
          barEnd,
          back,
          pen,
          "CreateCompatibleDC(mem2)",
          "mem2:SelectBitmap(10,60)",
          "mem2:BitBlt(0,0,10,10,other,0,0,SRCAND)",
          "mem2:BitBlt(0,50,10,10,other,0,0,SRCAND)",
          "BitBlt(49,0,10,60,mem2,0,0,SRCCOPY)",
          "MoveTo(58,10)",
          "LineTo(58,50)",
          back}},
        // A brace adds its middle point; its stem is broken around it, D = (60 - 40) / 2.
        {"tall curly",
         "<I:8:31><I:1>a<D>b",
         {pen,
          "CreateCompatibleDC(mem1)",
          "mem1:SelectBitmap(20,60)",
          "mem1:BitBlt(8,0,10,10,other,0,0,SRCAND)",
          "mem1:BitBlt(0,20,10,20,other,0,0,SRCAND)",
          "mem1:BitBlt(8,50,10,10,other,0,0,SRCAND)",
          "BitBlt(0,0,20,60,mem1,0,0,SRCCOPY)",
          "MoveTo(9,10)",
          "LineTo(9,21)",
          "MoveTo(9,39)",
          "LineTo(9,50)",
          back,
          back,
          "MoveTo(31,30)",
          "LineTo(51,30)",
          back,
          pen,
          "CreateCompatibleDC(mem2)",
          "mem2:SelectBitmap(20,60)",
          "mem2:BitBlt(0,0,10,10,other,0,0,SRCAND)",
          "mem2:BitBlt(8,20,10,20,other,0,0,SRCAND)",
          "mem2:BitBlt(0,50,10,10,other,0,0,SRCAND)",
          "BitBlt(62,0,20,60,mem2,0,0,SRCCOPY)",
          "MoveTo(71,10)",
          "LineTo(71,21)",
          "MoveTo(71,39)",
          "LineTo(71,50)",
          back}},
        // A left-only bracket draws nothing on the right.
        {"left bar only", "<I:8:14>x", {pen, "MoveTo(3,0)", "LineTo(3,27)", back}},
    };
    for (const Case& c : cases) {
        Layout f;
        MEObject& brackets = *f.Build(c.keys).GetAt(0);
        EXPECT_EQ(f.Strokes(brackets), c.strokes) << c.name;
    }

    // In glyph mode the bracket characters are drawn in the bracket fonts, 3 pixels inside.
    Layout f;
    MEObject& glyphs = *f.Build("(x").GetAt(0);
    f.dc.ClearLog();
    glyphs.Draw(f.dc, f.fonts, false, false);
    const Calls text = f.dc.Calls("DrawText");
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[0], "DrawText(\"(\",3,0,3,0,000100)");
    EXPECT_EQ(text[2], "DrawText(\")\",31,0,31,0,000100)");
    EXPECT_EQ(f.dc.Log().front(), formulatest::SelectLine("Times New Roman", -25, 0, 1));
}

TEST(CompoundLayoutTest, AbsoluteValue) {
    Layout f;
    auto& abs = static_cast<MEAbs&>(*f.Build("<I:9>x").GetAt(0));
    EXPECT_EQ(Box(abs), "0,0 26x22+7");
    EXPECT_EQ(abs.GetHitWidth(), 22);
    EXPECT_EQ(Box(abs.Content()), "8,2 10x20+5");
    EXPECT_EQ(f.Strokes(abs), (Calls{kThickPen, "MoveTo(4,2)", "LineTo(4,27)", "MoveTo(21,2)",
                                     "LineTo(21,27)", kBlackPen}));

    // Double bars: 2 pixels from the inner bars and 4 pixels wider, not 16.
    auto& norm = static_cast<MEAbs&>(*f.Build("<I:9><I:9>x").GetAt(0));
    EXPECT_TRUE(norm.IsNested());
    EXPECT_EQ(Box(norm), "0,0 30x22+7");
    EXPECT_EQ(Box(norm.Content()), "2,0 26x22+7");
    const Calls strokes = f.Strokes(norm);
    EXPECT_EQ(Calls(strokes.begin(), strokes.begin() + 3),
              (Calls{kThickPen, "MoveTo(1,2)", "LineTo(1,27)"}));
    EXPECT_EQ(Calls(strokes.end() - 3, strokes.end()),
              (Calls{"MoveTo(28,2)", "LineTo(28,27)", kBlackPen}));
}

// Which part a point reaches, and where the caret then stands.
TEST(CompoundLayoutTest, HitTest) {
    struct Case {
        const char* name;
        const char* keys;
        int x, y;
        const char* path;  // the caret path after the hit
    };
    const std::vector<Case> cases = {
        // Fraction 0..30, bar at 29: the first 5 columns stand before it.
        {"fraction left edge", "<I:1>a<D>2", 4, 10, "0"},
        {"numerator", "<I:1>a<D>2", 16, 10, "0/1/1"},
        {"left of the numerator", "<I:1>a<D>2", 6, 10, "0/1/0"},
        {"on the bar", "<I:1>a<D>2", 16, 29, "0/2/1"},
        // hitWidth 25: the last columns go to the row's end.
        {"last columns of a fraction", "<I:1>a<D>2", 26, 10, "1"},
        // Square root 0..37, radicand at 23: before 7 (half the sign) the caret is before it.
        {"before a root", "<I:6>x", 6, 10, "0"},
        {"on the sign", "<I:6>x", 8, 10, "0/1/0"},
        {"radicand", "<I:6>x", 29, 10, "0/1/1"},
        // The third column from the right edge (hitWidth 35) leaves the root on its right.
        {"right zone of a root", "<I:6>x", 34, 10, "1"},
        // n-th root: degree at 6, radicand at 23.
        {"degree", "<I:7>x<L><L>3", 9, 10, "0/1/1"},
        {"n-th radicand", "<I:7>x<L><L>3", 24, 10, "0/2/0"},
        {"right zone of an n-th root", "<I:7>x<L><L>3", 34, 10, "1"},
        // Power with index: above the middle of the gap between the rows the exponent.
        {"exponent", "x<I:5>2<D>1", 12, 5, "1/2/0"},
        {"index", "x<I:5>2<D>1", 12, 25, "1/1/0"},
        // A point below a power's exponent, level with its base, moves the caret out of the
        // exponent again.
        {"below an exponent", "x^2", 11, 19, "1"},
        {"in an exponent", "x^2", 11, 8, "1/1/0"},
        // Brackets: content at 18, before (0 + 18) / 2 the caret stands before them.
        {"before brackets", "(x", 8, 5, "0"},
        {"into brackets", "(x", 10, 5, "0/1/0"},
        {"absolute value", "<I:9>x", 14, 10, "0/1/1"},
    };
    for (const Case& c : cases) {
        Layout f;
        MESequence& root = f.Build(c.keys);
        root.CaretToStart();
        EXPECT_EQ(root.HitTest(c.x, c.y, false), 1) << c.name;
        EXPECT_EQ(formulatest::CaretPath(root), c.path) << c.name;
    }

    // A drag that started in one part never extends into the other.
    Layout f;
    MESequence& root = f.Build("<I:1>ab<D>2");
    auto& fraction = static_cast<MEFraction&>(*root.GetAt(0));
    root.CaretToStart();
    root.HitTest(16, 10, false);  // in the numerator
    EXPECT_EQ(fraction.GetCaret(), 1);
    fraction.HitTest(16, 40, true);  // a drag into the denominator: no extend there
    EXPECT_EQ(fraction.GetCaret(), 2);
    EXPECT_FALSE(fraction.Denominator().HasSelection());
}

}  // namespace
