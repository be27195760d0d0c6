/*
 * Lays out a single script row low beside the element before it, and stores that layout in
 * records. Measure derives the gap, the shift and the extent from the row and its surroundings;
 * SetPosition then places the row from those values, so it relies on a earlier measure or on a
 * loaded layout.
 */
#include "formula/elements/MEIndex.h"

#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

// A ready element inserted with the caret before an index is dropped.
constexpr Compound::CompoundShape kShape =
    SingleScriptShape(MEIndex::kRecordTag, Compound::HereRule::kIgnore);

constexpr int kTrailingSpace = 3;
// How far the index reaches below the element, in script lines.
constexpr double kShiftFactor = 0.2;

}  // namespace

MEIndex::MEIndex(MEObject* parent) : MEScript(parent, kShape) {}

MEIndex::MEIndex(const MEIndex& other, MEObject* parent)
    : MEScript(other, parent), shift_(other.shift_) {}

MESequence* MEIndex::GetScript(Script script) const {
    // Null for the other script kinds, so callers must check the result.
    return script == Script::kIndex ? &Index() : nullptr;
}

int MEIndex::GetType() const {
    return ElementType::kIndex;
}

void MEIndex::Measure(DeviceContext& dc, FormulaFontSet& fonts, const FormulaNotation* notation) {
    const Surroundings around = MeasureRows(dc, fonts, notation, {&Index()});
    const MESequence& index = Index();
    gap_ = GapFor(index);
    const int64_t width = int64_t{index.GetWidth()} + gap_ + kTrailingSpace;
    const double scriptLine = around.lineHeight * kScriptScale;
    shift_ = static_cast<int>(scriptLine * kShiftFactor);
    // Height beyond one script line goes downward: with a script line of 20 the shift is 4, so a
    // base descent of 5 and a row 30 high give a descent of 5 + 30 + 4 - 20 = 19.
    SetExtent(
        width, index.GetAscent(),
        int64_t{around.baseDescent} + index.GetHeight() + shift_ - static_cast<int>(scriptLine),
        width - 1);
}

// The index row's bottom lies shift pixels below the element's own.
void MEIndex::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    Place(Index(), int64_t{x} + gap_, int64_t{y} + GetHeight() - Index().GetHeight() + shift_);
}

int MEIndex::HitTest(int x, int y, bool extend) {
    return HitBeforeOrPart(1, x, y, extend);
}

std::unique_ptr<MEObject> MEIndex::Clone() const {
    return std::make_unique<MEIndex>(*this, parent_);
}

bool MEIndex::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (!WriteScriptFonts(writer, layout)) return false;
    if (layout) writer.I32(shift_);
    return writer.Ok();
}

bool MEIndex::ReadFields(RecordReader& reader, int, bool layout) {
    if (!ReadScriptFonts(reader, layout)) return false;
    // Must follow the fonts, as in WriteFields; without layout the shift keeps its value until
    // Measure sets it.
    if (layout) shift_ = ElementRecord::ReadCoordinate(reader);
    return reader.Ok();
}
