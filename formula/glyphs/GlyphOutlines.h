#pragma once

#include <span>

// The glyph pieces that are quarter rings (the ends and middle points of braces, the corner
// arcs) as outlines: a printer draws them as curves, which print smooth at any resolution, where
// the screen copies their bitmaps. They are the rings that resources/glyphs/make-glyphs.py draws
// the bitmaps from: the ink is every pixel whose centre lies in a ring.
struct QuarterRing {
    // The centre, on the piece's pixel edges, and the radii.
    int cx;
    int cy;
    int inner;
    int outer;
    // The quarter: the signs of x and y from the centre, y growing downward.
    int sx;
    int sy;
};

// The rings of a glyph of the glyph bitmap cache; none for a glyph not drawn from rings (the
// summation sign) or outside the cache.
std::span<const QuarterRing> GlyphOutline(int glyph);
