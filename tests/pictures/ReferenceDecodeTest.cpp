// Files made by other programs decode to the pixels that those programs' readers (or
// well-known readers: netpbm, djpeg, ImageMagick) give. The fixtures and the reference PAM
// files beside them come from fixtures/make-fixtures.sh.
#include <gtest/gtest.h>

#include "PictureTestSupport.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/Utf16.h"

namespace {

using picturetest::Reference;

// Decodes each fixture with DibImage and compares the result with a reference picture read from a
// PAM file. One TEST_P body does all the work, and the INSTANTIATE_TEST_SUITE_P lists feed it
// rows, so another fixture of the same kind needs only another row. A row gives the input, the
// reference, the bit count expected after decoding and where alpha should end up: in a plane, in
// the palette or nowhere. Rows are filled by position, so a trailing value can be given only when
// all the values before it are spelled out.
struct ReferenceCase {
    const char* file;
    const char* reference;
    // The depth of the decoded picture, which need not be the depth in the file: the bmp-info-16
    // and bmp-info-32 rows both expect 24, and png-palette-2 expects 4.
    int bitCount;
    // Largest colour difference allowed: 0 where both sides read the same numbers, more
    // where the reference widens 5- and 6-bit samples differently or converts CMYK its own way.
    int tolerance;
    // When true, the plane must equal the reference's alpha exactly, because tolerance covers
    // colours only. When false, the picture must have no plane at all.
    bool alphaPlane;
    // Counted from 0 and passed to SetFrameWanted. Rows for files with several pictures use it to
    // tell them apart.
    int frame = 0;
    // The alpha is in the palette's reserved bytes instead of a plane.
    bool paletteAlpha = false;
    // Colours are compared as they show, multiplied by their alpha: a reader that gets them
    // multiplied (libtiff's RGBA reader) loses precision where the alpha is small.
    bool blended = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReferenceCase; without it a failing row is shown as raw bytes. The frame is part of the text
// because some files appear in several rows, such as ico-bmp-png.ico#0 and ico-bmp-png.ico#1.
void PrintTo(const ReferenceCase& c, std::ostream* os) {
    *os << c.file << "#" << c.frame;
}

class ReferenceDecodeTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceDecodeTest, MatchesTheReferenceReader) {
    const ReferenceCase& c = GetParam();
    Reference reference;
    // An assertion, since every later comparison reads from this reference.
    ASSERT_TRUE(picturetest::ReadReference(c.reference, reference)) << c.reference;
    DibImage image;
    // Has to come before LoadFile, which decodes the one frame asked for.
    image.SetFrameWanted(c.frame);
    const std::u16string path = Utf8ToUtf16(picturetest::FixturePath(c.file));
    // With kImageUnknown the loader must settle the format itself. The GetFormat check below
    // expects the one that belongs to the extension.
    ASSERT_TRUE(image.LoadFile(path, kImageUnknown)) << image.GetLastError();
    EXPECT_EQ(image.GetBitCount(), c.bitCount);
    EXPECT_EQ(image.GetFormat(), ImageFormatFromExtension(path));
    // Both helpers reduce the whole picture to one number, and a negative one stands for pictures
    // of different sizes.
    const int difference = c.blended ? picturetest::BlendedDifference(image, reference)
                                     : picturetest::ColourDifference(image, reference);
    EXPECT_LE(difference, c.tolerance);
    // The upper bound alone would let a size mismatch through, because a negative number is below
    // any tolerance.
    EXPECT_GE(difference, 0) << "size differs";
    EXPECT_EQ(image.HasAlphaPlane(), c.alphaPlane);
    if (c.alphaPlane) {
        EXPECT_EQ(picturetest::AlphaDifference(image, reference), 0);
    }
    // Checked for every row, so a picture without palette alpha must not claim to have it.
    EXPECT_EQ(image.GetAlphaInPalette(), c.paletteAlpha);
    if (c.paletteAlpha) {
        // Reference rows count from the top and DibImage rows from the bottom, hence the flipped
        // y: with a height of 8, reference row 0 is compared with y 7.
        for (int y = 0; y < reference.height; ++y) {
            for (int x = 0; x < reference.width; ++x) {
                // Element 3 of a reference pixel is its alpha. The assertion ends the test at the
                // first wrong pixel instead of reporting one failure per pixel.
                ASSERT_EQ(image.GetPixelColor(x, reference.height - 1 - y).rgbReserved,
                          reference.At(x, y)[3]);
            }
        }
    }
}

// The tolerance of 7 is the gap between the two usual ways to widen a full 5-bit sample: 31
// shifted left by 3 is 248, while 31 scaled to the full range is 255. A 6-bit sample differs by
// less, 252 against 255, so 7 covers the 5-6-5 row too.
INSTANTIATE_TEST_SUITE_P(
    Bmp, ReferenceDecodeTest,
    testing::Values(ReferenceCase{"bmp-core-4.bmp", "bmp-core-4.pam", 4, 0, false},
                    ReferenceCase{"bmp-info-1.bmp", "bmp-info-1.pam", 1, 0, false},
                    ReferenceCase{"bmp-info-4.bmp", "bmp-info-4.pam", 4, 0, false},
                    ReferenceCase{"bmp-info-8.bmp", "bmp-info-8.pam", 8, 0, false},
                    ReferenceCase{"bmp-info-8-used16.bmp", "bmp-info-8-used16.pam", 8, 0, false},
                    ReferenceCase{"bmp-info-16.bmp", "bmp-info-16.pam", 24, 7, false},
                    ReferenceCase{"bmp-info-24.bmp", "bmp-info-24.pam", 24, 0, false},
                    ReferenceCase{"bmp-info-32.bmp", "bmp-info-32.pam", 24, 0, false},
                    ReferenceCase{"bmp-v5-8.bmp", "bmp-v5-8.pam", 8, 0, false},
                    ReferenceCase{"bmp-v5-24.bmp", "bmp-v5-24.pam", 24, 0, false},
                    ReferenceCase{"bmp-v5-555.bmp", "bmp-v5-555.pam", 24, 7, false},
                    ReferenceCase{"bmp-v5-565.bmp", "bmp-v5-565.pam", 24, 7, false},
                    ReferenceCase{"bmp-v5-32-fields.bmp", "bmp-v5-32-fields.pam", 24, 0, false},
                    ReferenceCase{"bmp-rle8.bmp", "bmp-rle8.pam", 8, 0, false},
                    ReferenceCase{"bmp-rle8-delta.bmp", "bmp-rle8-delta.pam", 8, 0, false},
                    ReferenceCase{"bmp-rle4.bmp", "bmp-rle4.pam", 4, 0, false}));

// The two paletteAlpha rows spell out frame 0 only to reach the field behind it. Grey with alpha
// is expected in two shapes: the 8-bit file gives an 8-bit picture without a plane, so its alpha
// is not compared, while the 16-bit file gives 24 bits with a plane.
INSTANTIATE_TEST_SUITE_P(
    Png, ReferenceDecodeTest,
    testing::Values(
        ReferenceCase{"png-palette-2.png", "png-palette-2.pam", 4, 0, false},
        ReferenceCase{"png-palette-4-interlaced.png", "png-palette-4-interlaced.pam", 4, 0, false},
        ReferenceCase{"png-palette-8.png", "png-palette-8.pam", 8, 0, false},
        ReferenceCase{"png-palette-trns.png", "png-palette-trns.pam", 8, 0, false, 0, true},
        ReferenceCase{"png-palette-bkgd.png", "png-palette-bkgd.pam", 8, 0, false, 0, true},
        ReferenceCase{"png-grey-1.png", "png-grey-1.pam", 1, 0, false},
        ReferenceCase{"png-grey-2.png", "png-grey-2.pam", 4, 0, false},
        ReferenceCase{"png-grey-4.png", "png-grey-4.pam", 4, 0, false},
        ReferenceCase{"png-grey-8.png", "png-grey-8.pam", 8, 0, false},
        ReferenceCase{"png-grey-16.png", "png-grey-16.pam", 8, 0, false},
        ReferenceCase{"png-grey-trns.png", "png-grey-trns.pam", 8, 1, false},
        ReferenceCase{"png-grey-alpha-8.png", "png-grey-alpha-8.pam", 8, 1, false},
        ReferenceCase{"png-grey-alpha-16.png", "png-grey-alpha-16.pam", 24, 0, true},
        ReferenceCase{"png-rgb-8.png", "png-rgb-8.pam", 24, 0, false},
        ReferenceCase{"png-rgb-8-interlaced.png", "png-rgb-8-interlaced.pam", 24, 0, false},
        ReferenceCase{"png-rgb-16.png", "png-rgb-16.pam", 24, 0, false},
        ReferenceCase{"png-rgb-trns.png", "png-rgb-trns.pam", 24, 1, false},
        ReferenceCase{"png-rgba-8.png", "png-rgba-8.pam", 24, 0, true},
        ReferenceCase{"png-rgba-8-interlaced.png", "png-rgba-8-interlaced.pam", 24, 0, true},
        ReferenceCase{"png-rgba-8-bkgd.png", "png-rgba-8-bkgd.pam", 24, 0, true},
        ReferenceCase{"png-rgba-16.png", "png-rgba-16.pam", 24, 1, false}));

// JPEG decoders may round the inverse transform differently, so even the plain rows allow one
// step. The CMYK row allows two, as its colours also pass through a conversion to RGB.
INSTANTIATE_TEST_SUITE_P(
    Jpeg, ReferenceDecodeTest,
    testing::Values(ReferenceCase{"jpeg-rgb.jpg", "jpeg-rgb.pam", 24, 1, false},
                    ReferenceCase{"jpeg-grey.jpg", "jpeg-grey.pam", 8, 1, false},
                    ReferenceCase{"jpeg-progressive.jpg", "jpeg-progressive.pam", 24, 1, false},
                    ReferenceCase{"jpeg-cmyk.jpg", "jpeg-cmyk.pam", 24, 2, false}));

// The last two rows read the same file. Frame 0 must match the reference of ico-4-mask at 4 bits
// and frame 1 its own reference at 24 bits, so ignoring the wanted frame would fail one of them.
INSTANTIATE_TEST_SUITE_P(
    Ico, ReferenceDecodeTest,
    testing::Values(ReferenceCase{"ico-32.ico", "ico-32.pam", 24, 0, true},
                    ReferenceCase{"ico-4-mask.ico", "ico-4-mask.pam", 4, 0, true},
                    ReferenceCase{"ico-bmp-png.ico", "ico-4-mask.pam", 4, 0, true, 0},
                    ReferenceCase{"ico-bmp-png.ico", "ico-bmp-png.pam", 24, 0, true, 1}));

// Files with several frames have one reference per frame. No row expects alpha, so for
// gif-netpbm-transparent the colours are compared and both alpha flags must be off.
INSTANTIATE_TEST_SUITE_P(
    Gif, ReferenceDecodeTest,
    testing::Values(
        ReferenceCase{"gif-im-40.gif", "gif-im-40.pam", 8, 0, false},
        ReferenceCase{"gif-im-interlaced.gif", "gif-im-interlaced.pam", 4, 0, false},
        ReferenceCase{"gif-im-noise.gif", "gif-im-noise.pam", 8, 0, false},
        ReferenceCase{"gif-netpbm-2.gif", "gif-netpbm-2.pam", 1, 0, false},
        ReferenceCase{"gif-netpbm-transparent.gif", "gif-netpbm-transparent.pam", 4, 0, false},
        ReferenceCase{"gif-giflib-interlaced.gif", "gif-giflib-interlaced.pam", 4, 0, false},
        ReferenceCase{"gif-giflib-disposal.gif", "gif-giflib-disposal-0.pam", 4, 0, false, 0},
        ReferenceCase{"gif-giflib-disposal.gif", "gif-giflib-disposal-1.pam", 4, 0, false, 1},
        ReferenceCase{"gif-giflib-tables.gif", "gif-giflib-tables-0.pam", 4, 0, false, 0},
        ReferenceCase{"gif-giflib-tables.gif", "gif-giflib-tables-1.pam", 4, 0, false, 1},
        ReferenceCase{"gif-giflib-tables.gif", "gif-giflib-tables-2.pam", 4, 0, false, 2}));

// Raw and run-length files are both covered for true-colour and colour-mapped pixels. Only the
// tga-rgba-rle row expects a plane.
INSTANTIATE_TEST_SUITE_P(
    Tga, ReferenceDecodeTest,
    testing::Values(ReferenceCase{"tga-rgb-rle.tga", "tga-rgb-rle.pam", 24, 0, false},
                    ReferenceCase{"tga-rgb-raw.tga", "tga-rgb-raw.pam", 24, 0, false},
                    ReferenceCase{"tga-cmap-rle.tga", "tga-cmap-rle.pam", 8, 0, false},
                    ReferenceCase{"tga-cmap-raw.tga", "tga-cmap-raw.pam", 8, 0, false},
                    ReferenceCase{"tga-grey-rle.tga", "tga-grey-rle.pam", 8, 0, false},
                    ReferenceCase{"tga-im-cmap.tga", "tga-im-cmap.pam", 8, 0, false},
                    ReferenceCase{"tga-rgba-rle.tga", "tga-rgba-rle.pam", 24, 0, true}));

// The pcx-packed-2 row expects 4 bits.
INSTANTIATE_TEST_SUITE_P(
    Pcx, ReferenceDecodeTest,
    testing::Values(ReferenceCase{"pcx-8.pcx", "pcx-8.pam", 8, 0, false},
                    ReferenceCase{"pcx-24.pcx", "pcx-24.pam", 24, 0, false},
                    ReferenceCase{"pcx-planes-4.pcx", "pcx-planes-4.pam", 4, 0, false},
                    ReferenceCase{"pcx-packed-4.pcx", "pcx-packed-4.pam", 4, 0, false},
                    ReferenceCase{"pcx-packed-2.pcx", "pcx-packed-2.pam", 4, 0, false},
                    ReferenceCase{"pcx-1.pcx", "pcx-1.pam", 1, 0, false}));

// The tiff-rgba row compares blended colours. For example, red 200 at alpha 10 shows as about 8,
// and dividing that back gives 204: four steps off as a plain colour, yet the same on screen. The
// tiff-pages-3 rows reuse the references of single-page files, so each page has to decode just as
// that file does.
INSTANTIATE_TEST_SUITE_P(
    Tiff, ReferenceDecodeTest,
    testing::Values(ReferenceCase{"tiff-rgb-lzw.tif", "tiff-rgb-lzw.pam", 24, 0, false},
                    ReferenceCase{"tiff-palette-8.tif", "tiff-palette-8.pam", 8, 0, false},
                    ReferenceCase{"tiff-palette-4.tif", "tiff-palette-4.pam", 4, 0, false},
                    ReferenceCase{"tiff-grey-8.tif", "tiff-grey-8.pam", 8, 0, false},
                    ReferenceCase{"tiff-grey-16.tif", "tiff-grey-16.pam", 8, 0, false},
                    ReferenceCase{"tiff-fax-g3.tif", "tiff-fax-g3.pam", 1, 0, false},
                    ReferenceCase{"tiff-orient-6.tif", "tiff-orient-6.pam", 8, 0, false},
                    ReferenceCase{"tiff-cmyk.tif", "tiff-cmyk.pam", 24, 0, true},
                    ReferenceCase{"tiff-ycbcr-jpeg.tif", "tiff-ycbcr-jpeg.pam", 24, 0, false},
                    ReferenceCase{"tiff-rgba.tif", "tiff-rgba.pam", 24, 1, true, 0, false, true},
                    // Tiled pages read as their striped twins do.
                    ReferenceCase{"tiff-grey-8-tiled.tif", "tiff-grey-8.pam", 8, 0, false},
                    ReferenceCase{"tiff-palette-8-tiled.tif", "tiff-palette-8.pam", 8, 0, false},
                    ReferenceCase{"tiff-palette-4-tiled.tif", "tiff-palette-4.pam", 4, 0, false},
                    ReferenceCase{"tiff-pages-3.tif", "tiff-grey-8.pam", 8, 0, false, 0},
                    ReferenceCase{"tiff-pages-3.tif", "tiff-palette-4.pam", 4, 0, false, 1},
                    ReferenceCase{"tiff-pages-3.tif", "tiff-rgb-lzw.pam", 24, 0, false, 2}));

}  // namespace
