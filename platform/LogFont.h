#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/WinTypes.h"

constexpr int kLogFontRecordSize = 92;

// Length of the face name up to its terminator; a name that fills all 32 units without one
// counts as 31 units, the longest name a terminated field can hold.
int FaceNameLength(const LOGFONTW& font);
std::u16string FaceName(const LOGFONTW& font);

// Sets the face name, cut to 31 units, with every unit after the terminator zero.
void SetFaceName(LOGFONTW& font, std::u16string_view name);

// The font with its face name terminated and every unit after the terminator zero.
LOGFONTW NormalizedLogFont(const LOGFONTW& font);

// The 92 little-endian record bytes of the normalised font: stored form, cache key and the
// basis of comparison.
std::array<uint8_t, kLogFontRecordSize> LogFontBytes(const LOGFONTW& font);
LOGFONTW LogFontFromBytes(const uint8_t* bytes);

bool SameLogFont(const LOGFONTW& a, const LOGFONTW& b);

// A font with the given face, height (negative: em height in pixels), weight and slant.
LOGFONTW MakeLogFont(std::u16string_view face, int32_t height, int32_t weight = FW_NORMAL,
                     bool italic = false, uint8_t charSet = DEFAULT_CHARSET);
