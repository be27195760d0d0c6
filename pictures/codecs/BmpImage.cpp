/*
 * Reads and writes Windows bitmaps. Decoding first works out from the headers where the masks,
 * palette and pixels lie and checks them against the stream, and only then creates the picture and
 * fills its palette and rows. The layout is passed from step to step, so the later ones need not
 * look at the headers again. Encoding writes a file header followed by the picture's DIB block.
 * Code after a Fail relies on it not returning.
 */
#include "pictures/codecs/BmpImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pictures/codecs/Bitfields.h"
#include "pictures/codecs/BmpRle.h"
#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/ImageReader.h"
#include "pictures/codecs/ImageStream.h"
#include "platform/LittleEndian.h"

namespace {

constexpr char kNotBmp[] = "Not a BMP";
constexpr char kBadInfo[] = "Error reading BMP info";
constexpr char kBadData[] = "Error reading BMP data";
constexpr char kCompressionNotSupported[] = "compression type not supported";
constexpr char kUnknownCompression[] = "unknown compression";
constexpr char kBitCountNotSupported[] = "bit count not supported";

// The signature takes 2 bytes; the file size, the reserved field and the pixel offset take 4 each.
constexpr int64_t kFileHeaderSize = 14;
constexpr int64_t kMaskBytes = 12;
constexpr double kMetresPerInch = 0.0254;

// Red, green and blue masks of rows without bit fields: 5 bits per channel in 16-bit rows,
// blue, green, red bytes and one unused byte in 32-bit rows.
constexpr uint32_t kMasks555[3] = {0x7C00, 0x03E0, 0x001F};
constexpr uint32_t kMasks888[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};

// Rounds to the nearest whole number: 2835 pixels per metre is 72.009 per inch and gives 72, and
// 3780 is 96.012 and gives 96. Zero stays 0.
int32_t DpiFromPixelsPerMetre(int32_t ppm) {
    return static_cast<int32_t>(std::floor(ppm * kMetresPerInch + 0.5));
}

}  // namespace

bool BmpImage::ReadInfoHeader(ImageReader& in, BITMAPINFOHEADER& header) {
    const uint32_t size = in.U32();
    if (!in.Ok()) return false;
    // Clearing the header matters for the core form, which sets only the size, the sides, the
    // planes and the bit count. Its compression stays 0, which is BI_RGB, and its colour count and
    // resolution stay 0.
    header = BITMAPINFOHEADER{};
    header.biSize = size;
    if (size == kCoreHeaderSize) {
        header.biWidth = in.U16();
        header.biHeight = in.U16();
        header.biPlanes = in.U16();
        header.biBitCount = in.U16();
        return in.Ok();
    }
    // Sizes between the core and info headers are refused. A larger header is accepted up to the
    // limit, but its extra bytes are left unread.
    if (size < kInfoHeaderSize || size > ImageLimits::kLargestBmpInfoHeader) return false;
    header.biWidth = static_cast<int32_t>(in.U32());
    header.biHeight = static_cast<int32_t>(in.U32());
    header.biPlanes = in.U16();
    header.biBitCount = in.U16();
    header.biCompression = in.U32();
    header.biSizeImage = in.U32();
    header.biXPelsPerMeter = static_cast<int32_t>(in.U32());
    header.biYPelsPerMeter = static_cast<int32_t>(in.U32());
    header.biClrUsed = in.U32();
    header.biClrImportant = in.U32();
    return in.Ok();
}

void BmpImage::DecodeImage(ImageStream& stream) {
    ImageReader in(stream);
    const Layout layout = ReadLayout(in);
    const BITMAPINFOHEADER& h = layout.header;
    // The picture must exist before the palette and pixels are read, because both are read
    // straight into its memory.
    CreateImage(h.biWidth, h.biHeight, h.biBitCount);
    SetXDpi(DpiFromPixelsPerMetre(h.biXPelsPerMeter));
    SetYDpi(DpiFromPixelsPerMetre(h.biYPelsPerMeter));
    if (h.biBitCount <= 8) ReadPalette(in, layout);
    // The pixels need not follow the palette directly, so the position is set anew whatever
    // ReadPalette has consumed.
    if (!in.Seek(layout.pixelStart)) Fail(kBadData);
    ReadPixels(in, layout);
}

BmpImage::Layout BmpImage::ReadLayout(ImageReader& in) {
    Layout layout;
    const int64_t start = in.Tell();
    // All offsets below are added to this position, so a bitmap need not begin at the start of its
    // stream.
    if (start < 0) Fail(kNotBmp);

    // The file header, or a packed DIB that begins with its info header.
    uint8_t signature[2] = {};
    const size_t got = in.ReadSome(signature, sizeof signature);
    if (got == 0) Fail(kNotBmp);
    int64_t pixelOffset = 0;
    if (got == sizeof signature && signature[0] == 'B' && signature[1] == 'M') {
        in.U32();  // file size
        in.U32();  // reserved
        pixelOffset = in.U32();
        if (!in.Ok()) Fail(kNotBmp);
    } else if (!in.Seek(start)) {
        Fail(kNotBmp);
    }

    const int64_t headerStart = in.Tell();
    BITMAPINFOHEADER& h = layout.header;
    if (!ReadInfoHeader(in, h)) Fail(kBadInfo);
    layout.core = h.biSize == kCoreHeaderSize;
    CheckCompression(h.biBitCount, h.biCompression);

    // Bit-field masks follow the first 40 bytes of the header: after a 40-byte header, or
    // inside a V4 or V5 header.
    layout.paletteStart = headerStart + h.biSize;
    if (h.biCompression == BI_BITFIELDS) {
        if (!in.Seek(headerStart + kInfoHeaderSize)) Fail(kBadInfo);
        for (uint32_t& mask : layout.masks) mask = in.U32();
        if (!in.Ok()) Fail(kBadInfo);
        // With a 40-byte header the masks push the palette to byte 52; with a 108-byte header they
        // lie inside it and the palette stays at 108.
        layout.paletteStart =
            std::max(layout.paletteStart, headerStart + kInfoHeaderSize + kMaskBytes);
    }

    // The file's palette: its own colour count where it gives one.
    layout.entrySize = layout.core ? 3 : 4;
    const int64_t fullPalette = h.biBitCount <= 8 ? int64_t{1} << h.biBitCount : 0;
    // The file's count and the count used are kept apart. An 8-bit file that claims 300 colours
    // has 256 read, but without a pixel offset its pixels are taken to start after all 300
    // entries. In a 24-bit file no entries are read, yet those it claims are still skipped.
    const int64_t fileEntries = (!layout.core && h.biClrUsed != 0) ? h.biClrUsed : fullPalette;
    layout.usedEntries = std::min(fileEntries, fullPalette);
    if (!in.Seek(layout.paletteStart) || !in.Holds(layout.usedEntries * layout.entrySize)) {
        Fail(kBadInfo);
    }
    layout.pixelStart = pixelOffset != 0 ? start + pixelOffset
                                         : layout.paletteStart + fileEntries * layout.entrySize;

    // A size too large to hold is refused before anything else is looked at; uncompressed
    // rows must all be there before the picture is allocated.
    const int64_t width = h.biWidth;
    const int64_t height = h.biHeight;
    // This test comes before the row size is multiplied by the height, so that product is formed
    // only for sides within the limits.
    if (width > 0 && height > 0 && !ImageLimits::FitsImage(width, height)) {
        Fail(kTextImageTooLarge);
    }
    const bool rle = h.biCompression == BI_RLE4 || h.biCompression == BI_RLE8;
    // The length of RLE data does not follow from the picture's size, so it cannot be checked
    // here.
    if (!rle && width > 0 && height > 0) {
        if (!in.Seek(layout.pixelStart) || !in.Holds(RowStrideFor(width, h.biBitCount) * height)) {
            Fail(kBadData);
        }
        // Puts the reader back at the palette, where ReadPalette starts without a seek of its own.
        if (!in.Seek(layout.paletteStart)) Fail(kBadInfo);
    }
    return layout;
}

// Lets through only the pairs that ReadPixels can handle: RLE4 goes with 4 bits, RLE8 with 8, and
// bit fields with 16 or 32. It runs before any size is worked out from the bit count.
void BmpImage::CheckCompression(int32_t bitCount, uint32_t compression) {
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
}

void BmpImage::ReadPalette(ImageReader& in, const Layout& layout) {
    RGBQUAD* palette = GetPalette();
    uint8_t entry[4] = {0, 0, 0, 0};
    for (int64_t i = 0; i < layout.usedEntries; ++i) {
        if (!in.ReadBytes(entry, layout.entrySize)) Fail(kBadInfo);
        // Entries are stored blue, green, red. A core entry has only 3 bytes, so its fourth is set
        // to 0. Entries beyond those the file gives are not touched.
        palette[i] = RGBQUAD{entry[0], entry[1], entry[2], layout.core ? uint8_t{0} : entry[3]};
    }
}

void BmpImage::ReadPixels(ImageReader& in, const Layout& layout) {
    const BITMAPINFOHEADER& h = layout.header;
    const int32_t bitCount = h.biBitCount;
    const uint32_t compression = h.biCompression;
    // RLE data that ends early is not an error: the decoder returns and the rows it did not reach
    // stay as they were.
    if (compression == BI_RLE4 || compression == BI_RLE8) {
        DecodeBmpRle(in, *this, compression == BI_RLE4);
        return;
    }
    const int32_t height = GetHeight();
    if (bitCount <= 8 || bitCount == 24) {
        // Exactly the rows the picture holds, whatever the image-size field claims.
        const auto bytes = static_cast<int64_t>(GetRowStride()) * height;
        if (!in.ReadBytes(GetBits(), bytes)) Fail(kBadData);
        return;
    }
    // The file's own masks count only with bit fields; without them the bit count picks the fixed
    // set.
    const uint32_t* given = compression == BI_BITFIELDS ? layout.masks
                            : bitCount == 16            ? kMasks555
                                                        : kMasks888;
    const ChannelMasks channels{ChannelMask(given[0]), ChannelMask(given[1]),
                                ChannelMask(given[2])};
    // Converted a row at a time, so the file's rows never need a second picture's memory.
    const int32_t width = GetWidth();
    // Holds one file row with its padding: 3 pixels of 16 bits take 6 bytes, padded to 8.
    std::vector<uint8_t> row(static_cast<size_t>(RowStrideFor(width, bitCount)));
    for (int32_t y = 0; y < height; ++y) {
        if (!in.ReadBytes(row.data(), static_cast<int64_t>(row.size()))) Fail(kBadData);
        UnpackBitfieldRow(row.data(), GetRow(y), width, bitCount, channels);
    }
}

void BmpImage::EncodeImage(ImageStream& stream) {
    const uint64_t dibSize = GetDibSize();
    uint8_t fileHeader[kFileHeaderSize] = {'B', 'M'};
    le::Put32(fileHeader + 2, static_cast<uint32_t>(dibSize + kFileHeaderSize));
    // The pixels follow both headers and the palette: with a 1024-byte palette the offset is 14 +
    // 40 + 1024 = 1078. The reserved bytes between the two fields stay 0 from the initializer.
    le::Put32(fileHeader + 10, kFileHeaderSize + kInfoHeaderSize + GetPaletteSize());
    // Must come before the write, which sends the info header, palette and pixels out as one
    // block.
    StoreInfoHeader(header_, GetDib());
    if (stream.Write(fileHeader, 1, sizeof fileHeader) != sizeof fileHeader ||
        stream.Write(GetDib(), 1, dibSize) != dibSize) {
        Fail(kTextWriteError);
    }
}
