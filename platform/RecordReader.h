#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CVFile.h"
#include "platform/WinTypes.h"

// Checked little-endian reader over a stream. A short read is a failure, never a value: the
// value read is then 0, and the failure is sticky, so a reader may read a whole record and
// test Ok() once, or stop at the first failure.
class RecordReader {
public:
    explicit RecordReader(CVFile& stream) : stream_(stream) {}

    bool Ok() const { return ok_; }
    // Marks the record as bad (a value out of range); sticky like a short read.
    void Fail() { ok_ = false; }

    // Bytes between the position and the end of the stream; 0 after a failure.
    int64_t Remaining();

    bool ReadBytes(void* buffer, int64_t count);
    uint8_t U8();
    int8_t I8() { return static_cast<int8_t>(U8()); }
    uint16_t U16();
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    uint64_t U64();
    int64_t I64() { return static_cast<int64_t>(U64()); }
    double F64();
    char16_t Char16() { return static_cast<char16_t>(U16()); }
    COLORREF Color() { return U32(); }
    LOGFONTW LogFont();

    // A count of items that each take at least minItemBytes: fails when it is negative, above
    // maxCount, or larger than the bytes that remain could hold. Returns 0 on failure.
    int32_t Count(int64_t minItemBytes, int32_t maxCount);

    // count UTF-16 units, the count checked like Count().
    std::u16string String16(int32_t count);
    std::vector<uint8_t> Bytes(int32_t count);

    CVFile& Stream() { return stream_; }

private:
    CVFile& stream_;
    bool ok_ = true;
};
