#pragma once

#include <cstdint>

#include "formula/elements/MENamedFunction.h"
#include "formula/glyphs/FormulaFontSet.h"

class MEBrackets;

// The logarithm with a base: the name "log", its exponent, the base row and the argument in
// round brackets. The base is written low after the name, or, as some languages write it
// (the Dutch flag), raised before it; the caret walks the parts in the order they are written.
class MELogarithm : public MENamedFunction {
public:
    static constexpr uint8_t kRecordTag = 'L';

    MELogarithm(MEObject* parent, int dutch);
    MELogarithm(const MELogarithm& other, MEObject* parent);

    MESequence& GetBase() const { return Row(kBase); }
    MEBrackets& GetArgument() const;
    int GetPowerPart() const { return dutch_ != 0 ? 2 : 1; }
    int GetBasePart() const { return dutch_ > 0 ? 1 : 2; }
    // Put the caret into that part and answer its number, for the row that pastes there.
    int EnterPower();
    int EnterBase();
    // The fonts the base is measured and drawn with.
    const FormulaFontSet& GetScriptFontSet() const { return baseFonts_; }
    int GetBaseShift() const { return baseShift_; }
    int GetDutchFlag() const { return dutch_; }
    int GetNameX() const { return nameX_; }

    int GetType() const override;
    MEObject* GetActiveOfType(int type) override;
    // Its exponent need not be its first part: the caret goes into the power, at its start.
    void CaretBeforeExponent() override;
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

private:
    static constexpr int kBase = 1;
    static constexpr int kArgument = 2;

    static std::unique_ptr<MEObject> MakePart(int storageIndex, MEObject* element);
    const Compound::CompoundShape& WrittenShape() const;

    int baseShift_ = 0;
    FormulaFontSet baseFonts_;
    int nameX_ = 0;
    int dutch_;
};
