#pragma once

#include <QColor>
#include <QPainterPath>

#include "platform/GdiTypes.h"

class QPainter;

// GDI's pens, brushes and shapes in Qt's terms, written once for every backend that hands
// shapes to a QPainter: the raster one paints them into its bitmap, the printer as vectors.
namespace PainterShapes {

QColor ToQColor(COLORREF color);

// Outline with the pen, interior with the brush; right and bottom excluded.
void Ellipse(QPainter& painter, const Pen& pen, const Brush& brush, const RECT& box);
// Counter-clockwise from the ray through start to the ray through end.
void Arc(QPainter& painter, const Pen& pen, const RECT& box, POINT start, POINT end);
void Polygon(QPainter& painter, const Pen& pen, const Brush& brush, const POINT* points, int count);
// Wide pens are solid with round ends, as GDI's geometric pens.
void WideLine(QPainter& painter, const Pen& pen, POINT from, POINT to);
// The outline of a rectangle (right and bottom excluded) with a wide pen.
void WideFrame(QPainter& painter, const Pen& pen, const RECT& rect);

// The area of a region, for clipping and filling with vectors.
QPainterPath RegionPath(const Region& region);

}  // namespace PainterShapes
