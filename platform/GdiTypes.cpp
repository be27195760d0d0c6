/*
 * Builds regions as plain values and gives bounds-checked access to bitmap pixels, which are
 * converted between COLORREF and stored words on the way.
 */
#include "platform/GdiTypes.h"

#include <algorithm>

Region Region::FromRect(const RECT& r) {
    Region g;
    g.kind_ = Kind::Rect;
    g.box_ = r;
    return g;
}

Region Region::FromPolygon(std::vector<POINT> points) {
    Region g;
    g.kind_ = Kind::Polygon;
    g.points_ = std::move(points);
    // BoundingBox reads kind_ and points_, so both must be set before this call.
    g.box_ = g.BoundingBox();
    return g;
}

Region Region::FromEllipse(const RECT& box) {
    Region g;
    g.kind_ = Kind::Ellipse;
    g.box_ = box;
    return g;
}

RECT Region::BoundingBox() const {
    if (kind_ != Kind::Polygon) return box_;
    if (points_.empty()) return RECT{};
    // The right and bottom edges are the largest vertex coordinates themselves, not one past them.
    RECT r{points_[0].x, points_[0].y, points_[0].x, points_[0].y};
    for (const POINT& p : points_) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// Negative sizes become 0 before pixels_ is sized from them, which relies on the members'
// declaration order.
Bitmap::Bitmap(int width, int height, COLORREF fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, ToWord(fill)) {}

COLORREF Bitmap::GetPixel(int x, int y) const {
    return Contains(x, y) ? ToColor(Row(y)[x]) : CLR_INVALID;
}

void Bitmap::SetPixel(int x, int y, COLORREF c) {
    if (Contains(x, y)) Row(y)[x] = ToWord(c);
}

void Bitmap::Fill(COLORREF c) { std::fill(pixels_.begin(), pixels_.end(), ToWord(c)); }
