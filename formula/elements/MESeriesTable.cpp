/*
 * Builds, numbers and draws a two-row grid whose first row holds generated column numbers. The
 * cells live in the base grid, which also measures and places them; this code adds the frame, the
 * rules and the numbering. Build and column changes renumber the header, while copying and reading
 * keep its cells as they are. Drawing takes row heights and column widths from the layout cache,
 * so the cache has to be filled before the rules are drawn.
 */
#include "formula/elements/MESeriesTable.h"

#include <string>

#include "formula/glyphs/PenSelection.h"
#include "formula/glyphs/Strokes.h"
#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "platform/DeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr Compound::CompoundShape kShape = GridShape(MESeriesTable::kRecordTag);

constexpr int kRows = 2;
// The ruled grid stands this far inside the element; the cells this far inside the grid.
constexpr int kFrame = 10;
// Half of kFrame, so the outer vertical rule does not touch the first cell's text.
constexpr int kRuleInset = 5;

// A position of a rule, held within the extent a layout may reach.
int AtMost(int64_t v) {
    return ElementLimits::ClampedSum(v, 0);
}

}  // namespace

MESeriesTable::MESeriesTable(MEObject* parent) : MECellGrid(parent, kShape, true) {}

// The header is copied as it stands, edits included: copies stand in for the original in undo
// records and the clipboard.
MESeriesTable::MESeriesTable(const MESeriesTable& other, MEObject* parent)
    : MECellGrid(other, parent) {}

int MESeriesTable::GetType() const {
    return ElementType::kSeriesTable;
}

// The grid comes first, because numbering replaces cells that must already exist and counts by
// columnCount_.
void MESeriesTable::Build(int columns) {
    SetGrid(kRows, columns);
    RenumberHeader();
}

void MESeriesTable::RenumberHeader() {
    for (int c = 0; c < columnCount_; ++c) {
        auto header = std::make_unique<MESequence>(this);
        // Column index 11 gives the text "12" and so two symbols, '1' and '2'.
        for (char digit : std::to_string(c + 1)) {
            auto symbol = std::make_unique<MESymbol>(header.get());
            symbol->SetCode(static_cast<char16_t>(digit));
            header->Append(std::move(symbol));
        }
        // The header cells are the first columnCount_ parts in storage, so the column number is
        // also the part's index. Earlier edits in the header cell are lost.
        ReplacePart(c, std::move(header));
    }
}

void MESeriesTable::ColumnsChanged() {
    RenumberHeader();
}

bool MESeriesTable::MoveRight(bool select) {
    // An empty grid has no cell to enter and is left to the base class.
    if (caret_ != 0 || GetCellCount() == 0) return MECellGrid::MoveRight(select);
    caret_ = 1;
    Cell(0).CaretToStart();
    return false;
}

// The baseline lies in the middle of the two rows, the grid 10 pixels from the edges.
void MESeriesTable::Measure(DeviceContext& dc, FormulaFontSet& fonts,
                            const FormulaNotation* notation) {
    const int64_t total = MeasureCells(dc, fonts, notation);
    int64_t width = kFrame;
    for (int w : columnWidths_) width += int64_t{w} + kColumnGap;
    // An odd total gives its spare pixel to the descent: 45 becomes 22 + 10 above the baseline and
    // 23 + 10 below it.
    SetExtent(width, total / 2 + kFrame, total - total / 2 + kFrame, width - 2);
}

void MESeriesTable::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    PlaceCells(int64_t{x} + kFrame, int64_t{y} + kFrame);
}

void MESeriesTable::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active,
                         bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    for (int k = 1; k <= GetCellCount(); ++k) DrawPart(k, dc, fonts, active, hideSelection);

    // The row heights and column widths used below come from this cache, which a record does not
    // store.
    EnsureLayoutCache();
    PenSelection pen(dc, Pen{PS_SOLID, 1, color_});
    const int left = x_ + kRuleInset;
    const int right = x_ + width_ - kRuleInset;
    int64_t rule = int64_t{y_} + kFrame;
    StrokeLine(dc, left, AtMost(rule), right, AtMost(rule));
    for (int r = 0; r < kRows; ++r) {
        // With y_ at 100 and rows of 20 and 25, the rules lie at 110, 130 and 155; the last equals
        // the bottom of the vertical rules, 100 + 65 - 10.
        rule += RowHeight(r);
        StrokeLine(dc, left, AtMost(rule), right, AtMost(rule));
    }
    const int top = y_ + kFrame;
    const int bottom = y_ + GetHeight() - kFrame;
    // The sum runs in 64 bits and is clamped only when a line is drawn, so wide columns cannot
    // overflow it.
    int64_t column = left;
    StrokeLine(dc, left, top, left, bottom);
    for (int w : columnWidths_) {
        column += int64_t{w} + kColumnGap;
        StrokeLine(dc, AtMost(column), top, AtMost(column), bottom);
    }
}

int MESeriesTable::HitTest(int x, int y, bool extend) {
    return HitCell(x, y, extend, 0);
}

std::unique_ptr<MEObject> MESeriesTable::Clone() const {
    return std::make_unique<MESeriesTable>(*this, parent_);
}

int MESeriesTable::ComputeHash() const {
    // Tables with different cells give the same value, so equal hashes do not show equal content.
    return 0;
}

bool MESeriesTable::WriteFields(RecordWriter& writer, int, bool) const {
    // Only the column count is written here, as the row count is fixed at kRows and ReadFields
    // supplies it.
    writer.I32(columnCount_);
    return writer.Ok();
}

// The header keeps what the record holds.
bool MESeriesTable::ReadFields(RecordReader& reader, int, bool layout) {
    const int32_t columns = reader.I32();
    return ReadGrid(reader, kRows, columns, layout);
}
