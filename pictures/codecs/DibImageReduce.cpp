// Reducing a DibImage to 1, 4 or 8 bits per pixel, with or without error diffusion, and the
// standard palettes it uses when the caller gives none.
#include <algorithm>

#include "pictures/codecs/DibImage.h"
#include "pictures/codecs/StandardPalettes.h"

namespace {

uint8_t ClampChannel(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// A share of the error, divided with truncation toward zero before it is added.
RGBQUAD AddError(RGBQUAD c, const int error[3], int weight) {
    c.rgbRed = ClampChannel(c.rgbRed + error[0] * weight / 16);
    c.rgbGreen = ClampChannel(c.rgbGreen + error[1] * weight / 16);
    c.rgbBlue = ClampChannel(c.rgbBlue + error[2] * weight / 16);
    return c;
}

}  // namespace

void DibImage::SetStandardPalette() {
    if (IsEmpty()) return;
    if (GetBitCount() == 4) {
        SetPalette(StandardPalette16().data(), 16);
    } else if (GetBitCount() == 8) {
        SetPalette(StandardPalette256().data(), 256);
    }
}

bool DibImage::ReduceBitDepth(int32_t bitCount, bool diffuse, const RGBQUAD* palette) {
    if (IsEmpty() || GetBitCount() < bitCount) return false;
    if (GetBitCount() == bitCount) return true;
    const int32_t wanted = NormaliseBitCount(bitCount);
    if (wanted > 8) return false;

    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // A fresh picture: a transparent index, a resolution or a quality of the source means
    // nothing to the palette picture made from it (an index would name some palette entry).
    DibImage reduced(info_.format);
    if (!reduced.Create(width, height, wanted, info_.format)) return false;
    reduced.CopySelectionFrom(*this);
    reduced.CopyAlphaFrom(*this);
    if (palette) {
        reduced.SetPalette(palette, reduced.GetPaletteEntries());
    } else if (wanted == 1) {
        reduced.SetPaletteColor(0, 0, 0, 0);
        reduced.SetPaletteColor(1, 255, 255, 255);
    } else {
        reduced.SetStandardPalette();
    }

    for (int32_t y = 0; y < height; ++y) {
        // Another thread may ask the reduction to stop; the rows not reached stay index 0.
        if (info_.escape != 0) break;
        info_.progress = static_cast<int32_t>(int64_t{y} * 100 / height);
        for (int32_t x = 0; x < width; ++x) {
            const RGBQUAD c = GetPixelColor(x, y);
            reduced.SetPixelColor(x, y, c);
            if (!diffuse) continue;
            const RGBQUAD q = reduced.GetPixelColor(x, y);
            const int error[3] = {c.rgbRed - q.rgbRed, c.rgbGreen - q.rgbGreen,
                                  c.rgbBlue - q.rgbBlue};
            // Floyd-Steinberg's neighbours, with 2/16 where it has 3/16: the weights add up to
            // 14/16. Writes outside the picture are ignored.
            SetPixelColor(x + 1, y, AddError(GetPixelColor(x + 1, y), error, 7));
            SetPixelColor(x - 1, y + 1, AddError(GetPixelColor(x - 1, y + 1), error, 2));
            SetPixelColor(x, y + 1, AddError(GetPixelColor(x, y + 1), error, 4));
            SetPixelColor(x + 1, y + 1, AddError(GetPixelColor(x + 1, y + 1), error, 1));
        }
    }
    if (GetBitCount() == 1) {
        reduced.SetPaletteColor(0, 0, 0, 0);
        reduced.SetPaletteColor(1, 255, 255, 255);
    }
    reduced.info_.progress = info_.progress;
    reduced.info_.escape = info_.escape;
    TakeOver(reduced);
    return true;
}
