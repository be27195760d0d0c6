#pragma once

#include <cstdint>
#include <vector>

#include "platform/GdiTypes.h"

class QImage;

namespace platformtest {

// A rectangle of ink; right and bottom exclusive.
struct Piece {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// The ink of an area as a grid of 0/1 (coordinates relative to the area), with its 8-connected
// pieces.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> cells;
    std::vector<Piece> pieces;

    bool At(int x, int y) const;
    // The box around all pieces; empty when there is no ink.
    Piece Box() const;
    // The longest unbroken run of ink along any row (or, with columns, any column).
    int LongestRun(bool columns) const;
    int RunsInRow(int y) const;
};

// Ink is every pixel darker than middle grey, as a one-bit screen or a bilevel rendering of a
// page shows black text.
Ink InkIn(const QImage& image, const RECT& area);
Ink InkIn(const Bitmap& bitmap, const RECT& area);

// "=" as it must look at any size: two separate bars, one above the other, each wider than high.
bool TwoSeparateBars(const Ink& ink);

}  // namespace platformtest
