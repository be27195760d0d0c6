/*
 * Converts TGA files to and from a bottom-up picture whose alpha lies in a plane apart from its 8-
 * or 24-bit pixels. Decoding goes through the file strictly in order: header, identification
 * bytes, colour map, then pixel rows, each raw or built from run-length packets. A packet may
 * cross rows, so its remainder is carried in packet_ from one row to the next. Encoding writes the
 * header, a palette for 8-bit pictures and then raw rows, merging alpha back into 32-bit pixels.
 * Errors leave through Fail.
 */
#include "pictures/codecs/TgaImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pictures/codecs/ImageReader.h"
#include "pictures/codecs/ImageStream.h"
#include "pictures/codecs/SavedAlpha.h"
#include "platform/LittleEndian.h"

namespace {

constexpr char kNotTga[] = "Not a TGA";
constexpr char kCreateFailed[] = "TGA Create failed";
constexpr char kUnknownType[] = "Unknown TGA image type";
constexpr char kCorrupted[] = "corrupted TGA";
constexpr char kBitDepth[] = "Bit depth must be 8 or 24";
constexpr char kUnsupportedDepth[] = "Unsupported TGA pixel depth";

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kRightToLeft = 0x10;
constexpr uint8_t kTopToBottom = 0x20;
constexpr uint8_t kRunFlag = 0x80;
constexpr uint8_t kAttributeAlpha = 128;
constexpr uint8_t kAlphaBits32 = 8;
constexpr uint32_t kLargestSide = 0xFFFF;

// Each run-length type is its uncompressed type plus 8, and both groups are contiguous, so
// DecodeImage can test them as ranges.
enum ImageType : uint8_t {
    kColorMapped = 1,
    kTrueColor = 2,
    kGrey = 3,
    kRleColorMapped = 9,
    kRleTrueColor = 10,
    kRleGrey = 11,
};

// The order of these calls is the file layout: the fields are packed, 18 bytes in all, and are not
// aligned like the struct. The caller tests for a short read once, after the last field.
TgaImage::Header ReadHeader(ImageReader& in) {
    TgaImage::Header h;
    h.idLength = in.U8();
    h.colorMapType = in.U8();
    h.imageType = in.U8();
    h.colorMapFirst = in.U16();
    h.colorMapLength = in.U16();
    h.colorMapEntryBits = in.U8();
    h.xOrigin = in.U16();
    h.yOrigin = in.U16();
    h.width = in.U16();
    h.height = in.U16();
    h.pixelDepth = in.U8();
    h.descriptor = in.U8();
    return h;
}

// The depths each image type is read with: indices and grey levels in 8 bits, colours in 16,
// 24 or 32. Any other pairing would leave pixels unread or read them as something else.
bool IsReadableDepth(uint8_t imageType, uint8_t depth) {
    switch (imageType) {
        case kColorMapped:
        case kRleColorMapped:
        case kGrey:
        case kRleGrey:
            return depth == 8;
        default:
            return depth == 16 || depth == 24 || depth == 32;
    }
}

// Blue, green and red of a 5-5-5 value, each widened to 8 bits.
void Unpack555(uint16_t v, uint8_t* bgr) {
    // The low three bits stay zero, so full intensity becomes 248, not 255: 0x7FFF gives 248 in
    // all three channels. Bit 15 is masked out here; StorePixel reads it as alpha.
    bgr[0] = static_cast<uint8_t>((v & 0x1F) << 3);
    bgr[1] = static_cast<uint8_t>((v >> 2) & 0xF8);
    bgr[2] = static_cast<uint8_t>((v >> 7) & 0xF8);
}

}  // namespace

void TgaImage::DecodeImage(ImageStream& stream) {
    ImageReader in(stream);
    const Header h = ReadHeader(in);
    if (!in.Ok()) Fail(kNotTga);
    const bool rle = h.imageType >= kRleColorMapped && h.imageType <= kRleGrey;
    if (!rle && (h.imageType < kColorMapped || h.imageType > kGrey)) Fail(kUnknownType);
    // The type has to be checked before this, since IsReadableDepth takes every type it does not
    // list for a colour one.
    if (!IsReadableDepth(h.imageType, h.pixelDepth)) Fail(kUnsupportedDepth);

    if (!in.Skip(h.idLength)) Fail(kCorrupted);
    const bool alpha = h.pixelDepth == 16 || h.pixelDepth == 32;
    CreateImage(h.width, h.height, alpha ? 24 : h.pixelDepth, kCreateFailed);
    if (alpha && !CreateAlphaPlane()) Fail(kTextCantAllocate);
    // A map is read even when the pixels do not use it, because its bytes stand before theirs. The
    // grey palette is set afterwards and so has the last word.
    if (h.colorMapType != 0) ReadColorMap(h, in);
    if (h.imageType == kGrey || h.imageType == kRleGrey) SetGreyPalette();

    // The packet is a member and would otherwise keep pixels left over from an earlier decode.
    packet_ = Packet{};
    const int32_t height = h.height;
    for (int32_t y = 0; y < height; ++y) {
        // Rows that a packet of the row before still fills need no more data.
        if (packet_.left == 0 && in.AtEnd()) Fail(kCorrupted);
        // Row 0 of the picture is the bottom one. In a top-to-bottom file of 10 rows, the first
        // stored row therefore goes to row 9.
        const int32_t row = (h.descriptor & kTopToBottom) ? height - 1 - y : y;
        if (rle) {
            ReadRleRow(row, h, in, h.width);
        } else {
            // The last row may end early; what it lacks stays black.
            ReadRawRow(0, row, h, in, h.width);
        }
    }
    if ((h.descriptor & kRightToLeft) && !Mirror()) Fail(kTextCantAllocate);
}

void TgaImage::ReadColorMap(const Header& h, ImageReader& in) {
    // Entries of 15 or 16 bits are 5-5-5 colours, of 24 or 32 bits blue, green, red (and an
    // unused byte); the map is read whole whatever its length, so the pixels come next.
    const size_t entryBytes = (h.colorMapEntryBits + 7u) / 8u;
    // The size is rounded up to whole bytes, so 15-bit entries take 2 bytes each.
    std::vector<uint8_t> map(entryBytes * h.colorMapLength);
    if (!in.ReadBytes(map.data(), static_cast<int64_t>(map.size()))) Fail(kCorrupted);
    // Entries beyond the picture's palette are read but dropped.
    const uint32_t entries = std::min<uint32_t>(h.colorMapLength, GetPaletteEntries());
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* e = map.data() + entryBytes * i;
        uint8_t bgr[3] = {0, 0, 0};
        if (entryBytes == 2) {
            Unpack555(le::Get16(e), bgr);
        } else if (entryBytes >= 3) {
            std::memcpy(bgr, e, 3);
        }
        SetPaletteColor(i, bgr[2], bgr[1], bgr[0]);
    }
}

// Nothing is checked against the row's width here, so callers must keep x inside it. Depths 16 and
// 32 also need the alpha plane that DecodeImage creates before any row is read.
void TgaImage::StorePixel(int64_t x, int32_t y, const Header& h, const uint8_t* pixel) {
    uint8_t* row = GetRow(y);
    switch (h.pixelDepth) {
        case 8:
            row[x] = pixel[0];
            break;
        case 16: {
            const uint16_t v = le::Get16(pixel);
            Unpack555(v, row + 3 * x);
            SetAlpha(x, y, (v & 0x8000) ? kAttributeAlpha : 0);
            break;
        }
        case 24:
            std::memcpy(row + 3 * x, pixel, 3);
            break;
        case 32:
            std::memcpy(row + 3 * x, pixel, 3);
            SetAlpha(x, y, pixel[3]);
            break;
        default:
            break;
    }
}

int64_t TgaImage::ReadRawRow(int64_t x, int32_t y, const Header& h, ImageReader& in,
                             int64_t count) {
    // The count is cut to what fits right of x. A result below it means that the data ran out:
    // ReadRleRow treats that as corruption, while DecodeImage lets the row stay short.
    const size_t pixelBytes = h.pixelDepth / 8u;
    count = std::min<int64_t>(count, GetWidth() - x);
    if (count <= 0) return 0;
    const size_t bytes = pixelBytes * static_cast<size_t>(count);
    // 8- and 24-bit pixels are stored as the row holds them.
    if (h.pixelDepth == 8 || h.pixelDepth == 24) {
        // Dividing drops a pixel that came only in part: 10 bytes of 24-bit data count as 3
        // pixels.
        return static_cast<int64_t>(
            in.ReadSome(GetRow(y) + x * static_cast<int64_t>(pixelBytes), bytes) / pixelBytes);
    }
    // The buffer only grows, so later rows reuse it.
    if (rowData_.size() < bytes) rowData_.resize(bytes);
    const int64_t got = static_cast<int64_t>(in.ReadSome(rowData_.data(), bytes) / pixelBytes);
    for (int64_t i = 0; i < got; ++i) StorePixel(x + i, y, h, rowData_.data() + i * pixelBytes);
    return got;
}

void TgaImage::ReadRleRow(int32_t y, const Header& h, ImageReader& in, int64_t width) {
    const size_t pixelBytes = h.pixelDepth / 8u;
    int64_t x = 0;
    while (x < width) {
        Packet& p = packet_;
        if (p.left == 0) {
            // A packet cut by the end of the file is an error, also in the last row.
            const int head = in.GetByte();
            if (head < 0) Fail(kCorrupted);
            p.repeat = (head & kRunFlag) != 0;
            // The low seven bits hold the length less one: 0x83 repeats one pixel 4 times, and
            // 0x03 announces 4 separate pixels.
            p.left = (head & ~kRunFlag) + 1;
            if (p.repeat && !in.ReadBytes(p.pixel, static_cast<int64_t>(pixelBytes)))
                Fail(kCorrupted);
        }
        // Only what fits in this row is taken. With a width of 10, a packet of 16 starting at
        // column 6 gives 4 pixels here, 10 to the next row and leaves 2 for the one after.
        const int64_t n = std::min(p.left, width - x);
        if (p.repeat) {
            for (int64_t i = 0; i < n; ++i) StorePixel(x + i, y, h, p.pixel);
        } else if (ReadRawRow(x, y, h, in, n) != n) {
            Fail(kCorrupted);
        }
        x += n;
        p.left -= n;
    }
}

void TgaImage::EncodeImage(ImageStream& stream) {
    const int32_t bitCount = GetBitCount();
    if (bitCount < 8) Fail(kBitDepth);
    const auto width = static_cast<uint32_t>(GetWidth());
    const auto height = static_cast<uint32_t>(GetHeight());
    // The header holds each side in 16 bits; a width of 65536 would be written as 0.
    if (width > kLargestSide || height > kLargestSide) Fail(kTextImageTooLarge);
    const bool palette = bitCount == 8;
    const bool alpha = bitCount == 24 && HasAlphaPlane();

    // Bytes not set below stay zero: no identification field, a map starting at entry 0, an origin
    // of 0 and rows running bottom to top, left to right.
    uint8_t header[kHeaderSize] = {};
    header[1] = GetPalette() ? 1 : 0;
    header[2] = palette ? kColorMapped : kTrueColor;
    le::Put16(header + 5, palette ? 256 : 0);
    header[7] = palette ? 24 : 0;
    le::Put16(header + 12, static_cast<uint16_t>(width));
    le::Put16(header + 14, static_cast<uint16_t>(height));
    header[16] = static_cast<uint8_t>(alpha ? 32 : bitCount);
    // The descriptor's attribute bits: 8 bits of alpha in each 32-bit pixel.
    header[17] = alpha ? kAlphaBits32 : 0;
    // A failed write clears ok, which skips the later writes and leads to the single failure at
    // the end.
    bool ok = stream.Write(header, 1, kHeaderSize) == kHeaderSize;

    if (palette) {
        uint8_t map[3 * 256];
        for (uint32_t i = 0; i < 256; ++i) {
            const RGBQUAD c = GetPaletteColor(i);
            map[3 * i] = c.rgbBlue;
            map[3 * i + 1] = c.rgbGreen;
            map[3 * i + 2] = c.rgbRed;
        }
        ok = ok && stream.Write(map, 1, sizeof map) == sizeof map;
    }

    // Rows bottom first, as the descriptor says, without padding.
    const size_t rowBytes = alpha ? 4 * size_t{width} : bitCount / 8u * size_t{width};
    // Only pictures with alpha are assembled here; other rows are written straight from the
    // picture, less their padding. A 24-bit row of 5 pixels writes 15 bytes.
    std::vector<uint8_t> buffer(rowBytes);
    const uint8_t alphaMax = GetAlphaMax();
    for (uint32_t y = 0; y < height && ok; ++y) {
        const uint8_t* row = GetRow(static_cast<int32_t>(y));
        const uint8_t* data = row;
        if (alpha) {
            for (uint32_t x = 0; x < width; ++x) {
                std::memcpy(&buffer[4 * x], row + 3 * x, 3);
                buffer[4 * x + 3] = ScaledAlpha(GetAlpha(x, y), alphaMax);
            }
            data = buffer.data();
        }
        ok = stream.Write(data, 1, rowBytes) == rowBytes;
    }
    if (!ok) Fail(kTextWriteError);
}
