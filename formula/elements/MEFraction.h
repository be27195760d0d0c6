#pragma once

#include <cstdint>

#include "formula/frame/MECompound.h"

// The built-up fraction: a numerator row over a denominator row, both centred, with a bar
// between them on the formula's axis (where the bar of a fraction sits in the current font).
// Insert requests 1 and 2 both make one; they differ in which part takes the selection.
class MEFraction : public MECompound {
public:
    static constexpr uint8_t kRecordTag = 'F';

    explicit MEFraction(MEObject* parent);
    MEFraction(const MEFraction& other, MEObject* parent);

    MESequence& Numerator() const { return Row(0); }
    MESequence& Denominator() const { return Row(1); }
    // Distance from the baseline up to the bar, set by Measure.
    int GetAxis() const { return axis_; }

    int GetType() const override;
    bool MoveLeft(bool select) override;
    bool MoveRight(bool select) override;
    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) override;
    int HitTest(int x, int y, bool extend) override;
    std::unique_ptr<MEObject> Clone() const override;

protected:
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;

private:
    int axis_ = 0;
};
