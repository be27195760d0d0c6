#pragma once

#include <cstdint>
#include <string>

#include "platform/WinTypes.h"

// Small helpers that live beside the application environment and serve other parts.

// Clears every field but the height; pitch and family become FF_SWISS (0x20), the face name
// empty.
void ResetLogFont(LOGFONTW& font);

// Replaces min(count, length - position) characters from the position on by '*', keeping the
// length (the TeX reader blanks out what it has consumed). A position past the end does nothing.
void BlankOutRange(std::u16string& text, size_t position, size_t count);

// Comparisons of 32-bit values taken as unsigned.
inline bool UnsignedLess(int32_t a, int32_t b) {
    return static_cast<uint32_t>(a) < static_cast<uint32_t>(b);
}
inline int32_t UnsignedMin(int32_t a, int32_t b) {
    return UnsignedLess(a, b) ? a : b;
}
