#pragma once

#include <cstdint>

#include "formula/elements/MEBigOperator.h"

// The product ∏ and its kin: the coproduct ∐, the union ∪ and the intersection ∩, chosen by the
// style bits 0x10 (union, or with 0x20 intersection) and 0x20 (coproduct).
class MEInterUnion : public MEBigOperator {
public:
    static constexpr uint8_t kRecordTag = 'U';
    static constexpr uint16_t kUnionSign = 0x10;
    static constexpr uint16_t kCoproductSign = 0x20;

    MEInterUnion(MEObject* parent, uint16_t style);
    MEInterUnion(const MEInterUnion& other, MEObject* parent);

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
