#pragma once

#include <cstdint>
#include <string_view>

#include "platform/WinTypes.h"

class DeviceContext;
class FormulaFontSet;

// The fonts elements make from the formula's two fonts for what they draw themselves (the sign
// of a big operator, the name of a function), and measuring a text in one of them.
namespace ElementFonts {

constexpr std::u16string_view kTimesNewRoman = u"Times New Roman";
constexpr std::u16string_view kLucidaSansUnicode = u"Lucida Sans Unicode";

// A change to one font; every field left at kKeep stays as the formula's font has it.
struct Variant {
    static constexpr int kKeep = -1;

    std::u16string_view face;   // empty: keep
    double heightFactor = 1.0;  // the product truncated toward zero
    int italic = kKeep;
    int weight = kKeep;
    int charSet = kKeep;
};

LOGFONTW Varied(const LOGFONTW& font, const Variant& variant);

// Sets out to entries 0 and 1 of fonts, each changed as its variant says.
void BuildPair(FormulaFontSet& out, const FormulaFontSet& fonts, const Variant& first,
               const Variant& second);

// The extent of a text and the metrics of the font it was measured in.
struct TextBox {
    int width = 0;    // cx of the extent
    int height = 0;   // cy of the extent
    int ascent = 0;   // tmAscent
    int descent = 0;  // tmDescent
};

// Measures the text in the font, selected for the measuring only.
TextBox Measure(DeviceContext& dc, const LOGFONTW& font, std::u16string_view text);

}  // namespace ElementFonts
