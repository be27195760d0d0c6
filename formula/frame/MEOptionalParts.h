#pragma once

#include "formula/frame/MECompound.h"

// A compound element whose stored parts are not all in use: a big operator without one of its
// limits, a user function without an argument. The parts in use are those the caret walks;
// the others stay as empty rows that are not measured, drawn or entered. The caret, the
// selection, the colour and the division sign concern only the parts in use; searching for an
// element type, equality and the record are the class's to say.
//
// A class states which parts are in use when it is made and whenever its record changes that.
class MEOptionalParts : public MECompound {
public:
    void CaretToStart() override;
    void CaretToEnd() override;
    void ApplyDivisionSign(const FormulaNotation* notation) override;
    void SetColor(COLORREF color) override;

protected:
    // Until the class says otherwise, every part is in use as the shape has it.
    MEOptionalParts(MEObject* parent, const Compound::CompoundShape& shape);
    MEOptionalParts(const MEOptionalParts& other, MEObject* parent);

    // The parts in use in the caret's order, the parts the record holds in its order, and the
    // exits between the parts in use.
    void SetPartsInUse(const Compound::PartList& walked, const Compound::PartList& recorded,
                       const Compound::ExitTable& exits);

    const Compound::PartList& CaretOrder() const override { return walked_; }
    const Compound::PartList& RecordOrder() const override { return recorded_; }
    const Compound::ExitTable& Exits() const override { return exits_; }
    bool IsPartInUse(const MEObject& part) const override;

    template <class Op>
    void ForEachPartInUse(Op op) const {
        for (int k = 1; k <= GetPartCount(); ++k) op(*GetPart(k));
    }

private:
    Compound::PartList walked_;
    Compound::PartList recorded_;
    Compound::ExitTable exits_;
};
