/*
 * Scales dialog units to pixels for a 6 by 13 pixel character: 40 units across become 40 * 6 / 4 =
 * 60, and 16 down become 16 * 13 / 8 = 26.
 */
#include "shell/DialogUnits.h"

#include "platform/MulDiv.h"

namespace {

constexpr int kCharWidth = 6;
constexpr int kCharHeight = 13;

int Across(int units) {
    return MulDiv(units, kCharWidth, 4);
}

int Down(int units) {
    return MulDiv(units, kCharHeight, 8);
}

}  // namespace

QRect PixelsOf(const DialogRect& units) {
    return QRect(Across(units.x), Down(units.y), Across(units.width), Down(units.height));
}

QSize PixelsOf(int widthUnits, int heightUnits) {
    return QSize(Across(widthUnits), Down(heightUnits));
}
