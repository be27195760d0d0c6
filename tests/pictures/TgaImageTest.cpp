// The TGA codec on hand-made files: pixel depths, run-length packets, row order, colour maps,
// files that end early, and what it writes.
#include <gtest/gtest.h>

#include <vector>

#include "PictureTestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds small TGA files byte by byte, decodes them and checks colours, alpha, indices and error
// texts; the first two tests check the bytes that the encoder writes. A test fills in a TgaFile
// and passes the output of Bytes_ to DecodeBytes. Nothing makes the fields agree with each other,
// so a test can announce more pixels than it supplies. Rows are stored from the bottom unless the
// descriptor says otherwise, which matches DibImage, where y 0 is the bottom row.
struct TgaFile {
    // In the TGA format 1 is colour-mapped, 2 is true-colour and 10 is true-colour in run-length
    // packets.
    uint8_t imageType = 2;
    uint8_t depth = 24;
    // The low four bits count the alpha bits of a pixel, 0x10 stores rows from right to left and
    // 0x20 stores them from top to bottom.
    uint8_t descriptor = 0;
    int width = 2;
    int height = 2;
    Bytes id;
    // Counts entries, not bytes. Any value but 0 also sets the header's colour map flag.
    int mapLength = 0;
    uint8_t mapEntryBits = 24;
    Bytes map;
    Bytes data;

    // Numbers of two bytes go low byte first: a mapLength of 300 becomes 0x2C, 0x01. The map's
    // first index and the picture's origin are always written as 0.
    Bytes Bytes_() const {
        Bytes out = {static_cast<uint8_t>(id.size()),
                     static_cast<uint8_t>(mapLength ? 1 : 0),
                     imageType,
                     0,
                     0,
                     static_cast<uint8_t>(mapLength),
                     static_cast<uint8_t>(mapLength >> 8),
                     mapEntryBits,
                     0,
                     0,
                     0,
                     0,
                     static_cast<uint8_t>(width),
                     static_cast<uint8_t>(width >> 8),
                     static_cast<uint8_t>(height),
                     static_cast<uint8_t>(height >> 8),
                     depth,
                     descriptor};
        out.insert(out.end(), id.begin(), id.end());
        out.insert(out.end(), map.begin(), map.end());
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }
};

// Lets a test name rows as they are seen: in a picture of height 2, rowFromTop 0 is y 1.
RGBQUAD Colour(const DibImage& image, int x, int rowFromTop) {
    return image.GetPixelColor(x, image.GetHeight() - 1 - rowFromTop);
}

TEST(TgaImageTest, EightBitPictureRoundTrip) {
    DibImage image(7, 3, 8, kImageBmp);
    picturetest::FillPattern(image);
    const Bytes file = picturetest::EncodeBytes(image, kImageTga);
    // Header, 256 map entries of 3 bytes and the pixels. Rows are not padded: at 7 bytes each they
    // take 21 bytes, where rows padded to 4 bytes would take 24.
    ASSERT_EQ(file.size(), 18u + 768 + 7 * 3);
    EXPECT_EQ(file[1], 1);  // colour map
    EXPECT_EQ(file[2], 1);  // colour-mapped
    EXPECT_EQ(file[5] | (file[6] << 8), 256);
    EXPECT_EQ(file[7], 24);
    EXPECT_EQ(file[16], 8);
    EXPECT_EQ(file[17], 0);
    DibImage back(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(file, kImageTga, back)) << back.GetLastError();
    for (uint32_t i = 0; i < 256; ++i) ASSERT_EQ(back.GetPaletteColor(i), image.GetPaletteColor(i));
    for (int y = 0; y < 3; ++y) {
        // Indices are compared, not just colours, so reordering the palette would count as a
        // failure.
        for (int x = 0; x < 7; ++x) ASSERT_EQ(back.GetPixelIndex(x, y), image.GetPixelIndex(x, y));
    }
}

TEST(TgaImageTest, AlphaIsSavedScaledByItsMaximum) {
    DibImage image(2, 1, 24, kImageBmp);
    ASSERT_TRUE(image.CreateAlphaPlane());
    image.SetAlpha(0, 0, 200);
    image.SetAlpha(1, 0, 255);
    image.SetAlphaMax(128);
    const Bytes file = picturetest::EncodeBytes(image, kImageTga);
    ASSERT_EQ(file.size(), 18u + 8);
    EXPECT_EQ(file[16], 32);
    EXPECT_EQ(file[17], 8);  // eight alpha bits in each pixel, rows from the bottom
    // Byte 3 of a pixel is its alpha, after blue, green and red. 200 * 128 / 255 is 100 in whole
    // numbers, and a full 255 becomes the maximum itself, 128.
    EXPECT_EQ(file[18 + 3], 200 * 128 / 255);
    EXPECT_EQ(file[18 + 7], 128);

    DibImage low(4, 1, 4, kImageBmp);
    // The encoder refuses 4-bit pictures, which shows as an empty result.
    EXPECT_TRUE(picturetest::EncodeBytes(low, kImageTga).empty());
    EXPECT_STREQ(low.GetLastError(), "Bit depth must be 8 or 24");
}

TEST(TgaImageTest, SixteenBitPixelsAndTheirAttributeBit) {
    TgaFile tga;
    tga.depth = 16;
    tga.width = 3;
    tga.height = 1;
    // Low byte first, these are 0x8000 (only the attribute bit), 0x7FFF (all colour bits) and
    // 0x001F (blue). A full 5-bit sample is expected as 31 * 8 = 248, not 255.
    tga.data = {0x00, 0x80, 0xFF, 0x7F, 0x1F, 0x00};
    DibImage image(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(tga.Bytes_(), kImageTga, image));
    // The plane is expected although the descriptor announces no alpha bits. A set attribute bit
    // reads as 128 and a clear one as 0.
    ASSERT_TRUE(image.HasAlphaPlane());
    EXPECT_EQ(image.GetPixelColor(0, 0), MakeRgbQuad(0, 0, 0));
    EXPECT_EQ(image.GetAlpha(0, 0), 128);
    EXPECT_EQ(image.GetPixelColor(1, 0), MakeRgbQuad(248, 248, 248));
    EXPECT_EQ(image.GetAlpha(1, 0), 0);
    EXPECT_EQ(image.GetPixelColor(2, 0), MakeRgbQuad(0, 0, 248));
}

TEST(TgaImageTest, TopToBottomRowsKeepTheirAlpha) {
    TgaFile tga;
    tga.depth = 32;
    // 0x20 for rows from the top plus 8 alpha bits.
    tga.descriptor = 0x28;
    tga.width = 1;
    tga.height = 2;
    tga.data = {10, 20, 30, 40, 50, 60, 70, 80};
    DibImage image(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(tga.Bytes_(), kImageTga, image));
    EXPECT_EQ(Colour(image, 0, 0), MakeRgbQuad(30, 20, 10));
    // The first stored pixel belongs to the top row, y 1. Alpha has to be flipped together with
    // the colours, or 40 and 80 would change places.
    EXPECT_EQ(image.GetAlpha(0, 1), 40);
    EXPECT_EQ(Colour(image, 0, 1), MakeRgbQuad(70, 60, 50));
    EXPECT_EQ(image.GetAlpha(0, 0), 80);
}

TEST(TgaImageTest, RunLengthPackets) {
    TgaFile tga;
    tga.imageType = 10;
    tga.width = 3;
    tga.height = 2;
    // A repeat packet of 3 pixels, then a literal packet of 2 pixels and a repeat packet that
    // runs one pixel past the row into the next one.
    tga.data = {0x82, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9, 0x81, 10, 11, 12};
    // A packet's high bit marks a repeat and its low seven bits hold the count less one, so 0x82
    // repeats 3 pixels, 0x01 is followed by 2 literal ones and 0x81 repeats 2.
    DibImage image(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(tga.Bytes_(), kImageTga, image)) << image.GetLastError();
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.GetPixelColor(x, 0), MakeRgbQuad(3, 2, 1));
    EXPECT_EQ(image.GetPixelColor(0, 1), MakeRgbQuad(6, 5, 4));
    EXPECT_EQ(image.GetPixelColor(1, 1), MakeRgbQuad(9, 8, 7));
    EXPECT_EQ(image.GetPixelColor(2, 1), MakeRgbQuad(12, 11, 10));

    // The run's second pixel would be a third row: it is not kept anywhere.
    tga.height = 1;
    tga.data = {0x82, 1, 2, 3, 0x81, 4, 5, 6};
    // The first packet already fills the single row. What follows is ignored and is no error.
    ASSERT_TRUE(picturetest::DecodeBytes(tga.Bytes_(), kImageTga, image));
    EXPECT_EQ(image.GetWidth(), 3);
}

TEST(TgaImageTest, MirroredRowsAndColourMaps) {
    // 300 map entries of 32 bits; indices only reach the first 256, and the pixels after the
    // map are found.
    TgaFile tga;
    tga.imageType = 1;
    tga.depth = 8;
    tga.descriptor = 0x10;
    tga.width = 2;
    tga.height = 1;
    tga.mapLength = 300;
    tga.mapEntryBits = 32;
    // Each entry is blue, green, red and a fourth byte. Entry 7 therefore has blue 7 and red 7 / 2
    // = 3.
    for (int i = 0; i < 300; ++i) tga.map.insert(tga.map.end(), {uint8_t(i), 0, uint8_t(i / 2), 9});
    tga.data = {7, 255};
    DibImage image(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(tga.Bytes_(), kImageTga, image)) << image.GetLastError();
    // The descriptor 0x10 mirrors the row, so the index stored first, 7, ends up on the right.
    EXPECT_EQ(image.GetPixelIndex(0, 0), 255);
    EXPECT_EQ(image.GetPixelIndex(1, 0), 7);
    EXPECT_EQ(image.GetPaletteColor(7), MakeRgbQuad(3, 0, 7));

    // 16-bit entries are 5-5-5 colours.
    tga.mapLength = 2;
    tga.mapEntryBits = 16;
    // Low byte first, entry 0 is 0x7C00, pure red, and entry 1 is 0x03E0, pure green. The pixels
    // name entry 1 first, so green is on the left.
    tga.map = {0x00, 0x7C, 0xE0, 0x03};
    tga.data = {1, 0};
    tga.descriptor = 0;
    ASSERT_TRUE(picturetest::DecodeBytes(tga.Bytes_(), kImageTga, image));
    EXPECT_EQ(image.GetPixelColor(0, 0), MakeRgbQuad(0, 248, 0));
    EXPECT_EQ(image.GetPixelColor(1, 0), MakeRgbQuad(248, 0, 0));
}

struct BadTga {
    const char* name;
    TgaFile file;
    size_t cut;  // bytes kept, 0 for all
    const char* text;
};

TEST(TgaImageTest, BrokenFilesFailWithTheirText) {
    TgaFile raw;
    raw.width = 2;
    raw.height = 3;
    // 2 x 3 pixels of 3 bytes, exactly the size the header announces.
    raw.data = Bytes(18, 7);
    TgaFile rle = raw;
    rle.imageType = 10;
    // One packet of 6 equal pixels, enough for the whole picture until it is cut.
    rle.data = {0x85, 1, 2, 3};
    TgaFile unknownType = raw;
    unknownType.imageType = 4;
    TgaFile fifteen = raw;
    fifteen.depth = 15;
    TgaFile mappedSixteen = raw;
    mappedSixteen.imageType = 1;
    mappedSixteen.depth = 16;
    TgaFile empty = raw;
    empty.width = 0;
    // Keeping 18 + 12 bytes leaves two whole rows of 6 bytes and nothing of the third. Keeping 18
    // + 3 leaves the packet's first byte and two of its three colour bytes.
    const BadTga cases[] = {
        {"header only partly there", raw, 10, "Not a TGA"},
        {"ends before the last row", raw, 18 + 12, "corrupted TGA"},
        {"packet cut inside the last row", rle, 18 + 3, "corrupted TGA"},
        {"unknown image type", unknownType, 0, "Unknown TGA image type"},
        {"15 bits", fifteen, 0, "Unsupported TGA pixel depth"},
        {"16-bit indices", mappedSixteen, 0, "Unsupported TGA pixel depth"},
        {"no pixels", empty, 0, "TGA Create failed"},
    };
    for (const BadTga& c : cases) {
        Bytes bytes = c.file.Bytes_();
        if (c.cut) bytes.resize(c.cut);
        // Starts as a valid 8-bit picture, so the last check can show that a failed decode did not
        // replace it.
        DibImage image(2, 2, 8, kImageBmp);
        EXPECT_FALSE(picturetest::DecodeBytes(bytes, kImageTga, image)) << c.name;
        EXPECT_STREQ(image.GetLastError(), c.text) << c.name;
        EXPECT_EQ(image.GetBitCount(), 8) << c.name;
    }

    // Raw data that ends inside the last row: the rest of it stays black.
    Bytes bytes = raw.Bytes_();
    // Leaves one pixel of the last row. That is enough for success, whereas a last row that is
    // missing altogether fails above.
    bytes.resize(18 + 12 + 3);
    DibImage image(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(bytes, kImageTga, image));
    EXPECT_EQ(image.GetPixelColor(0, 2), MakeRgbQuad(7, 7, 7));
    EXPECT_EQ(image.GetPixelColor(1, 2), MakeRgbQuad(0, 0, 0));
}

}  // namespace
