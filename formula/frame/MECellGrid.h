#pragma once

#include <cstdint>
#include <vector>

#include "formula/frame/MECellArray.h"

class RecordReader;
class RecordWriter;

// The shape of a grid: a run of cells, none of which the caret stands between, so that no Here
// request is taken.
constexpr Compound::CompoundShape GridShape(uint8_t tag) {
    Compound::CompoundShape shape;
    shape.tag = tag;
    shape.rowArray = true;
    shape.here = Compound::HereRules::All(Compound::HereRule::kIgnore);
    return shape;
}

// A grid of cells in rows and columns, stored row by row: cell (r, c) is the row at index
// r x columnCount + c, and caret k names cell ((k - 1) / columnCount, (k - 1) mod columnCount).
// The grid mechanics that the matrix and the series table share: moving from cell to cell, the
// table commands (columns and rows added, inserted and removed; alignment of the cells in their
// columns), and measuring, placing and hit-testing cells in a grid.
//
// A grid always has at least one row and one column, whatever a command or a record asks; a
// command that would take the last column or row away does nothing.
class MECellGrid : public MECellArray {
public:
    // Cell placement within its column.
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignCentre = 1;
    static constexpr int kAlignRight = 2;

    int GetRowCount() const { return rowCount_; }
    int GetColumnCount() const { return columnCount_; }
    int GetAlignment() const { return alignment_; }
    // Cell (row, column); null outside the grid.
    MESequence* GetCell(int row, int column) const;
    // The layout caches: widest cell of each column, largest ascent and descent of each row.
    const std::vector<int>& GetColumnWidths() const { return columnWidths_; }
    const std::vector<int>& GetRowAscents() const { return rowAscents_; }
    const std::vector<int>& GetRowDescents() const { return rowDescents_; }

    // Left and Right walk the cells in row order; Up and Down move a row in the same column.
    bool ChildExitLeft(bool select) override;
    bool ChildExitRight(bool select) override;
    bool ChildExitUp(bool select) override;
    bool ChildExitDown(bool select) override;

    // Each column and row operation first offers itself to the active cell, so that the
    // innermost grid on the caret path takes it. An index of -1 names the active cell's column
    // or row; with no active cell it names none. The answer is whether the command was this
    // grid's: false when the index names no column or row of it.
    bool AppendColumn() override;
    bool AppendRow() override;
    bool InsertColumn(int index) override;
    bool InsertRow(int index) override;
    bool RemoveColumn(int index) override;
    bool RemoveRow(int index) override;
    // Commands 0 to 5 as above; 6, 7 and 8 align the cells of the outermost grid on the caret
    // path; others go to the active cell.
    void TableCommand(int command, int column, int row) override;
    bool CanAppendColumn() const override;
    bool CanAppendRow() const override;
    bool CanInsertColumn() const override;
    bool CanInsertRow() const override;
    bool CanRemoveColumn() const override;
    bool CanRemoveRow() const override;
    bool IsTableCommandAvailable(int command) const override;

protected:
    // fixedRows: the grid never gains or loses a row; row commands go to the active cell.
    MECellGrid(MEObject* parent, const Compound::CompoundShape& shape, bool fixedRows);
    MECellGrid(const MECellGrid& other, MEObject* parent);

    // Drops every cell and makes a grid of empty ones, each count at least 1 and their product
    // within the cell limit.
    void SetGrid(int rows, int columns);
    // A grid as a record gives it: false, with the reader failed, for counts of no grid.
    bool ReadGrid(RecordReader& reader, int32_t rows, int32_t columns, bool layout);
    // Called after columns were inserted or removed.
    virtual void ColumnsChanged() {}

    // Measures every cell and fills the layout caches from them; answers the grid's height.
    int64_t MeasureCells(DeviceContext& dc, FormulaFontSet& fonts, const FormulaNotation* notation);
    // The layout caches from the cells' extents as they stand, when their sizes no longer fit
    // the grid (a record's caches, or a command since the last measure).
    void EnsureLayoutCache();
    // Places the cells row by row from top, the first column starting at left, columns
    // cellGap apart; each cell aligned in its column and on its row's baseline.
    void PlaceCells(int64_t left, int64_t top);
    // Height of row r as the caches give it.
    int64_t RowHeight(int r) const;
    // The cell under the point gets the hit; a drag never runs from one cell into another. A
    // point beyond the grid's rows or columns changes nothing and answers 1; missAnswer is
    // the answer when the cell takes no hit.
    int HitCell(int x, int y, bool extend, int missAnswer);

    // The caches in the record (a count and the values of each).
    void WriteCaches(RecordWriter& writer) const;
    bool ReadCaches(RecordReader& reader);

    static constexpr int kColumnGap = 10;

    int rowCount_ = 0;
    int columnCount_ = 0;
    int alignment_ = kAlignCentre;
    std::vector<int> columnWidths_;
    std::vector<int> rowAscents_;
    std::vector<int> rowDescents_;

private:
    void RebuildLayoutCache();
    // The active cell's row and column, or -1 before the grid.
    int ActiveRow() const;
    int ActiveColumn() const;
    // The caret on cell (row, column), or before the grid for a row or column of -1.
    void SetCaretCell(int row, int column);
    // An index argument resolved against the active cell; -1 when it names nothing.
    int ResolveColumn(int index) const;
    int ResolveRow(int index) const;
    template <class Source>
    void Regrid(int rows, int columns, Source source);
    bool DoInsertColumn(int index);
    bool DoInsertRow(int index);

    bool fixedRows_;
};
