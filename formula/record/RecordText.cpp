/*
 * Stores short texts behind a one-byte count and reads them back, either in whole UTF-16 units or
 * in low bytes. Both writers cut the text first and count afterwards, so the count matches what
 * follows it.
 */
#include "formula/record/RecordText.h"

#include <cstdint>
#include <vector>

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace RecordText {

namespace {

// Without the cut, 300 units would be announced as 44, the low byte of 300.
std::u16string_view Cut(std::u16string_view text) {
    return text.substr(0, kMaxUnits);
}

}  // namespace

bool WriteUtf16(RecordWriter& writer, std::u16string_view text) {
    const std::u16string_view units = Cut(text);
    writer.U8(static_cast<uint8_t>(units.size()));
    return writer.String16(units);
}

std::u16string ReadUtf16(RecordReader& reader) {
    const uint8_t count = reader.U8();
    return reader.Ok() ? reader.String16(count) : std::u16string();
}

bool WriteLowBytes(RecordWriter& writer, std::u16string_view text) {
    const std::u16string_view units = Cut(text);
    writer.U8(static_cast<uint8_t>(units.size()));
    // The high byte is lost: U+0416 is stored as 0x16.
    for (char16_t unit : units) writer.U8(static_cast<uint8_t>(unit & 0xFF));
    return writer.Ok();
}

std::u16string ReadLowBytes(RecordReader& reader, Widen widen) {
    const uint8_t count = reader.U8();
    if (!reader.Ok()) return {};
    const std::vector<uint8_t> bytes = reader.Bytes(count);
    if (!reader.Ok()) return {};
    std::u16string text;
    text.reserve(bytes.size());
    for (uint8_t b : bytes) {
        // The byte 0xE0 is -32 when signed and widens to U+FFE0; unsigned it gives U+00E0.
        text.push_back(widen == Widen::kSigned
                           ? static_cast<char16_t>(static_cast<int16_t>(static_cast<int8_t>(b)))
                           : static_cast<char16_t>(b));
    }
    return text;
}

}  // namespace RecordText
