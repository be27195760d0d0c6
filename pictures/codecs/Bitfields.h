#pragma once

#include <cstdint>

// One colour channel of a 16- or 32-bit pixel, given by its mask. The masked bits are moved
// down to bit 0 and scaled to 8 bits (a 5-bit 31 becomes 248); no shift is ever negative,
// whatever the mask.
class ChannelMask {
public:
    explicit ChannelMask(uint32_t mask);
    uint8_t Extract(uint32_t pixel) const;

private:
    uint32_t mask_;
    int shift_ = 0;
    int width_ = 0;
};

struct ChannelMasks {
    ChannelMask red;
    ChannelMask green;
    ChannelMask blue;
};

// Converts width pixels of a 16- or 32-bit row to blue, green, red bytes. Pixels go from the
// last to the first, so that `to` may be the very buffer `from` points into when it widens
// 16-bit pixels.
void UnpackBitfieldRow(const uint8_t* from, uint8_t* to, int32_t width, int32_t bitCount,
                       const ChannelMasks& masks);
