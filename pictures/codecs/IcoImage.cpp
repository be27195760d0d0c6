/*
 * Reads one picture out of an icon file and writes icons that hold a single picture. Decoding
 * walks the directory to the wanted entry, peeks at the first bytes it points to and hands the
 * stream to the PNG path or the DIB path. The DIB path relies on stream order: palette, colour
 * rows, then the mask, read only when the colours brought no alpha. Encoding writes in that same
 * order and works out the mask row by row from the image's transparency.
 */
#include "pictures/codecs/IcoImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pictures/codecs/BmpImage.h"
#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/ImageReader.h"
#include "pictures/codecs/ImageStream.h"
#include "pictures/codecs/ImageStreamFile.h"
#include "pictures/codecs/PngImage.h"
#include "pictures/codecs/SavedAlpha.h"
#include "platform/RecordWriter.h"

namespace {

constexpr char kReadError[] = "Error reading icon";
constexpr char kUnsupported[] = "Unsupported icon format";
constexpr char kCantSave[] = "Can't save this image as icon";

constexpr int64_t kDirectoryHeaderSize = 6;
constexpr int64_t kEntrySize = 16;
// A directory entry has one byte for each side, so 255 is the largest side written as itself.
constexpr int32_t kLargestSavedSide = 255;
// The mask holds one bit of alpha: a pixel less opaque than this is transparent.
constexpr uint8_t kHalfOpaque = 128;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct IconEntry {
    uint32_t bytes = 0;
    uint32_t offset = 0;
};

// Bytes of one row of the 1-bit transparency mask.
int64_t MaskStride(int64_t width) {
    // Rounds up to whole 32-bit units: 33 pixels give 64 / 32 * 4 = 8 bytes.
    return (width + 31) / 32 * 4;
}

}  // namespace

void IcoImage::DecodeImage(ImageStream& stream) {
    ImageReader in(stream);
    // Entry offsets count from here, so an icon may begin anywhere in the stream.
    const int64_t start = in.Tell();
    const uint16_t reserved = in.U16();
    const uint16_t type = in.U16();
    const uint16_t count = in.U16();
    if (!in.Ok()) Fail(kReadError);
    if (reserved != 0 || type != 1) Fail(nullptr);
    info_.frameCount = count;
    if (!in.Holds(int64_t{count} * kEntrySize)) Fail(kReadError);

    IconEntry wanted;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t skipped[8];
        in.ReadBytes(skipped, sizeof skipped);  // size, colours, planes, bit count
        IconEntry entry;
        entry.bytes = in.U32();
        entry.offset = in.U32();
        if (i == info_.frameWanted) wanted = entry;
    }
    if (!in.Ok()) Fail(kReadError);
    // Also ends the decode for a directory without entries, as no frame number is below a count of
    // 0.
    if (info_.frameWanted < 0 || info_.frameWanted >= count) Fail(nullptr);

    // The picture says what it is: a PNG file, or a DIB whose info header gives its own
    // size and bit count (the directory's bytes for them are 0 for 256 pixels and often
    // wrong).
    uint8_t signature[sizeof kPngSignature];
    // The second seek puts the stream back on the picture's first byte, where both paths start
    // reading.
    if (!in.Seek(start + wanted.offset) || !in.ReadBytes(signature, sizeof signature) ||
        !in.Seek(start + wanted.offset)) {
        Fail(kReadError);
    }
    if (std::memcmp(signature, kPngSignature, sizeof signature) == 0) {
        DecodePngEntry(in, wanted.bytes);
    } else {
        DecodeDibEntry(in);
    }
    // The PNG path takes over another image, so the icon's own count is stored once more.
    info_.frameCount = count;
}

void IcoImage::DecodePngEntry(ImageReader& in, uint32_t bytes) {
    // The size is the directory's claim, up to 4 GiB, so it is held against the stream before that
    // much is allocated.
    if (!in.Holds(bytes)) Fail(kReadError);
    std::vector<uint8_t> data(bytes);
    if (!in.ReadBytes(data.data(), bytes)) Fail(kReadError);
    ImageStream png(data.data(), data.size());
    PngImage picture;
    if (!picture.Decode(png)) {
        // The inner codec keeps its own error text; it is copied here, and the null text then
        // leaves it in place.
        SetLastError(picture.GetLastError());
        Fail(nullptr);
    }
    // Kept across TakeOver and put back along with the format, so the image still describes itself
    // as the wanted frame of an icon.
    const int32_t frameWanted = info_.frameWanted;
    TakeOver(picture);
    info_.format = kImageIco;
    info_.frameWanted = frameWanted;
}

void IcoImage::DecodeDibEntry(ImageReader& in) {
    const int64_t headerStart = in.Tell();
    BITMAPINFOHEADER h;
    if (!BmpImage::ReadInfoHeader(in, h)) Fail(kReadError);
    if (h.biSize < kInfoHeaderSize || h.biCompression != BI_RGB) Fail(kUnsupported);
    const int32_t bitCount = h.biBitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) {
        Fail(kUnsupported);
    }
    // The header counts the colour rows and the mask rows together.
    const int64_t width = h.biWidth;
    const int64_t height = h.biHeight / 2;
    const int64_t fullPalette = bitCount <= 8 ? int64_t{1} << bitCount : 0;
    // A count of 0, or one not below the full palette, means the full palette: at 8 bits, 16 gives
    // 16 entries and 300 gives 256. At 24 or 32 bits there are none, whatever the header says.
    const int64_t entries =
        h.biClrUsed != 0 && h.biClrUsed < fullPalette ? int64_t{h.biClrUsed} : fullPalette;
    if (width > 0 && height > 0) {
        if (!ImageLimits::FitsImage(width, height)) Fail(kTextImageTooLarge);
        // For 32 x 32 at 4 bits: 16 * 4 + 16 * 32 + 4 * 32 = 704 bytes. The mask is counted even
        // for a 32-bit picture whose alpha leaves it unread.
        const int64_t needed =
            entries * 4 + RowStrideFor(width, bitCount) * height + MaskStride(width) * height;
        if (!in.Seek(headerStart + h.biSize) || !in.Holds(needed)) Fail(kReadError);
    }
    // 32-bit pixels are split: colours go into 24-bit rows, the fourth byte into the alpha plane.
    CreateImage(width, height, bitCount == 32 ? 24 : bitCount);

    for (int64_t i = 0; i < entries; ++i) {
        uint8_t e[4];
        in.ReadBytes(e, sizeof e);
        GetPalette()[i] = RGBQUAD{e[0], e[1], e[2], e[3]};
    }
    const bool alphaChannel = bitCount == 32 ? ReadColourAndAlpha(in) : ReadColourRows(in);
    // The palette and colour reads are not checked one by one; a short one is caught here, before
    // the mask.
    if (!in.Ok()) Fail(kReadError);
    if (!alphaChannel) ReadMask(in);
}

bool IcoImage::ReadColourRows(ImageReader& in) {
    in.ReadBytes(GetBits(), static_cast<int64_t>(GetRowStride()) * GetHeight());
    return false;
}

bool IcoImage::ReadColourAndAlpha(ImageReader& in) {
    // Blue, green, red and alpha; icons whose alpha bytes are all zero use the mask.
    if (!CreateAlphaPlane()) Fail(kTextCantAllocate);
    const int32_t width = GetWidth();
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    bool alphaChannel = false;
    for (int32_t y = 0; y < GetHeight(); ++y) {
        in.ReadBytes(row.data(), static_cast<int64_t>(row.size()));
        uint8_t* to = GetRow(y);
        for (int32_t x = 0; x < width; ++x) {
            std::memcpy(to + 3 * x, &row[4 * static_cast<size_t>(x)], 3);
            SetAlpha(x, y, row[4 * static_cast<size_t>(x) + 3]);
            // One alpha byte that is not zero, anywhere in the picture, is enough.
            alphaChannel = alphaChannel || row[4 * static_cast<size_t>(x) + 3] != 0;
        }
    }
    return alphaChannel;
}

void IcoImage::ReadMask(ImageReader& in) {
    // Mask bit 1: transparent. A mask without any set bit leaves the picture opaque.
    const int32_t width = GetWidth();
    std::vector<uint8_t> mask(static_cast<size_t>(MaskStride(width)));
    if (!CreateAlphaPlane()) Fail(kTextCantAllocate);
    bool anyTransparent = false;
    for (int32_t y = 0; y < GetHeight(); ++y) {
        if (!in.ReadBytes(mask.data(), static_cast<int64_t>(mask.size()))) Fail(kReadError);
        for (int32_t x = 0; x < width; ++x) {
            // The leftmost pixel is the high bit: x = 10 is bit 5 of byte 1.
            const bool transparent = (mask[static_cast<size_t>(x >> 3)] >> (7 - (x & 7))) & 1;
            SetAlpha(x, y, transparent ? 0 : 255);
            anyTransparent = anyTransparent || transparent;
        }
    }
    if (!anyTransparent) DeleteAlphaPlane();
}

void IcoImage::EncodeImage(ImageStream& stream) {
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    if (GetBitCount() > 8 || !GetPalette() || width > kLargestSavedSide ||
        height > kLargestSavedSide) {
        Fail(kCantSave);
    }
    const uint32_t entries = GetPaletteEntries();
    const uint32_t stride = GetRowStride();
    const uint32_t colourBytes = stride * static_cast<uint32_t>(height);
    const uint32_t maskStride = static_cast<uint32_t>(MaskStride(width));
    const uint32_t maskBytes = maskStride * static_cast<uint32_t>(height);

    ImageStreamFile file(stream);
    RecordWriter writer(file);
    writer.U16(0);
    writer.U16(1);
    writer.U16(1);
    writer.U8(static_cast<uint8_t>(width));
    writer.U8(static_cast<uint8_t>(height));
    writer.U8(static_cast<uint8_t>(entries));  // 256 colours are written as 0
    writer.U8(0);
    writer.U16(0);
    writer.U16(static_cast<uint16_t>(GetBitCount()));
    // The size comes ahead of the bytes it counts, so this sum must match what is written below:
    // header, palette, colour rows and mask.
    writer.U32(colourBytes + GetPaletteSize() + kInfoHeaderSize + maskBytes);
    writer.U32(kDirectoryHeaderSize + kEntrySize);

    BITMAPINFOHEADER h;
    h.biSize = kInfoHeaderSize;
    h.biWidth = width;
    h.biHeight = height * 2;
    h.biPlanes = 1;
    h.biBitCount = static_cast<uint16_t>(GetBitCount());
    h.biSizeImage = colourBytes;
    uint8_t header[kInfoHeaderSize];
    StoreInfoHeader(h, header);
    writer.WriteBytes(header, sizeof header);
    writer.WriteBytes(GetPalette(), GetPaletteSize());
    writer.WriteBytes(GetBits(), colourBytes);

    // Transparent: an entry without alpha in a palette that carries alpha, the transparent
    // colour, or a pixel less than half opaque in the alpha plane.
    const bool paletteAlpha = HasPaletteAlpha();
    const bool keyed = info_.transparentIndex != -1;
    const RGBQUAD transparent = GetTransparentColor();
    const uint8_t* plane = GetAlphaPlane();
    std::vector<uint8_t> mask(maskStride);
    for (int32_t y = 0; y < height; ++y) {
        // Bits are only set below, so those of the row before must be cleared first.
        std::fill(mask.begin(), mask.end(), uint8_t{0});
        const uint8_t* rowAlpha = plane ? plane + static_cast<size_t>(y) * width : nullptr;
        for (int32_t x = 0; x < width; ++x) {
            const RGBQUAD color = GetPixelColor(x, y);
            const bool clear = rowAlpha && ScaledAlpha(rowAlpha[x], GetAlphaMax()) < kHalfOpaque;
            if (clear || (paletteAlpha && color.rgbReserved == 0) ||
                (keyed && color == transparent)) {
                mask[static_cast<size_t>(x >> 3)] |= static_cast<uint8_t>(0x80 >> (x & 7));
            }
        }
        writer.WriteBytes(mask.data(), maskStride);
    }
    if (!writer.Ok()) Fail(kTextWriteError);
}
