#pragma once

#include <cstdint>

#include "formula/frame/MEScript.h"

// A subscript and a superscript together (x₁²). The caret walks the index first, then the
// exponent, although the exponent is held first.
class MEPowerIndex : public MEScript {
public:
    static constexpr uint8_t kRecordTag = 'p';

    explicit MEPowerIndex(MEObject* parent);
    MEPowerIndex(const MEPowerIndex& other, MEObject* parent);

    MESequence& Exponent() const { return Row(0); }
    MESequence& Index() const { return Row(1); }
    int GetBaseDescent() const { return baseDescent_; }
    int GetShift() const { return shift_; }

    int GetType() const override;
    MESequence* GetScript(Script script) const override;
    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    int HitTest(int x, int y, bool extend) override;
    std::unique_ptr<MEObject> Clone() const override;

protected:
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;

private:
    int baseDescent_ = 0;
    int shift_ = 0;
};
