/*
 * Checks the byte stream under the picture codecs in its two kinds: one that holds its bytes in
 * memory and one that works through a stream lent by the caller. The tests follow size, position
 * and capacity through writes, reads and seeks, then look at who owns the bytes after Close and
 * TakeFrom. Return values follow the C file functions in part, with -1 for a stream that can't
 * answer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pictures/codecs/ImageStream.h"
#include "platform/MemoryStream.h"

namespace {

TEST(ImageStreamTest, MemoryStreamGrowsInWholePages) {
    ImageStream stream(ImageStream::kMemory);
    EXPECT_FALSE(stream.HasHandle());
    const std::vector<uint8_t> bytes(5000, 7);
    ASSERT_EQ(stream.Write(bytes.data(), 1, 10), 10u);
    // Capacity is rounded up to whole 4096-byte pages: 10 bytes need one page, 5000 need two.
    EXPECT_EQ(stream.Capacity(), 4096);
    EXPECT_EQ(stream.Size(), 10);
    EXPECT_EQ(stream.Tell(), 10);
    // Standing at the end is enough for Eof; unlike C's feof, no read has to fail first.
    EXPECT_EQ(stream.Eof(), 1);
    EXPECT_EQ(stream.Error(), 0);

    ImageStream big(ImageStream::kMemory);
    ASSERT_EQ(big.Write(bytes.data(), 1, 5000), 5000u);
    EXPECT_EQ(big.Capacity(), 8192);
    // Only the low eight bits are stored and returned, so 0x1FF becomes 0xFF.
    ASSERT_EQ(big.PutByte(0x1FF), 0xFF);
    EXPECT_EQ(big.Capacity(), 8192);
    EXPECT_EQ(big.Size(), 5001);
    EXPECT_EQ(big.Data()[5000], 0xFF);
}

TEST(ImageStreamTest, MemoryReadCountsWholeElementsAndStopsAtTheEnd) {
    const uint8_t data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ImageStream stream(data, sizeof data);
    uint8_t buffer[12] = {};
    EXPECT_EQ(stream.Read(buffer, 4, 3), 2u);  // 10 bytes copied: two whole elements
    EXPECT_EQ(std::memcmp(buffer, data, 10), 0);
    EXPECT_EQ(stream.Tell(), 10);
    EXPECT_EQ(stream.Read(buffer, 1, 1), 0u);
    EXPECT_EQ(stream.Read(nullptr, 1, 1), 0u);
}

TEST(ImageStreamTest, SeekBeyondTheEndThenWriteExtendsWithZeros) {
    const uint8_t data[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    ImageStream stream(data, sizeof data);
    // Seeking past the end succeeds but adds nothing to read. The write that follows makes the
    // stream 101 bytes long, with zeros from 10 to 99.
    EXPECT_EQ(stream.Seek(100, 0), 0);
    uint8_t b = 0;
    EXPECT_EQ(stream.Read(&b, 1, 1), 0u);
    EXPECT_EQ(stream.PutByte(42), 42);
    EXPECT_EQ(stream.Size(), 101);
    EXPECT_EQ(stream.Data()[50], 0);
    EXPECT_EQ(stream.Data()[100], 42);

    // Origins are 0 for the start, 1 for the current position and 2 for the end, so -1 from the
    // end of 101 bytes lands on 100.
    EXPECT_EQ(stream.Seek(-1, 2), 0);
    EXPECT_EQ(stream.Tell(), 100);
    EXPECT_EQ(stream.Seek(-5, 1), 0);
    EXPECT_EQ(stream.Tell(), 95);
    EXPECT_EQ(stream.Seek(-200, 1), -1);  // before the start
    EXPECT_EQ(stream.Seek(0, 3), -1);     // no such origin
    // Both refused seeks leave the position where it was.
    EXPECT_EQ(stream.Tell(), 95);
    int64_t position = 0;
    EXPECT_EQ(stream.GetPos(position), 0);
    EXPECT_EQ(position, 95);
}

TEST(ImageStreamTest, FileStreamOverALentStreamIsNeverClosedByIt) {
    MemoryStream file;
    ImageStream stream(file);
    EXPECT_EQ(stream.Write("abc", 1, 3), 3u);
    // Close refuses because the stream belongs to the caller, and the handle stays usable for the
    // calls below.
    EXPECT_EQ(stream.Close(), -1);
    EXPECT_TRUE(stream.HasHandle());
    EXPECT_EQ(stream.Size(), 3);
    EXPECT_EQ(stream.Seek(0, 0), 0);
    char text[4] = {};
    EXPECT_EQ(stream.Read(text, 1, 3), 3u);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(stream.Eof(), 1);
    EXPECT_EQ(stream.Flush(), 0);
    EXPECT_EQ(stream.Error(), 0);
    EXPECT_EQ(file.Data().size(), 3u);
}

TEST(ImageStreamTest, TakeFromLeavesTheOtherWithoutHandle) {
    ImageStream first(ImageStream::kMemory);
    first.Write("hello", 1, 5);
    ImageStream second(ImageStream::kMemory);
    second.TakeFrom(first);
    EXPECT_EQ(second.Size(), 5);
    EXPECT_EQ(std::memcmp(second.Data(), "hello", 5), 0);

    EXPECT_FALSE(first.HasHandle());
    EXPECT_EQ(first.Size(), 0);
    EXPECT_EQ(first.Tell(), 0);
    uint8_t b = 0;
    EXPECT_EQ(first.Read(&b, 1, 1), 0u);
    // Closing the emptied stream succeeds and must not touch the bytes that second now holds.
    EXPECT_EQ(first.Close(), 0);
    EXPECT_EQ(second.Close(), 0);
    EXPECT_FALSE(second.HasHandle());

    // A file stream without a stream behind it answers -1 where the C library would.
    ImageStream none(ImageStream::kFile);
    EXPECT_EQ(none.Tell(), -1);
    EXPECT_EQ(none.Size(), -1);
    EXPECT_EQ(none.Eof(), -1);
    EXPECT_EQ(none.Error(), -1);
    EXPECT_EQ(none.Flush(), -1);
    EXPECT_EQ(none.PutByte(1), -1);
    // Seek and Close report success even with nothing behind the stream, unlike the calls above.
    EXPECT_EQ(none.Seek(5, 0), 0);
    EXPECT_EQ(none.Close(), 0);
}

TEST(ImageStreamTest, UnknownKindAnswersMinusOne) {
    // 7 is neither kind. Here Seek fails too, while Write reports its failure as a count of 0.
    ImageStream odd(7);
    EXPECT_EQ(odd.Tell(), -1);
    EXPECT_EQ(odd.Size(), -1);
    EXPECT_EQ(odd.Seek(0, 0), -1);
    EXPECT_EQ(odd.PutByte(1), -1);
    EXPECT_EQ(odd.Write("a", 1, 1), 0u);
    EXPECT_EQ(odd.Eof(), -1);
    EXPECT_EQ(odd.Error(), -1);
    EXPECT_EQ(odd.Flush(), -1);
}

}  // namespace
