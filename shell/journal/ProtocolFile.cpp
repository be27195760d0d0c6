#include "shell/journal/ProtocolFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "document/flow/EditorOperation.h"
#include "platform/MemoryStream.h"
#include "platform/Utf16.h"
#include "shell/journal/JournalHeader.h"
#include "shell/journal/JournalLock.h"

namespace {

constexpr size_t kMaxHeaderKeyBytes = 64;
// Far beyond any path the system takes.
constexpr size_t kMaxHeaderNameBytes = 16 * 1024;
constexpr size_t kMaxKeywordBytes = 64;
constexpr std::string_view kGroupMark = "!NO_OPERATION\r\n\r\n";
constexpr int kOpenAttempts = 4;

bool TakeLock(int fd) {
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace

ProtocolFile::ProtocolFile(std::u16string fileName, JournalFlusher::Sync sync)
    : fileName_(std::move(fileName)), flusher_(std::move(sync)) {}

ProtocolFile::~ProtocolFile() {
    Close();
}

void ProtocolFile::SetFileName(const std::u16string& path) {
    // A file held under the old name is not this journal's any more.
    if (path != fileName_) Close();
    fileName_ = path;
}

bool ProtocolFile::Create(const std::u16string& documentName) {
    // Records gathered for the journal as it was go there first.
    WriteBatch();
    reader_.Close();
    // The file is started anew in place: held all along, it is never free for another editor
    // to take for a journal left behind, and a journal that another editor holds is never
    // removed or replaced (opening it for writing fails).
    if (writeFd_ < 0) {
        const NameClaim claim = OpenForWriting(false);
        if (claim == NameClaim::kTaken) return false;
        // What stands at the name and is no journal (a link, a file others may read) is
        // replaced by one.
        if (claim == NameClaim::kFailed &&
            (!RemoveNonJournal() || OpenForWriting(false) != NameClaim::kClaimed)) {
            return false;
        }
    }
    if (ftruncate(writeFd_, 0) != 0) {
        Close();
        return false;
    }
    writeEnd_ = 0;
    const std::string header = JournalHeaderLine(documentName);
    if (WriteWhole(header.data(), header.size())) return true;
    Close();
    return false;
}

bool ProtocolFile::RemoveNonJournal() {
    const std::string path = Utf16ToUtf8(fileName_);
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    const bool mine = S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_uid == geteuid());
    return mine && ::unlink(path.c_str()) == 0;
}

NameClaim ProtocolFile::Claim(bool mustBeNew) {
    Close();
    return OpenForWriting(mustBeNew);
}

bool ProtocolFile::OpenForWriting() {
    Close();
    return OpenForWriting(false) == NameClaim::kClaimed;
}

NameClaim ProtocolFile::OpenForWriting(bool mustBeNew) {
    if (fileName_.empty()) return NameClaim::kFailed;
    const std::string path = Utf16ToUtf8(fileName_);
    // A file removed between the open and the lock (a clean-up of another editor's that took it
    // for a journal left behind) is no journal of ours: the name is tried again.
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        const int fd = ::open(
            path.c_str(),
            O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (mustBeNew ? O_EXCL : 0),
            S_IRUSR | S_IWUSR);
        if (fd < 0) return errno == EEXIST ? NameClaim::kTaken : NameClaim::kFailed;
        struct stat st {};
        struct stat named {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() ||
            (st.st_mode & 077) != 0) {
            ::close(fd);
            return NameClaim::kFailed;
        }
        if (!TakeLock(fd)) {
            ::close(fd);
            return NameClaim::kTaken;
        }
        if (lstat(path.c_str(), &named) != 0 || named.st_ino != st.st_ino ||
            named.st_dev != st.st_dev) {
            ::close(fd);
            continue;
        }
        const off_t end = lseek(fd, 0, SEEK_END);
        if (end < 0) {
            ::close(fd);
            return NameClaim::kFailed;
        }
        writeFd_ = fd;
        writeEnd_ = end;
        open_ = true;
        flusher_.Attach(fd);
        return NameClaim::kClaimed;
    }
    return NameClaim::kFailed;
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
    if (!WriteAt(bytes + 1, size - 1, writeEnd_ + 1) || !WriteAt(bytes, 1, writeEnd_)) {
        if (ftruncate(writeFd_, writeEnd_) != 0) {
            // The file's end is unknown now: nothing more may be appended to it.
            flusher_.Attach(-1);
            ::close(writeFd_);
            writeFd_ = -1;
        }
        return false;
    }
    writeEnd_ += static_cast<off_t>(size);
    // In the file now, so a crash of the program loses nothing; the disk is the flusher's.
    flusher_.Written();
    return !flusher_.Failed();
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
        // What was written reaches the disk before the file goes.
        flusher_.Attach(-1);
        ::close(writeFd_);
        writeFd_ = -1;
    }
    reader_.Close();
    open_ = false;
}

bool ProtocolFile::Delete() {
    if (fileName_.empty()) return false;
    const std::string path = Utf16ToUtf8(fileName_);
    // Only a journal this instance holds, or one nobody holds, goes: never a running editor's.
    if (writeFd_ < 0 && !reader_.IsOpen() && ProbeJournal(path) == JournalHold::kHeld) {
        return false;
    }
    return ::unlink(path.c_str()) == 0;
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

ProtocolFile::Content ProtocolFile::Examine() {
    if (!reader_.IsOpen() || reader_.SeekTo(0) != 0) return Content::kUnreadable;
    if (reader_.Length() == 0) return Content::kEmpty;
    std::u16string document;
    if (!ReadHeader(&document)) return Content::kUnreadable;
    // A header cut short holds no edit either.
    if (!SkipHeaderEnd()) return reader_.IsEof() ? Content::kEmpty : Content::kUnreadable;
    std::string mark(kGroupMark.size(), '\0');
    while (!reader_.IsEof()) {
        const int64_t got = reader_.Read(mark.data(), static_cast<int64_t>(mark.size()));
        if (got != static_cast<int64_t>(mark.size()) || mark != kGroupMark) return Content::kEdits;
    }
    return Content::kEmpty;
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
