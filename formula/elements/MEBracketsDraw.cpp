// Drawing the delimiters of brackets: font glyphs, strokes, or a stretched curve assembled
// from glyph pieces.
#include <span>

#include "formula/elements/MEBrackets.h"
#include "formula/glyphs/GlyphPieces.h"
#include "formula/glyphs/PenSelection.h"
#include "formula/glyphs/Strokes.h"
#include "formula/row/MESymbol.h"
#include "platform/DeviceContext.h"

namespace {

constexpr int kStrokeWidth = 2;
// The delimiters stand this far inside the element's edges.
constexpr int kInset = 3;

constexpr int kArcHeight = 10;
constexpr int kMiddleHeight = 20;
constexpr int kPieceWidth = 10;

// Glyph pieces of the cache: the upper arc, the middle point and the lower arc of each side.
constexpr int kLeftTop = 3;
constexpr int kLeftMiddle = 4;
constexpr int kLeftBottom = 5;
constexpr int kRightTop = 6;
constexpr int kRightMiddle = 7;
constexpr int kRightBottom = 8;

enum class Level { kTop, kMiddle, kBottom };

struct Piece {
    int glyph;  // 0: none
    int x;
    Level level;
};

// A stretched parenthesis or brace. Offsets count from the element's left edge for a left
// delimiter and from its right edge for a right one.
struct Assembly {
    int bitmapWidth;
    Piece pieces[3];
    int copyOffset;
    int stemOffset;
    bool splitStem;  // a brace's stem is broken by its middle point
};

constexpr Assembly kLeftParenthesis = {
    10, {{kLeftTop, 0, Level::kTop}, {kLeftBottom, 0, Level::kBottom}, {}}, 3, 4, false};
constexpr Assembly kRightParenthesis = {
    10, {{kRightTop, 0, Level::kTop}, {kRightBottom, 0, Level::kBottom}, {}}, -13, -4, false};
constexpr Assembly kLeftBrace = {20,
                                 {{kLeftTop, 8, Level::kTop},
                                  {kLeftMiddle, 0, Level::kMiddle},
                                  {kLeftBottom, 8, Level::kBottom}},
                                 0,
                                 9,
                                 true};
constexpr Assembly kRightBrace = {20,
                                  {{kRightTop, 0, Level::kTop},
                                   {kRightMiddle, 8, Level::kMiddle},
                                   {kRightBottom, 0, Level::kBottom}},
                                  -20,
                                  -11,
                                  true};

int PieceTop(Level level, int height) {
    switch (level) {
        case Level::kTop:
            return 0;
        case Level::kMiddle:
            return height / 2 - kMiddleHeight / 2;
        case Level::kBottom:
            break;
    }
    return height - kArcHeight;
}

int PieceHeight(Level level) {
    return level == Level::kMiddle ? kMiddleHeight : kArcHeight;
}

// The curve's pieces assembled and copied onto dc at (left, top). Without a memory context the
// curve is left out.
void CopyAssembled(DeviceContext& dc, const Assembly& assembly, int left, int top, int height,
                   COLORREF color) {
    GlyphPiece pieces[3]{};
    size_t count = 0;
    for (const Piece& piece : assembly.pieces) {
        if (piece.glyph == 0) continue;
        pieces[count++] = {piece.glyph, piece.x, PieceTop(piece.level, height), kPieceWidth,
                           PieceHeight(piece.level)};
    }
    DrawGlyphPieces(dc, left, top, assembly.bitmapWidth, height,
                    std::span<const GlyphPiece>(pieces, count), color);
}

}  // namespace

void MEBrackets::DrawDelimiter(DeviceContext& dc, Side side, bool active, bool hideSelection) {
    if (IsGlyphMode() && GlyphOf(GetShape(), side) != 0) {
        DrawGlyph(dc, side, active, hideSelection);
        return;
    }
    // The pen the device context held comes back after each delimiter.
    PenSelection pen(dc, Pen{PS_SOLID, kStrokeWidth, color_});
    if (GetShape() == Shape::kParentheses || GetShape() == Shape::kCurly) {
        DrawAssembled(dc, side);
    } else {
        DrawStrokes(dc, side);
    }
}

// A formula symbol of the bracket character in the bracket fonts, as tall as the content.
void MEBrackets::DrawGlyph(DeviceContext& dc, Side side, bool active, bool hideSelection) {
    MESymbol glyph(nullptr);
    glyph.SetCode(GlyphOf(GetShape(), side));
    glyph.SetPosition(side == Side::kLeft ? x_ + kInset : x_ + width_ - rightWidth_ - kInset, y_);
    bracketFonts_.SelectInto(dc);
    glyph.Draw(dc, bracketFonts_, active, hideSelection);
    bracketFonts_.Restore();
}

void MEBrackets::DrawStrokes(DeviceContext& dc, Side side) const {
    const int x = x_;
    const int y = y_;
    const int w = width_;
    const int h = GetHeight();
    const bool left = side == Side::kLeft;
    // The inner ends of a square or angle bracket, and its outer edge.
    const int inner = left ? x + leftWidth_ + kInset : x + w - rightWidth_ - kInset;
    const int outer = left ? x + kInset : x + w - kInset;
    switch (GetShape()) {
        case Shape::kSquare:
            StrokePolyline(
                dc, {{inner, y + 1}, {outer, y + 1}, {outer, y + h - 1}, {inner, y + h - 1}});
            break;
        case Shape::kBar:
            if (left) {
                StrokeLine(dc, x + kInset, y, x + kInset, y + h);
            } else {
                StrokeLine(dc, x + w - 4, y + 1, x + w - 4, y + h - 1);
            }
            break;
        case Shape::kAngle:
            StrokePolyline(dc, {{inner, y + 1}, {outer, y + h / 2}, {inner, y + h - 1}});
            break;
        default:
            break;
    }
}

// A parenthesis or brace taller than a glyph: its curved ends (and a brace's middle point)
// copied from the glyph pieces, then its vertical stems.
void MEBrackets::DrawAssembled(DeviceContext& dc, Side side) const {
    const bool left = side == Side::kLeft;
    const bool brace = GetShape() == Shape::kCurly;
    const Assembly& assembly =
        brace ? (left ? kLeftBrace : kRightBrace) : (left ? kLeftParenthesis : kRightParenthesis);
    const int h = GetHeight();
    const int edge = left ? x_ : x_ + width_;
    CopyAssembled(dc, assembly, edge + assembly.copyOffset, y_, h, color_);

    const int stem = edge + assembly.stemOffset;
    if (!assembly.splitStem) {
        StrokeLine(dc, stem, y_ + kArcHeight, stem, y_ + h - kArcHeight);
        return;
    }
    // The stems run from the arcs to the middle point, which lies in the middle 40 pixels.
    const int d = (h - 2 * kMiddleHeight) / 2;
    StrokeLine(dc, stem, y_ + kArcHeight, stem, y_ + d + 11);
    StrokeLine(dc, stem, y_ + h - d - 11, stem, y_ + h - kArcHeight);
}
