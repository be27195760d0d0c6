// Painting a stack of number lines: lines, point markers and labels, arcs with their shading
// and signs, and the column lines across the stack.
#include <algorithm>
#include <optional>
#include <string_view>

#include "pictures/AxisObject.h"
#include "pictures/PlotFonts.h"
#include "pictures/TextInkFit.h"
#include "platform/DeviceContext.h"

namespace Editor {

namespace {

constexpr size_t kKeptSignFits = 32;

std::u16string_view SignText(int sign) {
    switch (sign) {
        case 1:
            return u"0";
        case 2:
            return u"-";
        case 3:
            return u"+";
        default:
            return {};
    }
}

// Two thirds of the way from the colour to the background, channel by channel.
COLORREF Lightened(COLORREF color, COLORREF background) {
    const auto channel = [](int c, int b) { return c + 2 * (b - c) / 3; };
    return RGB(channel(GetRValue(color), GetRValue(background)),
               channel(GetGValue(color), GetGValue(background)),
               channel(GetBValue(color), GetBValue(background)));
}

}  // namespace

void AxisObject::Draw(DeviceContext* dc, int x, int y, int, int direct, int) {
    x_ = x;
    y_ = y;
    if (!dc) return;
    const Pen previous = dc->SelectPen(Pen{PS_SOLID, 1, color_});
    dc->SetBkMode(TRANSPARENT);
    const int x0 = x + 10;
    const int y0 = y + 12;
    int lineY = y0 + scale_ / 2;
    for (const auto& axe : axes_) {
        DrawAxe(*dc, *axe, lineY, direct);
        lineY += scale_ / 2 + axe->upperHalf + axe->lowerHalf;
    }
    if (axes_.size() > 1) {
        // Down to the box's bottom, not a height below their start: that would strike through
        // the top of the line of text under the object.
        for (int i = 0; i < columnCount_; ++i) {
            const int cx = x0 + ColumnCentre(i);
            dc->MoveTo(cx, y0);
            dc->LineTo(cx, y + GetHeight());
        }
    }
    dc->SelectPen(previous);
}

void AxisObject::DrawAxe(DeviceContext& dc, const AxisAxe& axe, int lineY, int direct) {
    const int x0 = x_ + 10;
    const int end = x0 + GetWidth() - 20;
    dc.MoveTo(x0, lineY);
    dc.LineTo(end, lineY);
    for (const auto& point : axe.points) {
        // A point outside the columns is not drawn.
        if (!IsColumn(point->column)) continue;
        const int cx = x0 + ColumnCentre(point->column);
        const RECT box{cx - 5, lineY - 5, cx + 5, lineY + 5};
        if (point->kind == 1) {
            dc.FillRgn(Region::FromEllipse(box), Brush::Solid(color_));
        } else if (point->kind == 0) {
            dc.Ellipse(box.left, box.top, box.right, box.bottom);
        }
        if (point->label) {
            point->label->Draw(&dc, cx - point->label->GetWidth() / 2, lineY + 5, direct, 0, 0);
        }
    }
    for (const AxisInterval& interval : axe.intervals) DrawInterval(dc, axe, interval, lineY);
}

void AxisObject::DrawInterval(DeviceContext& dc, const AxisAxe& axe,
                              const AxisInterval& interval, int lineY) {
    // An arc whose end names no column is not drawn.
    if ((interval.from != -1 && !IsColumn(interval.from)) ||
        (interval.to != -1 && !IsColumn(interval.to))) {
        return;
    }
    const int x0 = x_ + 10;
    const int y0 = y_ + 12;
    const int end = x0 + GetWidth() - 20;
    const int half = scale_ / 2;
    int x1 = x0 + ColumnCentre(interval.from);
    int leftY = lineY;
    if (interval.from == -1) {
        x1 = axe.points.empty() ? x0 - 20 : x0 - ColumnWidth(0) / 2;
        leftY = y0;
    }
    int x2 = x0 + ColumnCentre(interval.to);
    int rightY = lineY;
    if (interval.to == -1) {
        x2 = axe.points.empty() ? x0 + GetWidth() : end + ColumnWidth(axe.points.back()->column) / 2;
        rightY = y0;
    }
    const RECT box{x1, lineY - half, x2, lineY + half};
    if (interval.shaded == 1) {
        // The upper half of the arc's ellipse, within the lines' ends.
        const std::optional<Region> previousClip = dc.GetClipRegion();
        const Region upper =
            Region::FromRect(RECT{std::max(x1, x0), lineY - half, std::min(x2, end), lineY});
        dc.SelectClipRgn(&upper);
        dc.FillRgn(Region::FromEllipse(box), Brush::Solid(Lightened(color_, background_)));
        dc.SelectClipRgn(previousClip ? &*previousClip : nullptr);
    }
    dc.Arc(box.left, box.top, box.right, box.bottom, end, rightY, x0, leftY);

    const std::u16string_view sign = SignText(interval.sign);
    if (sign.empty()) return;
    const RECT room{x1 > x0 ? x1 + 2 : x0 - 2, lineY - half + 2, x2 <= end ? x2 - 2 : end - 2,
                    lineY - 2};
    const FittedText& fitted = FitSign(dc, interval.sign, SIZE{room.Width(), room.Height()});
    // The text placed at its fitted cell, cut at the room's edges.
    RECT text{room.left + fitted.cell.x, room.top + fitted.cell.y, room.right, room.bottom};
    FontSelection selection(dc, fitted.font);
    const COLORREF previousColor = dc.SetTextColor(color_);
    dc.DrawText(sign, text, DT_SINGLELINE);
    dc.SetTextColor(previousColor);
}

const FittedText& AxisObject::FitSign(DeviceContext& dc, int sign, SIZE room) {
    LOGFONTW font;
    fonts_.GetAt(0, font);
    font.lfHeight = PlotFontPixels(font.lfHeight);
    for (const SignFit& known : signFits_) {
        if (known.sign == sign && known.room.cx == room.cx && known.room.cy == room.cy &&
            known.largest == font.lfHeight) {
            return known.fitted;
        }
    }
    // Rooms change only with the scale and the labels: a few fits serve every paint.
    if (signFits_.size() >= kKeptSignFits) signFits_.clear();
    signFits_.push_back(
        SignFit{sign, room, font.lfHeight, FitTextInk(dc, font, SignText(sign), room)});
    return signFits_.back().fitted;
}

}  // namespace Editor
