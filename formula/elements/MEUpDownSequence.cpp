/*
 * Lays out, navigates, searches and stores a main row with an optional smaller row above and below
 * it. Two style bits decide which rows are present, and through CaretOrder and Exits they also
 * decide how parts are numbered and where the arrow keys lead. Part numbers start at 1 and depend
 * on the style, while storage indices are fixed; caret_ holds a part number, or 0 for the place
 * before the element. Measure must run before SetPosition, and both before Draw and HitTest, which
 * rely on the row sizes, positions and limit fonts.
 */
#include "formula/elements/MEUpDownSequence.h"

#include <algorithm>

#include "formula/frame/PartFrame.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "platform/DeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

using namespace Compound;

constexpr int kMain = MEUpDownSequence::kMainIndex;
constexpr int kUpperRow = MEUpDownSequence::kUpperIndex;
constexpr int kLowerRow = MEUpDownSequence::kLowerIndex;

// Three rows, stored main, upper, lower; the record and a search for a type take the upper
// row, the lower row and then the main row. Left out of any row stands before the element,
// Right out of any row leaves it; none of the Here requests is answered.
constexpr CompoundShape kShape = [] {
    CompoundShape shape;
    shape.tag = MEUpDownSequence::kRecordTag;
    shape.parts = 3;
    shape.caretOrder = {kMain, kUpperRow, kLowerRow};
    shape.recordOrder = {kUpperRow, kLowerRow, kMain};
    shape.findOrder = {kUpperRow, kLowerRow, kMain};
    shape.here = HereRules::All(HereRule::kIgnore);
    return shape;
}();

// The parts present by the style's two bits: the main row alone, with the upper row, with the
// lower row, with both.
constexpr PartList kOrders[] = {
    {kMain}, {kMain, kUpperRow}, {kMain, kLowerRow}, {kMain, kUpperRow, kLowerRow}};

// Up from the main row enters the upper row and Down the lower one where present; from the
// other row the caret returns to the main row's start.
constexpr ExitTable StyleExits(int parts, ExitRow up, ExitRow down) {
    ExitTable exits;
    exits.left = FromParts({Before(), Before(), Before()});
    exits.right = FromParts({ToParent(), ToParent(), ToParent()});
    exits.up = up;
    exits.down = down;
    exits.end = EndAtLastPart(parts);
    return exits;
}

// Indexed by the same two style bits as kOrders, so the two tables must keep the same sequence.
// The numbers in EnterStart are part numbers, not storage indices: the lower row is part 2 when it
// is the only limit and part 3 when the upper row is there too.
constexpr ExitTable kExits[] = {
    StyleExits(1, FromParts({ToParent()}), FromParts({ToParent()})),
    //                          main           upper
    StyleExits(2, FromParts({EnterStart(2), ToParent()}), FromParts({ToParent(), EnterStart(1)})),
    //                          main           lower
    StyleExits(2, FromParts({ToParent(), EnterStart(1)}), FromParts({EnterStart(2), ToParent()})),
    //                          main           upper          lower
    StyleExits(3, FromParts({EnterStart(2), ToParent(), EnterStart(1)}),
               FromParts({EnterStart(3), EnterStart(1), ToParent()})),
};

constexpr double kLimitScale = 0.7;
constexpr int kSideRoom = 5;
constexpr int kRoomAbove = 3;
constexpr int kRightZone = 2;
constexpr int kLeftZone = 2;

}  // namespace

MEUpDownSequence::MEUpDownSequence(MEObject* parent, uint16_t style)
    : MECompound(parent, kShape), style_(style) {}

MEUpDownSequence::MEUpDownSequence(const MEUpDownSequence& other, MEObject* parent)
    : MECompound(other, parent), style_(other.style_), limitFonts_(other.limitFonts_) {}

int MEUpDownSequence::GetType() const {
    return ElementType::kUpDownSequence;
}

// Masking with the two bits keeps the index within the four entries, whatever else style_ carries.
const PartList& MEUpDownSequence::CaretOrder() const {
    return kOrders[style_ & (kUpper | kLower)];
}

const ExitTable& MEUpDownSequence::Exits() const {
    return kExits[style_ & (kUpper | kLower)];
}

// Gives the 1-based part number, or -1 for a row the style leaves out, even though that row object
// still exists.
int MEUpDownSequence::GetPartIndex(const MEObject* row) const {
    for (int k = 1; k <= GetPartCount(); ++k) {
        if (GetPart(k) == row) return k;
    }
    return -1;
}

// An absent row counts as zero wide, so layout can use all three rows without asking which are
// present.
int MEUpDownSequence::WidthOf(int storageIndex) const {
    return GetPartNumber(storageIndex) != 0 ? Row(storageIndex).GetWidth() : 0;
}

int MEUpDownSequence::HeightOf(int storageIndex) const {
    return GetPartNumber(storageIndex) != 0 ? Row(storageIndex).GetHeight() : 0;
}

// With the caret before the element no row holds a selection, so 0 is returned and out is left
// untouched.
int MEUpDownSequence::CopySelection(std::unique_ptr<MESequence>& out) {
    return caret_ == 0 ? 0 : MECompound::CopySelection(out);
}

template <class Op>
void MEUpDownSequence::ForEachPresentRow(Op op) const {
    for (int k = 1; k <= GetPartCount(); ++k) op(static_cast<MESequence&>(*GetPart(k)));
}

void MEUpDownSequence::CaretToStart() {
    caret_ = 0;
    ForEachPresentRow([](MESequence& row) { row.CaretToStart(); });
}

// The element's caret goes to the last present part, for example 3, the lower row, when both
// limits exist. The carets inside all present rows move too, so whichever row is entered next
// starts from its end.
void MEUpDownSequence::CaretToEnd() {
    caret_ = GetPartCount();
    ForEachPresentRow([](MESequence& row) { row.CaretToEnd(); });
}

void MEUpDownSequence::ApplyDivisionSign(const FormulaNotation* notation) {
    ForEachPresentRow([notation](MESequence& row) { row.ApplyDivisionSign(notation); });
}

bool MEUpDownSequence::IsPartInUse(const MEObject& part) const {
    return GetPartIndex(&part) > 0;
}

// Rows the style leaves out are passed over and keep the colour they had.
void MEUpDownSequence::SetColor(COLORREF color) {
    color_ = color;
    ForEachPresentRow([color](MESequence& row) { row.SetColor(color); });
}

MEObject* MEUpDownSequence::FindNext(const MEObject& pattern, bool forward, bool matchCase,
                                     bool select, bool fromCaret) {
    // Caret 0 lies before everything in the element, so nothing is left here for a backward
    // search.
    if (!forward && caret_ == 0) return nullptr;
    // A match of the whole element wins over any match inside its rows.
    if (pattern.IsEqual(*this)) return this;
    const int start = fromCaret ? caret_ : (forward ? 0 : GetPartCount() - 1);
    const int upper = GetPartNumber(kUpperRow);
    const int lower = GetPartNumber(kLowerRow);
    // Number 0 means the row is absent. With both limits and a forward search from caret 3, the
    // upper row (2) is skipped and the lower row (3) is still searched.
    const auto asked = [&](int number) {
        return number != 0 && (forward ? start <= number : start >= number);
    };
    // Forwards the upper row comes first, backwards the lower one; the main row always last.
    int order[3] = {};
    int n = 0;
    for (int number : {forward ? upper : lower, forward ? lower : upper}) {
        if (asked(number)) order[n++] = number;
    }
    // The main row is added without the test above, so it is searched wherever the caret stands;
    // with at most two limits before it, three slots are enough.
    order[n++] = 1;
    for (int i = 0; i < n; ++i) {
        MEObject* found =
            GetPart(order[i])->FindNext(pattern, forward, matchCase, select, fromCaret);
        if (found) {
            // The caret moves to the part holding the match only when the match is to be selected;
            // a plain lookup leaves it alone.
            if (select) caret_ = order[i];
            return found;
        }
    }
    return nullptr;
}

// --- Layout.

void MEUpDownSequence::Measure(DeviceContext& dc, FormulaFontSet& fonts,
                               const FormulaNotation* notation) {
    // The limit fonts must be rebuilt from the current formula fonts before the limit rows are
    // measured with them. They are restored before the main row is measured, since that row uses
    // the full-size fonts.
    BuildReducedFonts(limitFonts_, fonts, kLimitScale);
    limitFonts_.SelectInto(dc);
    if (HasUpper()) UpperRow().Measure(dc, limitFonts_, notation);
    if (HasLower()) LowerRow().Measure(dc, limitFonts_, notation);
    limitFonts_.Restore();
    MainRow().Measure(dc, fonts, notation);
    const int64_t widest = std::max({WidthOf(kMain), WidthOf(kUpperRow), WidthOf(kLowerRow)});
    // The widest row sets the width: rows of 40, 20 and 60 pixels give 60 + 10 = 70.
    const int64_t width = widest + 2 * kSideRoom;
    // The main row's baseline is the element's baseline, so the upper row's height adds to the
    // ascent and the lower row's to the descent.
    SetExtent(width, int64_t{HeightOf(kUpperRow)} + MainRow().GetAscent() + kRoomAbove,
              int64_t{HeightOf(kLowerRow)} + MainRow().GetDescent() + kRoomAbove,
              width - kRightZone);
}

// The three rows share a vertical centre line; the leftmost starts 5 pixels in.
void MEUpDownSequence::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    const int64_t left = int64_t{x} + kSideRoom;
    const int64_t mainWidth = WidthOf(kMain);
    int64_t mainX = left;
    int64_t upperX = left + (mainWidth - WidthOf(kUpperRow)) / 2;
    int64_t lowerX = left + (mainWidth - WidthOf(kLowerRow)) / 2;
    // A limit wider than the main row would start left of the side room, so all three rows move
    // right together. With main 40, upper 20 and lower 60, the lower row starts 10 too far left;
    // after the shift the rows stand at 10, 20 and 0 from left.
    const int64_t shift = left - std::min({mainX, upperX, lowerX});
    if (shift > 0) {
        mainX += shift;
        upperX += shift;
        lowerX += shift;
    }
    const int64_t upperTop = int64_t{y} + kRoomAbove;
    const int64_t mainTop = upperTop + HeightOf(kUpperRow);
    // Absent limits are placed as well; their height counts as 0, so without an upper row the main
    // row starts 3 pixels below y.
    Place(UpperRow(), upperX, upperTop);
    Place(MainRow(), mainX, mainTop);
    Place(LowerRow(), lowerX, mainTop + MainRow().GetHeight());
}

void MEUpDownSequence::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active,
                            bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    limitFonts_.SelectInto(dc);
    // Parts from 2 up are the limits, drawn in the reduced fonts from the last Measure or from the
    // record. Part 1, the main row, comes last in the full-size fonts, after its frame.
    for (int k = 2; k <= GetPartCount(); ++k) DrawPart(k, dc, limitFonts_, active, hideSelection);
    limitFonts_.Restore();
    if (caret_ == 1) DrawPartFrame(dc, MainRow());
    DrawPart(1, dc, fonts, active, hideSelection);
}

namespace {

int Clamp(int v, int low, int high) {
    return std::max(low, std::min(v, high));
}

}  // namespace

int MEUpDownSequence::HitTest(int x, int y, bool extend) {
    // The first two columns put the caret before the element rather than into a row.
    if (x < x_ + kLeftZone) {
        caret_ = 0;
        return 1;
    }
    if (x >= x_ + width_ - kRightZone) return HitPastEnd(GetPartCount(), extend);
    const MESequence& upper = UpperRow();
    const MESequence& lower = LowerRow();
    int storage = kMain;
    // The upper row takes every point above its bottom edge and the lower row every point below
    // its top edge; the main row gets the rest.
    if (HasUpper() && y < upper.GetY() + upper.GetHeight()) {
        storage = kUpperRow;
    } else if (HasLower() && y > lower.GetY()) {
        storage = kLowerRow;
    }
    const MESequence& row = Row(storage);
    // Points beside a narrow row are pulled onto it: if the upper row spans 25 to 45, a click at
    // 10 is handled as 25.
    const int px = Clamp(x, row.GetX(), row.GetX() + row.GetWidth());
    const int bottom = row.GetY() + row.GetHeight();
    // The lower row was chosen because y is already below its top, so only the bottom limit is
    // needed.
    const int py = storage == kLowerRow ? std::min(y, bottom) : Clamp(y, row.GetY(), bottom);
    return HitPart(GetPartNumber(storage), px, py, extend);
}

std::unique_ptr<MEObject> MEUpDownSequence::Clone() const {
    return std::make_unique<MEUpDownSequence>(*this, parent_);
}

// Compares the style alone; the unchecked cast needs other to be of this class.
bool MEUpDownSequence::SameFields(const MECompound& other) const {
    return static_cast<const MEUpDownSequence&>(other).style_ == style_;
}

// --- Records: with layout the limit fonts; the style byte; then all three rows, present or
// not.

bool MEUpDownSequence::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (layout) limitFonts_.Write(writer);
    // Only the low byte of the style is stored.
    writer.U8(static_cast<uint8_t>(style_ & 0xFF));
    return writer.Ok();
}

bool MEUpDownSequence::ReadFields(RecordReader& reader, int, bool layout) {
    if (layout && !limitFonts_.Read(reader)) return false;
    const uint8_t low = reader.U8();
    if (!reader.Ok()) return false;
    // The high byte of style_ survives reading: 0x0100 with a stored 3 becomes 0x0103. The reader
    // is checked first, so a failed read leaves the style, and with it the part numbering,
    // unchanged.
    style_ = static_cast<uint16_t>((style_ & 0xFF00) | low);
    return true;
}
