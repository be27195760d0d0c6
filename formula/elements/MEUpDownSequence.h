#pragma once

#include <cstdint>

#include "formula/frame/MECompound.h"
#include "formula/glyphs/FormulaFontSet.h"

// A main row with an optional smaller row above it and an optional smaller row below it, all
// three centred on each other; the rows above and below use the formula's fonts at 0.7 of
// their height. The style, fixed at creation, says which optional rows are present; an absent
// row still exists, empty, but the caret never enters it and it is never measured, drawn or
// hit. Part 1 is the main row, then the upper row and the lower row where present.
class MEUpDownSequence : public MECompound {
public:
    static constexpr uint8_t kRecordTag = 'd';

    // Style bits.
    static constexpr uint16_t kUpper = 0x1;
    static constexpr uint16_t kLower = 0x2;
    // Where the rows are held.
    static constexpr int kMainIndex = 0;
    static constexpr int kUpperIndex = 1;
    static constexpr int kLowerIndex = 2;

    MEUpDownSequence(MEObject* parent, uint16_t style);
    MEUpDownSequence(const MEUpDownSequence& other, MEObject* parent);

    uint16_t GetStyle() const { return style_; }
    const FormulaFontSet* GetLimitFontSet() const { return &limitFonts_; }
    MESequence& MainRow() const { return Row(kMainIndex); }
    MESequence& UpperRow() const { return Row(kUpperIndex); }
    MESequence& LowerRow() const { return Row(kLowerIndex); }
    // The caret number of a row of the element; -1 for any other row.
    int GetPartIndex(const MEObject* row) const;

    int GetType() const override;
    // These act on the main row and the rows present; an absent row keeps whatever its record
    // held.
    void CaretToStart() override;
    void CaretToEnd() override;
    void ApplyDivisionSign(const FormulaNotation* notation) override;
    void SetColor(COLORREF color) override;
    int CopySelection(std::unique_ptr<MESequence>& out) override;
    // The upper row, then the lower row, from the caret's row where asked, and the main row
    // last.
    MEObject* FindNext(const MEObject& pattern, bool forward, bool matchCase, bool select,
                       bool fromCaret) override;
    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) override;
    int HitTest(int x, int y, bool extend) override;
    std::unique_ptr<MEObject> Clone() const override;

protected:
    const Compound::PartList& CaretOrder() const override;
    const Compound::ExitTable& Exits() const override;
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;
    bool SameFields(const MECompound& other) const override;
    // The main row and the rows present.
    bool IsPartInUse(const MEObject& part) const override;

private:
    // The main row, then the optional rows present.
    template <class Op>
    void ForEachPresentRow(Op op) const;
    bool HasUpper() const { return (style_ & kUpper) != 0; }
    bool HasLower() const { return (style_ & kLower) != 0; }
    // A row's extent as the layout counts it: 0 for an absent row.
    int WidthOf(int storageIndex) const;
    int HeightOf(int storageIndex) const;

    uint16_t style_;
    FormulaFontSet limitFonts_;
};
