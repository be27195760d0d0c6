/*
 * Sends drawing to a QPainter as vectors, and changed bitmap pixels as images. Pixels are not
 * drawn when reported: touching changes to one bitmap are gathered into a rectangle, and their
 * contents are read when Flush runs. Drawing calls and clip changes flush first, which keeps the
 * order of the output and draws gathered pixels under the clip that held when they were reported.
 * The bitmap must therefore stay alive and unmoved until then.
 */
#include "platform/PainterVectorOutput.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "platform/PainterShapes.h"

namespace {

// GDI's dash patterns of one-pixel pens (on, off, ...), in pixels, as Qt takes them.
QList<qreal> DashPattern(int style) {
    switch (style) {
        case PS_DASH:
            return {18, 6};
        case PS_DOT:
            return {3, 3};
        case PS_DASHDOT:
            return {9, 6, 3, 6};
        case PS_DASHDOTDOT:
            return {9, 3, 3, 3, 3, 3};
        default:
            return {};
    }
}

RECT Union(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Overlapping or side by side.
bool Touch(const RECT& a, const RECT& b) {
    // The comparisons include equality, so rectangles that share an edge count: one ending at 10
    // touches one starting at 10.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

void PainterVectorOutput::Flush() {
    if (!pixelsOf_) return;
    const Bitmap& bitmap = *pixelsOf_;
    pixelsOf_ = nullptr;
    const QImage page(bitmap.Data(), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(),
                      QImage::Format_RGB32);
    // The page only wraps the bitmap's memory; copy gives the painter an image with its own
    // pixels, which later changes to the bitmap cannot reach.
    painter_.drawImage(QRectF(pixels_.left, pixels_.top, pixels_.Width(), pixels_.Height()),
                       page.copy(pixels_.left, pixels_.top, pixels_.Width(), pixels_.Height()));
}

void PainterVectorOutput::SetClip(const std::optional<Region>& clip) {
    Flush();
    if (clip) {
        painter_.setClipPath(PainterShapes::RegionPath(*clip));
    } else {
        painter_.setClipping(false);
    }
}

void PainterVectorOutput::Fill(const RECT& rect, COLORREF color) {
    Flush();
    if (rect.IsEmpty()) return;
    painter_.fillRect(QRectF(rect.left, rect.top, rect.Width(), rect.Height()),
                      PainterShapes::ToQColor(color));
}

void PainterVectorOutput::FillRegion(const Region& region, COLORREF color) {
    Flush();
    painter_.fillPath(PainterShapes::RegionPath(region), PainterShapes::ToQColor(color));
}

void PainterVectorOutput::Line(POINT from, POINT to, const Pen& pen,
                               std::optional<COLORREF> gapColor) {
    Flush();
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) return;
    // The pixels run from the start pixel's near edge to the end pixel's near edge, along
    // their centres.
    const QPointF back(dx / length / 2, dy / length / 2);
    // From (0, 0) to (10, 0) the line runs from (0, 0.5) to (10, 0.5): it covers pixels 0 to 9 and
    // leaves out the end pixel, as GDI does.
    const QLineF line(QPointF(from.x + 0.5, from.y + 0.5) - back,
                      QPointF(to.x + 0.5, to.y + 0.5) - back);
    const QList<qreal> dashes = DashPattern(pen.style);
    // The gap colour goes down as a solid line and the dashes are drawn over it; without one,
    // whatever lies beneath shows through the gaps.
    if (!dashes.isEmpty() && gapColor) {
        painter_.setPen(QPen(PainterShapes::ToQColor(*gapColor), 1, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(line);
    }
    QPen ink(PainterShapes::ToQColor(pen.color), 1, Qt::SolidLine, Qt::FlatCap);
    // Qt measures dashes in pen widths, so the pattern is in pixels only while this pen is 1 wide.
    if (!dashes.isEmpty()) ink.setDashPattern(dashes);
    painter_.setPen(ink);
    painter_.drawLine(line);
}

void PainterVectorOutput::Shape(const std::function<void(QPainter&)>& paint) {
    Flush();
    // Lets the callback change pen, brush, clip or transform without affecting later calls.
    painter_.save();
    paint(painter_);
    painter_.restore();
}

void PainterVectorOutput::Glyphs(const ScaledFont& font,
                                 const std::vector<ScaledFont::Glyph>& glyphs, int x, int baseline,
                                 COLORREF color, const RECT* clipTo) {
    Flush();
    painter_.save();
    if (clipTo) {
        // Intersecting keeps the clip from SetClip in force as well; the restore at the end drops
        // this extra one.
        painter_.setClipRect(QRectF(clipTo->left, clipTo->top, clipTo->Width(), clipTo->Height()),
                             Qt::IntersectClip);
    }
    painter_.setPen(PainterShapes::ToQColor(color));
    // One run for each stretch of glyphs from the same face.
    int pen = x;
    for (size_t start = 0; start < glyphs.size();) {
        const int face = glyphs[start].font;
        QList<quint32> indexes;
        QList<QPointF> positions;
        size_t end = start;
        // The first glyph always matches its own face, so each round takes at least one and the
        // outer loop ends. Faces 0, 0, 1, 0 give three runs.
        for (; end < glyphs.size() && glyphs[end].font == face; ++end) {
            const ScaledFont::Glyph& g = glyphs[end];
            // The second unit of a surrogate pair has no glyph of its own.
            if (g.index != 0 || g.advance != 0) {
                indexes.push_back(g.index);
                positions.push_back(QPointF(pen, baseline));
            }
            // The pen moves by the advance stored with the glyph, not the outline font's, and does
            // so even if the face proves unreadable, so later glyphs keep their places.
            pen += g.advance;
        }
        const QRawFont raw = fonts_.At(font.FaceFile(face), font.OutlineEmPixels(face));
        if (raw.isValid() && !indexes.isEmpty()) {
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes(indexes);
            run.setPositions(positions);
            // The positions already hold the pen and baseline, so the run's origin is zero.
            painter_.drawGlyphRun(QPointF(0, 0), run);
        }
        start = end;
    }
    painter_.restore();
}

void PainterVectorOutput::Pixels(const Bitmap& bitmap, const RECT& changed) {
    // Distant changes are not merged, since their union would also carry the unchanged pixels
    // between them. Strips from 0 to 10 and from 10 to 20 become one image. After a flush no
    // bitmap is pending, so the new rectangle starts afresh.
    if (pixelsOf_ && (pixelsOf_ != &bitmap || !Touch(pixels_, changed))) Flush();
    pixels_ = pixelsOf_ ? Union(pixels_, changed) : changed;
    pixelsOf_ = &bitmap;
}
