/*
 * Lays out and draws one content row between two vertical bars. Measure sizes the row and adds
 * room around it, SetPosition puts the row inside that room, and Draw strokes the bars in the
 * middle of the side margins. All three ask IsNested afresh, so a change of content calls for a
 * new Measure and SetPosition before Draw.
 */
#include "formula/elements/MEAbs.h"

#include "formula/glyphs/PenSelection.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "platform/DeviceContext.h"

namespace {

constexpr Compound::CompoundShape kShape =
    Compound::SinglePart(MEAbs::kRecordTag, Compound::BeforeReset());

constexpr int kNestedMargin = 2;
constexpr int kMargin = 8;
constexpr int kStrokeWidth = 2;
// The bars leave this much of the element's height free at each end.
constexpr int kBarInset = 2;
constexpr int kRightZone = 4;

}  // namespace

MEAbs::MEAbs(MEObject* parent) : MECompound(parent, kShape) {}

MEAbs::MEAbs(const MEAbs& other, MEObject* parent) : MECompound(other, parent) {}

int MEAbs::GetType() const {
    return ElementType::kAbs;
}

bool MEAbs::IsNested() const {
    return Content().GetCount() == 1 && Content().GetAt(0)->GetType() == ElementType::kAbs;
}

int MEAbs::Margin() const {
    return IsNested() ? kNestedMargin : kMargin;
}

// Nested, the bars take room beside the content only; otherwise room above and below as well.
void MEAbs::Measure(DeviceContext& dc, FormulaFontSet& fonts, const FormulaNotation* notation) {
    const MESequence& content = Content();
    Content().Measure(dc, fonts, notation);
    const int margin = Margin();
    const int grow = IsNested() ? 0 : kBarInset;
    // A content 20 wide gives 36 with the margin of 8: the row starts at x + 8 and the bars stand
    // at x + 4 and x + 31. Nested, the width is 24 and the bars stand at x + 1 and x + 22.
    const int64_t width = int64_t{content.GetWidth()} + 2 * margin;
    SetExtent(width, int64_t{content.GetAscent()} + grow, int64_t{content.GetDescent()} + grow,
              width - kRightZone);
}

void MEAbs::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    Place(Content(), int64_t{x} + Margin(), int64_t{y} + (IsNested() ? 0 : kBarInset));
}

void MEAbs::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    const int half = Margin() / 2;
    const int top = y_ + kBarInset;
    const int bottom = y_ + GetHeight() - kBarInset;
    PenSelection pen(dc, Pen{PS_SOLID, kStrokeWidth, color_});
    dc.MoveTo(x_ + half, top);
    dc.LineTo(x_ + half, bottom);
    // The right bar reuses the pen selected above, so drawing the content must leave that pen
    // selected in dc.
    DrawPart(1, dc, fonts, active, hideSelection);
    dc.MoveTo(x_ + width_ - 1 - half, top);
    dc.LineTo(x_ + width_ - 1 - half, bottom);
}

int MEAbs::HitTest(int x, int y, bool extend) {
    return HitBeforeOrPart(1, x, y, extend);
}

std::unique_ptr<MEObject> MEAbs::Clone() const {
    return std::make_unique<MEAbs>(*this, parent_);
}
