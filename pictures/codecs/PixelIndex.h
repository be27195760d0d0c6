#pragma once

#include <cstdint>

// Palette indices inside a packed pixel row of 1, 4 or 8 bits: 1-bit pixels from the most
// significant bit of each byte first, 4-bit pixels from the high nibble first. Other bit counts
// hold no indices (0 is read, nothing is written). The caller keeps x inside the row.
namespace PixelIndex {

inline uint8_t Get(const uint8_t* row, int64_t x, int bitCount) {
    switch (bitCount) {
        case 8:
            return row[x];
        case 4:
            return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
        case 1:
            return (row[x >> 3] >> (7 - (x & 7))) & 0x01;
        default:
            return 0;
    }
}

// Only the low 1 or 4 bits of the index are used in rows of 1 or 4 bits.
inline void Set(uint8_t* row, int64_t x, uint8_t index, int bitCount) {
    switch (bitCount) {
        case 8:
            row[x] = index;
            break;
        case 4: {
            const int shift = (x & 1) ? 0 : 4;
            uint8_t& b = row[x >> 1];
            b = static_cast<uint8_t>((b & ~(0x0F << shift)) | ((index & 0x0F) << shift));
            break;
        }
        case 1: {
            const int shift = 7 - static_cast<int>(x & 7);
            uint8_t& b = row[x >> 3];
            b = static_cast<uint8_t>((b & ~(1 << shift)) | ((index & 1) << shift));
            break;
        }
        default:
            break;
    }
}

}  // namespace PixelIndex
