// The PCX decoder on hand-made files: run-length codes, plane layouts, the palette and the
// layouts it refuses.
#include <gtest/gtest.h>

#include <vector>

#include "PictureTestSupport.h"
#include "pictures/codecs/PcxImage.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The defaults describe a valid picture of 2 x 1 pixels with 8 bits in one plane, so a test sets
// just the fields it is about. Nothing checks that width, bytesPerLine and data agree, which lets
// a test write headers that contradict their data.
struct PcxFile {
    uint8_t manufacturer = 0x0A;
    uint8_t encoding = 1;
    uint8_t bitsPerPixel = 8;
    uint8_t planes = 1;
    int width = 2;
    int height = 1;
    int bytesPerLine = 2;
    Bytes headerPalette;  // up to 48 bytes
    Bytes data;
    Bytes tail;  // the 256-colour palette block, or anything else after the data

    // Writes the fields over a zeroed 128-byte header and appends data and tail as they are. Bytes
    // 4 to 7, the smallest x and y, stay zero, so bytes 8 to 11 take the largest x and y: a width
    // of 4 is stored as 3, 0.
    Bytes Bytes_() const {
        Bytes out(128, 0);
        out[0] = manufacturer;
        out[1] = 5;
        out[2] = encoding;
        out[3] = bitsPerPixel;
        out[8] = static_cast<uint8_t>(width - 1);
        out[9] = static_cast<uint8_t>((width - 1) >> 8);
        out[10] = static_cast<uint8_t>(height - 1);
        out[11] = static_cast<uint8_t>((height - 1) >> 8);
        // Forty-eight bytes fill offsets 16 to 63; a longer palette would run on into the fields
        // behind it.
        std::copy(headerPalette.begin(), headerPalette.end(), out.begin() + 16);
        out[65] = planes;
        out[66] = static_cast<uint8_t>(bytesPerLine);
        out[67] = static_cast<uint8_t>(bytesPerLine >> 8);
        out.insert(out.end(), data.begin(), data.end());
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    }
};

Bytes Palette256() {
    Bytes tail = {0x0C};
    // Each entry tells its own index, so a shifted or reordered palette shows: entry 9 is (9, 246,
    // 7). With the signature the block is 1 + 3 * 256 = 769 bytes.
    for (int i = 0; i < 256; ++i) tail.insert(tail.end(), {uint8_t(i), uint8_t(255 - i), 7});
    return tail;
}

TEST(PcxImageTest, RunLengthCodesAndTheClosingPalette) {
    PcxFile pcx;
    pcx.width = 4;
    pcx.bytesPerLine = 4;
    // A run of 2, a run of none (0xC0 with its byte), a literal, and a run that gives a byte
    // with its top bits set.
    pcx.data = {0xC2, 9, 0xC0, 5, 3, 0xC1, 0xC7};
    // The codes unpack to 9, 9, then nothing, then 3 and 0xC7: exactly the 4 bytes of the single
    // row, so the palette is looked for right behind them.
    pcx.tail = Palette256();
    DibImage image(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(pcx.Bytes_(), kImagePcx, image)) << image.GetLastError();
    EXPECT_EQ(image.GetFormat(), kImagePcx);
    EXPECT_EQ(image.GetBitCount(), 8);
    EXPECT_EQ(image.GetPixelIndex(0, 0), 9);
    EXPECT_EQ(image.GetPixelIndex(1, 0), 9);
    EXPECT_EQ(image.GetPixelIndex(2, 0), 3);
    EXPECT_EQ(image.GetPixelIndex(3, 0), 0xC7);
    EXPECT_EQ(image.GetPaletteColor(9), MakeRgbQuad(9, 246, 7));

    // The pixel data is the same that has just decoded, so this refusal can come from the
    // palette's first byte alone.
    pcx.tail[0] = 0x0B;
    EXPECT_FALSE(picturetest::DecodeBytes(pcx.Bytes_(), kImagePcx, image));
    EXPECT_STREQ(image.GetLastError(), "bad color map signature");
}

TEST(PcxImageTest, PlanesOfOneBit) {
    // Two planes: only the lowest bit of each index is kept. Four planes: 16 colours.
    PcxFile pcx;
    pcx.bitsPerPixel = 1;
    pcx.width = 4;
    pcx.bytesPerLine = 1;
    // Four entries: black, white, red and green.
    pcx.headerPalette = {0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0};
    pcx.planes = 2;
    pcx.data = {0b10100000, 0xC1, 0b11000000};  // a byte with its top bits set is a run
    DibImage image(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(pcx.Bytes_(), kImagePcx, image)) << image.GetLastError();
    EXPECT_EQ(image.GetBitCount(), 1);
    // Pixel x takes bit 7 - x of each plane, the first plane giving the lowest bit. Pixel 0 has 1
    // and 1, index 3; pixel 1 has 0 and 1, index 2, whose lowest bit is 0.
    const int lowBits[] = {1, 0, 1, 0};  // indices 3, 2, 1, 0
    for (int x = 0; x < 4; ++x) EXPECT_EQ(image.GetPixelIndex(x, 0), lowBits[x]) << x;

    pcx.planes = 4;
    // Each pixel has its bit in one plane, and plane p counts 1 << p, hence 1, 2, 4, 8. No byte
    // here has both top bits set, so none needs a run code.
    pcx.data = {0b10000000, 0b01000000, 0b00100000, 0b00010000};
    ASSERT_TRUE(picturetest::DecodeBytes(pcx.Bytes_(), kImagePcx, image));
    EXPECT_EQ(image.GetBitCount(), 4);
    const int indices[] = {1, 2, 4, 8};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(image.GetPixelIndex(x, 0), indices[x]) << x;
    EXPECT_EQ(image.GetPaletteColor(2), MakeRgbQuad(255, 0, 0));
}

TEST(PcxImageTest, PixelsBeyondTheRowStayBlack) {
    // A header that claims more pixels than a row of bytes holds.
    PcxFile pcx;
    pcx.width = 6;
    pcx.height = 2;
    pcx.bytesPerLine = 2;
    pcx.data = {4, 5, 6, 7};
    pcx.tail = Palette256();
    DibImage image(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(pcx.Bytes_(), kImagePcx, image));
    // Row 0 of the image is the bottom one: the file's first row (4, 5) lands at y = 1 and its
    // second (6, 7) at y = 0.
    EXPECT_EQ(image.GetPixelIndex(1, 1), 5);
    EXPECT_EQ(image.GetPixelIndex(0, 0), 6);
    // Pixel 5 has no byte in a row of two. It must neither take a byte of another row nor keep
    // stale memory.
    EXPECT_EQ(image.GetPixelIndex(5, 0), 0);
}

struct BadPcx {
    const char* name;
    PcxFile file;
    size_t cut;  // bytes kept, 0 for all
    const char* text;
};

TEST(PcxImageTest, RefusedFilesAndLayouts) {
    PcxFile good;
    good.data = {1, 2};
    good.tail = Palette256();
    // Applies a change to a copy, so that each case differs from the good file in what its lambda
    // sets and the expected text can be tied to that.
    const auto with = [&good](auto change) {
        PcxFile f = good;
        change(f);
        return f;
    };
    // The cuts count from the file's start: 129 keeps the header and one data byte, and 128 + 2 +
    // 100 keeps the signature and 99 palette bytes. The code 0xC3 asks for three pixels where the
    // image has two.
    const BadPcx cases[] = {
        {"short header", good, 100, "Can't read PCX image"},
        {"manufacturer", with([](PcxFile& f) { f.manufacturer = 0x0B; }), 0,
         "Error: Not a PCX file"},
        {"encoding", with([](PcxFile& f) { f.encoding = 0; }), 0,
         "PCX file has unknown encoding scheme"},
        {"1 bit in 5 planes", with([](PcxFile& f) { f.bitsPerPixel = 1, f.planes = 5; }), 0,
         "Can't handle image with more than 4 planes"},
        {"1 bit in 3 planes", with([](PcxFile& f) { f.bitsPerPixel = 1, f.planes = 3; }), 0,
         "Can't handle 3 planes of 1 bit per pixel"},
        {"4 bits in 3 planes", with([](PcxFile& f) { f.bitsPerPixel = 4, f.planes = 3; }), 0,
         "Can't handle more than 1 bit per pixel"},
        {"8 bits in 2 planes", with([](PcxFile& f) { f.planes = 2; }), 0,
         "Can't handle bits per pixel image with planes."},
        {"3 bits", with([](PcxFile& f) { f.bitsPerPixel = 3; }), 0,
         "Can't handle bits per pixel image with planes."},
        {"data cut", good, 129, "corrupted PCX"},
        {"run cut", with([](PcxFile& f) { f.data = {0xC1}; }), 129, "corrupted PCX"},
        {"run past the end", with([](PcxFile& f) {
             f.data = {0xC3, 1};
         }),
         0, "repeat count spans end of image"},
        {"palette cut", good, 128 + 2 + 100, "corrupted PCX"},
        {"no bytes per line", with([](PcxFile& f) { f.bytesPerLine = 0; }), 0, "corrupted PCX"},
    };
    for (const BadPcx& c : cases) {
        Bytes bytes = c.file.Bytes_();
        if (c.cut) bytes.resize(c.cut);
        // The image starts with a size that no case uses, so the width check below shows that a
        // refused file leaves the old picture in place.
        DibImage image(3, 3, 24, kImageBmp);
        EXPECT_FALSE(picturetest::DecodeBytes(bytes, kImagePcx, image)) << c.name;
        EXPECT_STREQ(image.GetLastError(), c.text) << c.name;
        EXPECT_EQ(image.GetWidth(), 3) << c.name;
    }
    DibImage image(kImageBmp);
    EXPECT_FALSE(
        picturetest::DecodeBytes(picturetest::ReadFixture("pcx-planes-3.pcx"), kImagePcx, image));
    // The text is checked too, since ReadFixture gives no bytes for a file it can't read, and
    // failure alone would not tell that apart.
    EXPECT_STREQ(image.GetLastError(), "Can't handle 3 planes of 1 bit per pixel");
}

TEST(PcxImageTest, RowHelpers) {
    uint8_t line[16] = {};
    const uint8_t packed[2] = {0xB4, 0x1F};
    PcxImage::UnpackPixels(line, packed, 2, 1, 2);
    // The highest bits come first: 0xB4 is 10 11 01 00, giving 2, 3, 1, 0, and 0x1F is 00 01 11
    // 11, giving 0, 1, 3, 3.
    const uint8_t twoBits[8] = {2, 3, 1, 0, 0, 1, 3, 3};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(line[i], twoBits[i]) << i;
    PcxImage::UnpackPixels(line, packed, 2, 1, 4);
    // At four bits 0xB4 splits into 0x0B and 4, and 0x1F into 1 and 0x0F. The earlier call left 2
    // and 0 in these two places, so old contents can't pass.
    EXPECT_EQ(line[0], 0x0B);
    EXPECT_EQ(line[3], 0x0F);
}

}  // namespace
