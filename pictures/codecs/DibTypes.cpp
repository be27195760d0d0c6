/*
 * Converts the info header between its struct and 40 little-endian bytes at fixed offsets, so the
 * two functions must keep the same layout, and callers must supply all 40 bytes.
 */
#include "pictures/codecs/DibTypes.h"

#include "platform/LittleEndian.h"

void StoreInfoHeader(const BITMAPINFOHEADER& h, uint8_t* b) {
    le::Put32(b + 0, h.biSize);
    // Signed fields keep their bit pattern: a width of -1 is stored as four 0xFF bytes and loads
    // as -1 again.
    le::Put32(b + 4, static_cast<uint32_t>(h.biWidth));
    le::Put32(b + 8, static_cast<uint32_t>(h.biHeight));
    le::Put16(b + 12, h.biPlanes);
    le::Put16(b + 14, h.biBitCount);
    le::Put32(b + 16, h.biCompression);
    le::Put32(b + 20, h.biSizeImage);
    le::Put32(b + 24, static_cast<uint32_t>(h.biXPelsPerMeter));
    le::Put32(b + 28, static_cast<uint32_t>(h.biYPelsPerMeter));
    le::Put32(b + 32, h.biClrUsed);
    le::Put32(b + 36, h.biClrImportant);
}

BITMAPINFOHEADER LoadInfoHeader(const uint8_t* b) {
    BITMAPINFOHEADER h;
    h.biSize = le::Get32(b + 0);
    h.biWidth = static_cast<int32_t>(le::Get32(b + 4));
    h.biHeight = static_cast<int32_t>(le::Get32(b + 8));
    // Two 16-bit fields share bytes 12 to 15, so the next one starts at 16.
    h.biPlanes = le::Get16(b + 12);
    h.biBitCount = le::Get16(b + 14);
    h.biCompression = le::Get32(b + 16);
    h.biSizeImage = le::Get32(b + 20);
    h.biXPelsPerMeter = static_cast<int32_t>(le::Get32(b + 24));
    h.biYPelsPerMeter = static_cast<int32_t>(le::Get32(b + 28));
    h.biClrUsed = le::Get32(b + 32);
    h.biClrImportant = le::Get32(b + 36);
    return h;
}
