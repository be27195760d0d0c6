#pragma once

#include <cstdint>
#include <string>

#include "formula/frame/MECompound.h"
#include "formula/glyphs/FormulaFontSet.h"

// A limit: the upright name "lim", a small row centred under it that holds the limit
// expression (x→∞ when the element is made), and the body whose limit is taken, on the
// formula's baseline to the right of the name. The caret walks the lower row, then the body;
// it never moves between them by Up or Down.
class MELimit : public MECompound {
public:
    static constexpr uint8_t kRecordTag = 'm';

    explicit MELimit(MEObject* parent);
    MELimit(const MELimit& other, MEObject* parent);

    MESequence& LowerRow() const { return Row(0); }
    MESequence& Body() const { return Row(1); }
    int GetReserved() const { return reserved_; }
    const FormulaFontSet& GetLimitFontSet() const { return limitFonts_; }
    const FormulaFontSet& GetNameFontSet() const { return nameFonts_; }

    // The name and where it was last measured and placed.
    struct NameInfo {
        std::u16string name;
        int width, height, descent;
        int x, y;
    };
    NameInfo GetNameInfo() const;

    int GetType() const override;
    MEObject* GetActiveOfType(int type) override;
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
    int reserved_ = 0;
    FormulaFontSet limitFonts_;
    FormulaFontSet nameFonts_;
    std::u16string name_;
    int nameX_ = 0;
    int nameY_ = 0;
    int nameWidth_ = 0;
    int nameHeight_ = 0;
    int nameDescent_ = 0;
};
