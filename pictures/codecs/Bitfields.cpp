/*
 * Turns 16- and 32-bit pixels into 24-bit ones by channel masks. Each mask is reduced once to a
 * shift and a width, which are then applied to every pixel of a row.
 */
#include "pictures/codecs/Bitfields.h"

#include <bit>

#include "pictures/codecs/DibImage.h"
#include "platform/LittleEndian.h"

ChannelMask::ChannelMask(uint32_t mask) : mask_(mask) {
    // An empty mask keeps shift and width 0, so Extract gives 0 for it.
    if (mask == 0) return;
    shift_ = std::countr_zero(mask);
    // The width runs from the lowest to the highest set bit, gaps included: 0x7C00 gives shift 10
    // and width 5.
    width_ = std::bit_width(mask >> shift_);
}

uint8_t ChannelMask::Extract(uint32_t pixel) const {
    const uint32_t value = (pixel & mask_) >> shift_;
    // Wide channels keep their top 8 bits: a 10-bit 1023 becomes 255.
    if (width_ >= 8) return static_cast<uint8_t>(value >> (width_ - 8));
    return static_cast<uint8_t>(value << (8 - width_));
}

void UnpackBitfieldRow(const uint8_t* from, uint8_t* to, int32_t width, int32_t bitCount,
                       const ChannelMasks& masks) {
    const int bytes = bitCount == 16 ? 2 : 4;
    for (int32_t x = width - 1; x >= 0; --x) {
        const uint8_t* p = from + static_cast<int64_t>(x) * bytes;
        const uint32_t pixel = bytes == 2 ? le::Get16(p) : le::Get32(p);
        uint8_t* q = to + static_cast<int64_t>(x) * 3;
        q[0] = masks.blue.Extract(pixel);
        q[1] = masks.green.Extract(pixel);
        q[2] = masks.red.Extract(pixel);
    }
}

void DibImage::UnpackBitfields(const uint8_t* source, uint32_t redMask, uint32_t greenMask,
                               uint32_t blueMask, int32_t bitCount) {
    if (!source || GetBitCount() != 24 || (bitCount != 16 && bitCount != 32)) return;
    const ChannelMasks masks{ChannelMask(redMask), ChannelMask(greenMask), ChannelMask(blueMask)};
    const int32_t width = GetWidth();
    const int64_t sourceStride = RowStrideFor(width, bitCount);
    // Rows also go last to first, so 16-bit rows at the start of the image's own buffer can be
    // widened in place.
    for (int32_t y = GetHeight() - 1; y >= 0; --y) {
        UnpackBitfieldRow(source + sourceStride * y, GetRow(y), width, bitCount, masks);
    }
}
