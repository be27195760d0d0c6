/*
 * Serves reads, writes and seeks on a regular file through one 64 KB window that both directions
 * share. Read and Write move position_ and copy through the window; when the position leaves it,
 * changed bytes are written back before the window moves. pread and pwrite take explicit offsets,
 * so the kernel's own file position plays no part. length_ counts bytes still waiting in the
 * window, and the file on disk catches up in FlushWindow, which Sync, Close and TruncateHere run
 * first.
 */
#include "platform/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Repeats until everything is written, since pwrite may take only part of the bytes or be
// interrupted by a signal. On failure some bytes may already be in the file.
bool WriteAll(int fd, const uint8_t* data, int64_t count, int64_t offset) {
    while (count > 0) {
        const ssize_t n = pwrite(fd, data, static_cast<size_t>(count), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        count -= n;
        offset += n;
    }
    return true;
}

// Returns fewer bytes than asked only at the end of the file; -1 discards the count of what was
// read before the error.
int64_t ReadUpTo(int fd, uint8_t* data, int64_t count, int64_t offset) {
    int64_t total = 0;
    while (total < count) {
        const ssize_t n =
            pread(fd, data + total, static_cast<size_t>(count - total), offset + total);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        total += n;
    }
    return total;
}

}  // namespace

FileStream::~FileStream() {
    Close();
}

int FileStream::Open(const std::string& path, int mode) {
    // A reused stream gives up its former file even when this open then fails.
    Close();
    int flags = 0;
    const bool read = mode & kRead;
    const bool write = mode & kWrite;
    if (read && write) {
        flags = O_RDWR;
    } else if (read) {
        flags = O_RDONLY;
    } else if (write) {
        flags = O_WRONLY;
    } else {
        return -1;
    }
    if (mode & kCreate) flags |= O_CREAT;
    if (mode & kTruncate) flags |= O_TRUNC;
    if (mode & kExclusive) flags |= O_EXCL;
    flags |= O_CLOEXEC;
    // The process umask still narrows these bits when a file is created.
    mode_t permissions = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    if (mode & kPrivate) {
        flags |= O_NOFOLLOW;
        permissions = S_IRUSR | S_IWUSR;
    }
    // Only regular files are streams: a FIFO or a device would block the open or the reads
    // until something else acts, or act on being opened. So the name is looked at first, and
    // the open itself does not wait; the descriptor is checked again, as the name may have
    // changed in between.
    struct stat st {};
    const int named = (mode & kPrivate) ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st);
    // Tested before the file type, so a taken name answers EEXIST even for a directory. O_EXCL
    // covers a name that appears after this look.
    if (named == 0 && (mode & kCreate) && (mode & kExclusive)) {
        errno = EEXIST;
        return -3;
    }
    // A private open lets a symbolic link past this test, so that O_NOFOLLOW makes the open itself
    // fail and set errno.
    if (named == 0 && !S_ISREG(st.st_mode) && !((mode & kPrivate) && S_ISLNK(st.st_mode))) {
        errno = EINVAL;
        return -3;
    }
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY, permissions);
    if (fd < 0) return -3;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after the close, which may change errno itself.
        errno = EINVAL;
        return -3;
    }
    // Reads and writes of a regular file wait for the disk as usual.
    const int status = fcntl(fd, F_GETFL);
    if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -3;
    }
    fd_ = fd;
    // The size comes from fstat on the open descriptor, so it is already 0 after O_TRUNC.
    length_ = st.st_size;
    position_ = 0;
    windowStart_ = 0;
    windowValid_ = 0;
    // Bytes left over from a failed flush of the former file must not reach this one.
    dirtyBegin_ = dirtyEnd_ = 0;
    return 0;
}

// On failure the dirty range is kept, so the same bytes are tried again by the next flush.
bool FileStream::FlushWindow() {
    if (dirtyEnd_ > dirtyBegin_) {
        if (!WriteAll(fd_, window_.data() + dirtyBegin_, dirtyEnd_ - dirtyBegin_,
                      windowStart_ + dirtyBegin_)) {
            return false;
        }
    }
    dirtyBegin_ = dirtyEnd_ = 0;
    return true;
}

// Flushing comes first because the read overwrites the buffer. Near the end of the file less is
// asked for: with length 100000 and start 65536, 34464 bytes.
bool FileStream::LoadWindow(int64_t start) {
    if (!FlushWindow()) return false;
    if (window_.empty()) window_.resize(kWindowSize);
    windowStart_ = start;
    const int64_t want = std::min(kWindowSize, std::max<int64_t>(0, length_ - start));
    const int64_t got = ReadUpTo(fd_, window_.data(), want, start);
    windowValid_ = got < 0 ? 0 : got;
    return got >= 0;
}

int FileStream::Sync() {
    if (fd_ < 0) return -1;
    if (!FlushWindow()) return -1;
    return fsync(fd_) == 0 ? 0 : -1;
}

int FileStream::Close() {
    if (fd_ < 0) return -1;
    // The descriptor is closed even if the flush fails, so -1 can mean that buffered bytes were
    // lost.
    const bool flushed = FlushWindow();
    const int rc = ::close(fd_);
    fd_ = -1;
    window_.clear();
    windowValid_ = 0;
    return flushed && rc == 0 ? 0 : -1;
}

int FileStream::IsEof() {
    return fd_ < 0 || position_ >= length_ ? 1 : 0;
}

int FileStream::SeekBy(int64_t offset) {
    // Comparing against the distances to both ends avoids overflow in position_ + offset. At
    // position 40 of 100, offsets from -40 to 60 pass.
    if (fd_ < 0 || offset < -position_ || offset > length_ - position_) return -1;
    position_ += offset;
    return 0;
}

int FileStream::SeekTo(int64_t position) {
    if (fd_ < 0 || position < 0 || position > length_) return -1;
    position_ = position;
    return 0;
}

int64_t FileStream::Read(void* buffer, int64_t count) {
    if (fd_ < 0 || count < 0) return -1;
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t total = 0;
    while (total < count && position_ < length_) {
        if (position_ < windowStart_ || position_ >= windowStart_ + windowValid_) {
            if (!LoadWindow(position_)) return -1;
            // If the file was shortened by someone else, length_ promises bytes that pread no
            // longer finds; stopping here prevents an endless loop.
            if (windowValid_ == 0) break;
        }
        const int64_t offset = position_ - windowStart_;
        const int64_t n = std::min(count - total, windowValid_ - offset);
        std::memcpy(out + total, window_.data() + offset, static_cast<size_t>(n));
        total += n;
        position_ += n;
    }
    return total;
}

int64_t FileStream::Write(const void* buffer, int64_t count) {
    if (fd_ < 0 || count < 0) return -1;
    const auto* in = static_cast<const uint8_t*>(buffer);
    int64_t total = 0;
    while (total < count) {
        const int64_t offset = position_ - windowStart_;
        // Writes extend the window only where it holds the file's bytes without a gap.
        if (window_.empty() || offset < 0 || offset > windowValid_ || offset >= kWindowSize) {
            if (!FlushWindow()) return -1;
            if (window_.empty()) window_.resize(kWindowSize);
            windowStart_ = position_;
            windowValid_ = 0;
            // The offset is now 0, so the next pass copies. Nothing is read from disk, which lets
            // a write-only file work.
            continue;
        }
        const int64_t n = std::min(count - total, kWindowSize - offset);
        std::memcpy(window_.data() + offset, in + total, static_cast<size_t>(n));
        if (dirtyEnd_ == dirtyBegin_) {
            dirtyBegin_ = offset;
            dirtyEnd_ = offset + n;
        } else {
            // The joined range may include clean bytes between two writes. They hold the file's
            // own contents, so writing them back changes nothing: 0 to 10 and 100 to 110 become 0
            // to 110.
            dirtyBegin_ = std::min(dirtyBegin_, offset);
            dirtyEnd_ = std::max(dirtyEnd_, offset + n);
        }
        windowValid_ = std::max(windowValid_, offset + n);
        total += n;
        position_ += n;
        length_ = std::max(length_, position_);
    }
    return total;
}

int FileStream::TruncateHere() {
    if (fd_ < 0 || !FlushWindow()) return -1;
    if (ftruncate(fd_, position_) != 0) return -1;
    length_ = position_;
    // Bytes past the new end must not be read from the window again. With the window at 8192
    // holding 4096 bytes, cutting at 10000 leaves 1808 valid.
    windowValid_ = std::clamp<int64_t>(length_ - windowStart_, 0, windowValid_);
    return 0;
}
