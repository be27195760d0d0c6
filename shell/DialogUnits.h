#pragma once

#include <QRect>

// Dialog templates are laid out in dialog units of their 8-point font: a quarter of the average
// character width across, an eighth of the character height down.
struct DialogRect {
    int x;
    int y;
    int width;
    int height;
};

// The pixels of the dialog units, with the font's average character of 6 x 13 pixels.
QRect PixelsOf(const DialogRect& units);
QSize PixelsOf(int widthUnits, int heightUnits);
