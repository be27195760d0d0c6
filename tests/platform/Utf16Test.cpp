/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, and how one code point at a
 * time is read from UTF-16 text.
 */
#include "platform/Utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16Test, RoundTripsAndReplacesMalformedBytes) {
    const std::u16string text = u"a\u00E9\u222B\U0001D504";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    EXPECT_EQ(Utf16ToUtf8(text), "a\xC3\xA9\xE2\x88\xAB\xF0\x9D\x94\x84");
    EXPECT_EQ(Utf8ToUtf16("a\xFFz"), u"a\uFFFDz");
    EXPECT_EQ(Utf8ToUtf16("\xE2\x88"), u"\uFFFD\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD");  // overlong

    size_t i = 0;
    const std::u16string pair = u"\U0001D504x";
    // The index moves by units: two past a surrogate pair, one past a lone surrogate, which comes
    // back unchanged.
    EXPECT_EQ(NextCodePoint(pair, i), 0x1D504u);
    EXPECT_EQ(i, 2u);
    const std::u16string lone = u"\xD800x";
    i = 0;
    EXPECT_EQ(NextCodePoint(lone, i), 0xD800u);
    EXPECT_EQ(i, 1u);
}

}  // namespace
