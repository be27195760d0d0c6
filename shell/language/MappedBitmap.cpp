/*
 * Turns a packed bitmap in memory into a Bitmap, replacing one colour on the way. The header is
 * checked first, then the sizes computed from it are held against the byte count, and only then
 * are the colour table and rows read. The colour is replaced in the table, not per pixel, so each
 * pixel is a plain lookup.
 */
#include "shell/language/MappedBitmap.h"

#include <vector>

#include "pictures/codecs/DibTypes.h"
#include "pictures/codecs/PixelIndex.h"
#include "shell/language/LanguageLimits.h"

namespace {

// Why the header cannot be shown, or null.
const char* CheckInfoHeader(const BITMAPINFOHEADER& h) {
    using language_limits::kMaxBitmapSide;
    if (h.biSize < kInfoHeaderSize) return "not a bitmap info header";
    if (h.biPlanes != 1 || (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8)) {
        return "not a bitmap with a colour table";
    }
    if (h.biCompression != BI_RGB) return "a compressed bitmap";
    if (h.biWidth <= 0 || h.biWidth > kMaxBitmapSide || h.biHeight == 0 ||
        h.biHeight < -kMaxBitmapSide || h.biHeight > kMaxBitmapSide) {
        return "a bitmap size out of range";
    }
    // Runs after the bit count is known to be 1, 4 or 8, so the shift gives 2, 16 or 256.
    if (h.biClrUsed > (1u << h.biBitCount)) return "more colours than the bits can index";
    return nullptr;
}

std::vector<COLORREF> MappedColourTable(const uint8_t* entries, uint32_t count, COLORREF from,
                                        COLORREF to) {
    std::vector<COLORREF> table(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = entries + 4 * i;  // blue, green, red, reserved
        const COLORREF colour = RGB(entry[2], entry[1], entry[0]);
        table[i] = colour == from ? to : colour;
    }
    return table;
}

}  // namespace

BitmapPtr CreateMappedBitmap(const uint8_t* bytes, uint32_t byteCount, COLORREF from, COLORREF to,
                             std::string* error) {
    auto fail = [error](const char* reason) {
        if (error) *error = reason;
        return nullptr;
    };
    if (!bytes || byteCount > language_limits::kMaxBitmapBytes) return fail("no bitmap bytes");
    if (byteCount < kInfoHeaderSize) return fail("a bitmap shorter than its header");
    const BITMAPINFOHEADER header = LoadInfoHeader(bytes);
    if (const char* reason = CheckInfoHeader(header)) return fail(reason);
    if (header.biSize > byteCount) return fail("a bitmap shorter than its header");

    // Zero stands for a full table, 256 entries at 8 bits.
    const uint32_t colours = header.biClrUsed ? header.biClrUsed : 1u << header.biBitCount;
    const int width = header.biWidth;
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    // Rows are padded to 4 bytes: 10 pixels at 4 bits are 40 bits, and (40 + 31) / 32 * 4 = 8
    // bytes. With a 40-byte header and 16 colours the pixels start at 104, and 16 such rows need
    // 232 bytes in all.
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * header.biBitCount + 31) / 32 * 4;
    const uint64_t pixelsAt = static_cast<uint64_t>(header.biSize) + 4 * colours;
    if (pixelsAt + rowBytes * height > byteCount) return fail("a bitmap shorter than its rows");

    const std::vector<COLORREF> table = MappedColourTable(bytes + header.biSize, colours, from, to);
    auto bitmap = std::make_shared<Bitmap>(width, height);
    for (int r = 0; r < height; ++r) {
        const uint8_t* row = bytes + pixelsAt + rowBytes * r;
        // A positive height means the bottom row is stored first: with height 16, row 0 goes to y
        // 15.
        const int y = header.biHeight > 0 ? height - 1 - r : r;
        for (int x = 0; x < width; ++x) {
            const uint8_t index = PixelIndex::Get(row, x, header.biBitCount);
            // An index past a short colour table has no colour; it shows as black.
            bitmap->SetPixel(x, y, index < table.size() ? table[index] : RGB(0, 0, 0));
        }
    }
    return bitmap;
}
