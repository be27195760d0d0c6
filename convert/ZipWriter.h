#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A zip archive built in memory: each entry deflated with zlib (or stored where deflating does
// not pay), a central directory, no zip64. Entry dates are fixed, so that the same entries give
// the same bytes.
class ZipWriter {
public:
    // False when the entry or the archive would outgrow what a zip without zip64 can hold, or
    // zlib failed; the archive is then unusable.
    bool Add(std::string_view name, std::string_view bytes);
    // The archive with its central directory; empty after a failed Add.
    std::vector<uint8_t> Finish();

private:
    struct Entry {
        std::string name;
        uint32_t crc = 0;
        uint32_t compressedSize = 0;
        uint32_t size = 0;
        uint16_t method = 0;
        uint32_t offset = 0;
    };
    std::vector<uint8_t> bytes_;
    std::vector<Entry> entries_;
    bool failed_ = false;
};
