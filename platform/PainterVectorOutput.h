#pragma once

#include <optional>

#include "platform/OutlineFonts.h"
#include "platform/VectorOutput.h"

class QPainter;

// Draws a raster context's drawing as vectors on a painter whose coordinates are the context's
// pixels (a printer page or a PDF page): text as glyph runs of the same font files at the same
// positions, lines, rectangles and fills as paths, and what raster operations changed as
// pictures of the bitmap, without loss.
class PainterVectorOutput : public VectorOutput {
public:
    explicit PainterVectorOutput(QPainter& painter) : painter_(painter) {}

    // Puts the pictures still gathered on the page; the page end calls it.
    void Flush();

    void SetClip(const std::optional<Region>& clip) override;
    void Fill(const RECT& rect, COLORREF color) override;
    void FillRegion(const Region& region, COLORREF color) override;
    void Line(POINT from, POINT to, const Pen& pen, std::optional<COLORREF> gapColor) override;
    void Shape(const std::function<void(QPainter&)>& paint) override;
    void Glyphs(const ScaledFont& font, const std::vector<ScaledFont::Glyph>& glyphs, int x,
                int baseline, COLORREF color, const RECT* clipTo) override;
    void Pixels(const Bitmap& bitmap, const RECT& changed) override;

private:
    QPainter& painter_;
    OutlineFonts fonts_;
    // Changed pixels are gathered into one picture (a run of SetPixel calls makes one) until
    // anything else is drawn.
    const Bitmap* pixelsOf_ = nullptr;
    RECT pixels_;
};
