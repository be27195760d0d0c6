#pragma once

#include <cstdint>

#include "formula/frame/MECompound.h"
#include "formula/frame/RadicalSign.h"

// The square root: a radical sign over the radicand. It keeps the room a reduced "2" would
// take as a degree, so that it has nearly the shape of an n-th root with a one-character
// degree.
class MERoot : public MECompound {
public:
    static constexpr uint8_t kRecordTag = 'r';

    explicit MERoot(MEObject* parent);
    MERoot(const MERoot& other, MEObject* parent);

    MESequence& Radicand() const { return Row(0); }
    const RadicalSign& GetSign() const { return sign_; }
    int GetDegreeWidth() const { return degreeWidth_; }
    int GetDegreeHeight() const { return degreeHeight_; }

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
    int degreeWidth_ = 0;
    int degreeHeight_ = 0;
};
