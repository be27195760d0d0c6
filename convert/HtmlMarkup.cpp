/*
 * Builds the UTF-16 fragments that HTML output is pieced together from: escaped text, URL paths,
 * base64, numbers and attributes. The functions share no state and depend only on their arguments,
 * so they can be called in any order. EscapeHtml works through AppendEscapedHtml, and
 * HtmlAttribute through DecimalText.
 */
#include "convert/HtmlMarkup.h"

#include <string>

#include "platform/Utf16.h"

std::u16string EscapeHtml(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    AppendEscapedHtml(&out, text);
    return out;
}

void AppendEscapedHtml(std::u16string* out, std::u16string_view text) {
    // Going unit by unit is enough: the four special characters are single units, and surrogate
    // pairs pass through intact. Apostrophes stay as they are, so attribute values need double
    // quotes around them.
    for (char16_t unit : text) {
        switch (unit) {
            case u'&':
                *out += u"&amp;";
                break;
            case u'<':
                *out += u"&lt;";
                break;
            case u'>':
                *out += u"&gt;";
                break;
            case u'"':
                *out += u"&quot;";
                break;
            default:
                out->push_back(unit);
                break;
        }
    }
}

std::u16string EncodeUrlPath(std::u16string_view path) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::u16string out;
    // The byte must be unsigned, or values above 0x7F could give a negative index into kHex. "é"
    // is the bytes C3 A9 and becomes "%C3%A9".
    for (unsigned char byte : Utf16ToUtf8(path)) {
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                           byte == '_' || byte == '~' || byte == '/';
        if (plain) {
            out.push_back(byte);
        } else {
            out.push_back(u'%');
            out.push_back(static_cast<char16_t>(kHex[byte >> 4]));
            out.push_back(static_cast<char16_t>(kHex[byte & 0xF]));
        }
    }
    return out;
}

std::u16string Base64(const std::vector<uint8_t>& bytes) {
    constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::u16string out;
    // Rounds up to whole groups of three: 4 bytes give 6 / 3 * 4 = 8 digits.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // Bytes past the end count as zero, and "=" later replaces their digits: the single byte
        // 0x4D gives "TQ==".
        const uint32_t group = (uint32_t{bytes[i]} << 16) |
                               (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                               (left > 2 ? uint32_t{bytes[i + 2]} : 0);
        out.push_back(static_cast<char16_t>(kDigits[(group >> 18) & 63]));
        out.push_back(static_cast<char16_t>(kDigits[(group >> 12) & 63]));
        out.push_back(left > 1 ? static_cast<char16_t>(kDigits[(group >> 6) & 63]) : u'=');
        out.push_back(left > 2 ? static_cast<char16_t>(kDigits[group & 63]) : u'=');
    }
    return out;
}

std::u16string DecimalText(int64_t value) {
    const std::string digits = std::to_string(value);
    // Digits and the minus sign are ASCII, so each char widens directly to one UTF-16 unit.
    return std::u16string(digits.begin(), digits.end());
}

std::u16string HtmlAttribute(const char16_t* name, int64_t value) {
    // The leading space lets calls be chained straight after a tag name. The name is written
    // unescaped.
    return std::u16string(u" ") + name + u"=\"" + DecimalText(value) + u"\"";
}

std::u16string AlignmentName(int alignment, int fallback) {
    static constexpr const char16_t* kNames[] = {u"left", u"center", u"right"};
    auto known = [](int value) { return value >= 0 && value <= 2; };
    // The fallback is checked too, which keeps the index within 0 to 2: (7, 1) gives "center", (7,
    // 9) gives "left".
    if (!known(alignment)) alignment = known(fallback) ? fallback : 0;
    return kNames[alignment];
}
