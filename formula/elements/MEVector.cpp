/*
 * Measures, places, draws, hit-tests and records one row of content with an accent above or below
 * it. The kind word decides the accent's text, its starting room and how it is drawn. Measure
 * settles the room and the glyph extent, and SetPosition and Draw read them, so the three have to
 * run in that order. A record with layout restores those values; one without leaves the room the
 * kind alone gives.
 */
#include "formula/elements/MEVector.h"

#include <algorithm>

#include "formula/glyphs/ElementFonts.h"
#include "formula/glyphs/FormulaFontSet.h"
#include "formula/glyphs/GlyphPieces.h"
#include "formula/glyphs/PenSelection.h"
#include "formula/glyphs/Strokes.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/DeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr Compound::CompoundShape kShape = [] {
    Compound::CompoundShape shape = Compound::SinglePart(MEVector::kRecordTag);
    shape.activeToEveryPart = true;
    return shape;
}();

// The content keeps this much room on every side; strokes of the arrows, bars and hat lie in
// it.
constexpr int kMargin = 4;
// Sideways kMargin is the total: Measure adds 4 to the content's width once, and starting 2 in
// leaves 2 on the right.
constexpr int kMarginLeft = 2;

constexpr int kAccentRoom = 6;
constexpr int kBracketRoom = 5;
constexpr int kBraceRoom = 10;
constexpr int kMinBracketWidth = 10;
constexpr int kMinBraceWidth = 20;

// The arrow heads and the corner arcs.
constexpr int kHead = 5;
constexpr int kArc = 5;
constexpr int kSmallUpperLeft = 10;
constexpr int kSmallLowerLeft = 11;
constexpr int kSmallUpperRight = 12;
constexpr int kSmallLowerRight = 13;

constexpr char16_t kTildeGlyph = 0x223D;
constexpr char16_t kDotGlyph = 0x00B7;

// The glyph font's height for an element of width w is w times the factor; three dots are
// measured with one factor and drawn with another.
constexpr double kTildeFactor = 1.5;
constexpr double kDotsFactor = 2.0;
constexpr double kThreeDotsMeasureFactor = 2.0 * 0.6666666666666666;
constexpr double kThreeDotsDrawFactor = 1.6;

constexpr uint8_t kDefaultCharset = 1;

// For a width of 100, three dots get a font height of 133 when measured and 160 when drawn.
double GlyphFactor(int accent, bool drawing) {
    switch (accent) {
        case MEVector::kTilde:
            return kTildeFactor;
        case MEVector::kThreeDots:
            return drawing ? kThreeDotsDrawFactor : kThreeDotsMeasureFactor;
        default:
            return kDotsFactor;
    }
}

}  // namespace

MEVector::MEVector(MEObject* parent, uint16_t kind) : MECompound(parent, kShape), kind_(kind) {
    SetGlyphFromKind();
}

MEVector::MEVector(const MEVector& other, MEObject* parent)
    : MECompound(other, parent),
      accentHeight_(other.accentHeight_),
      kind_(other.kind_),
      glyph_(other.GetGlyphText()),
      glyphWidth_(other.glyphWidth_),
      glyphHeight_(other.glyphHeight_) {}

int MEVector::GetType() const {
    return ElementType::kVector;
}

bool MEVector::IsGlyphKind() const {
    const int k = AccentKind();
    return k == kTilde || k == kOneDot || k == kTwoDots || k == kThreeDots;
}

// The remaining kinds are drawn with the margins as their only allowance, so Measure and
// SetPosition add nothing for them.
bool MEVector::TakesRoom() const {
    const int k = AccentKind();
    return IsGlyphKind() || k == kBracket || k == kBrace;
}

int MEVector::KindRoom() const {
    const int k = AccentKind();
    return k == kBracket ? kBracketRoom : k == kBrace ? kBraceRoom : kAccentRoom;
}

// Resets accentHeight_ to the unmeasured value, so a measured or stored room has to be assigned
// after this call.
void MEVector::SetGlyphFromKind() {
    accentHeight_ = KindRoom();
    const int k = AccentKind();
    switch (k) {
        case kTilde:
            glyph_ = std::u16string(1, kTildeGlyph);
            break;
        case kOneDot:
        case kTwoDots:
        case kThreeDots:
            // The dot kinds have to stay consecutive: kTwoDots gives 10 - 9 + 1 = 2 characters.
            glyph_ = std::u16string(static_cast<size_t>(k - kOneDot + 1), kDotGlyph);
            break;
        default:
            glyph_.clear();
    }
}

LOGFONTW MEVector::GlyphFont(const FormulaFontSet& fonts, int width, double factor) const {
    LOGFONTW latin;
    fonts.GetAt(1, latin);
    ElementFonts::Variant upright;
    upright.face =
        AccentKind() == kTilde ? ElementFonts::kLucidaSansUnicode : ElementFonts::kTimesNewRoman;
    upright.italic = 0;
    upright.charSet = kDefaultCharset;
    LOGFONTW font = ElementFonts::Varied(latin, upright);
    font.lfHeight = static_cast<int32_t>(width * factor);
    return font;
}

void MEVector::Measure(DeviceContext& dc, FormulaFontSet& fonts, const FormulaNotation* notation) {
    const MESequence& content = Content();
    Content().Measure(dc, fonts, notation);
    // Entry 1 stays selected afterwards, like any font an element selects.
    fonts.Select(1);
    const int k = AccentKind();
    accentHeight_ = KindRoom();
    int width = content.GetWidth() + kMargin;
    if (k == kBracket) width = std::max(width, kMinBracketWidth);
    if (k == kBrace) width = std::max(width, kMinBraceWidth);
    if (IsGlyphKind()) {
        // The text is sized from the content's width plus margin, before the element is widened to
        // hold it.
        const ElementFonts::TextBox box = ElementFonts::Measure(
            dc, GlyphFont(fonts, content.GetWidth() + kMargin, GlyphFactor(k, false)), glyph_);
        glyphWidth_ = box.width;
        glyphHeight_ = box.height;
        accentHeight_ = glyphHeight_ / 8;
        width = std::max(width, glyphWidth_);
    }
    int64_t ascent = int64_t{content.GetAscent()} + kMargin;
    int64_t descent = int64_t{content.GetDescent()} + kMargin;
    // The room goes on one side only: a bracket over content with ascent 10 and descent 3 gives 10
    // + 4 + 5 = 19 and 7.
    if (TakesRoom()) (IsBelow() ? descent : ascent) += accentHeight_;
    SetExtent(width, ascent, descent, int64_t{width} - 1);
}

void MEVector::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    // Matches Measure: only an accent above pushes the content down. With a bracket above, an
    // element at (100, 50) has its content at (102, 59); with one below, at (102, 54).
    const int room = TakesRoom() && !IsBelow() ? accentHeight_ : 0;
    Place(Content(), int64_t{x} + kMarginLeft, int64_t{y} + kMargin + room);
}

void MEVector::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    {
        PenSelection pen(dc, Pen{PS_SOLID, 1, color_});
        DrawAccent(dc, fonts);
    }
    DrawPart(1, dc, fonts, active, hideSelection);
}

// Y is the accent's reference line: over the content, or near its bottom for an accent below.
void MEVector::DrawAccent(DeviceContext& dc, const FormulaFontSet& fonts) const {
    const int X = x_;
    const int w = Content().GetWidth();
    const int o = accentHeight_;
    // For a stroke accent above, o is 6, so Y is y_ - 3 + 4 = y_ + 1 and mid is y_ + 4.
    const int Y = IsBelow() ? y_ + Content().GetHeight() : y_ - o / 2 + kMargin;
    const int mid = Y + o / 2;
    const int end = X + w + kMargin;
    // From the tip at end back to X + w - 1 is kMargin + 1 = 5, the length kHead gives on the
    // left, so changing either constant alone makes the heads unequal.
    const auto rightHead = [&] {
        StrokeLine(dc, end, mid, X + w - 1, Y + 1);
        StrokeLine(dc, end, mid, X + w - 1, Y + o - 1);
    };
    const auto leftHead = [&] {
        StrokeLine(dc, X, mid, X + kHead, Y + 1);
        StrokeLine(dc, X, mid, X + kHead, Y + o - 1);
    };
    switch (AccentKind()) {
        case kRightArrow:
            StrokeLine(dc, X, mid, end, mid);
            rightHead();
            break;
        case kLeftArrow:
            StrokeLine(dc, end, mid, X, mid);
            leftHead();
            break;
        case kLeftRightArrow:
            StrokeLine(dc, X, mid, end, mid);
            rightHead();
            leftHead();
            break;
        case kBar:
            StrokeLine(dc, X, mid, end, mid);
            break;
        case kDoubleBar:
            StrokeLine(dc, X, Y + o / 4, end, Y + o / 4);
            StrokeLine(dc, X, Y + static_cast<int>(0.75 * o), end, Y + static_cast<int>(0.75 * o));
            break;
        case kHat: {
            // The ends lie towards the content and the peak points away from it, so the two swap
            // for a hat below.
            const int outer = IsBelow() ? Y : Y + o;
            const int peak = IsBelow() ? Y + o : Y;
            StrokePolyline(dc, {{X, outer}, {X + (w + kMargin) / 2, peak}, {end, outer}});
            break;
        }
        case kBracket:
        case kBrace:
            DrawBracket(dc, Y);
            break;
        case kTilde:
        case kOneDot:
        case kTwoDots:
        case kThreeDots:
            DrawGlyphText(dc, fonts, Y);
            break;
        default:
            break;
    }
}

void MEVector::DrawGlyphText(DeviceContext& dc, const FormulaFontSet& fonts, int y) const {
    const LOGFONTW font = GlyphFont(fonts, width_, GlyphFactor(AccentKind(), true));
    FontSelection selected(dc, font);
    // Both offsets use the extent stored by Measure. A text box 40 high with room 5 is drawn from
    // y - 10 - 5, 15 above the reference line.
    dc.TextOut(x_ + kMarginLeft + (width_ - glyphWidth_) / 2, y - glyphHeight_ / 4 - accentHeight_,
               glyph_);
}

// The curved ends (and a brace's middle) from the corner arcs of the glyph cache, then the
// straight runs between them.
void MEVector::DrawBracket(DeviceContext& dc, int y) const {
    const int W = width_;
    const int half = W / 2;
    const bool below = IsBelow();
    if (AccentKind() == kBracket) {
        const GlyphPiece above[] = {{kSmallUpperLeft, 0, 0, kArc, kArc},
                                    {kSmallUpperRight, W - kArc, 0, kArc, kArc}};
        const GlyphPiece under[] = {{kSmallLowerLeft, 0, 0, kArc, kArc},
                                    {kSmallLowerRight, W - kArc, 0, kArc, kArc}};
        DrawGlyphPieces(dc, x_, y, W, kBracketRoom, below ? under : above, color_);
        // The run follows the outer edge of the 5-high arcs: their first row for a bracket above,
        // their last, 4 down, for one below.
        const int line = below ? y + 4 : y;
        StrokeLine(dc, x_ + 4, line, x_ + W - 4, line);
        return;
    }
    // The outer arcs sit 3 lower than the middle pair, which meet at half to form the point; the
    // lower brace mirrors this. Arcs 5 high at offsets 0 and 3 both cover row 4, where the
    // straight runs join them.
    const GlyphPiece above[] = {{kSmallUpperLeft, 0, 3, kArc, kArc},
                                {kSmallLowerRight, half - kArc, 0, kArc, kArc},
                                {kSmallLowerLeft, half, 0, kArc, kArc},
                                {kSmallUpperRight, W - kArc, 3, kArc, kArc}};
    const GlyphPiece under[] = {{kSmallLowerLeft, 0, 0, kArc, kArc},
                                {kSmallUpperRight, half - kArc, 3, kArc, kArc},
                                {kSmallUpperLeft, half, 3, kArc, kArc},
                                {kSmallLowerRight, W - kArc, 0, kArc, kArc}};
    DrawGlyphPieces(dc, x_, y, W, kBraceRoom, below ? under : above, color_);
    // Half the width beyond the minimum of 20, which Measure guarantees. For W = 40 it is 10, so
    // the runs go from 4 to 16 and from 24 to 36, each ending just inside the middle arcs that
    // span 15 to 25.
    const int a = (W - kMinBraceWidth) / 2;
    StrokeLine(dc, x_ + 4, y + 4, x_ + a + 6, y + 4);
    StrokeLine(dc, x_ + W - a - 6, y + 4, x_ + W - 4, y + 4);
}

int MEVector::HitTest(int x, int y, bool extend) {
    // A click further right but still in the left margin is passed on as if it were on the
    // content's edge.
    if (x < x_ + 1) {
        caret_ = 0;
        return 1;
    }
    return HitPart(1, std::max(x, Content().GetX()), y, extend);
}

std::unique_ptr<MEObject> MEVector::Clone() const {
    return std::make_unique<MEVector>(*this, parent_);
}

// Measured values are left out of the comparison. The cast needs the caller to have compared the
// element types already.
bool MEVector::SameFields(const MECompound& other) const {
    return static_cast<const MEVector&>(other).kind_ == kind_;
}

bool MEVector::WriteFields(RecordWriter& writer, int, bool layout) const {
    if (layout) {
        writer.I32(accentHeight_);
        writer.U8(static_cast<uint8_t>(glyph_.size()));
        writer.String16(glyph_);
        writer.I32(glyphWidth_);
        writer.I32(glyphHeight_);
    }
    // The low byte holds kBelow and every accent value; ReadFields keeps the high byte the element
    // already has.
    writer.U8(static_cast<uint8_t>(kind_ & 0xFF));
    return writer.Ok();
}

// The glyph text always follows the kind; the accent's room is the stored one when the record
// carries the layout it was measured with.
bool MEVector::ReadFields(RecordReader& reader, int, bool layout) {
    int accentHeight = 0;
    if (layout) {
        accentHeight = ElementRecord::ReadCoordinate(reader);
        // The stored text is read only to move past it, since SetGlyphFromKind makes it anew.
        reader.String16(reader.U8());
        glyphWidth_ = ElementRecord::ReadCoordinate(reader);
        glyphHeight_ = ElementRecord::ReadCoordinate(reader);
    }
    const uint8_t low = reader.U8();
    // Checked before kind_ changes, so a failed read leaves the kind and its text as they were.
    if (!reader.Ok()) return false;
    kind_ = static_cast<uint16_t>((kind_ & 0xFF00) | low);
    SetGlyphFromKind();
    // Has to come after SetGlyphFromKind, which overwrites accentHeight_ with the kind's room.
    if (layout) accentHeight_ = accentHeight;
    return true;
}
