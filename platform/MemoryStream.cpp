/*
 * Serves reads, writes and seeks from one byte vector with a single shared position. The position
 * stays between zero and the length: seeks past either end are refused, reads stop at the end and
 * writes grow the data. Closing only rewinds, so the bytes remain available.
 */
#include "platform/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

MemoryStream::MemoryStream(const void* data, size_t size)
    : data_(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size) {}

int MemoryStream::Close() {
    position_ = 0;
    return 0;
}

int MemoryStream::IsEof() { return position_ >= Length() ? 1 : 0; }

int MemoryStream::SeekBy(int64_t offset) {
    // Compares against the room on each side instead of adding first, so a huge offset cannot
    // overflow. At position 4 of 10, offsets from -4 to 6 pass.
    if (offset < -position_ || offset > Length() - position_) return -1;
    position_ += offset;
    return 0;
}

int MemoryStream::SeekTo(int64_t position) {
    if (position < 0 || position > Length()) return -1;
    position_ = position;
    return 0;
}

int64_t MemoryStream::Read(void* buffer, int64_t count) {
    if (count < 0) return -1;
    const int64_t n = std::min(count, Length() - position_);
    if (n > 0) std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

int64_t MemoryStream::Write(const void* buffer, int64_t count) {
    if (count < 0) return -1;
    if (count == 0) return 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    if (static_cast<size_t>(position_) == data_.size()) {
        // Appending, as a record is written: the bytes go in without zeroing their place first.
        data_.insert(data_.end(), bytes, bytes + count);
    } else {
        // Writing 4 bytes at position 8 of 10 grows the data to 12.
        const auto end = static_cast<size_t>(position_ + count);
        if (end > data_.size()) data_.resize(end);
        std::memcpy(data_.data() + position_, bytes, static_cast<size_t>(count));
    }
    position_ += count;
    return count;
}

int MemoryStream::TruncateHere() {
    data_.resize(static_cast<size_t>(position_));
    return 0;
}

std::vector<uint8_t> MemoryStream::TakeData() {
    // The stream is empty afterwards, so the old position would lie past its end.
    position_ = 0;
    return std::exchange(data_, {});
}
