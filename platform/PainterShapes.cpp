/*
 * Translates GDI pens, brushes, boxes and regions into Qt's terms and draws shapes with them. The
 * drawing functions leave their pen, and some their brush, set on the painter, so a caller that
 * needs the former state must save it. Outlines run along a reduced box because the pen itself
 * covers the last row and column, while region paths have no pen and keep the full box.
 */
#include "platform/PainterShapes.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace PainterShapes {

namespace {

QPen OutlinePen(const Pen& pen) {
    if (pen.style == PS_NULL) return QPen(Qt::NoPen);
    // Qt takes width 0 as a cosmetic pen that stays one pixel wide at any scale; a width of at
    // least 1 scales with the painter.
    return QPen(ToQColor(pen.color), std::max(1, pen.width));
}

QBrush FillBrush(const Brush& brush) {
    return brush.style == BS_NULL ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.color));
}

// Qt draws a shape's outline along a rectangle one pixel smaller than GDI's exclusive one.
QRect OutlineBox(const RECT& r) {
    return QRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
}

// Degrees, counter-clockwise from the positive x axis with y growing downward.
double AngleOf(double cx, double cy, POINT p) {
    // The y difference is taken from the point to the centre to turn the downward axis round: with
    // centre (10, 10), the point (10, 4) lies at +90 degrees.
    return std::atan2(cy - p.y, p.x - cx) * 180.0 / std::numbers::pi;
}

}  // namespace

QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

void Ellipse(QPainter& painter, const Pen& pen, const Brush& brush, const RECT& box) {
    painter.setPen(OutlinePen(pen));
    painter.setBrush(FillBrush(brush));
    painter.drawEllipse(OutlineBox(box));
}

void Arc(QPainter& painter, const Pen& pen, const RECT& box, POINT start, POINT end) {
    if (pen.style == PS_NULL) return;
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const double a0 = AngleOf(cx, cy, start);
    // The span must be positive to run counter-clockwise: from 90 degrees to 0 it is first -90,
    // then 270.
    double span = AngleOf(cx, cy, end) - a0;
    while (span <= 0) span += 360.0;  // coinciding rays draw the whole ellipse
    painter.setPen(OutlinePen(pen));
    painter.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree.
    painter.drawArc(OutlineBox(box), static_cast<int>(std::lround(a0 * 16)),
                    static_cast<int>(std::lround(span * 16)));
}

void Polygon(QPainter& painter, const Pen& pen, const Brush& brush, const POINT* points,
             int count) {
    QPolygon polygon;
    for (int i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
    painter.setPen(OutlinePen(pen));
    painter.setBrush(FillBrush(brush));
    // Odd-even filling leaves doubly enclosed parts empty, such as the middle of a five-pointed
    // star drawn in one stroke.
    painter.drawPolygon(polygon, Qt::OddEvenFill);
}

void WideLine(QPainter& painter, const Pen& pen, POINT from, POINT to) {
    painter.setPen(
        QPen(ToQColor(pen.color), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from.x, from.y, to.x, to.y);
}

void WideFrame(QPainter& painter, const Pen& pen, const RECT& rect) {
    // Mitred joins keep the corners of the frame square, where the round ones of a wide line would
    // blunt them.
    painter.setPen(
        QPen(ToQColor(pen.color), pen.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(OutlineBox(rect));
}

QPainterPath RegionPath(const Region& region) {
    QPainterPath path;
    const RECT& b = region.Box();
    switch (region.GetKind()) {
        case Region::Kind::Rect:
            // The edges of an area lie between pixels, so a box from 0 to 10 covers pixels 0 to 9
            // without any reduction. An empty box leaves the path empty.
            if (!b.IsEmpty()) path.addRect(b.left, b.top, b.Width(), b.Height());
            break;
        case Region::Kind::Ellipse:
            if (!b.IsEmpty()) path.addEllipse(b.left, b.top, b.Width(), b.Height());
            break;
        case Region::Kind::Polygon: {
            QPolygonF polygon;
            for (const POINT& p : region.Points()) polygon << QPointF(p.x, p.y);
            path.addPolygon(polygon);
            path.closeSubpath();
            path.setFillRule(Qt::OddEvenFill);
            break;
        }
    }
    return path;
}

}  // namespace PainterShapes
