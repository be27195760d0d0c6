/*
 * Adds to the shared stacked rows what is particular to this element: its shape and type, two
 * dotted bars, and a record field for the row count; the rest is inherited from MEStackedRows.
 */
#include "formula/elements/MELines.h"

#include "formula/glyphs/PenSelection.h"
#include "formula/glyphs/Strokes.h"
#include "formula/interface/ElementType.h"
#include "platform/DeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr Compound::CompoundShape kShape = StackedRowsShape(MELines::kRecordTag);

constexpr int kNewLines = 1;
// The dotted bars stand this far inside the element's edges.
constexpr int kBarInset = 5;

}  // namespace

MELines::MELines(MEObject* parent) : MEStackedRows(parent, kShape, kNewLines, false) {}

MELines::MELines(const MELines& other, MEObject* parent) : MEStackedRows(other, parent) {}

int MELines::GetType() const {
    return ElementType::kLines;
}

std::unique_ptr<MEObject> MELines::Clone() const {
    return std::make_unique<MELines>(*this, parent_);
}

// An element at x 100 and 60 wide gets its bars at 105 and 155.
void MELines::DrawDelimiters(DeviceContext& dc) const {
    const int h = GetHeight();
    // Width 1 matters: GDI draws a wider PS_DOT pen solid.
    PenSelection dotted(dc, Pen{PS_DOT, 1, color_});
    StrokeLine(dc, x_ + kBarInset, y_, x_ + kBarInset, y_ + h);
    StrokeLine(dc, x_ + width_ - kBarInset, y_, x_ + width_ - kBarInset, y_ + h);
}

// Version and layout change nothing here; ReadFields must consume exactly what this writes.
bool MELines::WriteFields(RecordWriter& writer, int, bool) const {
    WriteRowCount(writer);
    return writer.Ok();
}

bool MELines::ReadFields(RecordReader& reader, int, bool layout) {
    return ReadRowCount(reader, layout);
}
