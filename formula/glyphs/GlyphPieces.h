#pragma once

#include <span>

#include "platform/WinTypes.h"

class DeviceContext;

// A piece of a glyph of the glyph bitmap cache, placed in a drawing assembled from such pieces
// (the curved ends of braces, brackets and matrix corners).
struct GlyphPiece {
    int glyph;  // the cache's index
    int x;      // where it goes in the assembled bitmap
    int y;
    int width;  // how much of the glyph, from its top-left corner
    int height;
};

// Combines the pieces into a white bitmap of width x height on a memory context made from dc
// (ink on white: SRCAND), turns every black pixel into the colour and copies the bitmap onto dc
// at (left, top). A printer takes the pieces made of rings as curves in the colour instead, the
// same shapes smooth at its resolution. False, with nothing drawn, when no memory context can be
// made or the bitmap would be empty or larger than any drawing needs.
bool DrawGlyphPieces(DeviceContext& dc, int left, int top, int width, int height,
                     std::span<const GlyphPiece> pieces, COLORREF color);
