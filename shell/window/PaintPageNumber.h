#pragma once

#include <string>

#include "platform/WinTypes.h"

class DeviceContext;

// "- n -": the page number as the screen and the printed pages show it.
std::u16string PageNumberText(int number);

// Draws the page number with its top-left corner at (x, y) in the default text face, its height
// the default text size times scale, in the given colours; the context's font and colours are
// put back afterwards.
void DrawPageNumber(DeviceContext& dc, int x, int y, double scale, COLORREF textColor,
                    COLORREF backColor, int number);
