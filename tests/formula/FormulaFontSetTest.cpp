/*
 * Exercises a set of fonts from two sides: its binary record and its use on a device context.
 * Written() and ReadInto() pass sets through memory streams, so the tests can compare exact bytes,
 * cut records short or corrupt them, and check that a failed read leaves the set as it was. The
 * remaining tests follow the selection from SelectInto through Select and SelectFont to Restore,
 * which must put back the font the context had at the start. Copies take the entries but stay
 * unselected.
 */
#include <gtest/gtest.h>

#include "formula/glyphs/FormulaFontSet.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/RecordingDeviceContext.h"
#include "support/Bytes.h"
#include "support/LimitedStream.h"

namespace {

using formulatest::HexBytes;
using formulatest::ToHex;

// The two fonts differ in height and slant, so entries that are swapped, lost or not replaced show
// up in a comparison.
const LOGFONTW kNormal = MakeLogFont(u"Times New Roman", -16);
const LOGFONTW kLatin = MakeLogFont(u"Times New Roman", -20, FW_NORMAL, true);

FormulaFontSet Pair() {
    FormulaFontSet set;
    set.SetPair(kNormal, kLatin);
    return set;
}

std::vector<uint8_t> Written(const FormulaFontSet& set) {
    MemoryStream stream;
    RecordWriter writer(stream);
    EXPECT_TRUE(set.Write(writer));
    return stream.Data();
}

bool ReadInto(FormulaFontSet& set, std::vector<uint8_t> bytes,
              FormulaFontSet::Entries needed = FormulaFontSet::Entries::Any) {
    MemoryStream stream(std::move(bytes));
    RecordReader reader(stream);
    const bool ok = set.Read(reader, needed);
    // A refused record must also leave the reader failed, even when the bytes were there but their
    // values were unacceptable, such as a negative count. Code that reads on can then rely on the
    // reader's state alone.
    EXPECT_EQ(ok, reader.Ok());
    return ok;
}

// Entry i must exist: GetAt leaves its output untouched for a missing index, so the callers check
// Count() first.
LOGFONTW At(const FormulaFontSet& set, int i) {
    LOGFONTW out;
    set.GetAt(i, out);
    return out;
}

TEST(FormulaFontSetTest, RecordGoldenBytes) {
    const LOGFONTW font = MakeLogFont(u"Arial", -16, FW_NORMAL, true);
    // One entry is 92 bytes: 20 for five little-endian 32-bit numbers, 8 single bytes and 64 for
    // the face name. "Arial" fills 10 of those 64, which leaves the 54 zero bytes added at the
    // end.
    const std::string entry =
        "F0FFFFFF 00000000 00000000 00000000 90010000"  // height -16, weight 400
        "01 00 00 01 00 00 00 00"                       // italic, default character set
        "4100 7200 6900 6100 6C00" +                    // "Arial", then zeros
        std::string(54 * 2, '0');
    const std::vector<uint8_t> expected = HexBytes("02000000" + entry + entry);
    ASSERT_EQ(expected.size(), 4u + 2 * 92);

    FormulaFontSet set;
    set.SetPair(font, font);
    EXPECT_EQ(ToHex(Written(set)), ToHex(expected));

    FormulaFontSet read;
    ASSERT_TRUE(ReadInto(read, expected, FormulaFontSet::Entries::Pair));
    ASSERT_EQ(read.Count(), 2);
    EXPECT_TRUE(SameLogFont(At(read, 1), font));

    set.Clear();
    EXPECT_EQ(ToHex(Written(set)), "00 00 00 00");
}

TEST(FormulaFontSetTest, PairRoundTripsAndReplacesWhatTheSetHeld) {
    const std::vector<uint8_t> bytes = Written(Pair());
    EXPECT_EQ(bytes.size(), 4u + 2 * 92);

    FormulaFontSet empty;
    ASSERT_TRUE(ReadInto(empty, bytes, FormulaFontSet::Entries::Pair));
    ASSERT_EQ(empty.Count(), 2);
    EXPECT_TRUE(SameLogFont(At(empty, 0), kNormal));
    EXPECT_TRUE(SameLogFont(At(empty, 1), kLatin));

    // A set that already holds two still holds two afterwards.
    FormulaFontSet full;
    // Both old entries are kLatin, so finding kNormal at index 0 shows that reading replaces
    // entries instead of appending to them.
    full.SetPair(kLatin, kLatin);
    ASSERT_TRUE(ReadInto(full, bytes));
    ASSERT_EQ(full.Count(), 2);
    EXPECT_TRUE(SameLogFont(At(full, 0), kNormal));
}

TEST(FormulaFontSetTest, TruncatedRecordFailsAndKeepsTheSet) {
    const std::vector<uint8_t> bytes = Written(Pair());
    // Each proper prefix is tried, from 0 to 187 bytes. That includes 4, where the count is
    // complete but no entry follows, and 96, where the first entry is whole and the second
    // missing. The set holds the fonts in the opposite order to the record, so a partly applied
    // read would put kNormal at index 0.
    for (size_t n = 0; n < bytes.size(); ++n) {
        FormulaFontSet set;
        set.SetPair(kLatin, kNormal);
        EXPECT_FALSE(ReadInto(set, std::vector<uint8_t>(bytes.begin(), bytes.begin() + n))) << n;
        ASSERT_EQ(set.Count(), 2) << n;
        EXPECT_TRUE(SameLogFont(At(set, 0), kLatin)) << n;
    }
}

TEST(FormulaFontSetTest, BadCountsAndHeightsFail) {
    // The stated count and the number of entries written are separate, so that a record can
    // contradict itself.
    auto record = [](int32_t count, int entries, int32_t height) {
        MemoryStream stream;
        RecordWriter writer(stream);
        writer.I32(count);
        LOGFONTW font = kNormal;
        font.lfHeight = height;
        for (int i = 0; i < entries; ++i) writer.LogFont(font);
        return stream.TakeData();
    };
    using E = FormulaFontSet::Entries;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        E needed;
        bool ok;
    };
    // Entries::Pair asks for at least two entries, not exactly two, so three pass. The record with
    // 65 entries carries data for each of them, which leaves the count itself as the reason for
    // refusal. INT32_MIN is tried because its magnitude does not fit in an int.
    const Case cases[] = {
        {"empty set", record(0, 0, -16), E::Any, true},
        {"empty set where a pair is needed", record(0, 0, -16), E::Pair, false},
        {"one entry where a pair is needed", record(1, 1, -16), E::Pair, false},
        {"three entries where a pair is needed", record(3, 3, -16), E::Pair, true},
        {"negative count", record(-1, 0, -16), E::Any, false},
        {"count beyond the data", record(3, 2, -16), E::Any, false},
        {"count beyond the maximum", record(65, 65, -16), E::Any, false},
        {"largest height", record(2, 2, -32767), E::Pair, true},
        {"height out of range", record(2, 2, 40000), E::Pair, false},
        {"smallest int height", record(2, 2, INT32_MIN), E::Pair, false},
    };
    for (const Case& c : cases) {
        FormulaFontSet set = Pair();
        EXPECT_EQ(ReadInto(set, c.bytes, c.needed), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(set.Count(), 2) << c.name;
        }
    }
}

TEST(FormulaFontSetTest, FaceNamesAreCutAtTheirTerminatorOr31Units) {
    LOGFONTW untidy = kNormal;
    SetFaceName(untidy, u"Ab");
    untidy.lfFaceName[5] = u'x';  // left over behind the terminator
    LOGFONTW full = kNormal;
    for (char16_t& c : full.lfFaceName) c = u'F';  // no terminator at all

    FormulaFontSet set;
    set.SetPair(untidy, full);
    const std::vector<uint8_t> bytes = Written(set);
    // A face name starts 28 bytes into its entry, after the 20 bytes of numbers and 8 single
    // bytes; the leading 4 are the count.
    const size_t face0 = 4 + 28;
    const size_t face1 = 4 + 92 + 28;
    // "Ab" takes 4 bytes and the other 60 must be zero, including bytes 10 and 11 of the name,
    // where the leftover x stood. Equal fonts thus give equal records whatever lies behind the
    // terminator.
    for (size_t i = face0 + 4; i < face0 + 64; ++i) EXPECT_EQ(bytes[i], 0) << i;
    // Unit 30, at byte 60, is the last one kept; unit 31, at byte 62, is written as the terminator
    // although the font had an F there.
    EXPECT_EQ(bytes[face1 + 60], u'F');
    EXPECT_EQ(bytes[face1 + 62], 0);

    // A stored name without terminator reads as its first 31 units.
    std::vector<uint8_t> stored = bytes;
    stored[face1 + 62] = 'G';
    FormulaFontSet read;
    ASSERT_TRUE(ReadInto(read, stored));
    EXPECT_EQ(FaceName(At(read, 0)), u"Ab");
    EXPECT_EQ(FaceName(At(read, 1)), std::u16string(31, u'F'));
}

TEST(FormulaFontSetTest, FailedWriteIsReported) {
    const FormulaFontSet set = Pair();
    // The capacities stop the write before the count, inside it, right after it, one byte short of
    // the first entry's end at 96, and one byte short of the full 188.
    for (int64_t capacity : {0, 3, 4, 95, 187}) {
        formulatest::LimitedStream stream(capacity);
        RecordWriter writer(stream);
        EXPECT_FALSE(set.Write(writer)) << capacity;
    }
    formulatest::LimitedStream roomy(188);
    RecordWriter writer(roomy);
    EXPECT_TRUE(set.Write(writer));
}

TEST(FormulaFontSetTest, EntriesAndHeights) {
    FormulaFontSet empty;
    LOGFONTW out = MakeLogFont(u"Arial", 7);
    empty.GetAt(0, out);
    EXPECT_EQ(FaceName(out), u"Arial");
    EXPECT_EQ(empty.GetHeight(0), 0);

    FormulaFontSet set = Pair();
    // GetHeight gives the magnitude, so -16 reads as 16 and a positive 12 stays 12; an index
    // without an entry gives 0.
    EXPECT_EQ(set.GetHeight(0), 16);
    EXPECT_EQ(set.GetHeight(1), 20);
    EXPECT_EQ(set.GetHeight(2), 0);
    EXPECT_EQ(set.GetHeight(-1), 0);
    LOGFONTW positive = kNormal;
    positive.lfHeight = 12;
    set.SetPair(positive, positive);
    EXPECT_EQ(set.GetHeight(1), 12);
}

TEST(FormulaFontSetTest, SelectionPassLeavesWhatTheOwnerHadBefore) {
    RecordingDeviceContext dc;
    FormulaFontSet set = Pair();
    set.SelectInto(dc);
    EXPECT_TRUE(set.IsSelected());
    set.Select(1);
    set.SelectFont(MakeLogFont(u"Symbol", -20));
    set.Select(5);  // no such entry: nothing happens
    set.Restore();
    EXPECT_FALSE(set.IsSelected());
    // Five calls leave four log lines: SelectInto selects entry 0 at once, Select(5) adds nothing,
    // and Restore brings back the Arial font the context began with.
    const std::vector<std::string> expected = {
        "SelectFont(Times New Roman,-16,400,0,1)",
        "SelectFont(Times New Roman,-20,400,1,1)",
        "SelectFont(Symbol,-20,400,0,1)",
        "SelectFont(Arial,-16,400,0,1)",
    };
    EXPECT_EQ(dc.Log(), expected);
    EXPECT_TRUE(SameLogFont(dc.GetCurrentFont(), DefaultDeviceFont()));

    // Without SelectInto there is no device context to select into.
    dc.ClearLog();
    set.Select(0);
    set.Restore();
    EXPECT_TRUE(dc.Log().empty());
}

TEST(FormulaFontSetTest, TextExtentPutsTheFontBack) {
    RecordingDeviceContext dc;
    const FormulaFontSet set = Pair();
    dc.SelectFont(kNormal);
    // The width follows the chosen entry, not the font currently selected: three characters give
    // 30 at height 20 and 24 at height 16. A missing entry measures 0.
    EXPECT_EQ(set.TextExtent(dc, 1, u"abc"), 30);
    EXPECT_EQ(set.TextExtent(dc, 0, u"abc"), 24);
    EXPECT_EQ(set.TextExtent(dc, 2, u"abc"), 0);
    EXPECT_TRUE(SameLogFont(dc.GetCurrentFont(), kNormal));
}

TEST(FormulaFontSetTest, CopyTakesTheEntriesButNotTheSelection) {
    RecordingDeviceContext dc;
    FormulaFontSet set = Pair();
    set.SelectInto(dc);
    FormulaFontSet copy = set;
    EXPECT_FALSE(copy.IsSelected());
    EXPECT_EQ(copy.Count(), 2);
    FormulaFontSet assigned;
    assigned = set;
    EXPECT_FALSE(assigned.IsSelected());
    EXPECT_TRUE(SameLogFont(At(assigned, 1), kLatin));
    // The selection stayed with the original through both copies, so it alone has a font to put
    // back.
    set.Restore();
}

}  // namespace
