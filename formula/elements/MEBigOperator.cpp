#include "formula/elements/MEBigOperator.h"

#include <algorithm>
#include <array>

#include "formula/frame/PartFrame.h"
#include "formula/frame/PrefilledPart.h"
#include "formula/interface/ElementLimits.h"
#include "formula/record/RecordText.h"
#include "formula/row/MESequence.h"
#include "platform/DeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

using namespace Compound;

constexpr int kPresenceBits =
    MEBigOperator::kLowerLimit | MEBigOperator::kUpperLimit | MEBigOperator::kBody;

// The limits are this size of the formula's fonts.
constexpr double kLimitScale = 0.7;
// The sign and the limits start this far inside the element.
constexpr int kLeftMargin = 5;
// The last columns of the element leave it on its right.
constexpr int kRightZone = 2;

// The parts in use and the caret's walk through them, for each combination of present rows.
struct Presence {
    PartList walked;
    ExitTable exits;
};

constexpr PartList ListOf(const std::array<int, 3>& indices, int count) {
    switch (count) {
        case 0:
            return {};
        case 1:
            return {indices[0]};
        case 2:
            return {indices[0], indices[1]};
        default:
            return {indices[0], indices[1], indices[2]};
    }
}

// Right from a limit enters the body at its start, skipping the other limit; Left from a limit
// stands before the element, from the body it enters the part before at its end; Up from the
// lower limit and Down from the upper one cross to the other limit at its start. Wherever the
// part to go to is absent, the enclosing row moves on.
constexpr Presence PresenceOf(int bits) {
    const bool lower = (bits & MEBigOperator::kLowerLimit) != 0;
    const bool upper = (bits & MEBigOperator::kUpperLimit) != 0;
    const bool body = (bits & MEBigOperator::kBody) != 0;
    const int lowerNumber = lower ? 1 : 0;
    const int upperNumber = upper ? lowerNumber + 1 : 0;
    const int bodyNumber = body ? lowerNumber + (upper ? 1 : 0) + 1 : 0;
    const int count = (lower ? 1 : 0) + (upper ? 1 : 0) + (body ? 1 : 0);

    std::array<int, 3> indices{};
    int n = 0;
    if (lower) indices[static_cast<size_t>(n++)] = 0;
    if (upper) indices[static_cast<size_t>(n++)] = 1;
    if (body) indices[static_cast<size_t>(n++)] = 2;

    Presence p;
    p.walked = ListOf(indices, count);
    ExitTable& exits = p.exits;
    exits.left = FromParts({});
    exits.right = FromParts({});
    exits.up = FromParts({});
    exits.down = FromParts({});
    auto set = [](ExitRow& row, int number, ExitStep step) {
        if (number > 0) row.byCaret[static_cast<size_t>(number)] = step;
    };
    const ExitStep intoBody = body ? EnterStart(bodyNumber) : ToParent();
    set(exits.left, lowerNumber, Before());
    set(exits.left, upperNumber, Before());
    set(exits.left, bodyNumber, bodyNumber > 1 ? EnterEnd(bodyNumber - 1) : ToParent());
    set(exits.right, lowerNumber, intoBody);
    set(exits.right, upperNumber, intoBody);
    set(exits.right, bodyNumber, ToParent());
    set(exits.up, lowerNumber, upper ? EnterStart(upperNumber) : ToParent());
    set(exits.up, upperNumber, ToParent());
    set(exits.up, bodyNumber, ToParent());
    set(exits.down, lowerNumber, ToParent());
    set(exits.down, upperNumber, lower ? EnterStart(lowerNumber) : ToParent());
    set(exits.down, bodyNumber, ToParent());
    exits.end = EndAtLastPart(count);
    return p;
}

constexpr std::array<Presence, 8> kPresences = [] {
    std::array<Presence, 8> all{};
    for (int bits = 0; bits < 8; ++bits) all[static_cast<size_t>(bits)] = PresenceOf(bits);
    return all;
}();

constexpr PartList kEveryRow = {0, 1, 2};
constexpr PartList kLimitRows = {0, 1};

int Present(bool present, int value) {
    return present ? value : 0;
}

int WithinLayout(int64_t v) {
    return ElementLimits::ClampedSum(v, 0);
}

}  // namespace

MEBigOperator::MEBigOperator(MEObject* parent, const CompoundShape& shape, const Traits& traits,
                             uint16_t style, std::u16string sign, const Examples& examples)
    : MEOptionalParts(parent, shape), style_(style), sign_(std::move(sign)), traits_(&traits) {
    UsePartsOfStyle();
    if (Has(kPrefilled)) {
        PrefillPart(*this, LowerLimit(), examples.lower);
        PrefillPart(*this, UpperLimit(), examples.upper);
    }
}

MEBigOperator::MEBigOperator(const MEBigOperator& other, MEObject* parent)
    : MEOptionalParts(other, parent),
      style_(other.style_),
      reserved_(other.reserved_),
      limitFonts_(other.limitFonts_),
      signFonts_(other.signFonts_),
      sign_(other.sign_),
      signX_(other.signX_),
      signTop_(other.signTop_),
      signWidth_(other.signWidth_),
      signHeight_(other.signHeight_),
      signAscent_(other.signAscent_),
      signDescent_(other.signDescent_),
      gap_(other.gap_),
      upperGap_(other.upperGap_),
      traits_(other.traits_) {}

void MEBigOperator::UsePartsOfStyle() {
    const Presence& presence = kPresences[static_cast<size_t>(style_ & kPresenceBits)];
    const PartList recorded = traits_->everyRow || Has(kBody) ? kEveryRow : kLimitRows;
    SetPartsInUse(presence.walked, recorded, presence.exits);
}

void MEBigOperator::SetStyleByte(uint8_t low) {
    style_ = static_cast<uint16_t>((style_ & 0xFF00) | low);
    UsePartsOfStyle();
}

int MEBigOperator::GetPartIndex(const MEObject* row) const {
    const int lower = Has(kLowerLimit) ? 1 : 0;
    const int upper = Has(kUpperLimit) ? 1 : 0;
    const int body = Has(kBody) ? 1 : 0;
    if (row == &LowerLimit()) return lower;
    if (row == &UpperLimit()) return lower + upper;
    if (row == &Body()) return lower + upper + body;
    return -1;
}

bool MEBigOperator::SameFields(const MECompound& other) const {
    const auto* same = dynamic_cast<const MEBigOperator*>(&other);
    return same && same->style_ == style_;
}

MEBigOperator::Rows MEBigOperator::MeasuredRows() const {
    const bool lower = Has(kLowerLimit);
    const bool upper = Has(kUpperLimit);
    const bool body = Has(kBody);
    return Rows{Present(lower, LowerLimit().GetWidth()),  Present(upper, UpperLimit().GetWidth()),
                Present(body, Body().GetWidth()),         Present(lower, LowerLimit().GetHeight()),
                Present(upper, UpperLimit().GetHeight()), Present(body, Body().GetAscent()),
                Present(body, Body().GetDescent())};
}

int64_t MEBigOperator::SignColumn(const Rows& rows) const {
    const int limits = std::max(rows.wL, rows.wU);
    return Has(kCentredLimits) ? std::max(signWidth_, limits) : int64_t{signWidth_} + limits;
}

void MEBigOperator::Measure(DeviceContext& dc, FormulaFontSet& fonts,
                            const FormulaNotation* notation) {
    MeasureSign(dc, fonts);
    if (Has(kLowerLimit | kUpperLimit)) {
        BuildReducedFonts(limitFonts_, fonts, kLimitScale);
        limitFonts_.SelectInto(dc);
        if (Has(kLowerLimit)) LowerLimit().Measure(dc, limitFonts_, notation);
        if (Has(kUpperLimit)) UpperLimit().Measure(dc, limitFonts_, notation);
        limitFonts_.Restore();
    }
    if (Has(kBody)) Body().Measure(dc, fonts, notation);
    const Rows rows = MeasuredRows();
    const int64_t width = SignColumn(rows) + rows.wB + traits_->extraWidth;
    SetExtent(width, AscentOf(rows), DescentOf(rows), width - kRightZone);
}

// A limit centred under or over the sign and wider than it pushes the sign and both limits
// right, so that nothing starts left of the margin; the body already stands right of the
// wider of them.
void MEBigOperator::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    const Rows rows = MeasuredRows();
    auto limitX = [&](uint16_t bit, int width) -> int64_t {
        if (!Has(bit)) return int64_t{x} + kLeftMargin;
        return int64_t{x} + kLeftMargin +
               (Has(kCentredLimits) ? (int64_t{signWidth_} - width) / 2 : signWidth_);
    };
    int64_t signX = int64_t{x} + kLeftMargin;
    int64_t lowerX = limitX(kLowerLimit, rows.wL);
    int64_t upperX = limitX(kUpperLimit, rows.wU);
    const int64_t bodyX =
        int64_t{x} + traits_->bodyOffset + (Has(kBody) ? SignColumn(rows) : signWidth_);
    const int64_t shift = signX - std::min({signX, lowerX, upperX});
    signX += shift;
    lowerX += shift;
    upperX += shift;

    const Vertical v = PlaceVertically(y, rows);
    signX_ = WithinLayout(signX);
    signTop_ = WithinLayout(v.signTop);
    Place(LowerLimit(), lowerX, v.lowerY);
    Place(UpperLimit(), upperX, v.upperY);
    if (Has(kBody) || traits_->everyRow) Place(Body(), bodyX, v.bodyY);
}

// The sign takes the device context's text colour, not the element's.
void MEBigOperator::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active,
                         bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    signFonts_.SelectInto(dc);
    signFonts_.Select(traits_->signEntry);
    dc.TextOut(signX_, signTop_, sign_);
    signFonts_.Restore();
    if (Has(kLowerLimit | kUpperLimit)) {
        limitFonts_.SelectInto(dc);
        if (Has(kLowerLimit)) {
            DrawPart(GetPartIndex(&LowerLimit()), dc, limitFonts_, active, hideSelection);
        }
        if (Has(kUpperLimit)) {
            DrawPart(GetPartIndex(&UpperLimit()), dc, limitFonts_, active, hideSelection);
        }
        limitFonts_.Restore();
    }
    if (Has(kBody)) {
        const int body = GetPartIndex(&Body());
        if (caret_ == body) DrawPartFrame(dc, Body());
        DrawPart(body, dc, fonts, active, hideSelection);
    }
}

// Left of halfway between the margin and the leftmost limit the caret goes before the element;
// left of the body a limit takes the point, moved into its box (between two limits the one on
// the point's side of the middle of the sign); the body takes the rest up to the last columns,
// which leave the element on its right.
int MEBigOperator::HitTest(int x, int y, bool extend) {
    const MESequence& lower = LowerLimit();
    const MESequence& upper = UpperLimit();
    const int64_t leftmost = std::min(lower.GetX(), upper.GetX());
    if (x < int64_t{x_} + kLeftMargin + (leftmost - x_ - kLeftMargin) / 2) {
        caret_ = 0;
        return 1;
    }
    if (Has(kLowerLimit | kUpperLimit) && int64_t{x} < int64_t{Body().GetX()} - 1) {
        int index = Has(kLowerLimit) ? kLower : kUpper;
        if (Has(kLowerLimit) && Has(kUpperLimit)) {
            const int64_t middle = int64_t{upper.GetY()} + upper.GetHeight() + signHeight_ / 2;
            index = y >= middle ? kLower : kUpper;
        }
        return HitPartInside(GetPartIndex(&Row(index)), x, y, extend);
    }
    if (Has(kBody) && int64_t{x} < int64_t{x_} + width_ - kRightZone) {
        const int body = GetPartIndex(&Body());
        HitPart(body, std::max(x, Body().GetX()), y, extend);
        caret_ = body;
        return 1;
    }
    caret_ = GetPartCount();
    if (MEObject* last = GetPart(caret_)) last->CaretToEnd();
    MoveRight(extend);
    return 1;
}

bool MEBigOperator::ReadSign(RecordReader& reader) {
    std::u16string sign = RecordText::ReadUtf16(reader);
    if (reader.Ok()) sign_ = std::move(sign);
    return reader.Ok();
}

bool MEBigOperator::WriteFontSets(RecordWriter& writer) const {
    limitFonts_.Write(writer);
    return signFonts_.Write(writer);
}

bool MEBigOperator::ReadFontSets(RecordReader& reader) {
    return limitFonts_.Read(reader) && signFonts_.Read(reader);
}

MEBigOperator::SignInfo MEBigOperator::GetSignInfo() const {
    return SignInfo{sign_,       signX_,       signTop_, signWidth_, signHeight_,
                    signAscent_, signDescent_, gap_,     upperGap_};
}
