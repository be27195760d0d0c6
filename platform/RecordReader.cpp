/*
 * Decodes numbers, fonts, strings and byte blocks from a stream, all through ReadBytes, which
 * clears ok_ on a bad read. The scalar readers ignore its result, since a failed read leaves zeros
 * in their buffers. Count, String16 and Bytes test a length against Remaining before anything is
 * allocated for it.
 */
#include "platform/RecordReader.h"

#include <cstring>

#include "platform/LittleEndian.h"
#include "platform/LogFont.h"

int64_t RecordReader::Remaining() {
    if (!ok_) return 0;
    const int64_t length = stream_.Length();
    const int64_t position = stream_.Tell();
    // A stream that cannot report its length or position counts as having nothing left.
    if (length < 0 || position < 0 || position > length) return 0;
    return length - position;
}

bool RecordReader::ReadBytes(void* buffer, int64_t count) {
    if (!ok_ || count < 0) {
        ok_ = false;
    } else if (count > 0 && stream_.Read(buffer, count) != count) {
        ok_ = false;
    }
    // This also runs when an earlier read had failed, so the callers' uninitialized arrays are
    // never decoded.
    if (!ok_ && count > 0) std::memset(buffer, 0, static_cast<size_t>(count));
    return ok_;
}

uint8_t RecordReader::U8() {
    uint8_t b = 0;
    ReadBytes(&b, 1);
    return b;
}

uint16_t RecordReader::U16() {
    uint8_t b[2];
    ReadBytes(b, 2);
    return le::Get16(b);
}

uint32_t RecordReader::U32() {
    uint8_t b[4];
    ReadBytes(b, 4);
    return le::Get32(b);
}

uint64_t RecordReader::U64() {
    uint8_t b[8];
    ReadBytes(b, 8);
    return le::Get64(b);
}

double RecordReader::F64() {
    const uint64_t bits = U64();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

LOGFONTW RecordReader::LogFont() {
    uint8_t b[kLogFontRecordSize];
    if (!ReadBytes(b, sizeof b)) return LOGFONTW{};
    return LogFontFromBytes(b);
}

int32_t RecordReader::Count(int64_t minItemBytes, int32_t maxCount) {
    const int32_t n = I32();
    if (!ok_) return 0;
    // Dividing avoids the overflow that n * minItemBytes could have. With 10 bytes left and 4-byte
    // items, 2 passes and 3 fails.
    if (n < 0 || n > maxCount || (minItemBytes > 0 && n > Remaining() / minItemBytes)) {
        ok_ = false;
        return 0;
    }
    return n;
}

std::u16string RecordReader::String16(int32_t count) {
    // With 7 bytes left, 3 units pass and 4 fail.
    if (count < 0 || count > Remaining() / 2) {
        ok_ = false;
        return {};
    }
    std::u16string s(static_cast<size_t>(count), u'\0');
    for (auto& c : s) c = Char16();
    if (!ok_) return {};
    return s;
}

std::vector<uint8_t> RecordReader::Bytes(int32_t count) {
    if (count < 0 || count > Remaining()) {
        ok_ = false;
        return {};
    }
    std::vector<uint8_t> v(static_cast<size_t>(count));
    if (!ReadBytes(v.data(), count)) return {};
    return v;
}
