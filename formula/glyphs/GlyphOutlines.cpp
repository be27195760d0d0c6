#include "formula/glyphs/GlyphOutlines.h"

#include <array>

#include "formula/glyphs/GlyphBitmapCache.h"

namespace {

using Rings = std::span<const QuarterRing>;

// Brace pieces, 10 pixels wide: rings 2 pixels thick around the piece's corners; a right piece
// is the left one mirrored.
constexpr QuarterRing kUpLeft[] = {{10, 10, 8, 10, -1, -1}};
constexpr QuarterRing kCentreLeft[] = {{0, 0, 8, 10, 1, 1}, {0, 20, 8, 10, 1, -1}};
constexpr QuarterRing kDownLeft[] = {{10, 0, 8, 10, -1, 1}};
constexpr QuarterRing kUpRight[] = {{0, 10, 8, 10, 1, -1}};
constexpr QuarterRing kCentreRight[] = {{10, 0, 8, 10, -1, 1}, {10, 20, 8, 10, -1, -1}};
constexpr QuarterRing kDownRight[] = {{0, 0, 8, 10, 1, 1}};
// Corner arcs of horizontal brackets, in the top-left 5 x 5 of their pieces.
constexpr QuarterRing kSmallUp[] = {{5, 5, 3, 5, -1, -1}};
constexpr QuarterRing kSmallDown[] = {{5, 0, 3, 5, -1, 1}};
constexpr QuarterRing kSmallUpRight[] = {{0, 5, 3, 5, 1, -1}};
constexpr QuarterRing kSmallDownRight[] = {{0, 0, 3, 5, 1, 1}};

// By glyph index from the cache's first; the summation sign is no ring.
constexpr std::array<Rings, GlyphBitmapCache::kLastGlyph - GlyphBitmapCache::kFirstGlyph + 1>
    kOutlines = {Rings(kUpLeft),
                 Rings(kCentreLeft),
                 Rings(kDownLeft),
                 Rings(kUpRight),
                 Rings(kCentreRight),
                 Rings(kDownRight),
                 Rings(),
                 Rings(kSmallUp),
                 Rings(kSmallDown),
                 Rings(kSmallUpRight),
                 Rings(kSmallDownRight)};

}  // namespace

std::span<const QuarterRing> GlyphOutline(int glyph) {
    if (glyph < GlyphBitmapCache::kFirstGlyph || glyph > GlyphBitmapCache::kLastGlyph) return {};
    return kOutlines[static_cast<size_t>(glyph - GlyphBitmapCache::kFirstGlyph)];
}
