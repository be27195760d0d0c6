/*
 * Checks that values stored by RecordWriter come back unchanged through RecordReader, and that
 * once either has failed it stays failed. SampleRecord supplies the bytes for both the round trip
 * and the truncation test, so its writes and their reads must keep the same order and types.
 */
#include "platform/RecordReader.h"

#include <gtest/gtest.h>

#include "platform/MemoryStream.h"
#include "platform/RecordWriter.h"

namespace {

std::vector<uint8_t> SampleRecord() {
    MemoryStream s;
    RecordWriter w(s);
    w.U8(0x7F);
    w.I16(-2);
    w.I32(-123456);
    w.U64(0x0102030405060708ull);
    // This is the double just above the one nearest to 0.3, so the exact comparison fails if even
    // the last bit is lost.
    w.F64(0.30000000000000004);
    w.I32(3);
    w.String16(u"abc");
    return s.TakeData();
}

TEST(RecordReaderTest, ReadsWhatTheWriterWrote) {
    MemoryStream s(SampleRecord());
    RecordReader r(s);
    EXPECT_EQ(r.U8(), 0x7F);
    EXPECT_EQ(r.I16(), -2);
    EXPECT_EQ(r.I32(), -123456);
    EXPECT_EQ(r.U64(), 0x0102030405060708ull);
    EXPECT_EQ(r.F64(), 0.30000000000000004);
    // Reads the stored count and accepts it only if it is at most 100 and that many 2-byte
    // elements can still follow.
    const int32_t n = r.Count(2, 100);
    EXPECT_EQ(r.String16(n), u"abc");
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Remaining(), 0);
}

TEST(RecordReaderTest, EveryTruncationFailsInsteadOfGivingStaleValues) {
    const std::vector<uint8_t> full = SampleRecord();
    // Tries every proper prefix, the empty one included; the full record is left out because it
    // would succeed.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        MemoryStream s(std::vector<uint8_t>(full.begin(), full.begin() + cut));
        RecordReader r(s);
        r.U8();
        r.I16();
        const int32_t big = r.I32();
        r.U64();
        r.F64();
        const std::u16string text = r.String16(r.Count(2, 100));
        EXPECT_FALSE(r.Ok()) << "cut at " << cut;
        // U8, I16 and I32 take 1 + 2 + 4 = 7 bytes, so with fewer the I32 is incomplete.
        if (cut < 7) {
            EXPECT_EQ(big, 0) << "a short read gives 0, never what was there before";
        }
        EXPECT_TRUE(text.empty());
        // Sticky: later reads fail too, even where bytes would remain.
        EXPECT_EQ(r.U8(), 0);
        EXPECT_FALSE(r.Ok());
    }
}

TEST(RecordReaderTest, CountsAreBoundedByTheBytesThatRemain) {
    struct Case {
        const char* name;
        int32_t count;
        int extraBytes;
        int32_t maxCount;
        bool ok;
    };
    // Eight bytes hold four 2-byte elements, so 4 fits and 5 would need 10. The huge count equals
    // its own maximum, so only the byte check can refuse it, and doubling it would overflow 32
    // bits.
    const Case cases[] = {
        {"fits exactly", 4, 8, 100, true},
        {"one too many", 5, 8, 100, false},
        {"negative", -1, 8, 100, false},
        {"huge", 0x7FFFFFFF, 8, 0x7FFFFFFF, false},
        {"above the sane maximum", 4, 8, 3, false},
        {"zero", 0, 0, 100, true},
    };
    for (const Case& c : cases) {
        MemoryStream s;
        RecordWriter w(s);
        w.I32(c.count);
        for (int i = 0; i < c.extraBytes; ++i) w.U8(0);
        // Writing left the position at the end; the reader has to start at the count.
        s.SeekTo(0);
        RecordReader r(s);
        const int32_t n = r.Count(2, c.maxCount);
        EXPECT_EQ(r.Ok(), c.ok) << c.name;
        EXPECT_EQ(n, c.ok ? c.count : 0) << c.name;
    }
}

TEST(RecordReaderTest, FailMarksTheRecordBad) {
    MemoryStream s(std::vector<uint8_t>{1, 2, 3, 4});
    RecordReader r(s);
    r.Fail();
    EXPECT_EQ(r.U8(), 0);
    EXPECT_FALSE(r.Ok());
}

TEST(RecordWriterTest, FailureIsSticky) {
    // A stream that refuses every write.
    class Full : public MemoryStream {
    public:
        int64_t Write(const void*, int64_t) override { return -1; }
    } s;
    RecordWriter w(s);
    EXPECT_FALSE(w.I32(1));
    EXPECT_FALSE(w.Ok());
    EXPECT_FALSE(w.U8(1));
}

}  // namespace
