#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Small text helpers of the HTML writer.

inline constexpr char16_t kHtmlLineBreak[] = u"\r\n";

// The text with "&", "<", ">" and quotation marks written as character references, so that
// user text and attribute values never turn into markup.
std::u16string EscapeHtml(std::u16string_view text);
void AppendEscapedHtml(std::u16string* out, std::u16string_view text);

// A file path as a URL path: its UTF-8 bytes, with everything but letters, digits, "-", ".",
// "_", "~" and "/" percent-encoded, so that names holding "#", "?", "%" or blanks still name
// the file.
std::u16string EncodeUrlPath(std::u16string_view path);

// The bytes in base64, as "data:" addresses carry them.
std::u16string Base64(const std::vector<uint8_t>& bytes);

// The decimal form of a number.
std::u16string DecimalText(int64_t value);

// " name=\"value\"".
std::u16string HtmlAttribute(const char16_t* name, int64_t value);

// "left", "center" or "right" for the alignment 0, 1 or 2; any other value counts as fallback.
std::u16string AlignmentName(int alignment, int fallback);
