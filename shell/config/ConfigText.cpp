/*
 * Turns a document's bytes into UTF-16 text and back. DecodeAnsi reports which 8-bit form it
 * recognised, and that AnsiForm must be handed to EncodeAnsi for the document to keep its form,
 * since nothing is remembered here. A UTF-16 decode can be refused with nullopt, but 8-bit bytes
 * give text in every case because Windows-1252 is the fallback. What an 8-bit form cannot hold is
 * written as '?'.
 */
#include "shell/config/ConfigText.h"

#include <algorithm>

#include "platform/TextEncodings.h"
#include "platform/Utf16.h"

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

char16_t BlankForMark(char16_t unit) {
    return unit == kByteOrderMark ? u' ' : unit;
}

std::optional<std::u16string> DecodeStrictUtf8(const std::vector<uint8_t>& bytes) {
    if (!IsStrictUtf8(bytes.data(), bytes.size())) return std::nullopt;
    std::u16string out =
        Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    for (char16_t& unit : out) unit = BlankForMark(unit);
    return out;
}

std::u16string DecodeWindows1252(const std::vector<uint8_t>& bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (const uint8_t b : bytes) out += Windows1252ToUnicode(b);
    return out;
}

uint8_t Windows1252Byte(char16_t c) {
    const int byte = UnicodeToWindows1252(c);
    return byte < 0 ? '?' : static_cast<uint8_t>(byte);
}

}  // namespace

std::optional<std::u16string> DecodeUtf16Le(const std::vector<uint8_t>& bytes) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::u16string out(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) {
        // The low byte comes first: FF FE 41 00 gives 0xFEFF, turned into a space, then 0x0041,
        // 'A'.
        out[i] = BlankForMark(static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    }
    return out;
}

AnsiText DecodeAnsi(const std::vector<uint8_t>& bytes) {
    // UTF-8 must be tried first: the Windows-1252 decoder refuses nothing and would turn the UTF-8
    // pair C3 A9 into two characters.
    if (auto text = DecodeStrictUtf8(bytes)) return {std::move(*text), AnsiForm::kUtf8};
    return {DecodeWindows1252(bytes), AnsiForm::kWindows1252};
}

std::vector<uint8_t> EncodeUtf16Le(std::u16string_view text) {
    std::vector<uint8_t> out;
    out.reserve(2 + 2 * text.size());
    out.push_back(0xFF);
    out.push_back(0xFE);
    for (const char16_t c : text) {
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    return out;
}

std::vector<uint8_t> EncodeAnsi(std::u16string_view text, AnsiForm form) {
    if (form == AnsiForm::kWindows1252) {
        std::vector<uint8_t> out;
        out.reserve(text.size());
        for (const char16_t c : text) out.push_back(Windows1252Byte(c));
        // Bytes that happen to be valid UTF-8 would read back as other text ("Ã©" as "é", a
        // key with a control character): a comment line that UTF-8 cannot hold keeps the
        // document Windows-1252 for the next read, and readers skip it.
        const bool beyondAscii =
            std::any_of(out.begin(), out.end(), [](uint8_t b) { return b >= 0x80; });
        // Pure ASCII reads the same in both forms and needs no marker.
        if (beyondAscii && IsStrictUtf8(out.data(), out.size())) {
            // AB and BB are UTF-8 continuation bytes with no lead byte before them, so the strict
            // check fails on this line. The space after \xAB also ends the hex escape.
            constexpr std::string_view kMarker = "; \xAB Windows-1252 \xBB\r\n";
            out.insert(out.begin(), kMarker.begin(), kMarker.end());
        }
        return out;
    }
    // A lone surrogate has no UTF-8 form; it becomes '?' so that the bytes stay valid UTF-8.
    std::u16string units(text);
    for (size_t i = 0; i < units.size(); ++i) {
        const bool high = units[i] >= 0xD800 && units[i] < 0xDC00;
        const bool low = units[i] >= 0xDC00 && units[i] < 0xE000;
        const bool pairsOn =
            high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
        // Stepping over the low half keeps it from being tested alone and replaced: D83D DE00
        // stays, while D83D before 'A' becomes '?'.
        if (pairsOn) {
            ++i;
        } else if (high || low) {
            units[i] = u'?';
        }
    }
    const std::string bytes = Utf16ToUtf8(units);
    return {bytes.begin(), bytes.end()};
}
