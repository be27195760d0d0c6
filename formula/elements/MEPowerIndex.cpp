#include "formula/elements/MEPowerIndex.h"

#include <algorithm>

#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

using namespace Compound;

constexpr int kExponent = 0;
constexpr int kIndexRow = 1;

// Up from the index and Down from the exponent cross to the start of the other row, with or
// without Shift; End from the index goes on to the exponent; Left never clears the selection.
// It hands on none of the Here requests.
constexpr CompoundShape kShape = [] {
    CompoundShape shape;
    shape.tag = MEPowerIndex::kRecordTag;
    shape.parts = 2;
    shape.caretOrder = {kIndexRow, kExponent};
    shape.recordOrder = {kExponent, kIndexRow};
    shape.findOrder = {kExponent, kIndexRow};
    //                           from the index   from the exponent
    shape.exits.left = FromParts({Before(), Before()});
    shape.exits.right = FromParts({ToParent(), ToParent()});
    shape.exits.up = FromParts({EnterStart(2), ToParent()});
    shape.exits.down = FromParts({ToParent(), EnterStart(1)});
    shape.exits.end = EndAtLastPart(2);
    shape.here = HereRules::All(HereRule::kIgnore);
    return shape;
}();

constexpr int kTrailingSpace = 3;
constexpr double kShiftFactor = 0.2;

}  // namespace

MEPowerIndex::MEPowerIndex(MEObject* parent) : MEScript(parent, kShape) {}

MEPowerIndex::MEPowerIndex(const MEPowerIndex& other, MEObject* parent)
    : MEScript(other, parent), baseDescent_(other.baseDescent_), shift_(other.shift_) {}

MESequence* MEPowerIndex::GetScript(Script script) const {
    return script == Script::kExponent ? &Exponent() : &Index();
}

int MEPowerIndex::GetType() const {
    return ElementType::kPowerIndex;
}

void MEPowerIndex::Measure(DeviceContext& dc, FormulaFontSet& fonts,
                           const FormulaNotation* notation) {
    const Surroundings around = MeasureRows(dc, fonts, notation, {&Exponent(), &Index()});
    const MESequence& exponent = Exponent();
    const MESequence& index = Index();
    gap_ = GapFor(exponent);
    const int64_t width =
        int64_t{std::max(exponent.GetWidth(), index.GetWidth())} + gap_ + kTrailingSpace;
    const double scriptLine = around.lineHeight * kScriptScale;
    const int drop = static_cast<int>(scriptLine);
    baseDescent_ = around.baseDescent;
    shift_ = static_cast<int>(scriptLine * kShiftFactor);
    SetExtent(width, int64_t{around.baseHeight} - drop - around.baseDescent + exponent.GetHeight(),
              int64_t{around.baseDescent} + shift_ - drop + index.GetHeight(), width - 1);
}

void MEPowerIndex::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    Place(Exponent(), int64_t{x} + gap_, y);
    Place(Index(), int64_t{x} + gap_, int64_t{y} + GetHeight() - Index().GetHeight() + shift_);
}

// Above the middle between the exponent's bottom and the index's top the exponent takes the
// point, below it the index; the part is handed its own top, not the point's y.
int MEPowerIndex::HitTest(int x, int y, bool extend) {
    const MESequence& exponent = Exponent();
    const MESequence& index = Index();
    if (x < (x_ + std::min(exponent.GetX(), index.GetX())) / 2) {
        caret_ = 0;
        return 1;
    }
    if (y < (exponent.GetY() + exponent.GetHeight() + index.GetY()) / 2) {
        return HitPart(2, std::min(x, exponent.GetX() + exponent.GetWidth()), exponent.GetY(),
                       extend);
    }
    return HitPart(1, std::min(x, index.GetX() + index.GetWidth()), index.GetY(), extend);
}

std::unique_ptr<MEObject> MEPowerIndex::Clone() const {
    return std::make_unique<MEPowerIndex>(*this, parent_);
}

bool MEPowerIndex::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (!WriteScriptFonts(writer, layout)) return false;
    if (layout) {
        writer.I32(baseDescent_);
        writer.I32(shift_);
    }
    return writer.Ok();
}

bool MEPowerIndex::ReadFields(RecordReader& reader, int, bool layout) {
    if (!ReadScriptFonts(reader, layout)) return false;
    if (layout) {
        baseDescent_ = ElementRecord::ReadCoordinate(reader);
        shift_ = ElementRecord::ReadCoordinate(reader);
    }
    return reader.Ok();
}
