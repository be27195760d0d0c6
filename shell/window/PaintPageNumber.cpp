/*
 * Builds the page number's text and draws it in a font made anew for each call from the
 * application's default face and size, the scale argument fitting it to the device.
 */
#include "shell/window/PaintPageNumber.h"

#include "platform/DeviceContext.h"
#include "platform/LogFont.h"
#include "shell/config/AppEnvironment.h"

std::u16string PageNumberText(int number) {
    const std::string digits = std::to_string(number);
    return u"- " + std::u16string(digits.begin(), digits.end()) + u" -";
}

void DrawPageNumber(DeviceContext& dc, int x, int y, double scale, COLORREF textColor,
                    COLORREF backColor, int number) {
    const COLORREF oldText = dc.SetTextColor(textColor);
    const COLORREF oldBack = dc.SetBkColor(backColor);
    // A product with a fractional factor truncates toward zero.
    const int height = static_cast<int>(AppEnvironment::GetDefaultTextFontSize() * scale);
    // A default size of 10 at scale 1.6 gives 16, passed on as -16: a negative LOGFONT height asks
    // for character height, not cell height.
    const LOGFONTW font = MakeLogFont(AppEnvironment::GetDefaultTextFontName(), -height);
    {
        FontSelection selection(dc, font);
        dc.TextOut(x, y, PageNumberText(number));
    }
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
}
