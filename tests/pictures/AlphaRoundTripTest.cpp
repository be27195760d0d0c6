// Transparency survives a save: a picture read from a file with alpha, saved in a format that
// holds alpha and read again, gives every pixel the alpha it had.
#include <gtest/gtest.h>

#include "PictureTestSupport.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/Utf16.h"

namespace {

// A pixel's alpha however the picture holds it: its alpha plane (scaled by the alpha maximum),
// its palette entry's alpha, or its transparent index or colour.
int PixelAlpha(const DibImage& image, int x, int y) {
    int alpha = image.HasAlphaPlane() ? image.GetAlpha(x, y) * image.GetAlphaMax() / 255 : 255;
    if (image.GetPalette()) {
        const uint8_t index = image.GetPixelIndex(x, y);
        if (image.GetAlphaInPalette()) {
            alpha = alpha * image.GetPaletteColor(index).rgbReserved / 255;
        }
        if (image.GetTransparentIndex() == index) alpha = 0;
    } else if (image.GetTransparentIndex() >= 0) {
        const RGBQUAD colour = image.GetPixelColor(x, y);
        const RGBQUAD key = image.GetTransparentColor();
        if (colour.rgbRed == key.rgbRed && colour.rgbGreen == key.rgbGreen &&
            colour.rgbBlue == key.rgbBlue) {
            alpha = 0;
        }
    }
    return alpha;
}

struct AlphaCase {
    const char* fixture;
    uint32_t saved;
    // Reduced to 8 bits before the save, as a picture bound for a palette format is.
    bool reduced = false;
};

void PrintTo(const AlphaCase& c, std::ostream* os) {
    *os << c.fixture << (c.reduced ? " reduced to 8 bits" : "") << " as format " << c.saved;
}

class AlphaRoundTripTest : public testing::TestWithParam<AlphaCase> {};

TEST_P(AlphaRoundTripTest, EveryPixelKeepsItsAlpha) {
    const AlphaCase& c = GetParam();
    DibImage image(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(picturetest::ReadFixture(c.fixture),
                                         ImageFormatFromExtension(Utf8ToUtf16(c.fixture)), image))
        << image.GetLastError();
    if (c.reduced) {
        ASSERT_TRUE(image.ReduceBitDepth(8, false, nullptr));
    }
    DibImage back(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(picturetest::EncodeBytes(image, c.saved), c.saved, back))
        << image.GetLastError() << " / " << back.GetLastError();
    ASSERT_EQ(back.GetWidth(), image.GetWidth());
    ASSERT_EQ(back.GetHeight(), image.GetHeight());
    int transparent = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int alpha = PixelAlpha(image, x, y);
            ASSERT_EQ(PixelAlpha(back, x, y), alpha) << x << "," << y;
            transparent += alpha == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(transparent, 0) << "the fixture shows no transparency";
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, AlphaRoundTripTest,
    testing::Values(
        // A 4-bit icon whose mask becomes an alpha plane.
        AlphaCase{"ico-4-mask.ico", kImageIco}, AlphaCase{"ico-4-mask.ico", kImagePng},
        // Palette entries with alpha values, and a transparent index.
        AlphaCase{"png-palette-trns.png", kImagePng},
        AlphaCase{"gif-netpbm-transparent.gif", kImageGif},
        AlphaCase{"gif-netpbm-transparent.gif", kImagePng},
        AlphaCase{"gif-netpbm-transparent.gif", kImageIco},
        // 24-bit pictures with an alpha plane.
        AlphaCase{"png-rgba-8.png", kImagePng}, AlphaCase{"png-rgba-8.png", kImageTga},
        AlphaCase{"png-rgba-8.png", kImageTiff}, AlphaCase{"tga-rgba-rle.tga", kImageTga},
        AlphaCase{"tga-rgba-rle.tga", kImagePng}, AlphaCase{"tiff-rgba.tif", kImagePng},
        AlphaCase{"tiff-rgba.tif", kImageTga}, AlphaCase{"tiff-rgba.tif", kImageTiff},
        AlphaCase{"ico-32.ico", kImagePng}, AlphaCase{"ico-32.ico", kImageTga},
        // Reduced to a palette, the alpha plane stays and the palette formats keep it.
        AlphaCase{"ico-32.ico", kImagePng, true},
        AlphaCase{"png-grey-alpha-16.png", kImagePng, true},
        AlphaCase{"png-grey-alpha-16.png", kImagePng}, AlphaCase{"png-rgba-8.png", kImagePng, true},
        AlphaCase{"tga-rgba-rle.tga", kImagePng, true}, AlphaCase{"tiff-rgba.tif", kImagePng, true},
        AlphaCase{"ico-bmp-png.ico", kImagePng}, AlphaCase{"ico-bmp-png.ico", kImageIco}));

}  // namespace
