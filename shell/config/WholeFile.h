#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a small file whole, with its size checked before anything is read.
enum class WholeFileRead { kOk, kMissing, kTooLarge, kFailed };

// followLinks false: a symbolic link in the last place of the path is refused (kFailed), as for
// the files the editor keeps in its own folders. Anything but a regular file is refused too.
WholeFileRead ReadWholeFile(const std::string& path, int64_t maxBytes, bool followLinks,
                            std::vector<uint8_t>& out);
