#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Small reads of a TeX text at a position, shared by the construct parsers.

// Whether the text at the position begins with the keyword.
inline bool TeXStartsWithAt(std::u16string_view text, int32_t position,
                            std::u16string_view keyword) {
    return position >= 0 && static_cast<size_t>(position) <= text.size() &&
           text.substr(static_cast<size_t>(position)).starts_with(keyword);
}

// Whether the text before the position ends with the keyword.
inline bool TeXEndsWithAt(std::u16string_view text, int32_t position, std::u16string_view keyword) {
    return position >= 0 && static_cast<size_t>(position) <= text.size() &&
           text.substr(0, static_cast<size_t>(position)).ends_with(keyword);
}

// The first of the keywords that the text at the position begins with: the position moves past
// it. False when none does.
inline bool TeXTakeKeyword(std::u16string_view text, int32_t& position,
                           std::initializer_list<std::u16string_view> keywords) {
    for (std::u16string_view keyword : keywords) {
        if (TeXStartsWithAt(text, position, keyword)) {
            position += static_cast<int32_t>(keyword.size());
            return true;
        }
    }
    return false;
}

// The command word that ends at the position, from its backslash on.
inline std::u16string_view TeXKeywordBefore(std::u16string_view text, int32_t position) {
    int32_t start = position;
    while (start > 0 && text[static_cast<size_t>(start - 1)] != u'\\') --start;
    start = start > 0 ? start - 1 : 0;
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(position - start));
}

inline bool IsTeXLetter(char16_t ch) {
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}
