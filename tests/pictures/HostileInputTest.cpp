// Damaged files fail cleanly: no read outside the data, no write outside the picture (the
// sanitizers watch), a last-error text that says why, and the previous picture kept.
#include <gtest/gtest.h>

#include "PictureTestSupport.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/Utf16.h"

namespace {

struct TruncationCase {
    const char* file;
    // RLE data ends where it ends, a JPEG cut inside its picture data decodes with what it
    // has, a GIF gives what it decoded and a raw TGA what its last row holds; a TIFF whose
    // pixels come before its directory may lose only tag values that the library does
    // without. Every other file cut short fails.
    bool mayDecodeShort;
    int frame = 0;
    // A GIF cut before its first image has no frame to give, and says nothing.
    bool silent = false;
};

void PrintTo(const TruncationCase& c, std::ostream* os) {
    *os << c.file;
}

class TruncationTest : public testing::TestWithParam<TruncationCase> {};

TEST_P(TruncationTest, EveryPrefixFailsCleanly) {
    const TruncationCase& c = GetParam();
    const std::vector<uint8_t> whole = picturetest::ReadFixture(c.file);
    ASSERT_FALSE(whole.empty());
    const uint32_t format = ImageFormatFromExtension(Utf8ToUtf16(c.file));
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::vector<uint8_t> prefix(whole.begin(), whole.begin() + length);
        DibImage image(3, 2, 8, kImageBmp);
        image.SetFrameWanted(c.frame);
        if (picturetest::DecodeBytes(prefix, format, image)) {
            ASSERT_TRUE(c.mayDecodeShort) << "decoded from " << length << " bytes";
            continue;
        }
        ASSERT_EQ(image.GetWidth(), 3) << length;
        // An icon whose directory is cut before its type says nothing; all else has a text.
        if (length >= 6 && !c.silent) {
            ASSERT_STRNE(image.GetLastError(), "") << length;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, TruncationTest,
    testing::Values(
        TruncationCase{"bmp-core-4.bmp", false}, TruncationCase{"bmp-info-1.bmp", false},
        TruncationCase{"bmp-info-8-used16.bmp", false}, TruncationCase{"bmp-info-16.bmp", false},
        TruncationCase{"bmp-info-32.bmp", false}, TruncationCase{"bmp-v5-565.bmp", false},
        TruncationCase{"bmp-v5-32-fields.bmp", false}, TruncationCase{"bmp-rle4.bmp", true},
        TruncationCase{"bmp-rle8-delta.bmp", true}, TruncationCase{"png-palette-trns.png", false},
        TruncationCase{"png-grey-2.png", false}, TruncationCase{"png-rgba-8-interlaced.png", false},
        TruncationCase{"png-rgb-16.png", false}, TruncationCase{"png-grey-alpha-16.png", false},
        TruncationCase{"jpeg-rgb.jpg", true}, TruncationCase{"jpeg-grey.jpg", true},
        TruncationCase{"jpeg-progressive.jpg", true}, TruncationCase{"jpeg-cmyk.jpg", true},
        TruncationCase{"ico-32.ico", false}, TruncationCase{"ico-4-mask.ico", false},
        TruncationCase{"ico-bmp-png.ico", false, 1},
        TruncationCase{"gif-im-interlaced.gif", true, 0, true},
        TruncationCase{"gif-netpbm-transparent.gif", true, 0, true},
        TruncationCase{"gif-giflib-disposal.gif", true, 1, true},
        TruncationCase{"tga-rgb-raw.tga", true}, TruncationCase{"tga-rgba-rle.tga", false},
        TruncationCase{"tga-cmap-rle.tga", false}, TruncationCase{"pcx-8.pcx", false},
        TruncationCase{"pcx-planes-4.pcx", false}, TruncationCase{"pcx-24.pcx", false},
        TruncationCase{"tiff-palette-4.tif", true}, TruncationCase{"tiff-fax-g3.tif", true},
        TruncationCase{"tiff-ycbcr-jpeg.tif", true}, TruncationCase{"tiff-pages-3.tif", true, 2},
        TruncationCase{"tiff-rgba.tif", true}, TruncationCase{"tiff-palette-4-tiled.tif", true}));

// Single damaged bytes anywhere in a file: whatever they make the decoder see, it must stay
// inside its buffers. The result itself is not asked for.
TEST(HostileInputTest, EveryByteFlippedStaysInBounds) {
    const char* files[] = {"bmp-rle4.bmp",          "bmp-rle8-delta.bmp",
                           "bmp-v5-565.bmp",        "png-palette-4-interlaced.png",
                           "ico-4-mask.ico",        "jpeg-grey.jpg",
                           "gif-im-interlaced.gif", "gif-giflib-disposal.gif",
                           "tga-rgba-rle.tga",      "tga-cmap-rle.tga",
                           "pcx-planes-4.pcx",      "tiff-palette-4.tif",
                           "tiff-fax-g3.tif",       "tiff-ycbcr-jpeg.tif",
                           "tiff-palette-8-tiled.tif"};
    for (const char* file : files) {
        const std::vector<uint8_t> whole = picturetest::ReadFixture(file);
        const uint32_t format = ImageFormatFromExtension(Utf8ToUtf16(file));
        for (size_t at = 0; at < whole.size(); ++at) {
            for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t(whole[at] ^ 0x55)}) {
                std::vector<uint8_t> damaged = whole;
                damaged[at] = value;
                DibImage image(kImageBmp);
                if (picturetest::DecodeBytes(damaged, format, image)) {
                    ASSERT_GT(image.GetWidth(), 0) << file << " @" << at;
                } else {
                    ASSERT_TRUE(image.IsEmpty()) << file << " @" << at;
                }
            }
        }
    }
}

}  // namespace
