#pragma once

#include <cstdint>
#include <string>

#include "platform/GdiTypes.h"

// A module's bitmap as the editor shows it: the packed device-independent bitmap (40-byte info
// header or a larger one, colour table, uncompressed rows of 1, 4 or 8 bits per pixel) made into
// a bitmap, with every colour-table entry equal to from shown as to. Null when the bytes are not
// such a bitmap, with the reason in error; nothing is read beyond byteCount.
BitmapPtr CreateMappedBitmap(const uint8_t* bytes, uint32_t byteCount, COLORREF from, COLORREF to,
                             std::string* error = nullptr);
