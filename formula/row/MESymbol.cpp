/*
 * Measures, places, draws, stores and compares a single code shown in one of several styles, the
 * leaf of a formula. Constant tables choose the font by style and code and the extra room by code,
 * and measuring and drawing both consult them so that the glyph suits its cell. Measure sets the
 * size and the baseline shift and SetPosition the place, and Draw relies on both, so a new code or
 * style calls for running them again in that order. Caret moves, typing and insertion are handed
 * to the parent, while selection and table commands have no effect here.
 */
#include "formula/row/MESymbol.h"

#include <unicode/uchar.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/glyphs/GlyphBitmapCache.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/record/ElementRecord.h"
#include "platform/DeviceContext.h"
#include "platform/LogFont.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr char16_t kMultiplicationSign = 0x00D7;
constexpr char16_t kDivisionSign = 0x00F7;
constexpr char16_t kIntegralSign = 0x222B;

constexpr int kFontEntryOther = 0;
constexpr int kFontEntryLatin = 1;

// Extra width of style 1 beside its glyph, and how far the glyph moves right within it.
constexpr int kPlusMinusExtraWidth = 4;
// Half of the extra width, which puts the same room on both sides of the glyph.
constexpr int kPlusMinusShift = 2;

// The drawn summation sign: the part of its glyph bitmap that is copied.
constexpr int kSumGlyph = 9;
// Measure gives the cell this same size, and the bitmap is copied without scaling.
constexpr int kSumWidth = 31;
constexpr int kSumHeight = 48;

// A prime is drawn larger than the letters it follows.
constexpr double kPrimeHeightFactor = 1.3888888888888888;

// Negative, so it cannot be mistaken for a character set, which is a byte.
constexpr int kKeepCharset = -1;

// The two passes may need different fonts for one symbol: the character set can differ, and for
// style 6 the height as well.
enum class Purpose { Measure, Draw };

// A style that shows a glyph in a font: the base font of the code, or a special font made from
// entry 1 of the font set with the face, slant and character set changed.
struct GlyphStyle {
    int style;
    const char16_t* glyph;  // null: the symbol's code
    bool special;
    const char16_t* face;  // special fonts only; null: chosen by the code
    bool italic;
    int measureCharset;  // kKeepCharset: entry 1's
    int drawCharset;
    double heightFactor;
    bool shiftsBaseline;  // the cell moves so that the special font's baseline meets the row's
};

// The square, the sum sign and the markers are absent on purpose of the lookup: Measure and Draw
// treat the first two separately, and a marker shows nothing. The prime does not shift its
// baseline, so its larger glyph hangs from the top of the cell.
constexpr GlyphStyle kGlyphStyles[] = {
    {MESymbol::kStylePlain, nullptr, false, nullptr, false, kKeepCharset, kKeepCharset, 1.0, false},
    {MESymbol::kStylePlusMinus, u"\u00B1", false, nullptr, false, kKeepCharset, kKeepCharset, 1.0,
     false},
    {MESymbol::kStyleImaginaryUnit, u"i", true, u"Times New Roman", true, kKeepCharset,
     DEFAULT_CHARSET, 1.0, true},
    {MESymbol::kStylePi, u"p", true, u"Symbol", false, kKeepCharset, SYMBOL_CHARSET, 1.0, true},
    {MESymbol::kStyleEuler, u"e", true, u"Times New Roman", true, kKeepCharset, DEFAULT_CHARSET,
     1.0, true},
    {MESymbol::kStyleGreek, nullptr, true, u"Symbol", false, SYMBOL_CHARSET, SYMBOL_CHARSET, 1.0,
     true},
    {MESymbol::kStyleFaceByCode, nullptr, true, nullptr, false, DEFAULT_CHARSET, DEFAULT_CHARSET,
     1.0, true},
    {MESymbol::kStyleFraktur, nullptr, true, u"Euclid Fraktur", false, DEFAULT_CHARSET,
     DEFAULT_CHARSET, 1.0, true},
    {MESymbol::kStyleDoubleStruck, nullptr, true, u"Euclid Math Two", false, DEFAULT_CHARSET,
     DEFAULT_CHARSET, 1.0, true},
    {MESymbol::kStylePrime, u"'", true, u"Times New Roman", false, kKeepCharset, kKeepCharset,
     kPrimeHeightFactor, false},
};

// Null means that the style is not shown as text, which callers have to check.
const GlyphStyle* FindGlyphStyle(int style) {
    for (const GlyphStyle& s : kGlyphStyles) {
        if (s.style == style) return &s;
    }
    return nullptr;
}

// Faces of style 6 by code; a null face keeps entry 1's own.
struct CodeFace {
    char16_t code;
    const char16_t* face;
    // Both factors multiply the height of entry 1's font.
    double measureFactor;
    double drawFactor;
};

constexpr CodeFace kCodeFaces[] = {
    // The integral sign is measured taller than it is drawn, to leave room for its limits.
    {kIntegralSign, u"Times New Roman", 2.0, 1.5},
    {0x2206, u"Lucida Sans Unicode", 0.7, 0.7},
    {0x2217, u"Lucida Sans Unicode", 0.7, 0.7},
    {kMultiplicationSign, nullptr, 1.0, 1.0},
    {u'(', nullptr, 1.0, 1.0},
    {u')', nullptr, 1.0, 1.0},
    {u'D', u"MT Extra", 1.0, 1.0},
    {u'h', u"MT Extra", 1.0, 1.0},
};
// The code in this entry is not compared with anything; FindCodeFace falls back on the entry when
// the table has no match, so its result needs no null check.
constexpr CodeFace kOtherCodeFace = {0, u"Lucida Sans Unicode", 1.0, 1.0};

const CodeFace& FindCodeFace(char16_t code) {
    for (const CodeFace& f : kCodeFaces) {
        if (f.code == code) return f;
    }
    return kOtherCodeFace;
}

// Extra room some codes get around their glyph, and how far the glyph moves right within it.
struct CodeSpacing {
    char16_t code;
    int width;
    int shift;
    int ascent;
    int descent;
};

// The code alone decides, whatever the style. Measure adds the room and SetPosition applies the
// shift. The apostrophe has all of its 6 units before the glyph, the comma its 2 after it, and
// 0x2206 moves 2 to the left without gaining width.
constexpr CodeSpacing kCodeSpacings[] = {
    {u'\'', 6, 6, 0, 0},   {u'+', 4, 3, 0, 0},   {u',', 2, 0, 0, 0},
    {u':', 8, 4, 0, 0},    {u'<', 4, 2, 0, 0},   {u'=', 4, 2, 0, 0},
    {u'>', 4, 2, 0, 0},    {0x00B7, 2, 1, 0, 0}, {kDivisionSign, 2, 1, 0, 0},
    {0x2206, 0, -2, 0, 0}, {0x2212, 5, 3, 0, 0}, {0x2260, 4, 2, 0, 0},
    {0x2264, 4, 2, 0, 0},  {0x2265, 4, 2, 0, 0}, {kIntegralSign, 3, 0, 6, 3},
};

const CodeSpacing* FindCodeSpacing(char16_t code) {
    for (const CodeSpacing& s : kCodeSpacings) {
        if (s.code == code) return &s;
    }
    return nullptr;
}

// Unaccented letters only; an accented one such as é takes the font of the other codes.
bool IsLatinLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Truncated toward zero, kept within int.
int ScaleHeight(int height, double factor) {
    // Font heights can be negative, and truncation treats both signs alike: at 0.7, 27 becomes 18
    // and -27 becomes -18.
    const double scaled = std::trunc(static_cast<double>(height) * factor);
    if (scaled >= INT_MAX) return INT_MAX;
    // The lower bound is not INT_MIN, so the result can still be negated.
    if (scaled <= -INT_MAX) return -INT_MAX;
    return static_cast<int>(scaled);
}

// The smallest int has no positive counterpart, so it gives the largest int instead.
int AbsHeight(int height) {
    return height == INT_MIN ? INT_MAX : std::abs(height);
}

// Styles whose record carries the code after the style: the special faces, and the markers,
// whose code says whether they open a script (1) or close it.
bool StoresCodeAfterStyle(int style) {
    // Both ranges include their ends. WriteFields and ReadFields ask the same question here, so
    // changing the answer for a style changes the record's format and leaves existing records of
    // that style unreadable as they stand.
    return (style >= MESymbol::kStyleGreek && style <= MESymbol::kStyleDoubleStruck) ||
           (style >= MESymbol::kStylePowerMarker && style <= 253);
}

}  // namespace

MESymbol::MESymbol(MEObject* parent) : MEObject(parent) {}

// The baseline shift goes along with the code and style, so a copy of a measured symbol keeps its
// vertical offset.
MESymbol::MESymbol(const MESymbol& other, MEObject* parent)
    : MEObject(other, parent),
      code_(other.code_),
      style_(other.style_),
      baselineShift_(other.baselineShift_) {}

namespace {

// A style with a fixed glyph ignores the code. Pi, which the row types with code 0, becomes the
// letter p, shown as π by the Symbol face.
std::u16string GlyphText(const GlyphStyle& style, char16_t code) {
    return style.glyph ? std::u16string(style.glyph) : std::u16string(1, code);
}

// Must choose the same entry as SelectTextFont, or a symbol would be drawn in a font other than
// the one it was measured in.
LOGFONTW BaseFont(const FormulaFontSet& fonts, char16_t code) {
    LOGFONTW font;
    fonts.GetAt(IsLatinLetter(code) ? kFontEntryLatin : kFontEntryOther, font);
    return font;
}

// Everything not replaced here, such as the weight, comes from entry 1, so special glyphs follow
// the formula's font size.
LOGFONTW SpecialFont(const FormulaFontSet& fonts, const GlyphStyle& style, char16_t code,
                     Purpose purpose) {
    LOGFONTW font;
    fonts.GetAt(kFontEntryLatin, font);
    const char16_t* face = style.face;
    double factor = style.heightFactor;
    if (style.style == MESymbol::kStyleFaceByCode) {
        // For this style the code decides the face and factor. With an entry height of -20, the
        // integral sign is measured at -40 and drawn at -30.
        const CodeFace& byCode = FindCodeFace(code);
        face = byCode.face;
        factor = purpose == Purpose::Measure ? byCode.measureFactor : byCode.drawFactor;
    }
    if (face) SetFaceName(font, face);
    // Set in both directions, so an upright style stays upright even when entry 1 is italic.
    font.lfItalic = style.italic ? 1 : 0;
    const int charset = purpose == Purpose::Measure ? style.measureCharset : style.drawCharset;
    if (charset != kKeepCharset) font.lfCharSet = static_cast<uint8_t>(charset);
    if (factor != 1.0) font.lfHeight = ScaleHeight(font.lfHeight, factor);
    return font;
}

}  // namespace

void MESymbol::SelectTextFont(FormulaFontSet& fonts) const {
    fonts.Select(IsLatinLetter(code_) ? kFontEntryLatin : kFontEntryOther);
}

int MESymbol::GetType() const {
    return ElementType::kSymbol;
}

// There is no caret position to move to inside a symbol, so this and the moves below leave it
// through the parent. Without a parent the answer is true.
bool MESymbol::MoveLeft(bool select) {
    return parent_ ? parent_->ChildExitLeft(select) : true;
}
bool MESymbol::MoveRight(bool select) {
    return parent_ ? parent_->ChildExitRight(select) : true;
}
bool MESymbol::MoveUp(bool select) {
    return parent_ ? parent_->ChildExitUp(select) : true;
}
bool MESymbol::MoveDown(bool select) {
    return parent_ ? parent_->ChildExitDown(select) : true;
}
bool MESymbol::MoveHome(bool select) {
    return parent_ ? parent_->ChildExitHome(select) : true;
}
bool MESymbol::MoveEnd(bool select) {
    return parent_ ? parent_->ChildExitEnd(select) : true;
}

// The caret is 0 before the symbol and 1 after it. FindNext reads it when searching backward, so
// these calls affect what a search finds.
void MESymbol::CaretToStart() {
    caret_ = 0;
}
void MESymbol::CaretToEnd() {
    caret_ = 1;
}

// Both signs turn into the one the notation uses; without a notation the code stays. The two have
// different spacing, 8 for the colon and 2 for the division sign, so the change has to precede
// measuring.
void MESymbol::ApplyDivisionSign(const FormulaNotation* notation) {
    if (notation && (code_ == u':' || code_ == kDivisionSign)) code_ = notation->divisionSign;
}

// The symbol passes its style on with the character and does not use the notation. The result is 1
// only if the parent took the character.
int MESymbol::TypeChar(char16_t ch, int style, const FormulaNotation*) {
    return parent_ && parent_->InsertCharHere(ch, style) ? 1 : 0;
}

// Cleared first, so the caller gets a defined value even when there is no parent.
int MESymbol::NewLine(int& handled) {
    handled = 0;
    return parent_ ? parent_->NewLineHere(handled) : 0;
}

void MESymbol::Backspace() {
    if (parent_) parent_->BackspaceHere();
}

void MESymbol::Delete() {
    if (parent_) parent_->DeleteHere();
}

// The element is owned by this call: without a parent it is destroyed on return and the result is
// false.
bool MESymbol::InsertObject(std::unique_ptr<MEObject> element) {
    return parent_ && parent_->InsertObjectHere(std::move(element));
}

// The calls ending in Here ask an element to take something in itself. A symbol cannot hold
// children, so it refuses, and the element passed in is destroyed.
bool MESymbol::InsertObjectHere(std::unique_ptr<MEObject>) {
    return false;
}

// Nothing inside a symbol can be selected, so the caller's row is left untouched.
int MESymbol::CopySelection(std::unique_ptr<MESequence>&) {
    return 0;
}

bool MESymbol::Insert(MEObjectParameter request) {
    return parent_ && parent_->InsertHere(std::move(request));
}

bool MESymbol::InsertHere(MEObjectParameter) {
    return false;
}

bool MESymbol::Paste(ElementList& list) {
    return parent_ && parent_->PasteHere(list);
}

// A symbol is selected whole, by the anchor and caret of its row, so it has no selection state to
// report, clear or move to.
bool MESymbol::HasSelection() const {
    return false;
}
void MESymbol::ResetSelection() {}
void MESymbol::ClearSelection() {}
void MESymbol::CaretToSelectionStart() {}
void MESymbol::CaretToSelectionEnd() {}
// The row looks for names and brackets among its own children; one level down there is nothing
// left to do.
void MESymbol::RecognizeFunctionNames(const FormulaNotation*) {}
void MESymbol::UnwrapSoleBrackets() {}

// The width comes from the glyph's own font but the height from the base font, so a special face
// does not by itself alter the height of the line. The square, the sum sign and the style 6
// integral can raise it through minimumHeight.
void MESymbol::Measure(DeviceContext& dc, FormulaFontSet& fonts, const FormulaNotation*) {
    // The base font stays selected afterwards; the row measures its next child against it.
    SelectTextFont(fonts);
    int minimumHeight = 0;
    bool hasSpecialAscent = false;
    int specialAscent = 0;
    // A break takes no width but still gets the base font's height below, which gives an otherwise
    // empty line its height.
    if (code_ == kLineBreak) {
        width_ = 0;
    } else if (const GlyphStyle* style = FindGlyphStyle(style_)) {
        const std::u16string text = GlyphText(*style, code_);
        if (!style->special) {
            width_ = dc.GetTextExtentPoint32(text).cx;
        } else {
            const LOGFONTW font = SpecialFont(fonts, *style, code_, Purpose::Measure);
            // Selected for this block only: the metrics read further down must be those of the
            // base font again.
            FontSelection special(dc, font);
            width_ = dc.GetTextExtentPoint32(text).cx;
            if (style->shiftsBaseline) {
                TEXTMETRICW tm;
                dc.GetTextMetrics(tm);
                specialAscent = tm.tmAscent;
                hasSpecialAscent = true;
            }
            if (style_ == kStyleFaceByCode && code_ == kIntegralSign) {
                // The height may be negative, so its size is taken; a font height of -40 asks for
                // a cell of at least 40.
                minimumHeight = AbsHeight(font.lfHeight);
            }
        }
    } else if (style_ == kStyleSquare) {
        width_ = fonts.GetHeight(kFontEntryLatin);
        minimumHeight = width_;
    } else if (style_ == kStyleSum) {
        width_ = kSumWidth;
        minimumHeight = kSumHeight;
    }
    // Any other style keeps the width it has.

    TEXTMETRICW base;
    dc.GetTextMetrics(base);
    ascent_ = base.tmAscent;
    descent_ = base.tmDescent;
    // A taller cell is split evenly about the baseline. With a base font of 16 + 4, the sum sign's
    // 48 becomes 24 and 24; an odd height leaves the extra unit below.
    if (minimumHeight > ascent_ + descent_) {
        ascent_ = minimumHeight / 2;
        descent_ = minimumHeight - ascent_;
    }
    // With a base ascent of 16 and a special ascent of 18 the shift is -2, and drawing 2 units
    // higher brings the two baselines together.
    baselineShift_ = hasSpecialAscent ? base.tmAscent - specialAscent : 0;

    if (const CodeSpacing* spacing = FindCodeSpacing(code_)) {
        width_ += spacing->width;
        ascent_ += spacing->ascent;
        descent_ += spacing->descent;
    }
    if (style_ == kStylePlusMinus) width_ += kPlusMinusExtraWidth;
    // The row's hit test stops at the first child whose x plus hit width exceeds the point. For a
    // symbol 10 wide at x = 100, a click at 104 puts the caret before it, and one at 105 passes on
    // to the next child.
    hitWidth_ = width_ / 2;
}

// The shift becomes part of the stored x, while the row advances by the full width. An equals sign
// placed at 50 is stored at 52, and the row reads that value for its selection edges and hit
// testing.
void MESymbol::SetPosition(int x, int y) {
    if (const CodeSpacing* spacing = FindCodeSpacing(code_)) x += spacing->shift;
    if (style_ == kStylePlusMinus) x += kPlusMinusShift;
    MEObject::SetPosition(x, y);
}

// The two flags are not used: the row inverts the selected area itself after its children are
// drawn.
void MESymbol::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool, bool) {
    if (code_ == kLineBreak) return;
    const int top = y_ + baselineShift_;
    const RECT cell{x_, top, x_ + width_, top + GetHeight()};
    if (style_ == kStyleSquare) {
        dc.FillSolidRect(cell, color_);
        return;
    }
    if (style_ == kStyleSum) {
        if (DeviceContext* glyph = GlyphBitmapCache::Instance().GetDC(kSumGlyph)) {
            // White is left out of the copy, so the background shows through around the sign.
            dc.TransparentBlt(cell.left, cell.top, kSumWidth, kSumHeight, glyph, 0, 0, kSumWidth,
                              kSumHeight, RGB(255, 255, 255));
        }
        // Works on the target's pixels, so it has to follow the copy.
        RecolorBlack(dc, cell.left, cell.top);
        return;
    }
    const GlyphStyle* style = FindGlyphStyle(style_);
    if (!style) return;  // markers and unknown styles draw nothing
    const LOGFONTW font =
        style->special ? SpecialFont(fonts, *style, code_, Purpose::Draw) : BaseFont(fonts, code_);
    FontSelection selection(dc, font);
    // The text colour is the caller's.
    RECT textCell = cell;
    // Clipping is off because a special font can be taller than the cell, whose height comes from
    // the base font.
    dc.DrawText(GlyphText(*style, code_), textCell, DT_LEFT | DT_TOP | DT_NOCLIP);
}

// Only exact black is replaced; other shades stay. Each call reads 31 x 48 = 1488 pixels one by
// one, which makes this a costly way to draw.
void MESymbol::RecolorBlack(DeviceContext& dc, int left, int top) const {
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    for (int y = top; y < top + kSumHeight; ++y) {
        for (int x = left; x < left + kSumWidth; ++x) {
            if (dc.GetPixel(x, y) == kBlack) dc.SetPixel(x, y, color_);
        }
    }
}

// The row has already placed its caret beside the symbol.
int MESymbol::HitTest(int, int, bool) {
    return 1;
}

// In Draw this colour reaches the square and the sum sign, not the styles drawn as text.
void MESymbol::SetColor(COLORREF color) {
    color_ = color;
}

// The copy points to the same parent but is not among its children; the caller owns it.
std::unique_ptr<MEObject> MESymbol::Clone() const {
    return std::make_unique<MESymbol>(*this, parent_);
}

bool MESymbol::WriteFields(RecordWriter& writer, bool layout) const {
    if (layout) writer.I32(baselineShift_);
    // A plain symbol is its code alone; any other starts with 0 and names its style.
    const char16_t first = style_ == kStylePlain ? code_ : 0;
    // A plain x is written as x, a Greek a as 0, its style and a, and pi as 0 and its style.
    // Styles with a fixed glyph lose their code this way and read back with code 0.
    writer.Char16(first);
    // A plain symbol with code 0 comes here too and is restored correctly, since its style is then
    // written out.
    if (first == 0) {
        writer.I32(style_);
        if (StoresCodeAfterStyle(style_)) writer.Char16(code_);
    }
    return writer.Ok();
}

// The values are gathered in locals and taken over together at the end, so a failed read leaves
// the shift, code and style unchanged. Without layout the present shift is kept.
bool MESymbol::ReadFields(RecordReader& reader, bool layout) {
    const int shift = layout ? reader.I32() : baselineShift_;
    if (std::abs(static_cast<long long>(shift)) > kMaxCoordinate) reader.Fail();
    char16_t code = reader.Char16();
    int style = kStylePlain;
    if (code == 0) {
        style = reader.I32();
        if (StoresCodeAfterStyle(style)) code = reader.Char16();
    } else if (code == kMultiplicationSign) {
        // A multiplication sign stored as a bare code comes back in style 6, which takes its glyph
        // from entry 1 instead of entry 0. The next save then writes it with its style.
        style = kStyleFaceByCode;
    }
    if (!reader.Ok()) return false;
    baselineShift_ = shift;
    code_ = code;
    style_ = style;
    return true;
}

bool MESymbol::Save(RecordWriter& writer, int version, bool layout) const {
    ElementRecord::WriteOpening(writer, *this, kRecordTag, version, layout);
    return WriteFields(writer, layout);
}

bool MESymbol::Load(RecordReader& reader, int version, bool layout) {
    if (!LoadBase(reader, version, layout)) return false;
    // A symbol's caret stands before it or after it.
    if (caret_ != 0 && caret_ != 1) {
        reader.Fail();
        return false;
    }
    return ReadFields(reader, layout);
}

// Adding 1 lets style 0 contribute too: code 97 gives 97 in style 0 and 291 in style 2. Code 0
// gives 0 in any style. Upper and lower case hash differently, unlike in a Matches call that
// ignores case.
int MESymbol::ComputeHash() const {
    // Wraps around like the unsigned arithmetic it stands for; a stored style may be any int.
    return static_cast<int>((static_cast<uint32_t>(style_) + 1u) * code_);
}

// Unlike typing, table commands are not passed to the parent: from here on each edit and each
// query answers false.
bool MESymbol::AppendColumn() {
    return false;
}
bool MESymbol::AppendRow() {
    return false;
}
bool MESymbol::InsertColumn(int) {
    return false;
}
bool MESymbol::InsertRow(int) {
    return false;
}
bool MESymbol::RemoveColumn(int) {
    return false;
}
bool MESymbol::RemoveRow(int) {
    return false;
}
void MESymbol::TableCommand(int, int, int) {}
bool MESymbol::CanAppendColumn() const {
    return false;
}
bool MESymbol::CanAppendRow() const {
    return false;
}
bool MESymbol::CanInsertColumn() const {
    return false;
}
bool MESymbol::CanInsertRow() const {
    return false;
}
bool MESymbol::CanRemoveColumn() const {
    return false;
}
bool MESymbol::CanRemoveRow() const {
    return false;
}
bool MESymbol::IsTableCommandAvailable(int) const {
    return false;
}

// The row puts the caret of each symbol it reaches later at the end before a backward search, so
// the test below concerns the one where the search began. Selecting a match is left to the row. A
// pattern that is itself a row does not match here; the row compares it with its children in
// MatchAt.
MEObject* MESymbol::FindNext(const MEObject& pattern, bool forward, bool matchCase, bool, bool) {
    // Searching backward from a caret before the symbol finds nothing here.
    if (!forward && caret_ == 0) return nullptr;
    return Matches(pattern, matchCase) ? this : nullptr;
}

// The row tests the symbol's own type before asking for descendants, and a symbol has none.
MEObject* MESymbol::FindFirstOfType(int) {
    return nullptr;
}

MEObject* MESymbol::GetActiveOfType(int type) {
    return type == ElementType::kSymbol ? this : nullptr;
}

// Only code and style count; colour, position and measured size do not.
bool MESymbol::IsEqual(const MEObject& other) const {
    const auto* symbol = dynamic_cast<const MESymbol*>(&other);
    return symbol && symbol->code_ == code_ && symbol->style_ == style_;
}

// The style must agree even when case is ignored, so a Greek a does not match a plain a. Folding
// both codes makes A and a equal.
bool MESymbol::Matches(const MEObject& pattern, bool matchCase) const {
    const auto* symbol = dynamic_cast<const MESymbol*>(&pattern);
    if (!symbol || symbol->style_ != style_) return false;
    if (matchCase) return symbol->code_ == code_;
    return u_foldCase(symbol->code_, U_FOLD_CASE_DEFAULT) == u_foldCase(code_, U_FOLD_CASE_DEFAULT);
}
