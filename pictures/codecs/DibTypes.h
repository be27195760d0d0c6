#pragma once

#include <cstdint>

// The plain records of a packed device-independent bitmap: the 40-byte info header and the
// 4-byte palette entry. Both are stored little-endian, field by field.

struct RGBQUAD {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;
    friend bool operator==(const RGBQUAD&, const RGBQUAD&) = default;
};
static_assert(sizeof(RGBQUAD) == 4, "RGBQUAD is a 4-byte palette entry");

constexpr RGBQUAD MakeRgbQuad(uint8_t red, uint8_t green, uint8_t blue, uint8_t reserved = 0) {
    return RGBQUAD{blue, green, red, reserved};
}

// Compression codes of the info header.
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;

struct BITMAPINFOHEADER {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
    friend bool operator==(const BITMAPINFOHEADER&, const BITMAPINFOHEADER&) = default;
};

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCoreHeaderSize = 12;

// The header as its 40 stored bytes, and back.
void StoreInfoHeader(const BITMAPINFOHEADER& header, uint8_t* bytes);
BITMAPINFOHEADER LoadInfoHeader(const uint8_t* bytes);
