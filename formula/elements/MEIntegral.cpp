#include "formula/elements/MEIntegral.h"

#include <algorithm>
#include <string>

#include "formula/glyphs/ElementFonts.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/record/RecordText.h"
#include "platform/DeviceContext.h"
#include "platform/LogFont.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr Compound::CompoundShape kShape = MEIntegral::ShapeWithTag(MEIntegral::kRecordTag);
// The sign is drawn in entry 0 of its fonts, and every row is placed and recorded.
constexpr MEIntegral::Traits kTraits{7, 12, 0, true};
constexpr int kMargin = 3;
// Records of this version and later hold the sign after the style byte, older ones in the
// layout block.
constexpr int kSignAfterStyle = 1;

// A triple or volume integral ignores the bit of the double one.
std::u16string SignOf(uint16_t style) {
    const bool contour = style & MEIntegral::kContourSign;
    if (style & MEIntegral::kTripleSign) return contour ? u"\u2230" : u"\u222D";
    if (style & MEIntegral::kDoubleSign) return contour ? u"\u222F" : u"\u222C";
    return contour ? u"\u222E" : u"\u222B";
}

}  // namespace

MEIntegral::MEIntegral(MEObject* parent, uint16_t style)
    : MEBigOperator(parent, kShape, kTraits, style, SignOf(style), {u"a", u"b"}) {}

MEIntegral::MEIntegral(const MEIntegral& other, MEObject* parent) : MEBigOperator(other, parent) {}

int MEIntegral::GetType() const {
    return ElementType::kIntegral;
}

std::unique_ptr<MEObject> MEIntegral::Clone() const {
    return std::make_unique<MEIntegral>(*this, parent_);
}

// The sign is measured in its Latin entry; it is set on the descent of the formula's Latin
// font, half of its height below that and half above.
void MEIntegral::MeasureSign(DeviceContext& dc, const FormulaFontSet& fonts) {
    const ElementFonts::Variant doubled{
        HasVariantSign() ? ElementFonts::kLucidaSansUnicode : ElementFonts::kTimesNewRoman, 2.0};
    ElementFonts::BuildPair(signFonts_, fonts, doubled, doubled);
    LOGFONTW reference;
    fonts.GetAt(1, reference);
    SetFaceName(reference, ElementFonts::kTimesNewRoman);
    LOGFONTW latin;
    signFonts_.GetAt(1, latin);
    const ElementFonts::TextBox box = ElementFonts::Measure(dc, latin, sign_);
    const int referenceDescent = ElementFonts::Measure(dc, reference, {}).descent;
    signWidth_ = box.width;
    signHeight_ = box.height;
    signAscent_ = (referenceDescent + box.height) / 2;
    signDescent_ = box.height - signAscent_;
}

int64_t MEIntegral::AscentOf(const Rows& rows) const {
    return std::max<int64_t>(rows.aB, rows.hU + static_cast<int64_t>(signHeight_ * Rise())) +
           kMargin;
}

int64_t MEIntegral::DescentOf(const Rows& rows) const {
    return std::max<int64_t>(rows.dB, int64_t{rows.hL} + signDescent_) + kMargin;
}

// The sign's top lies its rise above the integrand's baseline; a lower limit at the right
// reaches up into the foot of the sign.
MEBigOperator::Vertical MEIntegral::PlaceVertically(int y, const Rows& rows) const {
    const int64_t top = int64_t{y} + kMargin;
    const int height = signAscent_ + signDescent_;
    Vertical v{};
    v.signTop = top + rows.aB - static_cast<int64_t>(height * Rise());
    v.lowerY = Has(kLowerLimit) && !Has(kCentredLimits) ? v.signTop + height - signDescent_ / 2
                                                        : v.signTop + height;
    v.upperY = v.signTop - rows.hU;
    v.bodyY = top;
    if (top > v.upperY) v.Shift(top - v.upperY);
    return v;
}

// With layout: reserved, in the oldest records the sign, five metrics and the two font sets;
// then the style byte and, from version 1 on, the sign.
bool MEIntegral::WriteFields(RecordWriter& writer, int version, bool layout) const {
    if (layout) {
        writer.I32(reserved_);
        if (version < kSignAfterStyle) RecordText::WriteUtf16(writer, sign_);
        for (int v : {signX_, signTop_, signWidth_, signAscent_, signDescent_}) writer.I32(v);
        WriteFontSets(writer);
    }
    writer.U8(static_cast<uint8_t>(style_));
    if (version >= kSignAfterStyle) RecordText::WriteUtf16(writer, sign_);
    return writer.Ok();
}

bool MEIntegral::ReadFields(RecordReader& reader, int version, bool layout) {
    if (layout) {
        reserved_ = reader.I32();
        if (version < kSignAfterStyle && !ReadSign(reader)) return false;
        for (int* v : {&signX_, &signTop_, &signWidth_, &signAscent_, &signDescent_}) {
            *v = ElementRecord::ReadCoordinate(reader);
        }
        signHeight_ = signAscent_ + signDescent_;
        if (!ReadFontSets(reader)) return false;
    }
    const uint8_t style = reader.U8();
    if (!reader.Ok()) return false;
    SetStyleByte(style);
    return version < kSignAfterStyle || ReadSign(reader);
}
