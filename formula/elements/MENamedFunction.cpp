/*
 * Gives elements with a shown name their caret steps, name measuring and drawing, and record
 * reading. The power sits first in storage and the argument last; each may wrap an inner row, so
 * horizontal moves and reads treat such a part differently from a plain row. MeasureName fills the
 * name fonts and sizes that DrawName and the derived class's placement rely on. The caret position
 * in caret_ is shared with the parts, whose own moves can change it.
 */
#include "formula/elements/MENamedFunction.h"

#include "formula/elements/MEBrackets.h"
#include "formula/elements/MEPower.h"
#include "formula/record/RecordText.h"
#include "formula/row/MESequence.h"
#include "platform/DeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

// Tells a plain row from a part that wraps one; the moves and ReadPart hand plain rows to the base
// class's handling.
bool IsRow(const MEObject& part) {
    return dynamic_cast<const MESequence*>(&part) != nullptr;
}

}  // namespace

std::unique_ptr<MEObject> MENamedFunction::MakePower(MEObject* element) {
    return std::make_unique<MEPower>(element);
}

std::unique_ptr<MEObject> MENamedFunction::MakeRoundBrackets(MEObject* element) {
    return std::make_unique<MEBrackets>(element, MEBrackets::kRoundPair);
}

MENamedFunction::MENamedFunction(MEObject* parent, const Compound::CompoundShape& shape,
                                 PartMaker makePart, std::u16string name)
    : MECompound(parent, shape, makePart), name_(std::move(name)) {}

// The pending power tag is not copied, so a copy starts with none.
MENamedFunction::MENamedFunction(const MENamedFunction& other, MEObject* parent)
    : MECompound(other, parent),
      name_(other.name_),
      nameFonts_(other.nameFonts_),
      nameTop_(other.nameTop_),
      nameWidth_(other.nameWidth_),
      nameHeight_(other.nameHeight_),
      nameDescent_(other.nameDescent_) {}

// The cast is unchecked: a derived class's part maker must create an MEPower at storage index 0.
MEPower& MENamedFunction::GetPower() const {
    return static_cast<MEPower&>(*StoredPart(kPower));
}

// Whatever is not MEBrackets is cast to a row unchecked, so an argument must be one of these two.
MESequence& MENamedFunction::ArgumentRow() const {
    MEObject& argument = GetArgument();
    if (auto* brackets = dynamic_cast<MEBrackets*>(&argument)) return brackets->GetContent();
    return static_cast<MESequence&>(argument);
}

// An MEPower's measured width includes its trailing space even when the exponent is empty, so the
// count decides and not the width.
int MENamedFunction::GetPowerWidth() const {
    const MEPower& power = GetPower();
    return power.Exponent().GetCount() > 0 ? power.GetWidth() : 0;
}

MENamedFunction::NameInfo MENamedFunction::GetNameInfo() const {
    return NameInfo{name_, nameWidth_, nameHeight_, nameDescent_, nameTop_};
}

bool MENamedFunction::IsFunctionName() const {
    return true;
}

MESequence* MENamedFunction::GetScript(Script script) const {
    return script == Script::kExponent ? &GetPower().Exponent() : nullptr;
}

// Inside the power, or a bracketed argument, the first move leaves the inner row and stops
// before the part; the second leaves the part only when the inner row could not move; a caret
// still on the part then steps back into the inner row.
bool MENamedFunction::MoveLeft(bool select) {
    MEObject* part = ActivePart();
    if (!part || IsRow(*part)) return MECompound::MoveLeft(select);
    // The part's own move can change this element's caret_, so comparing with k shows whether the
    // caret has left the part.
    const int k = caret_;
    bool left = part->MoveLeft(select);
    if (caret_ != k) return left;
    left = part->MoveLeft(select);
    if (caret_ == k) part->MoveRight(select);
    return left;
}

// Entering from the left lands at the start of the exponent (or, where a row comes first, in
// that row where its caret stands); a move that lands on the power or a bracketed argument goes
// on into its inner row.
bool MENamedFunction::MoveRight(bool select) {
    if (caret_ == 0) {
        // While selecting, the move goes to the parent, so the selection does not enter the
        // element from before it.
        if (select || GetPartCount() == 0) return parent_ ? parent_->ChildExitRight(select) : true;
        caret_ = 1;
        MEObject* first = GetPart(1);
        if (!IsRow(*first)) {
            first->CaretToStart();
            first->MoveRight(false);
        }
        return false;
    }
    MEObject* part = ActivePart();
    if (!part) return false;
    const int k = caret_;
    const bool right = part->MoveRight(select);
    // The active part is fetched again because the move may have carried the caret into another
    // part or out of all of them.
    MEObject* now = ActivePart();
    if (caret_ == k || !now || IsRow(*now)) return right;
    // Only the power is reset to its start; a bracketed argument is entered from where its caret
    // stands.
    if (now == &GetPower()) now->CaretToStart();
    now->MoveRight(select);
    return right;
}

ElementFonts::TextBox MENamedFunction::MeasureName(DeviceContext& dc, const FormulaFontSet& fonts,
                                                   const ElementFonts::Variant& first,
                                                   const ElementFonts::Variant& second, int entry) {
    // The pair is built before an entry is taken from it. The sizes are kept for placement and hit
    // testing; nameTop_ is not set here, as it depends on the element's position.
    ElementFonts::BuildPair(nameFonts_, fonts, first, second);
    LOGFONTW font;
    nameFonts_.GetAt(entry, font);
    const ElementFonts::TextBox box = ElementFonts::Measure(dc, font, name_);
    nameWidth_ = box.width;
    nameHeight_ = box.height;
    nameDescent_ = box.descent;
    return box;
}

void MENamedFunction::DrawName(DeviceContext& dc, int entry, int x, int top) {
    nameFonts_.SelectInto(dc);
    nameFonts_.Select(entry);
    dc.TextOut(x, top, name_);
    nameFonts_.Restore();
}

bool MENamedFunction::WriteName(RecordWriter& writer) const {
    return RecordText::WriteLowBytes(writer, name_);
}

bool MENamedFunction::ReadName(RecordReader& reader, bool signExtend) {
    // The byte 0xE9 becomes 0xFFE9 when widened signed and 0x00E9 when unsigned; bytes below 0x80
    // come out the same either way.
    std::u16string name = RecordText::ReadLowBytes(
        reader, signExtend ? RecordText::Widen::kSigned : RecordText::Widen::kUnsigned);
    // A failed read leaves the former name in place.
    if (reader.Ok()) name_ = std::move(name);
    return reader.Ok();
}

bool MENamedFunction::ReadPart(int storageIndex, RecordReader& reader, int version, bool layout) {
    MEObject* part = StoredPart(storageIndex);
    if (!part || IsRow(*part)) return MECompound::ReadPart(storageIndex, reader, version, layout);
    int tag = -1;
    // The byte already consumed as a possible marker serves as the tag once, then -1 clears it so
    // that a later read takes its tag from the record. No byte value can equal -1.
    if (storageIndex == kPower && pendingPowerTag_ >= 0) {
        tag = pendingPowerTag_;
        pendingPowerTag_ = -1;
    } else {
        tag = reader.U8();
    }
    // A tag other than the one in the part's own shape fails the whole reader, because the bytes
    // after it would belong to another kind of element.
    if (!reader.Ok() || tag != static_cast<const MECompound&>(*part).Shape().tag ||
        !part->Load(reader, version, layout)) {
        reader.Fail();
        return false;
    }
    return true;
}
