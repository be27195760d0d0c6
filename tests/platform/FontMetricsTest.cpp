/*
 * Checks font selection and text measuring on a device context, and below that the two layers it
 * draws on: the resolver that turns a LOGFONTW into a font file with a code mapping, and the
 * scaled font that turns text into glyphs. Expected pixel values are tied to the packaged fonts,
 * so replacing a font file can change them. The context is made without a bitmap here, since
 * measuring needs only a selected font. Cases run from ordinary Windows face names through symbol
 * faces and fallback glyphs to extreme heights.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/FontResolver.h"
#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "platform/ScaledFont.h"

namespace {

// A failed GetTextMetrics is recorded without stopping, because the fatal ASSERT macros need a
// function returning void; the caller still gets tm back.
TEXTMETRICW MetricsOf(const LOGFONTW& font) {
    RasterDeviceContext dc;
    dc.SelectFont(font);
    TEXTMETRICW tm;
    EXPECT_TRUE(dc.GetTextMetrics(tm));
    return tm;
}

TEST(FontMetricsTest, NegativeHeightIsTheEmAndPositiveHeightTheCell) {
    const TEXTMETRICW em = MetricsOf(MakeLogFont(u"Times New Roman", -16));
    // With the ascent 15 and descent 4 expected below, the cell is 19 px high, so the internal
    // leading has to be 3 for the em to come out at 16.
    EXPECT_EQ(em.tmHeight - em.tmInternalLeading, 16);
    EXPECT_EQ(em.tmHeight, em.tmAscent + em.tmDescent);
    EXPECT_GT(em.tmHeight, 16);
    // Liberation Serif's winAscent 1825 and winDescent 443 of 2048 units, scaled to 16 px.
    EXPECT_EQ(em.tmAscent, 15);
    EXPECT_EQ(em.tmDescent, 4);

    const TEXTMETRICW cell = MetricsOf(MakeLogFont(u"Times New Roman", 16));
    EXPECT_EQ(cell.tmHeight, 16);
    EXPECT_EQ(cell.tmAscent + cell.tmDescent, 16);
    // Ascent 13 leaves 3 px for the descent. The positive height makes the whole cell 16 px, so
    // the em inside it must be smaller.
    EXPECT_EQ(cell.tmAscent, 13);
    EXPECT_LT(cell.tmHeight - cell.tmInternalLeading, 16);
}

TEST(FontMetricsTest, ExtentIsTheAdvanceByTheCellHeight) {
    RasterDeviceContext dc;
    dc.SelectFont(MakeLogFont(u"Times New Roman", -16));
    TEXTMETRICW tm;
    dc.GetTextMetrics(tm);
    const SIZE one = dc.GetTextExtentPoint32(u"m");
    const SIZE three = dc.GetTextExtentPoint32(u"mmm");
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(three.cx, 3 * one.cx);
    EXPECT_EQ(three.cy, tm.tmHeight);
    EXPECT_EQ(dc.GetTextExtentPoint32(u"").cx, 0);

    dc.SelectFont(MakeLogFont(u"Times New Roman", -32));
    // The tolerance gives one pixel to each of the three characters, since advances rounded at 16
    // px need not be exactly half of those at 32 px.
    EXPECT_NEAR(dc.GetTextExtentPoint32(u"mmm").cx, 2 * three.cx, 3);
}

TEST(FontMetricsTest, ZeroWeightMeansNormal) {
    LOGFONTW zero = MakeLogFont(u"Arial", -16, 0);
    const TEXTMETRICW tm = MetricsOf(zero);
    EXPECT_EQ(tm.tmWeight, 400);
    // The right-hand font leaves the weight argument out, so this also ties weight 0 to the
    // default of MakeLogFont.
    EXPECT_EQ(FontResolver::Resolve(zero), FontResolver::Resolve(MakeLogFont(u"Arial", -16)));
}

TEST(FontMetricsTest, WindowsFacesResolveToThePackagedFonts) {
    struct Case {
        const char16_t* face;
        int weight;
        bool italic;
        const char* file;
        CodeMapping mapping;
    };
    const Case cases[] = {
        {u"Times New Roman", 400, false, "LiberationSerif-Regular.ttf", CodeMapping::None},
        {u"Times New Roman", 400, true, "LiberationSerif-Italic.ttf", CodeMapping::None},
        {u"Times New Roman", 700, false, "LiberationSerif-Bold.ttf", CodeMapping::None},
        {u"Arial", 400, false, "LiberationSans-Regular.ttf", CodeMapping::None},
        {u"arial", 400, false, "LiberationSans-Regular.ttf", CodeMapping::None},
        {u"Lucida Sans Unicode", 400, false, "DejaVuSans.ttf", CodeMapping::None},
        {u"Symbol", 400, false, "STIXGeneral-Regular.otf", CodeMapping::SymbolFont},
        {u"MT Extra", 400, false, "STIXGeneral-Regular.otf", CodeMapping::MtExtra},
        {u"Euclid Fraktur", 400, false, "STIXGeneral-Regular.otf", CodeMapping::Fraktur},
        {u"Euclid Math Two", 400, false, "STIXGeneral-Regular.otf", CodeMapping::DoubleStruck},
    };
    for (const Case& c : cases) {
        const FontFace face = FontResolver::Resolve(MakeLogFont(c.face, -16, c.weight, c.italic));
        // Only the file name is looked for within the path, so the test doesn't depend on the
        // directory the fonts are installed in.
        EXPECT_NE(face.path.find(c.file), std::string::npos)
            << std::string(c.face, c.face + std::char_traits<char16_t>::length(c.face)) << " -> "
            << face.path;
        EXPECT_EQ(face.mapping, c.mapping);
    }
}

TEST(FontMetricsTest, SymbolEncodedFacesDrawTheUnicodeCharacterTheyStandFor) {
    struct Case {
        const char16_t* face;
        char16_t code;
        char32_t unicode;
    };
    const Case cases[] = {
        {u"Symbol", u'p', 0x03C0},          // pi
        {u"Symbol", u'a', 0x03B1},          // alpha
        {u"Symbol", 0xF070, 0x03C0},        // the same code in the symbol page
        {u"Symbol", 0xB3, 0x2265},          // greater-or-equal
        {u"MT Extra", u'h', 0x210F},        // h-bar
        {u"Euclid Fraktur", u'A', 0x1D504},
        {u"Euclid Fraktur", u'R', 0x211C},
        {u"Euclid Math Two", u'R', 0x211D},
        {u"Euclid Math Two", u'x', 0x1D569},
    };
    for (const Case& c : cases) {
        const LOGFONTW font = MakeLogFont(c.face, -20, FW_NORMAL, false, SYMBOL_CHARSET);
        // The mapping is checked by itself first, so a wrong table entry shows up apart from a
        // glyph missing in the font. For example, 0xF070 is 0xF000 + 0x70, and both it and plain
        // 0x70 ('p') must give U+03C0.
        EXPECT_EQ(MapCode(FontResolver::Resolve(font).mapping, c.code), c.unicode);
        const auto scaled = ScaledFont::Get(font);
        std::vector<ScaledFont::Glyph> glyphs;
        scaled->Glyphs(std::u16string(1, c.code), glyphs);
        ASSERT_EQ(glyphs.size(), 1u);
        // Glyph index 0 is the font's "missing character" glyph, so a nonzero index shows that the
        // face really has the mapped character.
        EXPECT_NE(glyphs[0].index, 0u) << "code " << int(c.code);
        EXPECT_GT(glyphs[0].advance, 0);
    }
}

TEST(FontMetricsTest, CharactersTheFaceLacksComeFromAFallbackFace) {
    // Liberation Serif has no integral sign; another packaged face supplies it.
    const auto font = ScaledFont::Get(MakeLogFont(u"Times New Roman", -16));
    std::vector<ScaledFont::Glyph> glyphs;
    font->Glyphs(u"x\u2A0C", glyphs);
    ASSERT_EQ(glyphs.size(), 2u);
    // Font 0 stands for the requested face, which has "x"; any other number means that a fallback
    // face supplied the glyph.
    EXPECT_EQ(glyphs[0].font, 0);
    EXPECT_NE(glyphs[1].index, 0u);
    EXPECT_NE(glyphs[1].font, 0);
}

}  // namespace

namespace {

TEST(FontMetricsTest, AbsurdHeightsAreClampedInsteadOfOverflowing) {
    RasterDeviceContext dc;
    // INT32_MIN is the harder of the two: its magnitude, 2147483648, does not fit in int32_t, so
    // it can't simply be negated.
    for (int32_t height : {INT32_MIN, INT32_MAX}) {
        dc.SelectFont(MakeLogFont(u"Arial", height));
        TEXTMETRICW tm;
        dc.GetTextMetrics(tm);
        EXPECT_LE(tm.tmHeight, 2 * 4096);
        EXPECT_GT(tm.tmHeight, 0);
        // Nothing is asserted about the drawing; the call only has to return at the clamped size.
        dc.TextOut(0, 0, u"x");
    }
}

}  // namespace
