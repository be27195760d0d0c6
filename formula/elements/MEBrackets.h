#pragma once

#include <cstdint>

#include "formula/frame/MECompound.h"
#include "formula/glyphs/FormulaFontSet.h"

// A pair of delimiters around a row: parentheses, curly braces, square brackets, bars or angle
// brackets, either side optional. Parentheses, braces and square brackets are font glyphs while
// the content is no taller than a probe formula; taller content, bars and angle brackets are
// drawn stretched, from strokes and glyph pieces.
class MEBrackets : public MECompound {
public:
    static constexpr uint8_t kRecordTag = 'B';

    // Kind bits: which sides are shown, and the shape (the lowest shape bit set wins; none
    // means parentheses).
    static constexpr uint16_t kLeftShown = 0x10;
    static constexpr uint16_t kRightShown = 0x20;
    static constexpr uint16_t kCurly = 0x01;
    static constexpr uint16_t kSquare = 0x02;
    static constexpr uint16_t kBar = 0x04;
    static constexpr uint16_t kAngle = 0x08;
    // Round brackets on both sides: what '(' and ')' insert and what a record starts as.
    static constexpr uint16_t kRoundPair = 0x30;

    enum class Shape { kParentheses, kCurly, kSquare, kBar, kAngle };

    MEBrackets(MEObject* parent, uint16_t kind);
    MEBrackets(const MEBrackets& other, MEObject* parent);

    uint16_t GetKind() const { return kind_; }
    Shape GetShape() const;
    MESequence& GetContent() const { return Row(0); }
    bool IsGlyphMode() const { return glyphMode_ != 0; }
    int GetLeftWidth() const { return leftWidth_; }
    int GetRightWidth() const { return rightWidth_; }
    const FormulaFontSet& GetBracketFontSet() const { return bracketFonts_; }

    int GetType() const override;
    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) override;
    int HitTest(int x, int y, bool extend) override;
    std::unique_ptr<MEObject> Clone() const override;

protected:
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;
    bool SameFields(const MECompound& other) const override;

private:
    enum class Side { kLeft, kRight };

    // The character a delimiter of the shape is drawn with in glyph mode; 0 for shapes that
    // are always stretched.
    static char16_t GlyphOf(Shape shape, Side side);
    bool Shown(Side side) const;

    // The height up to which glyphs serve.
    int ProbeHeight(DeviceContext& dc, FormulaFontSet& fonts,
                    const FormulaNotation* notation) const;
    // The bracket fonts: the formula's, upright Times New Roman for entry 0, never smaller
    // than the content.
    void BuildBracketFonts(const FormulaFontSet& fonts, int contentHeight);
    int DelimiterWidth(DeviceContext& dc, Side side, const FormulaNotation* notation);

    // Drawing of one delimiter (MEBracketsDraw.cpp).
    void DrawDelimiter(DeviceContext& dc, Side side, bool active, bool hideSelection);
    void DrawGlyph(DeviceContext& dc, Side side, bool active, bool hideSelection);
    void DrawStrokes(DeviceContext& dc, Side side) const;
    void DrawAssembled(DeviceContext& dc, Side side) const;

    uint16_t kind_;
    FormulaFontSet bracketFonts_;
    int glyphMode_ = 1;
    int leftWidth_ = 0;
    int rightWidth_ = 0;
};
