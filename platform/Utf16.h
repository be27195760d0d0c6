#pragma once

#include <string>
#include <string_view>

// Conversions between the editor's UTF-16 text and UTF-8, and code point iteration.

// The code point that starts at text[i]; i moves past it (two units for a surrogate pair, one
// for anything else, a lone surrogate included).
char32_t NextCodePoint(std::u16string_view text, size_t& i);

// Appends the code point, as a surrogate pair beyond the basic plane.
void AppendCodePoint(std::u16string& out, char32_t c);

std::string Utf16ToUtf8(std::u16string_view text);
// Malformed bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
