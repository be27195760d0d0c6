#pragma once

#include <cstdint>
#include <string_view>

#include "platform/CVFile.h"
#include "platform/WinTypes.h"

// Little-endian writer over a stream; a failed write is sticky like a failed read.
class RecordWriter {
public:
    explicit RecordWriter(CVFile& stream) : stream_(stream) {}

    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }

    bool WriteBytes(const void* data, int64_t count);
    bool U8(uint8_t v) { return WriteBytes(&v, 1); }
    bool I8(int8_t v) { return U8(static_cast<uint8_t>(v)); }
    bool U16(uint16_t v);
    bool I16(int16_t v) { return U16(static_cast<uint16_t>(v)); }
    bool U32(uint32_t v);
    bool I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    bool U64(uint64_t v);
    bool I64(int64_t v) { return U64(static_cast<uint64_t>(v)); }
    bool F64(double v);
    bool Char16(char16_t c) { return U16(static_cast<uint16_t>(c)); }
    bool Color(COLORREF c) { return U32(c); }
    // The 92 bytes field by field; the face name's tail after its terminator is zeros.
    bool LogFont(const LOGFONTW& font);
    // The units only, without a count or terminator.
    bool String16(std::u16string_view s);

    CVFile& Stream() { return stream_; }

private:
    CVFile& stream_;
    bool ok_ = true;
};
