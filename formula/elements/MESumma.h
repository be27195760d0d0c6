/*
 * Supplies the summation case of the shared big operator: MeasureSign fills the sign's metrics,
 * from which AscentOf and DescentOf derive the element's extent and PlaceVertically the heights of
 * sign, limits and body, so the sign must be measured before either is asked.
 */
#pragma once

#include <cstdint>

#include "formula/elements/MEBigOperator.h"

// The summation sign ∑ with its limits and its operand.
class MESumma : public MEBigOperator {
public:
    static constexpr uint8_t kRecordTag = 'u';

    MESumma(MEObject* parent, uint16_t style);
    MESumma(const MESumma& other, MEObject* parent);

    int GetType() const override;
    std::unique_ptr<MEObject> Clone() const override;

protected:
    void MeasureSign(DeviceContext& dc, const FormulaFontSet& fonts) override;
    int64_t AscentOf(const Rows& rows) const override;
    int64_t DescentOf(const Rows& rows) const override;
    Vertical PlaceVertically(int y, const Rows& rows) const override;
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;
};
