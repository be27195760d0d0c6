/*
 * Parses a leading whole number by hand, ignoring whatever follows the digits.
 */
#include "shell/dialogs/DialogNumbers.h"

namespace {

constexpr int64_t kBound = int64_t{1} << 40;

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

bool ReadLeadingNumber(std::u16string_view text, int64_t* value) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    int64_t n = 0;
    const size_t first = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // n is below 2^40 before a step, so it stays under about 1.1e13 after it; further digits
        // are passed over.
        if (n < kBound) n = n * 10 + (text[i] - u'0');
    }
    *value = negative ? -n : n;
    return i > first;
}
