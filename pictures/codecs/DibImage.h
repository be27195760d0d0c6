#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pictures/codecs/DibTypes.h"
#include "pictures/codecs/ImageBuffer.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/WinTypes.h"

class Bitmap;
class CVFile;
class DeviceContext;
class ImageStream;

// Colour types; the values are PNG's colour-type bits.
constexpr uint8_t kColorTypePalette = 1;
constexpr uint8_t kColorTypeRgb = 2;
constexpr uint8_t kColorTypeRgbAlpha = 4;

constexpr size_t kLastErrorSize = 256;

// What an image knows beside its pixels. Copy, TakeOver and ShareBuffersOf move it as one
// unit; a cleared block is all zeros.
struct DibImageInfo {
    uint32_t rowStride = 0;  // bytes per pixel row, a multiple of 4
    uint32_t format = 0;     // ImageFormat
    uint8_t colorType = 0;
    char lastError[kLastErrorSize] = {};
    int32_t progress = 0;  // percent of rows done by a colour reduction
    int32_t escape = 0;    // non-zero asks a colour reduction to stop
    // -1: none. For a 24-bit image any other value switches transparency on, and the
    // transparent colour is the one used.
    int32_t transparentIndex = 0;
    RGBQUAD transparentColor;
    uint8_t jpegQuality = 0;
    int32_t frameWanted = 0;  // page, frame or icon to read
    int32_t frameCount = 0;
    int32_t frameDelay = 0;  // hundredths of a second
    int32_t xDpi = 0;
    int32_t yDpi = 0;
    RECT selectionBox;
    uint8_t alphaMax = 0;        // scales every alpha value when drawing and saving
    uint8_t alphaInPalette = 0;  // the palette's reserved bytes are alpha values
    uint8_t enabled = 0;         // a disabled image draws nothing
    int32_t frameX = 0;
    int32_t frameY = 0;
};

// An in-memory picture: a packed device-independent bitmap (40-byte info header, palette of
// RGBQUADs, pixel rows bottom row first, each padded to 4 bytes), the information block, and
// optional alpha and selection planes of width x height bytes in DIB row order.
//
// Coordinates: x from 0 at the left; y is the DIB row, 0 at the bottom.
//
// The codec classes derive from it; an encoder works on a view that borrows the buffers of
// the image being saved (ShareBuffersOf), so the view must not outlive that image.
class DibImage {
public:
    explicit DibImage(uint32_t format = kImageUnknown);
    DibImage(int32_t width, int32_t height, int32_t bitCount, uint32_t format);
    DibImage(const DibImage& source, bool copyPixels, bool copySelection, bool copyAlpha);
    virtual ~DibImage();
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;

    // --- Creation and copying.
    // A new DIB (palette cleared, pixels zero) with the bit count normalised to 1, 4, 8 or 24;
    // any planes are deleted. Null, and the image empty, when the size is not positive, too
    // large to hold, or cannot be allocated.
    uint8_t* Create(int64_t width, int64_t height, int32_t bitCount, uint32_t format);
    void Copy(const DibImage& source, bool copyPixels = true, bool copySelection = true,
              bool copyAlpha = true);
    void CopyInfoIfEmpty(const DibImage& source);
    // Takes the source's header, information and buffers; the source is left empty.
    void TakeOver(DibImage& source);
    // Sees the source's header, information and buffers without owning the buffers.
    void ShareBuffersOf(DibImage& source);

    // --- Access.
    bool IsEmpty() const { return dib_.Data() == nullptr; }
    bool IsBorrowing() const { return dib_.IsBorrowed(); }
    const BITMAPINFOHEADER& GetHeader() const { return header_; }
    int32_t GetWidth() const { return dib_.Data() ? header_.biWidth : 0; }
    int32_t GetHeight() const { return dib_.Data() ? header_.biHeight : 0; }
    int32_t GetBitCount() const { return dib_.Data() ? header_.biBitCount : 0; }
    uint32_t GetRowStride() const { return info_.rowStride; }
    uint32_t GetFormat() const { return info_.format; }
    uint8_t GetColorType() const { return info_.colorType; }
    const DibImageInfo& GetInfo() const { return info_; }

    // The packed DIB, null when empty.
    uint8_t* GetDib() const { return dib_.Data(); }
    uint8_t* GetBits() const;
    // A pixel row, 0 the bottom row; null outside the image.
    uint8_t* GetRow(int32_t y) const;
    RGBQUAD* GetPalette() const;
    uint32_t GetPaletteEntries() const { return dib_.Data() ? header_.biClrUsed : 0; }
    uint32_t GetPaletteSize() const { return GetPaletteEntries() * 4; }
    uint64_t GetDibSize() const;
    bool IsInside(int64_t x, int64_t y) const;

    uint8_t GetPixelIndex(int64_t x, int64_t y) const;
    void SetPixelIndex(int64_t x, int64_t y, uint8_t index);
    RGBQUAD GetPixelColor(int64_t x, int64_t y) const;
    void SetPixelColor(int64_t x, int64_t y, RGBQUAD color);
    void SetPixelColor(int64_t x, int64_t y, COLORREF color);
    uint8_t NearestPaletteIndex(RGBQUAD color) const;

    // The palette setters ignore a null source, an empty image and one without palette, and
    // never write past the palette.
    void SetPalette(const RGBQUAD* entries, uint32_t count);
    void SetPaletteChannels(uint32_t count, const uint8_t* red, const uint8_t* green = nullptr,
                            const uint8_t* blue = nullptr);
    void SetPaletteTriples(const uint8_t* rgb, uint32_t count);
    void SetPaletteColor(uint32_t index, uint8_t red, uint8_t green, uint8_t blue,
                         uint8_t alpha = 0);
    void SetPaletteEntry(uint32_t index, RGBQUAD entry);
    RGBQUAD GetPaletteColor(uint32_t index) const;
    bool GetPaletteRgb(uint32_t index, uint8_t& red, uint8_t& green, uint8_t& blue) const;
    void SetGreyPalette();
    bool IsGrayScale() const;
    void SwapIndex(uint8_t a, uint8_t b);
    RGBQUAD GetTransparentColor() const;
    // Exchanges the first and third byte of each 3-byte group of a row buffer, up to
    // min(length, row stride) bytes; only for images without palette.
    void SwapRedBlue(uint8_t* row, int64_t length) const;

    // --- Information.
    const char* GetLastError() const { return info_.lastError; }
    // Keeps at most 255 characters.
    void SetLastError(std::string_view text);
    int32_t GetTransparentIndex() const { return info_.transparentIndex; }
    void SetTransparentIndex(int32_t index) { info_.transparentIndex = index; }
    void SetTransparentColor(RGBQUAD color) { info_.transparentColor = color; }
    uint8_t GetJpegQuality() const { return info_.jpegQuality; }
    void SetJpegQuality(uint8_t quality) { info_.jpegQuality = quality > 100 ? 100 : quality; }
    int32_t GetFrameWanted() const { return info_.frameWanted; }
    void SetFrameWanted(int32_t frame) { info_.frameWanted = frame; }
    int32_t GetFrameCount() const { return info_.frameCount; }
    int32_t GetFrameDelay() const { return info_.frameDelay; }
    void SetFrameDelay(int32_t delay) { info_.frameDelay = delay; }
    POINT GetFrameOffset() const { return POINT{info_.frameX, info_.frameY}; }
    void SetFrameOffset(POINT offset) {
        info_.frameX = offset.x;
        info_.frameY = offset.y;
    }
    int32_t GetXDpi() const { return info_.xDpi; }
    int32_t GetYDpi() const { return info_.yDpi; }
    // Also set the header's pixels per metre.
    void SetXDpi(int32_t dpi);
    void SetYDpi(int32_t dpi);
    const RECT& GetSelectionBox() const { return info_.selectionBox; }
    void SetSelectionBox(const RECT& box) { info_.selectionBox = box; }
    uint8_t GetAlphaMax() const { return info_.alphaMax; }
    void SetAlphaMax(uint8_t alphaMax) { info_.alphaMax = alphaMax; }
    bool GetAlphaInPalette() const { return info_.alphaInPalette != 0; }
    void SetAlphaInPalette(bool on) { info_.alphaInPalette = on ? 1 : 0; }
    bool IsEnabled() const { return info_.enabled != 0; }
    void SetEnabled(bool on) { info_.enabled = on ? 1 : 0; }
    int32_t GetProgress() const { return info_.progress; }
    void SetProgress(int32_t percent) { info_.progress = percent; }
    int32_t GetEscape() const { return info_.escape; }
    void SetEscape(int32_t escape) { info_.escape = escape; }

    // --- Alpha and selection planes.
    bool HasAlphaPlane() const { return alpha_.Data() != nullptr; }
    uint8_t* GetAlphaPlane() const { return alpha_.Data(); }
    bool CreateAlphaPlane();
    void DeleteAlphaPlane();
    void FillAlpha(uint8_t value);
    void SetAlpha(int64_t x, int64_t y, uint8_t value);
    uint8_t GetAlpha(int64_t x, int64_t y) const;
    bool CopyAlphaFrom(const DibImage& source);
    bool FlipAlpha();
    bool MirrorAlpha();
    bool HasPaletteAlpha() const;
    uint8_t* GetSelection() const { return selection_.Data(); }
    void DeleteSelection();
    bool CopySelectionFrom(const DibImage& source);

    // --- Geometry. Each builds a new image and takes it over; false for an empty image or
    // without memory. A null target means this image.
    bool Flip();
    bool Mirror();
    bool RotateLeft(DibImage* target = nullptr);
    bool RotateRight(DibImage* target = nullptr);

    // Converts 16- or 32-bit rows (source stride ((width + 1) / 2) * 4 or width * 4) into this
    // 24-bit image's rows. Each channel is taken from its mask and scaled to 8 bits; the
    // 16-bit rows may lie in this image's own pixel buffer, since rows and pixels are
    // processed from the last to the first.
    void UnpackBitfields(const uint8_t* source, uint32_t redMask, uint32_t greenMask,
                         uint32_t blueMask, int32_t bitCount);

    // --- Colour reduction.
    // Converts the picture to 1, 4 or 8 bits (the bit count normalised as Create does) with
    // the given palette (2, 16 or 256 entries) or, without one, black and white or the
    // standard palette; each pixel takes the nearest entry, and with diffusion its error is
    // passed on to its neighbours. False for an empty picture or one of fewer bits than asked
    // for; true without change for one of exactly as many.
    bool ReduceBitDepth(int32_t bitCount, bool diffuse, const RGBQUAD* palette = nullptr);
    // The 16- or 256-colour standard palette for a 4- or 8-bit picture; others are left alone.
    void SetStandardPalette();

    // --- Other.
    // A 24-bit copy of the bitmap, format BMP; a null bitmap leaves the image empty.
    bool CreateFromBitmap(const Bitmap* bitmap);
    // Draws cx x cy pixels from (xSrc, ySrc), counted from the picture's top-left corner, at
    // (x, y); a negative cx or cy stands for the picture's width or height. 1 when drawn.
    int Draw(DeviceContext* dc, int32_t x, int32_t y, int32_t cx = -1, int32_t cy = -1,
             int32_t xSrc = 0, int32_t ySrc = 0);

    // kImageUnknown takes the format from the path's extension. False without a text when
    // the file cannot be opened; otherwise the codec's result.
    bool LoadFile(std::u16string_view path, uint32_t format);
    bool LoadFile(CVFile& file, uint32_t format);
    bool DecodeStream(ImageStream& stream, uint32_t format);
    bool SaveFile(std::u16string_view path, uint32_t format);
    bool SaveFile(CVFile& file, uint32_t format);
    bool EncodeStream(ImageStream& stream, uint32_t format);

    // The bit counts an image has: 1 or less gives 1, 2 to 4 give 4, 5 to 8 give 8, more 24.
    static int32_t NormaliseBitCount(int32_t bitCount);
    // Bytes of a pixel row of that width and bit count, in 64 bits.
    static int64_t RowStrideFor(int64_t width, int32_t bitCount) {
        return (width * bitCount + 31) / 32 * 4;
    }

protected:
    void Init(uint32_t format);

    BITMAPINFOHEADER header_;
    DibImageInfo info_;

private:
    void CopyInfoFrom(const DibImage& source);
    bool ReplaceAlphaPlane(const uint8_t* source);
    bool Rotate(DibImage* target, bool counterClockwise);

    ImageBuffer dib_;
    ImageBuffer selection_;
    ImageBuffer alpha_;
};
