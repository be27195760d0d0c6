#pragma once

// The GDI objects and constants the drawing code uses. Pens, brushes and regions are values;
// bitmaps are shared because a memory device context and its owner both hold them.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/WinTypes.h"

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;

// Brush styles.
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Raster operations of the bit-block transfers.
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCPAINT = 0x00EE0086;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCINVERT = 0x00660046;
constexpr uint32_t NOTSRCCOPY = 0x00330008;
constexpr uint32_t DSTINVERT = 0x00550009;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;

// DrawText flags.
constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;

// GetDeviceCaps indices.
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

// What GetDeviceCaps answers for TECHNOLOGY: a screen or memory bitmap, or a printer (PDF too).
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;

// Region kinds, as SelectClipRgn answers them.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = RGB(0, 0, 0);
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    int style = BS_SOLID;
    COLORREF color = RGB(255, 255, 255);
    static Brush Solid(COLORREF c) { return Brush{BS_SOLID, c}; }
    static Brush Null() { return Brush{BS_NULL, 0}; }
    friend bool operator==(const Brush&, const Brush&) = default;
};

// A rectangle, polygon or ellipse, used as a clip and as a shape to fill.
class Region {
public:
    enum class Kind { Rect, Polygon, Ellipse };

    static Region FromRect(const RECT& r);
    static Region FromPolygon(std::vector<POINT> points);
    static Region FromEllipse(const RECT& box);

    Kind GetKind() const { return kind_; }
    const RECT& Box() const { return box_; }
    const std::vector<POINT>& Points() const { return points_; }
    RECT BoundingBox() const;

private:
    Kind kind_ = Kind::Rect;
    RECT box_;
    std::vector<POINT> points_;
};

// A 32-bit bitmap; pixels are 0xFFRRGGBB words, row after row, top row first.
class Bitmap {
public:
    Bitmap(int width, int height, COLORREF fill = RGB(255, 255, 255));

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint8_t* Data() { return reinterpret_cast<uint8_t*>(pixels_.data()); }
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
    int BytesPerLine() const { return width_ * 4; }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // CLR_INVALID outside the bitmap.
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF c);
    void Fill(COLORREF c);

    static uint32_t ToWord(COLORREF c) {
        return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    static COLORREF ToColor(uint32_t w) {
        return RGB(static_cast<uint8_t>(w >> 16), static_cast<uint8_t>(w >> 8),
                   static_cast<uint8_t>(w));
    }

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;
