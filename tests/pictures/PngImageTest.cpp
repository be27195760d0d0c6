/*
 * Checks PNG saving and loading through DibImage by encoding small pictures to byte vectors,
 * decoding them into a second image and comparing pixels, palette entries and alpha. The form the
 * encoder chose is read from the bytes themselves: the colour type in the header and the order of
 * the chunks. For damaged input, fixture bytes are patched before decoding, using the helpers for
 * big-endian fields. Encoding can renumber the source image, so a test that needs its earlier
 * state copies it first. In an address-sanitizer build, an allocation hook feeds one shared
 * maximum, which is reset before a decode and read after it.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The two conditions are nested because a preprocessor without __has_feature cannot parse the
// call, even behind a defined() test on the same line.
#define VELMORA_HAS_ASAN 1
#include <sanitizer/allocator_interface.h>
#endif
#endif
#ifndef VELMORA_HAS_ASAN
#define VELMORA_HAS_ASAN 0
#endif

#include "PictureTestSupport.h"
#include "pictures/codecs/ImageStream.h"
#include "pictures/codecs/PngImage.h"

namespace {

using picturetest::DecodeBytes;
using picturetest::EncodeBytes;

// Bytes of the IHDR chunk's fields, right after the 8-byte signature and the chunk's length
// and type.
constexpr size_t kIhdrData = 16;
// Width and height take four bytes each and the bit depth one, so the colour type is the tenth
// byte, at offset 25 of the file.
constexpr size_t kColourTypeByte = kIhdrData + 9;

// Reads four bytes, most significant first, so 00 00 00 0D gives 13. Widening to uint32_t before
// the shift keeps a first byte of 0x80 or more out of the sign bit of an int. The caller makes
// sure that four bytes are there.
uint32_t Big32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void PutBig32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// The file's chunks as "TYPE" strings, in order.
std::vector<std::string> Chunks(const std::vector<uint8_t>& png) {
    std::vector<std::string> chunks;
    // Starts behind the signature and goes on while a whole length and type, eight bytes, are
    // left.
    for (size_t at = 8; at + 8 <= png.size();) {
        chunks.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
        // Length, type and checksum take 12 bytes besides the data: an IHDR at 8 with 13 data
        // bytes leads to the next chunk at 33.
        at += 12 + Big32(&png[at]);
    }
    return chunks;
}

// Gives the IHDR another width and height, with a matching checksum.
void Resize(std::vector<uint8_t>& png, uint32_t width, uint32_t height) {
    PutBig32(&png[kIhdrData], width);
    PutBig32(&png[kIhdrData + 4], height);
    // The checksum covers the four type bytes and the 13 data bytes, but not the length. With a
    // stale one, a decoder could reject the header before it looks at the size, and the size
    // checks would go untested.
    const uLong crc = crc32(0, &png[12], 17);
    PutBig32(&png[kIhdrData + 13], static_cast<uint32_t>(crc));
}

TEST(PngImageTest, RgbRoundTripIsExactAndHasNoAlpha) {
    // A row of 13 pixels takes 39 bytes, which is not a multiple of four, so a mistake in row
    // padding would show up as shifted pixels.
    DibImage image(13, 7, 24, kImageBmp);
    picturetest::FillPattern(image);
    const std::vector<uint8_t> png = EncodeBytes(image, kImagePng);
    ASSERT_FALSE(png.empty()) << image.GetLastError();
    EXPECT_EQ(png[kColourTypeByte], 2);  // RGB
    DibImage back(kImageBmp);
    ASSERT_TRUE(DecodeBytes(png, kImagePng, back)) << back.GetLastError();
    EXPECT_EQ(back.GetFormat(), kImagePng);
    EXPECT_FALSE(back.HasAlphaPlane());
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 13; ++x) ASSERT_EQ(back.GetPixelColor(x, y), image.GetPixelColor(x, y));
    }
}

TEST(PngImageTest, TransparentColourOfAnRgbImageBecomesAlpha) {
    DibImage image(4, 2, 24, kImageBmp);
    picturetest::FillPattern(image);
    image.SetPixelColor(1, 1, RGB(255, 0, 255));
    image.SetPixelColor(3, 0, RGB(255, 0, 255));
    image.SetTransparentColor(MakeRgbQuad(255, 0, 255));
    image.SetTransparentIndex(0);
    const std::vector<uint8_t> png = EncodeBytes(image, kImagePng);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(png[kColourTypeByte], 6);  // RGB with alpha
    // The alpha exists only in the file: saving must not leave an alpha plane behind in the source
    // image.
    EXPECT_FALSE(image.HasAlphaPlane());

    DibImage back(kImageBmp);
    ASSERT_TRUE(DecodeBytes(png, kImagePng, back));
    ASSERT_TRUE(back.HasAlphaPlane());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Worked out from the source's pixels, not from the two coordinates set above, so a
            // pattern pixel that happened to be magenta would be expected clear too.
            const bool magenta = image.GetPixelColor(x, y) == MakeRgbQuad(255, 0, 255);
            EXPECT_EQ(back.GetAlpha(x, y), magenta ? 0 : 255) << x << "," << y;
        }
    }
}

TEST(PngImageTest, AlphaPlaneIsSavedScaledByTheAlphaMaximum) {
    DibImage image(3, 1, 24, kImageBmp);
    ASSERT_TRUE(image.CreateAlphaPlane());
    image.SetAlpha(0, 0, 255);
    image.SetAlpha(1, 0, 100);
    image.SetAlphaMax(128);
    DibImage back(kImageBmp);
    ASSERT_TRUE(DecodeBytes(EncodeBytes(image, kImagePng), kImagePng, back));
    EXPECT_EQ(back.GetAlpha(0, 0), 128);
    EXPECT_EQ(back.GetAlpha(1, 0), 50);  // 100 x 128 / 255, truncated
    // Pixel 2 was given no alpha, so this also relies on a new plane starting at zero.
    EXPECT_EQ(back.GetAlpha(2, 0), 0);
}

TEST(PngImageTest, TransparentEntryBecomesTheFirst) {
    DibImage image(6, 2, 8, kImageBmp);
    picturetest::FillPattern(image);
    image.SetPixelIndex(0, 0, 7);
    image.SetTransparentIndex(7);
    // Copied before the save, because encoding swaps palette entries and pixel indexes in the
    // image itself.
    DibImage before(image, true, false, false);
    const std::vector<uint8_t> png = EncodeBytes(image, kImagePng);
    ASSERT_FALSE(png.empty()) << image.GetLastError();
    EXPECT_EQ(png[kColourTypeByte], 3);
    EXPECT_EQ(Chunks(png), (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));

    // The saved image was renumbered the same way and points at its new first entry.
    EXPECT_EQ(image.GetTransparentIndex(), 0);
    EXPECT_EQ(image.GetPaletteColor(0), before.GetPaletteColor(7));
    EXPECT_EQ(image.GetPaletteColor(7), before.GetPaletteColor(0));
    // Colours are compared, not indexes: they stay equal only if the palette and the pixels were
    // renumbered together.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(image.GetPixelColor(x, y), before.GetPixelColor(x, y));
    }

    DibImage back(kImageBmp);
    ASSERT_TRUE(DecodeBytes(png, kImagePng, back));
    EXPECT_EQ(back.GetTransparentIndex(), 0);
    EXPECT_FALSE(back.GetAlphaInPalette());
    EXPECT_EQ(back.GetPixelIndex(0, 0), 0);
    // Built from the three colour channels so that the source entry's rgbReserved does not enter
    // the expected value.
    EXPECT_EQ(back.GetPaletteColor(0),
              MakeRgbQuad(before.GetPaletteColor(7).rgbRed, before.GetPaletteColor(7).rgbGreen,
                          before.GetPaletteColor(7).rgbBlue));
}

TEST(PngImageTest, RenumberedImageStaysConsistentWhenTheSaveFails) {
    DibImage image(6, 2, 8, kImageBmp);
    picturetest::FillPattern(image);
    image.SetTransparentIndex(7);
    const RGBQUAD transparent = image.GetTransparentColor();
    ImageStream nowhere(ImageStream::kFile);
    EXPECT_FALSE(image.EncodeStream(nowhere, kImagePng));
    // The colour is compared because the index may differ: 7 with the old palette and 0 with the
    // swapped one are both consistent.
    EXPECT_EQ(image.GetTransparentColor(), transparent);
}

TEST(PngImageTest, PaletteAlphaRoundTrip) {
    DibImage image(4, 4, 4, kImageBmp);
    picturetest::FillPattern(image);
    for (uint32_t i = 0; i < 16; ++i) {
        RGBQUAD entry = image.GetPaletteColor(i);
        // Gives every entry its own alpha, from 0 for the first to 15 x 16 = 240 for the last,
        // which still fits in a byte.
        entry.rgbReserved = static_cast<uint8_t>(i * 16);
        image.SetPaletteEntry(i, entry);
    }
    image.SetAlphaInPalette(true);
    DibImage back(kImageBmp);
    ASSERT_TRUE(DecodeBytes(EncodeBytes(image, kImagePng), kImagePng, back));
    EXPECT_TRUE(back.GetAlphaInPalette());
    EXPECT_EQ(back.GetBitCount(), 4);
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(back.GetPaletteColor(i), image.GetPaletteColor(i));
}

// A palette picture's alpha plane goes into the palette's alpha values: the picture's own
// entries where every pixel of an index has one alpha, an 8-bit palette with an entry for each
// index and alpha where they differ, and RGBA where that takes more than 256 entries.
TEST(PngImageTest, AlphaPlaneOfAPalettePictureIsSavedInThePalette) {
    // In the first case index 0 has alpha 0 and the others 255, so the 4-bit palette suffices. In
    // the second, two indexes with two alphas make at most four pairs, which fit in 8 bits. In the
    // third, x wraps at 256 while alpha goes from 0 to 90, making 256 x 2 = 512 pairs, too many
    // for a palette.
    const struct {
        const char* name;
        int bitCount;
        int width;
        uint8_t (*alpha)(int x);
        int bitsBack;
    } cases[] = {
        {"one alpha per index", 4, 16, [](int x) { return uint8_t(x % 4 == 0 ? 0 : 255); }, 4},
        {"an index both clear and opaque", 1, 16,
         [](int x) { return uint8_t(x % 3 == 0 ? 0 : 200); }, 8},
        {"more pairs than entries", 8, 512, [](int x) { return uint8_t(x / 256 * 90); }, 24},
    };
    for (const auto& c : cases) {
        DibImage image(c.width, 2, c.bitCount, kImageBmp);
        image.SetStandardPalette();
        if (c.bitCount == 1) image.SetGreyPalette();
        ASSERT_TRUE(image.CreateAlphaPlane());
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // In the first case index x % 4 has alpha 0 wherever it is used.
                image.SetPixelIndex(x, y, static_cast<uint8_t>(c.bitCount == 4 ? x % 4 : x));
                image.SetAlpha(x, y, c.alpha(x));
            }
        }
        DibImage back(kImageBmp);
        ASSERT_TRUE(DecodeBytes(EncodeBytes(image, kImagePng), kImagePng, back)) << c.name;
        ASSERT_EQ(back.GetBitCount(), c.bitsBack) << c.name;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const RGBQUAD want = image.GetPixelColor(x, y);
                const RGBQUAD got = back.GetPixelColor(x, y);
                ASSERT_EQ(MakeRgbQuad(got.rgbRed, got.rgbGreen, got.rgbBlue),
                          MakeRgbQuad(want.rgbRed, want.rgbGreen, want.rgbBlue))
                    << c.name << " " << x;
                // A picture that comes back with 24 bits holds its alpha in a plane; a palette
                // picture holds it in the rgbReserved of the pixel's entry.
                const uint8_t alpha = c.bitsBack == 24 ? back.GetAlpha(x, y) : got.rgbReserved;
                ASSERT_EQ(alpha, c.alpha(x)) << c.name << " " << x;
            }
        }
    }
}

TEST(PngImageTest, TwoBitGreyReadsAsFourBitsWithFourGreys) {
    DibImage image(kImageBmp);
    ASSERT_TRUE(DecodeBytes(picturetest::ReadFixture("png-grey-2.png"), kImagePng, image));
    EXPECT_EQ(image.GetBitCount(), 4);
    // Two bits give four levels, 255 / 3 = 85 apart.
    const uint8_t greys[4] = {0, 85, 170, 255};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(image.GetPaletteColor(i), MakeRgbQuad(greys[i], greys[i], greys[i]));
    }
}

TEST(PngImageTest, ExpandTwoBitRowKeepsTheValues) {
    PngImage image;
    // ExpandTwoBitRow is passed only the row, so the picture must already have its width of 7.
    ASSERT_NE(image.Create(7, 1, 4, kImagePng), nullptr);
    // The buffer is both input and output: seven 2-bit pixels fill 14 bits of two bytes, and as
    // 4-bit pixels they need three and a half, hence four. The first byte holds 0, 1, 2, 3 and the
    // second 3, 2, 1 and an unused pair.
    uint8_t row[4] = {0b00011011, 0b11100100, 0, 0};
    image.ExpandTwoBitRow(row);
    EXPECT_EQ(row[0], 0x01);
    EXPECT_EQ(row[1], 0x23);
    EXPECT_EQ(row[2], 0x32);
    // Only the upper half is checked, as the seventh pixel is the last and the lower half belongs
    // to none.
    EXPECT_EQ(row[3] >> 4, 0x1);
}

TEST(PngImageTest, BrokenFilesFailAndKeepThePreviousPicture) {
    std::vector<uint8_t> png = picturetest::ReadFixture("png-rgb-8.png");
    DibImage image(2, 2, 8, kImageBmp);
    const std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    EXPECT_FALSE(DecodeBytes(truncated, kImagePng, image));
    EXPECT_STREQ(image.GetLastError(), "Error reading PNG file");
    EXPECT_EQ(image.GetWidth(), 2);

    // Both sides fit in 16 bits, but the pixels at three bytes each come to almost 12.9 billion
    // bytes, more than a 32-bit size can hold.
    Resize(png, 65535, 65535);
    EXPECT_FALSE(DecodeBytes(png, kImagePng, image));
    EXPECT_STREQ(image.GetLastError(), "Image too large");
    // This is the largest width PNG permits. Only the presence of a message is checked, so the
    // test does not depend on which check rejects it.
    Resize(png, 0x7FFFFFFF, 1);
    EXPECT_FALSE(DecodeBytes(png, kImagePng, image));
    EXPECT_FALSE(std::string(image.GetLastError()).empty());
    EXPECT_EQ(image.GetWidth(), 2);
}

#if VELMORA_HAS_ASAN
// The largest single allocation since the hook was installed or last reset.
std::atomic<size_t> largestAllocation{0};

// Raises the maximum without a lock, as allocations may come from several threads. A failed
// exchange reloads seen: if it was 100, size is 500 and another thread has stored 800, the loop
// ends and 800 stays. It runs inside the allocator, so it must not allocate itself.
void NoteAllocation(const volatile void*, size_t size) {
    size_t seen = largestAllocation.load();
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
}

// The install call takes both hooks as a pair; frees have no bearing on the maximum.
void NoteFree(const volatile void*) {}
#endif

// A chunk may claim up to 2 GiB: a text or metadata chunk, which the picture does not use, is
// skipped as it is read, not first allocated whole (and cleared) at the size it claims.
TEST(PngImageTest, UnusedChunksAreSkippedNotAllocatedAtTheirClaimedSize) {
#if VELMORA_HAS_ASAN
    // Static, so that repeating the test in one process does not install the hooks again.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree);
    ASSERT_TRUE(hooked);
#else
    GTEST_SKIP() << "allocations are watched through the address sanitizer";
#endif
    const std::vector<uint8_t> file = picturetest::ReadFixture("png-rgb-8.png");
    // Signature, then the IHDR's 12 bytes of framing and 13 of data: the new chunk goes in at
    // offset 33.
    constexpr size_t kAfterIhdr = 8 + 12 + 13;
    for (const char* type : {"sPLT", "tEXt", "zTXt", "iTXt", "pCAL", "sCAL", "eXIf"}) {
        std::vector<uint8_t> png = file;
        uint8_t header[8] = {};
        // The header claims 64 MiB, but only the rest of the small file follows it. Skipping
        // therefore runs out of input, which is why the decode is expected to fail.
        PutBig32(header, 64u << 20);
        std::memcpy(header + 4, type, 4);
        png.insert(png.begin() + kAfterIhdr, std::begin(header), std::end(header));
        DibImage image(kImageBmp);
#if VELMORA_HAS_ASAN
        // Reset after the input is built, so that only allocations from the decode onwards count.
        largestAllocation = 0;
#endif
        EXPECT_FALSE(DecodeBytes(png, kImagePng, image)) << type;
        EXPECT_STREQ(image.GetLastError(), "Error reading PNG file") << type;
#if VELMORA_HAS_ASAN
        // A limit of 1 MiB leaves room for ordinary working buffers and is far below the 64 MiB
        // claimed.
        EXPECT_LT(largestAllocation.load(), size_t{1} << 20) << type;
#endif
    }
}

TEST(PngImageTest, LibraryWarningsAreKeptQuiet) {
    // A damaged checksum of an ancillary chunk is a warning: the picture still decodes, and
    // nothing is printed.
    std::vector<uint8_t> png = picturetest::ReadFixture("png-rgba-8-bkgd.png");
    size_t at = 8;
    while (at + 8 <= png.size() &&
           std::string(reinterpret_cast<char*>(&png[at + 4]), 4) != "bKGD") {
        at += 12 + Big32(&png[at]);
    }
    // Fails here if the loop reached the end without finding the chunk, before the lines below
    // index past the data.
    ASSERT_LT(at + 8, png.size());
    // The checksum follows the eight header bytes and the data. Flipping all bits of its first
    // byte is certain to change it.
    png[at + 8 + Big32(&png[at])] ^= 0xFF;
    testing::internal::CaptureStderr();
    DibImage image(kImageBmp);
    // The result is kept until the capture has ended, so stderr is restored before it is checked.
    const bool ok = DecodeBytes(png, kImagePng, image);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(ok) << image.GetLastError();
}

TEST(PngImageTest, AWriteErrorEndsTheSave) {
    DibImage image(64, 64, 24, kImageBmp);
    picturetest::FillPattern(image);
    ImageStream nowhere(ImageStream::kFile);  // no stream behind it: every write fails
    EXPECT_FALSE(image.EncodeStream(nowhere, kImagePng));
    EXPECT_STREQ(image.GetLastError(), "Error saving PNG file");
}

}  // namespace
