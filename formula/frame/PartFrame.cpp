#include "formula/frame/PartFrame.h"

#include "formula/glyphs/PenSelection.h"
#include "formula/row/MESequence.h"
#include "platform/DeviceContext.h"

namespace {

constexpr COLORREF kFrameColor = RGB(128, 128, 128);
// The frame stands this far outside the part, one pixel further on the right.
constexpr int kOutside = 3;
constexpr int kRightOutside = 4;

}  // namespace

void DrawPartFrame(DeviceContext& dc, const MESequence& part) {
    if (part.GetCount() == 0) return;
    PenSelection pen(dc, Pen{PS_SOLID, 1, kFrameColor});
    dc.Rectangle(part.GetX() - kOutside, part.GetY() - kOutside,
                 part.GetX() + part.GetWidth() + kRightOutside,
                 part.GetY() + part.GetHeight() + kOutside);
}
