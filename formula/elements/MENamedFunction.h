#pragma once

#include <cstdint>
#include <string>

#include "formula/frame/MECompound.h"
#include "formula/glyphs/ElementFonts.h"
#include "formula/glyphs/FormulaFontSet.h"

class MEPower;

// What the function elements that show a name share (the logarithm with a base, the common and
// natural logarithms, the trigonometric functions): the name text and the fonts it is drawn
// in, a power held first whose exponent is the function's own (sin²x), and an argument held
// last. A power typed right after such an element goes into its exponent.
//
// The power, and a bracketed argument, are elements rather than rows: a move that leaves their
// inner row stops on the place before them. Horizontal moves therefore step through them as
// through rows: Left moves twice and takes one step back, Right that lands on one of them goes
// on into it.
class MENamedFunction : public MECompound {
public:
    MEPower& GetPower() const;
    // The argument: a row, or the brackets around it.
    MEObject& GetArgument() const { return *StoredPart(Shape().parts - 1); }
    // The power's width when its exponent holds anything; an empty exponent takes no room.
    int GetPowerWidth() const;
    const std::u16string& GetName() const { return name_; }
    const FormulaFontSet& GetNameFontSet() const { return nameFonts_; }

    // The name and where it was last measured and placed.
    struct NameInfo {
        std::u16string name;
        int width, height, descent;
        int top;
    };
    NameInfo GetNameInfo() const;

    bool IsFunctionName() const override;
    // The exponent of its power.
    MESequence* GetScript(Script script) const override;
    bool MoveLeft(bool select) override;
    bool MoveRight(bool select) override;

protected:
    static constexpr int kPower = 0;

    // Makes the power and a bracketed argument for a class that holds them.
    static std::unique_ptr<MEObject> MakePower(MEObject* element);
    static std::unique_ptr<MEObject> MakeRoundBrackets(MEObject* element);

    MENamedFunction(MEObject* parent, const Compound::CompoundShape& shape, PartMaker makePart,
                    std::u16string name);
    MENamedFunction(const MENamedFunction& other, MEObject* parent);

    // The row the argument's text stands in: the argument itself, or the brackets' content.
    MESequence& ArgumentRow() const;

    // Builds the name fonts from the formula's and measures the name in one entry.
    ElementFonts::TextBox MeasureName(DeviceContext& dc, const FormulaFontSet& fonts,
                                      const ElementFonts::Variant& first,
                                      const ElementFonts::Variant& second, int entry);
    // Draws the name in one entry of the name fonts, in the device context's text colour.
    void DrawName(DeviceContext& dc, int entry, int x, int top);

    // The name as the low byte of each unit; reading widens each byte as the class's record
    // says.
    bool WriteName(RecordWriter& writer) const;
    bool ReadName(RecordReader& reader, bool signExtend);
    // The power's and a bracketed argument's records open with their own tags.
    bool ReadPart(int storageIndex, RecordReader& reader, int version, bool layout) override;
    // A record without a marker before the power: the byte read where the marker could stand
    // is the power's tag.
    void TakePowerTag(uint8_t tag) { pendingPowerTag_ = tag; }

    std::u16string name_;
    FormulaFontSet nameFonts_;
    int nameTop_ = 0;
    int nameWidth_ = 0;
    int nameHeight_ = 0;
    int nameDescent_ = 0;

private:
    int pendingPowerTag_ = -1;
};
