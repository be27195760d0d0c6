#pragma once

#include <cstdint>

#include "formula/frame/MECompound.h"
#include "formula/frame/RadicalSign.h"
#include "formula/glyphs/FormulaFontSet.h"

// The n-th root: a degree in reduced size left of the radical sign, and the radicand under
// it. The caret walks the degree first, although the radicand is held first.
class MENRoot : public MECompound {
public:
    static constexpr uint8_t kRecordTag = 'R';

    explicit MENRoot(MEObject* parent);
    MENRoot(const MENRoot& other, MEObject* parent);

    MESequence& Radicand() const { return Row(0); }
    MESequence& Degree() const { return Row(1); }
    const RadicalSign& GetSign() const { return sign_; }
    const FormulaFontSet& GetScriptFontSet() const { return scriptFonts_; }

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

private:
    RadicalSign sign_;
    FormulaFontSet scriptFonts_;
};
