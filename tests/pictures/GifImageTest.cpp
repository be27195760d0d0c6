// The GIF codec: the bytes it writes, hand-made files for the LZW decoder's edge cases, frames,
// extensions and the line order of interlaced pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PictureTestSupport.h"
#include "pictures/codecs/ImageStream.h"

namespace {

using Bytes = std::vector<uint8_t>;

// LZW codes of the given widths packed least significant bit first into sub-blocks of at most
// 255 bytes, with the terminator.
Bytes PackCodes(const std::vector<std::pair<int, int>>& codes) {
    Bytes data;
    uint32_t bits = 0;
    int count = 0;
    for (const auto& [code, width] : codes) {
        bits |= static_cast<uint32_t>(code) << count;
        count += width;
        while (count >= 8) {
            data.push_back(static_cast<uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0) data.push_back(static_cast<uint8_t>(bits));
    Bytes blocks;
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        blocks.push_back(static_cast<uint8_t>(n));
        blocks.insert(blocks.end(), data.begin() + at, data.begin() + at + n);
    }
    blocks.push_back(0);
    return blocks;
}

void Put16(Bytes& out, int v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// A screen of the given size with a 4-entry global table: black, red, green, blue.
Bytes Header(int width, int height, const char* version = "GIF89a") {
    Bytes out(version, version + 6);
    Put16(out, width);
    Put16(out, height);
    out.insert(out.end(), {0x81, 0, 0});
    out.insert(out.end(), {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255});
    return out;
}

void Control(Bytes& out, int disposal, int transparent, int blockSize = 4) {
    out.insert(out.end(), {0x21, 0xF9, static_cast<uint8_t>(blockSize)});
    out.push_back(static_cast<uint8_t>((disposal << 2) | (transparent >= 0 ? 1 : 0)));
    Put16(out, 7);
    out.push_back(static_cast<uint8_t>(transparent >= 0 ? transparent : 0));
    for (int i = 4; i < blockSize; ++i) out.push_back(0);
    out.push_back(0);
}

void Image(Bytes& out, int left, int top, int width, int height, bool interlaced, const Bytes& lzw,
           int minimumCodeSize = 2) {
    out.push_back(0x2C);
    Put16(out, left);
    Put16(out, top);
    Put16(out, width);
    Put16(out, height);
    out.push_back(interlaced ? 0x40 : 0);
    out.push_back(static_cast<uint8_t>(minimumCodeSize));
    out.insert(out.end(), lzw.begin(), lzw.end());
}

// Pixels of 2-bit indices as plain codes of 3 bits, a clear code before every second pixel so
// that the table never fills 3 bits.
Bytes Literal(const std::vector<int>& pixels) {
    std::vector<std::pair<int, int>> codes;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0) codes.push_back({4, 3});
        codes.push_back({pixels[i], 3});
    }
    codes.push_back({5, 3});
    return PackCodes(codes);
}

// Picture rows from the top as indices.
std::vector<std::vector<int>> Rows(const DibImage& image) {
    std::vector<std::vector<int>> rows(static_cast<size_t>(image.GetHeight()));
    for (int r = 0; r < image.GetHeight(); ++r) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            rows[r].push_back(image.GetPixelIndex(x, image.GetHeight() - 1 - r));
        }
    }
    return rows;
}

struct HeaderCase {
    int bits;
    uint8_t packed;
    size_t paletteBytes;
    uint8_t minimumCodeSize;
};

TEST(GifImageTest, SavedHeaderFollowsTheBitCount) {
    const HeaderCase cases[] = {{1, 0x80, 6, 2}, {4, 0xE3, 48, 4}, {8, 0xE7, 768, 8}};
    for (const HeaderCase& c : cases) {
        DibImage image(5, 3, c.bits, kImageBmp);
        picturetest::FillPattern(image);
        const Bytes file = picturetest::EncodeBytes(image, kImageGif);
        ASSERT_FALSE(file.empty()) << image.GetLastError();
        EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
        EXPECT_EQ(file[10], c.packed);
        const size_t control = 13 + c.paletteBytes;
        ASSERT_EQ(file[control], 0x21);
        EXPECT_EQ(file[control + 1], 0xF9);
        EXPECT_EQ(file[control + 3], 0x00);  // disposal 0, no transparency
        EXPECT_EQ(file[control + 6], 0xFF);  // the low byte of -1
        EXPECT_EQ(file[control + 8], 0x2C);
        EXPECT_EQ(file[control + 17], 0x00);
        EXPECT_EQ(file[control + 18], c.minimumCodeSize);
        EXPECT_EQ(file.back(), 0x3B);
    }
}

TEST(GifImageTest, SubBlocksHold254BytesAndTheTransparentIndexIsWritten) {
    // Noise that hardly compresses: several sub-blocks, and the code table fills up.
    DibImage image(120, 90, 8, kImageBmp);
    image.SetStandardPalette();
    uint32_t seed = 1;
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 120; ++x) {
            seed = seed * 1103515245 + 12345;
            image.SetPixelIndex(x, y, static_cast<uint8_t>(seed >> 16));
        }
    }
    image.SetTransparentIndex(5);
    image.SetFrameDelay(33);
    const Bytes file = picturetest::EncodeBytes(image, kImageGif);
    const size_t control = 13 + 768;
    EXPECT_EQ(file[control + 3], 0x01);
    EXPECT_EQ(file[control + 4], 33);
    EXPECT_EQ(file[control + 6], 5);
    size_t at = control + 8 + 10 + 1;
    std::vector<int> sizes;
    while (at < file.size() && file[at] != 0) {
        sizes.push_back(file[at]);
        at += file[at] + 1u;
    }
    ASSERT_GT(sizes.size(), 3u);
    for (size_t i = 0; i + 1 < sizes.size(); ++i) ASSERT_EQ(sizes[i], 254) << i;
    EXPECT_LE(sizes.back(), 254);
    EXPECT_EQ(at + 2, file.size());  // terminator, trailer

    DibImage back(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, back));
    EXPECT_EQ(back.GetTransparentIndex(), 5);
    EXPECT_EQ(back.GetFrameDelay(), 33);
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(back.GetPixelIndex(x, y), image.GetPixelIndex(x, y));
    }
}

TEST(GifImageTest, WhatCannotBeSaved) {
    DibImage rgb(3, 2, 24, kImageBmp);
    EXPECT_TRUE(picturetest::EncodeBytes(rgb, kImageGif).empty());
    EXPECT_STREQ(rgb.GetLastError(), "GIF Images must be 8 bit or less");
    DibImage wide(65536, 1, 8, kImageBmp);
    EXPECT_TRUE(picturetest::EncodeBytes(wide, kImageGif).empty());
    EXPECT_STREQ(wide.GetLastError(), "Image too large");
}

TEST(GifImageTest, Gif87aAndGif89aReadAlike) {
    for (const char* version : {"GIF87a", "GIF89a"}) {
        Bytes file = Header(3, 2, version);
        Image(file, 0, 0, 3, 2, false, Literal({1, 2, 3, 3, 2, 1}));
        file.push_back(0x3B);
        DibImage image(kImageBmp);
        ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, image)) << version;
        EXPECT_EQ(image.GetFormat(), kImageGif);
        EXPECT_EQ(image.GetBitCount(), 4);  // a table of 4 entries
        EXPECT_EQ(image.GetFrameCount(), 1);
    }
}

TEST(GifImageTest, NotAGifOrNoSuchFrameFailsWithoutText) {
    DibImage image(2, 2, 8, kImageBmp);
    const Bytes png = picturetest::ReadFixture("png-rgb-8.png");
    EXPECT_FALSE(picturetest::DecodeBytes(png, kImageGif, image));
    EXPECT_STREQ(image.GetLastError(), "");
    image.SetFrameWanted(2);
    EXPECT_FALSE(picturetest::DecodeBytes(picturetest::ReadFixture("gif-giflib-disposal.gif"),
                                          kImageGif, image));
    EXPECT_STREQ(image.GetLastError(), "");
    EXPECT_EQ(image.GetWidth(), 2);
}

struct InterlaceCase {
    int height;
    std::vector<int> rowOfLine;  // the picture row each decoded line lands on
};

TEST(GifImageTest, InterlacedLinesGoToTheirPasses) {
    const InterlaceCase cases[] = {
        {1, {0}},
        {2, {0, 1}},
        {4, {0, 2, 1, 3}},
        {10, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}},
    };
    for (const InterlaceCase& c : cases) {
        // Line i is all of index i % 4; 2 pixels per line.
        std::vector<int> pixels;
        for (int i = 0; i < c.height; ++i) pixels.insert(pixels.end(), {i % 4, i % 4});
        Bytes file = Header(2, c.height);
        Image(file, 0, 0, 2, c.height, true, Literal(pixels));
        file.push_back(0x3B);
        DibImage image(kImageBmp);
        ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, image));
        const auto rows = Rows(image);
        for (int i = 0; i < c.height; ++i) {
            EXPECT_EQ(rows[c.rowOfLine[i]][0], i % 4) << "height " << c.height << " line " << i;
        }
    }
}

// Codes that name no slot yet: one at the next free slot stands for the string being made
// (the previous string and its own first pixel), and so does one further beyond, so the
// table never points forward.
TEST(GifImageTest, CodesAtOrBeyondTheNextFreeSlot) {
    // 1; 7 (beyond 6, taken as 6: "1 1"); 7 (now the next free slot: "1 1 1"); end in 4 bits.
    const Bytes lzw = PackCodes({{4, 3}, {1, 3}, {7, 3}, {7, 3}, {5, 4}});
    Bytes file = Header(3, 2);
    Image(file, 0, 0, 3, 2, false, lzw);
    file.push_back(0x3B);
    DibImage image(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, image));
    EXPECT_EQ(Rows(image), (std::vector<std::vector<int>>{{1, 1, 1}, {1, 1, 1}}));

    // After a clear code, a first code beyond the table is taken as 0.
    const Bytes cleared = PackCodes({{4, 3}, {7, 3}, {2, 3}, {5, 3}});
    file = Header(2, 1);
    Image(file, 0, 0, 2, 1, false, cleared);
    ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, image));
    EXPECT_EQ(Rows(image), (std::vector<std::vector<int>>{{0, 2}}));
}

// Every code the next free one: strings of 2, 3, ... pixels up to the full table, the longest
// chain the decoder can meet.
TEST(GifImageTest, LongestStringsFitTheDecoder) {
    std::vector<std::pair<int, int>> codes = {{4, 3}, {0, 3}};
    int64_t pixels = 1;
    int width = 3;
    for (int next = 6; next < 4096; ++next) {
        codes.push_back({next, width});
        pixels += next - 4;
        if (next + 1 == (1 << width) && width < 12) ++width;
    }
    codes.push_back({5, 12});
    const int side = 2900;
    ASSERT_LE(pixels, int64_t{side} * side);
    Bytes file = Header(side, side);
    Image(file, 0, 0, side, side, false, PackCodes(codes));
    DibImage image(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, image));
    EXPECT_EQ(image.GetPixelIndex(side - 1, side - 1), 0);
}

TEST(GifImageTest, DataBeyondTheLastRowIsIgnored) {
    std::vector<int> pixels(40, 2);
    Bytes file = Header(3, 2);
    Image(file, 0, 0, 3, 2, false, Literal(pixels));
    Image(file, 0, 0, 3, 2, false, Literal({1, 1, 1, 1, 1, 1}));
    file.push_back(0x3B);
    DibImage image(kImageBmp);
    image.SetFrameWanted(1);
    ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, image));
    // The first image's long data ended where its terminator is: the second is found.
    EXPECT_EQ(image.GetFrameCount(), 2);
    EXPECT_EQ(Rows(image), (std::vector<std::vector<int>>{{1, 1, 1}, {1, 1, 1}}));
}

TEST(GifImageTest, MinimumCodeSizeOutOfRangeLeavesTheFrameBlank) {
    for (int size : {1, 10}) {
        Bytes file = Header(3, 2);
        Image(file, 0, 0, 3, 2, false, Literal({1, 2, 3, 1, 2, 3}), size);
        Image(file, 0, 0, 3, 2, false, Literal({3, 3, 3, 3, 3, 3}));
        file.push_back(0x3B);
        DibImage image(kImageBmp);
        ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, image)) << size;
        EXPECT_EQ(Rows(image), (std::vector<std::vector<int>>{{0, 0, 0}, {0, 0, 0}})) << size;
        // Its data is still passed over: the next frame is where it should be.
        image.SetFrameWanted(1);
        ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, image)) << size;
        EXPECT_EQ(Rows(image)[1][2], 3) << size;
    }
}

TEST(GifImageTest, BrokenControlExtensionStopsDecoding) {
    Bytes file = Header(3, 1);
    Image(file, 0, 0, 3, 1, false, Literal({1, 1, 1}));
    Control(file, 0, -1, 5);
    Image(file, 0, 0, 3, 1, false, Literal({2, 2, 2}));
    file.push_back(0x3B);
    DibImage image(kImageBmp);
    image.SetFrameWanted(1);
    ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, image));
    EXPECT_EQ(Rows(image), (std::vector<std::vector<int>>{{1, 1, 1}}));

    // Before any picture there is nothing to show.
    image.SetFrameWanted(0);
    file = Header(3, 1);
    Control(file, 0, -1, 5);
    Image(file, 0, 0, 3, 1, false, Literal({2, 2, 2}));
    EXPECT_FALSE(picturetest::DecodeBytes(file, kImageGif, image));
    EXPECT_STREQ(image.GetLastError(), "No picture in GIF file");
}

TEST(GifImageTest, ExtensionsAreReadOrPassedOver) {
    Bytes file = Header(2, 1);
    const char comment[] = "made by hand";
    file.insert(file.end(), {0x21, 0xFE, static_cast<uint8_t>(sizeof comment - 1)});
    file.insert(file.end(), comment, comment + sizeof comment - 1);
    file.insert(file.end(), {3, 'a', 'b', 'c', 0});
    // A loop count, and XMP data whose blocks are not the loop's 3 bytes.
    const char netscape[] = "NETSCAPE2.0";
    file.insert(file.end(), {0x21, 0xFF, 11});
    file.insert(file.end(), netscape, netscape + 11);
    file.insert(file.end(), {3, 1, 5, 0, 0});
    const char xmp[] = "XMP DataXMP";
    file.insert(file.end(), {0x21, 0xFF, 11});
    file.insert(file.end(), xmp, xmp + 11);
    file.insert(file.end(), {5, '<', 'x', '/', '>', ' ', 2, 1, 0, 0});
    file.insert(file.end(), {0x21, 0x01, 2, 9, 9, 0});  // plain text
    Control(file, 0, 3);
    Image(file, 0, 0, 2, 1, false, Literal({3, 1}));
    file.push_back(0x3B);
    DibImage image(kImageBmp);
    ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, image));
    EXPECT_EQ(Rows(image), (std::vector<std::vector<int>>{{3, 1}}));
    EXPECT_EQ(image.GetTransparentIndex(), 3);
    EXPECT_EQ(image.GetFrameDelay(), 7);
    // With a transparent index the entries after the table are white.
    EXPECT_EQ(image.GetPaletteEntries(), 16u);
    EXPECT_EQ(image.GetPaletteColor(3), MakeRgbQuad(0, 0, 255));
    EXPECT_EQ(image.GetPaletteColor(10), MakeRgbQuad(255, 255, 255));
}

TEST(GifImageTest, LeftInPlaceFramesAreComposed) {
    Bytes file = Header(4, 3);
    Control(file, 0, 2);
    Image(file, 0, 0, 4, 3, false, Literal({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // Left in place, with index 0 transparent, partly outside the picture.
    Control(file, 1, 0);
    Image(file, 2, 1, 3, 2, false, Literal({3, 0, 3, 0, 2, 2}));
    // A frame with no pixels changes nothing.
    Control(file, 1, 0);
    Image(file, 0, 0, 0, 5, false, Literal({}));
    file.push_back(0x3B);
    DibImage image(kImageBmp);
    image.SetFrameWanted(1);
    ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, image));
    const std::vector<std::vector<int>> composed = {{1, 1, 1, 1}, {1, 1, 3, 1}, {1, 1, 1, 2}};
    EXPECT_EQ(Rows(image), composed);
    EXPECT_EQ(image.GetTransparentIndex(), 2);  // the first frame's
    EXPECT_EQ(image.GetFrameCount(), 3);
    image.SetFrameWanted(2);
    ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, image));
    EXPECT_EQ(Rows(image), composed);

    // Not left in place: the frame alone.
    file = Header(4, 3);
    Image(file, 0, 0, 4, 3, false, Literal({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    Control(file, 2, 0);
    Image(file, 2, 1, 3, 2, false, Literal({3, 0, 3, 0, 2, 2}));
    image.SetFrameWanted(1);
    ASSERT_TRUE(picturetest::DecodeBytes(file, kImageGif, image));
    EXPECT_EQ(Rows(image), (std::vector<std::vector<int>>{{3, 0, 3}, {0, 2, 2}}));
}

// Four full-size frames, each left in place for the next, in a few hundred bytes: decoding the
// last would go through frames and compositions of 448 Mi pixels, so the file is refused before
// the first frame is decoded. The same animation of small frames decodes.
TEST(GifImageTest, AnimationBudgetIsChargedBeforeDecoding) {
    for (const int side : {8192, 64}) {
        Bytes file = Header(side, side);
        for (int frame = 0; frame < 4; ++frame) {
            Control(file, 1, -1);
            Image(file, 0, 0, side, side, false, Literal({1, 2}));
        }
        file.push_back(0x3B);
        DibImage image(2, 2, 8, kImageBmp);
        image.SetFrameWanted(3);
        const bool decoded = picturetest::DecodeBytes(file, kImageGif, image);
        EXPECT_EQ(decoded, side == 64) << side;
        if (!decoded) {
            EXPECT_STREQ(image.GetLastError(), "Image too large");
            EXPECT_EQ(image.GetWidth(), 2);
        }
    }
}

TEST(GifImageTest, EmptyPictureIsNoPicture) {
    Bytes file = Header(4, 3);
    Image(file, 0, 0, 0, 3, false, Literal({}));
    file.push_back(0x3B);
    DibImage image(2, 2, 8, kImageBmp);
    EXPECT_FALSE(picturetest::DecodeBytes(file, kImageGif, image));
    EXPECT_STREQ(image.GetLastError(), "No picture in GIF file");
    EXPECT_EQ(image.GetWidth(), 2);
}

}  // namespace
