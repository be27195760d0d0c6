#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The bitmaps a module carries, packed at compile time into the form the editor reads: a
// 40-byte info header, a colour table of 16 entries (blue, green, red, 0) and 4-bit pixel rows,
// each padded to 4 bytes, from the bottom row up.
namespace module_bitmap {

inline constexpr size_t kInfoHeaderBytes = 40;
inline constexpr size_t kColourTableBytes = 16 * 4;

constexpr size_t RowBytes(int width) {
    return (static_cast<size_t>(width) * 4 + 31) / 32 * 4;
}
constexpr size_t PixelBytes(int width, int height) {
    return RowBytes(width) * static_cast<size_t>(height);
}
constexpr size_t PackedBytes(int width, int height) {
    return kInfoHeaderBytes + kColourTableBytes + PixelBytes(width, height);
}

template <size_t N>
constexpr void Put32(std::array<uint8_t, N>& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// colourTable: the 16 entries as the header wants them; pixels: the padded rows, bottom first.
template <int Width, int Height, size_t TableBytes, size_t Bytes>
constexpr std::array<uint8_t, PackedBytes(Width, Height)> Pack(
    const uint8_t (&colourTable)[TableBytes], const uint8_t (&pixels)[Bytes]) {
    static_assert(Width > 0 && Height > 0);
    static_assert(TableBytes == kColourTableBytes, "a colour table has 16 entries");
    static_assert(Bytes == PixelBytes(Width, Height), "the rows do not fill the bitmap");
    std::array<uint8_t, PackedBytes(Width, Height)> packed{};
    Put32(packed, 0, kInfoHeaderBytes);
    Put32(packed, 4, Width);
    Put32(packed, 8, Height);
    packed[12] = 1;        // planes
    packed[14] = 4;        // bits per pixel
    Put32(packed, 16, 0);  // uncompressed
    Put32(packed, 20, static_cast<uint32_t>(Bytes));
    Put32(packed, 32, 16);  // colours used
    for (size_t i = 0; i < TableBytes; ++i) packed[kInfoHeaderBytes + i] = colourTable[i];
    for (size_t i = 0; i < Bytes; ++i) packed[kInfoHeaderBytes + TableBytes + i] = pixels[i];
    return packed;
}

struct Entry {
    uint16_t id;
    const uint8_t* bytes;
    uint32_t size;
};

// The bitmap of that number in the table, or null.
inline const uint8_t* Find(std::span<const Entry> table, uint16_t id, uint32_t* byteCount) {
    for (const Entry& entry : table) {
        if (entry.id != id) continue;
        if (byteCount) *byteCount = entry.size;
        return entry.bytes;
    }
    if (byteCount) *byteCount = 0;
    return nullptr;
}

}  // namespace module_bitmap
