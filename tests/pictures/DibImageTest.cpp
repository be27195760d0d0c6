/*
 * Checks the image class that keeps header, palette and pixels in one memory block, with an
 * optional alpha plane beside it. The tests go from creation and its refusals through pixel,
 * palette and alpha access to copying, moving and sharing between images, and end with conversion
 * from a bitmap and from packed pixels. Where layout matters they read raw bytes as well as the
 * accessors, so a matching mistake in a getter and its setter does not go unnoticed. Row 0 is the
 * bottom of the picture throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "PictureTestSupport.h"
#include "pictures/codecs/DibImage.h"
#include "pictures/codecs/ImageLimits.h"
#include "platform/GdiTypes.h"
#include "platform/LittleEndian.h"

namespace {

TEST(DibImageTest, NewImageHasTheDefaults) {
    DibImage image(kImagePng);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.GetFormat(), kImagePng);
    EXPECT_EQ(image.GetJpegQuality(), 75);
    EXPECT_EQ(image.GetAlphaMax(), 255);
    EXPECT_EQ(image.GetTransparentIndex(), -1);
    EXPECT_TRUE(image.IsEnabled());
    EXPECT_EQ(image.GetXDpi(), 72);
    // 72 dots per inch divided by 0.0254 metres per inch is 2834.6, rounded to 2835.
    EXPECT_EQ(image.GetHeader().biXPelsPerMeter, 2835);
    EXPECT_EQ(image.GetHeader().biYPelsPerMeter, 2835);
    EXPECT_EQ(image.GetBits(), nullptr);
    EXPECT_EQ(image.GetPalette(), nullptr);
    EXPECT_EQ(image.GetDibSize(), 0u);
}

// A requested depth and what Create makes of it: the depth is raised to the next of 1, 4, 8 or 24,
// and anything above 24 comes down to 24.
struct CreateCase {
    int32_t requested;
    int32_t bitCount;
    uint32_t entries;
    uint8_t colorType;
};

TEST(DibImageTest, CreateNormalisesTheBitCount) {
    const CreateCase cases[] = {
        {0, 1, 2, kColorTypePalette},   {1, 1, 2, kColorTypePalette},
        {2, 4, 16, kColorTypePalette},  {4, 4, 16, kColorTypePalette},
        {5, 8, 256, kColorTypePalette}, {8, 8, 256, kColorTypePalette},
        {16, 24, 0, kColorTypeRgb},     {24, 24, 0, kColorTypeRgb},
        {32, 24, 0, kColorTypeRgb},
    };
    for (const CreateCase& c : cases) {
        DibImage image(kImageBmp);
        ASSERT_NE(image.Create(13, 3, c.requested, kImageBmp), nullptr) << c.requested;
        EXPECT_EQ(image.GetBitCount(), c.bitCount) << c.requested;
        EXPECT_EQ(image.GetPaletteEntries(), c.entries) << c.requested;
        EXPECT_EQ(image.GetColorType(), c.colorType) << c.requested;
        // Rows are padded to whole 32-bit words. Thirteen pixels at 4 bits are 52 bits, which take
        // two words or 8 bytes; at 24 bits they are 312 bits, ten words or 40 bytes.
        const uint32_t stride = ((13 * c.bitCount + 31) / 32) * 4;
        EXPECT_EQ(image.GetRowStride(), stride);
        // Header, palette and rows add up with no gaps: at 8 bits that is 40 + 1024 + 16 * 3 =
        // 1112 bytes.
        EXPECT_EQ(image.GetDibSize(), 40u + c.entries * 4 + stride * 3);
        // The header inside the DIB says the same.
        const BITMAPINFOHEADER stored = LoadInfoHeader(image.GetDib());
        EXPECT_EQ(stored, image.GetHeader());
        EXPECT_EQ(stored.biSizeImage, stride * 3);
        EXPECT_EQ(image.GetBits(), image.GetDib() + 40 + c.entries * 4);
    }
}

TEST(DibImageTest, CreateRefusesSizesItCannotHold) {
    DibImage image(kImageBmp);
    // Starts with a valid picture, so that the first refusal also shows that a failed Create drops
    // the old picture instead of keeping it.
    ASSERT_NE(image.Create(4, 4, 8, kImageBmp), nullptr);
    EXPECT_EQ(image.Create(0, 4, 8, kImageBmp), nullptr);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.Create(-5, 4, 8, kImageBmp), nullptr);
    EXPECT_EQ(image.Create(65535, 65535, 24, kImageBmp), nullptr);
    EXPECT_EQ(image.Create(ImageLimits::kMaxPixels + 1, 1, 1, kImageBmp), nullptr);
    // The product is 2 to the power of 80, which wraps to 0 in 64 bits, so a limit tested on the
    // bare product would let it through.
    EXPECT_EQ(image.Create(int64_t{1} << 40, int64_t{1} << 40, 24, kImageBmp), nullptr);
    EXPECT_TRUE(image.IsEmpty());
    // Refusals leave the object usable: 67,108,864 pixels at 1 bit need only 8 MiB of rows.
    EXPECT_NE(image.Create(8192, 8192, 1, kImageBmp), nullptr);
}

// Pictures of several megabytes live in blocks mapped for huge pages: zeroed like small ones,
// starting on a huge page, and moved, swapped and freed like them.
TEST(DibImageTest, LargePicturesComeZeroedOnHugePages) {
    DibImage image(2000, 1000, 24, kImageBmp);
    ASSERT_FALSE(image.IsEmpty());
    // 2000 pixels make 6000 bytes a row, already a multiple of 4, so the rows come to 6,000,000
    // bytes. The test means nothing if the block is below the huge page threshold, hence the
    // assertion.
    ASSERT_GE(image.GetDibSize(), ImageBuffer::kHugePageBlock);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image.GetDib()) % (2u << 20), 0u);
    const uint8_t* bits = image.GetBits();
    EXPECT_TRUE(
        std::all_of(bits, bits + image.GetHeader().biSizeImage, [](uint8_t b) { return b == 0; }));
    ASSERT_TRUE(image.CreateAlphaPlane());
    // The last pixel and the last alpha value sit at the far end of their buffers, so a move or
    // mirror that stops short would lose them.
    image.SetPixelColor(1999, 999, MakeRgbQuad(1, 2, 3));
    image.SetAlpha(1999, 999, 7);
    DibImage moved(kImageBmp);
    moved.TakeOver(image);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(moved.GetPixelColor(1999, 999), MakeRgbQuad(1, 2, 3));
    EXPECT_EQ(moved.GetAlpha(1999, 999), 7);
    ASSERT_TRUE(moved.Mirror());
    EXPECT_EQ(moved.GetPixelColor(0, 999), MakeRgbQuad(1, 2, 3));
    EXPECT_EQ(moved.GetAlpha(0, 999), 7);
}

TEST(DibImageTest, PixelIndexPacking) {
    DibImage one(16, 2, 1, kImageBmp);
    one.SetPixelIndex(0, 1, 1);
    EXPECT_EQ(one.GetRow(1)[0], 0x80);  // the most significant bit comes first
    // Pixel 9 is the second bit of byte 1, and 3 is cut down to 1, giving 0x80 >> 1 = 0x40.
    one.SetPixelIndex(9, 1, 3);         // only the low bit is used
    EXPECT_EQ(one.GetRow(1)[1], 0x40);
    EXPECT_EQ(one.GetPixelIndex(0, 1), 1);
    EXPECT_EQ(one.GetPixelIndex(1, 1), 0);
    EXPECT_EQ(one.GetPixelIndex(9, 1), 1);

    DibImage four(5, 1, 4, kImageBmp);
    four.SetPixelIndex(0, 0, 0xA);
    four.SetPixelIndex(1, 0, 0x1B);  // only the low nibble
    EXPECT_EQ(four.GetRow(0)[0], 0xAB);
    // The left pixel is the high nibble. Rewriting it must clear the old A and keep the
    // neighbour's B.
    four.SetPixelIndex(0, 0, 0x3);
    EXPECT_EQ(four.GetRow(0)[0], 0x3B);
    EXPECT_EQ(four.GetPixelIndex(1, 0), 0xB);

    DibImage rgb(2, 2, 24, kImageBmp);
    EXPECT_EQ(rgb.GetPixelIndex(1, 1), 0);
    rgb.SetPixelIndex(1, 1, 5);  // ignored
    // Byte 3 is the blue of pixel (1,1), the first byte a stray write to that pixel would change.
    EXPECT_EQ(rgb.GetRow(1)[3], 0);
}

TEST(DibImageTest, OutsideTheImage) {
    DibImage image(4, 4, 8, kImageBmp);
    image.SetPaletteColor(9, 1, 2, 3, 4);
    // Reads outside the image yield the transparent index, or 0 while none is set. The colour
    // getter then looks that index up in the palette, so (0,4) below gives entry 9.
    EXPECT_EQ(image.GetPixelIndex(-1, 0), 0);
    image.SetTransparentIndex(9);
    EXPECT_EQ(image.GetPixelIndex(4, 0), 9);
    EXPECT_EQ(image.GetPixelColor(0, 4), MakeRgbQuad(1, 2, 3, 4));

    // Four rows of 4 bytes are the whole pixel buffer. An unchecked write to (4,0) would land on
    // byte 4, which is pixel (0,1), and show up in this comparison.
    std::vector<uint8_t> before(image.GetBits(), image.GetBits() + 16);
    image.SetPixelIndex(4, 0, 7);
    image.SetPixelIndex(0, -1, 7);
    image.SetPixelColor(-1, -1, MakeRgbQuad(9, 9, 9));
    image.SetPixelColor(0, 4, RGB(1, 2, 3));
    EXPECT_EQ(std::vector<uint8_t>(image.GetBits(), image.GetBits() + 16), before);

    DibImage rgb(2, 2, 24, kImageBmp);
    // Without a palette the index cannot name a colour, so outside reads return the transparent
    // colour even though an index is set.
    rgb.SetTransparentIndex(3);
    rgb.SetTransparentColor(MakeRgbQuad(10, 20, 30, 40));
    EXPECT_EQ(rgb.GetPixelColor(2, 0), MakeRgbQuad(10, 20, 30, 40));
    EXPECT_EQ(rgb.GetTransparentColor(), MakeRgbQuad(10, 20, 30, 40));
}

TEST(DibImageTest, PixelColours) {
    DibImage rgb(3, 2, 24, kImageBmp);
    rgb.SetPixelColor(2, 1, RGB(10, 20, 30));
    EXPECT_EQ(rgb.GetRow(1)[6], 30);  // blue, green, red
    EXPECT_EQ(rgb.GetRow(1)[8], 10);
    rgb.SetTransparentColor(MakeRgbQuad(0, 0, 0, 77));
    // A 24-bit pixel stores three bytes, so the fourth value of the result comes from the
    // transparent colour.
    EXPECT_EQ(rgb.GetPixelColor(2, 1), MakeRgbQuad(10, 20, 30, 77));

    DibImage palette(3, 2, 8, kImageBmp);
    palette.SetPaletteColor(0, 0, 0, 0);
    palette.SetPaletteColor(1, 200, 0, 0, 9);
    palette.SetPaletteColor(2, 0, 0, 200);
    // No entry holds this colour, so the pixel gets the nearest, entry 1, and reads back as (200,
    // 0, 0, 9) rather than as the colour asked for.
    palette.SetPixelColor(1, 0, MakeRgbQuad(190, 10, 0));
    EXPECT_EQ(palette.GetPixelIndex(1, 0), 1);
    EXPECT_EQ(palette.GetPixelColor(1, 0), MakeRgbQuad(200, 0, 0, 9));
}

TEST(DibImageTest, NearestPaletteIndex) {
    DibImage image(1, 1, 4, kImageBmp);
    // White everywhere else keeps the other entries far from the dark reds, leaving 3 and 7 to
    // compete. It also makes many equal whites, of which the search must return entry 0.
    for (uint8_t i = 0; i < 16; ++i) image.SetPaletteColor(i, 255, 255, 255);
    image.SetPaletteColor(3, 100, 0, 0);
    image.SetPaletteColor(7, 120, 0, 0);
    // Equidistant from entries 3 and 7: the lower index wins.
    EXPECT_EQ(image.NearestPaletteIndex(MakeRgbQuad(110, 0, 0)), 3);
    // Red 119 is 1 away from entry 7 and 19 away from entry 3.
    EXPECT_EQ(image.NearestPaletteIndex(MakeRgbQuad(119, 0, 0)), 7);
    EXPECT_EQ(image.NearestPaletteIndex(MakeRgbQuad(255, 255, 255)), 0);
    DibImage rgb(1, 1, 24, kImageBmp);
    EXPECT_EQ(rgb.NearestPaletteIndex(MakeRgbQuad(1, 2, 3)), 0);
}

TEST(DibImageTest, PaletteSetters) {
    DibImage image(2, 2, 1, kImageBmp);
    const uint8_t red[3] = {10, 20, 30};
    image.SetPaletteChannels(3, red);  // green and blue follow red; never past 2 entries
    EXPECT_EQ(image.GetPaletteColor(1), MakeRgbQuad(20, 20, 20));
    EXPECT_EQ(image.GetPaletteColor(2), RGBQUAD{});
    const uint8_t green[2] = {1, 2};
    const uint8_t blue[2] = {5, 6};
    image.SetPaletteChannels(2, red, green, blue);
    EXPECT_EQ(image.GetPaletteColor(0), MakeRgbQuad(10, 1, 5));
    const uint8_t triples[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Three triples are offered to a two-entry palette. Entry 1 takes bytes 3 to 5 in the order
    // red, green, blue.
    image.SetPaletteTriples(triples, 3);
    EXPECT_EQ(image.GetPaletteColor(1), MakeRgbQuad(4, 5, 6));
    const RGBQUAD entries[4] = {MakeRgbQuad(1, 1, 1, 1), MakeRgbQuad(2, 2, 2, 2),
                                MakeRgbQuad(3, 3, 3, 3), MakeRgbQuad(4, 4, 4, 4)};
    image.SetPalette(entries, 4);
    EXPECT_EQ(image.GetPaletteColor(1), MakeRgbQuad(2, 2, 2, 2));
    image.SetPaletteEntry(2, MakeRgbQuad(9, 9, 9));  // out of range: ignored
    // A null source is ignored whatever the count; entry 1 still reads 2 below.
    image.SetPalette(nullptr, 2);
    uint8_t r = 0, g = 0, b = 0;
    EXPECT_TRUE(image.GetPaletteRgb(1, r, g, b));
    EXPECT_EQ(r, 2);
    EXPECT_FALSE(image.GetPaletteRgb(2, r, g, b));

    DibImage rgb(2, 2, 24, kImageBmp);
    rgb.SetPalette(entries, 4);  // no palette: nothing happens
    EXPECT_FALSE(rgb.GetPaletteRgb(0, r, g, b));
    EXPECT_EQ(rgb.GetPaletteColor(0), RGBQUAD{});
}

TEST(DibImageTest, GreyPalettes) {
    // The step is 255 divided by the highest index: 255 / 1, 255 / 15 = 17 and 255 / 255 = 1, so
    // each ramp ends at full white.
    const std::pair<int, int> cases[] = {{1, 255}, {4, 17}, {8, 1}};
    for (const auto& [bits, step] : cases) {
        DibImage image(1, 1, bits, kImageBmp);
        image.SetGreyPalette();
        for (uint32_t i = 0; i < image.GetPaletteEntries(); ++i) {
            const auto level = static_cast<uint8_t>(step * i);
            EXPECT_EQ(image.GetPaletteColor(i), MakeRgbQuad(level, level, level));
        }
        // Only the identity ramp counts as grey scale.
        EXPECT_EQ(image.IsGrayScale(), bits == 8);
    }
    DibImage rgb(1, 1, 24, kImageBmp);
    rgb.SetGreyPalette();
    EXPECT_FALSE(rgb.IsGrayScale());
}

TEST(DibImageTest, SwapIndexRenumbersPaletteAndPixels) {
    const int bitCounts[] = {1, 4, 8};
    for (int bits : bitCounts) {
        // Nine pixels run past a byte boundary at 1 bit and end in half a byte at 4 bits, so the
        // packed formats are tested at their edges.
        DibImage image(9, 3, bits, kImageBmp);
        picturetest::FillPattern(image);
        DibImage before(image, true, false, false);
        const uint8_t last = static_cast<uint8_t>(image.GetPaletteEntries() - 1);
        image.SwapIndex(0, last);
        EXPECT_EQ(image.GetPaletteColor(0), before.GetPaletteColor(last));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 9; ++x) {
                const uint8_t was = before.GetPixelIndex(x, y);
                // The two indices trade places and others stay. With 4 bits, 0 becomes 15, 15
                // becomes 0 and 7 remains 7.
                const uint8_t expected = was == 0 ? last : was == last ? 0 : was;
                EXPECT_EQ(image.GetPixelIndex(x, y), expected) << bits;
                // Palette and pixels are renumbered together, so the visible picture does not
                // change.
                EXPECT_EQ(image.GetPixelColor(x, y), before.GetPixelColor(x, y));
            }
        }
    }
}

TEST(DibImageTest, SwapRedBlueStaysInTheRowAndSkipsPaletteImages) {
    DibImage rgb(2, 1, 24, kImageBmp);  // stride 8
    uint8_t row[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Nine bytes would hold three pixels, but the work is limited to the stride of 8, where only
    // two whole ones fit. Bytes 6 to 8 therefore stay as they were.
    rgb.SwapRedBlue(row, 9);
    const uint8_t swapped[9] = {3, 2, 1, 6, 5, 4, 7, 8, 9};
    EXPECT_EQ(std::memcmp(row, swapped, 9), 0);
    DibImage palette(2, 1, 8, kImageBmp);
    palette.SwapRedBlue(row, 9);
    EXPECT_EQ(std::memcmp(row, swapped, 9), 0);
}

TEST(DibImageTest, ResolutionSetsPixelsPerMetre) {
    DibImage image(kImageBmp);
    image.SetXDpi(96);
    image.SetYDpi(300);
    // 96 / 0.0254 is 3779.5, rounded up to 3780; 300 / 0.0254 is 11811.02, rounded down.
    EXPECT_EQ(image.GetHeader().biXPelsPerMeter, 3780);
    EXPECT_EQ(image.GetHeader().biYPelsPerMeter, 11811);
    image.SetXDpi(INT32_MAX);  // clamped, not wrapped
    EXPECT_EQ(image.GetHeader().biXPelsPerMeter, INT32_MAX);
}

TEST(DibImageTest, AlphaPlane) {
    DibImage image(3, 2, 24, kImageBmp);
    EXPECT_FALSE(image.HasAlphaPlane());
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    ASSERT_TRUE(image.CreateAlphaPlane());
    // The colour type follows the presence of the plane: it changes here and goes back once the
    // plane is deleted.
    EXPECT_EQ(image.GetColorType(), kColorTypeRgbAlpha);
    image.FillAlpha(200);
    image.SetAlpha(2, 1, 7);
    image.SetAlpha(3, 1, 9);  // outside: ignored
    // The plane has one byte per pixel and no row padding, unlike the pixel rows, so its row step
    // is the width, 3.
    EXPECT_EQ(image.GetAlphaPlane()[1 * 3 + 2], 7);
    EXPECT_EQ(image.GetAlpha(0, 0), 200);
    EXPECT_EQ(image.GetAlpha(-1, 0), 0);

    // The marked value travels from (2,1) to (2,0) by the flip and on to (0,0) by the mirror.
    ASSERT_TRUE(image.FlipAlpha());
    EXPECT_EQ(image.GetAlpha(2, 0), 7);
    ASSERT_TRUE(image.MirrorAlpha());
    EXPECT_EQ(image.GetAlpha(0, 0), 7);

    DibImage other(3, 2, 8, kImageBmp);
    image.SetAlphaMax(128);
    // Sizes must match but depths need not. The alpha maximum comes along with the plane, while a
    // palette image keeps its palette colour type.
    EXPECT_TRUE(other.CopyAlphaFrom(image));
    EXPECT_EQ(other.GetAlpha(0, 0), 7);
    EXPECT_EQ(other.GetAlphaMax(), 128);
    EXPECT_EQ(other.GetColorType(), kColorTypePalette);
    DibImage smaller(2, 2, 24, kImageBmp);
    EXPECT_FALSE(smaller.CopyAlphaFrom(image));

    image.DeleteAlphaPlane();
    EXPECT_EQ(image.GetColorType(), kColorTypeRgb);
    EXPECT_FALSE(image.FlipAlpha());
    // Create drops the planes.
    ASSERT_TRUE(other.HasAlphaPlane());
    other.Create(3, 2, 8, kImageBmp);
    EXPECT_FALSE(other.HasAlphaPlane());
}

TEST(DibImageTest, PaletteAlphaAndSelection) {
    DibImage image(3, 2, 8, kImageBmp);
    EXPECT_FALSE(image.HasPaletteAlpha());
    // A single entry with a nonzero fourth value is enough, even one no pixel uses.
    image.SetPaletteColor(200, 0, 0, 0, 1);
    EXPECT_TRUE(image.HasPaletteAlpha());

    // With no selection the box is turned inside out: left is the width, 3, and right is 0.
    // Callers must not take it for an area.
    EXPECT_EQ(image.GetSelectionBox(), (RECT{3, 0, 0, 2}));
    DibImage source(3, 2, 8, kImageBmp);
    EXPECT_FALSE(image.CopySelectionFrom(source));  // the source has none
}

TEST(DibImageTest, CopyTakeOverAndShare) {
    DibImage source(5, 3, 4, kImageGif);
    picturetest::FillPattern(source);
    source.CreateAlphaPlane();
    source.SetAlpha(1, 1, 99);
    source.SetTransparentIndex(4);
    source.SetXDpi(150);
    source.SetLastError("old");

    // A full copy owns its buffers: the bytes are equal, but the address checked below differs.
    DibImage copy(source, true, true, true);
    EXPECT_EQ(copy.GetFormat(), kImageGif);
    EXPECT_EQ(copy.GetDibSize(), source.GetDibSize());
    EXPECT_EQ(std::memcmp(copy.GetDib(), source.GetDib(), copy.GetDibSize()), 0);
    EXPECT_EQ(copy.GetAlpha(1, 1), 99);
    EXPECT_EQ(copy.GetTransparentIndex(), 4);
    EXPECT_EQ(copy.GetHeader().biXPelsPerMeter, source.GetHeader().biXPelsPerMeter);
    EXPECT_NE(copy.GetDib(), source.GetDib());

    // With the flags off, header and palette are still copied, but the pixels start at 0 and no
    // alpha plane is made.
    DibImage paletteOnly(source, false, false, false);
    EXPECT_EQ(paletteOnly.GetPaletteColor(3), source.GetPaletteColor(3));
    EXPECT_FALSE(paletteOnly.HasAlphaPlane());
    EXPECT_EQ(paletteOnly.GetPixelIndex(1, 0), 0);

    DibImage empty(kImageBmp);
    empty.CopyInfoIfEmpty(source);
    EXPECT_EQ(empty.GetTransparentIndex(), 4);
    copy.SetTransparentIndex(-1);
    copy.CopyInfoIfEmpty(source);
    EXPECT_EQ(copy.GetTransparentIndex(), -1);  // not empty: unchanged

    {
        DibImage view(kImageBmp);
        // A view points at the owner's buffers, so the write through it below is seen in the
        // source afterwards. It must not be used once those buffers are gone.
        view.ShareBuffersOf(source);
        EXPECT_TRUE(view.IsBorrowing());
        EXPECT_EQ(view.GetDib(), source.GetDib());
        EXPECT_EQ(view.GetAlphaPlane(), source.GetAlphaPlane());
        view.SetPixelIndex(0, 0, 15);
        // The view goes out of scope here without freeing the owner's buffers.
    }
    EXPECT_EQ(source.GetPixelIndex(0, 0), 15);

    // Remembers the address to show that TakeOver hands over the block itself. Format, alpha plane
    // and error text go with it, and the source is left empty with format 0.
    const uint8_t* dib = source.GetDib();
    DibImage taker(kImageBmp);
    taker.TakeOver(source);
    EXPECT_EQ(taker.GetDib(), dib);
    EXPECT_EQ(taker.GetFormat(), kImageGif);
    EXPECT_TRUE(taker.HasAlphaPlane());
    EXPECT_STREQ(taker.GetLastError(), "old");
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_FALSE(source.HasAlphaPlane());
    EXPECT_EQ(source.GetFormat(), 0u);
}

TEST(DibImageTest, LastErrorKeeps255Characters) {
    DibImage image(kImageBmp);
    // Longer text is cut to 255 characters and still ends with a terminator, as strlen relies on
    // it.
    image.SetLastError(std::string(400, 'x'));
    EXPECT_EQ(std::strlen(image.GetLastError()), 255u);
}

TEST(DibImageTest, CreateFromBitmap) {
    Bitmap bitmap(3, 2, RGB(1, 2, 3));
    // The bitmap counts rows from the top and the image from the bottom, so (2,0) here is read
    // back as (2,1).
    bitmap.SetPixel(2, 0, RGB(200, 100, 50));  // top right
    DibImage image(kImagePng);
    ASSERT_TRUE(image.CreateFromBitmap(&bitmap));
    EXPECT_EQ(image.GetFormat(), kImageBmp);
    EXPECT_EQ(image.GetBitCount(), 24);
    EXPECT_EQ(image.GetPixelColor(2, 1), MakeRgbQuad(200, 100, 50));
    EXPECT_EQ(image.GetPixelColor(0, 0), MakeRgbQuad(1, 2, 3));
    // A null bitmap is a failure that also discards the picture made above.
    EXPECT_FALSE(image.CreateFromBitmap(nullptr));
    EXPECT_TRUE(image.IsEmpty());
}

TEST(DibImageTest, UnpackBitfieldsWidensInPlace) {
    // 3 x 2 pixels of 5-6-5 data in the image's own pixel buffer.
    DibImage image(3, 2, 24, kImageBmp);
    const uint16_t pixels[2][3] = {{0xF800, 0x07E0, 0x001F}, {0xFFFF, 0x0000, 0x8410}};
    uint8_t* bits = image.GetBits();
    for (int y = 0; y < 2; ++y) {
        // Three 16-bit pixels take 6 bytes, padded to a source row of 8.
        for (int x = 0; x < 3; ++x) le::Put16(bits + y * 8 + x * 2, pixels[y][x]);
    }
    // The 24-bit rows are 12 bytes long and share the buffer with their source. Writing row 0
    // first would overwrite byte 8, where source row 1 begins, so the order of conversion matters.
    image.UnpackBitfields(bits, 0xF800, 0x07E0, 0x001F, 16);
    // Fields are shifted up to 8 bits, not stretched: 31 << 3 is 248 and 63 << 2 is 252, so full
    // white does not reach 255. In 0x8410 the fields are 16, 32 and 16, and each becomes 128.
    EXPECT_EQ(image.GetPixelColor(0, 0), MakeRgbQuad(248, 0, 0));
    EXPECT_EQ(image.GetPixelColor(1, 0), MakeRgbQuad(0, 252, 0));
    EXPECT_EQ(image.GetPixelColor(2, 0), MakeRgbQuad(0, 0, 248));
    EXPECT_EQ(image.GetPixelColor(0, 1), MakeRgbQuad(248, 252, 248));
    EXPECT_EQ(image.GetPixelColor(1, 1), MakeRgbQuad(0, 0, 0));
    EXPECT_EQ(image.GetPixelColor(2, 1), MakeRgbQuad(128, 128, 128));

    // 32-bit rows: blue, green, red bytes; the fourth is dropped.
    const uint8_t wide[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                            13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    // Here the source is separate, with rows of 12 bytes. Pixel (2,1) starts at byte 20, which
    // holds 21, 22, 23 as blue, green, red.
    image.UnpackBitfields(wide, 0x00FF0000, 0x0000FF00, 0x000000FF, 32);
    EXPECT_EQ(image.GetPixelColor(0, 0), MakeRgbQuad(3, 2, 1));
    EXPECT_EQ(image.GetPixelColor(2, 1), MakeRgbQuad(23, 22, 21));
}

}  // namespace
