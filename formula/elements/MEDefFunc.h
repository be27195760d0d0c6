#pragma once

#include <cstdint>

#include "formula/frame/MEOptionalParts.h"
#include "formula/glyphs/FormulaFontSet.h"

// A function whose name the user types: a name row set in upright Times New Roman and, in a
// loaded record only, an argument row after it. The letters of the name stay letters: no
// function name is recognised in them, and the empty name row shows a wider box.
class MEDefFunc : public MEOptionalParts {
public:
    static constexpr uint8_t kRecordTag = 'D';

    MEDefFunc(MEObject* parent, bool hasArgument);
    MEDefFunc(const MEDefFunc& other, MEObject* parent);

    MESequence& Name() const { return Row(0); }
    MESequence& Argument() const { return Row(1); }
    bool HasArgument() const { return hasArgument_; }
    const FormulaFontSet& GetNameFontSet() const { return nameFonts_; }

    int GetType() const override;
    void RecognizeFunctionNames(const FormulaNotation* notation) override;
    void UnwrapSoleBrackets() override;
    int ComputeHash() const override;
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
    // The argument row is a part exactly when the element has one.
    void UseArgument(bool hasArgument);

    FormulaFontSet nameFonts_;
    bool hasArgument_;
};
