/*
 * Sends each stream operation down one of two paths by kind_: on to the CVFile, or into a heap
 * block described by position_, size_ and capacity_. A memory write first has Reserve grow the
 * block, then copies and moves the position; a memory read stops at size_. Memory positions and
 * sizes stay within ImageLimits::kMaxStreamBytes, which keeps the sums made from them in range. A
 * failed file transfer is remembered in failed_ for Error and Flush, while a failed memory write
 * shows only in its returned count.
 */
#include "pictures/codecs/ImageStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pictures/codecs/ImageLimits.h"
#include "platform/CVFile.h"

namespace {

constexpr int64_t kGrowthStep = 4096;

// elementSize x count in bytes, or -1 when it cannot be a size at all.
int64_t ByteCount(size_t elementSize, size_t count) {
    if (elementSize == 0 || count == 0) return 0;
    // Dividing the limit avoids forming a product that could wrap round and pass the test.
    if (count > static_cast<size_t>(INT64_MAX) / elementSize) return -1;
    return static_cast<int64_t>(elementSize * count);
}

}  // namespace

void ImageStream::Free::operator()(uint8_t* p) const {
    // The block comes from realloc in Reserve, so it has to go back through free, not delete.
    std::free(p);
}

ImageStream::ImageStream(int32_t kind) : kind_(kind) {}

ImageStream::ImageStream(CVFile& file) : file_(&file), kind_(kFile), keepOpen_(true) {}

ImageStream::ImageStream(const void* data, size_t size) : kind_(kMemory) {
    // Write allocates and copies but leaves the position after the last byte, hence the rewind
    // below. With null data or size 0 nothing is allocated, and HasHandle() stays false.
    Write(data, 1, size);
    position_ = 0;
}

ImageStream::~ImageStream() = default;

void ImageStream::ClearHandle() {
    buffer_.reset();
    file_ = nullptr;
    position_ = 0;
    size_ = 0;
    capacity_ = 0;
}

void ImageStream::TakeFrom(ImageStream& other) {
    // Without this test, ClearHandle at the end would wipe the state of a stream taken from
    // itself.
    if (&other == this) return;
    buffer_ = std::move(other.buffer_);
    file_ = other.file_;
    kind_ = other.kind_;
    position_ = other.position_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    keepOpen_ = other.keepOpen_;
    failed_ = other.failed_;
    // Moving buffer_ empties only that member; the file pointer and the sizes were plain copies
    // and still need clearing. The other stream keeps its kind.
    other.ClearHandle();
}

int ImageStream::Close() {
    if (keepOpen_) return -1;
    if (!HasHandle()) return 0;
    if (kind_ == kFile) {
        const int result = file_->Close();
        // Dropped whatever the result, so a second Close finds no handle and returns 0.
        file_ = nullptr;
        return result;
    }
    if (kind_ == kMemory) {
        ClearHandle();
        return 0;
    }
    return -1;
}

size_t ImageStream::Read(void* buffer, size_t elementSize, size_t count) {
    const int64_t bytes = ByteCount(elementSize, count);
    if (buffer == nullptr || bytes <= 0) return 0;
    if (kind_ == kFile) {
        if (!file_) return 0;
        const int64_t n = file_->Read(buffer, bytes);
        if (n < 0) {
            failed_ = true;
            return 0;
        }
        return static_cast<size_t>(n) / elementSize;
    }
    if (kind_ != kMemory || position_ >= size_) return 0;
    const int64_t n = std::min(bytes, size_ - position_);
    std::memcpy(buffer, buffer_.get() + position_, static_cast<size_t>(n));
    position_ += n;
    // Only whole elements count, though the position has moved over the rest: 10 bytes left and
    // elements of 4 return 2, with all 10 bytes taken.
    return static_cast<size_t>(n) / elementSize;
}

size_t ImageStream::Write(const void* buffer, size_t elementSize, size_t count) {
    const int64_t bytes = ByteCount(elementSize, count);
    if (buffer == nullptr || bytes == 0) return 0;
    if (kind_ == kFile) {
        if (!file_) return 0;
        const int64_t n = bytes < 0 ? -1 : file_->Write(buffer, bytes);
        if (n != bytes) failed_ = true;
        return n < 0 ? 0 : static_cast<size_t>(n) / elementSize;
    }
    if (kind_ != kMemory || bytes < 0) return 0;
    // position_ never passes the limit, so this difference is not negative, and the addition below
    // cannot overflow.
    if (bytes > ImageLimits::kMaxStreamBytes - position_) return 0;
    const int64_t end = position_ + bytes;
    if (!Reserve(end)) return 0;
    std::memcpy(buffer_.get() + position_, buffer, static_cast<size_t>(bytes));
    position_ = end;
    // Overwriting inside the data leaves the size alone, while a write after a gap takes the gap
    // in: size 10, position 20 and 5 bytes give size 25.
    size_ = std::max(size_, end);
    return count;
}

int ImageStream::PutByte(int c) {
    const auto byte = static_cast<uint8_t>(c);
    if (kind_ != kFile && kind_ != kMemory) return -1;
    return Write(&byte, 1, 1) == 1 ? byte : -1;
}

int ImageStream::Seek(int64_t offset, int origin) {
    if (kind_ == kFile) {
        if (!file_) return 0;
        switch (origin) {
            case 0:
                return file_->SeekTo(offset) == 0 ? 0 : -1;
            case 1:
                return file_->SeekBy(offset) == 0 ? 0 : -1;
            case 2: {
                const int64_t length = file_->Length();
                if (length < 0) return -1;
                return file_->SeekTo(length + offset) == 0 ? 0 : -1;
            }
            default:
                return -1;
        }
    }
    if (kind_ != kMemory) return -1;
    int64_t base = 0;
    switch (origin) {
        case 0:
            break;
        case 1:
            base = position_;
            break;
        case 2:
            base = size_;
            break;
        default:
            return -1;
    }
    // Both terms are bounded, so the sum cannot overflow before the range check.
    if (offset < -ImageLimits::kMaxStreamBytes || offset > ImageLimits::kMaxStreamBytes) return -1;
    const int64_t target = base + offset;
    if (target < 0 || target > ImageLimits::kMaxStreamBytes) return -1;
    // The position may now lie beyond size_. Nothing is allocated for that until a write; a read
    // there returns 0.
    position_ = target;
    return 0;
}

int64_t ImageStream::Tell() {
    if (kind_ == kFile) return file_ ? file_->Tell() : -1;
    return kind_ == kMemory ? position_ : -1;
}

int ImageStream::GetPos(int64_t& position) {
    const int64_t p = Tell();
    if (p < 0) return -1;
    position = p;
    return 0;
}

int64_t ImageStream::Size() {
    if (kind_ == kFile) return file_ ? file_->Length() : -1;
    return kind_ == kMemory ? size_ : -1;
}

int ImageStream::Flush() {
    if (kind_ == kFile) return file_ && !failed_ ? 0 : -1;
    return kind_ == kMemory ? 0 : -1;
}

int ImageStream::Eof() {
    if (kind_ == kFile) return file_ ? (file_->IsEof() != 0 ? 1 : 0) : -1;
    return kind_ == kMemory ? (position_ >= size_ ? 1 : 0) : -1;
}

int ImageStream::Error() {
    if (kind_ == kFile) return file_ ? (failed_ ? 1 : 0) : -1;
    return kind_ == kMemory ? 0 : -1;
}

bool ImageStream::Reserve(int64_t needed) {
    if (kind_ != kMemory || needed < 0 || needed > ImageLimits::kMaxStreamBytes) return false;
    if (capacity_ >= needed) return true;
    const int64_t missing = needed - capacity_;
    // Growth goes in whole steps: capacity 4096 and needed 5000 miss 904 bytes, which round up to
    // one step and give 8192. The cap cannot cut this below needed, which was checked against the
    // same limit.
    const int64_t grown =
        std::min(capacity_ + (missing + kGrowthStep - 1) / kGrowthStep * kGrowthStep,
                 ImageLimits::kMaxStreamBytes);
    // A null buffer makes this a first allocation. After success the old pointer is no longer
    // valid, so buffer_ must release it before taking the new block, or reset would free it a
    // second time.
    void* block = std::realloc(buffer_.get(), static_cast<size_t>(grown));
    if (!block) return false;  // the old buffer and its contents stay
    (void)buffer_.release();
    buffer_.reset(static_cast<uint8_t*>(block));
    // Bytes never written read as zeros, also in a gap left by a seek beyond the end.
    std::memset(buffer_.get() + capacity_, 0, static_cast<size_t>(grown - capacity_));
    capacity_ = grown;
    return true;
}
