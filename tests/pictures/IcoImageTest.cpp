/*
 * Checks icon saving and loading by encoding pictures built in memory and by decoding fixture
 * icons with single fields patched. It reads the saved bytes field by field, follows transparency
 * through a save and a load, and then covers pictures that are refused and directories, frames or
 * embedded pictures that fail. A DibImage keeps its wanted frame between calls, so where a test
 * reuses one image, each decode depends on the last SetFrameWanted before it.
 */
#include <gtest/gtest.h>

#include "PictureTestSupport.h"
#include "pictures/codecs/IcoImage.h"
#include "platform/LittleEndian.h"

namespace {

using picturetest::DecodeBytes;
using picturetest::EncodeBytes;

TEST(IcoImageTest, SavedIconLayout) {
    DibImage image(32, 32, 4, kImageBmp);
    picturetest::FillPattern(image);
    // A row of 32 pixels takes 16 bytes at 4 bits and 4 bytes in the one-bit mask, so 32 rows give
    // 512 and 128.
    const std::vector<uint8_t> ico = EncodeBytes(image, kImageIco);
    // 22-byte prefix, 40-byte header, 64 bytes of palette, 512 of colour rows, 128 of mask.
    ASSERT_EQ(ico.size(), 22u + 40 + 64 + 512 + 128);
    EXPECT_EQ(le::Get16(&ico[0]), 0);
    EXPECT_EQ(le::Get16(&ico[2]), 1);
    EXPECT_EQ(le::Get16(&ico[4]), 1);
    EXPECT_EQ(ico[6], 32);
    EXPECT_EQ(ico[7], 32);
    EXPECT_EQ(ico[8], 16);
    EXPECT_EQ(le::Get16(&ico[12]), 4);
    EXPECT_EQ(le::Get32(&ico[14]), 40u + 64 + 512 + 128);
    EXPECT_EQ(le::Get32(&ico[18]), 22u);
    const BITMAPINFOHEADER h = LoadInfoHeader(&ico[22]);
    EXPECT_EQ(h.biWidth, 32);
    // The header's height counts the colour rows and the mask rows together, 2 * 32, while
    // biSizeImage counts the colour rows alone.
    EXPECT_EQ(h.biHeight, 64);
    EXPECT_EQ(h.biBitCount, 4);
    EXPECT_EQ(h.biSizeImage, 512u);
    // No transparency: an empty mask, and the icon reads back opaque.
    for (size_t i = ico.size() - 128; i < ico.size(); ++i) ASSERT_EQ(ico[i], 0);
    DibImage back(kImageBmp);
    ASSERT_TRUE(DecodeBytes(ico, kImageIco, back)) << back.GetLastError();
    EXPECT_EQ(back.GetFormat(), kImageIco);
    EXPECT_EQ(back.GetFrameCount(), 1);
    EXPECT_FALSE(back.HasAlphaPlane());
}

TEST(IcoImageTest, TransparencyBecomesTheMask) {
    // Nine pixels need a second mask byte and padding in both kinds of rows, which a width of 8 or
    // 32 would not exercise.
    DibImage image(9, 5, 8, kImageBmp);
    picturetest::FillPattern(image);
    image.SetTransparentIndex(3);
    DibImage back(kImageBmp);
    ASSERT_TRUE(DecodeBytes(EncodeBytes(image, kImageIco), kImageIco, back));
    ASSERT_TRUE(back.HasAlphaPlane());
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(back.GetPixelIndex(x, y), image.GetPixelIndex(x, y));
            EXPECT_EQ(back.GetAlpha(x, y), image.GetPixelIndex(x, y) == 3 ? 0 : 255);
        }
    }

    // A palette with alpha: entries without alpha are transparent.
    image.SetTransparentIndex(-1);
    // With the transparent index off, only the palette's alpha decides: even entries become
    // transparent and odd ones opaque.
    for (uint32_t i = 0; i < 256; ++i) {
        RGBQUAD e = image.GetPaletteColor(i);
        e.rgbReserved = i % 2 ? 255 : 0;
        image.SetPaletteEntry(i, e);
    }
    ASSERT_TRUE(DecodeBytes(EncodeBytes(image, kImageIco), kImageIco, back));
    EXPECT_EQ(back.GetAlpha(0, 0), image.GetPixelIndex(0, 0) % 2 ? 255 : 0);
    EXPECT_EQ(back.GetAlpha(1, 0), image.GetPixelIndex(1, 0) % 2 ? 255 : 0);
}

TEST(IcoImageTest, WhatCannotBeAnIcon) {
    // The directory holds the width in a single byte, which has no room for 256.
    DibImage big(256, 256, 8, kImageBmp);
    EXPECT_TRUE(EncodeBytes(big, kImageIco).empty());
    EXPECT_STREQ(big.GetLastError(), "Can't save this image as icon");
    DibImage rgb(16, 16, 24, kImageBmp);
    EXPECT_TRUE(EncodeBytes(rgb, kImageIco).empty());
    EXPECT_STREQ(rgb.GetLastError(), "Can't save this image as icon");
}

TEST(IcoImageTest, BadDirectoryOrFrameFailsWithoutText) {
    std::vector<uint8_t> ico = picturetest::ReadFixture("ico-bmp-png.ico");
    DibImage image(kImageBmp);
    // The file has two frames, so index 2 is the first one past the end.
    image.SetFrameWanted(2);
    EXPECT_FALSE(DecodeBytes(ico, kImageIco, image));
    EXPECT_STREQ(image.GetLastError(), "");
    image.SetFrameWanted(-1);
    EXPECT_FALSE(DecodeBytes(ico, kImageIco, image));
    image.SetFrameWanted(1);
    ASSERT_TRUE(DecodeBytes(ico, kImageIco, image));
    EXPECT_EQ(image.GetFrameCount(), 2);
    EXPECT_EQ(image.GetFormat(), kImageIco);

    ico[2] = 2;  // type 2 is a cursor file
    image.SetFrameWanted(0);
    // The old text is planted so that the empty string below proves the decoder cleared it.
    image.SetLastError("before");
    EXPECT_FALSE(DecodeBytes(ico, kImageIco, image));
    EXPECT_STREQ(image.GetLastError(), "");
}

TEST(IcoImageTest, BrokenPictures) {
    std::vector<uint8_t> ico = picturetest::ReadFixture("ico-32.ico");
    const uint32_t offset = le::Get32(&ico[18]);
    DibImage image(kImageBmp);

    std::vector<uint8_t> wrongDepth = ico;
    le::Put16(&wrongDepth[offset + 14], 16);
    EXPECT_FALSE(DecodeBytes(wrongDepth, kImageIco, image));
    EXPECT_STREQ(image.GetLastError(), "Unsupported icon format");

    std::vector<uint8_t> huge = ico;
    le::Put32(&huge[offset + 4], 100000);
    // The stored height is doubled for the mask, so this stands for 100000 rows.
    le::Put32(&huge[offset + 8], 200000);
    EXPECT_FALSE(DecodeBytes(huge, kImageIco, image));
    EXPECT_STREQ(image.GetLastError(), "Image too large");

    std::vector<uint8_t> farAway = ico;
    le::Put32(&farAway[18], 0x7FFFFFF0);
    EXPECT_FALSE(DecodeBytes(farAway, kImageIco, image));
    EXPECT_STREQ(image.GetLastError(), "Error reading icon");

    std::vector<uint8_t> pngEntry = picturetest::ReadFixture("ico-bmp-png.ico");
    // Directory entries are 16 bytes long, so the second entry's offset field lies 16 bytes after
    // the first one's at 18.
    const uint32_t pngOffset = le::Get32(&pngEntry[16 + 18]);
    pngEntry[pngOffset + 20] ^= 0xFF;  // inside the PNG's header chunk
    image.SetFrameWanted(1);
    EXPECT_FALSE(DecodeBytes(pngEntry, kImageIco, image));
    EXPECT_STREQ(image.GetLastError(), "Error reading PNG file");
}

}  // namespace
