#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Packed device-independent bitmaps (an info header, a colour table, the pixel rows) and the BMP
// files around them: how the clipboard hands a bitmap over and how a record stores a BMP picture.
namespace Editor {

constexpr size_t kBmpFileHeaderBytes = 14;

// Where the parts of a packed bitmap lie, from its start.
struct PackedDibLayout {
    uint32_t headerSize = 0;
    uint32_t colourTableBytes = 0;
    int64_t size = 0;  // header, colour table and pixel rows together
    uint32_t PixelOffset() const { return headerSize + colourTableBytes; }
};

// Measures the packed bitmap whose info header starts the header bytes, as the bitmap format
// defines its size: the header, the colour table (the colours used, or all 2^bit count for 8 bits
// or less when that is 0, and three masks after a plain 40-byte header with bit fields) and the
// rows (the image size, or the height times the row size padded to 4 bytes when that is 0). Nothing
// when the header is not one a clipboard bitmap has, the picture is too large to hold, or the
// bitmap would need more than the available bytes.
std::optional<PackedDibLayout> MeasurePackedDib(const uint8_t* header, size_t headerBytes,
                                                int64_t available);

// Whether n bytes can be a packed bitmap with its pixel rows at the offset: the info header's
// size is one of a known header (12 to 124 bytes) and lies within the offset, which lies within
// the n bytes.
bool IsPackedDibFrame(const uint8_t* dib, size_t size, uint32_t pixelOffset);

// A BMP file: the 14-byte file header ("BM", file size, two zero words, pixel offset from the
// file's start) and the packed bitmap. Empty when the file would not fit its 32-bit sizes.
std::vector<uint8_t> BmpFileOf(const uint8_t* dib, size_t size, uint32_t pixelOffset);

// The pixel offset from the packed bitmap's start of a BMP file whose header describes a packed
// bitmap that lies in the file; nothing for any other file.
std::optional<uint32_t> PackedDibOffsetOf(const std::vector<uint8_t>& bmpFile);

}  // namespace Editor
