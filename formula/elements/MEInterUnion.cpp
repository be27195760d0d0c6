#include "formula/elements/MEInterUnion.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "formula/glyphs/ElementFonts.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/record/RecordText.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr Compound::CompoundShape kShape = MEInterUnion::ShapeWithTag(MEInterUnion::kRecordTag);
constexpr MEInterUnion::Traits kTraits{8, 13, 1, false};
constexpr int kMargin = 3;
constexpr int kBold = 700;

std::u16string SignOf(uint16_t style) {
    const bool unionBit = style & MEInterUnion::kUnionSign;
    const bool coproductBit = style & MEInterUnion::kCoproductSign;
    if (unionBit) return coproductBit ? u"\u2229" : u"\u222A";
    return coproductBit ? u"\u2210" : u"\u220F";
}

}  // namespace

MEInterUnion::MEInterUnion(MEObject* parent, uint16_t style)
    : MEBigOperator(parent, kShape, kTraits, style, SignOf(style), {u"k=1", u"n"}) {}

MEInterUnion::MEInterUnion(const MEInterUnion& other, MEObject* parent)
    : MEBigOperator(other, parent) {}

int MEInterUnion::GetType() const {
    return ElementType::kInterUnion;
}

std::unique_ptr<MEObject> MEInterUnion::Clone() const {
    return std::make_unique<MEInterUnion>(*this, parent_);
}

// The product is Times New Roman of the formula's size. The union and the intersection are a
// bold Lucida Sans Unicode at 1.5 times the size, the coproduct a regular one at 1.2 times;
// their signs stand lower in the line, so the body and the upper limit are lifted into them by
// a part of the font's height.
void MEInterUnion::MeasureSign(DeviceContext& dc, const FormulaFontSet& fonts) {
    gap_ = 0;
    upperGap_ = 0;
    if (Has(kUnionSign | kCoproductSign)) {
        const bool unionLike = Has(kUnionSign);
        ElementFonts::Variant variant{ElementFonts::kLucidaSansUnicode, unionLike ? 1.5 : 1.2};
        if (unionLike) variant.weight = kBold;
        ElementFonts::BuildPair(signFonts_, fonts, variant, variant);
        LOGFONTW first;
        signFonts_.GetAt(0, first);
        const double h0 = first.lfHeight;
        gap_ = std::abs(static_cast<int>(h0 * 0.15));
        if (Has(kUpperLimit)) upperGap_ = std::abs(static_cast<int>(h0 * (unionLike ? 0.3 : 0.12)));
    } else {
        ElementFonts::BuildPair(signFonts_, fonts, {ElementFonts::kTimesNewRoman},
                                {ElementFonts::kTimesNewRoman});
    }
    LOGFONTW latin;
    signFonts_.GetAt(1, latin);
    const ElementFonts::TextBox box = ElementFonts::Measure(dc, latin, sign_);
    signWidth_ = box.width;
    signAscent_ = box.ascent;
    signDescent_ = box.descent;
    signHeight_ = box.ascent + box.descent;
}

int64_t MEInterUnion::AscentOf(const Rows& rows) const {
    return std::max<int64_t>(rows.aB, int64_t{rows.hU} - upperGap_ - gap_ + signAscent_) + kMargin;
}

int64_t MEInterUnion::DescentOf(const Rows& rows) const {
    return std::max<int64_t>(rows.dB, int64_t{signDescent_} + gap_ + rows.hL) + kMargin;
}

// The body's baseline lies the gap above the sign's.
MEBigOperator::Vertical MEInterUnion::PlaceVertically(int y, const Rows& rows) const {
    const int64_t top = int64_t{y} + kMargin;
    Vertical v{};
    v.signTop = top + rows.hU - upperGap_;
    v.lowerY = v.signTop + signHeight_;
    v.upperY = top;
    v.bodyY = v.signTop + signAscent_ - gap_ - rows.aB;
    const int64_t d = top - std::min(v.bodyY, top);
    if (d > 0) v.Shift(d);
    return v;
}

// With layout: reserved, seven metrics (not the sign's height) and the two font sets; then the
// style byte and the sign.
bool MEInterUnion::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (layout) {
        writer.I32(reserved_);
        for (int v : {signX_, signTop_, signWidth_, signAscent_, signDescent_, gap_, upperGap_}) {
            writer.I32(v);
        }
        WriteFontSets(writer);
    }
    writer.U8(static_cast<uint8_t>(style_));
    return RecordText::WriteUtf16(writer, sign_);
}

bool MEInterUnion::ReadFields(RecordReader& reader, int, bool layout) {
    if (layout) {
        reserved_ = reader.I32();
        for (int* v :
             {&signX_, &signTop_, &signWidth_, &signAscent_, &signDescent_, &gap_, &upperGap_}) {
            *v = ElementRecord::ReadCoordinate(reader);
        }
        if (!ReadFontSets(reader)) return false;
    }
    const uint8_t style = reader.U8();
    if (!reader.Ok()) return false;
    SetStyleByte(style);
    return ReadSign(reader);
}
