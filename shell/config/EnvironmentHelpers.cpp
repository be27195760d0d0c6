/*
 * Resets a font description and masks text, both in place through the caller's reference.
 */
#include "shell/config/EnvironmentHelpers.h"

#include <algorithm>

void ResetLogFont(LOGFONTW& font) {
    constexpr uint8_t kSwissFamily = 0x20;
    LOGFONTW cleared;
    cleared.lfHeight = font.lfHeight;
    cleared.lfPitchAndFamily = kSwissFamily;
    font = cleared;
}

void BlankOutRange(std::u16string& text, size_t position, size_t count) {
    // This test keeps the subtraction below from wrapping; length 5, position 3 and count 10 give
    // n = 2.
    if (position >= text.size()) return;
    const size_t n = std::min(count, text.size() - position);
    std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(position), n, u'*');
}
