#pragma once

#include <cstdint>

#include "formula/frame/MEScript.h"

// A subscript: an index row hanging below the baseline of the element before it (x₁).
class MEIndex : public MEScript {
public:
    static constexpr uint8_t kRecordTag = 'I';

    explicit MEIndex(MEObject* parent);
    MEIndex(const MEIndex& other, MEObject* parent);

    MESequence& Index() const { return Row(0); }
    // How far the index row reaches below the element's own bottom.
    int GetShift() const { return shift_; }

    int GetType() const override;
    MESequence* GetScript(Script script) const override;
    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    int HitTest(int x, int y, bool extend) override;
    std::unique_ptr<MEObject> Clone() const override;

protected:
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;

private:
    int shift_ = 0;
};
