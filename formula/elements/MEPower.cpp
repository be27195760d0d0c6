/*
 * Lays out and stores an exponent whose height is reckoned from the element before it. Measure
 * derives the extent and the gap, and SetPosition then places the exponent with that gap, so it
 * has to run second.
 */
#include "formula/elements/MEPower.h"

#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr Compound::CompoundShape kShape =
    SingleScriptShape(MEPower::kRecordTag, Compound::HereRule::kParentBeforeElement);

// Room after the exponent.
constexpr int kTrailingSpace = 3;

}  // namespace

MEPower::MEPower(MEObject* parent) : MEScript(parent, kShape) {}

MEPower::MEPower(const MEPower& other, MEObject* parent) : MEScript(other, parent) {}

MESequence* MEPower::GetScript(Script script) const {
    return script == Script::kExponent ? &Exponent() : nullptr;
}

int MEPower::GetType() const {
    return ElementType::kPower;
}

// The exponent's bottom lies 0.72 of a line below the top of the base.
void MEPower::Measure(DeviceContext& dc, FormulaFontSet& fonts, const FormulaNotation* notation) {
    const Surroundings around = MeasureRows(dc, fonts, notation, {&Exponent()});
    const MESequence& exponent = Exponent();
    gap_ = GapFor(exponent);
    const int64_t width = int64_t{exponent.GetWidth()} + gap_ + kTrailingSpace;
    const int drop = static_cast<int>(around.lineHeight * kScriptScale);
    // With a line height of 20 the drop is 14, cut from 14.4; a base of height 20 and descent 5
    // and an exponent 12 high then give an ascent of 20 - 14 - 5 + 12 = 13. The descent is the
    // base's own.
    SetExtent(width, int64_t{around.baseHeight} - drop - around.baseDescent + exponent.GetHeight(),
              around.baseDescent, width - 1);
}

void MEPower::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    // The exponent's top is the element's top, so the ascent alone decides how high it is raised.
    Place(Exponent(), int64_t{x} + gap_, y);
}

int MEPower::HitTest(int x, int y, bool extend) {
    return HitBeforeOrPart(1, x, y, extend);
}

std::unique_ptr<MEObject> MEPower::Clone() const {
    return std::make_unique<MEPower>(*this, parent_);
}

bool MEPower::WriteFields(RecordWriter& writer, int, bool layout) const {
    return WriteScriptFonts(writer, layout);
}

bool MEPower::ReadFields(RecordReader& reader, int, bool layout) {
    return ReadScriptFonts(reader, layout);
}
