#pragma once

#include <cstdint>

// Limits of the configuration documents (the UI string file, the install key), in one place.
// A document is held whole in memory, so its size bounds every count inside it.
namespace config_limits {

// Largest document file read: the UI string file is a few tens of kilobytes.
inline constexpr int64_t kMaxDocumentBytes = 4 * 1024 * 1024;
// Longest line in UTF-16 units; a longer one makes the read fail.
inline constexpr int64_t kMaxLineUnits = 64 * 1024;

}  // namespace config_limits
