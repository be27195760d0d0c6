// The reader every parsing codec goes through: checked little-endian fields whose failure is
// sticky, unchecked bytes for data that may end early, and the stream left where reading
// stopped.
#include "pictures/codecs/ImageReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "pictures/codecs/ImageStream.h"

namespace {

TEST(ImageReaderTest, ShortFieldsFailAndStayFailed) {
    const std::vector<uint8_t> bytes = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xAA};
    ImageStream stream(bytes.data(), bytes.size());
    ImageReader in(stream);
    EXPECT_EQ(in.U16(), 0x1234);
    EXPECT_EQ(in.U32(), 0x12345678u);
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.U16(), 0);  // one byte left: a failure, never a value
    EXPECT_FALSE(in.Ok());
    ASSERT_TRUE(in.Seek(0));
    EXPECT_EQ(in.U8(), 0);  // the failure outlives a seek
    EXPECT_FALSE(in.Ok());
}

TEST(ImageReaderTest, BytesThatMayEndEarly) {
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    ImageStream stream(bytes.data(), bytes.size());
    ImageReader in(stream);
    uint8_t some[8] = {};
    EXPECT_EQ(in.ReadSome(some, 3), 3u);
    EXPECT_EQ(in.GetByte(), 4);
    EXPECT_TRUE(in.Holds(1));
    EXPECT_FALSE(in.Holds(2));
    EXPECT_FALSE(in.Skip(3));
    EXPECT_EQ(in.GetByte(), -1);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(in.Ok());  // unchecked reads fail nothing

    // A position beyond the end can be gone to; nothing is there.
    ASSERT_TRUE(in.Seek(9));
    EXPECT_FALSE(in.Holds(0));
    EXPECT_EQ(in.ReadSome(some, 2), 0u);
    ASSERT_TRUE(in.Seek(1));
    EXPECT_EQ(in.Tell(), 1);
    EXPECT_EQ(in.GetByte(), 2);
}

TEST(ImageReaderTest, TheStreamGoesOnAfterTheLastByteTaken) {
    std::vector<uint8_t> bytes(40000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    ImageStream stream(bytes.data(), bytes.size());
    {
        ImageReader in(stream);
        ASSERT_TRUE(in.Skip(20000));  // beyond the first bufferful
        EXPECT_EQ(in.GetByte(), bytes[20000]);
        EXPECT_EQ(in.Tell(), 20001);
    }
    EXPECT_EQ(stream.Tell(), 20001);
}

}  // namespace
