/*
 * Measures, places and draws a radical around a single row. Measure fits the sign to the radicand
 * and reserves room for a degree that is not held as a part; SetPosition, Draw and HitTest then
 * work from those stored sizes. With layout, the record carries the same sizes.
 */
#include "formula/elements/MERoot.h"

#include <algorithm>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr Compound::CompoundShape kShape = [] {
    Compound::CompoundShape shape = Compound::SinglePart(MERoot::kRecordTag);
    shape.activeToEveryPart = true;
    return shape;
}();

// The overbar's distance from the element's top.
constexpr int kBarDrop = 2;

}  // namespace

MERoot::MERoot(MEObject* parent) : MECompound(parent, kShape) {}

MERoot::MERoot(const MERoot& other, MEObject* parent)
    : MECompound(other, parent),
      sign_(other.sign_),
      degreeWidth_(other.degreeWidth_),
      degreeHeight_(other.degreeHeight_) {}

int MERoot::GetType() const {
    return ElementType::kRoot;
}

void MERoot::Measure(DeviceContext& dc, FormulaFontSet& fonts, const FormulaNotation* notation) {
    const MESequence& radicand = Radicand();
    Radicand().Measure(dc, fonts, notation);
    // Entry 1 stays selected afterwards.
    fonts.Select(1);
    // The sign is chosen by the radicand's height, so the radicand has to be measured first.
    sign_ = RadicalSign::ForRadicand(radicand.GetHeight());
    // Both sizes are cut to whole pixels: at a scale of 0.72 a digit 9 wide reserves 6.
    degreeWidth_ = static_cast<int>(fonts.TextExtent(dc, 0, u"2") * kScriptScale);
    degreeHeight_ = static_cast<int>(fonts.GetHeight(0) * kScriptScale);
    const RadicalSign::Extent extent = sign_.Around(radicand, degreeWidth_, degreeHeight_);
    SetExtent(extent.width, extent.ascent, extent.descent, extent.hitWidth);
}

void MERoot::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    // Adding the element's ascent and taking off the radicand's puts both on one baseline.
    Place(Radicand(), sign_.RadicandLeft(x, degreeWidth_),
          int64_t{y} + ascent_ - Radicand().GetAscent());
}

void MERoot::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    DrawPart(1, dc, fonts, active, hideSelection);
    const int height = GetHeight();
    const int radicandHeight = Radicand().GetHeight();
    // With a height of 40, a radicand 30 high and a tickRise of 8, the fifth value is y_ + 5 - 8 +
    // 30 = y_ + 27. The bar stays at a fixed distance from the top.
    sign_.Draw(
        dc,
        {x_, degreeWidth_, y_ + height, x_ + width_,
         y_ + (height - radicandHeight) / 2 - sign_.tickRise + radicandHeight, y_ + kBarDrop},
        color_);
}

int MERoot::HitTest(int x, int y, bool extend) {
    // For a sign 12 wide, the first 6 pixels put the caret before the root.
    if (x < x_ + sign_.signWidth / 2) {
        caret_ = 0;
        return 1;
    }
    if (x < x_ + width_ - RadicalSign::kRightZone) {
        // A point on the right half of the sign is moved to the radicand's left edge, so it still
        // enters the row.
        return HitPart(1, std::max(x, Radicand().GetX()), y, extend);
    }
    return HitPastEnd(1, extend);
}

std::unique_ptr<MEObject> MERoot::Clone() const {
    return std::make_unique<MERoot>(*this, parent_);
}

bool MERoot::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (layout) {
        for (int v : {sign_.tickRise, sign_.signWidth, degreeWidth_, degreeHeight_}) writer.I32(v);
    }
    return writer.Ok();
}

bool MERoot::ReadFields(RecordReader& reader, int, bool layout) {
    if (layout) {
        // The order must match WriteFields, since the values carry no names. Without layout the
        // sizes keep their present values until Measure sets them.
        for (int* v : {&sign_.tickRise, &sign_.signWidth, &degreeWidth_, &degreeHeight_}) {
            *v = ElementRecord::ReadCoordinate(reader);
        }
    }
    return reader.Ok();
}
