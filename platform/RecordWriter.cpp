/*
 * Encodes values into small little-endian buffers and sends them through WriteBytes, which stops
 * touching the stream once a write has come up short. Bytes written before the failure stay in the
 * stream.
 */
#include "platform/RecordWriter.h"

#include <cstring>

#include "platform/LittleEndian.h"
#include "platform/LogFont.h"

bool RecordWriter::WriteBytes(const void* data, int64_t count) {
    // A zero or negative count writes nothing and leaves the state unchanged.
    if (ok_ && count > 0 && stream_.Write(data, count) != count) ok_ = false;
    return ok_;
}

bool RecordWriter::U16(uint16_t v) {
    uint8_t b[2];
    le::Put16(b, v);
    return WriteBytes(b, 2);
}

bool RecordWriter::U32(uint32_t v) {
    uint8_t b[4];
    le::Put32(b, v);
    return WriteBytes(b, 4);
}

bool RecordWriter::U64(uint64_t v) {
    uint8_t b[8];
    le::Put64(b, v);
    return WriteBytes(b, 8);
}

bool RecordWriter::F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return U64(bits);
}

bool RecordWriter::LogFont(const LOGFONTW& font) {
    const auto bytes = LogFontBytes(font);
    return WriteBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
}

bool RecordWriter::String16(std::u16string_view s) {
    // An empty string succeeds unless an earlier write had failed.
    for (char16_t c : s) {
        if (!Char16(c)) break;
    }
    return ok_;
}
