/*
 * Runs pictures through the JPEG codec and checks both the bytes it writes and the pictures it
 * reads back. Encoding tests look up markers in the output and compare decoded pixels within a
 * tolerance, since JPEG loses detail. Decoding tests damage or rebuild fixture files to reach the
 * error messages and the limits on size and scan count. The last test checks that a stream lent to
 * the encoder stays open and keeps its bytes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "PictureTestSupport.h"
#include "pictures/codecs/ImageStream.h"
#include "pictures/codecs/JpegImage.h"
#include "platform/MemoryStream.h"

namespace {

using picturetest::DecodeBytes;
using picturetest::EncodeBytes;

// Where the marker with this second byte starts, or npos.
size_t FindMarker(const std::vector<uint8_t>& jpeg, uint8_t marker) {
    // Writing the bound as i + 1 keeps an empty vector out of the loop, where size() - 1 would
    // wrap round. This is a plain byte scan that returns the first match and does not follow
    // segment lengths.
    for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
    }
    return std::string::npos;
}

// A smooth picture, as photographs and rendered formulas are, so that JPEG's losses stay small.
void FillSmooth(DibImage& image) {
    // At 40 x 30 the channels reach 156, 116 and 99 to 167, so the casts don't wrap and cause a
    // sharp edge. A picture wider than 64 pixels would wrap in the first channel.
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            image.SetPixelColor(
                x, y,
                MakeRgbQuad(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4),
                            static_cast<uint8_t>(128 + x - y)));
        }
    }
}

// Gives the largest difference in any one channel of any pixel. The loops run over the size of a,
// so b must be at least as large.
int WorstDifference(const DibImage& a, const DibImage& b) {
    int worst = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y);
            const RGBQUAD q = b.GetPixelColor(x, y);
            worst = std::max({worst, std::abs(p.rgbRed - q.rgbRed),
                              std::abs(p.rgbGreen - q.rgbGreen), std::abs(p.rgbBlue - q.rgbBlue)});
        }
    }
    return worst;
}

TEST(JpegImageTest, RgbSavesAsBaselineAtQualitySeventyFive) {
    DibImage image(40, 30, 24, kImageBmp);
    FillSmooth(image);
    const std::vector<uint8_t> jpeg = EncodeBytes(image, kImageJpeg);
    ASSERT_FALSE(jpeg.empty()) << image.GetLastError();
    const size_t sof = FindMarker(jpeg, 0xC0);  // baseline
    ASSERT_NE(sof, std::string::npos);
    // The component count follows the marker (2 bytes), length (2), precision (1), height (2) and
    // width (2), which puts it at offset 9.
    EXPECT_EQ(jpeg[sof + 9], 3);  // components
    // The luminance table's first step at quality 75: 16 x 50 / 100.
    const size_t dqt = FindMarker(jpeg, 0xDB);
    ASSERT_NE(dqt, std::string::npos);
    // Marker, length and the byte with the table's precision and number take five bytes, so the
    // first step is at offset 5.
    EXPECT_EQ(jpeg[dqt + 5], 8);

    DibImage back(kImageBmp);
    ASSERT_TRUE(DecodeBytes(jpeg, kImageJpeg, back)) << back.GetLastError();
    EXPECT_EQ(back.GetFormat(), kImageJpeg);
    EXPECT_EQ(back.GetBitCount(), 24);
    // The sizes must match before WorstDifference reads both pictures at the same positions.
    ASSERT_EQ(back.GetWidth(), 40);
    ASSERT_EQ(back.GetHeight(), 30);
    EXPECT_LE(WorstDifference(image, back), 12);
}

TEST(JpegImageTest, QualityChangesTheFile) {
    DibImage image(40, 30, 24, kImageBmp);
    FillSmooth(image);
    // The quality stays with the image and is read at encoding, so one picture can be saved twice
    // for comparison.
    image.SetJpegQuality(20);
    const size_t low = EncodeBytes(image, kImageJpeg).size();
    image.SetJpegQuality(95);
    const size_t high = EncodeBytes(image, kImageJpeg).size();
    EXPECT_LT(low, high);
}

TEST(JpegImageTest, GreyImagesSaveAsOneComponent) {
    DibImage image(16, 8, 8, kImageBmp);
    image.SetGreyPalette();
    for (int y = 0; y < 8; ++y) {
        // Sixteen columns in steps of 16 give the indexes 0 to 240, which the grey palette turns
        // into a ramp.
        for (int x = 0; x < 16; ++x) image.SetPixelIndex(x, y, static_cast<uint8_t>(x * 16));
    }
    const std::vector<uint8_t> jpeg = EncodeBytes(image, kImageJpeg);
    ASSERT_FALSE(jpeg.empty()) << image.GetLastError();
    EXPECT_EQ(jpeg[FindMarker(jpeg, 0xC0) + 9], 1);
    DibImage back(kImageBmp);
    ASSERT_TRUE(DecodeBytes(jpeg, kImageJpeg, back));
    // A one-component file comes back as an 8-bit picture with a grey palette, not widened to 24
    // bits.
    EXPECT_EQ(back.GetBitCount(), 8);
    EXPECT_TRUE(back.IsGrayScale());
    EXPECT_LE(WorstDifference(image, back), 8);
}

TEST(JpegImageTest, OtherPaletteImagesAreRefused) {
    const int bitCounts[] = {1, 4, 8};
    for (int bits : bitCounts) {
        DibImage image(4, 4, bits, kImageBmp);
        picturetest::FillPattern(image);
        ImageStream stream(ImageStream::kMemory);
        EXPECT_FALSE(image.EncodeStream(stream, kImageJpeg)) << bits;
        EXPECT_STREQ(image.GetLastError(), "JPEG can save only RGB or GreyScale images");
        // The refusal comes before any output, so the caller's stream is still empty.
        EXPECT_EQ(stream.Size(), 0);
    }
}

TEST(JpegImageTest, TheLibraryMessageBecomesTheLastError) {
    DibImage image(3, 3, 8, kImageBmp);
    EXPECT_FALSE(DecodeBytes({}, kImageJpeg, image));
    EXPECT_STREQ(image.GetLastError(), "Empty input file");
    // A failed decode leaves the picture as it was, here still 3 pixels wide.
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_FALSE(DecodeBytes({0x89, 'P', 'N', 'G'}, kImageJpeg, image));
    EXPECT_STREQ(image.GetLastError(), "Not a JPEG file: starts with 0x89 0x50");
}

TEST(JpegImageTest, AFileCutShortDecodesWithWhatItHas) {
    const std::vector<uint8_t> jpeg = picturetest::ReadFixture("jpeg-rgb.jpg");
    // Dropping 40 bytes takes away the end marker and the data just before it. The library treats
    // that as a warning, so decoding still succeeds at full size.
    const std::vector<uint8_t> cut(jpeg.begin(), jpeg.end() - 40);
    DibImage image(kImageBmp);
    // Capturing has to start before the decode, since the library's default handler prints
    // warnings to stderr.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(DecodeBytes(cut, kImageJpeg, image)) << image.GetLastError();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // the warning is kept, not printed
    EXPECT_EQ(image.GetWidth(), 13);
    EXPECT_EQ(image.GetHeight(), 9);
}

TEST(JpegImageTest, HugeDimensionsAreRefused) {
    std::vector<uint8_t> jpeg = picturetest::ReadFixture("jpeg-rgb.jpg");
    // From the marker's start, height is in bytes 5 and 6 and width in 7 and 8, high byte first;
    // 0xEA60 is 60000.
    const size_t sof = FindMarker(jpeg, 0xC0);
    ASSERT_NE(sof, std::string::npos);
    // 60000 x 60000: within what the library takes, beyond what the editor holds.
    for (int i : {5, 7}) jpeg[sof + i] = 0xEA;
    for (int i : {6, 8}) jpeg[sof + i] = 0x60;
    DibImage image(kImageBmp);
    EXPECT_FALSE(DecodeBytes(jpeg, kImageJpeg, image));
    EXPECT_STREQ(image.GetLastError(), "Image too large");
}

TEST(JpegImageTest, EndlessScansAreRefused) {
    // The progressive file's last scan, repeated far beyond what any writer makes: the library
    // only warns about such a sequence, so it would go on decoding scan after scan.
    const std::vector<uint8_t> jpeg = picturetest::ReadFixture("jpeg-progressive.jpg");
    size_t lastScan = std::string::npos;
    // Walks from one scan marker to the next and keeps the last. Each search runs on a copy that
    // starts after the marker just found, so its result is relative: a hit at 50 after a marker at
    // 100 lies at 100 + 2 + 50 = 152.
    for (size_t at = FindMarker(jpeg, 0xDA); at != std::string::npos;) {
        lastScan = at;
        const std::vector<uint8_t> rest(jpeg.begin() + static_cast<std::ptrdiff_t>(at) + 2,
                                        jpeg.end());
        const size_t next = FindMarker(rest, 0xDA);
        at = next == std::string::npos ? next : at + 2 + next;
    }
    ASSERT_NE(lastScan, std::string::npos);
    // Stopping before the end marker matters: left in, it would end the image ahead of the
    // repeated scans.
    const size_t end = jpeg.size() - 2;  // the end-of-image marker
    std::vector<uint8_t> endless(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(end));
    for (int i = 0; i < 600; ++i) {
        // The copied range comes from jpeg, not from endless, so its iterators stay valid while
        // endless grows.
        endless.insert(endless.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(lastScan),
                       jpeg.begin() + static_cast<std::ptrdiff_t>(end));
    }
    endless.insert(endless.end(), {0xFF, 0xD9});
    DibImage image(kImageBmp);
    EXPECT_FALSE(DecodeBytes(endless, kImageJpeg, image));
    EXPECT_STREQ(image.GetLastError(), "Too many scans in JPEG file");
}

TEST(JpegImageTest, TheStreamLentToTheEncoderStaysItsOwners) {
    DibImage image(20, 10, 24, kImageBmp);
    FillSmooth(image);
    // A memory stream keeps the encoded bytes after the encoder is gone.
    ImageStream memory(ImageStream::kMemory);
    ASSERT_TRUE(image.EncodeStream(memory, kImageJpeg));
    ASSERT_TRUE(memory.HasHandle());
    ASSERT_GT(memory.Size(), 100);
    EXPECT_EQ(memory.Data()[0], 0xFF);
    EXPECT_EQ(memory.Data()[memory.Size() - 1], 0xD9);
    // So does a document stream, which stays open for what follows.
    MemoryStream document;
    ASSERT_TRUE(image.SaveFile(document, kImageJpeg));
    // Writing after the save proves that the document is still open and positioned behind the
    // picture. The size check then shows that both saves produced the same number of bytes.
    EXPECT_EQ(document.Write("tail", 4), 4);
    EXPECT_EQ(static_cast<int64_t>(document.Data().size()), memory.Size() + 4);
}

}  // namespace
