#include "formula/frame/RadicalSign.h"

#include <algorithm>

#include "formula/glyphs/PenSelection.h"
#include "formula/interface/MEObject.h"
#include "platform/DeviceContext.h"

namespace {

constexpr double kTickRiseFactor = 0.5;
constexpr double kSignWidthFactor = 0.6;
// How far the sign's foot reaches into the reserved room, as a part of the sign's width. It is
// 0.1 x 3 in double arithmetic, the next double above 0.3, not 0.3 itself.
constexpr double kFootFactor = 0.1 * 3;
constexpr int kThickPen = 2;
// Room between the sign and the radicand, after the radicand, and above it.
constexpr int kRadicandGap = 3;
constexpr int kTrailingSpace = 4;
constexpr int kTopGap = 3;
// The caret zone ends this far before the element's right edge.
constexpr int kHitInset = 2;
constexpr int kThinPen = 1;

int Part(double factor, int of) {
    return static_cast<int>(factor * of);
}

}  // namespace

RadicalSign RadicalSign::ForRadicand(int radicandHeight) {
    RadicalSign sign;
    sign.tickRise = Part(kTickRiseFactor, radicandHeight);
    sign.signWidth = Part(kSignWidthFactor, radicandHeight);
    return sign;
}

RadicalSign::Extent RadicalSign::Around(const MEObject& radicand, int reserved,
                                        int degreeTop) const {
    const int64_t width =
        int64_t{radicand.GetWidth()} + reserved + signWidth + kRadicandGap + kTrailingSpace;
    const int64_t top = std::max(int64_t{degreeTop} + tickRise, int64_t{radicand.GetHeight()});
    return {width, top - radicand.GetDescent() + kTopGap, radicand.GetDescent(), width - kHitInset};
}

int64_t RadicalSign::RadicandLeft(int left, int reserved) const {
    return int64_t{left} + reserved + signWidth + kRadicandGap;
}

void RadicalSign::Draw(DeviceContext& dc, const Placement& at, COLORREF color) const {
    const int b = signWidth;
    const int a = tickRise;
    // The minimum is taken before truncating.
    const int foot = static_cast<int>(std::min(b * kFootFactor, static_cast<double>(at.reserved)));
    const int start = at.left + at.reserved - foot;
    // The previous pen comes back when both strokes are drawn.
    PenSelection pen(dc, Pen{PS_SOLID, kThickPen, color});
    dc.MoveTo(start + Part(0.1, b), at.tickLevel + Part(0.2, a));
    dc.LineTo(start + Part(0.2, b), at.tickLevel);
    dc.LineTo(start + Part(0.4, b), at.bottom - 2);
    dc.SelectPen(Pen{PS_SOLID, kThinPen, color});
    dc.LineTo(at.left + at.reserved + Part(0.8, b), at.barLevel);
    dc.LineTo(at.right, at.barLevel);
}
