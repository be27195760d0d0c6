#pragma once

#include <cstdint>

#include "formula/elements/MEBigOperator.h"

// The integral sign with its limits and its integrand. The sign is drawn at twice the
// formula's size; the bits 0x10, 0x20 and 0x40 choose a double, triple, contour, surface or
// volume integral.
class MEIntegral : public MEBigOperator {
public:
    static constexpr uint8_t kRecordTag = 'i';
    static constexpr uint16_t kDoubleSign = 0x10;
    static constexpr uint16_t kTripleSign = 0x20;
    static constexpr uint16_t kContourSign = 0x40;

    MEIntegral(MEObject* parent, uint16_t style);
    MEIntegral(const MEIntegral& other, MEObject* parent);

    int GetType() const override;
    std::unique_ptr<MEObject> Clone() const override;

protected:
    void MeasureSign(DeviceContext& dc, const FormulaFontSet& fonts) override;
    int64_t AscentOf(const Rows& rows) const override;
    int64_t DescentOf(const Rows& rows) const override;
    Vertical PlaceVertically(int y, const Rows& rows) const override;
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;

private:
    bool HasVariantSign() const { return Has(kDoubleSign | kTripleSign | kContourSign); }
    // How far above the integrand's baseline the sign's top lies, as a part of its height.
    double Rise() const { return HasVariantSign() ? 0.75 : 0.6; }
};
