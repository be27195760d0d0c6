// What the editor saves it reads back: exactly for the lossless formats, within JPEG's losses
// for JPEG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PictureTestSupport.h"
#include "pictures/codecs/ImageStream.h"
#include "platform/Utf16.h"
#include "support/TestOutput.h"

namespace {

// Encodes pictures with DibImage, decodes the result and compares it with the picture it came
// from. The parameterised test works in memory: it draws a 19 x 11 picture that suits the row,
// passes it through EncodeBytes and DecodeBytes, and checks format, size and colours, plus palette
// and alpha where they apply. A tolerance of 0 marks a lossless trip and turns on the stricter
// checks. Two more tests use SaveFile and LoadFile, one for names, formats and failed opens, the
// other for a target that runs out of room.
struct RoundTripCase {
    uint32_t format;
    int bitCount;
    bool alpha;     // the picture has an alpha plane that the format keeps
    bool grey;      // the palette is the identity grey ramp
    int tolerance;  // largest channel difference after the trip
};

// Used by GoogleTest to name a failing row. Alpha and grey appear only when set, which tells apart
// rows with the same format and depth.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << "format " << c.format << ", " << c.bitCount << " bits" << (c.alpha ? ", alpha" : "")
        << (c.grey ? ", grey" : "");
}

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, SavedPictureReadsBack) {
    const RoundTripCase& c = GetParam();
    // The odd width leaves a partly used last byte at 1 and 4 bits and needs row padding at 24
    // bits, where 57 bytes become 60. Unequal sides would reveal swapped axes.
    DibImage image(19, 11, c.bitCount, kImageBmp);
    // Grey is tested before tolerance because the 8-bit JPEG row has both, and it needs the ramp.
    if (c.grey) {
        image.SetGreyPalette();
        for (int y = 0; y < 11; ++y) {
            // With the grey palette the index is the grey level. The largest, 18 * 13 = 234, still
            // fits in a byte.
            for (int x = 0; x < 19; ++x) image.SetPixelIndex(x, y, static_cast<uint8_t>(x * 13));
        }
    } else if (c.tolerance > 0) {
        // Smooth, as photographs and rendered formulas are, so that JPEG's losses stay small.
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 19; ++x) {
                // No channel wraps, which would put a hard edge into the picture: red ends at 108,
                // green at 90, and blue stays between 90 and 118.
                image.SetPixelColor(x, y,
                                    RGB(static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 9),
                                        static_cast<uint8_t>(100 + x - y)));
            }
        }
    } else {
        picturetest::FillPattern(image);
    }
    if (c.alpha) {
        ASSERT_TRUE(image.CreateAlphaPlane());
        for (int y = 0; y < 11; ++y) {
            // Varies along both axes, so moved or flipped rows show up. The last column passes 255
            // from y 4 on and the cast wraps it, 262 becoming 6; that does no harm, as alpha is
            // only compared for equality.
            for (int x = 0; x < 19; ++x) image.SetAlpha(x, y, static_cast<uint8_t>(x * 14 + y));
        }
    }
    DibImage back(kImageBmp);
    // A failed encode yields no bytes, which then fail to decode. Both error texts are printed so
    // that the failing half can be told.
    ASSERT_TRUE(picturetest::DecodeBytes(picturetest::EncodeBytes(image, c.format), c.format, back))
        << image.GetLastError() << " / " << back.GetLastError();
    EXPECT_EQ(back.GetFormat(), c.format);
    // Assertions, because the loops below read all 19 x 11 pixels of the decoded picture.
    ASSERT_EQ(back.GetWidth(), 19);
    ASSERT_EQ(back.GetHeight(), 11);
    // Rows with a tolerance are judged by their colours alone, not by depth or palette.
    if (c.tolerance == 0) {
        EXPECT_EQ(back.GetBitCount(), c.bitCount);
        for (uint32_t i = 0; i < image.GetPaletteEntries(); ++i) {
            const RGBQUAD a = image.GetPaletteColor(i);
            const RGBQUAD b = back.GetPaletteColor(i);
            // Rebuilding both values from their three colours leaves the reserved byte out of the
            // comparison.
            EXPECT_EQ(MakeRgbQuad(a.rgbRed, a.rgbGreen, a.rgbBlue),
                      MakeRgbQuad(b.rgbRed, b.rgbGreen, b.rgbBlue));
        }
    }
    int worst = 0;
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 19; ++x) {
            const RGBQUAD a = image.GetPixelColor(x, y);
            const RGBQUAD b = back.GetPixelColor(x, y);
            // The bytes are promoted to int before the subtraction, so 3 - 10 is -7 and counts as
            // 7.
            worst = std::max({worst, std::abs(a.rgbRed - b.rgbRed),
                              std::abs(a.rgbGreen - b.rgbGreen), std::abs(a.rgbBlue - b.rgbBlue)});
            if (c.alpha) {
                // Alpha has no tolerance.
                ASSERT_EQ(back.GetAlpha(x, y), image.GetAlpha(x, y));
            }
        }
    }
    EXPECT_LE(worst, c.tolerance);
}

// The 24-bit TIFF row has a tolerance because such pages are written with JPEG compression, as
// FieldsAndCompressionByBitCount checks.
INSTANTIATE_TEST_SUITE_P(
    Formats, RoundTripTest,
    testing::Values(
        RoundTripCase{kImageBmp, 1, false, false, 0}, RoundTripCase{kImageBmp, 4, false, false, 0},
        RoundTripCase{kImageBmp, 8, false, false, 0}, RoundTripCase{kImageBmp, 24, false, false, 0},
        RoundTripCase{kImagePng, 1, false, false, 0}, RoundTripCase{kImagePng, 4, false, false, 0},
        RoundTripCase{kImagePng, 8, false, false, 0}, RoundTripCase{kImagePng, 8, false, true, 0},
        RoundTripCase{kImagePng, 24, false, false, 0}, RoundTripCase{kImagePng, 24, true, false, 0},
        RoundTripCase{kImageIco, 1, false, false, 0}, RoundTripCase{kImageIco, 4, false, false, 0},
        RoundTripCase{kImageIco, 8, false, false, 0},
        RoundTripCase{kImageJpeg, 24, false, false, 12},
        RoundTripCase{kImageJpeg, 8, false, true, 24}, RoundTripCase{kImageGif, 1, false, false, 0},
        RoundTripCase{kImageGif, 4, false, false, 0}, RoundTripCase{kImageGif, 8, false, false, 0},
        RoundTripCase{kImageTga, 8, false, false, 0}, RoundTripCase{kImageTga, 24, false, false, 0},
        RoundTripCase{kImageTga, 24, true, false, 0}, RoundTripCase{kImageTiff, 4, false, false, 0},
        RoundTripCase{kImageTiff, 8, false, false, 0}, RoundTripCase{kImageTiff, 8, false, true, 0},
        RoundTripCase{kImageTiff, 24, false, false, 12}));

TEST(DibImageFilesTest, FileEntryPoints) {
    const std::string dir = testsupport::TestOutputPath("pictures-files");
    std::filesystem::create_directories(dir);
    DibImage image(6, 4, 8, kImageBmp);
    picturetest::FillPattern(image);

    // The format follows the extension of the file name, not of its folder.
    const std::u16string png = Utf8ToUtf16(dir + "/a.b.png");
    // The name has two dots, and only the part after the last one may decide the format when the
    // file is loaded with kImageUnknown.
    ASSERT_TRUE(image.SaveFile(png, kImagePng)) << image.GetLastError();
    DibImage loaded(kImageBmp);
    ASSERT_TRUE(loaded.LoadFile(png, kImageUnknown)) << loaded.GetLastError();
    EXPECT_EQ(loaded.GetFormat(), kImagePng);
    // (5, 3) is the corner farthest from the origin in a 6 x 4 picture, so a shifted or shortened
    // read is likely to show here.
    EXPECT_EQ(loaded.GetPixelColor(5, 3), image.GetPixelColor(5, 3));

    // Formats without an encoder: false with a text, and no file is made. PCX is only read.
    for (uint32_t format : {uint32_t{kImagePcx}, uint32_t{kImageUnknown}, uint32_t{42}}) {
        const std::string path = dir + "/unsupported.pic";
        // Cleared on each pass, so the text checked below must come from this call and not from
        // the one before.
        image.SetLastError("");
        EXPECT_FALSE(image.SaveFile(Utf8ToUtf16(path), format));
        EXPECT_STREQ(image.GetLastError(), "Unsupported operation for this format");
        // The format has to be refused before the file is created.
        EXPECT_FALSE(std::filesystem::exists(path));
        ImageStream nothing(ImageStream::kMemory);
        EXPECT_FALSE(loaded.DecodeStream(nothing, format));
        // PCX does have a decoder, which fails on the empty stream with its own text. The other
        // two values have none and get the general one.
        EXPECT_STREQ(loaded.GetLastError(), format == kImagePcx
                                                ? "Can't read PCX image"
                                                : "Unsupported operation for this format");
    }

    // Every encoder writes to a file too: TIFF seeks past the end of what it has written.
    for (uint32_t format : {uint32_t{kImageGif}, uint32_t{kImageTga}, uint32_t{kImageTiff}}) {
        // The extension says nothing about the format, so the load has to be given it. Each pass
        // writes over the file of the one before.
        const std::string path = dir + "/saved.pic";
        ASSERT_TRUE(image.SaveFile(Utf8ToUtf16(path), format)) << format;
        DibImage back(kImageBmp);
        ASSERT_TRUE(back.LoadFile(Utf8ToUtf16(path), format)) << format;
        EXPECT_EQ(back.GetPixelColor(5, 3), image.GetPixelColor(5, 3)) << format;
    }

    // A file that cannot be opened: false, nothing else changes.
    loaded.SetLastError("kept");
    EXPECT_FALSE(loaded.LoadFile(Utf8ToUtf16(dir + "/missing.png"), kImageUnknown));
    EXPECT_STREQ(loaded.GetLastError(), "kept");
    // The parent folder does not exist, so opening the file for writing fails.
    EXPECT_FALSE(image.SaveFile(Utf8ToUtf16(dir + "/no/such/folder.png"), kImagePng));
    // The picture loaded at the start is still there after the failed DecodeStream calls and the
    // failed load.
    EXPECT_EQ(loaded.GetWidth(), 6);

    // An empty picture is not saved.
    DibImage empty(kImageBmp);
    EXPECT_FALSE(empty.SaveFile(Utf8ToUtf16(dir + "/empty.bmp"), kImageBmp));
    EXPECT_STREQ(empty.GetLastError(), "No image to save");
    std::filesystem::remove_all(dir);
}

TEST(DibImageFilesTest, WriteFailuresAreReported) {
    const struct {
        uint32_t format;
        int bitCount;
        const char* text;  // null: the library's own text
    } cases[] = {
        {kImageGif, 8, "Write Error in GIF file"},
        {kImageTga, 24, "Error writing file"},
        {kImageTiff, 8, nullptr},
        {kImageTiff, 24, nullptr},
    };
    for (const auto& c : cases) {
        // Stops the write at different points. None of the limits comes near a whole file: the
        // 24-bit TGA, for one, needs 18 + 40 * 30 * 3 = 3618 bytes.
        for (int64_t room : {0, 40, 900}) {
            DibImage image(40, 30, c.bitCount, kImageBmp);
            picturetest::FillPattern(image);
            picturetest::FullDisk file(room);
            EXPECT_FALSE(image.SaveFile(file, c.format)) << c.format << " " << room;
            // Held as a std::string so that the comparison below is by content and not by pointer.
            const std::string text = image.GetLastError();
            if (c.text) {
                EXPECT_EQ(text, c.text) << room;
            } else {
                EXPECT_FALSE(text.empty()) << room;
                // The wording belongs to the library, so only its form is checked: printable
                // ASCII, codes 32 to 126.
                for (char ch : text) ASSERT_TRUE(ch >= ' ' && ch < 127) << text;
            }
        }
    }
}

}  // namespace
