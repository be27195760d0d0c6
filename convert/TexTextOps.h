#pragma once

#include <array>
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

// Whether the keyword ends in a control word (a backslash and letters), which a letter after it
// would make another word.
inline bool TeXEndsInControlWord(std::u16string_view keyword) {
    size_t start = keyword.size();
    while (start > 0 && IsTeXLetter(keyword[start - 1])) --start;
    return start < keyword.size() && start > 0 && keyword[start - 1] == u'\\';
}

// Whether the text at the position holds the keyword as a whole: a keyword that ends in a control
// word is not followed by a letter.
inline bool TeXWordAt(std::u16string_view text, int32_t position, std::u16string_view keyword) {
    if (position < 0 || static_cast<size_t>(position) > text.size()) return false;
    const std::u16string_view rest = text.substr(static_cast<size_t>(position));
    if (!rest.starts_with(keyword)) return false;
    return !TeXEndsInControlWord(keyword) || keyword.size() == rest.size() ||
           !IsTeXLetter(rest[keyword.size()]);
}

// The length of the size modifier ("\\bigg", "\\Bigg", "\\big", "\\Big") at the position, 0 when
// none stands there.
inline size_t TeXSizeModifierAt(std::u16string_view source, int32_t position) {
    constexpr std::array<std::u16string_view, 4> kModifiers = {u"\\bigg", u"\\Bigg", u"\\big",
                                                               u"\\Big"};
    if (position < 0 || static_cast<size_t>(position) >= source.size()) return 0;
    const std::u16string_view rest = source.substr(static_cast<size_t>(position));
    for (std::u16string_view modifier : kModifiers) {
        if (rest.starts_with(modifier)) return modifier.size();
    }
    return 0;
}

// How many units the character at the position takes: 2 for a surrogate pair, which stays whole
// wherever the parser takes one character, else 1.
inline int32_t TeXCharLength(std::u16string_view text, int32_t position) {
    const auto at = static_cast<size_t>(position);
    return at + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF &&
                   text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF
               ? 2
               : 1;
}
