#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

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

// The same for two fonts that are already normalised, without building their records: the
// struct has no padding, so its bytes say everything. Device contexts compare the selected font
// on every selection, so this is a few wide loads rather than a library call.
static_assert(std::has_unique_object_representations_v<LOGFONTW>);
inline bool SameNormalizedLogFont(const LOGFONTW& a, const LOGFONTW& b) {
    static_assert(sizeof(LOGFONTW) % sizeof(uint32_t) == 0);
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    uint32_t differ = 0;
    for (size_t i = 0; i < sizeof(LOGFONTW); i += sizeof(uint32_t)) {
        uint32_t wa;
        uint32_t wb;
        std::memcpy(&wa, pa + i, sizeof wa);
        std::memcpy(&wb, pb + i, sizeof wb);
        differ |= wa ^ wb;
    }
    return differ == 0;
}

// A font with the given face, height (negative: em height in pixels), weight and slant.
LOGFONTW MakeLogFont(std::u16string_view face, int32_t height, int32_t weight = FW_NORMAL,
                     bool italic = false, uint8_t charSet = DEFAULT_CHARSET);
