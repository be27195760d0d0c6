// Drawing a DibImage into a device context, and taking a picture from a bitmap.
#include <algorithm>
#include <memory>

#include "pictures/codecs/DibImage.h"
#include "platform/DeviceContext.h"
#include "platform/GdiTypes.h"

namespace {

constexpr char kGetDibitsFailed[] = "GetDIBits failed";

// Packs a colour as an opaque bitmap word: red 1, green 2, blue 3 give 0xFF010203. The reserved
// byte is dropped.
uint32_t Word(RGBQUAD c) {
    return 0xFF000000u | (uint32_t{c.rgbRed} << 16) | (uint32_t{c.rgbGreen} << 8) | c.rgbBlue;
}

// The part of the device that drawing can reach: its surface, cut by its clip.
RECT ClipBox(const DeviceContext& dc) {
    RECT box{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)};
    // Without a clip region the whole surface counts. A clip that misses the surface leaves left
    // >= right or top >= bottom, and this carries over into the area Draw computes.
    if (dc.GetClipRegion()) {
        const RECT clip = dc.GetClipRegion()->BoundingBox();
        box = RECT{std::max(box.left, clip.left), std::max(box.top, clip.top),
                   std::min(box.right, clip.right), std::min(box.bottom, clip.bottom)};
    }
    return box;
}

// Copies a bitmap to the device through a memory context, as the device expects pixels to
// arrive.
void Blit(DeviceContext& dc, int32_t x, int32_t y, BitmapPtr pixels) {
    std::unique_ptr<DeviceContext> memory = dc.CreateCompatibleDC();
    // Size is read first, because the move below gives the bitmap away.
    const int32_t width = pixels->Width();
    const int32_t height = pixels->Height();
    memory->SelectBitmap(std::move(pixels));
    dc.BitBlt(x, y, width, height, memory.get(), 0, 0, SRCCOPY);
}

}  // namespace

bool DibImage::CreateFromBitmap(const Bitmap* bitmap) {
    // Done before the null test, so that a null bitmap also leaves the image empty. That case sets
    // no error text; a failed Create does.
    dib_.Reset();
    if (!bitmap) return false;
    const int32_t width = bitmap->Width();
    const int32_t height = bitmap->Height();
    if (!Create(width, height, 24, kImageBmp)) {
        SetLastError(kGetDibitsFailed);
        return false;
    }
    for (int32_t y = 0; y < height; ++y) {
        // Bitmap rows run from the top, DIB rows from the bottom: with height 10, DIB row 0 is
        // read from bitmap row 9.
        const uint32_t* from = bitmap->Row(height - 1 - y);
        uint8_t* to = GetRow(y);
        for (int32_t x = 0; x < width; ++x) {
            // The low byte of a word is blue, then green and red; the top byte is dropped, as the
            // picture has 24 bits.
            to[3 * x] = static_cast<uint8_t>(from[x]);
            to[3 * x + 1] = static_cast<uint8_t>(from[x] >> 8);
            to[3 * x + 2] = static_cast<uint8_t>(from[x] >> 16);
        }
    }
    return true;
}

int DibImage::Draw(DeviceContext* dc, int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t xSrc,
                   int32_t ySrc) {
    if (IsEmpty() || !dc || cx == 0 || cy == 0 || !IsEnabled()) return 0;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    if (cx < 0) cx = width;
    if (cy < 0) cy = height;

    // Any of these can let the device's content show through, which needs the slower path that
    // reads the device first. alphaMax is applied only on that path.
    const bool blended = info_.transparentIndex != -1 || HasAlphaPlane() || GetAlphaInPalette();
    if (!blended) {
        // The part of the source rectangle (top-down picture coordinates) that lies in the
        // picture is copied; the rest of the destination is left alone.
        const int64_t left = std::max<int64_t>(xSrc, 0);
        const int64_t top = std::max<int64_t>(ySrc, 0);
        // Summed in 64 bits, since xSrc + cx may exceed 32. With xSrc = -5, cx = 20 and width 10,
        // columns 0 to 9 are copied and land at x + 5.
        const int64_t right = std::min<int64_t>(int64_t{xSrc} + cx, width);
        const int64_t bottom = std::min<int64_t>(int64_t{ySrc} + cy, height);
        // A source rectangle wholly beside the picture counts as drawn.
        if (left >= right || top >= bottom) return 1;
        auto pixels = std::make_shared<Bitmap>(static_cast<int>(right - left),
                                               static_cast<int>(bottom - top));
        for (int64_t py = top; py < bottom; ++py) {
            uint32_t* to = pixels->Row(static_cast<int>(py - top));
            const int64_t row = height - 1 - py;
            for (int64_t px = left; px < right; ++px) to[px - left] = Word(GetPixelColor(px, row));
        }
        Blit(*dc, static_cast<int32_t>(x + (left - xSrc)), static_cast<int32_t>(y + (top - ySrc)),
             std::move(pixels));
        return 1;
    }

    const RECT clip = ClipBox(*dc);
    // Limited to the clip, so that only reachable pixels are read back and blended.
    const RECT area{std::max(x, clip.left), std::max(y, clip.top),
                    static_cast<int32_t>(std::min<int64_t>(int64_t{x} + cx, clip.right)),
                    static_cast<int32_t>(std::min<int64_t>(int64_t{y} + cy, clip.bottom))};
    if (area.IsEmpty()) return 0;

    // What the device shows there now, blended with the picture and put back.
    auto pixels = std::make_shared<Bitmap>(area.Width(), area.Height());
    {
        // The inner scope ends this context before the pixels are changed and before Blit selects
        // the same bitmap into another one.
        std::unique_ptr<DeviceContext> memory = dc->CreateCompatibleDC();
        memory->SelectBitmap(pixels);
        memory->BitBlt(0, 0, area.Width(), area.Height(), dc, area.left, area.top, SRCCOPY);
    }
    const bool transparency = info_.transparentIndex != -1;
    const RGBQUAD transparent = GetTransparentColor();
    const bool palette = GetBitCount() <= 8;
    for (int32_t yd = area.top; yd < area.bottom; ++yd) {
        uint32_t* destination = pixels->Row(yd - area.top);
        for (int32_t xd = area.left; xd < area.right; ++xd) {
            const int64_t px = int64_t{xSrc} + (xd - x);
            const int64_t py = int64_t{ySrc} + (yd - y);
            // Here and at the later skips the pixel keeps what was read from the device.
            if (!IsInside(px, py)) continue;
            const int64_t row = height - 1 - py;
            int alpha = HasAlphaPlane() ? GetAlpha(px, row) : 255;
            // Adding 1 lets a shift replace the division by 255: alphaMax 255 leaves alpha
            // unchanged, and 127 turns 255 into 128 * 255 >> 8 = 127.
            alpha = ((info_.alphaMax + 1) * alpha) >> 8;
            RGBQUAD color;
            if (palette) {
                color = GetPaletteColor(GetPixelIndex(px, row));
                // The entry's own alpha multiplies the result so far, by the same rule; an entry
                // with 0 makes the pixel vanish.
                if (GetAlphaInPalette()) alpha = ((color.rgbReserved + 1) * alpha) >> 8;
            } else {
                color = GetPixelColor(px, row);
                color.rgbReserved = 0;
            }
            // Colours are compared, not indices, so another palette entry equal to the transparent
            // one is skipped too.
            if (transparency && color == transparent) continue;
            uint32_t& d = destination[xd - area.left];
            if (alpha == 0) continue;
            // Full alpha is copied directly, because the mix below divides by 256 and would turn
            // 255 into 254.
            if (alpha == 255) {
                d = Word(color);
                continue;
            }
            // Weights the old and new channel: under 200, over 100 and alpha 128 give (200 * 127 +
            // 100 * 128) >> 8 = 149. The mask isolates one channel of the shifted word, and the
            // result fits in a byte, so the channels can be joined without overlap.
            const auto mix = [alpha](uint32_t under, uint8_t over) {
                return ((under & 0xFF) * (255 - alpha) + over * alpha) >> 8;
            };
            d = 0xFF000000u | (mix(d >> 16, color.rgbRed) << 16) |
                (mix(d >> 8, color.rgbGreen) << 8) | mix(d, color.rgbBlue);
        }
    }
    Blit(*dc, area.left, area.top, std::move(pixels));
    return 1;
}
