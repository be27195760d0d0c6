/*
 * Lays out, draws and records an arrow with text rows, and moves the caret through them.
 * GetDirection turns the style bits into one case, on which layout, drawing and the caret's moves
 * between the rows branch. Measure has to come first, as it builds the reduced fonts and the row
 * sizes; SetPosition then places the rows and sets the shaft's origin, and Draw relies on both. In
 * a record the low style byte comes ahead of the second row, because it tells whether that row
 * follows.
 */
#include "formula/elements/MEArrow.h"

#include <algorithm>

#include "formula/glyphs/PenSelection.h"
#include "formula/glyphs/Strokes.h"
#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/DeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

using namespace Compound;

// Row indices count from 0, while caret_ and the part numbers given to GetPart and DrawPart count
// from 1: the second row is index 1 but part 2. A caret_ of 0 stands before the arrow.
constexpr int kFirst = 0;
constexpr int kSecond = 1;

// The second row is in the record only from this version on; an arrow of two rows saved for an
// older version keeps its first row only, as such a version reads it.
constexpr int kSecondRowVersion = 13;

// Two parts: the first text row and, in an arrow of two rows, the second. Home stands before
// the element; the arrow's own exits move between the rows by its direction. Only the first
// row is in the frame's record order (the second depends on the version).
constexpr CompoundShape kShape = [] {
    CompoundShape shape;
    shape.tag = MEArrow::kRecordTag;
    shape.parts = 2;
    shape.caretOrder = {kFirst, kSecond};
    shape.recordOrder = {kFirst};
    shape.findOrder = {kFirst, kSecond};
    return shape;
}();

// CaretOrder returns this for an arrow without kTwoRows, which keeps the caret out of the second
// row although that row object exists.
constexpr PartList kOneRow = {kFirst};

// The text rows are this size of the formula's fonts, and the shaft stands this much of the
// line before the arrow above the baseline.
constexpr double kTextScale = 0.72;
constexpr double kShaftRise = 0.3;

constexpr int kMargin = 2;
constexpr int kHead = 5;

int Largest(std::initializer_list<int> values) {
    return std::max(values);
}

}  // namespace

MEArrow::MEArrow(MEObject* parent, uint16_t style) : MECompound(parent, kShape), style_(style) {}

// The reduced fonts, the arrow size and the shaft's origin are copied along with the style, so the
// copy starts with the layout state of its source.
MEArrow::MEArrow(const MEArrow& other, MEObject* parent)
    : MECompound(other, parent),
      scriptFonts_(other.scriptFonts_),
      headSpan_(other.headSpan_),
      extraLength_(other.extraLength_),
      originX_(other.originX_),
      originY_(other.originY_),
      style_(other.style_) {}

int MEArrow::GetType() const {
    return ElementType::kArrow;
}

void MEArrow::GetArrowSize(int& length, int& span) const {
    length = extraLength_;
    span = headSpan_;
}

void MEArrow::GetOrigin(int& x, int& y) const {
    x = originX_;
    y = originY_;
}

bool MEArrow::IsRisingDiagonal() const {
    // Both bits of a pair must be set: 0x06 (right and top) is rising, while 0x02 alone is
    // horizontal.
    const auto has = [this](uint16_t bits) { return (style_ & bits) == bits; };
    return has(kHeadRight | kHeadTop) || has(kHeadLeft | kHeadBottom);
}

bool MEArrow::IsFallingDiagonal() const {
    const auto has = [this](uint16_t bits) { return (style_ & bits) == bits; };
    return has(kHeadLeft | kHeadTop) || has(kHeadRight | kHeadBottom);
}

MEArrow::Direction MEArrow::GetDirection() const {
    // The diagonals have to be tested first, since a style such as 0x06 also passes IsHorizontal
    // and IsVertical. A style that holds both a rising and a falling pair, such as 0x07, counts as
    // rising.
    if (IsRisingDiagonal()) return Direction::kRising;
    if (IsFallingDiagonal()) return Direction::kFalling;
    if (IsHorizontal()) return Direction::kHorizontal;
    if (IsVertical()) return Direction::kVertical;
    return Direction::kNone;
}

const PartList& MEArrow::CaretOrder() const {
    return HasSecondRow() ? kShape.caretOrder : kOneRow;
}

int MEArrow::ShaftRoom() const {
    return std::max(extraLength_, headSpan_);
}

int MEArrow::DiagonalRoom() const {
    // The second row counts even in an arrow of one row, which is why Measure sizes both rows in
    // either case.
    return Largest({FirstRow().GetWidth(), FirstRow().GetHeight(), SecondRow().GetWidth(),
                    SecondRow().GetHeight()});
}

POINT MEArrow::At(int64_t x, int64_t y) {
    // Callers add in 64 bits and narrow only here, so a sum too large for an int is clamped
    // instead of wrapping round.
    return {ElementLimits::ClampedSum(x, 0), ElementLimits::ClampedSum(y, 0)};
}

// --- Caret movement between the rows. A falling diagonal has its second row at the left, so
// Left and Right run through the rows the other way round.

bool MEArrow::ChildExitLeft(bool select) {
    const bool falling = GetDirection() == Direction::kFalling;
    switch (caret_) {
        case 0:
            return parent_ ? parent_->ChildExitLeft(select) : true;
        case 1:
            // With a falling diagonal of two rows, Left runs from the first row (1) to the second
            // (2) and then before the arrow (0). Otherwise it runs 2, 1, 0. False is returned when
            // the move ends inside this element; otherwise the parent's answer is passed on.
            caret_ = HasSecondRow() && falling ? 2 : 0;
            return false;
        default:
            caret_ = falling ? 0 : 1;
            return false;
    }
}

bool MEArrow::ChildExitRight(bool select) {
    const bool falling = GetDirection() == Direction::kFalling;
    // Before the arrow there is no row to leave, so nothing moves.
    if (caret_ == 0) return false;
    if (caret_ == 1 && HasSecondRow() && !falling) {
        caret_ = 2;
        return false;
    }
    if (caret_ == 2 && falling) {
        caret_ = 1;
        return false;
    }
    // Reached from the last row in the walk to the right: the only row, the second row, or the
    // first row of a falling diagonal.
    return parent_ ? parent_->ChildExitRight(select) : true;
}

// The rows of a vertical arrow stand side by side, yet Up and Down move between them.
bool MEArrow::ChildExitUp(bool select) {
    // Only the vertical direction is handled here; in a horizontal arrow of two rows Up goes to
    // the parent, and Left and Right change rows.
    if (caret_ == 2 && GetDirection() == Direction::kVertical) {
        caret_ = 1;
        return false;
    }
    return parent_ ? parent_->ChildExitUp(select) : true;
}

bool MEArrow::ChildExitDown(bool select) {
    if (caret_ == 1 && HasSecondRow() && GetDirection() == Direction::kVertical) {
        caret_ = 2;
        return false;
    }
    return parent_ ? parent_->ChildExitDown(select) : true;
}

// End goes to the first row where its caret stands, and from there to the end of the
// enclosing row.
bool MEArrow::ChildExitEnd(bool select) {
    return MEObject::ChildExitEnd(select);
}

MEObject* MEArrow::FindNext(const MEObject& pattern, bool forward, bool matchCase, bool select,
                            bool fromCaret) {
    // A backward search starting before the arrow has already passed everything in it.
    if (!forward && caret_ == 0) return nullptr;
    // The whole arrow is compared before its rows, so a pattern equal to the arrow itself wins
    // over a match inside a row.
    if (pattern.IsEqual(*this)) return this;
    for (int k = 1; k <= GetPartCount(); ++k) {
        MEObject* found = GetPart(k)->FindNext(pattern, forward, matchCase, select, fromCaret);
        if (found) {
            // Without select the caret stays where it was, even when a match is found.
            if (select) caret_ = k;
            return found;
        }
    }
    return nullptr;
}

// --- Layout.

void MEArrow::Measure(DeviceContext& dc, FormulaFontSet& fonts, const FormulaNotation* notation) {
    BuildReducedFonts(scriptFonts_, fonts, kTextScale);
    scriptFonts_.SelectInto(dc);
    FirstRow().Measure(dc, scriptFonts_, notation);
    SecondRow().Measure(dc, scriptFonts_, notation);
    // The reduced fonts are put back before the reference height is read and before any later
    // element is measured.
    scriptFonts_.Restore();

    // The shaft rises by a share of the element before the arrow, or of the formula's font.
    int reference = fonts.GetHeight(0);
    // The type is checked before the cast, as only a sequence offers ChildBefore. With another
    // parent, or with nothing before the arrow, the font height stands.
    if (parent_ && parent_->GetType() == ElementType::kSequence) {
        const auto& row = static_cast<const MESequence&>(*parent_);
        if (const MEObject* before = row.ChildBefore(this)) reference = before->GetHeight();
    }
    const MESequence& first = FirstRow();
    const MESequence& second = SecondRow();
    const int64_t w1 = first.GetWidth();
    const int64_t h1 = first.GetHeight();
    const int64_t w2 = second.GetWidth();
    const int64_t h2 = second.GetHeight();
    const int64_t L = ShaftRoom();
    const bool two = HasSecondRow();
    // A style without head bits has no direction and keeps the extent it had.
    int64_t width = width_;
    int64_t ascent = ascent_;
    int64_t descent = descent_;
    switch (GetDirection()) {
        case Direction::kRising:
        case Direction::kFalling: {
            const int64_t m = DiagonalRoom();
            // A diagonal takes a square: with m = 12 and L = 10 each side is 38, which is the
            // shaft's span of 34 from DrawShaft plus a margin of 2 at each end. The descent is
            // what the ascent leaves of that side.
            width = 2 * m + 4 + L;
            ascent = L / 2 + m + first.GetAscent() + kMargin;
            descent = 2 * m + 4 + L - ascent;
            break;
        }
        case Direction::kHorizontal: {
            width = extraLength_ + std::max(w1, w2) + 4;
            const int64_t height = headSpan_ + h1 + 4 + (two ? h2 : 0);
            // The baseline lies below the shaft by 0.3 of the reference height, cut to a whole
            // number. With h1 = 12, h2 = 12, a head span of 6 and a reference of 25, the shaft is
            // 17 below the top, the ascent is 17 + 7 = 24 and the descent of two rows is 34 - 24 =
            // 10.
            ascent = headSpan_ / 2 + kMargin + (FarSideOnly() ? 0 : h1) +
                     static_cast<int64_t>(kShaftRise * reference);
            descent = height - ascent;
            break;
        }
        case Direction::kVertical:
            width = extraLength_ + w1 + 4 + (two ? w2 : 0);
            // Ascent and descent follow the first row alone; the second row adds only width.
            ascent = int64_t{first.GetAscent()} + headSpan_ / 2 + kMargin;
            descent = int64_t{first.GetDescent()} + headSpan_ / 2 + kMargin;
            break;
        case Direction::kNone:
            break;
    }
    SetExtent(width, ascent, descent, width - 1);
}

void MEArrow::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    const int64_t x0 = int64_t{x} + kMargin;
    const int64_t y0 = int64_t{y} + kMargin;
    const int64_t w1 = FirstRow().GetWidth();
    const int64_t h1 = FirstRow().GetHeight();
    const int64_t w2 = SecondRow().GetWidth();
    const int64_t m = DiagonalRoom();
    const int64_t L = ShaftRoom();
    const int64_t W = std::max(w1, w2);
    const bool two = HasSecondRow();
    const bool far = FarSideOnly();
    POINT origin = At(x0, y0);
    POINT firstAt = origin;
    POINT secondAt = origin;
    switch (GetDirection()) {
        case Direction::kRising:
            // The rising shaft leaves the upper left and lower right corners free. With m = 12 and
            // L = 10 the lower right row starts 22 in from the origin both ways, so a row of 12
            // ends at the span of 34. FarSideOnly excludes kTwoRows, so at most one of these two
            // lines applies.
            if (two) secondAt = At(x0 + L + m, y0 + L + m);
            if (far) firstAt = At(x0 + L + m, y0 + L + m);
            break;
        case Direction::kFalling:
            if (two) {
                // With m = 12, L = 10 and a first row of 12 by 12, its box runs from 22 to 34
                // across and from 10 to 22 down, so its lower left corner meets the shaft at (22,
                // 22).
                firstAt = At(x0 + L + m, y0 + L);
                secondAt = At(x0, y0 + m);
            } else {
                firstAt = far ? At(x0, y0 + m) : At(x0 + L + m, y0 + L);
            }
            break;
        case Direction::kHorizontal:
            if (two) {
                // The origin is the top left of the shaft's band, not of the element, so it moves
                // down by the height of a row standing above the shaft. Each row is centred on the
                // shaft: with an extra length of 10 and widths of 20 and 30, the rows start 10 and
                // 5 in from the shaft's left end.
                origin = At(x0, y0 + h1);
                firstAt = At(x0 + extraLength_ / 2 + (W - w1) / 2, y0);
                secondAt = At(x0 + extraLength_ / 2 + (W - w2) / 2, y0 + h1 + headSpan_);
            } else if (far) {
                firstAt = At(x0 + extraLength_ / 2, y0 + headSpan_);
            } else {
                origin = At(x0, y0 + h1);
                firstAt = At(x0 + extraLength_ / 2, y0);
            }
            break;
        case Direction::kVertical:
            if (far) {
                firstAt = At(x0 + extraLength_, y0 + headSpan_ / 2);
            } else {
                // A row on the left pushes the shaft's band right by that row's width. The second
                // position is computed here in either case but used only when there are two rows.
                origin = At(x0 + w1, y0);
                firstAt = At(x0, y0 + headSpan_ / 2);
                secondAt = At(x0 + w1 + extraLength_, y0 + headSpan_ / 2);
            }
            break;
        case Direction::kNone:
            break;
    }
    originX_ = origin.x;
    originY_ = origin.y;
    Place(FirstRow(), firstAt.x, firstAt.y);
    if (two) Place(SecondRow(), secondAt.x, secondAt.y);
}

void MEArrow::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    // The rows are drawn in the fonts built by the last Measure, not in the set passed in, so that
    // the text fits the measured boxes.
    scriptFonts_.SelectInto(dc);
    DrawPart(1, dc, scriptFonts_, active, hideSelection);
    if (HasSecondRow()) DrawPart(2, dc, scriptFonts_, active, hideSelection);
    scriptFonts_.Restore();
    DrawShaft(dc);
}

// The shaft from the origin, with a head of two 5-pixel legs at each end that has one.
void MEArrow::DrawShaft(DeviceContext& dc) const {
    PenSelection pen(dc, Pen{PS_SOLID, 1, color_});
    const int64_t a = std::max(FirstRow().GetWidth(), SecondRow().GetWidth());
    const int64_t b = std::max(FirstRow().GetHeight(), SecondRow().GetHeight());
    // This must agree with the diagonal width in Measure, less the margins: the larger of a and b
    // is DiagonalRoom.
    const int64_t span = 2 * std::max(a, b) + ShaftRoom();
    const int64_t X = originX_;
    const int64_t Y = originY_;
    const auto line = [&dc](POINT from, POINT to) { StrokeLine(dc, from.x, from.y, to.x, to.y); };
    const auto has = [this](uint16_t bits) { return (style_ & bits) == bits; };
    switch (GetDirection()) {
        case Direction::kRising:
            line(At(X + span, Y), At(X, Y + span));
            if (has(kHeadRight | kHeadTop)) {
                StrokePolyline(dc,
                               {At(X + span - kHead, Y), At(X + span, Y), At(X + span, Y + kHead)});
            }
            if (has(kHeadLeft | kHeadBottom)) {
                StrokePolyline(dc,
                               {At(X, Y + span - kHead), At(X, Y + span), At(X + kHead, Y + span)});
            }
            break;
        case Direction::kFalling:
            line(At(X, Y), At(X + span, Y + span));
            if (has(kHeadLeft | kHeadTop)) {
                StrokePolyline(dc, {At(X + kHead, Y), At(X, Y), At(X, Y + kHead)});
            }
            if (has(kHeadRight | kHeadBottom)) {
                StrokePolyline(dc, {At(X + span, Y + span - kHead), At(X + span, Y + span),
                                    At(X + span - kHead, Y + span)});
            }
            break;
        case Direction::kHorizontal: {
            // With a head span of 6 the shaft runs 3 below Y, and the legs of a head start 5
            // pixels along it at Y + 1 and Y + 5.
            const int64_t mid = Y + headSpan_ / 2;
            const int64_t end = X + extraLength_ + a;
            line(At(X, mid), At(end, mid));
            if (style_ & kHeadLeft) {
                StrokePolyline(
                    dc, {At(X + kHead, Y + 1), At(X, mid), At(X + kHead, Y + headSpan_ - 1)});
            }
            if (style_ & kHeadRight) {
                StrokePolyline(
                    dc, {At(end - kHead, Y + 1), At(end, mid), At(end - kHead, Y + headSpan_ - 1)});
            }
            break;
        }
        case Direction::kVertical: {
            // Here extraLength_ is the width of the shaft's band and headSpan_ lengthens the
            // shaft, the reverse of their use in a horizontal arrow.
            const int64_t mid = X + extraLength_ / 2;
            const int64_t end = Y + headSpan_ + b;
            line(At(mid, Y), At(mid, end));
            if (style_ & kHeadTop) {
                StrokePolyline(
                    dc, {At(X + 1, Y + kHead), At(mid, Y), At(X + extraLength_ - 1, Y + kHead)});
            }
            if (style_ & kHeadBottom) {
                StrokePolyline(dc, {At(X + 1, end - kHead), At(mid, end),
                                    At(X + extraLength_ - 1, end - kHead)});
            }
            break;
        }
        case Direction::kNone:
            break;
    }
}

int MEArrow::HitTest(int x, int y, bool extend) {
    if (x < x_ + 1) {
        caret_ = 0;
        return 1;
    }
    if (!HasSecondRow()) {
        if (x >= x_ + width_ - 1) return HitPastEnd(1, extend);
        // A point left of the row, in the margin or beside the shaft's end, is moved to the row's
        // left edge.
        return HitPart(1, std::max(x, FirstRow().GetX()), y, extend);
    }
    switch (GetDirection()) {
        case Direction::kVertical:
            // The caret goes to the row on the point's side where that row's caret stands.
            if (x < x_ + FirstRow().GetWidth() - 1) {
                caret_ = 1;
                return 1;
            }
            if (x >= x_ + width_ - 1) return HitPastEnd(2, extend);
            caret_ = 2;
            return 1;
        case Direction::kHorizontal: {
            // The limit is the shaft's own height, as set by SetPosition and DrawShaft: points
            // above it go to the first row, the others to the second.
            if (y < int64_t{y_} + headSpan_ / 2 + FirstRow().GetHeight() + kMargin) {
                return HitPartInside(1, x, y, extend);
            }
            if (y < y_ + GetHeight() - 1) return HitPartInside(2, x, y, extend);
            return HitPastEnd(2, extend);
        }
        default:
            return 1;
    }
}

std::unique_ptr<MEObject> MEArrow::Clone() const {
    return std::make_unique<MEArrow>(*this, parent_);
}

bool MEArrow::SameFields(const MECompound& other) const {
    // The cast is unchecked, so other must be an MEArrow. The whole style is compared, high byte
    // included; sizes and origin are not.
    return static_cast<const MEArrow&>(other).style_ == style_;
}

// --- Records.

bool MEArrow::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (layout) {
        writer.I32(extraLength_);
        writer.I32(headSpan_);
        writer.I32(originX_);
        writer.I32(originY_);
    }
    // Only the low byte is recorded, and it holds every style bit the class defines. ReadFields
    // must read in this same order, with the layout values first and only when layout is set.
    writer.U8(static_cast<uint8_t>(style_ & 0xFF));
    return writer.Ok();
}

bool MEArrow::ReadFields(RecordReader& reader, int, bool layout) {
    if (layout) {
        extraLength_ = ElementRecord::ReadCoordinate(reader);
        headSpan_ = ElementRecord::ReadCoordinate(reader);
        originX_ = ElementRecord::ReadCoordinate(reader);
        originY_ = ElementRecord::ReadCoordinate(reader);
    }
    const uint8_t low = reader.U8();
    if (!reader.Ok()) return false;
    // The high byte stays as the object was created with; a failed read returns before this and
    // leaves the style alone.
    style_ = static_cast<uint16_t>((style_ & 0xFF00) | low);
    return true;
}

bool MEArrow::Save(RecordWriter& writer, int version, bool layout) const {
    if (!MECompound::Save(writer, version, layout)) return false;
    // The style byte keeps kTwoRows whatever the version, so an arrow saved for version 12 still
    // loads as one of two rows, with the second row not read from the record.
    if (HasSecondRow() && version >= kSecondRowVersion) {
        return SecondRow().Save(writer, version, layout);
    }
    return writer.Ok();
}

bool MEArrow::Load(RecordReader& reader, int version, bool layout) {
    if (!MECompound::Load(reader, version, layout)) return false;
    // HasSecondRow can be asked only after the frame's Load, because the style it tests comes from
    // the record. The condition has to match the one in Save, or the reader would lose its place
    // in the data that follows.
    if (HasSecondRow() && version >= kSecondRowVersion) {
        return ReadPart(kSecond, reader, version, layout);
    }
    return true;
}
