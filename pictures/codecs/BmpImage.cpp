#include "pictures/codecs/BmpImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pictures/codecs/Bitfields.h"
#include "pictures/codecs/BmpRle.h"
#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/ImageStream.h"
#include "pictures/codecs/ImageStreamFile.h"
#include "platform/LittleEndian.h"
#include "platform/RecordReader.h"

namespace {

constexpr char kNotBmp[] = "Not a BMP";
constexpr char kBadInfo[] = "Error reading BMP info";
constexpr char kBadData[] = "Error reading BMP data";
constexpr char kCompressionNotSupported[] = "compression type not supported";
constexpr char kUnknownCompression[] = "unknown compression";
constexpr char kBitCountNotSupported[] = "bit count not supported";

constexpr int64_t kFileHeaderSize = 14;
constexpr uint32_t kLargestInfoHeader = 124;  // the V5 header
constexpr int64_t kMaskBytes = 12;
constexpr double kMetresPerInch = 0.0254;

// Red, green and blue masks of rows without bit fields: 5 bits per channel in 16-bit rows,
// blue, green, red bytes and one unused byte in 32-bit rows.
constexpr uint32_t kMasks555[3] = {0x7C00, 0x03E0, 0x001F};
constexpr uint32_t kMasks888[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};

int32_t DpiFromPixelsPerMetre(int32_t ppm) {
    return static_cast<int32_t>(std::floor(ppm * kMetresPerInch + 0.5));
}

// Whether the stream holds `bytes` more bytes from its position (or cannot tell).
bool HasBytes(ImageStream& stream, int64_t bytes) {
    const int64_t size = stream.Size();
    const int64_t position = stream.Tell();
    return size < 0 || position < 0 || size - position >= bytes;
}

}  // namespace

bool BmpImage::ReadInfoHeader(RecordReader& reader, BITMAPINFOHEADER& header) {
    const uint32_t size = reader.U32();
    if (!reader.Ok()) return false;
    header = BITMAPINFOHEADER{};
    header.biSize = size;
    if (size == kCoreHeaderSize) {
        header.biWidth = reader.U16();
        header.biHeight = reader.U16();
        header.biPlanes = reader.U16();
        header.biBitCount = reader.U16();
        return reader.Ok();
    }
    if (size < kInfoHeaderSize || size > kLargestInfoHeader) return false;
    uint8_t bytes[kInfoHeaderSize];
    le::Put32(bytes, size);
    if (!reader.ReadBytes(bytes + 4, kInfoHeaderSize - 4)) return false;
    header = LoadInfoHeader(bytes);
    return true;
}

void BmpImage::DecodeImage(ImageStream& stream) {
    ImageStreamFile file(stream);
    RecordReader reader(file);
    const int64_t start = stream.Tell();
    if (start < 0) Fail(kNotBmp);

    // The file header, or a packed DIB that begins with its info header.
    uint8_t fileHeader[kFileHeaderSize];
    const size_t got = stream.Read(fileHeader, 1, sizeof fileHeader);
    if (got == 0) Fail(kNotBmp);
    int64_t pixelOffset = 0;
    if (got >= 2 && fileHeader[0] == 'B' && fileHeader[1] == 'M') {
        if (got < sizeof fileHeader) Fail(kNotBmp);
        pixelOffset = le::Get32(fileHeader + 10);
    } else if (stream.Seek(start, 0) != 0) {
        Fail(kNotBmp);
    }

    const int64_t headerStart = stream.Tell();
    BITMAPINFOHEADER h;
    if (!ReadInfoHeader(reader, h)) Fail(kBadInfo);
    const bool core = h.biSize == kCoreHeaderSize;
    const int32_t bitCount = h.biBitCount;
    const uint32_t compression = h.biCompression;
    const int64_t width = h.biWidth;
    const int64_t height = h.biHeight;

    // What the file's bit count and compression allow.
    switch (bitCount) {
        case 1:
            if (compression != BI_RGB) Fail(kCompressionNotSupported);
            break;
        case 4:
        case 8:
            if (compression != BI_RGB && compression != (bitCount == 8 ? BI_RLE8 : BI_RLE4)) {
                Fail(kCompressionNotSupported);
            }
            break;
        case 16:
        case 32:
            if (compression != BI_RGB && compression != BI_BITFIELDS) Fail(kUnknownCompression);
            break;
        case 24:
            if (compression != BI_RGB) Fail(kUnknownCompression);
            break;
        default:
            Fail(kBitCountNotSupported);
    }

    // Bit-field masks follow the first 40 bytes of the header: after a 40-byte header, or
    // inside a V4 or V5 header.
    uint32_t masks[3] = {0, 0, 0};
    int64_t paletteStart = headerStart + h.biSize;
    if (compression == BI_BITFIELDS) {
        if (stream.Seek(headerStart + kInfoHeaderSize, 0) != 0) Fail(kBadInfo);
        for (uint32_t& mask : masks) mask = reader.U32();
        if (!reader.Ok()) Fail(kBadInfo);
        paletteStart = std::max(paletteStart, headerStart + kInfoHeaderSize + kMaskBytes);
    }

    // The file's palette: its own colour count where it gives one.
    const int64_t entrySize = core ? 3 : 4;
    const int64_t fullPalette = bitCount <= 8 ? int64_t{1} << bitCount : 0;
    const int64_t fileEntries = (!core && h.biClrUsed != 0) ? h.biClrUsed : fullPalette;
    const int64_t usedEntries = std::min(fileEntries, fullPalette);
    if (stream.Seek(paletteStart, 0) != 0 || !HasBytes(stream, usedEntries * entrySize)) {
        Fail(kBadInfo);
    }
    const int64_t pixelStart =
        pixelOffset != 0 ? start + pixelOffset : paletteStart + fileEntries * entrySize;

    // A size too large to hold is refused before anything else is looked at; uncompressed
    // rows must all be there before the picture is allocated.
    if (width > 0 && height > 0 && !ImageLimits::FitsImage(width, height)) {
        Fail(kTextImageTooLarge);
    }
    const bool rle = compression == BI_RLE4 || compression == BI_RLE8;
    if (!rle && width > 0 && height > 0) {
        if (stream.Seek(pixelStart, 0) != 0 ||
            !HasBytes(stream, RowStrideFor(width, bitCount) * height)) {
            Fail(kBadData);
        }
        if (stream.Seek(paletteStart, 0) != 0) Fail(kBadInfo);
    }
    CreateImage(width, height, bitCount);
    SetXDpi(DpiFromPixelsPerMetre(h.biXPelsPerMeter));
    SetYDpi(DpiFromPixelsPerMetre(h.biYPelsPerMeter));

    if (bitCount <= 8) {
        RGBQUAD* palette = GetPalette();
        uint8_t entry[4] = {0, 0, 0, 0};
        for (int64_t i = 0; i < usedEntries; ++i) {
            if (!reader.ReadBytes(entry, entrySize)) Fail(kBadInfo);
            palette[i] = RGBQUAD{entry[0], entry[1], entry[2], core ? uint8_t{0} : entry[3]};
        }
    }
    if (stream.Seek(pixelStart, 0) != 0) Fail(kBadData);

    uint8_t* bits = GetBits();
    const uint32_t stride = GetRowStride();
    if (rle) {
        DecodeBmpRle(stream, *this, compression == BI_RLE4);
    } else if (bitCount <= 8 || bitCount == 24) {
        // Exactly the rows the picture holds, whatever the image-size field claims.
        const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
        if (stream.Read(bits, 1, bytes) != bytes) Fail(kBadData);
    } else {
        const uint32_t* given = compression == BI_BITFIELDS ? masks
                                : bitCount == 16            ? kMasks555
                                                            : kMasks888;
        const ChannelMasks channels{ChannelMask(given[0]), ChannelMask(given[1]),
                                    ChannelMask(given[2])};
        // Converted a row at a time, so the file's rows never need a second picture's memory.
        std::vector<uint8_t> row(static_cast<size_t>(RowStrideFor(width, bitCount)));
        for (int32_t y = 0; y < height; ++y) {
            if (stream.Read(row.data(), 1, row.size()) != row.size()) Fail(kBadData);
            UnpackBitfieldRow(row.data(), GetRow(y), static_cast<int32_t>(width), bitCount,
                              channels);
        }
    }
}

void BmpImage::EncodeImage(ImageStream& stream) {
    const uint64_t dibSize = GetDibSize();
    uint8_t fileHeader[kFileHeaderSize] = {'B', 'M'};
    le::Put32(fileHeader + 2, static_cast<uint32_t>(dibSize + kFileHeaderSize));
    le::Put32(fileHeader + 10, kFileHeaderSize + kInfoHeaderSize + GetPaletteSize());
    StoreInfoHeader(header_, GetDib());
    if (stream.Write(fileHeader, 1, sizeof fileHeader) != sizeof fileHeader ||
        stream.Write(GetDib(), 1, dibSize) != dibSize) {
        Fail(kTextWriteError);
    }
}
