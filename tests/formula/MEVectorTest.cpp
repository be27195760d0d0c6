#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/elements/MEVector.h"
#include "formula/row/MESequence.h"
#include "support/ElementPrinter.h"
#include "support/LayoutFixture.h"
#include "support/ProbeElement.h"

namespace {

using formulatest::Box;
using formulatest::Layout;
using formulatest::PlayKeys;
using formulatest::PrintElement;
using Calls = std::vector<std::string>;

const std::string kPen = "SelectPen(0,1,000000)";

MEVector& Vector(Layout& f, const std::string& kind, const char* content = "1") {
    return static_cast<MEVector&>(*f.Build("<I:36:" + kind + ">" + content).GetAt(0));
}

// A digit content measures 8 x (16 + 4); the accent keeps 4 pixels around it.
TEST(MEVectorTest, Geometry) {
    struct Case {
        const char* kind;
        const char* box;
        const char* content;
        int accentHeight;
    };
    const Case cases[] = {
        // Arrows, bars and the hat lie within the margins.
        {"0", "0,0 12x20+8", "2,4 8x16+4", 6},
        {"44", "0,0 12x20+8", "2,4 8x16+4", 6},
        {"7", "0,0 12x20+8", "2,4 8x16+4", 6},
        // A bracket and a brace take room above (below with bit 0x40) and have a least width.
        {"6", "0,0 12x25+8", "2,9 8x16+4", 5},
        {"46", "0,0 12x20+13", "2,4 8x16+4", 5},
        {"8", "0,0 20x30+8", "2,14 8x16+4", 10},
        // The glyph kinds take an eighth of the glyph's height: a tilde in a font of 1.5 x 12
        // (18: 18 high, 7 wide), a dot in 2.0 x 12, three dots in 2.0 x 0.6666666666666666 x
        // 12 (16: 16 high, three advances of 6, wider than the content).
        {"5", "0,0 12x22+8", "2,6 8x16+4", 2},
        {"9", "0,0 12x23+8", "2,7 8x16+4", 3},
        {"B", "0,0 18x22+8", "2,6 8x16+4", 2},
        // Kinds without an accent.
        {"C", "0,0 12x20+8", "2,4 8x16+4", 6},
    };
    for (const Case& c : cases) {
        Layout f;
        MEVector& v = Vector(f, c.kind);
        EXPECT_EQ(Box(v), c.box) << c.kind;
        EXPECT_EQ(Box(v.Content()), c.content) << c.kind;
        EXPECT_EQ(v.GetAccentHeight(), c.accentHeight) << c.kind;
        EXPECT_EQ(v.GetHitWidth(), v.GetWidth() - 1) << c.kind;
    }
    // Over an empty row the accent spans the empty-slot box and 4 pixels.
    Layout f;
    EXPECT_EQ(Vector(f, "0", "").GetWidth(), 12);
    EXPECT_EQ(Vector(f, "8", "").GetWidth(), 20);
    EXPECT_EQ(Vector(f, "0", "1234").GetWidth(), 36);
}

TEST(MEVectorTest, GlyphText) {
    Layout f;
    MEVector& dots = Vector(f, "B");
    EXPECT_EQ(dots.GetGlyphText(), u"\u00B7\u00B7\u00B7");
    EXPECT_EQ(dots.GetGlyphSize(), (std::pair<int, int>{18, 16}));
    // Measured with a font of height 16, drawn with one of 1.6 x 18.
    const Calls drawn = f.Drawn(dots, {"SelectFont(Times New Roman,28", "TextOut"});
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], "SelectFont(Times New Roman,28,400,0,1)");
    // Centred over the element, a quarter of the glyph's height and the accent's room above
    // the reference line 0 - 2 / 2 + 4.
    EXPECT_EQ(drawn[1].substr(0, 14), "TextOut(2,-3,\"");

    f.Build("");
    MEVector tilde(nullptr, 5);
    EXPECT_EQ(tilde.GetGlyphText(), u"\u223D");
    tilde.Measure(f.dc, f.fonts, nullptr);
    bool lucida = false;
    for (const std::string& line : f.dc.Log()) {
        lucida |= line == "SelectFont(Lucida Sans Unicode,18,400,0,1)";
    }
    EXPECT_TRUE(lucida);
    EXPECT_EQ(MEVector(nullptr, 9).GetGlyphText(), u"\u00B7");
    EXPECT_EQ(MEVector(nullptr, 0x4A).GetGlyphText(), u"\u00B7\u00B7");
    EXPECT_EQ(MEVector(nullptr, 3).GetGlyphText(), u"");
}

TEST(MEVectorTest, Strokes) {
    struct Case {
        const char* kind;
        Calls strokes;
    };
    // X = 0, w = 8, the reference line Y = 0 - 6 / 2 + 4 = 1 above (20 below), its middle 4.
    const std::vector<Case> cases = {
        {"0",
         {kPen, "MoveTo(0,4)", "LineTo(12,4)", "MoveTo(12,4)", "LineTo(7,2)", "MoveTo(12,4)",
          "LineTo(7,6)", kPen}},
        {"1",
         {kPen, "MoveTo(12,4)", "LineTo(0,4)", "MoveTo(0,4)", "LineTo(5,2)", "MoveTo(0,4)",
          "LineTo(5,6)", kPen}},
        {"2",
         {kPen, "MoveTo(0,4)", "LineTo(12,4)", "MoveTo(12,4)", "LineTo(7,2)", "MoveTo(12,4)",
          "LineTo(7,6)", "MoveTo(0,4)", "LineTo(5,2)", "MoveTo(0,4)", "LineTo(5,6)", kPen}},
        {"3", {kPen, "MoveTo(0,4)", "LineTo(12,4)", kPen}},
        {"43", {kPen, "MoveTo(0,23)", "LineTo(12,23)", kPen}},
        {"4", {kPen, "MoveTo(0,2)", "LineTo(12,2)", "MoveTo(0,5)", "LineTo(12,5)", kPen}},
        {"7", {kPen, "MoveTo(0,7)", "LineTo(6,1)", "LineTo(12,7)", kPen}},
        {"47", {kPen, "MoveTo(0,20)", "LineTo(6,26)", "LineTo(12,20)", kPen}},
        // A bracket: its corner arcs assembled on a strip as wide as the element, then the
        // straight run between them.
        {"6",
         {kPen, "CreateCompatibleDC(mem1)", "mem1:SelectBitmap(12,5)",
          "mem1:BitBlt(0,0,5,5,other,0,0,SRCAND)", "mem1:BitBlt(7,0,5,5,other,0,0,SRCAND)",
          "BitBlt(0,2,12,5,mem1,0,0,SRCCOPY)", "MoveTo(4,2)", "LineTo(8,2)", kPen}},
        {"46",
         {kPen, "CreateCompatibleDC(mem1)", "mem1:SelectBitmap(12,5)",
          "mem1:BitBlt(0,0,5,5,other,0,0,SRCAND)", "mem1:BitBlt(7,0,5,5,other,0,0,SRCAND)",
          "BitBlt(0,20,12,5,mem1,0,0,SRCCOPY)", "MoveTo(4,24)", "LineTo(8,24)", kPen}},
        {"8",
         {kPen, "CreateCompatibleDC(mem1)", "mem1:SelectBitmap(20,10)",
          "mem1:BitBlt(0,3,5,5,other,0,0,SRCAND)", "mem1:BitBlt(5,0,5,5,other,0,0,SRCAND)",
          "mem1:BitBlt(10,0,5,5,other,0,0,SRCAND)", "mem1:BitBlt(15,3,5,5,other,0,0,SRCAND)",
          "BitBlt(0,-1,20,10,mem1,0,0,SRCCOPY)", "MoveTo(4,3)", "LineTo(6,3)", "MoveTo(14,3)",
          "LineTo(16,3)", kPen}},
        {"C", {kPen, kPen}},
    };
    for (const Case& c : cases) {
        Layout f;
        EXPECT_EQ(f.Strokes(Vector(f, c.kind)), c.strokes) << c.kind;
    }
}

TEST(MEVectorTest, CaretAndEquality) {
    // One part: Left out of it stands before the element, keeping the selection.
    formulatest::ProbeElement parent;
    MEVector v(&parent, 0);
    v.SetCaret(1);
    EXPECT_FALSE(v.ChildExitLeft(false));
    EXPECT_EQ(v.GetCaret(), 0);
    EXPECT_TRUE(parent.calls.empty());
    EXPECT_EQ(v.GetType(), 36);

    MESequence root(nullptr);
    PlayKeys(root, "x<I:36:3>ab<R>", nullptr);
    EXPECT_EQ(PrintElement(root), "S[x,v3(S[a,b])|]");
    MESequence other(nullptr);
    PlayKeys(other, "x<I:36:4>ab", nullptr);
    EXPECT_FALSE(root.GetAt(1)->IsEqual(*other.GetAt(1)));
    EXPECT_TRUE(root.GetAt(1)->IsEqual(*root.GetAt(1)->Clone()));
    EXPECT_EQ(root.GetAt(1)->ComputeHash(), other.GetAt(1)->ComputeHash());

    Layout f;
    MEVector& hit = Vector(f, "0", "12");
    EXPECT_EQ(hit.HitTest(0, 10, false), 1);
    EXPECT_EQ(hit.GetCaret(), 0);
    EXPECT_EQ(hit.HitTest(1, 10, false), 1);
    EXPECT_EQ(hit.GetCaret(), 1);
    EXPECT_EQ(hit.Content().GetCaret(), 0);
}

}  // namespace
