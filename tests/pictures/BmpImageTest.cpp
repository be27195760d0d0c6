/*
 * Checks decoding and saving of BMP pictures against files assembled byte by byte. The helpers
 * fill a BmpFile, its Bytes() go through DecodeBytes or an ImageStream into a DibImage, and the
 * tests read back pixels, bit count, stream position and the text of GetLastError. Row 0 is the
 * first row in the file, which is the bottom of the picture, and each row is padded to a multiple
 * of 4 bytes. Several tests change one BmpFile and decode it again into the same image, so their
 * blocks depend on the order they stand in.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PictureTestSupport.h"
#include "pictures/codecs/BmpImage.h"
#include "pictures/codecs/ImageStream.h"
#include "platform/LittleEndian.h"
#include "platform/MemoryStream.h"

namespace {

using picturetest::BmpFile;
using picturetest::DecodeBytes;

// Stores each value low byte first, as BMP files hold 16-bit pixels: 0x7C00 becomes 0x00, 0x7C.
std::vector<uint8_t> Little16(std::initializer_list<uint16_t> values) {
    std::vector<uint8_t> out;
    for (uint16_t v : values) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    return out;
}

// A 4-entry palette of 4-byte entries whose colour i is (10 i, 20 i, 30 i).
std::vector<uint8_t> FourColours(int entrySize = 4) {
    std::vector<uint8_t> palette;
    for (int i = 0; i < 4; ++i) {
        // BMP palettes store blue, green, red, so the largest multiple goes in first. With i = 3
        // the bytes are 90, 60, 30, which reads back as red 30, green 60, blue 90.
        palette.push_back(static_cast<uint8_t>(30 * i));
        palette.push_back(static_cast<uint8_t>(20 * i));
        palette.push_back(static_cast<uint8_t>(10 * i));
        if (entrySize == 4) palette.push_back(0);
    }
    return palette;
}

// A file of that size, depth and compression; palette images get the four colours.
BmpFile Sized(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression = 0) {
    BmpFile file;
    file.width = width;
    file.height = height;
    file.bitCount = bitCount;
    file.compression = compression;
    // colorsUsed must agree with the four entries written; otherwise a reader would take the pixel
    // bytes for palette entries, or the reverse. Depths such as 2 and 7, which the refusal cases
    // use, get the palette as well.
    if (bitCount <= 8) {
        file.palette = FourColours();
        file.colorsUsed = 4;
    }
    return file;
}

void ExpectSamePixels(const DibImage& a, const DibImage& b) {
    // The sizes are compared first so that the loops never read outside b. A failed ASSERT leaves
    // only this helper, and the calling test carries on after it.
    ASSERT_EQ(a.GetWidth(), b.GetWidth());
    ASSERT_EQ(a.GetHeight(), b.GetHeight());
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            ASSERT_EQ(a.GetPixelColor(x, y), b.GetPixelColor(x, y)) << x << "," << y;
        }
    }
}

TEST(BmpImageTest, PackedDibDecodesFromWhereTheStreamStands) {
    const std::vector<uint8_t> file = picturetest::ReadFixture("bmp-info-4.bmp");
    DibImage withHeader(kImageBmp);
    ASSERT_TRUE(DecodeBytes(file, kImageBmp, withHeader));

    // As the clipboard holds it: no file header, behind some other bytes of the stream.
    std::vector<uint8_t> clipboard = {1, 2, 3};
    // Skips the 14-byte file header, so the copied bytes start with the info header. The three
    // bytes in front shift everything, and a decoder that went back to position 0 would read 1, 2,
    // 3 as the start of the header.
    clipboard.insert(clipboard.end(), file.begin() + 14, file.end());
    ImageStream stream(clipboard.data(), clipboard.size());
    ASSERT_EQ(stream.Seek(3, 0), 0);
    DibImage packed(kImageBmp);
    ASSERT_TRUE(packed.DecodeStream(stream, kImageBmp)) << packed.GetLastError();
    ExpectSamePixels(packed, withHeader);
}

TEST(BmpImageTest, CoreHeaderDecodesLikeItsInfoTwin) {
    BmpFile core;
    // A 12-byte core header goes with palette entries of 3 bytes, while the 40-byte header uses 4.
    // The two files differ only in those points, so their pixels have to agree.
    core.headerSize = 12;
    core.width = 5;
    core.height = 2;
    core.bitCount = 4;
    for (int i = 0; i < 16; ++i) {
        const std::vector<uint8_t> entry = {static_cast<uint8_t>(i), static_cast<uint8_t>(2 * i),
                                            static_cast<uint8_t>(3 * i)};
        core.palette.insert(core.palette.end(), entry.begin(), entry.end());
    }
    // Five 4-bit pixels take 20 bits, so 3 bytes, padded to 4. The first row holds indices 0 to 4,
    // the second 15 down to 11; the low half of each third byte is unused.
    core.data = {0x01, 0x23, 0x40, 0, 0xFE, 0xDC, 0xB0, 0};
    BmpFile info = core;
    info.headerSize = 40;
    info.palette.clear();
    for (int i = 0; i < 16; ++i) {
        const std::vector<uint8_t> entry = {static_cast<uint8_t>(i), static_cast<uint8_t>(2 * i),
                                            static_cast<uint8_t>(3 * i), 0};
        info.palette.insert(info.palette.end(), entry.begin(), entry.end());
    }
    DibImage a(kImageBmp);
    DibImage b(kImageBmp);
    ASSERT_TRUE(DecodeBytes(core.Bytes(), kImageBmp, a)) << a.GetLastError();
    ASSERT_TRUE(DecodeBytes(info.Bytes(), kImageBmp, b)) << b.GetLastError();
    ExpectSamePixels(a, b);
    // Pixel (1, 0) has index 1, whose bytes 1, 2, 3 are blue, green, red. Pixel (0, 1) is the
    // first of the second row and has index 15, stored as 15, 30, 45.
    EXPECT_EQ(a.GetPixelColor(1, 0), MakeRgbQuad(3, 2, 1));
    EXPECT_EQ(a.GetPixelColor(0, 1), MakeRgbQuad(45, 30, 15));
}

// One 16-bit pixel and the colour it should give. The masks stand in the order red, green, blue
// and are used with compression 3; with compression 0 the list is empty and the pixel is read as 5
// bits per channel.
struct FieldCase {
    const char* name;
    uint32_t compression;
    std::vector<uint32_t> masks;
    uint16_t pixel;
    RGBQUAD expected;
};

// Each channel is moved to the top of its byte rather than stretched to 255: five set bits give 31
// x 8 = 248, six give 63 x 4 = 252, and a single bit gives 128. A mask wider than a byte keeps its
// upper 8 bits, so 0xABCD gives 0xAB. A mask that is zero or selects no bit of the pixel gives 0.
TEST(BmpImageTest, SixteenBitPixels) {
    const FieldCase cases[] = {
        {"555 white", 0, {}, 0x7FFF, MakeRgbQuad(248, 248, 248)},
        {"555 red", 0, {}, 0x7C00, MakeRgbQuad(248, 0, 0)},
        {"555 blue", 0, {}, 0x001F, MakeRgbQuad(0, 0, 248)},
        {"565 red", 3, {0xF800, 0x07E0, 0x001F}, 0xF800, MakeRgbQuad(248, 0, 0)},
        {"565 green", 3, {0xF800, 0x07E0, 0x001F}, 0x07E0, MakeRgbQuad(0, 252, 0)},
        {"444 masks", 3, {0x0F00, 0x00F0, 0x000F}, 0x0F8F, MakeRgbQuad(240, 128, 240)},
        // Masks a writer may get wrong: one bit, none, wider than a byte, beyond 16 bits.
        {"one-bit masks", 3, {0x8000, 0x0001, 0}, 0x8001, MakeRgbQuad(128, 128, 0)},
        {"wide mask", 3, {0xFFFF, 0, 0x10000}, 0xABCD, MakeRgbQuad(0xAB, 0, 0)},
    };
    for (const FieldCase& c : cases) {
        BmpFile file = Sized(1, 1, 16, c.compression);
        file.masks = c.masks;
        // The zero after the pixel is the padding that brings the 2-byte row to 4 bytes.
        file.data = Little16({c.pixel, 0});
        DibImage image(kImageBmp);
        ASSERT_TRUE(DecodeBytes(file.Bytes(), kImageBmp, image)) << c.name;
        // 16-bit pixels are widened while decoding, so the image holds 24 bits and not the depth
        // of the file.
        EXPECT_EQ(image.GetBitCount(), 24) << c.name;
        EXPECT_EQ(image.GetPixelColor(0, 0), c.expected) << c.name;
    }
}

TEST(BmpImageTest, ThirtyTwoBitPixelsWithAndWithoutBitFields) {
    BmpFile file = Sized(2, 1, 32);
    // Each pixel is blue, green, red and a fourth byte. That byte is 0 in one pixel and 255 in the
    // other, and neither the depth nor the colours depend on it.
    file.data = {10, 20, 30, 0, 40, 50, 60, 255};
    DibImage image(kImageBmp);
    // Without bit fields, as the editor's own picture records hold them.
    ASSERT_TRUE(DecodeBytes(file.Bytes(), kImageBmp, image)) << image.GetLastError();
    EXPECT_EQ(image.GetBitCount(), 24);
    EXPECT_EQ(image.GetPixelColor(1, 0), MakeRgbQuad(60, 50, 40));

    file.compression = 3;
    // These masks describe the same byte order as the plain layout: the first pixel reads as
    // 0x001E140A, so red is 0x1E = 30, green 20 and blue 10.
    file.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    ASSERT_TRUE(DecodeBytes(file.Bytes(), kImageBmp, image)) << image.GetLastError();
    EXPECT_EQ(image.GetPixelColor(0, 0), MakeRgbQuad(30, 20, 10));
}

TEST(BmpImageTest, FileColourCountGivesThePaletteLength) {
    BmpFile file = Sized(2, 1, 8);
    file.data = {3, 1, 0, 0};
    DibImage image(kImageBmp);
    ASSERT_TRUE(DecodeBytes(file.Bytes(), kImageBmp, image)) << image.GetLastError();
    // The file brings four entries, yet an 8-bit image has its full 256; entries from 4 on stay
    // zero.
    EXPECT_EQ(image.GetPaletteEntries(), 256u);
    EXPECT_EQ(image.GetPixelColor(0, 0), MakeRgbQuad(30, 60, 90));
    EXPECT_EQ(image.GetPaletteColor(4), RGBQUAD{});

    // Without the file header the pixels follow the short palette directly.
    file.fileHeader = false;
    ASSERT_TRUE(DecodeBytes(file.Bytes(), kImageBmp, image)) << image.GetLastError();
    EXPECT_EQ(image.GetPixelColor(1, 0), MakeRgbQuad(10, 20, 30));
}

TEST(BmpImageTest, UncompressedRowsIgnoreAnOversizedImageSizeField) {
    BmpFile file = Sized(3, 2, 24);
    file.imageSize = 0xFFFFFFF0;
    // Three 24-bit pixels take 9 bytes, padded to 12, so two rows make 24 bytes. This size comes
    // from the dimensions, not from the image size field.
    file.data.assign(24, 0);
    file.data[0] = 7;
    std::vector<uint8_t> bytes = file.Bytes();
    bytes.push_back(0xEE);  // whatever follows the picture in the stream
    ImageStream stream(bytes.data(), bytes.size());
    DibImage image(kImageBmp);
    ASSERT_TRUE(image.DecodeStream(stream, kImageBmp)) << image.GetLastError();
    EXPECT_EQ(image.GetPixelColor(0, 0).rgbBlue, 7);
    // The stream has to stop right behind the last row, with the extra byte still unread, so that
    // a caller can go on reading what follows.
    EXPECT_EQ(stream.Tell(), static_cast<int64_t>(bytes.size()) - 1);
}

TEST(BmpImageTest, Rle4AbsoluteRunsEndOnAWordBoundary) {
    BmpFile file = Sized(16, 1, 4, 2);
    // Absolute 3 pixels (2 data bytes, no pad), absolute 5 (3 data bytes and a pad), then a
    // run of 2 that shows where decoding stood.
    file.data = {0, 3, 0x12, 0x30, 0, 5, 0x21, 0x32, 0x10, 0xFF, 2, 0x33, 0, 1};
    DibImage image(kImageBmp);
    ASSERT_TRUE(DecodeBytes(file.Bytes(), kImageBmp, image)) << image.GetLastError();
    // The first three come from 0x12 0x30, the next five from 0x21 0x32 0x10, then two from the
    // run. The last value is a pixel that no code reached, which keeps index 0.
    const uint8_t expected[] = {1, 2, 3, 2, 1, 3, 2, 1, 3, 3, 0};
    for (int x = 0; x < 11; ++x) EXPECT_EQ(image.GetPixelIndex(x, 0), expected[x]) << x;
}

TEST(BmpImageTest, RleCodesPointingOutsideTheImageDropTheirPixels) {
    // The dropped pixels must still be consumed from the stream: the absolute run above the image
    // has 3 data bytes and a pad, and leaving them unread would turn them into codes.
    BmpFile file = Sized(4, 3, 8, 1);
    file.data = {
        255, 1,                    // a run longer than the row: the rest is dropped, not wrapped
        0,   0,                    // next row
        0,   2, 2, 5,              // delta: 2 right, 5 up, above the top row
        3,   3, 0, 3, 1, 2, 3, 0,  // pixels up there are dropped
        0,   1,
    };
    DibImage image(kImageBmp);
    ASSERT_TRUE(DecodeBytes(file.Bytes(), kImageBmp, image)) << image.GetLastError();
    for (int x = 0; x < 4; ++x) EXPECT_EQ(image.GetPixelIndex(x, 0), 1);
    for (int y = 1; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(image.GetPixelIndex(x, y), 0);
    }

    // A stream that ends before its end-of-bitmap code stops there.
    file.data = {2, 3, 0, 0, 1, 2};
    ASSERT_TRUE(DecodeBytes(file.Bytes(), kImageBmp, image));
    EXPECT_EQ(image.GetPixelIndex(1, 0), 3);
    EXPECT_EQ(image.GetPixelIndex(0, 1), 2);
    EXPECT_EQ(image.GetPixelIndex(0, 2), 0);
}

// A header that must be refused, with the exact message expected.
struct RefusedCase {
    const char* name;
    uint16_t bitCount;
    uint32_t compression;
    int32_t width;
    int32_t height;
    const char* text;
};

// The message depends on which check is reached first. A palette depth with the wrong compression
// gets a different text from a depth above 8, and oversized dimensions are refused from the header
// alone: 65535 rows of 196608 bytes come to about 12.9 billion bytes.
TEST(BmpImageTest, RefusesWhatItCannotDecode) {
    const RefusedCase cases[] = {
        {"2 bits", 2, 0, 4, 4, "bit count not supported"},
        {"7 bits", 7, 0, 4, 4, "bit count not supported"},
        {"64 bits", 64, 0, 4, 4, "bit count not supported"},
        {"RLE8 on 4 bits", 4, 1, 4, 4, "compression type not supported"},
        {"RLE4 on 8 bits", 8, 2, 4, 4, "compression type not supported"},
        {"bit fields on 8 bits", 8, 3, 4, 4, "compression type not supported"},
        {"RLE on 24 bits", 24, 1, 4, 4, "unknown compression"},
        {"JPEG in 32 bits", 32, 4, 4, 4, "unknown compression"},
        {"RLE on 16 bits", 16, 1, 4, 4, "unknown compression"},
        {"top-down rows", 24, 0, 4, -4, "Can't allocate memory"},
        {"negative width", 24, 0, -4, 4, "Can't allocate memory"},
        {"65535 x 65535", 24, 0, 65535, 65535, "Image too large"},
        {"huge RLE8", 8, 1, 100000, 100000, "Image too large"},
        {"rows missing", 24, 0, 4, 4, "Error reading BMP data"},
    };
    for (const RefusedCase& c : cases) {
        BmpFile file = Sized(c.width, c.height, c.bitCount, c.compression);
        // Eight bytes are too few for the last case, whose four rows of 12 bytes need 48. Its
        // header is valid, so it fails only when the rows are read.
        file.data.assign(8, 0);
        DibImage image(4, 4, 8, kImageBmp);
        EXPECT_FALSE(DecodeBytes(file.Bytes(), kImageBmp, image)) << c.name;
        EXPECT_STREQ(image.GetLastError(), c.text) << c.name;
        EXPECT_EQ(image.GetBitCount(), 8) << c.name;  // the previous picture stays
    }
}

TEST(BmpImageTest, BrokenHeaders) {
    DibImage image(kImageBmp);
    EXPECT_FALSE(DecodeBytes({}, kImageBmp, image));
    EXPECT_STREQ(image.GetLastError(), "Not a BMP");
    EXPECT_FALSE(DecodeBytes({'B', 'M', 0, 0}, kImageBmp, image));
    EXPECT_STREQ(image.GetLastError(), "Not a BMP");

    BmpFile file = Sized(1, 1, 24);
    // Neither 20 nor 200 is accepted as a header size, and both are reported with the same text.
    file.headerSize = 20;
    EXPECT_FALSE(DecodeBytes(file.Bytes(), kImageBmp, image));
    EXPECT_STREQ(image.GetLastError(), "Error reading BMP info");
    file.headerSize = 200;
    EXPECT_FALSE(DecodeBytes(file.Bytes(), kImageBmp, image));
    EXPECT_STREQ(image.GetLastError(), "Error reading BMP info");
    // A palette that is not there.
    file.headerSize = 40;
    // The file was built with 24 bits, so Sized gave it no palette; changing only the depth makes
    // the decoder look for entries that the file does not hold.
    file.bitCount = 8;
    EXPECT_FALSE(DecodeBytes(file.Bytes(), kImageBmp, image));
    EXPECT_STREQ(image.GetLastError(), "Error reading BMP info");
}

TEST(BmpImageTest, SavedFileLayout) {
    DibImage image(5, 3, 8, kImageBmp);
    picturetest::FillPattern(image);
    const std::vector<uint8_t> bytes = picturetest::EncodeBytes(image, kImageBmp);
    // Header, 256 entries of 4 bytes, and three rows of 5 pixels padded to 8: 1088 bytes, or 1102
    // with the file header.
    const uint32_t dibSize = 40 + 1024 + 8 * 3;
    ASSERT_EQ(bytes.size(), 14 + dibSize);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(le::Get32(&bytes[2]), 14 + dibSize);
    EXPECT_EQ(le::Get32(&bytes[6]), 0u);
    // The pixel offset counts from the start of the file, so it includes the 14-byte file header.
    EXPECT_EQ(le::Get32(&bytes[10]), 14u + 40 + 1024);
    const BITMAPINFOHEADER h = LoadInfoHeader(&bytes[14]);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biCompression, 0u);
    EXPECT_EQ(h.biSizeImage, 24u);
    EXPECT_EQ(h.biClrUsed, 256u);
    EXPECT_EQ(h.biXPelsPerMeter, 2835);
    EXPECT_EQ(std::memcmp(&bytes[14 + 40], image.GetPalette(), 1024), 0);
}

TEST(BmpImageTest, AFailedWriteIsReported) {
    DibImage image(5, 3, 24, kImageBmp);
    // The whole file would take 14 + 40 + 3 x 16 = 102 bytes, just above the 100 given to the
    // disk, so SaveFile has to notice a failure that may come as late as the pixels.
    picturetest::FullDisk disk(100);
    EXPECT_FALSE(image.SaveFile(disk, kImageBmp));
    EXPECT_STREQ(image.GetLastError(), "Error writing file");
}

}  // namespace
