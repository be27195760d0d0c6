#pragma once

#include <cstdint>

// Limits of what the language loader reads from the locale file and from the modules.
namespace language_limits {

// "e_locale.txt" names two files; anything near this size is not such a file.
inline constexpr int64_t kMaxLocaleFileBytes = 64 * 1024;
// A module's toolbar bitmap is a strip of button images: a few tens of kilobytes.
inline constexpr uint32_t kMaxBitmapBytes = 16 * 1024 * 1024;
inline constexpr int32_t kMaxBitmapSide = 4096;

}  // namespace language_limits
