/*
 * Measures, rescales, copies and exports a stack of number lines. One number, scale_, drives the
 * label height, the line spacing and the column widths; a resize changes only that number, so
 * Recalc must run before the next Draw to bring the sizes in line. Draw relies on the column
 * places and label halves that Recalc leaves behind, and ResizeTo on the position that Draw last
 * stored. An export at another size resizes, measures and draws a copy, so the object keeps its
 * own scale.
 */
#include "pictures/AxisObject.h"

#include <algorithm>
#include <cmath>

#include "pictures/PlotFonts.h"
#include "pictures/PlotLabels.h"
#include "pictures/PlotLimits.h"

namespace Editor {

namespace {

constexpr int kWrapIndent = 10;
constexpr int kHitInsetY = 2;
constexpr int kHitMarginY = 2;

constexpr int kResizeCorner = 1;
constexpr int kResizeHorizontal = 2;
constexpr int kResizeVertical = 3;

// A drag keeps the scale strictly between these.
constexpr int kScaleBelow = 10;
constexpr int kScaleAbove = 80;
// Lines without columns run this long.
constexpr int kWidthWithoutColumns = 600;

// Takes 64 bits so that sums and products too large for an int are cut to the limit instead of
// overflowing.
int Side(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, PlotLimits::kMaxSide));
}

}  // namespace

AxisObject::AxisObject() {
    SetPlotFonts(fonts_);
}

AxisObject::~AxisObject() = default;

int AxisObject::GetType() const {
    return kAxisObject;
}
int AxisObject::IsResizable() const {
    return 1;
}
int AxisObject::GetWrapIndent() const {
    return kWrapIndent;
}
int AxisObject::GetHitInsetY() const {
    return kHitInsetY;
}
int AxisObject::GetHitMarginY() const {
    return kHitMarginY;
}

// The count becomes a vector size in Recalc, so it must not be negative; the widths and centres
// keep their old number until then.
void AxisObject::SetColumns(int count, int factor) {
    columnCount_ = std::clamp(count, 0, PlotLimits::kMaxColumns);
    columnFactor_ = factor;
}

int AxisObject::ColumnWidth(int column) const {
    return column >= 0 && column < static_cast<int>(columnWidths_.size()) ? columnWidths_[column]
                                                                          : 0;
}

// The zero is needed: DrawInterval asks for the centre of column -1 at an open end before
// replacing it, and the list is empty until the first Recalc.
int AxisObject::ColumnCentre(int column) const {
    return column >= 0 && column < static_cast<int>(columnCentres_.size())
               ? columnCentres_[column]
               : 0;
}

void AxisObject::Recalc(DeviceContext* dc, int availableWidth, int maxHeight) {
    const int64_t s = scale_;
    // The labels take their height for this scale before they are measured, so that they are
    // drawn in the font they were measured in: labels stored in other heights (as the solver
    // sends them) would otherwise be drawn small in the places and columns of large ones until
    // the next measure.
    const int labelHeight = static_cast<int>(scale_ * 0.2) + 10;
    int64_t stack = 0;
    for (const auto& axe : axes_) {
        int tallest = 0;
        for (const auto& point : axe->points) {
            if (!point->label) continue;
            point->label->SetFontHeight(labelHeight);
            if (dc) point->label->Recalc(dc, availableWidth, -1);
            tallest = std::max(tallest, point->label->GetHeight());
        }
        // The halves must add up to the whole, since Draw steps down by both: a tallest label of
        // 21 gives 10 and 11.
        axe->upperHalf = tallest / 2;
        axe->lowerHalf = tallest - tallest / 2;
        stack += tallest + s / 2 + 5;
    }

    // The factor is the least column width at scale 50: a factor of 30 gives 30 there and 45 at
    // scale 75.
    columnWidths_.assign(static_cast<size_t>(columnCount_), Side(columnFactor_ * s / 50));
    for (const auto& axe : axes_) {
        for (const auto& point : axe->points) {
            // A point outside the columns widens none.
            if (!point->label || !IsColumn(point->column)) continue;
            const int c = Side(point->label->GetWidth() * s / 50);
            columnWidths_[point->column] = std::max(columnWidths_[point->column], c);
        }
    }

    columnCentres_.resize(columnWidths_.size());
    int64_t total = 0;
    for (size_t i = 0; i < columnWidths_.size(); ++i) {
        // Widths 40 and 60 give centres 20 and 70 and a total of 100; with the margin of 10 on
        // each side the object is 120 wide.
        columnCentres_[i] = Side(columnWidths_[i] / 2 + total);
        total += columnWidths_[i];
    }
    if (total == 0) total = kWidthWithoutColumns;
    width_ = Side(total + 20);
    const int v = Side(stack + 10);
    ascent_ = v / 2 + 2;
    descent_ = v - ascent_ + 2;
    // A room lower than the ascent leaves no descent rather than a negative one.
    if (maxHeight >= 0) descent_ = std::max(0, std::min(descent_, maxHeight - ascent_));
}

void AxisObject::ResizeTo(DeviceContext*, int x, int y) {
    double fraction = 0.0;
    switch (GetResizeMode()) {
        case kResizeCorner:
        case kResizeHorizontal:
            if (GetWidth() <= 0) return;
            fraction = static_cast<double>(x - x_) / GetWidth();
            break;
        case kResizeVertical:
            if (GetHeight() <= 0) return;
            fraction = static_cast<double>(y - y_) / GetHeight();
            break;
        default:
            return;
    }
    // Truncated toward zero, the new scale must lie strictly between the bounds.
    const double scaled = fraction * scale_;
    // At scale 50 and width 200, a drag to 300 gives 75, but one to 400 gives 100 and leaves the
    // scale at 50 rather than stopping at 79. The test precedes the cast because converting a
    // double that does not fit an int is undefined.
    if (scaled >= kScaleBelow + 1 && scaled < kScaleAbove) scale_ = static_cast<int>(scaled);
}

std::unique_ptr<ExtObject> AxisObject::Clone(Layout*) const {
    auto copy = std::make_unique<AxisObject>();
    copy->CopyBaseFrom(*this);
    copy->columnWidths_ = columnWidths_;
    copy->columnCentres_ = columnCentres_;
    for (const auto& axe : axes_) {
        auto line = std::make_unique<AxisAxe>();
        for (const auto& point : axe->points) {
            auto item = std::make_unique<AxisPoint>();
            item->column = point->column;
            item->kind = point->kind;
            item->label = CloneLabel(point->label);
            line->points.push_back(std::move(item));
        }
        // Intervals are plain values and copy whole, unlike the points, which own their labels.
        // The sign fits are not copied; FitSign finds them again when the copy is drawn.
        line->intervals = axe->intervals;
        line->upperHalf = axe->upperHalf;
        line->lowerHalf = axe->lowerHalf;
        copy->axes_.push_back(std::move(line));
    }
    copy->columnFactor_ = columnFactor_;
    copy->columnCount_ = columnCount_;
    copy->scale_ = scale_;
    copy->fonts_ = fonts_;
    copy->color_ = color_;
    copy->background_ = background_;
    return copy;
}

int AxisObject::RenderToPicture(const std::u16string& path, int x, int y, int format,
                                double scale) {
    if (!std::isfinite(scale) || scale <= 0.0) return 0;
    // Only the part between the margins scales: width 220 at 1.5 gives 300 + 20 = 320.
    const int width = Side(static_cast<int64_t>((GetWidth() - 20) * scale)) + 20;
    const int height = Side(static_cast<int64_t>((GetHeight() - 4) * scale)) + 24;
    return RenderIntoPicture(path, format, width, height, [&](DeviceContext& memory) {
        if (scale == 1.0) {
            // The object stays where the window last drew it.
            const int shownX = x_;
            const int shownY = y_;
            Draw(&memory, x, y, 1, 0, 0);
            x_ = shownX;
            y_ = shownY;
            return;
        }
        std::unique_ptr<ExtObject> copy = Clone(nullptr);
        copy->SetResizeMode(kResizeCorner);
        // Adding the copy's own position cancels the subtraction in ResizeTo, leaving a fraction
        // close to the requested scale.
        copy->ResizeTo(&memory, static_cast<int>(GetWidth() * scale) + copy->GetX(),
                       static_cast<int>(GetHeight() * scale) + copy->GetY());
        copy->Recalc(&memory, -1, -1);
        copy->Draw(&memory, x, y, 1, 0, 0);
    }) ? 1 : 0;
}

}  // namespace Editor
