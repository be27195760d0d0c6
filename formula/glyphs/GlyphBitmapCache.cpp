/*
 * Keeps one memory device context for each glyph, with its artwork selected as long as the cache
 * holds it. The constructor makes the contexts before loading, since loading selects into them.
 * The bitmap a context gives up doubles as the mark of a loaded slot, so a second load skips that
 * slot.
 */
#include "formula/glyphs/GlyphBitmapCache.h"

#include "formula/glyphs/GlyphArtwork.h"
#include "platform/RasterDeviceContext.h"

namespace {

// The artwork of each glyph, by index from 3 on.
constexpr const char* kGlyphNames[] = {
    "upgalka",          "centergalka",     "downgalka",         "uprightgalka",
    "centerrightgalka", "downrightgalka",  "sumsymbol",         "smalluparc",
    "smalldownarc",     "smalluprightarc", "smalldownrightarc",
};
// Indexes 3 to 13 make eleven slots; a name added or dropped without moving the bounds stops the
// build.
static_assert(std::size(kGlyphNames) ==
              GlyphBitmapCache::kLastGlyph - GlyphBitmapCache::kFirstGlyph + 1);

}  // namespace

GlyphBitmapCache::GlyphBitmapCache() {
    for (Glyph& glyph : glyphs_) glyph.dc = std::make_unique<RasterDeviceContext>();
    LoadBitmaps();
}

GlyphBitmapCache::~GlyphBitmapCache() {
    ReleaseBitmaps();
}

GlyphBitmapCache& GlyphBitmapCache::Instance() {
    static GlyphBitmapCache cache;
    return cache;
}

void GlyphBitmapCache::LoadBitmaps() {
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        Glyph& glyph = glyphs_[i];
        if (glyph.previous) continue;  // already loaded
        if (BitmapPtr bitmap = LoadGlyphArtwork(kGlyphNames[i])) {
            glyph.previous = glyph.dc->SelectBitmap(std::move(bitmap));
        }
    }
}

DeviceContext* GlyphBitmapCache::GetDC(int index) const {
    if (index < kFirstGlyph || index > kLastGlyph) return nullptr;
    // Index 9 reads slot 6, the summation sign.
    return glyphs_[static_cast<size_t>(index - kFirstGlyph)].dc.get();
}

void GlyphBitmapCache::ReleaseBitmaps() {
    for (Glyph& glyph : glyphs_) {
        if (glyph.previous) glyph.dc->SelectBitmap(std::move(glyph.previous));
        // An empty pointer lets LoadBitmaps fill the slot again.
        glyph.previous.reset();
    }
}
