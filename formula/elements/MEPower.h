/*
 * Declares an element of one raised row, which stands alone after its base or serves as the power
 * inside a named function.
 */
#pragma once

#include <cstdint>

#include "formula/frame/MEScript.h"

// A superscript: an exponent row raised over the top of the element before it (x²).
class MEPower : public MEScript {
public:
    static constexpr uint8_t kRecordTag = 'P';

    explicit MEPower(MEObject* parent);
    MEPower(const MEPower& other, MEObject* parent);

    MESequence& Exponent() const { return Row(0); }

    int GetType() const override;
    // Null for a script other than the exponent.
    MESequence* GetScript(Script script) const override;
    // Needs the surroundings in the parent row, and sets the gap that SetPosition uses.
    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    int HitTest(int x, int y, bool extend) override;
    std::unique_ptr<MEObject> Clone() const override;

protected:
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;
};
