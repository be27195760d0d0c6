/*
 * Derives fonts from entries 0 and 1 of a formula's set and measures text in a given font.
 * BuildPair passes each entry through Varied and stores both results in another set.
 */
#include "formula/glyphs/ElementFonts.h"

#include "formula/glyphs/FormulaFontSet.h"
#include "platform/DeviceContext.h"
#include "platform/LogFont.h"

namespace ElementFonts {

LOGFONTW Varied(const LOGFONTW& font, const Variant& variant) {
    LOGFONTW out = font;
    if (!variant.face.empty()) SetFaceName(out, variant.face);
    // The sign of lfHeight survives the scaling: -15 at a factor of 0.5 gives -7.5 and is stored
    // as -7.
    out.lfHeight = static_cast<int32_t>(out.lfHeight * variant.heightFactor);
    if (variant.italic != Variant::kKeep) out.lfItalic = static_cast<uint8_t>(variant.italic);
    if (variant.weight != Variant::kKeep) out.lfWeight = variant.weight;
    if (variant.charSet != Variant::kKeep) out.lfCharSet = static_cast<uint8_t>(variant.charSet);
    return out;
}

void BuildPair(FormulaFontSet& out, const FormulaFontSet& fonts, const Variant& first,
               const Variant& second) {
    LOGFONTW entry0;
    LOGFONTW entry1;
    fonts.GetAt(0, entry0);
    fonts.GetAt(1, entry1);
    out.SetPair(Varied(entry0, first), Varied(entry1, second));
}

TextBox Measure(DeviceContext& dc, const LOGFONTW& font, std::u16string_view text) {
    // The metrics must be read while this selection lives, since they describe whichever font is
    // selected.
    FontSelection selection(dc, font);
    const SIZE extent = dc.GetTextExtentPoint32(text);
    TEXTMETRICW tm;
    dc.GetTextMetrics(tm);
    return TextBox{extent.cx, extent.cy, tm.tmAscent, tm.tmDescent};
}

}  // namespace ElementFonts
