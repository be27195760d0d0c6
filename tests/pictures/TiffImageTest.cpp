// The TIFF codec: the fields and compressions it writes (read back with libtiff), pages,
// orientations, and files it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PictureTestSupport.h"
#include "pictures/codecs/ImageStream.h"
#include "pictures/codecs/StandardPalettes.h"
#include "pictures/codecs/TiffAdapter.h"
#include "platform/MemoryStream.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The first page's fields of a TIFF file in memory, as libtiff reads them.
struct Fields {
    // TIFFGetField writes nothing when a tag is absent, so the zeros set here remain for fields
    // that the file lacks.
    uint16_t photometric = 0;
    uint16_t compression = 0;
    uint16_t samples = 0;
    uint16_t bits = 0;
    uint32_t rowsPerStrip = 0;
    uint16_t extraSamples = 0;
    uint16_t extraSample = 0;
    uint16_t resolutionUnit = 0;
    float xResolution = 0;
    // Red, green and blue of palette entry 255, as the 16-bit values that TIFF stores.
    uint16_t colorMap255[3] = {};
};

// Returns false only when the file cannot be opened. A missing tag is no failure and leaves its
// field at 0.
bool ReadFields(const Bytes& file, Fields& f) {
    ImageStream stream(file.data(), file.size());
    // Declared before the handle so that it is destroyed after it: the TIFF is closed while its
    // stream and session still exist.
    TiffSession session;
    TiffHandle tif(OpenTiffImage(stream, "r", session));
    if (!tif) return false;
    TIFF* t = tif.get();
    // TIFFGetField takes variable arguments, so the compiler cannot check the pointers. Each
    // field's type has to match its tag: 32 bits for the rows per strip, float for the resolution,
    // 16 bits for the others.
    TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &f.photometric);
    TIFFGetField(t, TIFFTAG_COMPRESSION, &f.compression);
    TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &f.samples);
    TIFFGetField(t, TIFFTAG_BITSPERSAMPLE, &f.bits);
    TIFFGetField(t, TIFFTAG_ROWSPERSTRIP, &f.rowsPerStrip);
    TIFFGetField(t, TIFFTAG_RESOLUTIONUNIT, &f.resolutionUnit);
    TIFFGetField(t, TIFFTAG_XRESOLUTION, &f.xResolution);
    uint16_t* extra = nullptr;
    // The array belongs to libtiff and goes away with the handle, so the value is copied out.
    if (TIFFGetField(t, TIFFTAG_EXTRASAMPLES, &f.extraSamples, &extra) && extra) {
        f.extraSample = extra[0];
    }
    uint16_t* map[3] = {};
    // A colour map has 2^bits entries, so entry 255 exists only at 8 bits; a 4-bit map ends at 15.
    // This relies on f.bits having been read above.
    if (TIFFGetField(t, TIFFTAG_COLORMAP, &map[0], &map[1], &map[2]) && f.bits == 8) {
        for (int c = 0; c < 3; ++c) f.colorMap255[c] = map[c][255];
    }
    return true;
}

struct WrittenCase {
    const char* name;
    int bits;
    int palette;  // 0 pattern, 1 black then white, 2 white then black, 3 grey, 4 standard
    bool alpha;
    uint16_t photometric;
    uint16_t compression;
    uint16_t samples;
    uint32_t rowsPerStrip;
};

TEST(TiffImageTest, FieldsAndCompressionByBitCount) {
    // The encoder chooses the compression from depth and alpha, and the photometric value from the
    // palette as well: the two 1-bit rows differ only in which index is black. Alpha moves a
    // 24-bit picture from JPEG to LZW, which loses nothing.
    const WrittenCase cases[] = {
        {"1 bit, 0 black", 1, 1, false, PHOTOMETRIC_MINISBLACK, COMPRESSION_CCITTFAX3, 1, 1},
        {"1 bit, 0 white", 1, 2, false, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX3, 1, 1},
        {"4 bits", 4, 0, false, PHOTOMETRIC_PALETTE, COMPRESSION_NONE, 1, 1},
        {"8-bit grey", 8, 3, false, PHOTOMETRIC_MINISBLACK, COMPRESSION_PACKBITS, 1, 1},
        {"8-bit palette", 8, 4, false, PHOTOMETRIC_PALETTE, COMPRESSION_PACKBITS, 1, 1},
        {"24 bits", 24, 0, false, PHOTOMETRIC_RGB, COMPRESSION_JPEG, 3, 8},
        {"24 bits and alpha", 24, 0, true, PHOTOMETRIC_RGB, COMPRESSION_LZW, 4, 8},
    };
    for (const WrittenCase& c : cases) {
        // One more than a multiple of 8 each way: 1-bit rows end in a partly used byte, and strips
        // of 8 rows leave a second strip with a single row.
        DibImage image(17, 9, c.bits, kImageBmp);
        picturetest::FillPattern(image);
        // Palettes are set after FillPattern, so they replace whatever palette it leaves behind.
        if (c.palette == 1 || c.palette == 2) {
            const uint8_t first = c.palette == 1 ? 0 : 255;
            image.SetPaletteColor(0, first, first, first);
            image.SetPaletteColor(1, 255 - first, 255 - first, 255 - first);
        }
        if (c.palette == 3) image.SetGreyPalette();
        if (c.palette == 4) image.SetStandardPalette();
        if (c.alpha) {
            ASSERT_TRUE(image.CreateAlphaPlane());
        }
        image.SetXDpi(150);
        const Bytes file = picturetest::EncodeBytes(image, kImageTiff);
        // A TIFF header alone is 8 bytes and a failed encode gives none, so there must be
        // something after the header.
        ASSERT_GT(file.size(), 8u) << c.name << ": " << image.GetLastError();
        // The mark of big-endian byte order, expected whatever machine the test runs on.
        EXPECT_EQ(std::string(file.begin(), file.begin() + 2), "MM") << c.name;
        Fields f;
        ASSERT_TRUE(ReadFields(file, f)) << c.name;
        EXPECT_EQ(f.photometric, c.photometric) << c.name;
        EXPECT_EQ(f.compression, c.compression) << c.name;
        EXPECT_EQ(f.samples, c.samples) << c.name;
        // TIFF counts bits per sample, so 24-bit pixels appear as 8 bits with 3 or 4 samples.
        EXPECT_EQ(f.bits, c.bits == 24 ? 8 : c.bits) << c.name;
        EXPECT_EQ(f.rowsPerStrip, c.rowsPerStrip) << c.name;
        EXPECT_EQ(f.resolutionUnit, RESUNIT_INCH) << c.name;
        EXPECT_EQ(f.xResolution, 150.0f) << c.name;
        EXPECT_EQ(f.extraSamples, c.alpha ? 1 : 0) << c.name;
        if (c.alpha) {
            // Says that the colours are not multiplied by the alpha, which is what
            // AlphaSurvivesTheTrip relies on.
            EXPECT_EQ(f.extraSample, EXTRASAMPLE_UNASSALPHA);
        }
        if (c.palette == 4) {
            // A full 8-bit 255 has to become a full 16-bit value, 255 * 257 = 65535; a plain shift
            // by 8 would give 65280.
            EXPECT_EQ(f.colorMap255[0], 65535);
            EXPECT_EQ(f.colorMap255[2], 65535);
        }
    }
}

TEST(TiffImageTest, AlphaSurvivesTheTrip) {
    DibImage image(16, 8, 24, kImageBmp);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) image.SetPixelColor(x, y, MakeRgbQuad(200, 120, 40));
    }
    ASSERT_TRUE(image.CreateAlphaPlane());
    image.FillAlpha(255);
    // Only this row is half transparent, so the checks below can compare it with an opaque row and
    // would notice a row out of place.
    for (int x = 0; x < 16; ++x) image.SetAlpha(x, 3, 128);
    DibImage back(kImageBmp);
    ASSERT_TRUE(
        picturetest::DecodeBytes(picturetest::EncodeBytes(image, kImageTiff), kImageTiff, back));
    ASSERT_TRUE(back.HasAlphaPlane());
    // Alpha is kept exactly; colour is not darkened by its alpha.
    EXPECT_EQ(back.GetAlpha(5, 3), 128);
    EXPECT_EQ(back.GetAlpha(5, 6), 255);
    // Multiplied by its alpha, 200 would come back as about 100, far outside the 6 steps allowed.
    EXPECT_NEAR(back.GetPixelColor(5, 3).rgbRed, 200, 6);
    EXPECT_NEAR(back.GetPixelColor(5, 6).rgbGreen, 120, 6);
}

TEST(TiffImageTest, PagesAreCountedAndChosen) {
    const Bytes file = picturetest::ReadFixture("tiff-pages-3.tif");
    DibImage image(kImageBmp);
    image.SetFrameWanted(2);
    ASSERT_TRUE(picturetest::DecodeBytes(file, kImageTiff, image)) << image.GetLastError();
    // The count covers the whole file, whichever page was decoded.
    EXPECT_EQ(image.GetFrameCount(), 3);
    EXPECT_EQ(image.GetBitCount(), 24);
    // Pages count from 0, so 3 is the first one past the end of this file.
    for (int frame : {3, -1}) {
        image.SetFrameWanted(frame);
        EXPECT_FALSE(picturetest::DecodeBytes(file, kImageTiff, image)) << frame;
        EXPECT_STREQ(image.GetLastError(), "Error: page not present in TIFF file");
    }
    // A one-page file is read from the directory the open read; it has no second page.
    const Bytes single = picturetest::ReadFixture("tiff-fax-g3.tif");
    // The wanted frame stays set between decodes, and the loop above left it at -1.
    image.SetFrameWanted(0);
    ASSERT_TRUE(picturetest::DecodeBytes(single, kImageTiff, image)) << image.GetLastError();
    EXPECT_EQ(image.GetFrameCount(), 1);
    for (int frame : {1, -1}) {
        image.SetFrameWanted(frame);
        EXPECT_FALSE(picturetest::DecodeBytes(single, kImageTiff, image)) << frame;
        EXPECT_STREQ(image.GetLastError(), "Error: page not present in TIFF file");
    }
}

TEST(TiffImageTest, MinIsWhiteFaxReadsWithWhiteFirst) {
    DibImage image(kImageBmp);
    ASSERT_TRUE(
        picturetest::DecodeBytes(picturetest::ReadFixture("tiff-fax-g3.tif"), kImageTiff, image));
    EXPECT_EQ(image.GetBitCount(), 1);
    // Min-is-white gives index 0 to white, so the palette runs from white to black.
    EXPECT_EQ(image.GetPaletteColor(0), MakeRgbQuad(255, 255, 255));
    EXPECT_EQ(image.GetPaletteColor(1), MakeRgbQuad(0, 0, 0));
}

// A 2 x 3 grey page (rows 10 20, 30 40, 50 60) written by libtiff with the orientation.
// A page written with libtiff: the fields every page has, then what `write` adds (fields and
// pixels).
template <typename Write>
Bytes WritePage(uint32_t width, uint32_t length, uint16_t samples, uint16_t bits,
                uint16_t photometric, Write write) {
    // Lives outside the inner block because its bytes are read after the TIFF has been closed.
    ImageStream stream(ImageStream::kMemory);
    TiffSession session;
    {
        // The block ends the handle's life before the bytes are taken: libtiff writes the page's
        // directory on closing, and without it the data is no readable TIFF.
        TiffHandle tif(OpenTiffImage(stream, "w", session));
        TIFF* t = tif.get();
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, length);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bits);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, photometric);
        // Called after the common fields because libtiff needs the page's layout before it takes
        // pixels, and refuses to change most fields once writing has begun.
        write(t);
    }
    // Copies the bytes, since the stream is destroyed on return.
    return Bytes(stream.Data(), stream.Data() + stream.Size());
}

// Each pixel's value tells its stored place: row r holds 20r + 10 and 20r + 20, so row 2 is 50,
// 60. All six differ, so no two orientations give the same picture.
Bytes OrientedPage(uint16_t orientation) {
    return WritePage(2, 3, 1, 8, PHOTOMETRIC_MINISBLACK, [&](TIFF* t) {
        TIFFSetField(t, TIFFTAG_ORIENTATION, orientation);
        // No y position or y resolution is written, so the reader has to supply both. The
        // fractions show how it rounds: 3.7 must read as 3 and 200.9 as 200, cut off and not
        // rounded up.
        TIFFSetField(t, TIFFTAG_XPOSITION, 3.7f);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, 200.9f);
        for (uint8_t r = 0; r < 3; ++r) {
            uint8_t row[2] = {static_cast<uint8_t>(20 * r + 10), static_cast<uint8_t>(20 * r + 20)};
            TIFFWriteScanline(t, row, r, 0);
        }
    });
}

TEST(TiffImageTest, OrientationTurnsThePicture) {
    // Rows are listed from the top. Entry 0 is a filler, as TIFF numbers orientations from 1 and
    // the value is used directly as the index.
    const std::vector<std::vector<int>> expected[9] = {
        {},
        {{10, 20}, {30, 40}, {50, 60}},  // 1: as stored
        {{20, 10}, {40, 30}, {60, 50}},  // 2: mirrored
        {{60, 50}, {40, 30}, {20, 10}},  // 3: half a turn
        {{50, 60}, {30, 40}, {10, 20}},  // 4: flipped
        {{10, 30, 50}, {20, 40, 60}},    // 5: rows become columns
        {{50, 30, 10}, {60, 40, 20}},    // 6: a quarter turn clockwise
        {{60, 40, 20}, {50, 30, 10}},    // 7
        {{20, 40, 60}, {10, 30, 50}},    // 8: a quarter turn counter-clockwise
    };
    for (uint16_t orientation = 1; orientation <= 8; ++orientation) {
        DibImage image(kImageBmp);
        ASSERT_TRUE(picturetest::DecodeBytes(OrientedPage(orientation), kImageTiff, image))
            << orientation << ": " << image.GetLastError();
        const auto& rows = expected[orientation];
        // Orientations 5 to 8 swap the sides, so the 2 x 3 page becomes 3 x 2. The size is
        // asserted before the loops index by it.
        ASSERT_EQ(image.GetHeight(), static_cast<int>(rows.size())) << orientation;
        ASSERT_EQ(image.GetWidth(), static_cast<int>(rows[0].size())) << orientation;
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t x = 0; x < rows[r].size(); ++x) {
                // The page is grey, so red alone stands for the pixel. The subtraction turns a row
                // from the top into DibImage's count from the bottom.
                EXPECT_EQ(image.GetPixelColor(x, image.GetHeight() - 1 - r).rgbRed, rows[r][x])
                    << "orientation " << orientation << " row " << r << " column " << x;
            }
        }
        EXPECT_EQ(image.GetXDpi(), 200);
        EXPECT_EQ(image.GetYDpi(), 200);  // a missing y resolution takes the x one
        // The library reports a position without its y value with y 0.
        EXPECT_EQ(image.GetFrameOffset().x, 3);
        EXPECT_EQ(image.GetFrameOffset().y, 0);
    }
}

// An RGB page of 3 x 150 pixels in strips of 5 rows: red tells the stored row, green the
// column.
Bytes RgbPage(uint16_t orientation) {
    // 150 rows keep red unique for each row, as 149 still fits in a byte, and strips of 5 rows
    // make 30 of them. Blue stays 0.
    return WritePage(3, 150, 3, 8, PHOTOMETRIC_RGB, [&](TIFF* t) {
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 5);
        TIFFSetField(t, TIFFTAG_ORIENTATION, orientation);
        for (uint32_t r = 0; r < 150; ++r) {
            uint8_t row[9] = {};
            for (int x = 0; x < 3; ++x) {
                row[3 * x] = static_cast<uint8_t>(r);
                row[3 * x + 1] = static_cast<uint8_t>(50 * x);
            }
            TIFFWriteScanline(t, row, r, 0);
        }
    });
}

// Pages that go through the RGBA reader come a band of rows at a time; every row lands where
// the library's reading of the whole page puts it, in each orientation.
TEST(TiffImageTest, RgbaPagesReadBandByBand) {
    for (uint16_t orientation = 1; orientation <= 8; ++orientation) {
        const Bytes file = RgbPage(orientation);
        DibImage image(kImageBmp);
        ASSERT_TRUE(picturetest::DecodeBytes(file, kImageTiff, image)) << image.GetLastError();
        // The height remains 150 for orientations 5 to 8 as well. libtiff's RGBA reading mirrors
        // such pages but does not exchange rows and columns, unlike the turns expected of the grey
        // page above.
        ASSERT_EQ(image.GetHeight(), 150);
        ImageStream stream(file.data(), file.size());
        TiffSession session;
        // A second, independent read of the same bytes, in one piece and with the top row first,
        // serves as the expected picture.
        TiffHandle tif(OpenTiffImage(stream, "r", session));
        std::vector<uint32_t> whole(3 * 150);
        ASSERT_TRUE(
            TIFFReadRGBAImageOriented(tif.get(), 3, 150, whole.data(), ORIENTATION_TOPLEFT, 1));
        for (int r = 0; r < 150; ++r) {
            for (int x = 0; x < 3; ++x) {
                const RGBQUAD c = image.GetPixelColor(x, 149 - r);
                // libtiff packs each pixel into 32 bits, which TIFFGetR and TIFFGetG take apart.
                const uint32_t p = whole[static_cast<size_t>(r) * 3 + x];
                ASSERT_EQ(c.rgbRed, TIFFGetR(p)) << orientation << " row " << r << " column " << x;
                ASSERT_EQ(c.rgbGreen, TIFFGetG(p)) << orientation << " row " << r;
            }
        }
    }
}

// A tiled page of 37 x 21 pixels in tiles of 16 x 16 (partial tiles at the right and at the
// bottom) reads as its pixels, grey in 8 bits and palette indices in 4.
TEST(TiffImageTest, TiledPagesKeepTheirBitsAndPixels) {
    // Within the picture the sum reaches at most 36 * 5 + 20 * 3 = 240, so 8-bit values never
    // wrap. At 4 bits they do: (3, 1) gives 18 % 16 = 2.
    const auto value = [](int x, int y, int bits) { return (x * 5 + y * 3) % (1 << bits); };
    for (const int bits : {8, 4}) {
        const uint16_t photometric = bits == 8 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_PALETTE;
        const Bytes file =
            WritePage(37, 21, 1, static_cast<uint16_t>(bits), photometric, [&](TIFF* t) {
                // TIFF requires tile sides to be multiples of 16. The page takes three tiles
                // across and two down, and the last ones hold only 5 columns or 5 rows of the
                // picture.
                TIFFSetField(t, TIFFTAG_TILEWIDTH, 16);
                TIFFSetField(t, TIFFTAG_TILELENGTH, 16);
                TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
                std::vector<uint16_t> ramp(16);
                // 4369 is 65535 / 15, so the 16 entries spread evenly from 0 to 65535.
                for (int i = 0; i < 16; ++i) ramp[i] = static_cast<uint16_t>(i * 4369);
                if (bits == 4)
                    TIFFSetField(t, TIFFTAG_COLORMAP, ramp.data(), ramp.data(), ramp.data());
                for (int top = 0; top < 21; top += 16) {
                    for (int left = 0; left < 37; left += 16) {
                        // Sized for 8 bits; at 4 bits only the first 128 bytes are used. It must
                        // start at zero because the 4-bit branch merges its values in with OR.
                        uint8_t tile[16 * 16] = {};
                        for (int y = 0; y < 16; ++y) {
                            for (int x = 0; x < 16; ++x) {
                                // Partial tiles are filled past the picture's edge too, so a
                                // reader that placed or clipped them wrongly would show wrong
                                // values.
                                const int v = value(left + x, top + y, bits);
                                if (bits == 8) {
                                    tile[16 * y + x] = static_cast<uint8_t>(v);
                                } else {
                                    // A 4-bit tile row takes 8 bytes, with the even column in the
                                    // high half: x 3, y 1 goes into the low half of byte 9.
                                    tile[8 * y + x / 2] |=
                                        static_cast<uint8_t>(v << (x % 2 ? 0 : 4));
                                }
                            }
                        }
                        // The tile is chosen by a pixel position inside it, here its top left
                        // corner, and not by its number.
                        TIFFWriteTile(t, tile, left, top, 0, 0);
                    }
                }
            });
        DibImage image(kImageBmp);
        ASSERT_TRUE(picturetest::DecodeBytes(file, kImageTiff, image)) << image.GetLastError();
        // The page has to keep its own depth and not be widened to 24 bits, or the index
        // comparison below would mean nothing.
        ASSERT_EQ(image.GetBitCount(), bits);
        ASSERT_EQ(image.GetWidth(), 37);
        for (int y = 0; y < 21; ++y) {
            for (int x = 0; x < 37; ++x) {
                ASSERT_EQ(image.GetPixelIndex(x, 20 - y), value(x, y, bits)) << x << "," << y;
            }
        }
    }
}

TEST(TiffImageTest, HostileFilesFailCleanly) {
    // Used for every decode in this test, so the width checked at the end shows that none of the
    // failures replaced the picture.
    DibImage image(2, 2, 8, kImageBmp);
    const Bytes notTiff = picturetest::ReadFixture("png-rgb-8.png");
    EXPECT_FALSE(picturetest::DecodeBytes(notTiff, kImageTiff, image));
    EXPECT_STREQ(image.GetLastError(), "Error encountered while opening TIFF file");
    // Input without any bytes fails at the opening step, with the same text as a file of another
    // format.
    EXPECT_FALSE(picturetest::DecodeBytes({}, kImageTiff, image));
    EXPECT_STREQ(image.GetLastError(), "Error encountered while opening TIFF file");

    // A page that claims 8192 x 8192 grey pixels in one strip of 16 bytes.
    const Bytes huge = {'I',  'I',  42, 0, 8, 0, 0, 0,                     // header, directory at 8
                        7,    0,                                           // 7 entries
                        0x00, 0x01, 3,  0, 1, 0, 0, 0, 0x00, 0x20, 0,  0,  // width 8192
                        0x01, 0x01, 3,  0, 1, 0, 0, 0, 0x00, 0x20, 0,  0,  // length 8192
                        0x02, 0x01, 3,  0, 1, 0, 0, 0, 8,    0,    0,  0,  // 8 bits
                        0x06, 0x01, 3,  0, 1, 0, 0, 0, 1,    0,    0,  0,  // min-is-black
                        0x11, 0x01, 4,  0, 1, 0, 0, 0, 98,   0,    0,  0,  // strip at 98
                        0x16, 0x01, 4,  0, 1, 0, 0, 0, 0,    0,    0,  1,  // rows per strip 2^24
                        0x17, 0x01, 4,  0, 1, 0, 0, 0, 16,   0,    0,  0,  // 16 bytes
                        0,    0,    0,  0,                                 // no next directory
                        1,    2,    3,  4, 5, 6, 7, 8, 9,    10,   11, 12, 13, 14, 15, 16};
    // The header promises 8192 * 8192 = 67108864 bytes of pixels and the strip holds 16. The
    // directory itself is well formed, so the file opens and is refused later, with a different
    // text.
    EXPECT_FALSE(picturetest::DecodeBytes(huge, kImageTiff, image));
    EXPECT_STREQ(image.GetLastError(), "Corrupted TIFF file!");
    EXPECT_EQ(image.GetWidth(), 2);
}

}  // namespace
