#pragma once

#include <cstdint>

#include "formula/frame/MECompound.h"
#include "formula/glyphs/FormulaFontSet.h"

// An arrow, horizontal, vertical or diagonal, with a head at either end or both, and one or
// two small text rows along it in the formula's fonts at 0.72 of their height. Its style,
// fixed at creation, chooses the heads, the direction and where the text goes; the caret moves
// between the two rows by the arrow's direction.
class MEArrow : public MECompound {
public:
    static constexpr uint8_t kRecordTag = 'a';

    // Style bits.
    static constexpr uint16_t kHeadLeft = 0x01;
    static constexpr uint16_t kHeadRight = 0x02;
    static constexpr uint16_t kHeadTop = 0x04;
    static constexpr uint16_t kHeadBottom = 0x08;
    // Without kTwoRows: the one row stands on the far side of the shaft (below a horizontal
    // shaft, right of a vertical one, at the lower end of a diagonal).
    static constexpr uint16_t kFarSide = 0x10;
    // Two rows, one on each side of the shaft.
    static constexpr uint16_t kTwoRows = 0x20;

    MEArrow(MEObject* parent, uint16_t style);
    MEArrow(const MEArrow& other, MEObject* parent);

    uint16_t GetStyle() const { return style_; }
    void GetArrowSize(int& length, int& span) const;
    // The anchor of the shaft, set by SetPosition.
    void GetOrigin(int& x, int& y) const;
    // The direction tests by the style bits alone. Where they overlap, a diagonal wins over a
    // horizontal arrow and a horizontal one over a vertical one.
    bool IsRisingDiagonal() const;
    bool IsFallingDiagonal() const;
    bool IsDiagonal() const { return IsRisingDiagonal() || IsFallingDiagonal(); }
    bool IsHorizontal() const { return (style_ & (kHeadLeft | kHeadRight)) != 0; }
    bool IsVertical() const { return (style_ & (kHeadTop | kHeadBottom)) != 0; }
    const FormulaFontSet& GetScriptFontSet() const { return scriptFonts_; }
    MESequence& FirstRow() const { return Row(0); }
    MESequence& SecondRow() const { return Row(1); }

    int GetType() const override;
    bool ChildExitLeft(bool select) override;
    bool ChildExitRight(bool select) override;
    bool ChildExitUp(bool select) override;
    bool ChildExitDown(bool select) override;
    bool ChildExitEnd(bool select) override;
    // The first row, then the second; the order is the same either way.
    MEObject* FindNext(const MEObject& pattern, bool forward, bool matchCase, bool select,
                       bool fromCaret) override;
    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) override;
    int HitTest(int x, int y, bool extend) override;
    std::unique_ptr<MEObject> Clone() const override;
    // The second row is in the record from version 13 on, and only in an arrow of two rows.
    bool Save(RecordWriter& writer, int version, bool layout) const override;
    bool Load(RecordReader& reader, int version, bool layout) override;

protected:
    const Compound::PartList& CaretOrder() const override;
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;
    bool SameFields(const MECompound& other) const override;

private:
    enum class Direction { kNone, kRising, kFalling, kHorizontal, kVertical };

    Direction GetDirection() const;
    bool HasSecondRow() const { return (style_ & kTwoRows) != 0; }
    // The one row stands on the far side of the shaft.
    bool FarSideOnly() const { return (style_ & (kFarSide | kTwoRows)) == kFarSide; }
    // The room of the shaft: the longer of the extra length and the head span.
    int ShaftRoom() const;
    // The largest side of the two rows, the room a diagonal leaves them.
    int DiagonalRoom() const;
    void DrawShaft(DeviceContext& dc) const;
    // A point with its coordinates held within the extent a layout may reach.
    static POINT At(int64_t x, int64_t y);

    FormulaFontSet scriptFonts_;
    int headSpan_ = 6;
    int extraLength_ = 10;
    int originX_ = 0;
    int originY_ = 0;
    uint16_t style_;
};
