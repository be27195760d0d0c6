/*
 * Works out how a palette picture's transparency can be saved as alpha values of palette entries.
 * The planner asks for each pixel's alpha, first trying to keep the picture's own indices, and
 * numbers new entries only once an index shows two different alphas. A saver using the new numbers
 * must compute a pixel's alpha with the same function, since the lookup table holds only the pairs
 * met here.
 */
#include "pictures/codecs/SavedAlpha.h"

#include <algorithm>
#include <iterator>

#include "pictures/codecs/PixelIndex.h"

namespace {

constexpr size_t kPairs = 256 * 256;
constexpr int kMostEntries = 256;

}  // namespace

uint8_t PalettePixelAlpha(const DibImage& image, uint8_t index, const uint8_t* rowAlpha,
                          int64_t x) {
    // The transparent index wins over both other sources. Otherwise they multiply: a scaled plane
    // value of 128 and an entry alpha of 128 give 128 * 128 / 255 = 64.
    if (image.GetTransparentIndex() == index) return 0;
    unsigned alpha = rowAlpha ? ScaledAlpha(rowAlpha[x], image.GetAlphaMax()) : 255;
    if (image.GetAlphaInPalette()) alpha = alpha * image.GetPaletteColor(index).rgbReserved / 255;
    return static_cast<uint8_t>(alpha);
}

PaletteAlpha PlanPaletteAlpha(const DibImage& image) {
    PaletteAlpha plan;
    const int64_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    const int bitCount = image.GetBitCount();
    const uint8_t* plane = image.GetAlphaPlane();
    const uint32_t entries = image.GetPaletteEntries();
    plan.entries.assign(image.GetPalette(), image.GetPalette() + entries);
    // Entries that no pixel uses stay at 255, so they cannot make Opaque() false.
    for (RGBQUAD& entry : plan.entries) entry.rgbReserved = 255;

    // First as the picture's own entries: one alpha for all pixels of an index.
    int alphaOf[256];
    // -1 marks an index not met yet, as 0 is a valid alpha.
    std::fill(std::begin(alphaOf), std::end(alphaOf), -1);
    bool consistent = true;
    for (int32_t y = 0; y < height && consistent; ++y) {
        const uint8_t* row = image.GetRow(y);
        const uint8_t* rowAlpha = plane ? plane + static_cast<size_t>(y) * width : nullptr;
        for (int64_t x = 0; x < width; ++x) {
            const uint8_t index = PixelIndex::Get(row, x, bitCount);
            const int alpha = PalettePixelAlpha(image, index, rowAlpha, x);
            if (alphaOf[index] >= 0 && alphaOf[index] != alpha) {
                consistent = false;
                break;
            }
            alphaOf[index] = alpha;
        }
    }
    if (consistent) {
        for (uint32_t i = 0; i < entries; ++i) {
            if (alphaOf[i] >= 0) plan.entries[i].rgbReserved = static_cast<uint8_t>(alphaOf[i]);
        }
        return plan;
    }

    // Else one entry for each index and alpha met, in the order they are met.
    plan.renumbered = true;
    plan.entries.clear();
    // Index 3 with alpha 128 has slot 3 * 256 + 128 = 896.
    plan.entryOf.assign(kPairs, -1);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = image.GetRow(y);
        const uint8_t* rowAlpha = plane ? plane + static_cast<size_t>(y) * width : nullptr;
        for (int64_t x = 0; x < width; ++x) {
            const uint8_t index = PixelIndex::Get(row, x, bitCount);
            const uint8_t alpha = PalettePixelAlpha(image, index, rowAlpha, x);
            int16_t& entry = plan.entryOf[(size_t{index} << 8) | alpha];
            if (entry >= 0) continue;
            // Tested only for a new pair, so exactly 256 pairs still fit; at the 257th the table
            // is left incomplete and must not be used for lookups.
            if (plan.entries.size() == kMostEntries) {
                plan.fits = false;
                return plan;
            }
            entry = static_cast<int16_t>(plan.entries.size());
            RGBQUAD colour = image.GetPaletteColor(index);
            colour.rgbReserved = alpha;
            plan.entries.push_back(colour);
        }
    }
    return plan;
}
