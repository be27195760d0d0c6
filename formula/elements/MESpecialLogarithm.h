#pragma once

#include <cstdint>
#include <string>

#include "formula/elements/MENamedFunction.h"

// A function element: a named function without a base, its exponent and its argument. This
// class is the common logarithm (type code 17) and the natural logarithm (18), with the
// argument in round brackets; METrigFunc builds the trigonometric functions on it. The name
// comes from the formula's notation.
class MESpecLogarithm : public MENamedFunction {
public:
    static constexpr uint8_t kRecordTag = 'l';

    // The caret walks the exponent, then the argument; Up and Down always leave the element.
    static constexpr Compound::CompoundShape FunctionShape(uint8_t tag) {
        using namespace Compound;
        CompoundShape shape;
        shape.tag = tag;
        shape.parts = 2;
        shape.caretOrder = {kPower, 1};
        shape.recordOrder = {kPower, 1};
        shape.findOrder = {kPower, 1};
        //                           from the exponent  from the argument
        shape.exits.left = FromParts({Before(), EnterEnd(1)});
        shape.exits.right = FromParts({EnterStart(2), ToParent()}, EnterStart(1));
        shape.exits.up = FromParts({ToParent(), ToParent()});
        shape.exits.down = FromParts({ToParent(), ToParent()});
        shape.exits.end = FromParts({Keep(2), ToParentEnd()}, Keep(2));
        shape.here = HereRules::All(HereRule::kIgnore);
        return shape;
    }

    // The numbers in which the function elements' layouts differ.
    struct Geometry {
        // Room above and below the argument.
        int margin;
        // The width beyond the argument, the power and the name.
        int extraWidth;
        // How far left of the element's right edge the parent row stops handing it points.
        int hitInset;
        // From the name's end to the argument, with an empty exponent.
        int argumentGap;
        // The entry of the name fonts the name is measured and drawn in.
        int nameEntry;
        // Whether the Latin entry of the name fonts is made upright.
        bool uprightLatin;
        // The last columns that leave the element on its right.
        int rightZone;
    };

    MESpecLogarithm(MEObject* parent, int code, std::u16string name);
    MESpecLogarithm(const MESpecLogarithm& other, MEObject* parent);

    int GetReserved() const { return reserved_; }

    int GetType() const override;
    // The name becomes the notation's name of the element's type code; then the parts.
    void ApplyDivisionSign(const FormulaNotation* notation) override;
    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) override;
    int HitTest(int x, int y, bool extend) override;
    std::unique_ptr<MEObject> Clone() const override;

protected:
    MESpecLogarithm(MEObject* parent, const Compound::CompoundShape& shape,
                    const Geometry& geometry, PartMaker makePart, int code, std::u16string name);

    // Where the name's top stands, given the element's top and the argument's ascent.
    virtual int64_t NameTop(int y, int argumentAscent) const;
    // With layout: reserved, the name, its four numbers and the name fonts.
    bool WriteLayoutFields(RecordWriter& writer) const;
    bool ReadLayoutFields(RecordReader& reader, bool signExtendName);
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;

    int code_;
    int reserved_ = 0;

private:
    static std::unique_ptr<MEObject> MakePart(int storageIndex, MEObject* element);

    const Geometry* geometry_;
};
