/*
 * Checks the stream helpers of HTMLConverter2 and what its constructor keeps. The tests send short
 * byte or unit sequences through a MemoryStream and compare what comes out, mostly from tables of
 * edge cases such as cut UTF-8, lone surrogates and ranges that reach past the end. Units and
 * Decode turn a decoded stream back into a string for these comparisons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "platform/MemoryStream.h"

namespace {

// Takes the bytes in pairs, low byte first, so 0x41 0x00 gives "A". An odd byte at the end is left
// out.
std::u16string Units(MemoryStream& stream) {
    const auto& data = stream.Data();
    std::u16string text;
    for (size_t i = 0; i + 1 < data.size(); i += 2)
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    return text;
}

std::u16string Decode(std::vector<uint8_t> bytes) {
    MemoryStream target;
    HTMLConverter2::DecodeUTF8(bytes.data(), static_cast<int64_t>(bytes.size()), target);
    return Units(target);
}

// A sequence cut off by the end of the input comes out as one unit per byte: 0x41 0xC3 gives "A"
// and U+00C3. ED A0 80 would encode a surrogate, so it counts as broken and gives three
// replacement characters, one for each byte.
TEST(ConverterStreamsTest, DecodesUtf8BlocksAndKeepsCutSequencesAsBytes) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::u16string units;
    } cases[] = {
        {{0x41, 0xC3, 0xA9}, u"A\u00E9"},
        {{0xF0, 0x9F, 0x98, 0x80}, u"\xD83D\xDE00"},
        {{0x41, 0xC3}, u"A\u00C3"},
        {{0xE2, 0x82}, u"\u00E2\u0082"},
        {{0xE2, 0x82, 0xAC, 0x7A}, u"\u20ACz"},
        // Broken sequences give a replacement character and never swallow what follows.
        {{0xC3, 0x41, 0x42},
         u"\xFFFD"
         u"AB"},
        {{0xED, 0xA0, 0x80, 0x41},
         u"\xFFFD\xFFFD\xFFFD"
         u"A"},
        {{}, u""},
    };
    for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes), c.units);
}

TEST(ConverterStreamsTest, WritesUtf8FromTheStartOfTheSource) {
    const struct {
        std::u16string_view units;
        std::string bytes;
    } cases[] = {
        {u"A\u00E9\u20AC\xD83D\xDE00", "xA\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        // A surrogate without its partner has no UTF-8 form: it is written as the replacement
        // character, and what follows it stays.
        {u"a\xD800", "xa\xEF\xBF\xBD"},
        {u"\xDE00"
         u"b",
         "x\xEF\xBF\xBD"
         "b"},
        {u"\xD83D"
         u"c",
         "x\xEF\xBF\xBD"
         "c"},
        {u"\xD83D\xD83D\xDE00", "x\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        MemoryStream source;
        HTMLConverter2::WriteWideString(source, c.units);
        // The buffer is not empty beforehand, so the cases also show that WriteUTF8 appends.
        std::string buffer = "x";
        // The source was just written and is not rewound here; WriteUTF8 has to start from its
        // beginning by itself.
        HTMLConverter2::WriteUTF8(source, buffer);
        EXPECT_EQ(buffer, c.bytes);
    }
}

TEST(ConverterStreamsTest, WritesTheLowByteOfEachUnit) {
    MemoryStream narrow;
    // U+0141 has the low byte 0x41 and so comes out as "A".
    HTMLConverter2::WriteNarrowString(narrow, u"english\u0141");
    EXPECT_EQ(std::string(narrow.Data().begin(), narrow.Data().end()), "english\x41");
}

TEST(ConverterStreamsTest, RemovesARangeOnlyInsideTheStream) {
    auto removed = [](int64_t position, int64_t count) {
        MemoryStream stream(std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e'});
        HTMLConverter2::RemoveFileRange(stream, position, count);
        return std::string(stream.Data().begin(), stream.Data().end());
    };
    // A start at 0 or at the end, 5, changes nothing, and neither does a count of 0. A count that
    // is too large is cut to the stream: 9 bytes from 3 remove only "d" and "e".
    EXPECT_EQ(removed(1, 2), "ade");
    EXPECT_EQ(removed(0, 2), "abcde");
    EXPECT_EQ(removed(5, 1), "abcde");
    EXPECT_EQ(removed(3, 9), "abc");
    EXPECT_EQ(removed(2, 0), "abcde");
}

TEST(ConverterStreamsTest, ConstructionCopiesTheNamesAndStartsAtALineStart) {
    HTMLConverter2::FunctionNames names;
    names[2] = u"sin";
    HTMLConverter2 converter(names, true, u"english");
    // The caller's array changes after construction; a converter that only referred to it would
    // now answer "cos".
    names[2] = u"cos";
    EXPECT_EQ(converter.functionNames()[2], u"sin");
    EXPECT_TRUE(converter.rightToLeft());
    EXPECT_EQ(converter.language(), u"english");
    EXPECT_TRUE(converter.atLineStart());
}

}  // namespace
