/*
 * Keeps a table of cells in the flat array of the base class, row after row, and covers caret
 * moves, table commands, layout, hit tests and the layout caches in records. Cell (r, c) is at
 * index r * columnCount_ + c, and the caret holds that index plus one, or 0 before the grid. The
 * two counts therefore have to match the number of cells, so SetGrid, ReadGrid and Regrid change
 * them together with the array. MeasureCells fills the column and row caches that PlaceCells then
 * works from.
 */
#include "formula/frame/MECellGrid.h"

#include <algorithm>
#include <memory>

#include "formula/interface/ElementLimits.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr int kAlignCommand = 6;  // 6, 7, 8: left, centre, right
constexpr int kLastCommand = 8;
constexpr int64_t kInt32Bytes = 4;
// How far right of a cell a click still counts as on it.
constexpr int kHitSlack = 5;

bool IsRowCommand(int command) {
    return command == 1 || command == 3 || command == 5;
}

void WriteValues(RecordWriter& writer, const std::vector<int>& values) {
    writer.I32(static_cast<int32_t>(values.size()));
    for (int v : values) writer.I32(v);
}

// The values go into a local vector first, so a failed read leaves the caller's vector untouched.
bool ReadValues(RecordReader& reader, std::vector<int>& values) {
    const int32_t count = reader.Count(kInt32Bytes, ElementLimits::kMaxCells);
    std::vector<int> read;
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count && reader.Ok(); ++i) {
        read.push_back(ElementRecord::ReadCoordinate(reader));
    }
    if (!reader.Ok()) return false;
    values = std::move(read);
    return true;
}

}  // namespace

// With fixedRows the row commands are left wholly to MECompound; column commands work as usual.
MECellGrid::MECellGrid(MEObject* parent, const Compound::CompoundShape& shape, bool fixedRows)
    : MECellArray(parent, shape), fixedRows_(fixedRows) {}

MECellGrid::MECellGrid(const MECellGrid& other, MEObject* parent)
    : MECellArray(other, parent),
      rowCount_(other.rowCount_),
      columnCount_(other.columnCount_),
      alignment_(other.alignment_),
      columnWidths_(other.columnWidths_),
      rowAscents_(other.rowAscents_),
      rowDescents_(other.rowDescents_),
      fixedRows_(other.fixedRows_) {}

MESequence* MECellGrid::GetCell(int row, int column) const {
    // The column needs its own test: with 3 columns, (0, 3) would otherwise give index 3, which is
    // cell (1, 0).
    if (row < 0 || row >= rowCount_ || column < 0 || column >= columnCount_) return nullptr;
    return GetCellAt(row * columnCount_ + column);
}

void MECellGrid::SetGrid(int rows, int columns) {
    rows = std::clamp(rows, 1, ElementLimits::kMaxCells);
    // Rows are limited first and columns share what is left, so the product stays within kMaxCells
    // and the grid has at least one cell.
    columns = std::clamp(columns, 1, ElementLimits::kMaxCells / rows);
    rowCount_ = rows;
    columnCount_ = columns;
    ResetCells(rows * columns);
    if (caret_ > GetCellCount()) caret_ = 0;
}

bool MECellGrid::ReadGrid(RecordReader& reader, int32_t rows, int32_t columns, bool layout) {
    // Multiplied in 64 bits so that large counts from a record cannot wrap past the checks. Two
    // negative counts give a positive product, hence the separate tests against 1. The checks come
    // before any change, so a refused record leaves the grid as it was.
    const int64_t cells = int64_t{rows} * columns;
    if (!reader.Ok() || rows < 1 || columns < 1 || !CellsFit(reader, cells, layout)) {
        reader.Fail();
        return false;
    }
    rowCount_ = rows;
    columnCount_ = columns;
    ResetCells(static_cast<int>(cells));
    return true;
}

// --- Moving from cell to cell.

int MECellGrid::ActiveRow() const {
    // With 3 columns, caret 5 is index 4, which is row 1 and column 1.
    const int i = ActiveIndex();
    return i < 0 ? -1 : i / columnCount_;
}

int MECellGrid::ActiveColumn() const {
    const int i = ActiveIndex();
    return i < 0 ? -1 : i % columnCount_;
}

void MECellGrid::SetCaretCell(int row, int column) {
    // A negative row or column means before the grid; RemoveRow and RemoveColumn rely on this when
    // the caret was in the first one.
    caret_ = row < 0 || column < 0 ? 0 : row * columnCount_ + column + 1;
}

// Left at the start of a cell enters the previous cell at its end, or stands before the grid.
bool MECellGrid::ChildExitLeft(bool select) {
    if (caret_ == 0) return parent_ ? parent_->ChildExitLeft(select) : true;
    --caret_;
    // Stepping back from the first cell makes the caret 0; ActiveIndex is then -1, GetCellAt gives
    // null and no cell is entered.
    if (MESequence* cell = GetCellAt(ActiveIndex())) cell->CaretToEnd();
    return false;
}

bool MECellGrid::ChildExitRight(bool select) {
    // From caret 0 the move enters the first cell, and from the end of a row the first cell of the
    // next.
    if (caret_ >= GetCellCount()) return parent_ ? parent_->ChildExitRight(select) : true;
    ++caret_;
    Cell(ActiveIndex()).CaretToStart();
    return false;
}

bool MECellGrid::ChildExitUp(bool select) {
    if (caret_ <= columnCount_) return parent_ ? parent_->ChildExitUp(select) : true;
    caret_ -= columnCount_;
    Cell(ActiveIndex()).CaretToStart();
    return false;
}

bool MECellGrid::ChildExitDown(bool select) {
    // Caret 0 needs its own test, as it is not above the bound. In a grid of 2 rows and 3 columns,
    // carets above 3 are in the last row.
    if (caret_ == 0 || caret_ > (rowCount_ - 1) * columnCount_) {
        return parent_ ? parent_->ChildExitDown(select) : true;
    }
    caret_ += columnCount_;
    Cell(ActiveIndex()).CaretToStart();
    return false;
}

// --- Table commands.

int MECellGrid::ResolveColumn(int index) const {
    return index == -1 ? ActiveColumn() : index;
}

int MECellGrid::ResolveRow(int index) const {
    return index == -1 ? ActiveRow() : index;
}

// The cells laid out again as a grid of rows x columns in one pass: cell (r, c) is the cell
// held at index source(r, c), or a new empty one for -1; the cells no one names go.
template <class Source>
void MECellGrid::Regrid(int rows, int columns, Source source) {
    // The caret is left alone, so callers note its row and column beforehand and set it
    // afterwards. The source function may name an old cell only once, because its pointer is moved
    // out, and it has to count with the old number of columns, which the callers capture by value.
    std::vector<std::unique_ptr<MEObject>> old = TakeAllParts();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int from = source(r, c);
            if (from >= 0) {
                InsertPart(GetCellCount(), std::move(old[static_cast<size_t>(from)]));
            } else {
                InsertCell(GetCellCount());
            }
        }
    }
    rowCount_ = rows;
    columnCount_ = columns;
}

// The caret stays on the cell it was in.
bool MECellGrid::DoInsertColumn(int index) {
    if (index < 0 || index > columnCount_) return false;
    // A grid at the limit is left unchanged, but the command still counts as handled.
    if (int64_t{rowCount_} * (columnCount_ + 1) > ElementLimits::kMaxCells) return true;
    // Taken before Regrid, since both are worked out from the column count that is about to
    // change.
    const int row = ActiveRow();
    const int column = ActiveColumn();
    const int columns = columnCount_;
    Regrid(rowCount_, columns + 1, [index, columns](int r, int c) {
        // Inserting at 1 in 2 rows of 3 columns: new cell (1, 2) takes old index 1 * 3 + 1 = 4.
        return c == index ? -1 : r * columns + (c < index ? c : c - 1);
    });
    if (row >= 0) SetCaretCell(row, column >= index ? column + 1 : column);
    ColumnsChanged();
    return true;
}

bool MECellGrid::DoInsertRow(int index) {
    if (index < 0 || index > rowCount_) return false;
    if (int64_t{rowCount_ + 1} * columnCount_ > ElementLimits::kMaxCells) return true;
    const int row = ActiveRow();
    const int column = ActiveColumn();
    const int columns = columnCount_;
    Regrid(rowCount_ + 1, columns, [index, columns](int r, int c) {
        return r == index ? -1 : (r < index ? r : r - 1) * columns + c;
    });
    // Rows from index on move down by one, and a caret in them follows its cell.
    if (row >= 0) SetCaretCell(row >= index ? row + 1 : row, column);
    return true;
}

bool MECellGrid::AppendColumn() {
    // The grid acts only when the base has not taken the command; the insert and remove commands
    // follow the same rule.
    if (MECompound::AppendColumn()) return true;
    return DoInsertColumn(columnCount_);
}

bool MECellGrid::AppendRow() {
    if (fixedRows_) return MECompound::AppendRow();
    if (MECompound::AppendRow()) return true;
    return DoInsertRow(rowCount_);
}

bool MECellGrid::InsertColumn(int index) {
    if (MECompound::InsertColumn(index)) return true;
    return DoInsertColumn(ResolveColumn(index));
}

bool MECellGrid::InsertRow(int index) {
    if (fixedRows_) return MECompound::InsertRow(index);
    if (MECompound::InsertRow(index)) return true;
    return DoInsertRow(ResolveRow(index));
}

// The last column stays. A caret in the removed column goes to the cell on its left, or before
// the grid from the first column.
bool MECellGrid::RemoveColumn(int index) {
    if (MECompound::RemoveColumn(index)) return true;
    const int at = ResolveColumn(index);
    // Also refuses the -1 that ResolveColumn gives while the caret stands before the grid.
    if (at < 0 || at >= columnCount_) return false;
    if (columnCount_ == 1) return true;
    const int row = ActiveRow();
    const int column = ActiveColumn();
    const int columns = columnCount_;
    Regrid(rowCount_, columns - 1,
           [at, columns](int r, int c) { return r * columns + (c < at ? c : c + 1); });
    if (row >= 0) SetCaretCell(row, column >= at ? column - 1 : column);
    ColumnsChanged();
    return true;
}

// The last row stays. A caret in the removed row goes to the cell above, or before the grid
// from the first row.
bool MECellGrid::RemoveRow(int index) {
    if (fixedRows_) return MECompound::RemoveRow(index);
    if (MECompound::RemoveRow(index)) return true;
    const int at = ResolveRow(index);
    if (at < 0 || at >= rowCount_) return false;
    if (rowCount_ == 1) return true;
    const int row = ActiveRow();
    const int column = ActiveColumn();
    const int columns = columnCount_;
    // Removing row 0 from 3 rows of 2 columns: new cell (0, 1) takes old index (0 + 1) * 2 + 1 =
    // 3.
    Regrid(rowCount_ - 1, columns,
           [at, columns](int r, int c) { return (r < at ? r : r + 1) * columns + c; });
    if (row >= 0) SetCaretCell(row >= at ? row - 1 : row, column);
    return true;
}

// The answers of the commands are dropped. An alignment command only stores its value, which takes
// effect at the next PlaceCells; the caches do not depend on it.
void MECellGrid::TableCommand(int command, int column, int row) {
    switch (command) {
        case 0:
            AppendColumn();
            return;
        case 1:
            AppendRow();
            return;
        case 2:
            InsertColumn(column);
            return;
        case 3:
            InsertRow(row);
            return;
        case 4:
            RemoveColumn(column);
            return;
        case 5:
            RemoveRow(row);
            return;
        case kAlignCommand + kAlignLeft:
        case kAlignCommand + kAlignCentre:
        case kAlignCommand + kAlignRight:
            alignment_ = command - kAlignCommand;
            return;
        default:
            MECompound::TableCommand(command, column, row);
    }
}

bool MECellGrid::CanAppendColumn() const {
    return true;
}
bool MECellGrid::CanInsertColumn() const {
    return true;
}
bool MECellGrid::CanRemoveColumn() const {
    return true;
}
bool MECellGrid::CanAppendRow() const {
    return !fixedRows_ || MECompound::CanAppendRow();
}
bool MECellGrid::CanInsertRow() const {
    return !fixedRows_ || MECompound::CanInsertRow();
}
bool MECellGrid::CanRemoveRow() const {
    return !fixedRows_ || MECompound::CanRemoveRow();
}

bool MECellGrid::IsTableCommandAvailable(int command) const {
    if (command >= 0 && command <= kLastCommand && !(fixedRows_ && IsRowCommand(command))) {
        return true;
    }
    return MECompound::IsTableCommandAvailable(command);
}

// --- Layout.

void MECellGrid::RebuildLayoutCache() {
    columnWidths_.assign(static_cast<size_t>(columnCount_), 0);
    rowAscents_.clear();
    rowDescents_.clear();
    for (int r = 0; r < rowCount_; ++r) {
        // Starts from the first cell rather than 0, so a row of negative extents is not raised to
        // 0. Ascent and descent are maximised apart because the cells share a baseline: 10 and 2
        // beside 6 and 5 give 10 and 5, a height of 15.
        int ascent = Cell(r * columnCount_).GetAscent();
        int descent = Cell(r * columnCount_).GetDescent();
        for (int c = 0; c < columnCount_; ++c) {
            const MESequence& cell = Cell(r * columnCount_ + c);
            ascent = std::max(ascent, cell.GetAscent());
            descent = std::max(descent, cell.GetDescent());
            int& width = columnWidths_[static_cast<size_t>(c)];
            width = std::max(width, cell.GetWidth());
        }
        rowAscents_.push_back(ascent);
        rowDescents_.push_back(descent);
    }
}

void MECellGrid::EnsureLayoutCache() {
    // Compares sizes only. That catches a changed number of rows or columns, but new cell extents
    // in a grid of the same shape reach the caches only through MeasureCells.
    if (columnWidths_.size() != static_cast<size_t>(columnCount_) ||
        rowAscents_.size() != static_cast<size_t>(rowCount_) ||
        rowDescents_.size() != static_cast<size_t>(rowCount_)) {
        RebuildLayoutCache();
    }
}

int64_t MECellGrid::MeasureCells(DeviceContext& dc, FormulaFontSet& fonts,
                                 const FormulaNotation* notation) {
    for (int i = 0; i < GetCellCount(); ++i) Cell(i).Measure(dc, fonts, notation);
    RebuildLayoutCache();
    int64_t total = 0;
    for (int r = 0; r < rowCount_; ++r) total += RowHeight(r);
    return total;
}

int64_t MECellGrid::RowHeight(int r) const {
    return int64_t{rowAscents_[static_cast<size_t>(r)]} + rowDescents_[static_cast<size_t>(r)];
}

void MECellGrid::PlaceCells(int64_t left, int64_t top) {
    EnsureLayoutCache();
    for (int r = 0; r < rowCount_; ++r) {
        int64_t x = left;
        for (int c = 0; c < columnCount_; ++c) {
            MESequence& cell = Cell(r * columnCount_ + c);
            const int64_t free = int64_t{columnWidths_[static_cast<size_t>(c)]} - cell.GetWidth();
            // Lowers a cell with a smaller ascent to the row's baseline: ascent 6 in a row of 10
            // starts 4 below the top.
            const int64_t y = top + rowAscents_[static_cast<size_t>(r)] - cell.GetAscent();
            switch (alignment_) {
                case kAlignLeft:
                    Place(cell, x, y);
                    break;
                case kAlignCentre:
                    Place(cell, x + free / 2, y);
                    break;
                case kAlignRight:
                    Place(cell, x + free, y);
                    break;
                default:
                    // An alignment no command sets leaves the cells where they are.
                    break;
            }
            x += int64_t{columnWidths_[static_cast<size_t>(c)]} + kColumnGap;
        }
        top += RowHeight(r);
    }
}

int MECellGrid::HitCell(int x, int y, bool extend, int missAnswer) {
    int row = 0;
    while (row < rowCount_) {
        const MESequence& first = Cell(row * columnCount_);
        // Rows are told apart by the bottom of their first cell alone, and a click above the grid
        // falls into row 0.
        if (int64_t{first.GetY()} + first.GetHeight() >= y) break;
        ++row;
    }
    if (row == rowCount_) return 1;
    int column = 0;
    while (column < columnCount_) {
        const MESequence& cell = Cell(row * columnCount_ + column);
        if (int64_t{cell.GetX()} + cell.GetWidth() + kHitSlack >= x) break;
        ++column;
    }
    if (column == columnCount_) return 1;
    const int k = row * columnCount_ + column + 1;
    // Extending stays within the caret's cell; over another cell nothing changes.
    if (extend && k != caret_) return 1;
    const int answer = Cell(k - 1).HitTest(x, y, extend);
    if (answer == 0) return missAnswer;
    // Set only after the cell has accepted the hit, so a miss leaves the grid's caret where it
    // was.
    caret_ = k;
    return answer;
}

// --- Records.

void MECellGrid::WriteCaches(RecordWriter& writer) const {
    WriteValues(writer, columnWidths_);
    WriteValues(writer, rowAscents_);
    WriteValues(writer, rowDescents_);
}

bool MECellGrid::ReadCaches(RecordReader& reader) {
    // The lists have to be read in the order WriteCaches writes them. Their lengths are not
    // compared with the counts here; EnsureLayoutCache does that before cells are placed.
    return ReadValues(reader, columnWidths_) && ReadValues(reader, rowAscents_) &&
           ReadValues(reader, rowDescents_);
}
