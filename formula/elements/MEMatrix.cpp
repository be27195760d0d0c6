#include "formula/elements/MEMatrix.h"

#include "formula/glyphs/GlyphPieces.h"
#include "formula/glyphs/PenSelection.h"
#include "formula/glyphs/Strokes.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "platform/DeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr Compound::CompoundShape kShape = GridShape(MEMatrix::kRecordTag);

// Versions of the record that added the bracket byte and the alignment.
constexpr int kBracketByteVersion = 1;
constexpr int kAlignmentVersion = 3;

constexpr int kBracketMargin = 13;
// The grid keeps 2 pixels from the element's edges (or the brackets) on every side; the
// columns' gaps leave 6 of their width to those margins.
constexpr int kGridInset = 2;
constexpr int kWidthTrim = 6;

constexpr int kBracketPen = 2;
constexpr int kCorner = 10;
// Corner glyphs of the cache: the ends of a left and a right brace.
constexpr int kUpperLeft = 3;
constexpr int kLowerLeft = 5;
constexpr int kUpperRight = 6;
constexpr int kLowerRight = 8;

}  // namespace

MEMatrix::MEMatrix(MEObject* parent, int hasBrackets)
    : MECellGrid(parent, kShape, false), hasBrackets_(hasBrackets != 0) {
    UpdateBracketMargins();
}

MEMatrix::MEMatrix(const MEMatrix& other, MEObject* parent)
    : MECellGrid(other, parent), hasBrackets_(other.hasBrackets_) {
    UpdateBracketMargins();
}

int MEMatrix::GetType() const {
    return ElementType::kMatrix;
}

void MEMatrix::UpdateBracketMargins() {
    leftMargin_ = rightMargin_ = hasBrackets_ ? kBracketMargin : 0;
}

// The baseline lies halfway between the first cell's baseline and the last cell's.
void MEMatrix::Measure(DeviceContext& dc, FormulaFontSet& fonts, const FormulaNotation* notation) {
    const int64_t total = MeasureCells(dc, fonts, notation);
    int64_t width = int64_t{leftMargin_} + rightMargin_ - kWidthTrim;
    for (int w : columnWidths_) width += int64_t{w} + kColumnGap;
    const int64_t a = Cell(0).GetAscent();
    const int64_t d = Cell(GetCellCount() - 1).GetDescent();
    const int64_t between = total - a - d;
    const int64_t half = between / 2;
    SetExtent(width, a + half + kGridInset, d + (between - half) + kGridInset,
              width - rightMargin_ / 2);
}

void MEMatrix::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    PlaceCells(int64_t{x} + leftMargin_ + kGridInset, int64_t{y} + kGridInset);
}

void MEMatrix::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) {
    EnsureLayoutCache();
    MEObject::Draw(dc, fonts, active, hideSelection);
    for (int k = 1; k <= GetCellCount(); ++k) DrawPart(k, dc, fonts, active, hideSelection);
    if (hasBrackets_) DrawBrackets(dc);
}

// Curved corners from the brace ends of the glyph cache, joined by straight sides.
void MEMatrix::DrawBrackets(DeviceContext& dc) const {
    PenSelection pen(dc, Pen{PS_SOLID, kBracketPen, color_});
    const int h = GetHeight();
    const int right = x_ + width_ - kCorner - kGridInset;
    const int bottom = y_ + h - kCorner - kGridInset;
    struct Corner {
        int glyph;
        int x;
        int y;
    };
    for (const Corner& corner :
         {Corner{kUpperLeft, x_ + kGridInset, y_ + kGridInset},
          Corner{kLowerLeft, x_ + kGridInset, bottom}, Corner{kUpperRight, right, y_ + kGridInset},
          Corner{kLowerRight, right, bottom}}) {
        const GlyphPiece piece{corner.glyph, 0, 0, kCorner, kCorner};
        if (!DrawGlyphPieces(dc, corner.x, corner.y, kCorner, kCorner, {&piece, 1}, color_)) {
            break;
        }
    }
    const int top = y_ + kCorner + kGridInset;
    StrokeLine(dc, x_ + 3, top, x_ + 3, y_ + h - kCorner - kGridInset);
    StrokeLine(dc, x_ + width_ - 3, top, x_ + width_ - 3, y_ + h - kCorner - kGridInset);
}

int MEMatrix::HitTest(int x, int y, bool extend) {
    if (GetCellCount() == 0 || x <= x_ + 1) {
        caret_ = 0;
        return 1;
    }
    return HitCell(x, y, extend, 1);
}

std::unique_ptr<MEObject> MEMatrix::Clone() const {
    return std::make_unique<MEMatrix>(*this, parent_);
}

int MEMatrix::ComputeHash() const {
    return 0;
}

bool MEMatrix::SameFields(const MECompound& other) const {
    const auto& matrix = static_cast<const MEMatrix&>(other);
    return matrix.hasBrackets_ == hasBrackets_ && matrix.rowCount_ == rowCount_ &&
           matrix.columnCount_ == columnCount_;
}

// With layout the caches as they stand; the bracket byte is 0 for brackets.
bool MEMatrix::WriteFields(RecordWriter& writer, int version, bool layout) const {
    if (layout) WriteCaches(writer);
    if (version >= kBracketByteVersion) writer.U8(hasBrackets_ ? 0 : 1);
    if (version >= kAlignmentVersion) writer.I32(alignment_);
    writer.I32(rowCount_);
    writer.I32(columnCount_);
    return writer.Ok();
}

// Older records keep the brackets and the centring the element was made with.
bool MEMatrix::ReadFields(RecordReader& reader, int version, bool layout) {
    if (layout && !ReadCaches(reader)) return false;
    if (version >= kBracketByteVersion) {
        hasBrackets_ = reader.U8() == 0;
        UpdateBracketMargins();
    }
    if (version >= kAlignmentVersion) alignment_ = reader.I32();
    const int32_t rows = reader.I32();
    const int32_t columns = reader.I32();
    return ReadGrid(reader, rows, columns, layout);
}
