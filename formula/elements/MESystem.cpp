/*
 * Draws and stores a stack of rows behind a brace or a square bracket, leaving the rows themselves
 * to the stacked-rows base class. The form number ties the file together: it picks the reported
 * type, the delimiter drawn and the equality of two systems, and it goes into the record ahead of
 * the row count. Drawing takes the element's position and height as they stand, so layout has to
 * come first.
 */
#include "formula/elements/MESystem.h"

#include "formula/glyphs/GlyphPieces.h"
#include "formula/glyphs/PenSelection.h"
#include "formula/glyphs/Strokes.h"
#include "formula/interface/ElementType.h"
#include "platform/DeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr Compound::CompoundShape kShape = StackedRowsShape(MESystem::kRecordTag);

constexpr int kNewRows = 2;
constexpr int kBraceForm = 0;
constexpr int kBracketForm = 1;
constexpr int kStrokeWidth = 2;

// The brace: its ends and middle point from the glyph cache, in a strip this wide, joined by
// a stem.
constexpr int kBraceWidth = 20;
constexpr int kEnd = 10;
constexpr int kMiddle = 20;
constexpr int kUpperEnd = 3;
constexpr int kMiddlePoint = 4;
constexpr int kLowerEnd = 5;
constexpr int kEndX = 8;
constexpr int kStem = 9;

// The bracket's vertical stroke and the ends of its arms.
constexpr int kBracketStem = 6;
constexpr int kBracketArm = 13;
constexpr int kBracketInset = 4;

// The dotted mark of the element's right end.
constexpr int kEndMark = 5;

}  // namespace

MESystem::MESystem(MEObject* parent) : MEStackedRows(parent, kShape, kNewRows, true) {}

MESystem::MESystem(const MESystem& other, MEObject* parent)
    : MEStackedRows(other, parent), form_(other.form_) {}

int MESystem::GetType() const {
    return form_ == kBraceForm ? ElementType::kSystem : ElementType::kSystemBracket;
}

std::unique_ptr<MEObject> MESystem::Clone() const {
    return std::make_unique<MESystem>(*this, parent_);
}

// The cast is unchecked, so the caller must pass another MESystem.
bool MESystem::SameFields(const MECompound& other) const {
    return static_cast<const MESystem&>(other).form_ == form_;
}

void MESystem::DrawDelimiters(DeviceContext& dc) const {
    const int h = GetHeight();
    if (form_ == kBraceForm) {
        DrawBrace(dc);
    } else if (form_ == kBracketForm) {
        // This pen lives only to the end of the branch, so it is gone before the dotted pen below
        // is selected.
        PenSelection pen(dc, Pen{PS_SOLID, kStrokeWidth, color_});
        StrokePolyline(dc, {{x_ + kBracketArm, y_ + kBracketInset},
                            {x_ + kBracketStem, y_ + kBracketInset},
                            {x_ + kBracketStem, y_ + h - kBracketInset},
                            {x_ + kBracketArm, y_ + h - kBracketInset}});
    }
    PenSelection dotted(dc, Pen{PS_DOT, 1, color_});
    StrokeLine(dc, x_ + width_ - kEndMark, y_, x_ + width_ - kEndMark, y_ + h);
}

// The end pieces and the middle point copied from the glyph cache, the stem drawn between
// them.
void MESystem::DrawBrace(DeviceContext& dc) const {
    const int h = GetHeight();
    // Offsets are relative to the element's top left corner; the middle point is centred on half
    // the height, so at height 100 it covers 40 to 60.
    const GlyphPiece pieces[] = {
        {kUpperEnd, kEndX, 0, kEnd, kEnd},
        {kMiddlePoint, 0, h / 2 - kMiddle / 2, kEnd, kMiddle},
        {kLowerEnd, kEndX, h - kEnd, kEnd, kEnd},
    };
    DrawGlyphPieces(dc, x_, y_, kBraceWidth, h, pieces, color_);
    PenSelection pen(dc, Pen{PS_SOLID, kStrokeWidth, color_});
    // Half of what remains of the height after two middle-piece heights. At height 100 it is 30,
    // so the upper stem runs from 10 to 41 and the lower from 59 to 90, each reaching one pixel
    // into the middle point to leave no gap.
    const int q = (h - 2 * kMiddle) / 2;
    StrokeLine(dc, x_ + kStem, y_ + kEnd, x_ + kStem, y_ + q + 11);
    StrokeLine(dc, x_ + kStem, y_ + h - q - 11, x_ + kStem, y_ + h - kEnd);
}

bool MESystem::WriteFields(RecordWriter& writer, int, bool) const {
    writer.I32(form_);
    WriteRowCount(writer);
    return writer.Ok();
}

bool MESystem::ReadFields(RecordReader& reader, int, bool layout) {
    // The form precedes the row count, in the order WriteFields puts them.
    form_ = reader.I32();
    return ReadRowCount(reader, layout);
}
