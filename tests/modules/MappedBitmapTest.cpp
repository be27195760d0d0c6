/*
 * Feeds hand-built packed bitmaps to CreateMappedBitmap and checks the pixels, or the reason for
 * refusal. Dib holds a small valid image whose fields a test changes before Bytes packs header,
 * colour table and rows into one block; Map passes that block on with white as the colour to
 * replace, and Pixels reads the result back. The refusal cases damage either the fields or the
 * finished bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "pictures/codecs/DibTypes.h"
#include "platform/LittleEndian.h"
#include "shell/language/LanguageLimits.h"
#include "shell/language/MappedBitmap.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
// Occurs in no colour table here, so a pixel of this colour can only come from the mapping.
constexpr COLORREF kFace = RGB(1, 2, 3);

// A packed bitmap as a module would hand it out.
struct Dib {
    // By default 112 bytes: 40 of header, 16 table entries of 4 bytes, and two rows of 3 four-bit
    // pixels, each padded from 2 bytes to 4.
    BITMAPINFOHEADER header{.biSize = 40,
                            .biWidth = 3,
                            .biHeight = 2,
                            .biPlanes = 1,
                            .biBitCount = 4,
                            .biCompression = BI_RGB};
    std::vector<COLORREF> colours = {kWhite, kBlack, kRed};
    // Padded rows as stored (bottom row first when the height is positive).
    std::vector<uint8_t> rows = {0x01, 0x20, 0, 0, 0x10, 0x00, 0, 0};

    std::vector<uint8_t> Bytes() const {
        // A shorter header's fields are written all the same: only its size says it is short.
        std::vector<uint8_t> b(std::max(header.biSize, kInfoHeaderSize));
        StoreInfoHeader(header, b.data());
        // A count of 0 stands for the full table of the depth, 16 entries at four bits; above
        // eight bits none is written.
        const uint32_t entries = header.biBitCount > 8 ? 0
                                 : header.biClrUsed    ? header.biClrUsed
                                                       : 1u << header.biBitCount;
        for (uint32_t i = 0; i < entries; ++i) {
            // Entries without a given colour are filled with black, so the table has its full
            // length.
            const COLORREF c = i < colours.size() ? colours[i] : kBlack;
            // Table entries are stored blue, green, red and a zero byte.
            b.insert(b.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
        }
        b.insert(b.end(), rows.begin(), rows.end());
        return b;
    }
};

BitmapPtr Map(const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
    return CreateMappedBitmap(bytes.data(), static_cast<uint32_t>(bytes.size()), kWhite, kFace,
                              error);
}

// The outer index is y with the top row first, whichever way the rows were stored.
std::vector<std::vector<COLORREF>> Pixels(const Bitmap& bitmap) {
    std::vector<std::vector<COLORREF>> pixels(bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) pixels[y].push_back(bitmap.GetPixel(x, y));
    }
    return pixels;
}

// The stored first row 0x01 0x20 holds the indices 0, 1, 2 and is the bottom one, so it appears
// second as face, black, red.
TEST(MappedBitmapTest, FourBitsFromTheBottomUpWithWhiteMapped) {
    const BitmapPtr bitmap = Map(Dib{}.Bytes());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(Pixels(*bitmap),
              (std::vector<std::vector<COLORREF>>{{kBlack, kFace, kFace}, {kFace, kBlack, kRed}}));
}

TEST(MappedBitmapTest, OtherDepthsDirectionsAndHeaders) {
    Dib oneBit;
    oneBit.header.biBitCount = 1;
    oneBit.header.biWidth = 9;
    oneBit.header.biHeight = -1;  // top row first
    oneBit.colours = {kRed, kWhite};
    // Nine pixels take two bytes, padded to four. The bits 1,0,1,0,0,0,0,0 and 1 pick white for a
    // set bit, which then shows as the face colour.
    oneBit.rows = {0b10100000, 0b10000000, 0, 0};
    BitmapPtr bitmap = Map(oneBit.Bytes());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(Pixels(*bitmap), (std::vector<std::vector<COLORREF>>{
                                   {kFace, kRed, kFace, kRed, kRed, kRed, kRed, kRed, kFace}}));

    // Eight bits with a two-colour table: an index past it shows black.
    Dib eightBits;
    eightBits.header.biBitCount = 8;
    eightBits.header.biWidth = 3;
    eightBits.header.biHeight = 1;
    eightBits.header.biClrUsed = 2;
    eightBits.colours = {kRed, kWhite};
    eightBits.rows = {1, 0, 200, 0};
    bitmap = Map(eightBits.Bytes());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(Pixels(*bitmap), (std::vector<std::vector<COLORREF>>{{kFace, kRed, kBlack}}));

    // A larger header: the colour table follows it.
    Dib larger;
    larger.header.biSize = 108;
    bitmap = Map(larger.Bytes());
    ASSERT_NE(bitmap, nullptr);
    // The bottom right pixel has index 2. Reading the table right after byte 40 would find zeros,
    // hence black, instead of red.
    EXPECT_EQ(bitmap->GetPixel(2, 1), kRed);
}

// The bytes come from a function, so each block is built when its case runs. The reason is a part
// of the error text, not all of it.
struct BadCase {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    const char* reason;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Changes fields before packing; the rows keep their 8 bytes unless the change replaces them, so a
// new width or height can disagree with them.
Dib With(const std::function<void(Dib&)>& change) {
    Dib dib;
    change(dib);
    return dib;
}

class MappedBitmapRefusalTest : public testing::TestWithParam<BadCase> {};

TEST_P(MappedBitmapRefusalTest, RefusesWithoutReadingPastTheBytes) {
    std::string error;
    EXPECT_EQ(Map(GetParam().bytes(), &error), nullptr);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Each case breaks one thing, so the reason shows which check refused it. The cut cases count from
// the 112 valid bytes: 60 leave 5 of the 16 table entries, and 111 lack the last byte. A width of
// 9 needs 8 bytes a row, 16 in all, where 8 are present.
const BadCase kBadCases[] = {
    {"OneByte", [] { return std::vector<uint8_t>{40}; }, "shorter than its header"},
    {"CutInTheHeader",
     [] {
         auto b = Dib{}.Bytes();
         b.resize(30);
         return b;
     },
     "shorter than its header"},
    {"CoreHeader", [] { return With([](Dib& d) { d.header.biSize = kCoreHeaderSize; }).Bytes(); },
     "not a bitmap info header"},
    {"HeaderLongerThanTheBytes",
     [] {
         auto b = Dib{}.Bytes();
         // Written into the finished bytes, because Bytes would allocate a header of the size set
         // in the field.
         le::Put32(&b[0], 0x7FFFFFFF);
         return b;
     },
     "shorter than its header"},
    {"TrueColour", [] { return With([](Dib& d) { d.header.biBitCount = 24; }).Bytes(); },
     "colour table"},
    {"TwoPlanes", [] { return With([](Dib& d) { d.header.biPlanes = 2; }).Bytes(); },
     "colour table"},
    {"RunLengthEncoded",
     [] { return With([](Dib& d) { d.header.biCompression = BI_RLE4; }).Bytes(); }, "compressed"},
    {"NoWidth", [] { return With([](Dib& d) { d.header.biWidth = 0; }).Bytes(); },
     "size out of range"},
    {"NegativeWidth", [] { return With([](Dib& d) { d.header.biWidth = -3; }).Bytes(); },
     "size out of range"},
    {"NoHeight", [] { return With([](Dib& d) { d.header.biHeight = 0; }).Bytes(); },
     "size out of range"},
    {"HugeWidth", [] { return With([](Dib& d) { d.header.biWidth = 0x7FFFFFFF; }).Bytes(); },
     "size out of range"},
    {"HugeTopDownHeight",
     [] { return With([](Dib& d) { d.header.biHeight = INT32_MIN; }).Bytes(); },
     "size out of range"},
    {"MoreColoursThanIndices", [] { return With([](Dib& d) { d.header.biClrUsed = 17; }).Bytes(); },
     "more colours"},
    {"ColourTableCut",
     [] {
         auto b = Dib{}.Bytes();
         b.resize(40 + 20);
         return b;
     },
     "shorter than its rows"},
    {"LastRowCut",
     [] {
         auto b = Dib{}.Bytes();
         b.pop_back();
         return b;
     },
     "shorter than its rows"},
    {"RowsOfAnotherWidth", [] { return With([](Dib& d) { d.header.biWidth = 9; }).Bytes(); },
     "shorter than its rows"},
    {"MoreBytesThanABitmapHas",
     [] {
         auto b = Dib{}.Bytes();
         // One byte over the limit, although the image at the front is valid.
         b.resize(language_limits::kMaxBitmapBytes + 1);
         return b;
     },
     "no bitmap bytes"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MappedBitmapRefusalTest, testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A null pointer is refused even when the count claims 100 bytes.
TEST(MappedBitmapTest, NoBytesAtAll) {
    std::string error;
    EXPECT_EQ(CreateMappedBitmap(nullptr, 100, kWhite, kFace, &error), nullptr);
    EXPECT_EQ(error, "no bitmap bytes");
}

}  // namespace
