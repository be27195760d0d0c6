#include "formula/elements/METrigFunc.h"

#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr Compound::CompoundShape kShape = MESpecLogarithm::FunctionShape(METrigFunc::kRecordTag);
// The name is measured and drawn in the formula's first font (upright or italic as that is),
// and the argument stands a little further from it than a bracketed one.
constexpr MESpecLogarithm::Geometry kGeometry{1, 10, 2, 6, 0, false, 2};

bool IsTrigonometricCode(int code) {
    return code >= ElementType::kSin && code <= ElementType::kArccsc;
}

}  // namespace

// The argument is a row: only the power is made here.
std::unique_ptr<MEObject> METrigFunc::MakePart(int storageIndex, MEObject* element) {
    return storageIndex == kPower ? MakePower(element) : nullptr;
}

METrigFunc::METrigFunc(MEObject* parent, int code, std::u16string name)
    : MESpecLogarithm(parent, kShape, kGeometry, &MakePart, code, std::move(name)) {}

METrigFunc::METrigFunc(const METrigFunc& other, MEObject* parent)
    : MESpecLogarithm(other, parent) {}

std::unique_ptr<MEObject> METrigFunc::Clone() const {
    return std::make_unique<METrigFunc>(*this, parent_);
}

int64_t METrigFunc::NameTop(int y, int argumentAscent) const {
    return int64_t{y} + kGeometry.margin + argumentAscent - (int64_t{nameHeight_} - nameDescent_);
}

// With layout the fields of a function element, the name read back as bytes 0 to 255; then
// the code.
bool METrigFunc::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (layout) WriteLayoutFields(writer);
    writer.I32(code_);
    return writer.Ok();
}

// Only the trigonometric codes are taken: any other would make the element answer for another
// element's type. Without layout the name is the built-in one until the notation renames it.
bool METrigFunc::ReadFields(RecordReader& reader, int, bool layout) {
    if (layout && !ReadLayoutFields(reader, false)) return false;
    const int code = reader.I32();
    if (!reader.Ok() || !IsTrigonometricCode(code)) {
        reader.Fail();
        return false;
    }
    code_ = code;
    if (!layout) name_ = DefaultFunctionName(code_);
    return true;
}
