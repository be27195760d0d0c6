// A formula's geometry in its paragraph: measuring and folding into the offered width, drawing
// every folded line clipped to the object's box, and the caret offset and hit test on folded
// lines.
#include <algorithm>
#include <climits>

#include "document/objects/FormulaObject.h"
#include "document/objects/FormulaObjectFold.h"
#include "platform/DeviceContext.h"

namespace Editor {

namespace {

// How far above and below its box a formula's drawing may reach (accents, tall brackets).
constexpr int kClipOverhang = 6;

}  // namespace

int FormulaObject::LineWidth() const {
    return wrapWidth_ - 2 * wrapIndent_;
}

int FormulaObject::IndentFromFont() const {
    return fontSet_.GetHeight(0) / 5;
}

void FormulaObject::TakeRootSize(int lineWidth, int extraWidth) {
    const int rootWidth = Root().GetWidth();
    ascent_ = Root().GetAscent();
    descent_ = Root().GetDescent();
    width_ = rootWidth + extraWidth;
    extraLines_ = FormulaFold::ExtraLines(rootWidth, lineWidth, LineHeight());
}

void FormulaObject::PlaceRootOnLine(int x, int y, int line) {
    const int64_t left = int64_t{x} + 2 * wrapIndent_ - int64_t{line} * LineWidth();
    const int64_t top = int64_t{y} + int64_t{line} * LineHeight();
    Root().SetPosition(FormulaFold::ClampCoordinate(left), FormulaFold::ClampCoordinate(top));
}

void FormulaObject::Recalc(DeviceContext* dc, int availableWidth, int maxHeight) {
    if (!dc) return;
    const bool noLimit = availableWidth == -1;
    // The indent of the last measure still decides the narrowest line.
    wrapWidth_ = std::max(availableWidth, 2 * wrapIndent_ + 1);

    fontSet_.SelectInto(*dc);
    Root().RecognizeFunctionNames(&notation_);
    Root().Measure(*dc, fontSet_, &notation_);
    fontSet_.Restore();
    // Left selected on purpose: the paragraph's next text is drawn in it until it sets its own.
    dc->SetTextColor(color_);

    wrapIndent_ = IndentFromFont();
    if (noLimit) wrapWidth_ = Root().GetWidth() + 4 * wrapIndent_ + 1;
    TakeRootSize(noLimit ? 0 : LineWidth(), 4 * wrapIndent_);

    const int height = GetHeight();
    if (maxHeight >= 0 && height > 0 && height >= maxHeight) {
        // Only the box shrinks; the tree keeps its size and the drawing is clipped to the box.
        const double f = static_cast<double>(maxHeight) / height;
        ascent_ = static_cast<int>(ascent_ * f);
        descent_ = static_cast<int>(descent_ * f);
    }
}

void FormulaObject::Draw(DeviceContext* dc, int x, int y, int active, int, int) {
    if (!dc) return;
    x_ = x;
    y_ = y;
    fontSet_.SelectInto(*dc);
    dc->SetTextColor(color_);

    const RECT box{x + wrapIndent_, y - kClipOverhang, x + wrapWidth_ - wrapIndent_,
                   FormulaFold::ClampCoordinate(int64_t{y} + GetHeight() + kClipOverhang)};
    const Region clip = Region::FromRect(box);
    dc->SelectClipRgn(&clip);

    const bool hideSelection = selected_ != 0;
    // Each further line shows the next W pixels of the same tree: the root is drawn again one
    // line lower and W further left, then put back on the first line for the caret and hits.
    for (int line = 0; line <= extraLines_; ++line) {
        PlaceRootOnLine(x, y, line);
        Root().Draw(*dc, fontSet_, active != 0, hideSelection);
    }
    if (extraLines_ > 0) PlaceRootOnLine(x, y, 0);

    dc->SelectClipRgn(nullptr);
    fontSet_.Restore();
}

int FormulaObject::GetWidth() const {
    return std::min(width_, wrapWidth_);
}

int FormulaObject::GetHeight() const {
    const int64_t height = int64_t{ascent_ + descent_} * (int64_t{extraLines_} + 1);
    return static_cast<int>(std::clamp<int64_t>(height, INT_MIN, INT_MAX));
}

void FormulaObject::GetCaretOffset(DeviceContext*, int* dx, int* dy, int* height, int) {
    int cx = 0, cy = 0;
    Root().GetCaretRect(cx, cy, *height);
    // A caret beyond the right edge of the first line stands on the line that shows it.
    const int64_t offset = int64_t{cx} - x_;
    const int64_t lines =
        FormulaFold::StepsDown(offset, int64_t{wrapWidth_} - wrapIndent_, LineWidth());
    *dx = FormulaFold::ClampCoordinate(offset - lines * LineWidth());
    *dy = FormulaFold::ClampCoordinate(int64_t{cy} - y_ + lines * LineHeight());
}

void FormulaObject::HitTest(DeviceContext*, int x, int y, int extend, int) {
    if (!extend) selected_ = 0;
    // A point below the first line is the point of the first line that shows there.
    const int64_t lines = FormulaFold::StepsDown(y, int64_t{y_} + LineHeight(), LineHeight());
    const int px = FormulaFold::ClampCoordinate(x + lines * LineWidth());
    const int py = FormulaFold::ClampCoordinate(y - lines * LineHeight());
    Root().HitTest(px, py, extend != 0);
}

}  // namespace Editor
