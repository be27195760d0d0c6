#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class CVFile;

// The byte stream every codec reads from and writes to: a file stream over a CVFile that
// someone else opened (a disk file, or a document or clipboard stream), or a memory stream
// over a growable buffer. Results follow the C runtime's conventions (element counts from
// Read and Write, 0 for a successful seek, -1 where there is no stream), so that the library
// adapters can pass them through.
class ImageStream {
public:
    enum Kind : int32_t { kFile = 0, kMemory = 1 };

    // An empty stream of that kind.
    explicit ImageStream(int32_t kind);
    // A file stream over a stream the caller owns and closes; Close() leaves it open.
    explicit ImageStream(CVFile& file);
    // A memory stream holding a copy of the bytes, positioned at the start.
    ImageStream(const void* data, size_t size);
    ~ImageStream();
    ImageStream(const ImageStream&) = delete;
    ImageStream& operator=(const ImageStream&) = delete;

    // Takes over the other stream's handle and state; the other is left without a handle.
    void TakeFrom(ImageStream& other);

    int Close();
    size_t Read(void* buffer, size_t elementSize, size_t count);
    size_t Write(const void* buffer, size_t elementSize, size_t count);
    // The byte written (0 to 255), or -1.
    int PutByte(int c);
    // origin 0: from the start, 1: from the position, 2: from the end.
    int Seek(int64_t offset, int origin);
    int64_t Tell();
    int GetPos(int64_t& position);
    int64_t Size();
    int Flush();
    int Eof();
    int Error();
    // Memory streams: grows the buffer to hold at least `needed` bytes; false without memory.
    bool Reserve(int64_t needed);

    int32_t GetKind() const { return kind_; }
    bool HasHandle() const { return kind_ == kFile ? file_ != nullptr : buffer_ != nullptr; }
    // Memory streams: the valid bytes and the bytes allocated.
    const uint8_t* Data() const { return buffer_.get(); }
    int64_t Capacity() const { return capacity_; }

private:
    struct Free {
        void operator()(uint8_t* p) const;
    };

    void ClearHandle();

    std::unique_ptr<uint8_t, Free> buffer_;  // memory stream
    CVFile* file_ = nullptr;                 // file stream; never owned
    int32_t kind_;
    int64_t position_ = 0;
    int64_t size_ = 0;
    int64_t capacity_ = 0;
    bool keepOpen_ = false;
    // A file stream's sticky error indicator, as a FILE keeps one.
    bool failed_ = false;
};
