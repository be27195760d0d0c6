/*
 * Serves a document's bytes from memory between one read of the file and at most one save per
 * opening. Open fills data_, later reads, writes and seeks touch that copy alone, and changed_
 * gathers whether Close has to put it back on disk. Before a successful Open and after Close,
 * reads, writes and seeks return -1.
 */
#include "shell/config/CFileLLIO.h"

#include <utility>
#include <vector>

#include "platform/AtomicSave.h"
#include "platform/Utf16.h"
#include "shell/config/ConfigLimits.h"
#include "shell/config/WholeFile.h"

CFileConf::CFileLLIO::~CFileLLIO() {
    Close();
}

int CFileConf::CFileLLIO::Open(std::u16string_view path, int mode) {
    Close();
    if (!(mode & (kRead | kWrite))) return kNoAccess;
    std::string nativePath = Utf16ToUtf8(path);
    std::vector<uint8_t> bytes;
    bool changed = false;
    switch (ReadWholeFile(nativePath, config_limits::kMaxDocumentBytes, true, bytes)) {
        case WholeFileRead::kOk:
            break;
        case WholeFileRead::kMissing:
            if (!(mode & kCreate)) return kCannotOpen;
            // With kCreate a new document counts as changed even if nothing is written, so Close
            // makes the empty file, provided the mode has kWrite.
            changed = true;
            break;
        case WholeFileRead::kTooLarge:
            return kTooLarge;
        case WholeFileRead::kFailed:
            return kCannotOpen;
    }
    if ((mode & kTruncate) && (mode & kWrite)) {
        changed = changed || !bytes.empty();
        bytes.clear();
    }
    // Tested after truncation, so kWrite with kTruncate passes on a file with content while kWrite
    // alone gets kNotEmpty.
    if (!(mode & kRead) && !bytes.empty()) return kNotEmpty;
    path_ = std::move(nativePath);
    data_ = MemoryStream(std::move(bytes));
    mode_ = mode;
    open_ = true;
    changed_ = changed && (mode & kWrite);
    return kOpened;
}

int CFileConf::CFileLLIO::Close() {
    if (!open_) return -1;
    const bool saved = !changed_ || SavePrivateFile(path_, data_.Data());
    // The data is dropped even after a failed save, so a second Close returns -1 without trying
    // again.
    open_ = false;
    changed_ = false;
    data_ = MemoryStream();
    return saved ? 0 : -1;
}

int CFileConf::CFileLLIO::SeekBy(int64_t offset) {
    return open_ ? data_.SeekBy(offset) : -1;
}

int CFileConf::CFileLLIO::SeekTo(int64_t position) {
    return open_ ? data_.SeekTo(position) : -1;
}

int64_t CFileConf::CFileLLIO::Read(void* buffer, int64_t count) {
    if (!open_ || !(mode_ & kRead)) return -1;
    return data_.Read(buffer, count);
}

int64_t CFileConf::CFileLLIO::Write(const void* buffer, int64_t count) {
    if (!open_ || !(mode_ & kWrite)) return -1;
    if (count > 0) changed_ = true;
    return data_.Write(buffer, count);
}

int CFileConf::CFileLLIO::TruncateHere() {
    if (!open_ || !(mode_ & kWrite)) return -1;
    if (data_.Tell() != data_.Length()) changed_ = true;
    return data_.TruncateHere();
}
