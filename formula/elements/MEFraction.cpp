#include "formula/elements/MEFraction.h"

#include <algorithm>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/glyphs/PenSelection.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/DeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

using namespace Compound;

constexpr int kNumerator = 0;
constexpr int kDenominator = 1;

// Right at the end of the numerator leaves the fraction (the denominator is reached with
// Down); Left at the start of either part puts the caret before it; Up and Down jump to the
// start of the other part; End always goes on to the end of the enclosing row.
constexpr CompoundShape kShape = [] {
    CompoundShape shape;
    shape.tag = MEFraction::kRecordTag;
    shape.parts = 2;
    shape.caretOrder = {kNumerator, kDenominator};
    shape.recordOrder = {kNumerator, kDenominator};
    shape.findOrder = {kNumerator, kDenominator};
    //                           from the numerator         from the denominator
    shape.exits.left = FromParts({BeforeReset(), BeforeReset()});
    shape.exits.right = FromParts({ToParent(), ToParent()});
    shape.exits.up = FromParts({ToParent(), EnterStartUnlessSelect(1)});
    shape.exits.down = FromParts({EnterStartUnlessSelect(2), ToParent()});
    shape.exits.end = FromParts({ToParentEnd(), ToParentEnd()});
    shape.here = HereRules::All(HereRule::kParentAlways)
                     .With({Here::kInsertObject, Here::kInsert}, HereRule::kParentBeforeElement)
                     .With({Here::kPaste}, HereRule::kIgnore);
    return shape;
}();

// The bar stands this far inside the element on each side; the parts are centred between
// margins twice as wide.
constexpr int kBarInset = 5;
constexpr int kPartMargin = 10;
// Gap between the bar and each part.
constexpr int kBarGap = 4;

}  // namespace

MEFraction::MEFraction(MEObject* parent) : MECompound(parent, kShape) {}

MEFraction::MEFraction(const MEFraction& other, MEObject* parent)
    : MECompound(other, parent), axis_(other.axis_) {}

int MEFraction::GetType() const {
    return ElementType::kFraction;
}

// Inside a part, a horizontal move never reports that the caret left the formula.
bool MEFraction::MoveLeft(bool select) {
    if (caret_ == 0) return MECompound::MoveLeft(select);
    MECompound::MoveLeft(select);
    return false;
}

bool MEFraction::MoveRight(bool select) {
    if (caret_ == 0) return MECompound::MoveRight(select);
    MECompound::MoveRight(select);
    return false;
}

void MEFraction::Measure(DeviceContext& dc, FormulaFontSet& fonts,
                         const FormulaNotation* notation) {
    Numerator().Measure(dc, fonts, notation);
    Denominator().Measure(dc, fonts, notation);
    // Entry 1 stays selected afterwards, like any font an element selects.
    fonts.Select(1);
    TEXTMETRICW tm;
    dc.GetTextMetrics(tm);
    axis_ = tm.tmAscent - (tm.tmAscent + tm.tmDescent) / 2;
    const int64_t width =
        std::max(Numerator().GetWidth(), Denominator().GetWidth()) + int64_t{2 * kPartMargin};
    SetExtent(width, int64_t{Numerator().GetHeight()} + axis_ + kBarGap,
              int64_t{Denominator().GetHeight()} + kBarGap - axis_, width - kBarInset);
}

void MEFraction::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    const int inner = width_ - 2 * kPartMargin;
    Place(Numerator(), int64_t{x} + kPartMargin + (inner - Numerator().GetWidth()) / 2, y);
    Place(Denominator(), int64_t{x} + kPartMargin + (inner - Denominator().GetWidth()) / 2,
          int64_t{y} + ascent_ - axis_ + kBarGap);
}

void MEFraction::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    DrawPart(1, dc, fonts, active, hideSelection);
    DrawPart(2, dc, fonts, active, hideSelection);
    PenSelection pen(dc, Pen{PS_SOLID, 1, color_});
    const int bar = y_ + ascent_ - axis_;
    dc.MoveTo(x_ + kBarInset, bar);
    dc.LineTo(x_ + width_ - kBarInset, bar);
}

// Points on the bar or below it go to the denominator, the others to the numerator, each
// moved into the part's columns. The parent row hands over no point in the last columns.
int MEFraction::HitTest(int x, int y, bool extend) {
    if (x < x_ + kBarInset) {
        caret_ = 0;
        return 1;
    }
    const bool below = y >= y_ + ascent_ - axis_;
    const MESequence& part = below ? Denominator() : Numerator();
    const int px = std::clamp(x, part.GetX(), part.GetX() + std::max(part.GetWidth(), 0));
    return HitPart(below ? 2 : 1, px, y, extend);
}

std::unique_ptr<MEObject> MEFraction::Clone() const {
    return std::make_unique<MEFraction>(*this, parent_);
}

bool MEFraction::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (layout) writer.I32(axis_);
    return writer.Ok();
}

bool MEFraction::ReadFields(RecordReader& reader, int, bool layout) {
    if (layout) axis_ = ElementRecord::ReadCoordinate(reader);
    return reader.Ok();
}
