/*
 * Measures, zooms, copies and renders a plot and maps its data units to pixels. Recalc measures
 * the labels first, since the widest y label sets margin_, and margin_ decides the letters' room,
 * the frame and what Px and Py return. Zooms and SetExtents only change values and clear
 * cacheValid_; the next Recalc turns them into a size and, given a context, a new cache bitmap,
 * which Draw then paints. ResizeTo measures from x_ and y_, where Draw last put the plot.
 */
#include "pictures/PlotObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "pictures/PlotFonts.h"
#include "pictures/PlotLabels.h"
#include "pictures/PlotLimits.h"
#include "platform/DeviceContext.h"

namespace Editor {

namespace {

constexpr int kWrapIndent = 10;
constexpr int kHitInsetY = 10;
constexpr int kHitMarginY = 2;

constexpr int kResizeCorner = 1;
constexpr int kResizeHorizontal = 2;
constexpr int kResizeVertical = 3;

// A function-local static is built on first use, so a source can be installed even while other
// globals are still being initialised.
ScreenSizeSource& ScreenSource() {
    static ScreenSizeSource source;
    return source;
}

// Truncates toward zero into a pixel count within the plot's bounds.
int Pixels(double value) {
    // Casting NaN to int is undefined, and clamp would let it through; infinity becomes 0 too, not
    // the cap.
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(PlotLimits::kMaxSide)));
}

// Where an axis stands in data units: its crossing, or a quarter margin outside the data
// rectangle (extent pixels `room` wide) when the crossing lies beyond it.
int AxisPosition(int32_t crossing, int32_t extent, int room, int margin) {
    if (crossing >= 0 && crossing <= extent) return crossing;
    // Without room there is nothing to divide by, so the axis goes to the nearer edge of the data.
    if (room <= 0) return crossing < 0 ? 0 : extent;
    // With a margin of 50, a room of 400 pixels and an extent of 100, a negative crossing gives
    // -12 pixels, hence -3, and one above 100 gives 412 pixels, hence 103.
    const int64_t pixels = crossing < 0 ? -(margin / 4) : int64_t{room} + margin / 4;
    return PlotLimits::ClampCoordinate(pixels * extent / room);
}

// A product that is not a number fails both tests and leaves the scale.
void ZoomScale(double& scale, double factor) {
    const double v = factor * scale;
    if (v > PlotLimits::kSmallestScale && v < PlotLimits::kLargestScale) scale = v;
}

}  // namespace

// A COLORREF keeps red in its low byte, so 100 is a dark red and 0xFF0000 a pure blue.
GraphStyle::GraphStyle()
    : curvePenWidth(3),
      pointMarkerSize(5),
      curveColor(100),
      pointColor(0xFF0000),
      axisColor(100),
      unused1(0),
      heightZoom(1.0),
      widthZoom(1.0),
      unusedFlag(1),
      unused2(0) {}

// Replaces the source for every plot. Sizes already measured stay as they are until each plot's
// next Recalc; an empty function brings back the default size.
void SetPlotScreenSize(ScreenSizeSource source) {
    ScreenSource() = std::move(source);
}

SIZE PlotScreenSize() {
    const ScreenSizeSource& source = ScreenSource();
    SIZE size = source ? source() : SIZE{1024, 768};
    size.cx = std::clamp<int32_t>(size.cx, 1, PlotLimits::kMaxSide);
    size.cy = std::clamp<int32_t>(size.cy, 1, PlotLimits::kMaxSide);
    return size;
}

// Both axes are allocated here and the other methods dereference them without a check, so they
// must never be null.
GraphObject::GraphObject(double xScale, double yScale, int keepAspect, int pointStyle)
    : xAxis_(std::make_unique<GraphAxis>()),
      yAxis_(std::make_unique<GraphAxis>()),
      xScale_(xScale),
      yScale_(yScale),
      keepAspect_(keepAspect),
      pointStyle_(pointStyle) {
    SetPlotFonts(fonts_);
}

GraphObject::~GraphObject() = default;

int GraphObject::GetType() const {
    return kGraphObject;
}
int GraphObject::IsResizable() const {
    return 1;
}
int GraphObject::GetWrapIndent() const {
    return kWrapIndent;
}
int GraphObject::GetHitInsetY() const {
    return kHitInsetY;
}
int GraphObject::GetHitMarginY() const {
    return kHitMarginY;
}

// The extents are the divisors of Px and Py, so whatever the cache holds was drawn to another
// mapping and has to be painted again.
void GraphObject::SetExtents(int32_t x, int32_t y) {
    xExtent_ = x;
    yExtent_ = y;
    cacheValid_ = 0;
}

// The axes end half a margin inside the frame; a margin of 100 or more leaves the letters room
// enough inside it.
int GraphObject::LetterRoomTop() const {
    // A margin of 50 leaves 25 pixels past the axis's end, so a reach of 40 needs 15 more above
    // the frame; on the right a reach of 50 needs 25.
    return yAxis_->letter ? std::max(0, kYLetterReach - margin_ / 2) : 0;
}

int GraphObject::LetterRoomRight() const {
    return xAxis_->letter ? std::max(0, kXLetterReach - margin_ / 2) : 0;
}

RECT GraphObject::GetFrame() const {
    return RECT{0, LetterRoomTop(), GetWidth() - LetterRoomRight(), GetHeight()};
}

// With a frame 500 wide, a margin of 50 and an extent of 100, the room is 400 and x = 25 lands at
// 100 + 50 = 150 from the origin. A zero extent puts every x on the left margin instead of
// dividing by zero.
int GraphObject::Px(int64_t x, int originX) const {
    const int64_t room = int64_t{GetFrame().Width()} - 2 * int64_t{margin_};
    const int64_t offset = xExtent_ != 0 ? room * x / xExtent_ : 0;
    return PlotLimits::ClampCoordinate(offset + margin_ + originX);
}

// Data runs upward and pixels downward, so y is subtracted from the extent: y = yExtent_ lands a
// margin below the frame's top, y = 0 at the bottom of the room.
int GraphObject::Py(int64_t y, int originY) const {
    const RECT frame = GetFrame();
    const int64_t room = int64_t{frame.Height()} - 2 * int64_t{margin_};
    const int64_t offset = yExtent_ != 0 ? room * (yExtent_ - y) / yExtent_ : 0;
    return PlotLimits::ClampCoordinate(offset + margin_ + frame.top + originY);
}

// The y axis stands at an x value, so its crossing is checked against the x extent and the frame's
// width; XAxisPosition does the reverse.
int GraphObject::YAxisPosition() const {
    return AxisPosition(yAxis_->crossing, xExtent_, GetFrame().Width() - 2 * margin_, margin_);
}

int GraphObject::XAxisPosition() const {
    return AxisPosition(xAxis_->crossing, yExtent_, GetFrame().Height() - 2 * margin_, margin_);
}

// The order matters: labels, then margin_, then the size, because LetterRoomTop and
// LetterRoomRight read margin_. Without a context the labels are not measured and no cache is
// made.
void GraphObject::Recalc(DeviceContext* dc, int availableWidth, int maxHeight) {
    // Labels follow the horizontal scale: 0.5 gives 10 + 17 = 27.
    const int labelHeight = 10 + static_cast<int>(34 * xScale_);
    int widestYLabel = 0;
    for (auto* ticks : {&xTicks_, &yTicks_}) {
        for (const auto& tick : *ticks) {
            if (!tick->label || !dc) continue;
            tick->label->SetFontHeight(labelHeight);
            tick->label->Recalc(dc, availableWidth, maxHeight);
            if (ticks == &yTicks_) widestYLabel = std::max(widestYLabel, tick->label->GetWidth());
        }
    }
    // margin_ is its own lower bound, so it never shrinks: a widest label of 30 raises it from 50
    // to 70, and narrower labels later keep it at 70.
    margin_ = std::clamp(widestYLabel + 40, margin_, PlotLimits::kMaxMargin);

    const SIZE screen = PlotScreenSize();
    int64_t pw = Pixels(screen.cx * xScale_);
    int64_t ph = 0;
    const int fullHeight = Pixels(screen.cy * yScale_);
    // The width leads and the height follows from the extents; if that is too tall, the height is
    // fixed and the width follows. On a 1024 by 768 screen with both scales 0.5 and equal extents,
    // 512 by 512 exceeds 384 and becomes 384 by 384.
    if (keepAspect_ && xExtent_ > 0 && yExtent_ > 0) {
        ph = int64_t{yExtent_} * pw / xExtent_;
        if (ph > screen.cy * yScale_) {
            ph = fullHeight;
            pw = int64_t{xExtent_} * ph / yExtent_;
        }
    } else {
        ph = fullHeight;
    }
    const int h = Pixels(static_cast<double>(ph) * style_.heightZoom);
    const int w = Pixels(static_cast<double>(pw) * style_.widthZoom);
    width_ = std::min(w + 2 * margin_ + 20 + LetterRoomRight(), PlotLimits::kMaxSide);
    // The odd pixel of h goes to the descent, so the two halves add up to h. Each is capped at
    // half of kMaxSide, which keeps their sum within it.
    ascent_ = std::min(margin_ + h / 2 + 10 + LetterRoomTop(), PlotLimits::kMaxSide / 2);
    descent_ = std::min(margin_ + (h - h / 2) + 10, PlotLimits::kMaxSide / 2);
    // A room lower than the ascent leaves no descent rather than a negative one.
    if (maxHeight >= 0) descent_ = std::max(0, std::min(descent_, maxHeight - ascent_));

    // Only the bitmap is replaced here, at the new size; cacheValid_ stays 0 until Draw has
    // painted it.
    if (!cacheValid_ && dc) {
        FreeCache();
        CreateCache(dc);
    }
}

void GraphObject::CreateCache(DeviceContext* dc) {
    // A plot measured to nothing still gets a bitmap of one pixel.
    const int width = std::max(GetWidth(), 1);
    const int height = std::max(GetHeight(), 1);
    cacheDc_ = dc->CreateCompatibleDC();
    cacheDc_->SelectBitmap(std::make_shared<Bitmap>(width, height));
}

void GraphObject::FreeCache() {
    cacheDc_.reset();
}

void GraphObject::ZoomX(double factor) {
    ZoomScale(xScale_, factor);
    cacheValid_ = 0;
}

void GraphObject::ZoomY(double factor) {
    ZoomScale(yScale_, factor);
    cacheValid_ = 0;
}

// The pointer's distance from the plot's top left corner, as a share of the present size, is the
// zoom factor: 300 pixels into a plot 400 wide gives 0.75. The size itself changes only with the
// next Recalc.
void GraphObject::ResizeTo(DeviceContext*, int x, int y) {
    // A plot without a size has nothing to scale by.
    if (GetWidth() <= 0 || GetHeight() <= 0) return;
    const double fx = static_cast<double>(x - x_) / GetWidth();
    const double fy = static_cast<double>(y - y_) / GetHeight();
    switch (GetResizeMode()) {
        case kResizeCorner:
            ZoomX(fx);
            if (!keepAspect_) ZoomY(fy);
            break;
        case kResizeHorizontal:
            ZoomX(fx);
            break;
        case kResizeVertical:
            // With the aspect kept, Recalc derives the height from the width, so a vertical drag
            // has to go through xScale_.
            if (keepAspect_) {
                ZoomX(fy);
            } else {
                ZoomY(fy);
            }
            break;
        default:
            break;
    }
}

// Labels are owned by pointer and so are cloned one by one, while curves hold plain values and are
// copied whole. margin_ and the cache are not taken over: the copy starts with kInitialMargin and
// a stale cache, so it needs a Recalc before it is drawn.
std::unique_ptr<ExtObject> GraphObject::Clone(Layout*) const {
    auto copy = std::make_unique<GraphObject>(xScale_, yScale_, keepAspect_, pointStyle_);
    copy->CopyBaseFrom(*this);
    copy->xExtent_ = xExtent_;
    copy->yExtent_ = yExtent_;
    *copy->xAxis_ = *xAxis_;
    *copy->yAxis_ = *yAxis_;
    for (const auto& curve : curves_) copy->curves_.push_back(std::make_unique<GraphCurve>(*curve));
    for (const auto& point : points_) {
        auto item = std::make_unique<GraphPoint>();
        item->x = point->x;
        item->y = point->y;
        item->label = CloneLabel(point->label);
        copy->points_.push_back(std::move(item));
    }
    for (const auto& asymptote : asymptotes_) {
        auto item = std::make_unique<GraphAsympt>();
        item->kind = asymptote->kind;
        item->a = asymptote->a;
        item->b = asymptote->b;
        item->label = CloneLabel(asymptote->label);
        copy->asymptotes_.push_back(std::move(item));
    }
    for (auto [from, to] : {std::pair{&xTicks_, &copy->xTicks_}, {&yTicks_, &copy->yTicks_}}) {
        for (const auto& tick : *from) {
            auto item = std::make_unique<GraphAxisPoint>();
            item->value = tick->value;
            item->label = CloneLabel(tick->label);
            to->push_back(std::move(item));
        }
    }
    copy->style_ = style_;
    copy->fonts_ = fonts_;
    copy->reserved_ = reserved_;
    copy->background_ = background_;
    return copy;
}

int GraphObject::RenderToPicture(const std::u16string& path, int x, int y, int format,
                                 double scale) {
    if (!std::isfinite(scale) || scale <= 0.0) return 0;
    // What does not scale: the margins, the axes' overhang and the letters' room.
    const RECT frame = GetFrame();
    // Only the data's share is scaled. With a margin of 50 and 25 pixels of letter room the fixed
    // width is 145, so a plot 545 wide at scale 0.5 gives 200 + 145 = 345.
    const int fixedWidth = 2 * margin_ + 20 + (GetWidth() - frame.right);
    const int fixedHeight = 2 * margin_ + 20 + frame.top;
    const int width = Pixels((GetWidth() - fixedWidth) * scale) + fixedWidth;
    const int height = Pixels((GetHeight() - fixedHeight) * scale) + fixedHeight;
    return RenderIntoPicture(path, format, width, height, [&](DeviceContext& memory) {
        if (scale == 1.0) {
            // The plot stays where the window last drew it.
            const int shownX = x_;
            // Draw overwrites x_ and y_, and ResizeTo would then measure a drag from the picture's
            // origin.
            const int shownY = y_;
            Draw(&memory, x, y, 1, 0, 0);
            x_ = shownX;
            y_ = shownY;
            return;
        }
        // The zoom is done on a copy, so this plot's scales, margin and cache stay as the window
        // uses them.
        std::unique_ptr<ExtObject> copy = Clone(nullptr);
        auto* plot = static_cast<GraphObject*>(copy.get());
        plot->ZoomX(scale);
        plot->ZoomY(scale);
        // The labels must be measured for the new scale before drawing; a maxHeight of -1 leaves
        // the descent unlimited.
        plot->Recalc(&memory, -1, -1);
        plot->Draw(&memory, x, y, 1, 0, 0);
    }) ? 1 : 0;
}

}  // namespace Editor
