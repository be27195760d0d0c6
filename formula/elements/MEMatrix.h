#pragma once

#include <cstdint>

#include "formula/frame/MECellGrid.h"

// A grid of cells, each a formula row, drawn bare or between a pair of curved brackets. It
// takes all nine table commands when the caret stands inside it.
class MEMatrix : public MECellGrid {
public:
    static constexpr uint8_t kRecordTag = 'M';

    MEMatrix(MEObject* parent, int hasBrackets);
    MEMatrix(const MEMatrix& other, MEObject* parent);

    // A grid of empty cells; at least one row and one column, and no more cells than a grid
    // may hold.
    void SetSize(int rows, int columns) { SetGrid(rows, columns); }
    bool HasBrackets() const { return hasBrackets_; }
    int GetLeftMargin() const { return leftMargin_; }
    int GetRightMargin() const { return rightMargin_; }

    int GetType() const override;
    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) override;
    int HitTest(int x, int y, bool extend) override;
    std::unique_ptr<MEObject> Clone() const override;
    // The cells do not enter the hash.
    int ComputeHash() const override;

protected:
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;
    bool SameFields(const MECompound& other) const override;

private:
    // The room the brackets take on each side.
    void UpdateBracketMargins();
    void DrawBrackets(DeviceContext& dc) const;

    bool hasBrackets_;
    int leftMargin_ = 0;
    int rightMargin_ = 0;
};
