#pragma once

#include <array>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/DeviceContext.h"

class QPainter;
class ScaledFont;
class VectorOutput;

// Draws into a 32-bit bitmap with Qt's raster engine, antialiasing off, following GDI's pixel
// rules. Usable on any thread: it touches no widget and no pixmap.
class RasterDeviceContext : public DeviceContext {
public:
    // A memory context holding a 1 x 1 white bitmap until another is selected.
    RasterDeviceContext();
    // Draws on the given bitmap (a window's back buffer, a picture).
    explicit RasterDeviceContext(BitmapPtr target);
    ~RasterDeviceContext() override;

    // Dots per inch reported as LOGPIXELSX and LOGPIXELSY.
    void SetResolution(int dpi) { dpi_ = dpi; }

    int SelectClipRgn(const Region* region) override;
    // The area a window's paint may change, as a screen's paint has its update region: drawing
    // stays inside it whatever clip region the drawing selects or drops. Null ends it.
    void SetPaintArea(const RECT* area);
    bool RowsVisible(int top, int bottom) const override;
    BitmapPtr SelectBitmap(BitmapPtr bitmap) override;
    std::unique_ptr<DeviceContext> CreateCompatibleDC() override;

    int GetDeviceCaps(int index) const override;
    bool GetTextMetrics(TEXTMETRICW& metrics) override;
    SIZE GetTextExtentPoint32(std::u16string_view text) override;
    COLORREF GetPixel(int x, int y) override;

    bool LineTo(int x, int y) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
             int yEnd) override;
    bool Polygon(const POINT* points, int count) override;
    void FillRect(const RECT& rect, const Brush& brush) override;
    bool FillRgn(const Region& region, const Brush& brush) override;
    void InvertRect(const RECT& rect) override;
    COLORREF SetPixel(int x, int y, COLORREF color) override;
    bool BitBlt(int x, int y, int width, int height, DeviceContext* source, int xSrc, int ySrc,
                uint32_t rop) override;
    bool StretchBlt(int x, int y, int width, int height, DeviceContext* source, int xSrc, int ySrc,
                    int widthSrc, int heightSrc, uint32_t rop) override;
    bool TransparentBlt(int x, int y, int width, int height, DeviceContext* source, int xSrc,
                        int ySrc, int widthSrc, int heightSrc, COLORREF transparent) override;

    bool GlyphRunOut(int x, int y, const GlyphRun& run) override;

protected:
    bool TextOutClipped(int x, int y, std::u16string_view text, const RECT* clipTo) override;
    void FontChanged() override { selectedFont_ = nullptr; }
    // Everything drawn from now on goes to the output as well, as vectors; null stops it.
    void SetVectorOutput(VectorOutput* output);
    // The selected font made concrete: resolved on first use after it is selected and kept until
    // another font is selected.
    const ScaledFont& Font();

private:
    struct PlacedGlyph;

    // Glyphs of the current font at their pen positions on the baseline of a text cell whose
    // top-left corner is (x, y) and whose advance is width: the background cell in OPAQUE mode,
    // then ink (and its vectors when printing), underline and strike-out, all cut at clipTo
    // when it is given.
    void DrawGlyphs(int x, int y, int width, const std::vector<PlacedGlyph>& glyphs,
                    const RECT* clipTo);
    struct Surface;

    // Applies op(x, y, pixel) to every pixel of the rectangle that lies on the bitmap and
    // inside the clip.
    template <typename Op>
    void ForEachVisible(const RECT& rect, Op op);
    // op(y, left, right) for each visible row piece [left, right) of rect.
    template <typename RowOp>
    void ForEachVisibleRow(const RECT& rect, RowOp op);
    bool Visible(int x, int y) const;
    void PlotCosmeticLine(int x0, int y0, int x1, int y1);
    // Paints a shape that Qt draws into the bitmap, and into the vector output.
    void PaintShape(const std::function<void(QPainter&)>& paint);
    // Tells the vector output what a raster operation changed.
    void PixelsChanged(const RECT& rect);

    std::unique_ptr<Surface> surface_;
    int dpi_ = 96;
    VectorOutput* vectors_ = nullptr;
    // Fonts resolved lately, each with the time of its last use: formulas switch between a few
    // fonts from one symbol to the next. They belong to the thread that resolved them; a context
    // handed to another thread resolves again.
    struct ResolvedFont {
        LOGFONTW font;
        std::shared_ptr<const ScaledFont> scaled;
        uint64_t lastUse = 0;
    };
    static constexpr size_t kRecentFonts = 4;
    std::array<ResolvedFont, kRecentFonts> recentFonts_;
    uint64_t fontUses_ = 0;
    std::thread::id fontThread_;
    const ScaledFont* selectedFont_ = nullptr;  // null until resolved
};
