/*
 * Measures, checks and reframes packed bitmaps, which are BMP files without their 14-byte file
 * header. MeasurePackedDib works from the info header alone and tells how many bytes to fetch;
 * BmpFileOf then puts a file header in front, and PackedDibOffsetOf goes the other way. Pixel
 * offsets count from the info header in a packed bitmap and from the file's start in a BMP file,
 * so the two differ by 14.
 */
#include "pictures/PackedDib.h"

#include <algorithm>
#include <cstdlib>

#include "pictures/codecs/ImageLimits.h"
#include "platform/LittleEndian.h"

namespace Editor {

namespace {

// The plain info header; larger ones (V4, V5) add fields after it.
constexpr uint32_t kInfoHeaderBytes = 40;
// The old core header, which BMP files may still carry.
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kBitFields = 3;

}  // namespace

std::optional<PackedDibLayout> MeasurePackedDib(const uint8_t* header, size_t headerBytes,
                                                int64_t available) {
    if (headerBytes < kInfoHeaderBytes) return std::nullopt;
    const uint8_t* data = header;
    const uint32_t headerSize = le::Get32(data);
    if (headerSize < kInfoHeaderBytes || headerSize > ImageLimits::kLargestBmpInfoHeader ||
        headerSize > headerBytes) {
        return std::nullopt;
    }
    const int64_t width = static_cast<int32_t>(le::Get32(data + 4));
    // Top-down bitmaps have a negative height; widening to 64 bits first lets even INT32_MIN be
    // negated.
    const int64_t height = std::llabs(static_cast<int32_t>(le::Get32(data + 8)));
    const uint16_t bitCount = le::Get16(data + 14);
    const uint32_t compression = le::Get32(data + 16);
    const uint32_t imageSize = le::Get32(data + 20);
    const uint32_t coloursUsed = le::Get32(data + 32);
    if (!ImageLimits::FitsImage(width, height) || bitCount == 0 || bitCount > 32) {
        return std::nullopt;
    }

    // The sums are 64-bit because the header's counts are unchecked so far: coloursUsed times 4
    // alone can pass 32 bits.
    int64_t colourTable = int64_t{coloursUsed} * 4;
    if (coloursUsed == 0 && bitCount <= 8) colourTable = (int64_t{1} << bitCount) * 4;
    if (compression == kBitFields && headerSize == kInfoHeaderBytes) colourTable += 3 * 4;
    // Rows are rounded up to whole 32-bit words: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12
    // bytes, so a height of 2 takes 24.
    const int64_t rows =
        imageSize != 0 ? int64_t{imageSize} : height * ((width * bitCount + 31) / 32 * 4);
    const int64_t size = int64_t{headerSize} + colourTable + rows;
    if (size > available) return std::nullopt;
    return PackedDibLayout{headerSize, static_cast<uint32_t>(colourTable), size};
}

bool IsPackedDibFrame(const uint8_t* dib, size_t size, uint32_t pixelOffset) {
    if (size < 4) return false;
    const uint32_t headerSize = le::Get32(dib);
    return headerSize >= kCoreHeaderBytes && headerSize <= ImageLimits::kLargestBmpInfoHeader &&
           headerSize <= pixelOffset && pixelOffset <= size;
}

std::vector<uint8_t> BmpFileOf(const uint8_t* dib, size_t size, uint32_t pixelOffset) {
    if (size > UINT32_MAX - kBmpFileHeaderBytes || pixelOffset > UINT32_MAX - kBmpFileHeaderBytes) {
        return {};
    }
    // The vector starts zeroed, which leaves the two reserved words at bytes 6 to 9 at 0.
    std::vector<uint8_t> file(kBmpFileHeaderBytes + size);
    file[0] = 'B';
    file[1] = 'M';
    le::Put32(&file[2], static_cast<uint32_t>(file.size()));
    le::Put32(&file[10], pixelOffset + static_cast<uint32_t>(kBmpFileHeaderBytes));
    std::copy(dib, dib + size, file.begin() + kBmpFileHeaderBytes);
    return file;
}

std::optional<uint32_t> PackedDibOffsetOf(const std::vector<uint8_t>& bmpFile) {
    if (bmpFile.size() < kBmpFileHeaderBytes || bmpFile[0] != 'B' || bmpFile[1] != 'M') {
        return std::nullopt;
    }
    const uint32_t fileOffset = le::Get32(&bmpFile[10]);
    // A smaller value would wrap in the unsigned subtraction below; 54, for example, becomes 40,
    // right after a plain info header.
    if (fileOffset < kBmpFileHeaderBytes) return std::nullopt;
    const uint32_t offset = fileOffset - static_cast<uint32_t>(kBmpFileHeaderBytes);
    const uint8_t* dib = bmpFile.data() + kBmpFileHeaderBytes;
    if (!IsPackedDibFrame(dib, bmpFile.size() - kBmpFileHeaderBytes, offset)) return std::nullopt;
    return offset;
}

}  // namespace Editor
