#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CVFile.h"

// A disk file as a stream over POSIX calls, with one buffered window so that record
// readers that take a few bytes at a time do not make a system call for each.
class FileStream : public CVFile {
public:
    // kPrivate is for the files the editor keeps for itself (journal, temporary pictures): a
    // symbolic link is not followed and a created file is readable by its owner only. Without
    // it a file opens as the user named it and is created with the usual permissions.
    // kExclusive with kCreate fails (errno EEXIST) when the name is taken.
    enum OpenMode : int {
        kRead = 1,
        kWrite = 2,
        kCreate = 4,
        kTruncate = 8,
        kPrivate = 16,
        kExclusive = 32
    };

    FileStream() = default;
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // 0 on success; -1 for a mode with neither read nor write, -3 when the file cannot be
    // opened (errno tells why) or is not a regular file (errno EINVAL; nothing waits for a FIFO
    // or a device to answer).
    int Open(const std::string& path, int mode);
    bool IsOpen() const { return fd_ >= 0; }
    // The open file's descriptor, for calls the stream does not make itself (fchmod); -1 when
    // nothing is open.
    int Descriptor() const { return fd_; }
    // Flushes buffered writes and the file's data to disk; 0 or -1.
    int Sync();

    int Close() override;
    int IsEof() override;
    int64_t Tell() override { return position_; }
    int SeekBy(int64_t offset) override;
    int SeekTo(int64_t position) override;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int TruncateHere() override;
    int64_t Length() override { return fd_ >= 0 ? length_ : -1; }

private:
    bool FlushWindow();
    bool LoadWindow(int64_t start);

    static constexpr int64_t kWindowSize = 64 * 1024;

    int fd_ = -1;
    int64_t length_ = 0;
    int64_t position_ = 0;
    std::vector<uint8_t> window_;
    int64_t windowStart_ = 0;
    int64_t windowValid_ = 0;
    // Dirty bytes of the window, as a range relative to its start.
    int64_t dirtyBegin_ = 0;
    int64_t dirtyEnd_ = 0;
};
