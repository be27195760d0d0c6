#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/GdiTypes.h"

// The bridge between drawn bitmaps and picture files. Every object that writes or reads a
// picture file (pictures, plots, number lines, formulas) reaches the codec layer through these;
// format is a codec code (0 BMP, 1 GIF, 2 JPEG, 3 PNG, 4 ICO, 5 TIFF, 6 TGA, 7 PCX, 8 by the
// path's extension).

// The bitmap as a picture file at path; GIF is reduced to the standard 8-bit palette first,
// without error diffusion. True when the file was written.
bool SaveBitmapAsPicture(const std::u16string& path, int format, const Bitmap& bitmap);
// The same file's bytes in memory; empty when it could not be made.
std::vector<uint8_t> EncodeBitmapAsPicture(const Bitmap& bitmap, int format);

// Decodes the picture file at path into a new bitmap of the picture's size, drawn over white;
// false, and the bitmap left alone, when the file cannot be read or decoded.
bool LoadPictureAsBitmap(const std::u16string& path, int format, BitmapPtr* bitmap);
// The same from a picture file's bytes; null when they cannot be decoded.
BitmapPtr DecodePictureBytes(const uint8_t* data, size_t size, int format);
