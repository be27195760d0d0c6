#include "shell/ProtocolFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "document/EditorOperation.h"
#include "platform/MemoryStream.h"
#include "platform/Utf16.h"
#include "shell/JournalHeader.h"

namespace {

constexpr size_t kMaxHeaderKeyBytes = 64;
// Far beyond any path the system takes.
constexpr size_t kMaxHeaderNameBytes = 16 * 1024;
constexpr size_t kMaxKeywordBytes = 64;
constexpr std::string_view kGroupMark = "!NO_OPERATION\r\n\r\n";

bool TakeLock(int fd) {
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace

ProtocolFile::ProtocolFile(std::u16string fileName) : fileName_(std::move(fileName)) {}

ProtocolFile::~ProtocolFile() {
    Close();
}

void ProtocolFile::SetFileName(const std::u16string& path) {
    fileName_ = path;
}

bool ProtocolFile::Create(const std::u16string& documentName) {
    // An open file is closed first, so that its lock does not outlive it.
    Close();
    Delete();
    if (!OpenForWriting()) return false;
    const std::string header = JournalHeaderLine(documentName);
    if (WriteWhole(header.data(), header.size())) return true;
    Close();
    return false;
}

bool ProtocolFile::OpenForWriting() {
    Close();
    if (fileName_.empty()) return false;
    const int fd = ::open(Utf16ToUtf8(fileName_).c_str(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0 || !TakeLock(fd)) {
        ::close(fd);
        return false;
    }
    const off_t end = lseek(fd, 0, SEEK_END);
    if (end < 0) {
        ::close(fd);
        return false;
    }
    writeFd_ = fd;
    writeEnd_ = end;
    open_ = true;
    return true;
}

bool ProtocolFile::WriteAt(const uint8_t* bytes, size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(writeFd_, bytes, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

bool ProtocolFile::WriteWhole(const void* data, size_t size) {
    if (writeFd_ < 0) return false;
    if (size == 0) return true;
    // A write can be cut short (a kill between two pages, a full disk) after whole records of
    // it have reached the file; a replay would then carry out part of an edit. So the first
    // byte, the "!" that opens a record, goes last: until it is there, the reader meets a zero
    // byte and ends before the torn piece. What a failed write left behind is cut off.
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!WriteAt(bytes + 1, size - 1, writeEnd_ + 1) || !WriteAt(bytes, 1, writeEnd_) ||
        fdatasync(writeFd_) != 0) {
        if (ftruncate(writeFd_, writeEnd_) != 0) {
            // The file's end is unknown now: nothing more may be appended to it.
            ::close(writeFd_);
            writeFd_ = -1;
        }
        return false;
    }
    writeEnd_ += static_cast<off_t>(size);
    return true;
}

bool ProtocolFile::AppendRecord(EditorOperation& operation, int formatVersion) {
    if (writeFd_ < 0) return false;
    MemoryStream record;
    if (!operation.Write(record, formatVersion)) return false;
    if (batchDepth_ > 0) {
        batch_.insert(batch_.end(), record.Data().begin(), record.Data().end());
        return true;
    }
    return WriteWhole(record.Data().data(), record.Data().size());
}

bool ProtocolFile::EndBatch() {
    if (batchDepth_ > 0) --batchDepth_;
    return batchDepth_ > 0 || WriteBatch();
}

bool ProtocolFile::WriteBatch() {
    if (batch_.empty()) return true;
    const bool written = WriteWhole(batch_.data(), batch_.size());
    batch_.clear();
    return written;
}

void ProtocolFile::Close() {
    // Gathered records still go to the file they were appended to; a batch still open goes on
    // gathering for the file opened next.
    WriteBatch();
    if (writeFd_ >= 0) {
        ::close(writeFd_);
        writeFd_ = -1;
    }
    reader_.Close();
    open_ = false;
}

bool ProtocolFile::Delete() {
    if (fileName_.empty()) return false;
    return ::unlink(Utf16ToUtf8(fileName_).c_str()) == 0;
}

bool ProtocolFile::OpenForReading() {
    Close();
    if (fileName_.empty()) return false;
    if (reader_.Open(Utf16ToUtf8(fileName_), FileStream::kRead | FileStream::kPrivate) != 0) {
        return false;
    }
    if (!TakeLock(reader_.Descriptor())) {
        reader_.Close();
        return false;
    }
    open_ = true;
    return true;
}

bool ProtocolFile::ReadUpTo(char stop, size_t maxBytes, std::string* bytes) {
    bytes->clear();
    char c = 0;
    while (reader_.Read(&c, 1) == 1) {
        if (c == stop) return true;
        if (bytes->size() >= maxBytes) return false;
        bytes->push_back(c);
    }
    return false;
}

bool ProtocolFile::ReadHeader(std::u16string* documentName) {
    documentName->clear();
    if (!reader_.IsOpen()) return false;
    std::string key;
    std::string name;
    if (!ReadUpTo('=', kMaxHeaderKeyBytes, &key) || key != kJournalHeaderKey) return false;
    if (!ReadUpTo('\r', kMaxHeaderNameBytes, &name)) return false;
    const size_t slash = fileName_.rfind(u'/');
    const std::u16string folder =
        slash == std::u16string::npos ? std::u16string() : fileName_.substr(0, slash + 1);
    return DecodeJournalHeaderName(name, folder, documentName);
}

bool ProtocolFile::SkipHeaderEnd() {
    char end[3] = {};
    return reader_.Read(end, 3) == 3 && std::string_view(end, 3) == "\n\r\n";
}

int ProtocolFile::CountSteps() {
    if (!reader_.IsOpen()) return 0;
    const int64_t position = reader_.Tell();
    reader_.SeekTo(0);
    // Only a whole mark counts, so that a value holding the keyword alone is not taken for one.
    int steps = 0;
    size_t matched = 0;
    char buffer[4096];
    int64_t got = 0;
    while ((got = reader_.Read(buffer, sizeof buffer)) > 0) {
        for (int64_t i = 0; i < got; ++i) {
            if (buffer[i] == kGroupMark[matched]) {
                if (++matched == kGroupMark.size()) {
                    ++steps;
                    matched = 0;
                }
            } else {
                matched = buffer[i] == kGroupMark[0] ? 1 : 0;
            }
        }
    }
    reader_.SeekTo(position);
    return steps;
}

bool ProtocolFile::ReadKeyword(std::string* keyword) {
    keyword->clear();
    char mark = 0;
    if (reader_.Read(&mark, 1) != 1 || mark != '!') return false;
    if (!ReadUpTo('\r', kMaxKeywordBytes, keyword)) return false;
    char lf = 0;
    return reader_.Read(&lf, 1) == 1;
}

bool ProtocolFile::ReadRecord(EditorOperation& operation, int formatVersion,
                              const ReplayContext& context) {
    if (!reader_.IsOpen()) return false;
    return operation.Read(reader_, formatVersion, context);
}
