// Painting a plot: axes, ticks and their labels, curves, points and asymptotes, through the
// off-screen cache or straight into a context.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "pictures/PlotLimits.h"
#include "pictures/PlotObject.h"
#include "platform/DeviceContext.h"

namespace Editor {

namespace {

// Blue is the high byte of a COLORREF, so this is a light blue.
constexpr COLORREF kBarColor = 0xFFE0C0;
constexpr int kAxisLetterHeight = 24;
constexpr COLORREF kAxisLetterColor = RGB(0, 0, 0);
// Markers larger than this come only from broken styles.
constexpr uint32_t kLargestMarker = 1000;

// Fills without an outline, as a region fill does.
void FillWith(DeviceContext& dc, const Region& region, COLORREF color) {
    dc.FillRgn(region, Brush::Solid(color));
}

// Casting a double beyond the range of int is undefined, hence the clamp; NaN and infinity become
// 0. Unlike Pixels it keeps negative values, which a marker near the left or top edge needs.
int Truncated(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, -1e9, 1e9));
}

}  // namespace

// The position is recorded even without a context, since ResizeTo measures from it. The cache is
// painted at origin 0, 0 and copied to (x, y), so moving the plot needs no repainting. A direct
// call paints every time and leaves cacheValid_ as it was.
void GraphObject::Draw(DeviceContext* dc, int x, int y, int, int direct, int) {
    x_ = x;
    y_ = y;
    if (!dc) return;
    DeviceContext* target = dc;
    int ox = x;
    int oy = y;
    if (!direct) {
        // Recalc makes no cache when it has no context, so the first Draw may have to.
        if (!cacheDc_) CreateCache(dc);
        target = cacheDc_.get();
        ox = 0;
        oy = 0;
    }
    target->SetBkMode(TRANSPARENT);
    if (direct || !cacheValid_) Paint(*target, ox, oy, direct);
    if (!direct) {
        cacheValid_ = 1;
        if (selected_) {
            // The paragraph shades a selected object's box before drawing it: the plot's
            // background leaves the shading in sight.
            dc->TransparentBlt(x, y, GetWidth(), GetHeight(), cacheDc_.get(), 0, 0, GetWidth(),
                               GetHeight(), background_);
        } else {
            dc->BitBlt(x, y, GetWidth(), GetHeight(), cacheDc_.get(), 0, 0, SRCCOPY);
        }
    }
}

// Later layers cover earlier ones: background, axes with ticks and labels, curves, points,
// asymptotes. The data coordinates go through Px and Py, so the same code serves the cache and a
// direct context.
void GraphObject::Paint(DeviceContext& dc, int ox, int oy, int direct) {
    const int m = margin_;
    const RECT frame = GetFrame();
    const int roomX = frame.Width() - 2 * m;
    const int roomY = frame.Height() - 2 * m;
    dc.FillSolidRect(RECT{ox, oy, ox + GetWidth(), oy + GetHeight()}, background_);

    const Pen axisPen{PS_SOLID, 1, style_.axisColor};
    const Pen previous = dc.SelectPen(axisPen);
    // xAxis is a y value, the height at which the x axis runs, and yAxis is an x value.
    const int xAxis = XAxisPosition();
    const int yAxis = YAxisPosition();
    // The axes run from half a margin before the data rectangle to half a margin past it; with
    // no room between the margins they shrink to the data rectangle's edges.
    const auto dataAt = [](int64_t pixel, int32_t extent, int room) {
        return room > 0 ? PlotLimits::ClampCoordinate(pixel * extent / room) : 0;
    };
    // With a margin of 50, a frame 500 wide and an extent of 100, the start is -25 pixels, hence
    // -6 units, and the end 425 pixels, hence 106; the division drops the fractions.
    const int xStart = dataAt(m / 2 - m, xExtent_, roomX);
    const int xEnd = dataAt(int64_t{frame.Width()} - m / 2 - m, xExtent_, roomX);
    DrawSegment(dc, ox, oy, xStart, xAxis, xEnd, xAxis);
    DrawXAxis(dc, ox, oy, xEnd, xAxis);
    const int yStart = dataAt(m / 2 - m, yExtent_, roomY);
    const int yEnd = dataAt(int64_t{frame.Height()} - m / 2 - m, yExtent_, roomY);
    DrawSegment(dc, ox, oy, yAxis, yStart, yAxis, yEnd);
    DrawYAxis(dc, ox, oy, yAxis, yEnd);

    for (const auto& tick : xTicks_) {
        DrawTick(dc, ox, oy, tick->value, xAxis);
        DrawXTickLabel(dc, ox, oy, tick->label.get(), tick->value, xAxis, direct);
    }
    for (const auto& tick : yTicks_) {
        DrawTick(dc, ox, oy, yAxis, tick->value);
        DrawYTickLabel(dc, ox, oy, tick->label.get(), yAxis, tick->value, direct);
    }
    // The ticks and arrow shafts rely on the axis pen, so it is put back only after the last of
    // them.
    dc.SelectPen(previous);

    for (const auto& curve : curves_) {
        // The segment loop starts at the second sample, so these pixels are all that shows of a
        // curve with a single one.
        for (const POINT& sample : curve->samples) DrawSample(dc, ox, oy, sample.x, sample.y);
        // Capped while still unsigned: a huge stored width would turn negative in the cast.
        const Pen curvePen{PS_SOLID, static_cast<int>(std::min<uint32_t>(style_.curvePenWidth, 64)),
                           style_.curveColor};
        const Pen before = dc.SelectPen(curvePen);
        for (size_t i = 1; i < curve->samples.size(); ++i) {
            const POINT& a = curve->samples[i - 1];
            const POINT& b = curve->samples[i];
            DrawSegment(dc, ox, oy, a.x, a.y, b.x, b.y);
        }
        dc.SelectPen(before);
    }

    PaintPoints(dc, ox, oy);

    // GDI draws dashes only with a pen one pixel wide, so the asymptotes do not take
    // curvePenWidth.
    const Pen dashed{PS_DASH, 1, style_.curveColor};
    const Pen before = dc.SelectPen(dashed);
    for (const auto& asymptote : asymptotes_) {
        DrawSegment(dc, ox, oy, asymptote->a.x, asymptote->a.y, asymptote->b.x, asymptote->b.y);
    }
    dc.SelectPen(before);
}

// Style 0 draws dots; every other style draws bars between the point and the x axis. The distance
// of the first two points sets the width of all bars, so the bars fit their neighbours only when
// the points are evenly spaced.
void GraphObject::PaintPoints(DeviceContext& dc, int ox, int oy) {
    if (pointStyle_ == 0) {
        for (const auto& point : points_) DrawPointMarker(dc, ox, oy, point->x, point->y);
        return;
    }
    int d = 0;
    if (points_.size() >= 2) d = std::abs(Px(points_[1]->x, ox) - Px(points_[0]->x, ox));
    // First points 60 pixels apart give bars of 40 in style 1, 56 in style 2 and 60 otherwise.
    const int b = pointStyle_ == 1 ? d - 20 : pointStyle_ == 2 ? d - 4 : d;
    const Pen previousPen = dc.SelectPen(Pen{PS_SOLID, 1, kBarColor});
    const Brush previousBrush = dc.SelectBrush(Brush::Solid(kBarColor));
    const int axis = Py(XAxisPosition(), oy);
    for (size_t i = 0; i < points_.size(); ++i) {
        const GraphPoint& point = *points_[i];
        const int px = Px(point.x, ox);
        const int top = Py(point.y, oy);
        if (pointStyle_ == 1) {
            // The bar stops two pixels short of the axis, on whichever side the point lies, so the
            // axis line stays visible.
            const int bottom = top < axis ? axis - 2 : axis + 2;
            dc.Rectangle(px - b / 2, top, px + b / 2, bottom);
        } else if (pointStyle_ == 2) {
            int left = 0;
            int right = 0;
            // Here a bar ends at its point instead of being centred on it. With a distance of 60,
            // points at 260 and 320 give 202 to 258 and 262 to 318, four pixels apart. The first
            // bar has no point before it and starts just right of the y axis.
            if (i == 0) {
                left = Px(YAxisPosition(), ox) + 2;
                right = left + b;
            } else {
                right = px - 2;
                left = right - b;
            }
            dc.Rectangle(left, top, right, axis);
        } else {
            // Other styles: bars centred on the point, as wide as the distance of the first two.
            dc.Rectangle(px - b / 2, top, px + b / 2, axis);
        }
    }
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
}

void GraphObject::DrawSample(DeviceContext& dc, int ox, int oy, int x, int y) {
    dc.SetPixel(Px(x, ox), Py(y, oy), 0);
}

void GraphObject::DrawSegment(DeviceContext& dc, int ox, int oy, int x1, int y1, int x2,
                              int y2) {
    dc.MoveTo(Px(x1, ox), Py(y1, oy));
    dc.LineTo(Px(x2, ox), Py(y2, oy));
}

// The cross keeps its size at any scale, because its arms are added after the mapping to pixels.
// It is drawn with the pen Paint has selected.
void GraphObject::DrawTick(DeviceContext& dc, int ox, int oy, int x, int y) {
    const int px = Px(x, ox);
    const int py = Py(y, oy);
    dc.MoveTo(px - 2, py);
    dc.LineTo(px + 2, py);
    dc.MoveTo(px, py - 2);
    dc.LineTo(px, py + 2);
}

// Half the row's width centres the label under its tick; a further half of the first font's height
// shifts it left. It starts two pixels below the axis.
void GraphObject::DrawXTickLabel(DeviceContext& dc, int ox, int oy, FormulaObject* label, int x,
                                 int axisY, int direct) {
    if (!label || label->GetRootRow()->GetCount() == 0) return;
    const int hL = label->GetFontSet().GetHeight(0);
    const int w = label->GetRootRow()->GetWidth();
    label->Draw(&dc, Px(x, ox) - w / 2 - hL / 2, Py(axisY, oy) + 2, direct, 0, 0);
}

// The whole row width is subtracted, so the label stands left of the axis. Taking off the ascent
// puts the row's baseline, not its top, at the tick's height.
void GraphObject::DrawYTickLabel(DeviceContext& dc, int ox, int oy, FormulaObject* label,
                                 int axisX, int y, int direct) {
    if (!label || label->GetRootRow()->GetCount() == 0) return;
    const int hL = label->GetFontSet().GetHeight(0);
    const int w = label->GetRootRow()->GetWidth();
    const int a = label->GetRootRow()->GetAscent();
    label->Draw(&dc, Px(axisX, ox) - hL / 2 - w - 2, Py(y, oy) - a, direct, 0, 0);
}

// The head begins 10 pixels past the axis's end and its tip lies at 20, so a short line joins the
// two.
void GraphObject::DrawXAxis(DeviceContext& dc, int ox, int oy, int endX, int axisY) {
    const int ax = Px(endX, ox);
    const int ay = Py(axisY, oy);
    FillWith(dc,
             Region::FromPolygon({POINT{ax + 10, ay + 3}, POINT{ax + 10, ay - 3},
                                  POINT{ax + 20, ay}}),
             style_.axisColor);
    dc.MoveTo(ax + 10, ay);
    dc.LineTo(ax - 1, ay);
    // The box's right edge must match kXLetterReach, from which LetterRoomRight works out the
    // space; a wider box would run out of the plot's bitmap.
    DrawAxisLetter(dc, xAxis_->letter, RECT{ax + 25, ay - 10, ax + kXLetterReach, ay + 10});
}

// The head sits on the axis's end with its tip 10 pixels above. The letter's box starts
// kYLetterReach above that end, the distance LetterRoomTop reserves for, and stops 5 pixels above
// the tip.
void GraphObject::DrawYAxis(DeviceContext& dc, int ox, int oy, int axisX, int endY) {
    const int bx = Px(axisX, ox);
    const int by = Py(endY, oy);
    FillWith(dc,
             Region::FromPolygon({POINT{bx - 3, by}, POINT{bx, by - 10}, POINT{bx + 3, by}}),
             style_.axisColor);
    dc.MoveTo(bx, by);
    dc.LineTo(bx, by + 11);
    DrawAxisLetter(dc, yAxis_->letter, RECT{bx - 10, by - kYLetterReach, bx + 10, by - 15});
}

void GraphObject::DrawAxisLetter(DeviceContext& dc, char16_t letter, RECT box) {
    // An axis without a letter has no room kept for one.
    if (letter == 0) return;
    LOGFONTW font;
    fonts_.GetAt(1, font);
    // A positive height counts the whole character cell, unlike the negative heights PlotFont
    // stores, and it does not follow the plot's scale.
    font.lfHeight = kAxisLetterHeight;
    FontSelection selection(dc, font);
    // In the colour of a fresh context, as the cache writes them: a printer's context would
    // otherwise write them in whatever colour the text before the plot left.
    const COLORREF previousColor = dc.SetTextColor(kAxisLetterColor);
    // A single character has no terminating zero, so its length is passed along in the view.
    const std::array<char16_t, 1> text = {letter};
    dc.DrawText(std::u16string_view(text.data(), text.size()), box,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc.SetTextColor(previousColor);
}

void GraphObject::DrawPointMarker(DeviceContext& dc, int ox, int oy, int x, int y) {
    const double s = std::min(xScale_, yScale_);
    // The radius follows the smaller scale: size 5 at 0.5 gives 2 * 0.5 * 4 + 1 = 5, and size 1
    // gives 1 at any scale. The size becomes a double before 1 is taken off, since an unsigned 0
    // would wrap round to a huge number.
    const double r = 2 * s * (static_cast<double>(std::min(style_.pointMarkerSize, kLargestMarker)) - 1) + 1;
    const double px = Px(x, ox);
    const double py = Py(y, oy);
    const RECT box{Truncated(px - r), Truncated(py - r), Truncated(px + r), Truncated(py + r)};
    FillWith(dc, Region::FromEllipse(box), style_.pointColor);
}

}  // namespace Editor
