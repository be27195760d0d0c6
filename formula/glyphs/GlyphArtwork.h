#pragma once

#include <string_view>

#include "platform/GdiTypes.h"

// The drawn pieces of formulas are our own artwork, kept as plain PBM text (P1, 1 is ink) in
// resources/glyphs and compiled into the library.
struct GlyphArtworkEntry {
    const char* name;  // the file name without its extension
    const char* text;
};
// Ends with an entry whose name is null.
extern const GlyphArtworkEntry kGlyphArtwork[];

// The named piece, black ink on white; names match without regard to case. Null when there is
// no such piece or its text is malformed.
BitmapPtr LoadGlyphArtwork(std::string_view name);

// A plain PBM image: "P1", width, height, then one 0 or 1 per pixel, row after row; '#' starts
// a comment that runs to the end of its line. Null when malformed or larger than 4096 x 4096.
BitmapPtr ParsePlainPbm(std::string_view text);
