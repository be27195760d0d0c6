/*
 * Serves a codec from a private buffer that Refill loads a block at a time, so that small field
 * reads seldom reach the stream. ReadSome copies across refills, and ReadBytes turns its short
 * count into the sticky failure that the field readers give as 0. The stream runs ahead of the
 * codec by fill_ - index_ bytes, so Tell subtracts that distance, and Release seeks back over it
 * for both Seek and the destructor.
 */
#include "pictures/codecs/ImageReader.h"

#include <algorithm>
#include <cstring>

#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/ImageStream.h"
#include "platform/LittleEndian.h"

ImageReader::ImageReader(ImageStream& stream)
    : stream_(stream), buffer_(new uint8_t[ImageLimits::kReaderBufferBytes]) {}

ImageReader::~ImageReader() {
    Release();
}

bool ImageReader::Refill() {
    if (ended_) return false;
    fill_ = stream_.Read(buffer_.get(), 1, ImageLimits::kReaderBufferBytes);
    index_ = 0;
    // A read of nothing sets ended_, and the stream is not asked again until Seek clears it.
    ended_ = fill_ == 0;
    return !ended_;
}

bool ImageReader::Release() {
    const auto ahead = static_cast<int64_t>(fill_ - index_);
    fill_ = 0;
    index_ = 0;
    // With 100 bytes loaded and 30 taken, the stream goes back by 70.
    return ahead == 0 || stream_.Seek(-ahead, 1) == 0;
}

size_t ImageReader::ReadSome(void* to, size_t count) {
    auto* bytes = static_cast<uint8_t*>(to);
    size_t got = 0;
    while (got < count && (index_ < fill_ || Refill())) {
        const size_t n = std::min(count - got, fill_ - index_);
        std::memcpy(bytes + got, buffer_.get() + index_, n);
        index_ += n;
        got += n;
    }
    return got;
}

bool ImageReader::ReadBytes(void* to, int64_t count) {
    if (!ok_ || count < 0 ||
        ReadSome(to, static_cast<size_t>(count)) != static_cast<size_t>(count)) {
        ok_ = false;
    }
    return ok_;
}

uint8_t ImageReader::U8() {
    uint8_t b[1] = {};
    return ReadBytes(b, sizeof b) ? b[0] : 0;
}

uint16_t ImageReader::U16() {
    uint8_t b[2] = {};
    return ReadBytes(b, sizeof b) ? le::Get16(b) : 0;
}

uint32_t ImageReader::U32() {
    uint8_t b[4] = {};
    return ReadBytes(b, sizeof b) ? le::Get32(b) : 0;
}

bool ImageReader::Skip(int64_t count) {
    while (count > 0 && (index_ < fill_ || Refill())) {
        const auto n = static_cast<size_t>(std::min<int64_t>(count, fill_ - index_));
        index_ += n;
        count -= static_cast<int64_t>(n);
    }
    return count <= 0;
}

int64_t ImageReader::Tell() {
    const int64_t position = stream_.Tell();
    return position < 0 ? -1 : position - static_cast<int64_t>(fill_ - index_);
}

bool ImageReader::Seek(int64_t position) {
    if (!Release()) return false;
    ended_ = false;
    return stream_.Seek(position, 0) == 0;
}

bool ImageReader::Holds(int64_t count) {
    const int64_t size = stream_.Size();
    const int64_t position = Tell();
    // Subtracting the position, instead of adding count to it, keeps a huge count from
    // overflowing.
    return size < 0 || position < 0 || size - position >= count;
}
