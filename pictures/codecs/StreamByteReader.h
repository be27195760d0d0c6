#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class ImageStream;

// Reads an image stream a byte at a time through a buffer of its own, as the run-length and
// LZW decoders do. Release() moves the stream back over the bytes read ahead, so that the
// codec can go on reading the stream itself from the first byte not taken.
class StreamByteReader {
public:
    static constexpr size_t kBufferSize = 16384;

    StreamByteReader();
    ~StreamByteReader();
    StreamByteReader(const StreamByteReader&) = delete;
    StreamByteReader& operator=(const StreamByteReader&) = delete;

    // Starts reading the stream at its position; nothing is buffered yet.
    void Reset(ImageStream& stream);

    // The next byte, or -1 at the end of the stream.
    int GetByte() { return index_ < fill_ || Refill() ? buffer_[index_++] : -1; }
    // Up to count bytes; how many came.
    size_t Read(uint8_t* to, size_t count);
    // Skips up to count bytes; false when the stream ended first.
    bool Skip(size_t count);
    bool AtEnd();
    // Puts the stream at the first byte not taken; false when it cannot seek back.
    bool Release();

private:
    // Reads the next bufferful; false at the end of the stream.
    bool Refill();

    ImageStream* stream_ = nullptr;
    std::unique_ptr<uint8_t[]> buffer_;
    size_t fill_ = 0;
    size_t index_ = 0;
    bool ended_ = false;
};
