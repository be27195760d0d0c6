/*
 * Builds the fonts a new plot starts with and converts their stored heights to layout pixels.
 */
#include "pictures/PlotFonts.h"

#include <algorithm>
#include <string_view>

#include "platform/MulDiv.h"

namespace Editor {

namespace {

constexpr int kFontDpi = 300;
constexpr int kLayoutDpi = 96;

LOGFONTW PlotFont(std::u16string_view face, int points) {
    LOGFONTW font;
    // Negative means character height without internal leading; 19 points give -79, which
    // PlotFontPixels turns into -25.
    font.lfHeight = -MulDiv(points, kFontDpi, 72);
    font.lfCharSet = DEFAULT_CHARSET;
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return font;
}

}  // namespace

void SetPlotFonts(FormulaFontSet& fonts) {
    fonts.SetPair(PlotFont(u"Times New Roman", 19), PlotFont(u"Arial", 12));
}

int32_t PlotFontPixels(int32_t storedHeight) {
    return MulDiv(storedHeight, kLayoutDpi, kFontDpi);
}

}  // namespace Editor
