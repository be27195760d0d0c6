#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formula/frame/MEOptionalParts.h"
#include "formula/glyphs/FormulaFontSet.h"

// The frame of the big operators (sum, product and its kin, integral): a large sign with a
// lower limit, an upper limit and a body (the operand) around it, each row present or not as
// the style word says. Present rows are the parts, numbered 1, 2, 3 in the order lower, upper,
// body, skipping absent ones. The limits stand at 0.7 of the formula's size, at the sign's
// right (lower limit low, upper limit high) or centred below and above it.
//
// A class states its sign and the fonts it is drawn in, the element's ascent and descent, and
// where the sign and the rows stand vertically; the frame does the rest.
class MEBigOperator : public MEOptionalParts {
public:
    // Style bits; the bits 0x10, 0x20 and 0x40 choose the sign of some classes.
    static constexpr uint16_t kLowerLimit = 0x01;
    static constexpr uint16_t kUpperLimit = 0x02;
    static constexpr uint16_t kBody = 0x04;
    static constexpr uint16_t kCentredLimits = 0x08;
    // At construction only: the limits are filled with a usual example.
    static constexpr uint16_t kPrefilled = 0x80;
    // The style the record loader makes every class with: all three rows.
    static constexpr uint16_t kLoadedStyle = kLowerLimit | kUpperLimit | kBody;
    // The rows by storage index.
    static constexpr int kLower = 0;
    static constexpr int kUpper = 1;
    static constexpr int kOperand = 2;

    // --- What a class of the family is made with.
    // What the classes differ in besides their sign.
    struct Traits {
        // The body starts this far right of the element's edge plus the sign column.
        int bodyOffset;
        // The width beyond the sign column and the body.
        int extraWidth;
        // The entry of the sign fonts the sign is drawn in.
        int signEntry;
        // Whether an absent body is placed and recorded as well.
        bool everyRow;
    };

    // What the limits are pre-filled with.
    struct Examples {
        std::u16string_view lower;
        std::u16string_view upper;
    };

    // The shape every big operator shares, with its record tag. The parts in use and the exits
    // between them follow the style word.
    static constexpr Compound::CompoundShape ShapeWithTag(uint8_t tag) {
        Compound::CompoundShape shape;
        shape.tag = tag;
        shape.parts = 3;
        shape.caretOrder = {kLower, kUpper, kOperand};
        shape.recordOrder = {kLower, kUpper, kOperand};
        shape.findOrder = {kLower, kUpper, kOperand};
        shape.here = Compound::HereRules::All(Compound::HereRule::kIgnore);
        return shape;
    }

    // --- The element.
    MESequence& LowerLimit() const { return Row(kLower); }
    MESequence& UpperLimit() const { return Row(kUpper); }
    MESequence& Body() const { return Row(kOperand); }
    uint16_t GetStyle() const { return style_; }
    int GetReserved() const { return reserved_; }
    const std::u16string& GetSign() const { return sign_; }
    // The part number of a row of this element: for an absent row that of the present row
    // before it, or 0. -1 for any other row.
    int GetPartIndex(const MEObject* row) const;
    const FormulaFontSet& GetLimitFontSet() const { return limitFonts_; }
    const FormulaFontSet& GetSignFontSet() const { return signFonts_; }

    // The sign and where it was last measured and placed.
    struct SignInfo {
        std::u16string sign;
        int x, top;
        int width, height, ascent, descent;
        // How far a product's kin lift the body and the upper limit into the sign; 0 for the
        // other classes.
        int gap, upperGap;
    };
    SignInfo GetSignInfo() const;

    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) override;
    int HitTest(int x, int y, bool extend) override;

protected:
    // The widths and heights of the rows as the layout counts them: 0 for an absent row.
    struct Rows {
        int wL, wU, wB;
        int hL, hU;
        int aB, dB;
    };

    // Where the sign and the rows stand vertically.
    struct Vertical {
        int64_t signTop, lowerY, upperY, bodyY;
        void Shift(int64_t d) {
            signTop += d;
            lowerY += d;
            upperY += d;
            bodyY += d;
        }
    };

    MEBigOperator(MEObject* parent, const Compound::CompoundShape& shape, const Traits& traits,
                  uint16_t style, std::u16string sign, const Examples& examples);
    MEBigOperator(const MEBigOperator& other, MEObject* parent);

    // The class's sign fonts and the sign's metrics.
    virtual void MeasureSign(DeviceContext& dc, const FormulaFontSet& fonts) = 0;
    virtual int64_t AscentOf(const Rows& rows) const = 0;
    virtual int64_t DescentOf(const Rows& rows) const = 0;
    virtual Vertical PlaceVertically(int y, const Rows& rows) const = 0;

    bool Has(uint16_t bits) const { return (style_ & bits) != 0; }
    Rows MeasuredRows() const;
    // The sign with the limits beside it, or the wider of the sign and the centred limits.
    int64_t SignColumn(const Rows& rows) const;
    // The record's style byte replaces the low byte of the style word.
    void SetStyleByte(uint8_t low);
    bool SameFields(const MECompound& other) const override;

    // The sign as a record holds it, replacing the sign on reading.
    bool ReadSign(RecordReader& reader);
    // The limit fonts, then the sign fonts, as every class's layout fields end.
    bool WriteFontSets(RecordWriter& writer) const;
    bool ReadFontSets(RecordReader& reader);

    uint16_t style_;
    int reserved_ = 0;
    FormulaFontSet limitFonts_;
    FormulaFontSet signFonts_;
    std::u16string sign_;
    int signX_ = 0;
    int signTop_ = 0;
    int signWidth_ = 0;
    int signHeight_ = 0;
    int signAscent_ = 0;
    int signDescent_ = 0;
    int gap_ = 0;
    int upperGap_ = 0;

private:
    // The parts in use, their order in the record and the exits between them follow the style.
    void UsePartsOfStyle();

    const Traits* traits_;
};
