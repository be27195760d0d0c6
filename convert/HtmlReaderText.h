#pragma once

#include <string>
#include <string_view>

// Small text helpers of the HTML and MathML readers.

// ASCII letters lower-cased: tag and attribute names compare this way.
inline std::u16string LowerAscii(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& ch : lower) {
        if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
    }
    return lower;
}

inline bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Blanks, tabs and line ends: they split tags into tokens and stand between formula parts.
inline bool IsHtmlSpace(char16_t ch) {
    return ch == u' ' || ch == u'\r' || ch == u'\n' || ch == u'\t';
}

// 1 to 6 for the heading tags "h1" to "h6" (or their end tags without the "/"), else 0.
int HeadingLevel(std::u16string_view name);
// The element names of MathML: a name that only begins with "m" ("meta", "main", "mark",
// "menu") is none of them.
bool IsMathMLElement(std::u16string_view name);
