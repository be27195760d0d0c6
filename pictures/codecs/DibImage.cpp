/*
 * Holds a picture as one packed block (header, palette, rows) next to a separate header copy, an
 * information block and two optional byte planes, and gives pixel and palette access to it. Create
 * lays out the block; Copy duplicates one, TakeOver moves it and ShareBuffersOf borrows it. Pixel
 * and palette calls find their bytes through GetRow and GetPalette, which work from header_ and
 * info_.rowStride, so these must match the block whenever it exists. Without a block the size
 * getters give 0, so no coordinate is inside and the palette is null, which is how the accessors
 * cope with an empty image.
 */
#include "pictures/codecs/DibImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/PixelIndex.h"

namespace {

constexpr int32_t kDefaultDpi = 72;
constexpr uint8_t kDefaultJpegQuality = 75;
constexpr double kInchesPerMetre = 39.37007874015748;

// Rounds to the nearest whole number: 72 dpi gives 2834.6, stored as 2835. The clamp comes before
// the cast because converting a double outside the int32_t range is undefined.
int32_t PixelsPerMetre(int32_t dpi) {
    const double ppm = std::floor(dpi * kInchesPerMetre + 0.5);
    return static_cast<int32_t>(std::clamp(ppm, double{INT32_MIN}, double{INT32_MAX}));
}

}  // namespace

int32_t DibImage::NormaliseBitCount(int32_t bitCount) {
    if (bitCount <= 1) return 1;
    if (bitCount <= 4) return 4;
    if (bitCount <= 8) return 8;
    return 24;
}

DibImage::DibImage(uint32_t format) {
    Init(format);
}

// A constructor has no result to return, so a failed Create shows only as IsEmpty().
DibImage::DibImage(int32_t width, int32_t height, int32_t bitCount, uint32_t format) {
    Init(format);
    Create(width, height, bitCount, format);
}

DibImage::DibImage(const DibImage& source, bool copyPixels, bool copySelection, bool copyAlpha) {
    Init(source.info_.format);
    Copy(source, copyPixels, copySelection, copyAlpha);
}

DibImage::~DibImage() = default;

// Drops the buffers, then sets the fields whose cleared value of 0 would mean something else:
// transparentIndex 0 names an entry, enabled 0 draws nothing and alphaMax 0 makes every pixel
// fully transparent. The resolution is set last because it writes to both header_ and info_, which
// are cleared above.
void DibImage::Init(uint32_t format) {
    dib_.Reset();
    selection_.Reset();
    alpha_.Reset();
    header_ = BITMAPINFOHEADER{};
    header_.biSize = kInfoHeaderSize;
    info_ = DibImageInfo{};
    info_.format = format;
    info_.jpegQuality = kDefaultJpegQuality;
    info_.alphaMax = 255;
    info_.transparentIndex = -1;
    info_.enabled = 1;
    SetXDpi(kDefaultDpi);
    SetYDpi(kDefaultDpi);
}

uint8_t* DibImage::Create(int64_t width, int64_t height, int32_t bitCount, uint32_t format) {
    // The old block goes before any check, so each failure leaves the image empty; header_ and
    // info_ keep their earlier values then.
    dib_.Reset();
    if (!ImageLimits::FitsImage(width, height)) return nullptr;
    bitCount = NormaliseBitCount(bitCount);
    // A palette is always full size: 2, 16 or 256 entries, and none for 24 bits. biClrUsed takes
    // this number, so elsewhere biClrUsed == 0 serves as the test for a 24-bit image.
    const uint32_t entries = bitCount <= 8 ? 1u << bitCount : 0;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16 bytes
    // for 15 bytes of colour.
    const int64_t stride = RowStrideFor(width, bitCount);
    const int64_t imageSize = stride * height;
    if (!dib_.Allocate(static_cast<size_t>(kInfoHeaderSize + entries * 4 + imageSize))) {
        return nullptr;
    }

    header_.biSize = kInfoHeaderSize;
    header_.biWidth = static_cast<int32_t>(width);
    header_.biHeight = static_cast<int32_t>(height);
    header_.biPlanes = 1;
    header_.biBitCount = static_cast<uint16_t>(bitCount);
    header_.biCompression = BI_RGB;
    header_.biSizeImage = static_cast<uint32_t>(imageSize);
    header_.biClrUsed = entries;
    header_.biClrImportant = 0;
    info_.rowStride = static_cast<uint32_t>(stride);
    info_.format = format;
    DeleteSelection();
    DeleteAlphaPlane();
    info_.colorType = bitCount <= 8 ? kColorTypePalette : kColorTypeRgb;
    // The block starts with its own copy of the header, so header_ has to be complete before it is
    // stored.
    StoreInfoHeader(header_, dib_.Data());
    return dib_.Data();
}

void DibImage::Copy(const DibImage& source, bool copyPixels, bool copySelection, bool copyAlpha) {
    if (&source == this) return;
    // Comes before Create, which then overwrites row stride, format and colour type with the new
    // block's and stores the copied resolution in it. If Create fails, the information has been
    // copied all the same and the image is empty.
    CopyInfoFrom(source);
    if (!Create(source.GetWidth(), source.GetHeight(), source.GetBitCount(), source.info_.format)) {
        return;
    }
    if (copyPixels) {
        // Both blocks have the same layout, as Create was given the source's size and bit count,
        // so one copy brings header, palette and rows.
        std::memcpy(dib_.Data(), source.dib_.Data(), static_cast<size_t>(GetDibSize()));
    } else {
        SetPalette(source.GetPalette(), source.GetPaletteEntries());
    }
    if (copySelection && source.selection_.Data()) CopySelectionFrom(source);
    if (copyAlpha && source.alpha_.Data()) CopyAlphaFrom(source);
}

void DibImage::CopyInfoIfEmpty(const DibImage& source) {
    if (IsEmpty() && &source != this) CopyInfoFrom(source);
}

// Also brings the source's row stride and colour type, which describe the source's block until
// Create sets them anew.
void DibImage::CopyInfoFrom(const DibImage& source) {
    info_ = source.info_;
    // The header's resolution follows the information block's.
    header_.biXPelsPerMeter = source.header_.biXPelsPerMeter;
    header_.biYPelsPerMeter = source.header_.biYPelsPerMeter;
}

void DibImage::TakeOver(DibImage& source) {
    if (&source == this) return;
    header_ = source.header_;
    info_ = source.info_;
    dib_.TakeFrom(source.dib_);
    selection_.TakeFrom(source.selection_);
    alpha_.TakeFrom(source.alpha_);
    // The source gets cleared blocks, not Init's defaults: its transparentIndex is now 0 instead
    // of -1, and it counts as disabled.
    source.header_ = BITMAPINFOHEADER{};
    source.info_ = DibImageInfo{};
}

// Header and information are copied by value, the buffers are not. A later change to this view's
// information stays in the view, while writes to pixels or palette show in the source;
// EncodeStream therefore copies the transparent index back itself.
void DibImage::ShareBuffersOf(DibImage& source) {
    if (&source == this) return;
    header_ = source.header_;
    info_ = source.info_;
    dib_.Borrow(source.dib_);
    selection_.Borrow(source.selection_);
    alpha_.Borrow(source.alpha_);
}

uint8_t* DibImage::GetBits() const {
    if (!dib_.Data()) return nullptr;
    return dib_.Data() + header_.biSize + GetPaletteSize();
}

uint8_t* DibImage::GetRow(int32_t y) const {
    if (!dib_.Data() || y < 0 || y >= header_.biHeight) return nullptr;
    // Widened before the multiplication, so that a row offset in a large image isn't computed in
    // 32 bits.
    return GetBits() + static_cast<size_t>(y) * info_.rowStride;
}

RGBQUAD* DibImage::GetPalette() const {
    if (!dib_.Data() || header_.biClrUsed == 0) return nullptr;
    return reinterpret_cast<RGBQUAD*>(dib_.Data() + header_.biSize);
}

uint64_t DibImage::GetDibSize() const {
    if (!dib_.Data()) return 0;
    return uint64_t{header_.biSize} + GetPaletteSize() + header_.biSizeImage;
}

// Takes 64-bit coordinates so that callers can test a computed position before narrowing it; the
// casts to int32_t in the pixel calls rely on this test having passed.
bool DibImage::IsInside(int64_t x, int64_t y) const {
    return x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight();
}

// Outside the picture the transparent index is returned, or 0 if there is none, so reading past an
// edge yields background.
uint8_t DibImage::GetPixelIndex(int64_t x, int64_t y) const {
    if (!IsInside(x, y)) {
        return info_.transparentIndex >= 0 ? static_cast<uint8_t>(info_.transparentIndex) : 0;
    }
    return PixelIndex::Get(GetRow(static_cast<int32_t>(y)), x, header_.biBitCount);
}

void DibImage::SetPixelIndex(int64_t x, int64_t y, uint8_t index) {
    if (!IsInside(x, y)) return;
    PixelIndex::Set(GetRow(static_cast<int32_t>(y)), x, index, header_.biBitCount);
}

// Outside the picture this gives the same colour as GetTransparentColor, except that an empty
// image, whose bit count is 0, has no palette to look in and gives a zero entry when an index is
// set.
RGBQUAD DibImage::GetPixelColor(int64_t x, int64_t y) const {
    if (!IsInside(x, y)) {
        if (info_.transparentIndex >= 0 && GetBitCount() < 24) {
            return GetPaletteColor(static_cast<uint32_t>(info_.transparentIndex));
        }
        return info_.transparentColor;
    }
    if (header_.biClrUsed != 0) return GetPaletteColor(GetPixelIndex(x, y));
    const uint8_t* p = GetRow(static_cast<int32_t>(y)) + x * 3;
    // Pixels are stored blue, green, red, the order of RGBQUAD's fields. They have no fourth byte,
    // so the transparent colour's is used.
    return RGBQUAD{p[0], p[1], p[2], info_.transparentColor.rgbReserved};
}

void DibImage::SetPixelColor(int64_t x, int64_t y, RGBQUAD color) {
    if (!IsInside(x, y)) return;
    if (header_.biClrUsed != 0) {
        // A palette image can't hold a free colour: the pixel takes the closest entry and the
        // palette stays as it is.
        SetPixelIndex(x, y, NearestPaletteIndex(color));
        return;
    }
    uint8_t* p = GetRow(static_cast<int32_t>(y)) + x * 3;
    p[0] = color.rgbBlue;
    p[1] = color.rgbGreen;
    p[2] = color.rgbRed;
}

void DibImage::SetPixelColor(int64_t x, int64_t y, COLORREF color) {
    SetPixelColor(x, y, MakeRgbQuad(GetRValue(color), GetGValue(color), GetBValue(color)));
}

uint8_t DibImage::NearestPaletteIndex(RGBQUAD color) const {
    const RGBQUAD* palette = GetPalette();
    if (!palette) return 0;
    // Some entry is always chosen: no distance reaches this start.
    int32_t best = 200000;
    uint8_t bestIndex = 0;
    for (uint32_t i = 0; i < header_.biClrUsed; ++i) {
        const int32_t dr = palette[i].rgbRed - color.rgbRed;
        const int32_t dg = palette[i].rgbGreen - color.rgbGreen;
        const int32_t db = palette[i].rgbBlue - color.rgbBlue;
        // Squared distance over three channels, at most 3 * 255 * 255 = 195075. The reserved byte
        // doesn't count. Since only a smaller distance replaces the best one, the lowest index
        // wins a tie.
        const int32_t distance = dr * dr + dg * dg + db * db;
        if (distance == 0) return static_cast<uint8_t>(i);
        if (distance < best) {
            best = distance;
            bestIndex = static_cast<uint8_t>(i);
        }
    }
    return bestIndex;
}

void DibImage::SetPalette(const RGBQUAD* entries, uint32_t count) {
    RGBQUAD* palette = GetPalette();
    if (!entries || !palette) return;
    std::memcpy(palette, entries, std::min(count, header_.biClrUsed) * sizeof(RGBQUAD));
}

void DibImage::SetPaletteChannels(uint32_t count, const uint8_t* red, const uint8_t* green,
                                  const uint8_t* blue) {
    RGBQUAD* palette = GetPalette();
    if (!red || !palette) return;
    // The order matters: green falls back to red first, then blue to green. With red alone the
    // result is grey; with red and green, blue equals green.
    if (!green) green = red;
    if (!blue) blue = green;
    const uint32_t n = std::min(count, header_.biClrUsed);
    for (uint32_t i = 0; i < n; ++i) palette[i] = MakeRgbQuad(red[i], green[i], blue[i]);
}

void DibImage::SetPaletteTriples(const uint8_t* rgb, uint32_t count) {
    RGBQUAD* palette = GetPalette();
    if (!rgb || !palette) return;
    const uint32_t n = std::min(count, header_.biClrUsed);
    for (uint32_t i = 0; i < n; ++i) {
        palette[i] = MakeRgbQuad(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    }
}

void DibImage::SetPaletteColor(uint32_t index, uint8_t red, uint8_t green, uint8_t blue,
                               uint8_t alpha) {
    SetPaletteEntry(index, MakeRgbQuad(red, green, blue, alpha));
}

void DibImage::SetPaletteEntry(uint32_t index, RGBQUAD entry) {
    RGBQUAD* palette = GetPalette();
    if (palette && index < header_.biClrUsed) palette[index] = entry;
}

RGBQUAD DibImage::GetPaletteColor(uint32_t index) const {
    const RGBQUAD* palette = GetPalette();
    // An index past the palette gives a zero entry, which looks like black; GetPaletteRgb reports
    // that case by returning false.
    if (!palette || index >= header_.biClrUsed) return RGBQUAD{};
    return palette[index];
}

bool DibImage::GetPaletteRgb(uint32_t index, uint8_t& red, uint8_t& green, uint8_t& blue) const {
    const RGBQUAD* palette = GetPalette();
    if (!palette || index >= header_.biClrUsed) return false;
    red = palette[index].rgbRed;
    green = palette[index].rgbGreen;
    blue = palette[index].rgbBlue;
    return true;
}

void DibImage::SetGreyPalette() {
    RGBQUAD* palette = GetPalette();
    if (!palette || header_.biClrUsed < 2) return;
    // The steps divide evenly: 255 for 2 entries, 17 for 16 and 1 for 256, so the last entry is
    // white. Fewer than 2 entries would divide by zero, hence the test above.
    const auto step = static_cast<uint8_t>(255 / (header_.biClrUsed - 1));
    for (uint32_t i = 0; i < header_.biClrUsed; ++i) {
        const auto level = static_cast<uint8_t>(step * i);
        palette[i] = MakeRgbQuad(level, level, level);
    }
}

// True only if each entry equals its own index, so that a pixel's index is its grey level. The
// 16-entry ramp of SetGreyPalette fails at entry 1, which is 17.
bool DibImage::IsGrayScale() const {
    const RGBQUAD* palette = GetPalette();
    if (!palette) return false;
    for (uint32_t i = 0; i < header_.biClrUsed; ++i) {
        if (palette[i].rgbRed != i || palette[i].rgbGreen != i || palette[i].rgbBlue != i) {
            return false;
        }
    }
    return true;
}

// Exchanges two entries and renumbers the pixels that use them, so the picture looks the same. It
// visits every pixel and leaves transparentIndex alone; a caller moving the transparent entry has
// to update that.
void DibImage::SwapIndex(uint8_t a, uint8_t b) {
    RGBQUAD* palette = GetPalette();
    if (!palette || a >= header_.biClrUsed || b >= header_.biClrUsed || a == b) return;
    std::swap(palette[a], palette[b]);
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t index = GetPixelIndex(x, y);
            if (index == a) {
                SetPixelIndex(x, y, b);
            } else if (index == b) {
                SetPixelIndex(x, y, a);
            }
        }
    }
}

RGBQUAD DibImage::GetTransparentColor() const {
    if (GetBitCount() < 24 && info_.transparentIndex >= 0) {
        return GetPaletteColor(static_cast<uint32_t>(info_.transparentIndex));
    }
    return info_.transparentColor;
}

void DibImage::SwapRedBlue(uint8_t* row, int64_t length) const {
    if (!row || header_.biClrUsed != 0) return;
    const int64_t n = std::min<int64_t>(length, info_.rowStride);
    // Stops before an incomplete group: with n = 16 the last exchange is at i = 12 and byte 15
    // stays.
    for (int64_t i = 0; i + 2 < n; i += 3) std::swap(row[i], row[i + 2]);
}

void DibImage::SetLastError(std::string_view text) {
    // One byte is kept for the terminator; longer text is cut.
    const size_t n = std::min(text.size(), kLastErrorSize - 1);
    std::memcpy(info_.lastError, text.data(), n);
    info_.lastError[n] = '\0';
}

// The resolution is kept in two units, so both fields are set together.
void DibImage::SetXDpi(int32_t dpi) {
    info_.xDpi = dpi;
    header_.biXPelsPerMeter = PixelsPerMetre(dpi);
}

void DibImage::SetYDpi(int32_t dpi) {
    info_.yDpi = dpi;
    header_.biYPelsPerMeter = PixelsPerMetre(dpi);
}
