#pragma once

#include <cstdint>
#include <memory>

#include "formula/frame/MECompound.h"

class MESequence;
class RecordReader;

// What the elements that hold their rows in one array share (matrix, series table, system,
// lines). Part k is the row held at index k - 1, and the array grows and shrinks while the
// element lives (table commands, Enter, Backspace), so the caret is kept naming an existing
// row, or 0 before the element. Searching walks the rows in array order.
class MECellArray : public MECompound {
public:
    int GetCellCount() const { return StoredPartCount(); }
    // Row i of the array; null for an index outside it.
    MESequence* GetCellAt(int i) const;

    bool ChildExitHome(bool select) override;
    bool ChildExitEnd(bool select) override;
    // Only a row that holds the caret is asked; before the element nothing is copied.
    int CopySelection(std::unique_ptr<MESequence>& out) override;
    MEObject* FindNext(const MEObject& pattern, bool forward, bool matchCase, bool select,
                       bool fromCaret) override;
    // Asked for rows, the first row answers.
    MEObject* FindFirstOfType(int type) override;

protected:
    MECellArray(MEObject* parent, const Compound::CompoundShape& shape);
    MECellArray(const MECellArray& other, MEObject* parent);

    MESequence& Cell(int index) const { return Row(index); }
    // The index of the row the caret is in; -1 before the element.
    int ActiveIndex() const { return caret_ >= 1 && caret_ <= GetCellCount() ? caret_ - 1 : -1; }
    // A new empty row before the one at index (at the end for the count).
    MESequence& InsertCell(int index);
    void RemoveCell(int index);
    // Drops every row and makes count empty ones.
    void ResetCells(int count);

    // Whether a record can hold count rows: within the element limits and the bytes that
    // remain. Fails the reader when not.
    static bool CellsFit(RecordReader& reader, int64_t count, bool layout);
};
