#include <gtest/gtest.h>

#include "formula/row/MESymbol.h"
#include "support/ElementPrinter.h"
#include "support/SymbolFixture.h"

namespace {

using formulatest::PrintElement;
using formulatest::SelectLine;
using formulatest::SymbolFixture;

const std::string kNormal = SelectLine("Times New Roman", -16, 0, 1);  // entry 0
const std::string kLatin = SelectLine("Times New Roman", -20, 1, 0);   // entry 1

// Recording metrics: entry 0 has ascent 16, descent 4 and advance 8; entry 1 ascent 20, descent
// 5 and advance 10. A special font made from entry 1 measures like entry 1 unless its height
// changes.
TEST(MESymbolMeasureTest, WidthHeightAndShiftOfEveryStyle) {
    struct Case {
        char16_t code;
        int style;
        int width, ascent, descent, shift;
        std::string special;  // the special font selected while measuring, if any
    };
    const Case cases[] = {
        // Style 0 measures in entry 1 for Latin letters and in entry 0 for everything else.
        {u'x', 0, 10, 20, 5, 0, ""},
        {u'2', 0, 8, 16, 4, 0, ""},
        // Widened codes.
        {u'+', 0, 12, 16, 4, 0, ""},
        {u',', 0, 10, 16, 4, 0, ""},
        {u':', 0, 16, 16, 4, 0, ""},
        {u'<', 0, 12, 16, 4, 0, ""},
        {u'=', 0, 12, 16, 4, 0, ""},
        {u'>', 0, 12, 16, 4, 0, ""},
        {u'\'', 0, 14, 16, 4, 0, ""},
        {0x00B7, 0, 10, 16, 4, 0, ""},
        {0x00F7, 0, 10, 16, 4, 0, ""},
        {0x2212, 0, 13, 16, 4, 0, ""},
        {0x2260, 0, 12, 16, 4, 0, ""},
        {0x2264, 0, 12, 16, 4, 0, ""},
        {0x2265, 0, 12, 16, 4, 0, ""},
        // "±" in the base font of code 0, 4 wider.
        {0, 1, 12, 16, 4, 0, ""},
        // Special fonts keep entry 1's character set while measuring, except styles 5 to 8; the
        // cell moves by the difference of the ascents.
        {0, 2, 10, 16, 4, -4, SelectLine("Times New Roman", -20, 1, 0)},
        {0, 3, 10, 16, 4, -4, SelectLine("Symbol", -20, 0, 0)},
        {0, 4, 10, 16, 4, -4, SelectLine("Times New Roman", -20, 1, 0)},
        {u'a', 5, 10, 20, 5, 0, SelectLine("Symbol", -20, 0, 2)},
        {u'+', 5, 14, 16, 4, -4, SelectLine("Symbol", -20, 0, 2)},
        // Style 6 chooses the face by the code.
        {0x222B, 6, 23, 26, 23, -24, SelectLine("Times New Roman", -40, 0, 1)},
        {0x2206, 6, 7, 16, 4, 3, SelectLine("Lucida Sans Unicode", -14, 0, 1)},
        {0x2217, 6, 7, 16, 4, 3, SelectLine("Lucida Sans Unicode", -14, 0, 1)},
        {0x00D7, 6, 10, 16, 4, -4, SelectLine("Times New Roman", -20, 0, 1)},
        {u'(', 6, 10, 16, 4, -4, SelectLine("Times New Roman", -20, 0, 1)},
        {u')', 6, 10, 16, 4, -4, SelectLine("Times New Roman", -20, 0, 1)},
        {u'h', 6, 10, 20, 5, 0, SelectLine("MT Extra", -20, 0, 1)},
        {u'D', 6, 10, 20, 5, 0, SelectLine("MT Extra", -20, 0, 1)},
        {0x2192, 6, 10, 16, 4, -4, SelectLine("Lucida Sans Unicode", -20, 0, 1)},
        {u'R', 7, 10, 20, 5, 0, SelectLine("Euclid Fraktur", -20, 0, 1)},
        {u'N', 8, 10, 20, 5, 0, SelectLine("Euclid Math Two", -20, 0, 1)},
        // A square as wide as entry 1 is high.
        {0, 9, 20, 16, 4, 0, ""},
        // A prime in a font 1.3888888888888888 times entry 1, without a shift of its own.
        {0, 10, 13, 16, 4, 0, SelectLine("Times New Roman", -27, 0, 0)},
        // Markers and unknown styles keep their width (0 for a new symbol).
        {0, 11, 0, 16, 4, 0, ""},
        {u':', 12, 8, 16, 4, 0, ""},
        {u'x', 300, 0, 20, 5, 0, ""},
        {0, 255, 31, 24, 24, 0, ""},
        // A line break has no width whatever its style.
        {13, 0, 0, 16, 4, 0, ""},
        {13, 5, 0, 16, 4, 0, ""},
    };
    for (const Case& c : cases) {
        SymbolFixture f;
        const auto s = f.Measured(c.code, c.style);
        const std::string name = PrintElement(*s);
        EXPECT_EQ(s->GetWidth(), c.width) << name;
        EXPECT_EQ(s->GetAscent(), c.ascent) << name;
        EXPECT_EQ(s->GetDescent(), c.descent) << name;
        EXPECT_EQ(s->GetBaselineShift(), c.shift) << name;
        EXPECT_EQ(s->GetHitWidth(), c.width / 2) << name;

        // The base font is selected first and is what stays selected.
        const bool latin = (c.code >= u'A' && c.code <= u'Z') || (c.code >= u'a' && c.code <= u'z');
        const std::string& base = latin ? kLatin : kNormal;
        std::vector<std::string> expected = {base};
        if (!c.special.empty()) {
            expected.push_back(c.special);
            expected.push_back(base);
        }
        EXPECT_EQ(f.dc.Calls("SelectFont"), expected) << name;
        EXPECT_TRUE(SameLogFont(f.dc.GetCurrentFont(), latin ? f.latin : f.normal)) << name;
    }
}

TEST(MESymbolMeasureTest, MinimumHeights) {
    struct Case {
        const char* name;
        int normalHeight, latinHeight;
        char16_t code;
        int style;
        int width, ascent, descent;
    };
    const Case cases[] = {
        {"square taller than the base font", -16, -40, 0, 9, 40, 20, 20},
        {"square lower than the base font", -16, -8, 0, 9, 8, 16, 4},
        {"odd square height", -16, -41, 0, 9, 41, 20, 21},
        {"square of a positive height", -16, 30, 0, 9, 30, 15, 15},
        {"sum sign in a small font", -10, -10, 0, 255, 31, 24, 24},
        {"sum sign in a font taller than 48", -60, -10, 0, 255, 31, 60, 15},
        {"integral in a large font", -40, -40, 0x222B, 6, 43, 46, 43},
    };
    for (const Case& c : cases) {
        SymbolFixture f(c.normalHeight, c.latinHeight);
        const auto s = f.Measured(c.code, c.style);
        EXPECT_EQ(s->GetWidth(), c.width) << c.name;
        EXPECT_EQ(s->GetAscent(), c.ascent) << c.name;
        EXPECT_EQ(s->GetDescent(), c.descent) << c.name;
    }
}

TEST(MESymbolMeasureTest, PositionCentresTheGlyphInItsWidenedCell) {
    struct Case {
        char16_t code;
        int style;
        int dx;
    };
    const Case cases[] = {
        {u'x', 0, 0},    {u'\'', 0, 6},  {u'+', 0, 3},   {u',', 0, 0},   {u':', 0, 4},
        {u'<', 0, 2},    {u'=', 0, 2},   {u'>', 0, 2},   {0x00B7, 0, 1}, {0x00F7, 0, 1},
        {0x2206, 6, -2}, {0x2212, 0, 3}, {0x2260, 0, 2}, {0x2264, 0, 2}, {0x2265, 0, 2},
        {0x222B, 6, 0},  {0, 1, 2},      {u'+', 1, 5},
    };
    for (const Case& c : cases) {
        MESymbol s(nullptr);
        s.SetCode(c.code);
        s.SetStyle(c.style);
        s.SetPosition(100, 50);
        EXPECT_EQ(s.GetX(), 100 + c.dx) << PrintElement(s);
        EXPECT_EQ(s.GetY(), 50) << PrintElement(s);
    }
}

}  // namespace
