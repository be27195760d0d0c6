#pragma once

#include <cstdint>
#include <initializer_list>

#include "formula/frame/MECompound.h"
#include "formula/glyphs/FormulaFontSet.h"

// The shape of a power or an index: one row, left without clearing the selection; Delete
// before the element deletes inside the row; nothing is copied into a list from it; of the
// Here requests only insertions and pastes before the element reach the row, and a ready
// element as the class says.
constexpr Compound::CompoundShape SingleScriptShape(uint8_t tag, Compound::HereRule insertObject) {
    using namespace Compound;
    CompoundShape shape = SinglePart(tag, Before());
    shape.activeToEveryPart = true;
    shape.deleteIntoFirstPart = true;
    shape.copyToActivePart = false;
    shape.here = HereRules::All(HereRule::kIgnore)
                     .With({Here::kInsert, Here::kPaste}, HereRule::kParentBeforeElement)
                     .With({Here::kInsertObject}, insertObject);
    return shape;
}

// What the three script elements (power, index, power with index) share. A script does not own
// its base: the base is the element before it in its row, against which it measures itself, so
// that an exponent sits over the base's top and an index hangs below its baseline. Its rows are
// measured and drawn with a reduced copy of the formula's fonts.
class MEScript : public MECompound {
public:
    // The fonts the script rows were last measured with (the Word export measures script text
    // with them).
    const FormulaFontSet& GetScriptFontSet() const { return scriptFonts_; }
    // Distance from the element's left edge to its rows, set by Measure.
    int GetGap() const { return gap_; }

    void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) override;

protected:
    // What a script measures against.
    struct Surroundings {
        int baseHeight;   // H: the base's height, or the current font's
        int baseDescent;  // D: the base's descent, or the current font's
        int lineHeight;   // h: the height of the font selected once the rows are measured
    };

    MEScript(MEObject* parent, const Compound::CompoundShape& shape);
    MEScript(const MEScript& other, MEObject* parent);

    // Reads the base, rebuilds the script fonts from the formula's and measures the rows with
    // them, in the order given.
    Surroundings MeasureRows(DeviceContext& dc, const FormulaFontSet& fonts,
                             const FormulaNotation* notation,
                             std::initializer_list<MESequence*> rows);
    // The gap for the first row measured: a tenth of its height.
    static int GapFor(const MESequence& row);

    // The script fonts, first of the class's layout fields.
    bool WriteScriptFonts(RecordWriter& writer, bool layout) const;
    bool ReadScriptFonts(RecordReader& reader, bool layout);

    FormulaFontSet scriptFonts_;
    int gap_ = 0;
};
