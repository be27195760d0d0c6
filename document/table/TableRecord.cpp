#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/record/RecordLimits.h"
#include "document/record/RecordNesting.h"
#include "document/record/RecordVersions.h"
#include "document/text/RecordFields.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

// The table's record: grid colour, columns and rows, the cells' layout records in row-major
// order, the column widths, the alignment and whether the table was fitted to its content.

namespace Editor {

namespace {

// Alignment as a u32 from this version on; before, one byte that says whether it is centred.
constexpr int kTableAlignmentWord = 3;
constexpr int kCentred = 1;
constexpr int kLastAlignment = 2;
// The smallest cell record: a count, a paragraph block's tag and magic.
constexpr int64_t kMinCellRecordBytes = 4 + 1 + 7;

bool IsStorableColumnWidth(int64_t width) {
    return width >= 0 && width <= kMaxPaperSize;
}

// Both insets on both sides of a cell.
constexpr int kInsetsOfColumn = 2 * (Table::kCellInsetA + Table::kCellInsetB);

}  // namespace

int Table::Save(RecordWriter& writer, int version, const PageSetup* pageBlock,
                int withLayoutCache) {
    if (!RecordVersion::IsReadable(version) || GetCellCount() != columns_ * rows_) {
        writer.Fail();
        return 0;
    }
    writer.U8(kTableRecordTag);
    writer.U32(gridColor_);
    writer.U32(static_cast<uint32_t>(columns_));
    writer.U32(static_cast<uint32_t>(rows_));
    for (const auto& cell : cells_) {
        if (!cell->Save(writer, u"", version, pageBlock, withLayoutCache)) return 0;
    }
    for (int column = 0; column < columns_; ++column) {
        const int width = GetCell(column, 0)->GetWidth();
        if (!IsStorableColumnWidth(width)) writer.Fail();
        writer.U32(static_cast<uint32_t>(width));
    }
    if (version >= kTableAlignmentWord) {
        writer.U32(static_cast<uint32_t>(alignment_));
    } else {
        writer.U8(alignment_ == kCentred ? 1 : 0);
    }
    writer.U8(autoFitDone_ ? 1 : 0);
    return writer.Ok() ? 1 : 0;
}

RecordFault Table::ReadGrid(RecordReader& reader, int* columns, int* rows) {
    gridColor_ = reader.Color();
    const uint32_t storedColumns = reader.U32();
    const uint32_t storedRows = reader.U32();
    if (!reader.Ok()) return RecordFault::kShortRecord;
    if (storedColumns < 1 || storedRows < 1 || storedColumns > kMaxTableSide ||
        storedRows > kMaxTableSide || storedColumns * storedRows > kMaxTableCells ||
        storedColumns * storedRows > reader.Remaining() / kMinCellRecordBytes) {
        return RecordFault::kBadCount;
    }
    *columns = static_cast<int>(storedColumns);
    *rows = static_cast<int>(storedRows);
    return RecordFault::kNone;
}

RecordFault Table::ReadCells(RecordReader& reader, const std::u16string& pictureFolder,
                             int* headerFlag, int version, PageSetup* pageBlock) {
    const int count = columns_ * rows_;
    cellReaches_.IncludeAll();
    for (int i = 0; i < count; ++i) {
        cells_.push_back(MakeCell());
        if (!cells_.back()->Load(reader, pictureFolder, headerFlag, version, pageBlock)) {
            return RecordFault::kBadBlock;
        }
    }
    int64_t width = 0;
    for (int column = 0; column < columns_; ++column) {
        const uint32_t stored = reader.U32();
        if (!reader.Ok()) return RecordFault::kShortRecord;
        if (!IsStorableColumnWidth(stored)) return RecordFault::kBadValue;
        const int w = static_cast<int>(stored);
        for (int row = 0; row < rows_; ++row) GetCell(column, row)->SetWidth(w, 1);
        // The fixed width is the one the column's cells show, each part converted on its own as
        // the layout converts them: the layout then keeps the cells' widths as read, where a
        // width converted whole would come back narrower from pixels at every open and save.
        columnWidths_[static_cast<size_t>(column)] =
            UnitsToPixels(w) + 2 * (UnitsToPixels(kCellInsetA) + UnitsToPixels(kCellInsetB));
        width += w + kInsetsOfColumn;
    }
    width_ = static_cast<int>(width);
    if (version >= kTableAlignmentWord) {
        const uint32_t alignment = reader.U32();
        if (!reader.Ok()) return RecordFault::kShortRecord;
        if (alignment > kLastAlignment) return RecordFault::kBadValue;
        alignment_ = static_cast<int>(alignment);
    } else {
        const uint8_t centred = reader.U8();
        if (!reader.Ok()) return RecordFault::kShortRecord;
        SetDefaultAlignment(centred != 0 ? kCentred : 0);
    }
    const uint8_t fitted = reader.U8();
    if (!reader.Ok()) return RecordFault::kShortRecord;
    autoFitDone_ = fitted != 0 ? 1 : 0;
    return RecordFault::kNone;
}

int Table::Load(RecordReader& reader, const std::u16string& pictureFolder, int* headerFlag,
                int version, PageSetup* pageBlock) {
    RecordNesting nesting;
    int columns = 1;
    int rows = 1;
    RecordFault fault =
        nesting.TooDeep() ? RecordFault::kTooDeep : ReadGrid(reader, &columns, &rows);
    DeleteCells();
    columns_ = columns;
    rows_ = rows;
    columnWidths_.assign(static_cast<size_t>(columns), 0);
    rowHeights_.assign(static_cast<size_t>(rows), 0);
    caret_ = 0;
    anchor_ = 0;
    if (fault == RecordFault::kNone) {
        fault = ReadCells(reader, pictureFolder, headerFlag, version, pageBlock);
    }
    if (fault == RecordFault::kNone) return 1;
    // The grid is completed with empty cells, so that a table read in part still has one
    // cell per place.
    while (GetCellCount() < columns_ * rows_) cells_.push_back(MakeCell());
    if (owner_) owner_->NoteLoadFault(fault);
    return 0;
}

}  // namespace Editor
