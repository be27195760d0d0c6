#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "formula/frame/MECompound.h"

// An accent over or under a row: arrows, bars, a wide tilde, a wide hat, horizontal brackets
// and braces, and one to three dots. The kind word selects the accent (its bits other than
// kBelow) and whether it goes below the row. Arrows, bars and hats are strokes; the tilde and
// the dots are text in a font as large as the element is wide; brackets and braces are put
// together from the corner arcs of the glyph cache.
class MEVector : public MECompound {
public:
    static constexpr uint8_t kRecordTag = 'v';
    static constexpr uint16_t kBelow = 0x40;

    // Accents by kind & ~kBelow; other values draw none.
    enum Accent : int {
        kRightArrow = 0,
        kLeftArrow = 1,
        kLeftRightArrow = 2,
        kBar = 3,
        kDoubleBar = 4,
        kTilde = 5,
        kBracket = 6,
        kHat = 7,
        kBrace = 8,
        kOneDot = 9,
        kTwoDots = 10,
        kThreeDots = 11,
    };

    MEVector(MEObject* parent, uint16_t kind);
    MEVector(const MEVector& other, MEObject* parent);

    uint16_t GetKind() const { return kind_; }
    // The glyph text's measured extent (width, height).
    std::pair<int, int> GetGlyphSize() const { return {glyphWidth_, glyphHeight_}; }
    std::u16string GetGlyphText() const { return glyph_; }
    int GetAccentHeight() const { return accentHeight_; }
    MESequence& Content() const { return Row(0); }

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
    int AccentKind() const { return kind_ & ~kBelow; }
    bool IsBelow() const { return (kind_ & kBelow) != 0; }
    // Whether the accent takes room of its own beyond the margins.
    bool TakesRoom() const;
    bool IsGlyphKind() const;
    // The room the kind gives the accent before a glyph is measured.
    int KindRoom() const;
    // The glyph text and the room of the accent as the kind gives them.
    void SetGlyphFromKind();
    // The font of the glyph text for an element of the width: entry 1 of fonts, upright.
    LOGFONTW GlyphFont(const FormulaFontSet& fonts, int width, double factor) const;
    void DrawAccent(DeviceContext& dc, const FormulaFontSet& fonts) const;
    void DrawGlyphText(DeviceContext& dc, const FormulaFontSet& fonts, int y) const;
    void DrawBracket(DeviceContext& dc, int y) const;

    int accentHeight_ = 0;
    uint16_t kind_;
    std::u16string glyph_;
    int glyphWidth_ = 0;
    int glyphHeight_ = 0;
};
