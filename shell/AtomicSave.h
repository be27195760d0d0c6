#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Replaces the file at path with the bytes, or leaves it as it was: the bytes go to a new file
// beside it, reach the disk, and the new file is renamed over the old one. An existing file
// keeps its permissions; a new one is readable and writable by its owner only. A symbolic link
// at the path is replaced, never followed.
bool SaveFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
