// Flipping, mirroring and quarter turns of DibImage. Each builds the turned picture in a new
// image and takes it over, so a failure leaves the picture as it was.
#include <algorithm>
#include <cstring>

#include "pictures/codecs/DibImage.h"

// Whole rows are moved, stride and all, so this works at every bit depth without looking at
// pixels. In a picture of height 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
bool DibImage::Flip() {
    if (IsEmpty()) return false;
    DibImage flipped(info_.format);
    flipped.Copy(*this, false, false, true);
    // A copy that came out without the alpha plane of this picture is refused, so transparency
    // isn't silently lost.
    if (flipped.IsEmpty() || HasAlphaPlane() != flipped.HasAlphaPlane()) return false;
    const int32_t height = GetHeight();
    for (int32_t y = 0; y < height; ++y) {
        std::memcpy(flipped.GetRow(height - 1 - y), GetRow(y), info_.rowStride);
    }
    // The rows above hold pixels only; the plane in the copy is still in the old order and has to
    // be turned separately.
    if (flipped.HasAlphaPlane() && !flipped.FlipAlpha()) return false;
    TakeOver(flipped);
    return true;
}

bool DibImage::Mirror() {
    if (IsEmpty()) return false;
    DibImage mirrored(info_.format);
    mirrored.Copy(*this, false, false, true);
    if (mirrored.IsEmpty() || HasAlphaPlane() != mirrored.HasAlphaPlane()) return false;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* from = GetRow(y);
        uint8_t* to = mirrored.GetRow(y);
        switch (GetBitCount()) {
            case 8:
                std::reverse_copy(from, from + width, to);
                break;
            case 24:
                // Three bytes move as one unit, which keeps the channel order within a pixel. At
                // width 5, the pixel at byte 0 lands at byte 12.
                for (int32_t x = 0; x < width; ++x) {
                    std::memcpy(to + 3 * (width - 1 - x), from + 3 * x, 3);
                }
                break;
            default:
                // Below 8 bits several pixels share a byte, so reversing bytes would leave the
                // pixels inside each one in the old order.
                for (int32_t x = 0; x < width; ++x) {
                    mirrored.SetPixelIndex(width - 1 - x, y, GetPixelIndex(x, y));
                }
                break;
        }
    }
    if (mirrored.HasAlphaPlane() && !mirrored.MirrorAlpha()) return false;
    TakeOver(mirrored);
    return true;
}

bool DibImage::RotateLeft(DibImage* target) {
    return Rotate(target, true);
}

bool DibImage::RotateRight(DibImage* target) {
    return Rotate(target, false);
}

// The result goes to the target, or replaces this picture when the target is null. On failure
// neither is changed.
bool DibImage::Rotate(DibImage* target, bool counterClockwise) {
    if (IsEmpty()) return false;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    DibImage turned(info_.format);
    turned.CopyInfoIfEmpty(*this);
    if (!turned.Create(height, width, GetBitCount(), info_.format)) return false;
    turned.SetPalette(GetPalette(), GetPaletteEntries());
    // The plane must exist before the loop, because SetAlpha ignores writes when there is none.
    if (HasAlphaPlane() && !turned.CreateAlphaPlane()) return false;

    const bool palette = GetBitCount() <= 8;
    // (x, y) of the turned picture comes from (sx, sy) of this one.
    for (int32_t y = 0; y < width; ++y) {
        uint8_t* to = turned.GetRow(y);
        for (int32_t x = 0; x < height; ++x) {
            // Row 0 is the bottom one. For a 3 x 2 picture turned counterclockwise, (0, 0) comes
            // from (0, 1), so the top left corner moves to the bottom left; clockwise it comes
            // from (2, 0), the bottom right.
            const int32_t sx = counterClockwise ? y : width - 1 - y;
            const int32_t sy = counterClockwise ? height - 1 - x : x;
            if (palette) {
                turned.SetPixelIndex(x, y, GetPixelIndex(sx, sy));
            } else {
                std::memcpy(to + 3 * x, GetRow(sy) + 3 * sx, 3);
            }
            if (HasAlphaPlane()) turned.SetAlpha(x, y, GetAlpha(sx, sy));
        }
    }
    (target ? target : this)->TakeOver(turned);
    return true;
}
