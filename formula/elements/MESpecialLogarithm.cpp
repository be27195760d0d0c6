#include "formula/elements/MESpecialLogarithm.h"

#include <algorithm>

#include "formula/elements/MEPower.h"
#include "formula/frame/PartFrame.h"
#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr Compound::CompoundShape kShape =
    MESpecLogarithm::FunctionShape(MESpecLogarithm::kRecordTag);
constexpr MESpecLogarithm::Geometry kGeometry{2, 2, 0, 2, 1, true, 3};

// The byte before the code; a record without it is a common logarithm.
constexpr uint8_t kCodeMarker = 't';
// The exponent starts this far right of the name.
constexpr int kPowerGap = 2;
// The name starts this far inside the element.
constexpr int kNameLeft = 2;
constexpr int kDefaultCharSet = 1;

bool IsLogarithmCode(int code) {
    return code == ElementType::kLog || code == ElementType::kLn;
}

}  // namespace

std::unique_ptr<MEObject> MESpecLogarithm::MakePart(int storageIndex, MEObject* element) {
    return storageIndex == kPower ? MakePower(element) : MakeRoundBrackets(element);
}

MESpecLogarithm::MESpecLogarithm(MEObject* parent, int code, std::u16string name)
    : MESpecLogarithm(parent, kShape, kGeometry, &MakePart, code, std::move(name)) {}

MESpecLogarithm::MESpecLogarithm(MEObject* parent, const Compound::CompoundShape& shape,
                                 const Geometry& geometry, PartMaker makePart, int code,
                                 std::u16string name)
    : MENamedFunction(parent, shape, makePart, std::move(name)),
      code_(code),
      geometry_(&geometry) {}

MESpecLogarithm::MESpecLogarithm(const MESpecLogarithm& other, MEObject* parent)
    : MENamedFunction(other, parent),
      code_(other.code_),
      reserved_(other.reserved_),
      geometry_(other.geometry_) {}

int MESpecLogarithm::GetType() const {
    return code_;
}

std::unique_ptr<MEObject> MESpecLogarithm::Clone() const {
    return std::make_unique<MESpecLogarithm>(*this, parent_);
}

void MESpecLogarithm::ApplyDivisionSign(const FormulaNotation* notation) {
    const int i = code_ - FormulaNotation::kFirstFunction;
    if (notation && i >= 0 && i < FormulaNotation::kFunctionCount) {
        name_ = notation->functionNames[static_cast<size_t>(i)];
    }
    MECompound::ApplyDivisionSign(notation);
}

// The name is Times New Roman in the default character set.
void MESpecLogarithm::Measure(DeviceContext& dc, FormulaFontSet& fonts,
                              const FormulaNotation* notation) {
    const Geometry& g = *geometry_;
    using ElementFonts::Variant;
    const Variant face{ElementFonts::kTimesNewRoman, 1.0, Variant::kKeep, Variant::kKeep,
                       kDefaultCharSet};
    Variant latin = face;
    if (g.uprightLatin) latin.italic = 0;
    MeasureName(dc, fonts, face, latin, g.nameEntry);
    GetPower().Measure(dc, fonts, notation);
    GetArgument().Measure(dc, fonts, notation);
    const MEObject& power = GetPower();
    const MEObject& argument = GetArgument();
    const int64_t width =
        int64_t{argument.GetWidth()} + GetPowerWidth() + nameWidth_ + g.extraWidth;
    SetExtent(width,
              std::max<int64_t>(argument.GetAscent(), int64_t{power.GetAscent()} - nameDescent_) +
                  g.margin,
              int64_t{argument.GetDescent()} + g.margin, width - g.hitInset);
}

int64_t MESpecLogarithm::NameTop(int y, int argumentAscent) const {
    return int64_t{y} + argumentAscent - nameHeight_ / 2 - nameDescent_;
}

// The exponent stands on the argument's baseline right after the name; an exponent taller than
// the argument lowers everything.
void MESpecLogarithm::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    const Geometry& g = *geometry_;
    const MEObject& power = GetPower();
    const MEObject& argument = GetArgument();
    int64_t powerY = int64_t{y} + g.margin + argument.GetAscent() - power.GetAscent();
    int64_t argumentY = int64_t{y} + g.margin;
    int64_t nameTop = NameTop(y, argument.GetAscent());
    const int64_t d = int64_t{power.GetAscent()} - nameDescent_ - argument.GetAscent();
    if (d > 0) {
        powerY += d;
        argumentY += d;
        nameTop += d;
    }
    nameTop_ = ElementLimits::ClampedSum(nameTop, 0);
    Place(GetPower(), int64_t{x} + nameWidth_ + kPowerGap, powerY);
    Place(GetArgument(), int64_t{x} + nameWidth_ + GetPowerWidth() + g.argumentGap, argumentY);
}

// The name takes the device context's text colour, not the element's. An argument without
// brackets is framed while the caret is in it.
void MESpecLogarithm::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active,
                           bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    DrawName(dc, geometry_->nameEntry, x_ + kNameLeft, nameTop_);
    DrawPart(1, dc, fonts, active, hideSelection);
    const auto* row = dynamic_cast<const MESequence*>(&GetArgument());
    if (row && caret_ == 2) DrawPartFrame(dc, *row);
    DrawPart(2, dc, fonts, active, hideSelection);
}

// Left of the name's middle the caret goes before the element; up to the power's end the
// exponent takes the point, up to the last columns the argument, and the last columns leave
// the element on its right.
int MESpecLogarithm::HitTest(int x, int y, bool extend) {
    const MEPower& power = GetPower();
    if (x < int64_t{x_} + (int64_t{nameWidth_} + kPowerGap) / 2) {
        caret_ = 0;
        return 1;
    }
    if (x < int64_t{x_} + GetPowerWidth() + nameWidth_ + kPowerGap) {
        const int64_t bottom = int64_t{power.GetY()} + power.GetHeight();
        return HitPart(1, std::max(x, power.Exponent().GetX()),
                       static_cast<int>(std::min<int64_t>(y, bottom)), extend);
    }
    if (x < int64_t{x_} + width_ - geometry_->rightZone) {
        return HitPart(2, std::max(x, ArgumentRow().GetX()), y, extend);
    }
    return HitPastEnd(2, extend);
}

bool MESpecLogarithm::WriteLayoutFields(RecordWriter& writer) const {
    writer.I32(reserved_);
    WriteName(writer);
    for (int v : {nameTop_, nameWidth_, nameHeight_, nameDescent_}) writer.I32(v);
    return nameFonts_.Write(writer);
}

bool MESpecLogarithm::ReadLayoutFields(RecordReader& reader, bool signExtendName) {
    reserved_ = reader.I32();
    if (!ReadName(reader, signExtendName)) return false;
    for (int* v : {&nameTop_, &nameWidth_, &nameHeight_, &nameDescent_}) {
        *v = ElementRecord::ReadCoordinate(reader);
    }
    return nameFonts_.Read(reader);
}

// After the layout fields the marker 't' and the code.
bool MESpecLogarithm::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (layout) WriteLayoutFields(writer);
    writer.U8(kCodeMarker);
    writer.I32(code_);
    return writer.Ok();
}

// A record without the marker is a common logarithm, and the byte read in its place is the
// power's tag. Only the two logarithm codes are taken: any other would make the element answer
// for another element's type.
bool MESpecLogarithm::ReadFields(RecordReader& reader, int, bool layout) {
    if (layout && !ReadLayoutFields(reader, true)) return false;
    const uint8_t marker = reader.U8();
    if (!reader.Ok()) return false;
    if (marker != kCodeMarker) {
        code_ = ElementType::kLog;
        name_ = DefaultFunctionName(code_);
        TakePowerTag(marker);
        return true;
    }
    const int code = reader.I32();
    if (!reader.Ok() || !IsLogarithmCode(code)) {
        reader.Fail();
        return false;
    }
    code_ = code;
    if (!layout) name_ = DefaultFunctionName(code_);
    return true;
}
