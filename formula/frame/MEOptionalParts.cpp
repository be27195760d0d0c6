/*
 * Narrows a compound element to some of its stored parts by holding its own caret order, record
 * order and exits, which the overridden getters return in place of the shape's.
 */
#include "formula/frame/MEOptionalParts.h"

#include "formula/row/MESequence.h"

MEOptionalParts::MEOptionalParts(MEObject* parent, const Compound::CompoundShape& shape)
    : MECompound(parent, shape),
      walked_(shape.caretOrder),
      recorded_(shape.recordOrder),
      exits_(shape.exits) {}

// Taken from the source, not the shape, so a part out of use there stays out of use in the copy.
MEOptionalParts::MEOptionalParts(const MEOptionalParts& other, MEObject* parent)
    : MECompound(other, parent),
      walked_(other.walked_),
      recorded_(other.recorded_),
      exits_(other.exits_) {}

void MEOptionalParts::SetPartsInUse(const Compound::PartList& walked,
                                    const Compound::PartList& recorded,
                                    const Compound::ExitTable& exits) {
    // The caret field is left alone, though its number is then looked up in the new order.
    walked_ = walked;
    recorded_ = recorded;
    exits_ = exits;
}

void MEOptionalParts::CaretToStart() {
    caret_ = 0;
    ForEachPartInUse([](MEObject& part) { part.CaretToStart(); });
}

void MEOptionalParts::CaretToEnd() {
    caret_ = GetPartCount();
    ForEachPartInUse([](MEObject& part) { part.CaretToEnd(); });
}

void MEOptionalParts::ApplyDivisionSign(const FormulaNotation* notation) {
    ForEachPartInUse([notation](MEObject& part) { part.ApplyDivisionSign(notation); });
}

// Compares addresses, so an equal part elsewhere does not count.
bool MEOptionalParts::IsPartInUse(const MEObject& part) const {
    for (int k = 1; k <= GetPartCount(); ++k) {
        if (GetPart(k) == &part) return true;
    }
    return false;
}

void MEOptionalParts::SetColor(COLORREF color) {
    color_ = color;
    ForEachPartInUse([color](MEObject& part) { part.SetColor(color); });
}
