#pragma once

#include <array>
#include <memory>

#include "platform/DeviceContext.h"

// Small drawn pieces that formula elements copy onto the page (brace ends and middles, corner
// arcs, the summation sign), each selected into a memory device context of its own so that
// drawing code can use it directly as the source of BitBlt, StretchBlt or TransparentBlt.
// Users never select anything else into those contexts.
//
// Glyphs by index: 3 to 5 upper end, middle and lower end of a left brace; 6 to 8 the same of a
// right brace; 9 the summation sign (31 x 49); 10 to 13 the upper-left, lower-left, upper-right
// and lower-right corner arcs.
class GlyphBitmapCache {
public:
    static constexpr int kFirstGlyph = 3;
    static constexpr int kLastGlyph = 13;

    // Makes the device contexts and loads the bitmaps.
    GlyphBitmapCache();
    ~GlyphBitmapCache();
    GlyphBitmapCache(const GlyphBitmapCache&) = delete;
    GlyphBitmapCache& operator=(const GlyphBitmapCache&) = delete;

    // The one cache of the program, made on first use and kept until exit.
    static GlyphBitmapCache& Instance();

    // Selects each glyph's bitmap into its own memory context, keeping the bitmap the context
    // held before. A glyph that cannot be loaded leaves its context with that one-pixel bitmap,
    // from which nothing visible is copied.
    void LoadBitmaps();
    // The device context of a glyph; null for an index outside 3 to 13.
    DeviceContext* GetDC(int index) const;
    // Selects the kept bitmaps back into their contexts.
    void ReleaseBitmaps();

private:
    struct Glyph {
        std::unique_ptr<DeviceContext> dc;
        BitmapPtr previous;
    };
    std::array<Glyph, kLastGlyph - kFirstGlyph + 1> glyphs_;
};
