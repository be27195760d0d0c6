#pragma once

#include <cstdint>

#include "formula/frame/MECellGrid.h"

// A two-row table of values drawn as a ruled grid: the header row numbers the columns 1, 2,
// 3, ..., the value row holds one formula per column. Columns are added, inserted and removed
// with the table commands, and the header is numbered again after each change; the rows stay
// two.
class MESeriesTable : public MECellGrid {
public:
    static constexpr uint8_t kRecordTag = 't';

    explicit MESeriesTable(MEObject* parent);
    MESeriesTable(const MESeriesTable& other, MEObject* parent);

    // A table of empty values, numbered; at least one column, no more than a grid may hold.
    void Build(int columns);
    // Replaces every header cell by the decimal number of its column, one symbol per digit.
    void RenumberHeader();
    // The value cell of column i; null outside the table.
    MESequence* GetValueCell(int i) const { return GetCell(1, i); }

    int GetType() const override;
    // Right from before the table enters its first cell, also while extending a selection.
    bool MoveRight(bool select) override;
    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) override;
    int HitTest(int x, int y, bool extend) override;
    std::unique_ptr<MEObject> Clone() const override;
    // The cells do not enter the hash.
    int ComputeHash() const override;

protected:
    // The alignment and the layout caches are not stored.
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;
    void ColumnsChanged() override;
};
