#include "formula/elements/MELimit.h"

#include <algorithm>

#include "formula/frame/PartFrame.h"
#include "formula/frame/PrefilledPart.h"
#include "formula/glyphs/ElementFonts.h"
#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/record/RecordText.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "platform/DeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

using namespace Compound;

constexpr int kLowerRow = 0;
constexpr int kBody = 1;

// Right from the end of the lower row enters the body at its start, Left from the body's start
// the lower row at its end; Up and Down always leave the element; End goes to the body where
// its caret stands, and from there on to the end of the enclosing row.
constexpr CompoundShape kShape = [] {
    CompoundShape shape;
    shape.tag = MELimit::kRecordTag;
    shape.parts = 2;
    shape.caretOrder = {kLowerRow, kBody};
    shape.recordOrder = {kLowerRow, kBody};
    shape.findOrder = {kLowerRow, kBody};
    //                           from the lower row  from the body
    shape.exits.left = FromParts({Before(), EnterEnd(1)});
    shape.exits.right = FromParts({EnterStart(2), ToParent()}, EnterStart(1));
    shape.exits.up = FromParts({ToParent(), ToParent()});
    shape.exits.down = FromParts({ToParent(), ToParent()});
    shape.exits.end = FromParts({Keep(2), ToParentEnd()}, Keep(2));
    shape.here = HereRules::All(HereRule::kIgnore);
    return shape;
}();

constexpr char16_t kName[] = u"lim";
constexpr char16_t kRightArrow = 0x2192;
constexpr char16_t kInfinity = 0x221E;
// The lower row is this size of the formula's fonts.
constexpr double kLimitScale = 0.7;
constexpr int kLeftMargin = 5;
// The body starts this far right of the element's edge plus the wider of the name and the
// lower row, and ends this far inside the element.
constexpr int kBodyOffset = 7;
constexpr int kExtraWidth = 12;
constexpr int kMargin = 3;
constexpr int kRightZone = 2;

}  // namespace

MELimit::MELimit(MEObject* parent) : MECompound(parent, kShape), name_(kName) {
    PrefillPart(*this, LowerRow(),
                {{u'x', MESymbol::kStylePlain},
                 {kRightArrow, MESymbol::kStyleFaceByCode},
                 {kInfinity, MESymbol::kStyleFaceByCode}});
}

MELimit::MELimit(const MELimit& other, MEObject* parent)
    : MECompound(other, parent),
      reserved_(other.reserved_),
      limitFonts_(other.limitFonts_),
      nameFonts_(other.nameFonts_),
      name_(other.name_),
      nameX_(other.nameX_),
      nameY_(other.nameY_),
      nameWidth_(other.nameWidth_),
      nameHeight_(other.nameHeight_),
      nameDescent_(other.nameDescent_) {}

int MELimit::GetType() const {
    return ElementType::kLimit;
}

MELimit::NameInfo MELimit::GetNameInfo() const {
    return NameInfo{name_, nameWidth_, nameHeight_, nameDescent_, nameX_, nameY_};
}

// Both rows are asked whatever the caret.
MEObject* MELimit::GetActiveOfType(int type) {
    for (MESequence* row : {&LowerRow(), &Body()}) {
        if (MEObject* found = row->GetActiveOfType(type)) return found;
    }
    return type == GetType() ? this : nullptr;
}

std::unique_ptr<MEObject> MELimit::Clone() const {
    return std::make_unique<MELimit>(*this, parent_);
}

// Only the body lies above the baseline; the name stands centred on the body's baseline less
// its descent, and the lower row hangs under the name.
void MELimit::Measure(DeviceContext& dc, FormulaFontSet& fonts, const FormulaNotation* notation) {
    using ElementFonts::kTimesNewRoman;
    ElementFonts::BuildPair(nameFonts_, fonts, {kTimesNewRoman}, {kTimesNewRoman, 1.0, 0});
    nameFonts_.SelectInto(dc);
    LOGFONTW latin;
    nameFonts_.GetAt(1, latin);
    const ElementFonts::TextBox box = ElementFonts::Measure(dc, latin, name_);
    nameWidth_ = box.width;
    nameHeight_ = box.height;
    nameDescent_ = box.descent;
    nameFonts_.Restore();

    BuildReducedFonts(limitFonts_, fonts, kLimitScale);
    MeasureWith(LowerRow(), dc, limitFonts_, notation);
    Body().Measure(dc, fonts, notation);

    const MESequence& lower = LowerRow();
    const MESequence& body = Body();
    const int64_t column = std::max(nameWidth_, lower.GetWidth());
    const int64_t width = body.GetWidth() + column + kExtraWidth;
    SetExtent(
        width, int64_t{body.GetAscent()} + kMargin,
        std::max<int64_t>(body.GetDescent(), int64_t{lower.GetHeight()} + nameDescent_) + kMargin,
        width - kRightZone);
}

// A lower row wider than the name starts at the margin with the name centred over it;
// otherwise it is centred under the name.
void MELimit::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    const MESequence& lower = LowerRow();
    const MESequence& body = Body();
    int64_t nameX = int64_t{x} + kLeftMargin;
    const int64_t nameY = int64_t{y} + body.GetAscent() - nameHeight_ / 2 - nameDescent_;
    int64_t lowerX = int64_t{x} + kLeftMargin + (int64_t{nameWidth_} - lower.GetWidth()) / 2;
    if (lowerX < nameX) {
        const int64_t d = nameX - lowerX;
        nameX += d;
        lowerX += d;
    }
    nameX_ = ElementLimits::ClampedSum(nameX, 0);
    nameY_ = ElementLimits::ClampedSum(nameY, 0);
    Place(LowerRow(), lowerX, nameY + nameHeight_);
    Place(Body(), int64_t{x} + kBodyOffset + std::max(nameWidth_, lower.GetWidth()),
          int64_t{y} + kMargin);
}

// The name takes the device context's text colour, not the element's.
void MELimit::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    nameFonts_.SelectInto(dc);
    nameFonts_.Select(1);
    dc.TextOut(nameX_, nameY_, name_);
    nameFonts_.Restore();
    DrawPartWith(1, dc, limitFonts_, active, hideSelection);
    if (caret_ == 2) DrawPartFrame(dc, Body());
    DrawPart(2, dc, fonts, active, hideSelection);
}

// Left of halfway between the margin and the lower row the caret goes before the element; up
// to the middle of the gap between the lower row and the body the lower row takes the point,
// moved into its box; the body takes the rest up to the last columns, which leave the element
// on its right.
int MELimit::HitTest(int x, int y, bool extend) {
    const MESequence& lower = LowerRow();
    const int lx = lower.GetX();
    const int bx = Body().GetX();
    if (x < int64_t{x_} + kLeftMargin + (int64_t{lx} - x_ - kLeftMargin) / 2) {
        caret_ = 0;
        return 1;
    }
    const int64_t lowerEnd = int64_t{lx} + lower.GetWidth();
    if (x < bx - (bx - lowerEnd) / 2) {
        return HitPartInside(1, x, y, extend);
    }
    if (x < int64_t{x_} + width_ - kRightZone) return HitPart(2, std::max(x, bx), y, extend);
    return HitPastEnd(2, extend);
}

// With layout: reserved, the name as low bytes, its five numbers and both font sets.
bool MELimit::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (layout) {
        writer.I32(reserved_);
        RecordText::WriteLowBytes(writer, name_);
        for (int v : {nameX_, nameY_, nameWidth_, nameHeight_, nameDescent_}) writer.I32(v);
        limitFonts_.Write(writer);
        nameFonts_.Write(writer);
    }
    return writer.Ok();
}

// Without layout the name stays "lim" and the font sets wait for the next measure. The lower
// row's record replaces the x→∞ of a new element.
bool MELimit::ReadFields(RecordReader& reader, int, bool layout) {
    if (!layout) return reader.Ok();
    reserved_ = reader.I32();
    std::u16string name = RecordText::ReadLowBytes(reader, RecordText::Widen::kSigned);
    if (!reader.Ok()) return false;
    name_ = std::move(name);
    for (int* v : {&nameX_, &nameY_, &nameWidth_, &nameHeight_, &nameDescent_}) {
        *v = ElementRecord::ReadCoordinate(reader);
    }
    return limitFonts_.Read(reader) && nameFonts_.Read(reader);
}
