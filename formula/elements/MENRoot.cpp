#include "formula/elements/MENRoot.h"

#include <algorithm>

#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

using namespace Compound;

constexpr int kRadicand = 0;
constexpr int kDegree = 1;

// The caret walks from the degree's end into the radicand's start and back; Up and Down move
// between them too, whatever the Shift key. It hands on none of the Here requests.
constexpr CompoundShape kShape = [] {
    CompoundShape shape;
    shape.tag = MENRoot::kRecordTag;
    shape.parts = 2;
    shape.caretOrder = {kDegree, kRadicand};
    shape.recordOrder = {kDegree, kRadicand};
    shape.findOrder = {kRadicand, kDegree};
    //                           from the degree   from the radicand
    shape.exits.left = FromParts({Before(), EnterEnd(1)});
    shape.exits.right = FromParts({EnterStart(2), ToParent()});
    shape.exits.up = FromParts({ToParent(), EnterEnd(1)});
    shape.exits.down = FromParts({EnterStart(2), ToParent()});
    shape.exits.end = EndAtLastPart(2);
    shape.here = HereRules::All(HereRule::kIgnore);
    return shape;
}();

// The overbar's distance from the top of the element or the radicand, whichever is higher.
constexpr int kBarDrop = 2;
// The degree's bottom sits this far below the level of the sign's tick.
constexpr int kDegreeDrop = 2;
// Where the degree starts, as a part of the sign's width.
constexpr double kDegreeIndent = 0.4;

}  // namespace

MENRoot::MENRoot(MEObject* parent) : MECompound(parent, kShape) {}

MENRoot::MENRoot(const MENRoot& other, MEObject* parent)
    : MECompound(other, parent), sign_(other.sign_), scriptFonts_(other.scriptFonts_) {}

int MENRoot::GetType() const {
    return ElementType::kNRoot;
}

void MENRoot::Measure(DeviceContext& dc, FormulaFontSet& fonts, const FormulaNotation* notation) {
    const MESequence& degree = Degree();
    const MESequence& radicand = Radicand();
    BuildReducedFonts(scriptFonts_, fonts, kScriptScale);
    MeasureWith(Degree(), dc, scriptFonts_, notation);
    Radicand().Measure(dc, fonts, notation);
    // Entry 1 stays selected afterwards.
    fonts.Select(1);
    sign_ = RadicalSign::ForRadicand(radicand.GetHeight());
    const RadicalSign::Extent extent =
        sign_.Around(radicand, degree.GetWidth(), degree.GetHeight() - kDegreeDrop);
    SetExtent(extent.width, extent.ascent, extent.descent, extent.hitWidth);
}

void MENRoot::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    const int64_t radicandTop = int64_t{y} + ascent_ - Radicand().GetAscent();
    Place(Radicand(), sign_.RadicandLeft(x, Degree().GetWidth()), radicandTop);
    Place(
        Degree(), int64_t{x} + static_cast<int>(kDegreeIndent * sign_.signWidth),
        radicandTop + Radicand().GetHeight() - sign_.tickRise - Degree().GetHeight() + kDegreeDrop);
}

void MENRoot::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    DrawPartWith(1, dc, scriptFonts_, active, hideSelection);
    DrawPart(2, dc, fonts, active, hideSelection);
    const MESequence& radicand = Radicand();
    sign_.Draw(dc,
               {x_, Degree().GetWidth(), y_ + GetHeight(), x_ + width_,
                radicand.GetY() + radicand.GetHeight() - sign_.tickRise,
                std::min(radicand.GetY(), y_) + kBarDrop},
               color_);
}

int MENRoot::HitTest(int x, int y, bool extend) {
    if (x < (x_ + Degree().GetX()) / 2 || x < Radicand().GetX()) {
        return HitBeforeOrPart(1, x, y, extend);
    }
    if (x < x_ + width_ - RadicalSign::kRightZone) return HitPart(2, x, y, extend);
    return HitPastEnd(2, extend);
}

std::unique_ptr<MEObject> MENRoot::Clone() const {
    return std::make_unique<MENRoot>(*this, parent_);
}

bool MENRoot::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (layout) {
        writer.I32(sign_.tickRise);
        writer.I32(sign_.signWidth);
        scriptFonts_.Write(writer);
    }
    return writer.Ok();
}

bool MENRoot::ReadFields(RecordReader& reader, int, bool layout) {
    if (layout) {
        sign_.tickRise = ElementRecord::ReadCoordinate(reader);
        sign_.signWidth = ElementRecord::ReadCoordinate(reader);
        scriptFonts_.Read(reader);
    }
    return reader.Ok();
}
