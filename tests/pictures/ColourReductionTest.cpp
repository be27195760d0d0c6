// Reducing pictures to 1, 4 and 8 bits with and without error diffusion, and the standard
// palettes they are reduced to.
#include <gtest/gtest.h>

#include "pictures/codecs/DibImage.h"
#include "pictures/codecs/StandardPalettes.h"

namespace {

struct PaletteEntry {
    int index;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// Compares chosen entries rather than all 256. Those below 10 and from 246 up belong to the twenty
// Windows system colours, which take the first and last ten places of a 256-colour palette.
TEST(StandardPaletteTest, EntriesFollowTheRule) {
    const PaletteEntry entries[] = {
        {0, 0, 0, 0},         {7, 192, 192, 192},   {8, 192, 220, 192},   {9, 166, 202, 240},
        {10, 255, 240, 212},  {15, 255, 170, 37},   {16, 255, 170, 0},    {21, 80, 50, 0},
        {22, 255, 227, 212},  {40, 254, 0, 0},      {45, 80, 0, 0},       {76, 254, 0, 254},
        {112, 0, 0, 254},     {148, 0, 254, 254},   {184, 0, 254, 0},     {220, 254, 254, 0},
        {225, 80, 80, 0},     {226, 242, 242, 242}, {245, 14, 14, 14},    {246, 255, 251, 240},
        {247, 160, 160, 164}, {249, 255, 0, 0},     {255, 255, 255, 255},
    };
    const auto& palette = StandardPalette256();
    for (const PaletteEntry& e : entries) {
        EXPECT_EQ(palette[e.index], MakeRgbQuad(e.red, e.green, e.blue)) << e.index;
    }
    // Entry 7 is the same light grey in both standard palettes, whereas entry 12 differs. Tests
    // that reduce to 4 bits depend on this order.
    EXPECT_EQ(StandardPalette16()[7], MakeRgbQuad(192, 192, 192));
    EXPECT_EQ(StandardPalette16()[12], MakeRgbQuad(0, 0, 255));
}

TEST(StandardPaletteTest, SetOnlyFor4And8Bits) {
    // With 1 bit there is a palette, but the call leaves it alone, so entry 1 stays zero. The
    // 24-bit image and the empty one have no palette to fill, and the call must simply return.
    for (int bits : {1, 4, 8, 24}) {
        DibImage image(2, 2, bits, kImageBmp);
        image.SetStandardPalette();
        if (bits == 4) {
            EXPECT_EQ(image.GetPaletteColor(9), MakeRgbQuad(255, 0, 0));
        }
        if (bits == 8) {
            EXPECT_EQ(image.GetPaletteColor(10), MakeRgbQuad(255, 240, 212));
        }
        if (bits == 1) {
            EXPECT_EQ(image.GetPaletteColor(1), RGBQUAD{});
        }
    }
    DibImage empty(kImageBmp);
    empty.SetStandardPalette();
    EXPECT_TRUE(empty.IsEmpty());
}

// One call of ReduceBitDepth: the depth asked for is passed as it stands, and the depth afterwards
// is checked for refused calls too, which must leave the image as it was.
struct DepthCase {
    int from;
    int asked;
    bool result;
    int after;
};

// Asking for the present depth succeeds and changes nothing, as with 8 to 8 or 24 to 24. Asking
// for more, as with 4 to 8, is refused, because this call only goes down.
TEST(ColourReductionTest, WhichDepthsReduce) {
    // 12 is normalised to 24, which is no reduction depth; 2 to 4 and 0 to 1.
    const DepthCase cases[] = {
        {24, 8, true, 8}, {24, 4, true, 4},   {24, 1, true, 1},    {8, 8, true, 8},
        {4, 8, false, 4}, {24, 24, true, 24}, {24, 32, false, 24}, {24, 12, false, 24},
        {8, 2, true, 4},  {8, 0, true, 1},
    };
    for (const DepthCase& c : cases) {
        DibImage image(3, 2, c.from, kImageBmp);
        EXPECT_EQ(image.ReduceBitDepth(c.asked, false), c.result) << c.from << "->" << c.asked;
        EXPECT_EQ(image.GetBitCount(), c.after) << c.from << "->" << c.asked;
    }
    DibImage empty(kImageBmp);
    EXPECT_FALSE(empty.ReduceBitDepth(8, false));
}

TEST(ColourReductionTest, NearestStandardEntryWithoutDiffusion) {
    DibImage image(4, 1, 24, kImageBmp);
    // Pure red has two close candidates, entries 40 and 249, one step apart. The search must not
    // settle for the earlier, nearly equal one.
    image.SetPixelColor(0, 0, MakeRgbQuad(255, 0, 0));
    image.SetPixelColor(1, 0, MakeRgbQuad(254, 0, 0));
    image.SetPixelColor(2, 0, MakeRgbQuad(250, 252, 241));
    image.SetPixelColor(3, 0, MakeRgbQuad(128, 128, 129));
    ASSERT_TRUE(image.ReduceBitDepth(8, false));
    EXPECT_EQ(image.GetPixelIndex(0, 0), 249);  // its exact match; entry 40 is (254, 0, 0)
    EXPECT_EQ(image.GetPixelIndex(1, 0), 40);
    // Entry 246 is (255, 251, 240), off by 5, 1 and 1, or 27 in squared differences. White is off
    // by 5, 3 and 14, which makes 230.
    EXPECT_EQ(image.GetPixelIndex(2, 0), 246);
    EXPECT_EQ(image.GetPixelIndex(3, 0), 248);

    DibImage grey(1, 1, 24, kImageBmp);
    grey.SetPixelColor(0, 0, MakeRgbQuad(200, 200, 200));
    ASSERT_TRUE(grey.ReduceBitDepth(4, false));
    EXPECT_EQ(grey.GetPixelIndex(0, 0), 7);  // (192, 192, 192)
}

// A 2 x 2 grey of 100 reduced to black and white. Without diffusion every pixel is black; with
// it, (0, 0) passes 7/16 of its error to (1, 0), which becomes white, whose own error makes the
// next row darker again.
TEST(ColourReductionTest, DiffusionPassesTheErrorOn) {
    for (bool diffuse : {false, true}) {
        DibImage image(2, 2, 24, kImageBmp);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) image.SetPixelColor(x, y, MakeRgbQuad(100, 100, 100));
        }
        ASSERT_TRUE(image.ReduceBitDepth(1, diffuse));
        EXPECT_EQ(image.GetPixelIndex(0, 0), 0);
        // The first pixel turns black and leaves an error of 100, of which 7/16 is about 43. The
        // second then counts as 143, which is 112 from white but 143 from black.
        EXPECT_EQ(image.GetPixelIndex(1, 0), diffuse ? 1 : 0);
        EXPECT_EQ(image.GetPixelIndex(0, 1), 0);
        EXPECT_EQ(image.GetPixelIndex(1, 1), 0);
        EXPECT_EQ(image.GetPaletteColor(1), MakeRgbQuad(255, 255, 255));
    }
}

TEST(ColourReductionTest, ColourOnAnEntryDiffusesNothing) {
    DibImage image(5, 4, 24, kImageBmp);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) image.SetPixelColor(x, y, MakeRgbQuad(0, 85, 255));
    }
    // The colour is itself an entry of the standard palette, so the error of each pixel is zero
    // and all twenty must get the same index even with diffusion on. Any error carried over from
    // rounding would show as a stray index.
    ASSERT_TRUE(image.ReduceBitDepth(8, true));
    const uint8_t index = image.GetPixelIndex(0, 0);
    EXPECT_EQ(image.GetPaletteColor(index), MakeRgbQuad(0, 85, 255));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) ASSERT_EQ(image.GetPixelIndex(x, y), index);
    }
}

TEST(ColourReductionTest, GivenPaletteAndPlanesStayTheInformationIsFresh) {
    DibImage image(3, 1, 24, kImageJpeg);
    image.SetPixelColor(0, 0, MakeRgbQuad(250, 10, 10));
    image.SetPixelColor(1, 0, MakeRgbQuad(10, 10, 240));
    image.SetPixelColor(2, 0, MakeRgbQuad(200, 0, 50));
    ASSERT_TRUE(image.CreateAlphaPlane());
    image.SetAlpha(2, 0, 77);
    image.SetXDpi(300);
    image.SetJpegQuality(90);
    // The expected resolution and quality come from a newly made image of the same size, format
    // and target depth, so the test does not repeat the default values.
    const DibImage fresh(3, 1, 1, kImageJpeg);
    // Blue stands first and red second, unlike black and white, so the result shows that the
    // caller's palette was used.
    const RGBQUAD palette[2] = {MakeRgbQuad(0, 0, 255), MakeRgbQuad(255, 0, 0)};
    ASSERT_TRUE(image.ReduceBitDepth(1, false, palette));
    EXPECT_EQ(image.GetPaletteColor(0), palette[0]);
    EXPECT_EQ(image.GetPaletteColor(1), palette[1]);
    EXPECT_EQ(image.GetPixelIndex(0, 0), 1);
    EXPECT_EQ(image.GetPixelIndex(1, 0), 0);
    // (200, 0, 50) is off from red by 55 and 50, and from blue by 200 and 205, so it goes to entry
    // 1.
    EXPECT_EQ(image.GetPixelIndex(2, 0), 1);
    EXPECT_TRUE(image.HasAlphaPlane());
    EXPECT_EQ(image.GetAlpha(2, 0), 77);
    EXPECT_EQ(image.GetFormat(), kImageJpeg);
    EXPECT_EQ(image.GetXDpi(), fresh.GetXDpi());
    EXPECT_EQ(image.GetJpegQuality(), fresh.GetJpegQuality());
}

// A 24-bit picture's transparent index only switches its transparent colour on; as a palette
// index it would make whatever entry it names transparent.
TEST(ColourReductionTest, ATransparentColourDoesNotBecomeAPaletteIndex) {
    DibImage image(2, 1, 24, kImageBmp);
    image.SetPixelColor(0, 0, MakeRgbQuad(255, 0, 255));
    image.SetPixelColor(1, 0, MakeRgbQuad(128, 0, 0));  // entry 1 of the standard palette
    image.SetTransparentIndex(1);
    image.SetTransparentColor(MakeRgbQuad(255, 0, 255));
    ASSERT_TRUE(image.ReduceBitDepth(8, false));
    EXPECT_EQ(image.GetPixelIndex(1, 0), 1);
    // -1 means no transparent index. Had the old value 1 been kept, the dark red pixel (1, 0)
    // would have become transparent.
    EXPECT_EQ(image.GetTransparentIndex(), -1);
}

TEST(ColourReductionTest, EscapeStopsTheRowsButTheDepthChanges) {
    DibImage image(3, 4, 24, kImageBmp);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 3; ++x) image.SetPixelColor(x, y, MakeRgbQuad(255, 255, 255));
    }
    // The escape is set before the call, so it is already pending when the rows start. The call
    // still returns true with an 8-bit image, and rows not reached keep index 0, although white is
    // entry 255.
    image.SetEscape(1);
    ASSERT_TRUE(image.ReduceBitDepth(8, false));
    EXPECT_EQ(image.GetBitCount(), 8);
    EXPECT_EQ(image.GetPixelIndex(1, 2), 0);

    DibImage whole(3, 4, 24, kImageBmp);
    ASSERT_TRUE(whole.ReduceBitDepth(4, true));
    // Progress counts the rows already finished: before the last of four it is 3 x 100 / 4 = 75,
    // and it is not raised to 100 afterwards.
    EXPECT_EQ(whole.GetProgress(), 75);  // set before the last row
}

}  // namespace
