#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/GdiTypes.h"
#include "platform/WinTypes.h"

// Where a shaped glyph sits relative to its pen position (x right, y down), in pixels.
struct GlyphOffset {
    int32_t dx = 0;
    int32_t dy = 0;
};

// Glyphs that a script engine shaped, in visual order, with their advances and offsets. face
// names the file of the selected font they belong to: 0 its own, higher numbers the fallback
// files that the font takes characters from that it lacks.
struct GlyphRun {
    int face = 0;
    const uint32_t* glyphs = nullptr;
    const int32_t* advances = nullptr;
    const GlyphOffset* offsets = nullptr;
    int count = 0;
};

// A device context with GDI's state and pixel rules, in place of CDC. State leaks between calls
// as it does in GDI: whatever a caller selects stays selected until someone selects something
// else. Coordinates are device pixels; right and bottom edges are exclusive.
class DeviceContext {
public:
    DeviceContext();
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // --- State. Each selection returns what was selected before.
    virtual LOGFONTW SelectFont(const LOGFONTW& font);
    const LOGFONTW& GetCurrentFont() const { return font_; }
    // Selects the font and text colour of a character format unless they are selected already;
    // answers whether it selected anything. This is the one place that remembers which format
    // is selected: it is the context's own state, so it cannot go stale when anything else
    // selects a font, and a new context starts from its own default font.
    bool SelectTextStyle(const LOGFONTW& font, COLORREF color);
    virtual Pen SelectPen(const Pen& pen);
    const Pen& GetCurrentPen() const { return pen_; }
    virtual Brush SelectBrush(const Brush& brush);
    const Brush& GetCurrentBrush() const { return brush_; }
    virtual COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return textColor_; }
    virtual COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return bkColor_; }
    virtual int SetBkMode(int mode);
    int GetBkMode() const { return bkMode_; }
    // Moves the current position; returns the previous one.
    virtual POINT MoveTo(int x, int y);
    POINT GetCurrentPosition() const { return position_; }
    // A copy of the region becomes the clip; null removes the clip. Answers the region kind.
    virtual int SelectClipRgn(const Region* region);
    const std::optional<Region>& GetClipRegion() const { return clip_; }
    // Whether a paint may change any of these rows: false only outside the update area of a
    // window's paint, so that drawing code can pass over what would not show.
    virtual bool RowsVisible(int /*top*/, int /*bottom*/) const { return true; }

    // A memory context takes a bitmap to draw on and answers the one it held before.
    virtual BitmapPtr SelectBitmap(BitmapPtr bitmap);
    const BitmapPtr& GetBitmap() const { return bitmap_; }
    // A memory context of the same kind, holding a 1 x 1 bitmap.
    virtual std::unique_ptr<DeviceContext> CreateCompatibleDC() = 0;

    // --- Queries.
    virtual int GetDeviceCaps(int index) const;
    virtual bool GetTextMetrics(TEXTMETRICW& metrics) = 0;
    // cx is the advance of the text, cy the ascent plus descent of the current font.
    virtual SIZE GetTextExtentPoint32(std::u16string_view text) = 0;
    // CLR_INVALID outside the drawing surface or the clip.
    virtual COLORREF GetPixel(int x, int y) = 0;

    // --- Drawing.
    // The text cell's top-left corner is (x, y); in OPAQUE mode the cell is filled with the
    // background colour first.
    bool TextOut(int x, int y, std::u16string_view text) {
        return TextOutClipped(x, y, text, nullptr);
    }
    // Shaped glyphs with the current font and text colour, the text cell's top-left corner at
    // (x, y) as for TextOut; underline and strike-out as the font says.
    virtual bool GlyphRunOut(int x, int y, const GlyphRun& run) = 0;
    // One line of text placed in the rectangle by the flags; '&' is an ordinary character.
    // Answers the height of the text; DT_CALCRECT only sets the rectangle's right and bottom.
    virtual int DrawText(std::u16string_view text, RECT& rect, unsigned flags);
    // A line from the current position to (x, y), leaving out (x, y), which becomes current.
    virtual bool LineTo(int x, int y) = 0;
    // Outline with the pen, interior with the brush; right and bottom excluded.
    virtual bool Rectangle(int left, int top, int right, int bottom) = 0;
    virtual bool Ellipse(int left, int top, int right, int bottom) = 0;
    // Counter-clockwise from the ray through (xStart, yStart) to the ray through (xEnd, yEnd).
    virtual bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                     int yEnd) = 0;
    virtual bool Polygon(const POINT* points, int count) = 0;
    virtual void FillRect(const RECT& rect, const Brush& brush) = 0;
    // Sets the background colour, as CDC::FillSolidRect does, and fills with it.
    void FillSolidRect(const RECT& rect, COLORREF color);
    virtual bool FillRgn(const Region& region, const Brush& brush) = 0;
    // XOR with white.
    virtual void InvertRect(const RECT& rect) = 0;
    virtual COLORREF SetPixel(int x, int y, COLORREF color) = 0;

    virtual bool BitBlt(int x, int y, int width, int height, DeviceContext* source, int xSrc,
                        int ySrc, uint32_t rop) = 0;
    virtual bool StretchBlt(int x, int y, int width, int height, DeviceContext* source, int xSrc,
                            int ySrc, int widthSrc, int heightSrc, uint32_t rop) = 0;
    // Copies the source, scaled, leaving out its pixels of the key colour.
    virtual bool TransparentBlt(int x, int y, int width, int height, DeviceContext* source,
                                int xSrc, int ySrc, int widthSrc, int heightSrc,
                                COLORREF transparent) = 0;

protected:
    // TextOut, and cut at clipTo (within the clip region) when it is given.
    virtual bool TextOutClipped(int x, int y, std::u16string_view text, const RECT* clipTo) = 0;
    // The rectangle DrawText draws its text cell in, for the flags and the text's extent.
    static RECT PlaceText(const RECT& rect, SIZE extent, unsigned flags);
    // Called when a selection puts a different font in place.
    virtual void FontChanged() {}

    LOGFONTW font_;
    Pen pen_;
    Brush brush_;
    COLORREF textColor_ = RGB(0, 0, 0);
    COLORREF bkColor_ = RGB(255, 255, 255);
    int bkMode_ = OPAQUE;
    POINT position_;
    std::optional<Region> clip_;
    BitmapPtr bitmap_;
};

// The font a new device context holds, like GDI's system font.
LOGFONTW DefaultDeviceFont();

// Selects a font for a scope and puts the previous one back.
class FontSelection {
public:
    FontSelection(DeviceContext& dc, const LOGFONTW& font)
        : dc_(dc), previous_(dc.SelectFont(font)) {}
    ~FontSelection() { dc_.SelectFont(previous_); }
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;

private:
    DeviceContext& dc_;
    LOGFONTW previous_;
};
