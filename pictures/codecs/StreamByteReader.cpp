/*
 * Hands out a stream's bytes from a 16384-byte buffer and reads the stream again only once that
 * buffer is used up. The bytes between index_ and fill_ are those read ahead, and index_ never
 * passes fill_. Reset must come first: until then every read behaves as at the end of the stream.
 */
#include "pictures/codecs/StreamByteReader.h"

#include <algorithm>
#include <cstring>

#include "pictures/codecs/ImageStream.h"

StreamByteReader::StreamByteReader() : buffer_(new uint8_t[kBufferSize]) {}

StreamByteReader::~StreamByteReader() = default;

void StreamByteReader::Reset(ImageStream& stream) {
    stream_ = &stream;
    fill_ = 0;
    index_ = 0;
    ended_ = false;
}

bool StreamByteReader::Refill() {
    if (ended_ || !stream_) return false;
    fill_ = stream_->Read(buffer_.get(), 1, kBufferSize);
    index_ = 0;
    // An empty read is remembered, so the stream is not asked again until Reset.
    ended_ = fill_ == 0;
    return !ended_;
}

size_t StreamByteReader::Read(uint8_t* to, size_t count) {
    size_t got = 0;
    while (got < count && (index_ < fill_ || Refill())) {
        const size_t n = std::min(count - got, fill_ - index_);
        std::memcpy(to + got, buffer_.get() + index_, n);
        index_ += n;
        got += n;
    }
    return got;
}

bool StreamByteReader::Skip(size_t count) {
    while (count > 0 && (index_ < fill_ || Refill())) {
        const size_t n = std::min(count, fill_ - index_);
        index_ += n;
        count -= n;
    }
    return count == 0;
}

bool StreamByteReader::AtEnd() {
    return index_ == fill_ && !Refill();
}

bool StreamByteReader::Release() {
    if (!stream_) return true;
    // With 16384 bytes buffered and 100 taken, the stream moves back 16284.
    const auto ahead = static_cast<int64_t>(fill_ - index_);
    fill_ = 0;
    index_ = 0;
    return ahead == 0 || stream_->Seek(-ahead, 1) == 0;
}
