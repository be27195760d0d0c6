#pragma once

#include <cstdint>

#include "formula/frame/MECellArray.h"

// The shape of a stack of rows: a run of rows; before the element the insertions reach the
// enclosing row, inside it they stay with the active row.
constexpr Compound::CompoundShape StackedRowsShape(uint8_t tag) {
    Compound::CompoundShape shape;
    shape.tag = tag;
    shape.rowArray = true;
    return shape;
}

// Rows stacked one above the other, which the user adds with Enter and removes with Backspace
// at the start of a row and Delete at the end of one: what systems and lines share. A system
// carries content across (Enter splits the row at the caret, Backspace and Delete join two
// rows); lines do not (Enter opens an empty line, Backspace and Delete drop a line with its
// content). At least one row always stays.
class MEStackedRows : public MECellArray {
public:
    // Right from before the element enters its first row; extending, nothing moves.
    bool MoveRight(bool select) override;
    // Left at the start of the last row stands before the element, at the start of another row
    // the enclosing row moves on; Right at the end of any row leaves the element.
    bool ChildExitLeft(bool select) override;
    bool ChildExitRight(bool select) override;
    // Up enters the row above at its end, Down the row below at its start.
    bool ChildExitUp(bool select) override;
    bool ChildExitDown(bool select) override;

    // Enter in the active row, then down into the row it opened.
    int NewLine(int& handled) override;
    // From the active row: opens a row below it.
    int NewLineHere(int& handled) override;
    // From the active row at its start: removes it, joining it to the row above or dropping
    // it, and answers true (the calling row is gone). Before the element the request goes to
    // the enclosing row, which may take this element away with the caller: the answer is then
    // true too, so that the caller touches nothing of itself.
    bool BackspaceHere() override;
    // From the active row at its end: removes the row below, joining it to the active row or
    // dropping it.
    bool DeleteHere() override;

    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) override;
    int HitTest(int x, int y, bool extend) override;

protected:
    MEStackedRows(MEObject* parent, const Compound::CompoundShape& shape, int rows,
                  bool carriesContent);
    MEStackedRows(const MEStackedRows& other, MEObject* parent);

    // The marks at the element's sides, drawn after the rows.
    virtual void DrawDelimiters(DeviceContext& dc) const = 0;

    // The row count in the record, then the rows it makes.
    void WriteRowCount(RecordWriter& writer) const;
    bool ReadRowCount(RecordReader& reader, bool layout);

    // The rows start this far right of the element's edge.
    static constexpr int kRowIndent = 20;

private:
    // Whether the row below upper may join it: the two rows' children together stay within
    // what a row may hold.
    bool MayJoin(int upper) const;
    // Where a row joins the one above it: its content is appended there or dropped.
    void Join(int upper);

    bool carriesContent_;
};
