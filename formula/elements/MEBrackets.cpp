/*
 * Lays out a row between two optional delimiters and stores the pair in records; the drawing of
 * the delimiters themselves is defined elsewhere. Measure decides between font glyphs and
 * stretched shapes and leaves that mode, both delimiter widths and the bracket fonts in the
 * object. SetPosition and Draw work from those results, so after a change of content or kind
 * Measure has to run first, then SetPosition, then Draw. The same results can travel in a record
 * as layout fields, while the kind word alone determines shape and visible sides.
 */
#include "formula/elements/MEBrackets.h"

#include <algorithm>
#include <cstdlib>

#include "formula/elements/MEFraction.h"
#include "formula/elements/MEPower.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "platform/LogFont.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr Compound::CompoundShape kShape =
    Compound::SinglePart(MEBrackets::kRecordTag, Compound::BeforeReset());

// What each shape is made of.
struct ShapeInfo {
    char16_t left;  // glyph characters; 0 where the shape is always stretched
    char16_t right;
    int stretchedWidth;  // room of a stretched delimiter
    bool fractionProbe;  // glyphs serve up to a fraction with scripts, else up to one line
};

// Indexed by the numeric value of Shape, so the rows must keep the order of that enum.
constexpr ShapeInfo kShapes[] = {
    {u'(', u')', 10, true},   // parentheses
    {u'{', u'}', 20, true},   // curly braces
    {u'[', u']', 10, false},  // square brackets
    {0, 0, 0, false},         // bars
    {0, 0, 15, false},        // angle brackets
};

const ShapeInfo& InfoOf(MEBrackets::Shape shape) {
    return kShapes[static_cast<size_t>(shape)];
}

// Room around the content: the delimiters stand 3 pixels inside the element's edges, and the
// content 6 pixels inside.
constexpr int kExtraWidth = 12;
constexpr int kContentInset = 6;
constexpr int kRightZone = 3;

constexpr char16_t kBracketFace[] = u"Times New Roman";

}  // namespace

MEBrackets::MEBrackets(MEObject* parent, uint16_t kind) : MECompound(parent, kShape), kind_(kind) {}

// Layout results are copied along with the kind. The mode is normalised to 0 or 1, since a record
// may have supplied another nonzero number.
MEBrackets::MEBrackets(const MEBrackets& other, MEObject* parent)
    : MECompound(other, parent),
      kind_(other.GetKind()),
      bracketFonts_(other.GetBracketFontSet()),
      glyphMode_(other.IsGlyphMode() ? 1 : 0),
      leftWidth_(other.GetLeftWidth()),
      rightWidth_(other.GetRightWidth()) {}

int MEBrackets::GetType() const {
    return ElementType::kBrackets;
}

// The tests run from the lowest bit up, which settles kinds with several shape bits: 0x36 has 0x02
// and 0x04 set and gives square brackets, while 0x30 has none and gives parentheses.
MEBrackets::Shape MEBrackets::GetShape() const {
    if (kind_ & kCurly) return Shape::kCurly;
    if (kind_ & kSquare) return Shape::kSquare;
    if (kind_ & kBar) return Shape::kBar;
    if (kind_ & kAngle) return Shape::kAngle;
    return Shape::kParentheses;
}

char16_t MEBrackets::GlyphOf(Shape shape, Side side) {
    return side == Side::kLeft ? InfoOf(shape).left : InfoOf(shape).right;
}

bool MEBrackets::Shown(Side side) const {
    return (kind_ & (side == Side::kLeft ? kLeftShown : kRightShown)) != 0;
}

// Square brackets stay glyphs up to one text line; parentheses and braces up to a fraction with
// superscripts on both levels. The probe is measured like any formula, so it leaves its fonts
// selected in the device context.
int MEBrackets::ProbeHeight(DeviceContext& dc, FormulaFontSet& fonts,
                            const FormulaNotation* notation) const {
    // Left empty, this parentless row gives the one-line limit used for square brackets.
    MESequence probe(nullptr);
    if (InfoOf(GetShape()).fractionProbe) {
        auto fraction = std::make_unique<MEFraction>(&probe);
        for (MESequence* part : {&fraction->Numerator(), &fraction->Denominator()}) {
            auto row = std::make_unique<MESequence>(part);
            // The power keeps a raw pointer to its row; moving the unique_ptr afterwards transfers
            // ownership without relocating the row, so the pointer stays valid.
            row->Append(std::make_unique<MEPower>(row.get()));
            part->Append(std::move(row));
        }
        probe.Append(std::move(fraction));
    }
    probe.Measure(dc, fonts, notation);
    return probe.GetHeight();
}

void MEBrackets::BuildBracketFonts(const FormulaFontSet& fonts, int contentHeight) {
    LOGFONTW upright;
    LOGFONTW latin;
    fonts.GetAt(0, upright);
    fonts.GetAt(1, latin);
    upright.lfItalic = 0;
    for (LOGFONTW* font : {&upright, &latin}) {
        SetFaceName(*font, kBracketFace);
        // Heights only grow, and the sign is kept because Windows reads a negative lfHeight as
        // character height and a positive one as cell height. With content 40 high, -16 becomes
        // -40, while -48 stays.
        if (std::llabs(font->lfHeight) < contentHeight) {
            font->lfHeight = font->lfHeight > 0 ? contentHeight : -contentHeight;
        }
    }
    bracketFonts_.SetPair(upright, latin);
}

// A hidden side takes no room. In glyph mode the width comes from measuring a temporary symbol, so
// bracketFonts_ must already be built for the current content.
int MEBrackets::DelimiterWidth(DeviceContext& dc, Side side, const FormulaNotation* notation) {
    if (!Shown(side)) return 0;
    if (!IsGlyphMode()) return InfoOf(GetShape()).stretchedWidth;
    MESymbol glyph(nullptr);
    glyph.SetCode(GlyphOf(GetShape(), side));
    glyph.Measure(dc, bracketFonts_, notation);
    return glyph.GetWidth();
}

void MEBrackets::Measure(DeviceContext& dc, FormulaFontSet& fonts,
                         const FormulaNotation* notation) {
    MESequence& content = GetContent();
    content.Measure(dc, fonts, notation);
    const bool glyphs = GlyphOf(GetShape(), Side::kLeft) != 0;
    // The content must be measured before this comparison. Shapes without a glyph skip the probe
    // altogether, and a height equal to the probe's still counts as glyph mode.
    glyphMode_ = glyphs && content.GetHeight() <= ProbeHeight(dc, fonts, notation) ? 1 : 0;
    if (IsGlyphMode()) {
        BuildBracketFonts(fonts, content.GetHeight());
        bracketFonts_.SelectInto(dc);
    }
    leftWidth_ = DelimiterWidth(dc, Side::kLeft, notation);
    rightWidth_ = DelimiterWidth(dc, Side::kRight, notation);
    bracketFonts_.Restore();
    // Summed in 64 bits so that large widths cannot overflow int. Content 50 wide between
    // delimiters of 10 gives 82: the content spans 16 to 66 and the right delimiter 69 to 79,
    // leaving 3 pixels at the edge.
    const int64_t width = int64_t{content.GetWidth()} + leftWidth_ + rightWidth_ + kExtraWidth;
    // The ascent is never less than the descent. Content with ascent 5 and descent 12 yields 13
    // and 13, and SetPosition then puts the content 8 pixels below the element's top.
    SetExtent(width, std::max(content.GetAscent(), content.GetDescent()) + int64_t{1},
              int64_t{content.GetDescent()} + 1, width - kRightZone);
}

void MEBrackets::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    Place(GetContent(), int64_t{x} + leftWidth_ + kContentInset,
          int64_t{y} + ascent_ - GetContent().GetAscent());
}

void MEBrackets::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    if (Shown(Side::kLeft)) DrawDelimiter(dc, Side::kLeft, active, hideSelection);
    DrawPart(1, dc, fonts, active, hideSelection);
    if (Shown(Side::kRight)) DrawDelimiter(dc, Side::kRight, active, hideSelection);
}

int MEBrackets::HitTest(int x, int y, bool extend) {
    return HitBeforeOrPart(1, x, y, extend);
}

std::unique_ptr<MEObject> MEBrackets::Clone() const {
    return std::make_unique<MEBrackets>(*this, parent_);
}

// Compares the whole kind word but no layout results, so equal brackets measured in different
// fonts still match.
bool MEBrackets::SameFields(const MECompound& other) const {
    const auto* brackets = dynamic_cast<const MEBrackets*>(&other);
    return brackets && brackets->kind_ == kind_;
}

// With layout: the delimiter widths, the mode and the bracket fonts. From version 2 on the
// low byte of the kind follows; older records are round brackets.
bool MEBrackets::WriteFields(RecordWriter& writer, int version, bool layout) const {
    if (layout) {
        writer.I32(leftWidth_);
        writer.I32(rightWidth_);
        writer.I32(glyphMode_);
        bracketFonts_.Write(writer);
    }
    // Only the low byte is stored, which holds all the shape and side bits. ReadFields must
    // consume the fields in exactly this order.
    if (version >= 2) writer.U8(static_cast<uint8_t>(kind_));
    return writer.Ok();
}

bool MEBrackets::ReadFields(RecordReader& reader, int version, bool layout) {
    if (layout) {
        leftWidth_ = ElementRecord::ReadCoordinate(reader);
        rightWidth_ = ElementRecord::ReadCoordinate(reader);
        // Any nonzero value means glyph mode, yet DrawDelimiter still strokes bars and angle
        // brackets because they have no glyph character.
        glyphMode_ = reader.I32();
        if (!bracketFonts_.Read(reader)) return false;
    }
    if (version >= 2) {
        const uint8_t low = reader.U8();
        // The high byte survives, so 0x0130 with a stored 0x31 becomes 0x0131. A failed read
        // leaves the kind untouched.
        if (reader.Ok()) kind_ = static_cast<uint16_t>((kind_ & 0xFF00) | low);
    }
    return reader.Ok();
}
