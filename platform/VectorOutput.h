#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/GdiTypes.h"
#include "platform/ScaledFont.h"

class QPainter;

// Receives what a raster device context draws, as the shapes it draws, so that printed pages and
// PDF files hold text, lines and fills as vectors. Coordinates are the context's pixels; each
// call follows the drawing into the context's bitmap and is cut at the clip last set.
class VectorOutput {
public:
    virtual ~VectorOutput() = default;

    virtual void SetClip(const std::optional<Region>& clip) = 0;
    virtual void Fill(const RECT& rect, COLORREF color) = 0;
    virtual void FillRegion(const Region& region, COLORREF color) = 0;
    // A one-pixel line that leaves out its end point, dashed as the pen says; the gaps are filled
    // with the gap colour when there is one.
    virtual void Line(POINT from, POINT to, const Pen& pen, std::optional<COLORREF> gapColor) = 0;
    // Shapes that every backend hands to Qt alike (ellipses, arcs, polygons, wide pens).
    virtual void Shape(const std::function<void(QPainter&)>& paint) = 0;
    // Glyphs on the baseline from the pen position x on, each moved on by its advance, and cut at
    // clipTo as well when it is given.
    virtual void Glyphs(const ScaledFont& font, const std::vector<ScaledFont::Glyph>& glyphs, int x,
                        int baseline, COLORREF color, const RECT* clipTo) = 0;
    // Pixels that a raster operation changed: only the bitmap knows what they show.
    virtual void Pixels(const Bitmap& bitmap, const RECT& changed) = 0;
};
