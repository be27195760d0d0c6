#include "formula/elements/MEDefFunc.h"

#include <algorithm>
#include <cstdint>

#include "formula/frame/PartFrame.h"
#include "formula/glyphs/ElementFonts.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

using namespace Compound;

constexpr int kName = 0;
constexpr int kArgument = 1;

// A name alone: Left out of it stands before the element, Right out of it after it; End goes
// on to the end of the enclosing row.
constexpr ExitTable kNameExits = [] {
    ExitTable exits;
    exits.left = FromParts({BeforeReset()});
    exits.right = FromParts({ToParent()}, Stay());
    exits.up = FromParts({ToParent()});
    exits.down = FromParts({ToParent()});
    exits.end = FromParts({ToParentEnd()}, Keep(1));
    return exits;
}();

// With an argument the caret walks from the name's end into the argument's start and back.
constexpr ExitTable kArgumentExits = [] {
    ExitTable exits;
    //                      from the name   from the argument
    exits.left = FromParts({Before(), EnterEnd(1)});
    exits.right = FromParts({EnterStart(2), ToParent()}, EnterStart(1));
    exits.up = FromParts({ToParent(), ToParent()});
    exits.down = FromParts({ToParent(), ToParent()});
    exits.end = FromParts({Keep(2), ToParentEnd()}, Keep(2));
    return exits;
}();

constexpr PartList kNameOnly = {kName};
constexpr PartList kNameAndArgument = {kName, kArgument};

constexpr CompoundShape kShape = [] {
    CompoundShape shape;
    shape.tag = MEDefFunc::kRecordTag;
    shape.parts = 2;
    shape.caretOrder = kNameOnly;
    shape.recordOrder = kNameOnly;
    shape.findOrder = {kArgument, kName};
    shape.exits = kNameExits;
    shape.here = HereRules::All(HereRule::kIgnore);
    return shape;
}();

// Room around the name alone, and between the name and the argument.
constexpr int kNameWidthExtra = 6;
constexpr int kArgumentWidthExtra = 10;
constexpr int kLeftMargin = 2;
constexpr int kArgumentGap = 6;
constexpr int kRightZone = 2;
// With an argument, the name takes the points up to this far past its width.
constexpr int kNameZoneExtra = 4;

}  // namespace

MEDefFunc::MEDefFunc(MEObject* parent, bool hasArgument)
    : MEOptionalParts(parent, kShape), hasArgument_(hasArgument) {
    Name().SetWidePlaceholder(true);
    UseArgument(hasArgument);
}

MEDefFunc::MEDefFunc(const MEDefFunc& other, MEObject* parent)
    : MEOptionalParts(other, parent),
      nameFonts_(other.nameFonts_),
      hasArgument_(other.hasArgument_) {}

void MEDefFunc::UseArgument(bool hasArgument) {
    hasArgument_ = hasArgument;
    if (hasArgument) {
        SetPartsInUse(kNameAndArgument, kNameAndArgument, kArgumentExits);
    } else {
        SetPartsInUse(kNameOnly, kNameOnly, kNameExits);
    }
}

int MEDefFunc::GetType() const {
    return ElementType::kDefFunc;
}

// The name is the user's own: its letters are never taken for a function name.
void MEDefFunc::RecognizeFunctionNames(const FormulaNotation*) {}

void MEDefFunc::UnwrapSoleBrackets() {}

int MEDefFunc::ComputeHash() const {
    uint32_t hash = 0;
    ForEachPartInUse(
        [&hash](MEObject& part) { hash += static_cast<uint32_t>(part.ComputeHash()); });
    return static_cast<int>(hash);
}

bool MEDefFunc::SameFields(const MECompound& other) const {
    const auto* same = dynamic_cast<const MEDefFunc*>(&other);
    return same && same->hasArgument_ == hasArgument_;
}

std::unique_ptr<MEObject> MEDefFunc::Clone() const {
    return std::make_unique<MEDefFunc>(*this, parent_);
}

void MEDefFunc::Measure(DeviceContext& dc, FormulaFontSet& fonts, const FormulaNotation* notation) {
    const ElementFonts::Variant upright{ElementFonts::kTimesNewRoman, 1.0, 0};
    ElementFonts::BuildPair(nameFonts_, fonts, upright, upright);
    MeasureWith(Name(), dc, nameFonts_, notation);
    const MESequence& name = Name();
    if (!hasArgument_) {
        const int64_t width = int64_t{name.GetWidth()} + kNameWidthExtra;
        SetExtent(width, int64_t{name.GetAscent()} + 1, int64_t{name.GetDescent()} + 1,
                  width - kRightZone);
        return;
    }
    Argument().Measure(dc, fonts, notation);
    const MESequence& argument = Argument();
    const int64_t width = int64_t{name.GetWidth()} + argument.GetWidth() + kArgumentWidthExtra;
    SetExtent(width, std::max(name.GetAscent(), argument.GetAscent()) + int64_t{1},
              std::max(name.GetDescent(), argument.GetDescent()) + int64_t{1}, width - kRightZone);
}

// The name and the argument share their baseline.
void MEDefFunc::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    const MESequence& name = Name();
    const int64_t nameX = int64_t{x} + kLeftMargin;
    if (!hasArgument_) {
        Place(Name(), nameX, int64_t{y} + 1);
        return;
    }
    const MESequence& argument = Argument();
    int64_t nameY = int64_t{y} + 1 + argument.GetAscent() - name.GetAscent();
    int64_t argumentY = int64_t{y} + 1;
    if (name.GetAscent() > argument.GetAscent()) {
        nameY = int64_t{y} + 1;
        argumentY = int64_t{y} + 1 + name.GetAscent() - argument.GetAscent();
    }
    Place(Name(), nameX, nameY);
    Place(Argument(), int64_t{x} + name.GetWidth() + kArgumentGap, argumentY);
}

void MEDefFunc::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    if (caret_ == 1) DrawPartFrame(dc, Name());
    DrawPartWith(1, dc, nameFonts_, active, hideSelection);
    if (hasArgument_) DrawPart(2, dc, fonts, active, hideSelection);
}

// The first column stands before the element and the last columns leave it on its right; the
// name, and the argument after it, take the columns between, whatever they answer.
int MEDefFunc::HitTest(int x, int y, bool extend) {
    if (x < int64_t{x_} + 1) {
        caret_ = 0;
        return 1;
    }
    const MESequence& name = Name();
    const int64_t end = int64_t{x_} + width_ - kRightZone;
    if (!hasArgument_) {
        if (x >= end) return HitPastEnd(1, extend);
        // A drag extends in the name only when it started there.
        Name().HitTest(x, y, extend && caret_ == 1);
        caret_ = 1;
        return 1;
    }
    auto hitInside = [&](int k) {
        HitPartInside(k, x, y, extend);
        caret_ = k;
        return 1;
    };
    if (x < int64_t{x_} + name.GetWidth() + kNameZoneExtra) return hitInside(1);
    if (x < end) return hitInside(2);
    return HitPastEnd(2, extend);
}

// With layout the base fields are followed by the name fonts; then the argument flag.
bool MEDefFunc::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (layout) nameFonts_.Write(writer);
    writer.U8(hasArgument_ ? 1 : 0);
    return writer.Ok();
}

bool MEDefFunc::ReadFields(RecordReader& reader, int, bool layout) {
    if (layout && !nameFonts_.Read(reader)) return false;
    const uint8_t flag = reader.U8();
    if (!reader.Ok()) return false;
    UseArgument(flag != 0);
    return true;
}
