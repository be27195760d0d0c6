/*
 * Checks the 92-byte record form of LOGFONTW and the helpers that compare fonts and handle face
 * names. A font with leftover characters behind its name is written, checked byte by byte, read
 * back and written again, which must give the same bytes. The rule behind all the tests is that
 * what follows the name's terminator never counts.
 */
#include "platform/LogFont.h"

#include <gtest/gtest.h>

#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

LOGFONTW FontWithGarbageTail() {
    LOGFONTW f = MakeLogFont(u"Arial", -16, FW_BOLD, true, SYMBOL_CHARSET);
    f.lfWidth = 3;
    f.lfEscapement = -900;
    f.lfOrientation = 450;
    f.lfUnderline = 1;
    f.lfStrikeOut = 1;
    f.lfOutPrecision = 4;
    f.lfClipPrecision = 5;
    f.lfQuality = 6;
    f.lfPitchAndFamily = 0x22;
    // "Arial" fills units 0 to 4 and its terminator is unit 5, so the garbage starts at 6.
    for (int i = 6; i < LF_FACESIZE; ++i) f.lfFaceName[i] = u'Z';  // left over in memory
    return f;
}

TEST(LogFontTest, WritesNinetyTwoBytesFieldByFieldWithZeroedTail) {
    MemoryStream stream;
    RecordWriter writer(stream);
    ASSERT_TRUE(writer.LogFont(FontWithGarbageTail()));
    const auto& b = stream.Data();
    ASSERT_EQ(b.size(), 92u);
    // lfHeight -16, little-endian.
    EXPECT_EQ(b[0], 0xF0);
    EXPECT_EQ(b[3], 0xFF);
    // lfEscapement -900 at offset 8.
    EXPECT_EQ(b[8], 0x7C);
    EXPECT_EQ(b[9], 0xFC);
    // lfWeight 700 at offset 16, then the eight bytes.
    EXPECT_EQ(b[16], 0xBC);
    EXPECT_EQ(b[17], 0x02);
    const uint8_t bytes[] = {1, 1, 1, SYMBOL_CHARSET, 4, 5, 6, 0x22};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b[20 + i], bytes[i]) << i;
    // "Arial" then zeros only.
    EXPECT_EQ(b[28], 'A');
    // Each face name unit takes two bytes, low byte first; this is the high byte of 'A'.
    EXPECT_EQ(b[29], 0);
    for (size_t i = 28 + 10; i < 92; ++i) EXPECT_EQ(b[i], 0) << "byte " << i;

    MemoryStream in(b);
    RecordReader reader(in);
    const LOGFONTW back = reader.LogFont();
    ASSERT_TRUE(reader.Ok());
    EXPECT_TRUE(SameLogFont(back, FontWithGarbageTail()));
    EXPECT_EQ(LogFontBytes(back), LogFontBytes(FontWithGarbageTail()));
    MemoryStream again;
    RecordWriter rewriter(again);
    rewriter.LogFont(back);
    EXPECT_EQ(again.Data(), b);
}

TEST(LogFontTest, FaceNameWithoutTerminatorIsCutAt31Units) {
    LOGFONTW f;
    for (char16_t& c : f.lfFaceName) c = u'x';
    EXPECT_EQ(FaceNameLength(f), 31);
    EXPECT_EQ(NormalizedLogFont(f).lfFaceName[31], u'\0');
    const auto bytes = LogFontBytes(f);
    // Unit 31 starts at byte 62 of the name and must be the terminator, while unit 30 at byte 60
    // keeps its character.
    EXPECT_EQ(bytes[28 + 62], 0);
    EXPECT_EQ(bytes[28 + 60], 'x');

    LOGFONTW g;
    SetFaceName(g, std::u16string(40, u'y'));
    EXPECT_EQ(FaceName(g), std::u16string(31, u'y'));
}

TEST(LogFontTest, ComparisonIgnoresWhatFollowsTheTerminator) {
    LOGFONTW a = MakeLogFont(u"Symbol", -12);
    LOGFONTW b = a;
    // "Symbol" ends at unit 6, so unit 20 lies behind the terminator.
    b.lfFaceName[20] = u'q';
    EXPECT_TRUE(SameLogFont(a, b));
    b.lfItalic = 1;
    EXPECT_FALSE(SameLogFont(a, b));
}

}  // namespace
