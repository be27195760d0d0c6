#pragma once

#include <cstdint>

#include "formula/frame/MECompound.h"

// The absolute value: a row between two vertical bars. An absolute value whose only content is
// another one (a norm) sets its bars close to the inner ones.
class MEAbs : public MECompound {
public:
    static constexpr uint8_t kRecordTag = 'A';

    explicit MEAbs(MEObject* parent);
    MEAbs(const MEAbs& other, MEObject* parent);

    MESequence& Content() const { return Row(0); }
    // Whether the content is exactly one absolute value.
    bool IsNested() const;

    int GetType() const override;
    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) override;
    int HitTest(int x, int y, bool extend) override;
    std::unique_ptr<MEObject> Clone() const override;

private:
    // The bars' distance from each other's edges: 2 nested, 8 otherwise.
    int Margin() const;
};
