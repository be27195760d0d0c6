#include "formula/elements/MELogarithm.h"

#include <algorithm>

#include "formula/elements/MEBrackets.h"
#include "formula/elements/MEPower.h"
#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

using namespace Compound;

constexpr int kPowerHeld = 0;
constexpr int kBaseHeld = 1;
constexpr int kArgumentHeld = 2;

// The caret walks exponent, base, argument. Right from the end of the exponent lands at the
// end of the base; Up from the base reaches the exponent's end and Down from the exponent the
// base's end; End goes to the argument where its caret stands.
constexpr CompoundShape kShape = [] {
    CompoundShape shape;
    shape.tag = MELogarithm::kRecordTag;
    shape.parts = 3;
    shape.caretOrder = {kPowerHeld, kBaseHeld, kArgumentHeld};
    shape.recordOrder = {kPowerHeld, kBaseHeld, kArgumentHeld};
    shape.findOrder = {kPowerHeld, kBaseHeld, kArgumentHeld};
    //                           from part 1     part 2         part 3
    shape.exits.left = FromParts({Before(), EnterEnd(1), EnterEnd(2)});
    shape.exits.right = FromParts({EnterEnd(2), EnterStart(3), ToParent()}, EnterEnd(1));
    shape.exits.up = FromParts({ToParent(), EnterEnd(1), ToParent()});
    shape.exits.down = FromParts({EnterEnd(2), ToParent(), ToParent()});
    shape.exits.end = FromParts({Keep(3), Keep(3), ToParentEnd()}, Keep(3));
    shape.here = HereRules::All(HereRule::kIgnore);
    return shape;
}();

// The base before the name: the caret walks base, exponent, argument, and Up and Down leave
// the element.
constexpr CompoundShape kDutchShape = [] {
    CompoundShape shape = kShape;
    shape.caretOrder = {kBaseHeld, kPowerHeld, kArgumentHeld};
    shape.exits.up = FromParts({ToParent(), ToParent(), ToParent()});
    shape.exits.down = FromParts({ToParent(), ToParent(), ToParent()});
    return shape;
}();

constexpr char16_t kName[] = u"log";
// The base is drawn at this size of the formula's fonts, lowered (or, before the name, raised)
// by a part of the name's height.
constexpr double kBaseScale = 0.72;
constexpr double kBaseDrop = 0.2;
constexpr double kBaseRise = 0.8;
constexpr int kLeftMargin = 5;
constexpr int kTopMargin = 6;
constexpr int kExtraWidth = 10;
constexpr int kRightZone = 2;
// Records of this version and later hold the Dutch flag.
constexpr int kDutchFlagVersion = 14;

}  // namespace

std::unique_ptr<MEObject> MELogarithm::MakePart(int storageIndex, MEObject* element) {
    if (storageIndex == kPowerHeld) return MakePower(element);
    if (storageIndex == kArgumentHeld) return MakeRoundBrackets(element);
    return nullptr;
}

// Any other value than 0 counts as the base before the name.
MELogarithm::MELogarithm(MEObject* parent, int dutch)
    : MENamedFunction(parent, kShape, &MakePart, kName), dutch_(dutch != 0 ? 1 : 0) {}

MELogarithm::MELogarithm(const MELogarithm& other, MEObject* parent)
    : MENamedFunction(other, parent),
      baseShift_(other.baseShift_),
      baseFonts_(other.baseFonts_),
      nameX_(other.nameX_),
      dutch_(other.dutch_) {}

int MELogarithm::GetType() const {
    return ElementType::kLogarithm;
}

MEBrackets& MELogarithm::GetArgument() const {
    return static_cast<MEBrackets&>(*StoredPart(kArgumentHeld));
}

int MELogarithm::EnterPower() {
    caret_ = GetPowerPart();
    return caret_;
}

// From the power's start, as after a repaint: a caret left inside the exponent by an earlier edit
// would run on into the base.
void MELogarithm::CaretBeforeExponent() {
    EnterPower();
    GetPower().CaretToStart();
}

int MELogarithm::EnterBase() {
    caret_ = GetBasePart();
    return caret_;
}

const CompoundShape& MELogarithm::WrittenShape() const {
    return dutch_ != 0 ? kDutchShape : kShape;
}

const PartList& MELogarithm::CaretOrder() const {
    return WrittenShape().caretOrder;
}

const ExitTable& MELogarithm::Exits() const {
    return WrittenShape().exits;
}

std::unique_ptr<MEObject> MELogarithm::Clone() const {
    return std::make_unique<MELogarithm>(*this, parent_);
}

// Every part is asked, whatever the caret.
MEObject* MELogarithm::GetActiveOfType(int type) {
    for (int held : {kPowerHeld, kBaseHeld, kArgumentHeld}) {
        if (MEObject* found = StoredPart(held)->GetActiveOfType(type)) return found;
    }
    return type == GetType() ? this : nullptr;
}

void MELogarithm::Measure(DeviceContext& dc, FormulaFontSet& fonts,
                          const FormulaNotation* notation) {
    using ElementFonts::kTimesNewRoman;
    const ElementFonts::TextBox name =
        MeasureName(dc, fonts, {kTimesNewRoman}, {kTimesNewRoman, 1.0, 0}, 1);
    const int nameHeight = name.ascent + name.descent;
    GetPower().Measure(dc, fonts, notation);
    BuildReducedFonts(baseFonts_, fonts, kBaseScale);
    MeasureWith(GetBase(), dc, baseFonts_, notation);
    GetArgument().Measure(dc, fonts, notation);
    baseShift_ = static_cast<int>(nameHeight * kBaseScale * (dutch_ != 0 ? kBaseRise : kBaseDrop));

    const MEObject& power = GetPower();
    const MESequence& base = GetBase();
    const MEObject& argument = GetArgument();
    const int64_t pw = GetPowerWidth();
    const int64_t cx = nameWidth_;
    const int64_t width =
        dutch_ != 0
            ? base.GetWidth() + argument.GetWidth() + pw + cx + kExtraWidth
            : std::max<int64_t>(pw, base.GetWidth()) + argument.GetWidth() + cx + kExtraWidth;
    const int64_t top =
        dutch_ != 0 ? std::max<int64_t>(int64_t{base.GetAscent()} + baseShift_, power.GetAscent())
                    : power.GetAscent();
    const int64_t ascent = std::max<int64_t>(argument.GetAscent(), top - nameDescent_) + kTopMargin;
    const int64_t descent =
        dutch_ != 0
            ? std::max<int64_t>(argument.GetDescent(), int64_t{base.GetDescent()} - baseShift_)
            : int64_t{argument.GetDescent()} + base.GetHeight() - baseShift_;
    SetExtent(width, ascent, descent, width - kRightZone);
}

// The name and the exponent stand on the argument's baseline; the base hangs below it after
// the name or is raised before it.
void MELogarithm::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    const MEObject& power = GetPower();
    const MESequence& base = GetBase();
    const MEObject& argument = GetArgument();
    const int64_t pw = GetPowerWidth();
    const int64_t baseline = int64_t{y} + kTopMargin + argument.GetAscent();
    int64_t nameX, baseX, baseY, argumentX;
    if (dutch_ != 0) {
        baseX = int64_t{x} + kLeftMargin;
        baseY = baseline - baseShift_ - base.GetAscent();
        nameX = baseX + base.GetWidth();
        argumentX = nameX + nameWidth_ + pw;
    } else {
        nameX = int64_t{x} + kLeftMargin;
        baseX = nameX + nameWidth_;
        baseY = baseline - baseShift_;
        argumentX = baseX + std::max<int64_t>(pw, base.GetWidth());
    }
    int64_t nameTop = baseline - nameHeight_ / 2 - nameDescent_;
    const int64_t powerX = nameX + nameWidth_;
    int64_t powerY = baseline - power.GetAscent();
    int64_t argumentY = int64_t{y} + kTopMargin;
    const int64_t d = dutch_ != 0
                          ? int64_t{y} + kTopMargin - nameDescent_ - std::min(baseY, powerY)
                          : int64_t{power.GetAscent()} - nameDescent_ - argument.GetAscent();
    if (d > 0) {
        argumentY += d;
        powerY += d;
        baseY += d;
        nameTop += d;
    }
    nameX_ = ElementLimits::ClampedSum(nameX, 0);
    nameTop_ = ElementLimits::ClampedSum(nameTop, 0);
    Place(GetPower(), powerX, powerY);
    Place(GetBase(), baseX, baseY);
    Place(GetArgument(), argumentX, argumentY);
}

// The name takes the device context's text colour, not the element's.
void MELogarithm::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    DrawName(dc, 1, nameX_, nameTop_);
    DrawPart(GetPowerPart(), dc, fonts, active, hideSelection);
    DrawPartWith(GetBasePart(), dc, baseFonts_, active, hideSelection);
    DrawPart(3, dc, fonts, active, hideSelection);
}

// Left of the name's middle (or of the margin before a raised base) the caret goes before the
// element; above the middle between the exponent's bottom and the base's top the exponent
// takes the point, below it the base; then the argument up to the last columns, which leave
// the element on its right.
int MELogarithm::HitTest(int x, int y, bool extend) {
    const MEPower& power = GetPower();
    const MESequence& base = GetBase();
    const MESequence& exponent = power.Exponent();
    const int64_t pw = GetPowerWidth();
    const int64_t powerBottom = int64_t{power.GetY()} + power.GetHeight();
    auto hitPower = [&](int hy) {
        return HitPart(GetPowerPart(), std::max(x, exponent.GetX()), hy, extend);
    };
    auto hitBase = [&] {
        return HitPart(GetBasePart(), std::max(x, base.GetX()), std::max(y, base.GetY()), extend);
    };
    if (dutch_ != 0) {
        if (x < int64_t{x_} + 2) {
            caret_ = 0;
            return 1;
        }
        if (x < nameX_ + int64_t{nameWidth_} / 2) return hitBase();
        if (x < nameX_ + nameWidth_ + pw) return hitPower(std::max(y, power.GetY()));
    } else {
        if (x < int64_t{x_} + (int64_t{nameWidth_} + kLeftMargin) / 2) {
            caret_ = 0;
            return 1;
        }
        if (x < int64_t{x_} + kLeftMargin + nameWidth_ + std::max<int64_t>(pw, base.GetWidth())) {
            const int64_t middle = (powerBottom + base.GetY()) / 2;
            if (y <= middle) return hitPower(static_cast<int>(std::min<int64_t>(y, powerBottom)));
            return hitBase();
        }
    }
    if (x < int64_t{x_} + width_ - kRightZone) {
        HitPart(3, std::max(x, GetArgument().GetContent().GetX()), y, extend);
        caret_ = 3;
        return 1;
    }
    return HitPastEnd(3, extend);
}

// With layout: the base shift, the name, its five numbers and the base and name fonts; from
// version 14 on the Dutch flag.
bool MELogarithm::WriteFields(RecordWriter& writer, int version, bool layout) const {
    if (layout) {
        writer.I32(baseShift_);
        WriteName(writer);
        for (int v : {nameX_, nameTop_, nameWidth_, nameHeight_, nameDescent_}) writer.I32(v);
        baseFonts_.Write(writer);
        nameFonts_.Write(writer);
    }
    if (version >= kDutchFlagVersion) writer.U8(dutch_ != 0 ? 1 : 0);
    return writer.Ok();
}

bool MELogarithm::ReadFields(RecordReader& reader, int version, bool layout) {
    if (layout) {
        baseShift_ = ElementRecord::ReadCoordinate(reader);
        if (!ReadName(reader, true)) return false;
        for (int* v : {&nameX_, &nameTop_, &nameWidth_, &nameHeight_, &nameDescent_}) {
            *v = ElementRecord::ReadCoordinate(reader);
        }
        if (!baseFonts_.Read(reader) || !nameFonts_.Read(reader)) return false;
    }
    if (version >= kDutchFlagVersion) {
        const uint8_t flag = reader.U8();
        if (reader.Ok()) dutch_ = flag == 1 ? 1 : 0;
    }
    return reader.Ok();
}
