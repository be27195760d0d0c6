/*
 * Maps single characters to and from Windows-1252 through one table for 0x80 to 0x9F, the only
 * range where byte and code point can differ. IsStrictUtf8 is independent of the table and checks
 * a whole buffer without decoding it into text.
 */
#include "platform/TextEncodings.h"

#include <array>
#include <cstddef>

namespace {

// 0x80 to 0x9F; the five unassigned bytes stand for the C1 control of that value.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char16_t Windows1252ToUnicode(uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : static_cast<char16_t>(byte);
}

int UnicodeToWindows1252(char16_t c) {
    // U+0080 to U+009F must go through the table: U+0081 is found there, while U+0080 is not and
    // gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
        if (kWindows1252High[i] == c) return static_cast<int>(0x80 + i);
    }
    return -1;
}

bool IsStrictUtf8(const uint8_t* bytes, std::size_t count) {
    std::size_t i = 0;
    while (i < count) {
        const uint8_t lead = bytes[i];
        std::size_t extra = 0;
        char32_t c = lead;
        if (lead < 0x80) {
            ++i;
            // C0 and C1 could only begin overlong forms, and F5 upward would exceed U+10FFFF.
            continue;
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
            return false;
        }
        if (count - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            c = (c << 6) | (bytes[i + k] & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // The lead test cannot catch every overlong form: E0 80 80 decodes to 0, below the 0x800
        // that three bytes must reach.
        if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
        i += extra + 1;
    }
    return true;
}
