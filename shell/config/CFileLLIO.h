#pragma once

#include <string>
#include <string_view>

#include "platform/MemoryStream.h"
#include "shell/config/CFileConf.h"

// The disk stream of a configuration document. The file is read whole when it is opened (its
// size checked against the document limit) and, when something was written, saved atomically
// when the stream is closed: a failed save leaves the old file as it was and makes Close fail.
class CFileConf::CFileLLIO : public CVFile {
public:
    enum OpenMode : int { kRead = 1, kWrite = 2, kCreate = 4, kTruncate = 8 };
    enum OpenResult : int {
        kOpened = 0,
        kNoAccess = -1,    // neither kRead nor kWrite
        kCannotOpen = -3,  // missing without kCreate, not a regular file, unreadable
        kTooLarge = -4,    // larger than a configuration document may be
        kNotEmpty = -10,   // write-only on a file that is not empty and not truncated
    };

    CFileLLIO() = default;
    // Closes, saving what was written.
    ~CFileLLIO() override;
    CFileLLIO(const CFileLLIO&) = delete;
    CFileLLIO& operator=(const CFileLLIO&) = delete;

    int Open(std::u16string_view path, int mode);

    int Close() override;
    int IsEof() override { return data_.IsEof(); }
    int64_t Tell() override { return data_.Tell(); }
    int SeekBy(int64_t offset) override;
    int SeekTo(int64_t position) override;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int TruncateHere() override;
    int64_t Length() override { return open_ ? data_.Length() : -1; }

private:
    std::string path_;
    MemoryStream data_;
    int mode_ = 0;
    bool open_ = false;
    // The file must be saved at Close: written to, truncated, or created.
    bool changed_ = false;
};
