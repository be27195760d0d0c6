#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class ImageStream;

// The one way the codecs that parse their files themselves (BMP, icons, GIF, TGA, PCX) read an
// image stream: through a buffer of its own, with checked little-endian fields and unchecked
// bytes for data that may end early.
//
// A checked read (ReadBytes, U8, U16, U32) that comes short is a failure, never a value: the
// value is then 0, and the failure is sticky, so a codec may read a whole header and test Ok()
// once. GetByte and ReadSome give what there is, for run-length and LZW data whose end the
// codec judges itself. The stream is left at the first byte not taken when the reader goes.
class ImageReader {
public:
    // Reads from the stream's position.
    explicit ImageReader(ImageStream& stream);
    ~ImageReader();
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;

    bool Ok() const { return ok_; }
    // Marks the file as bad (a value out of range); sticky like a short read.
    void Fail() { ok_ = false; }

    bool ReadBytes(void* to, int64_t count);
    uint8_t U8();
    uint16_t U16();
    uint32_t U32();

    // The next byte, or -1 at the end of the stream.
    int GetByte() { return index_ < fill_ || Refill() ? buffer_[index_++] : -1; }
    // Up to count bytes; how many came.
    size_t ReadSome(void* to, size_t count);
    // Skips up to count bytes; false when the stream ended first.
    bool Skip(int64_t count);
    bool AtEnd() { return index_ == fill_ && !Refill(); }

    // The stream position of the next byte; -1 when the stream cannot tell.
    int64_t Tell();
    // Goes to a stream position (which may lie beyond the end, where reads come short); false
    // when the stream cannot go there.
    bool Seek(int64_t position);
    // Whether the stream holds count bytes from the position (true when it cannot tell its
    // size; false past its end).
    bool Holds(int64_t count);

private:
    // Reads the next bufferful; false at the end of the stream.
    bool Refill();
    // Puts the stream at the first byte not taken and empties the buffer.
    bool Release();

    ImageStream& stream_;
    std::unique_ptr<uint8_t[]> buffer_;
    size_t fill_ = 0;
    size_t index_ = 0;
    bool ended_ = false;
    bool ok_ = true;
};
