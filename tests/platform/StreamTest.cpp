/*
 * Checks reading, writing, seeking and truncating through the CVFile interface, then the rules
 * FileStream has for opening files. The StreamTest cases run once on a MemoryStream and once on a
 * FileStream, chosen by a bool parameter in SetUp, and see only the base class. The FileStreamTest
 * cases cover what only a file has: permissions, links and kinds of file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

#include "platform/FileStream.h"
#include "platform/MemoryStream.h"
#include "support/TestOutput.h"
#include "support/WatchedFifo.h"

namespace {

// Both stream backends must behave alike; every case runs on each.
class StreamTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            // The name of a parameterised test contains a slash, which would be taken as a folder
            // in the path, so it is replaced below.
            std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(name.begin(), name.end(), '/', '-');
            path_ = testsupport::TestOutputPath("stream-" + name + ".bin");
            std::filesystem::remove(path_);
            auto file = std::make_unique<FileStream>();
            ASSERT_EQ(file->Open(path_, FileStream::kRead | FileStream::kWrite |
                                            FileStream::kCreate | FileStream::kTruncate),
                      0);
            stream_ = std::move(file);
        } else {
            stream_ = std::make_unique<MemoryStream>();
        }
    }
    void TearDown() override {
        // The stream goes first so that the file is no longer open when it is removed. For the
        // memory backend path_ stays empty and there is nothing to remove.
        stream_.reset();
        if (!path_.empty()) std::filesystem::remove(path_);
    }

    std::unique_ptr<CVFile> stream_;
    std::string path_;
};

TEST_P(StreamTest, WriteSeekReadTruncate) {
    CVFile& s = *stream_;
    const char text[] = "hello world";
    EXPECT_EQ(s.Write(text, 11), 11);
    EXPECT_EQ(s.Tell(), 11);
    EXPECT_EQ(s.Length(), 11);
    // The end is reported as soon as the position equals the length; no read has to fail first.
    EXPECT_NE(s.IsEof(), 0);

    EXPECT_EQ(s.SeekTo(6), 0);
    char buf[16] = {};
    EXPECT_EQ(s.Read(buf, 16), 5);  // short at the end
    EXPECT_EQ(std::string(buf, 5), "world");

    // The read ended at 11, so going back 5 lands on 6, the w of world. The write there replaces
    // one byte and must not lengthen the data.
    EXPECT_EQ(s.SeekBy(-5), 0);
    EXPECT_EQ(s.Write("W", 1), 1);
    EXPECT_EQ(s.SeekTo(0), 0);
    EXPECT_EQ(s.Read(buf, 11), 11);
    EXPECT_EQ(std::string(buf, 11), "hello World");

    EXPECT_EQ(s.SeekTo(5), 0);
    // Cuts at the current position, so 5 bytes remain and the read of 16 below gives just those.
    EXPECT_EQ(s.TruncateHere(), 0);
    EXPECT_EQ(s.Length(), 5);
    EXPECT_EQ(s.SeekTo(0), 0);
    EXPECT_EQ(s.Read(buf, 16), 5);

    // Seeks outside the data fail and keep the position.
    EXPECT_EQ(s.SeekTo(6), -1);
    // The position is 5 after the last read, so this would end up at -1, before the start.
    EXPECT_EQ(s.SeekBy(-6), -1);
    EXPECT_EQ(s.Tell(), 5);
}

TEST_P(StreamTest, LargeDataCrossesBufferWindows) {
    std::vector<uint8_t> data(300000);
    // The values wrap at 256, which gives a running pattern in which lost or shifted bytes show
    // up.
    std::iota(data.begin(), data.end(), 0);
    CVFile& s = *stream_;
    // Written in odd-sized pieces, read back in other odd-sized pieces.
    for (size_t pos = 0; pos < data.size(); pos += 7777) {
        const auto n = static_cast<int64_t>(std::min<size_t>(7777, data.size() - pos));
        ASSERT_EQ(s.Write(data.data() + pos, n), n);
    }
    // Overwrite across a window edge from the middle.
    ASSERT_EQ(s.SeekTo(65530), 0);
    const uint8_t patch[12] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    ASSERT_EQ(s.Write(patch, 12), 12);
    std::fill(data.begin() + 65530, data.begin() + 65542, 9);

    ASSERT_EQ(s.SeekTo(0), 0);
    std::vector<uint8_t> back(data.size());
    for (size_t pos = 0; pos < back.size(); pos += 5003) {
        const auto n = static_cast<int64_t>(std::min<size_t>(5003, back.size() - pos));
        ASSERT_EQ(s.Read(back.data() + pos, n), n);
    }
    EXPECT_EQ(back, data);
    // Reading at the end gives 0 bytes and is not an error.
    EXPECT_EQ(s.Read(back.data(), 1), 0);
}

// The names given here become part of the test name, and so of the file name that SetUp builds.
INSTANTIATE_TEST_SUITE_P(Backends, StreamTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(FileStreamTest, PrivateFilesAreOwnerOnlyAndNeverFollowLinks) {
    const std::string path = testsupport::TestOutputPath("filestream-persist.bin");
    const std::string link = path + ".link";
    std::filesystem::remove(path);
    // Links left by an earlier run must go, because create_symlink throws if the name already
    // exists.
    std::filesystem::remove(link);
    {
        FileStream f;
        ASSERT_EQ(f.Open(path, FileStream::kWrite | FileStream::kCreate | FileStream::kPrivate), 0);
        ASSERT_EQ(f.Write("abc", 3), 3);
        // Closed before the size is checked, so that bytes the stream may still hold have reached
        // the file.
        EXPECT_EQ(f.Close(), 0);
    }
    EXPECT_EQ(std::filesystem::file_size(path), 3u);
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    std::filesystem::create_symlink(path, link);
    FileStream viaLink;
    // The link leads to a good file, so the refusal comes from kPrivate alone; the same open
    // without it succeeds below.
    EXPECT_EQ(viaLink.Open(link, FileStream::kRead | FileStream::kPrivate), -3);
    // A file the user names may be a link.
    EXPECT_EQ(viaLink.Open(link, FileStream::kRead), 0);
    viaLink.Close();
    FileStream none;
    // A mode that asks for neither reading nor writing gives -1, apart from the -3 for a file that
    // could not be opened.
    EXPECT_EQ(none.Open(path, 0), -1);
    EXPECT_EQ(none.Open(path + ".missing", FileStream::kRead), -3);
    std::filesystem::remove(link);
    std::filesystem::remove(path);
}

// Only a regular file is a stream: a FIFO would hold the open until some writer came, a
// device answers as it likes. Nothing waits for either.
TEST(FileStreamTest, OnlyRegularFilesOpen) {
    const std::string folder = testsupport::TestOutputPath("filestream-kinds");
    std::filesystem::create_directories(folder);
    testsupport::WatchedFifo fifo(folder + "/pipe.zdm");
    ASSERT_TRUE(fifo.Made());
    const struct {
        const char* name;
        std::string path;
        int mode;
    } cases[] = {
        {"FIFO", fifo.Path(), FileStream::kRead},
        {"private FIFO", fifo.Path(), FileStream::kRead | FileStream::kPrivate},
        {"folder", folder, FileStream::kRead},
        {"device", "/dev/null", FileStream::kRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileStream stream;
        // Cleared for each case, so that EINVAL left by the one before cannot satisfy the check.
        errno = 0;
        EXPECT_EQ(stream.Open(c.path, c.mode), -3);
        EXPECT_EQ(errno, EINVAL);
        EXPECT_FALSE(stream.IsOpen());
    }
    // A name that is taken is taken, whatever it names.
    FileStream fresh;
    EXPECT_EQ(
        fresh.Open(fifo.Path(), FileStream::kWrite | FileStream::kCreate | FileStream::kExclusive),
        -3);
    // EEXIST and not EINVAL: the exclusive create fails on the name itself, before the kind of
    // file matters.
    EXPECT_EQ(errno, EEXIST);
    // Checked last, so that it covers each attempt on the pipe, the exclusive create included.
    EXPECT_FALSE(fifo.ReaderWaited());
}

}  // namespace
