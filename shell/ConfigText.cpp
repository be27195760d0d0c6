/*
 * Decodes configuration bytes to UTF-16 text and encodes them back. DecodeAnsi tries strict UTF-8,
 * falls back to Windows-1252 and reports which form it found, so that EncodeAnsi can be given the
 * same form when the text is written. The UTF-16 pair is separate: the encoder puts a byte order
 * mark in front, and the decoder turns marks into blanks.
 */
#include "shell/ConfigText.h"

#include <array>

#include "platform/Utf16.h"

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

// Windows-1252 at 0x80 to 0x9F; the five unassigned bytes stand for the C1 control of that value.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A mark becomes a space rather than vanishing, at the start and anywhere else, so the text keeps
// its length in units.
char16_t BlankForMark(char16_t unit) {
    return unit == kByteOrderMark ? u' ' : unit;
}

void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        // Only this branch can meet the mark, since U+FEFF lies in the basic plane. The UTF-8
        // bytes EF BB BF thus decode to one space.
        out += BlankForMark(static_cast<char16_t>(c));
    }
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence.
std::optional<std::u16string> DecodeStrictUtf8(const std::vector<uint8_t>& bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t lead = bytes[i];
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            c = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // Written as a subtraction, which cannot wrap because i is below the size. E2 82 at the
        // end leaves 2 bytes where 3 are needed, and the whole text is refused.
        if (bytes.size() - i <= static_cast<size_t>(extra)) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const uint8_t trail = bytes[i + static_cast<size_t>(k)];
            if ((trail & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (trail & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            return std::nullopt;
        }
        AppendCodePoint(out, c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Cannot fail: each byte has its own character, and Windows1252Byte turns that character back into
// the same byte.
std::u16string DecodeWindows1252(const std::vector<uint8_t>& bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (const uint8_t b : bytes) {
        out += b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : static_cast<char16_t>(b);
    }
    return out;
}

uint8_t Windows1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
    for (size_t i = 0; i < kWindows1252High.size(); ++i) {
        if (kWindows1252High[i] == c) return static_cast<uint8_t>(0x80 + i);
    }
    // Characters outside the code page are lost here. EncodeAnsi goes unit by unit, so a surrogate
    // pair becomes two question marks.
    return '?';
}

}  // namespace

std::optional<std::u16string> DecodeUtf16Le(const std::vector<uint8_t>& bytes) {
    // An odd byte count cannot be whole units, so nothing is decoded. Empty input gives empty
    // text, not a failure.
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::u16string out(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = BlankForMark(static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    }
    return out;
}

AnsiText DecodeAnsi(const std::vector<uint8_t>& bytes) {
    // The order matters, as Windows-1252 accepts any bytes. Plain ASCII and empty input count as
    // UTF-8; a lone E9 fails the strict check and is read as é.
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
        return out;
    }
    // A lone surrogate has no UTF-8 form; it becomes '?' so that the bytes stay valid UTF-8.
    std::u16string units(text);
    for (size_t i = 0; i < units.size(); ++i) {
        const bool high = units[i] >= 0xD800 && units[i] < 0xDC00;
        const bool low = units[i] >= 0xDC00 && units[i] < 0xE000;
        const bool pairsOn =
            high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
        if (pairsOn) {
            // Steps over the low half as well, which would otherwise be taken for a lone surrogate
            // in the next round.
            ++i;
        } else if (high || low) {
            units[i] = u'?';
        }
    }
    const std::string bytes = Utf16ToUtf8(units);
    return {bytes.begin(), bytes.end()};
}
