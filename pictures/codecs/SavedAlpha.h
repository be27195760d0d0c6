#pragma once

#include <cstdint>
#include <vector>

#include "pictures/codecs/DibImage.h"

// The alpha values a picture is saved with, for the formats that keep them.

// An alpha plane's value as saved: scaled by the picture's alpha maximum.
inline uint8_t ScaledAlpha(uint8_t alpha, uint8_t alphaMax) {
    return static_cast<uint8_t>(alpha * alphaMax / 255);
}

// The alpha of a palette picture's pixels, from its alpha plane (scaled), its palette's alpha
// values and its transparent index, held as the alpha values of palette entries. Where every
// pixel of an index has the same alpha, the entries are the picture's own; otherwise each
// index and alpha met gets an entry of its own and the pixels take 8-bit indices to them.
struct PaletteAlpha {
    std::vector<RGBQUAD> entries;  // the reserved byte is the entry's alpha
    bool renumbered = false;
    bool fits = true;  // false: more than 256 pairs of index and alpha
    // With renumbering: the entry of (index << 8) | alpha, -1 where none.
    std::vector<int16_t> entryOf;

    // Every pixel opaque: the picture's own palette says all there is.
    bool Opaque() const {
        if (renumbered || !fits) return false;
        for (const RGBQUAD& entry : entries) {
            if (entry.rgbReserved != 255) return false;
        }
        return true;
    }
    uint8_t NewIndex(uint8_t index, uint8_t alpha) const {
        return static_cast<uint8_t>(entryOf[(size_t{index} << 8) | alpha]);
    }
};

// The alpha a palette picture's pixel (x of a row and its alpha-plane row, null without a
// plane) is saved with.
uint8_t PalettePixelAlpha(const DibImage& image, uint8_t index, const uint8_t* rowAlpha, int64_t x);
PaletteAlpha PlanPaletteAlpha(const DibImage& image);
