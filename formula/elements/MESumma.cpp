#include "formula/elements/MESumma.h"

#include <algorithm>

#include "formula/glyphs/ElementFonts.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/record/RecordText.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr Compound::CompoundShape kShape = MESumma::ShapeWithTag(MESumma::kRecordTag);
constexpr MESumma::Traits kTraits{8, 13, 1, false};
constexpr char16_t kSign[] = u"\u2211";
// Room above and below the element.
constexpr int kMargin = 3;

}  // namespace

MESumma::MESumma(MEObject* parent, uint16_t style)
    : MEBigOperator(parent, kShape, kTraits, style, kSign, {u"k=1", u"n"}) {}

MESumma::MESumma(const MESumma& other, MEObject* parent) : MEBigOperator(other, parent) {}

int MESumma::GetType() const {
    return ElementType::kSumma;
}

std::unique_ptr<MEObject> MESumma::Clone() const {
    return std::make_unique<MESumma>(*this, parent_);
}

// Upright Times New Roman of the formula's size, measured in its Latin entry.
void MESumma::MeasureSign(DeviceContext& dc, const FormulaFontSet& fonts) {
    using ElementFonts::kTimesNewRoman;
    ElementFonts::BuildPair(signFonts_, fonts, {kTimesNewRoman}, {kTimesNewRoman, 1.0, 0});
    LOGFONTW latin;
    signFonts_.GetAt(1, latin);
    const ElementFonts::TextBox box = ElementFonts::Measure(dc, latin, sign_);
    signWidth_ = box.width;
    signHeight_ = box.height;
    signAscent_ = box.ascent;
    signDescent_ = box.descent;
}

int64_t MESumma::AscentOf(const Rows& rows) const {
    return std::max<int64_t>(rows.aB, int64_t{rows.hU} + signAscent_ - signDescent_ / 2) + kMargin;
}

int64_t MESumma::DescentOf(const Rows& rows) const {
    return std::max<int64_t>(rows.dB, int64_t{rows.hL} + signDescent_) + kMargin;
}

// With a body the sign is centred on the body's baseline less its descent; the upper limit
// sits on the sign and the lower limit under it.
MEBigOperator::Vertical MESumma::PlaceVertically(int y, const Rows& rows) const {
    const int64_t top = int64_t{y} + kMargin;
    Vertical v{};
    v.signTop = Has(kBody) ? top + rows.aB - signDescent_ - signHeight_ / 2 : top + rows.hU;
    v.lowerY = v.signTop + signHeight_;
    v.upperY = v.signTop - rows.hU;
    v.bodyY = top;
    if (top > v.upperY) v.Shift(top - v.upperY);
    return v;
}

// With layout: reserved, the sign, its six metrics and the two font sets; then the style byte.
bool MESumma::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (layout) {
        writer.I32(reserved_);
        RecordText::WriteUtf16(writer, sign_);
        for (int v : {signX_, signTop_, signWidth_, signHeight_, signAscent_, signDescent_}) {
            writer.I32(v);
        }
        WriteFontSets(writer);
    }
    writer.U8(static_cast<uint8_t>(style_));
    return writer.Ok();
}

bool MESumma::ReadFields(RecordReader& reader, int, bool layout) {
    if (layout) {
        reserved_ = reader.I32();
        if (!ReadSign(reader)) return false;
        for (int* v :
             {&signX_, &signTop_, &signWidth_, &signHeight_, &signAscent_, &signDescent_}) {
            *v = ElementRecord::ReadCoordinate(reader);
        }
        if (!ReadFontSets(reader)) return false;
    }
    const uint8_t style = reader.U8();
    if (!reader.Ok()) return false;
    SetStyleByte(style);
    return true;
}
