// Files made by other programs decode to the pixels that those programs' readers (or
// well-known readers: netpbm, djpeg, ImageMagick) give. The fixtures and the reference PAM
// files beside them come from fixtures/make-fixtures.sh.
#include <gtest/gtest.h>

#include "PictureTestSupport.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/Utf16.h"

namespace {

using picturetest::Reference;

struct ReferenceCase {
    const char* file;
    const char* reference;
    int bitCount;
    // Largest colour difference allowed: 0 where both sides read the same numbers, more
    // where the reference widens 5- and 6-bit samples differently or converts CMYK its own way.
    int tolerance;
    bool alphaPlane;
    int frame = 0;
    // The alpha is in the palette's reserved bytes instead of a plane.
    bool paletteAlpha = false;
};

void PrintTo(const ReferenceCase& c, std::ostream* os) {
    *os << c.file << "#" << c.frame;
}

class ReferenceDecodeTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceDecodeTest, MatchesTheReferenceReader) {
    const ReferenceCase& c = GetParam();
    Reference reference;
    ASSERT_TRUE(picturetest::ReadReference(c.reference, reference)) << c.reference;
    DibImage image;
    image.SetFrameWanted(c.frame);
    const std::u16string path = Utf8ToUtf16(picturetest::FixturePath(c.file));
    ASSERT_TRUE(image.LoadFile(path, kImageUnknown)) << image.GetLastError();
    EXPECT_EQ(image.GetBitCount(), c.bitCount);
    EXPECT_EQ(image.GetFormat(), ImageFormatFromExtension(path));
    EXPECT_LE(picturetest::ColourDifference(image, reference), c.tolerance);
    EXPECT_GE(picturetest::ColourDifference(image, reference), 0) << "size differs";
    EXPECT_EQ(image.HasAlphaPlane(), c.alphaPlane);
    if (c.alphaPlane) {
        EXPECT_EQ(picturetest::AlphaDifference(image, reference), 0);
    }
    EXPECT_EQ(image.GetAlphaInPalette(), c.paletteAlpha);
    if (c.paletteAlpha) {
        for (int y = 0; y < reference.height; ++y) {
            for (int x = 0; x < reference.width; ++x) {
                ASSERT_EQ(image.GetPixelColor(x, reference.height - 1 - y).rgbReserved,
                          reference.At(x, y)[3]);
            }
        }
    }
}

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

INSTANTIATE_TEST_SUITE_P(
    Jpeg, ReferenceDecodeTest,
    testing::Values(ReferenceCase{"jpeg-rgb.jpg", "jpeg-rgb.pam", 24, 1, false},
                    ReferenceCase{"jpeg-grey.jpg", "jpeg-grey.pam", 8, 1, false},
                    ReferenceCase{"jpeg-progressive.jpg", "jpeg-progressive.pam", 24, 1, false},
                    ReferenceCase{"jpeg-cmyk.jpg", "jpeg-cmyk.pam", 24, 2, false}));

INSTANTIATE_TEST_SUITE_P(
    Ico, ReferenceDecodeTest,
    testing::Values(ReferenceCase{"ico-32.ico", "ico-32.pam", 24, 0, true},
                    ReferenceCase{"ico-4-mask.ico", "ico-4-mask.pam", 4, 0, true},
                    ReferenceCase{"ico-bmp-png.ico", "ico-4-mask.pam", 4, 0, true, 0},
                    ReferenceCase{"ico-bmp-png.ico", "ico-bmp-png.pam", 24, 0, true, 1}));

}  // namespace
