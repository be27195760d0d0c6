#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A glyph's ink as one-bit pixels, placed relative to the pen position on the baseline (top is
// negative above the baseline).
struct GlyphMask {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> ink;  // width * height, 1 where the glyph has ink
};

// The tables of a face that the text metrics are made from, in font units.
struct FaceTables {
    int unitsPerEm = 2048;
    int winAscent = 0;
    int winDescent = 0;
    int avgCharWidth = 0;
    int lineGap = 0;
    int hheaAscent = 0;
    int hheaDescent = 0;
    int maxAdvance = 0;
};

// One face of a font file at one pixel size, hinted with the font's own instructions for a
// screen without antialiasing, as FreeType's monochrome renderer shows it: glyph ids, hinted
// advances and one-bit masks all come from the same hinted outline, so they agree. Belongs to
// the thread that opened it.
class HintedFace {
public:
    // Null when the file cannot be read as a font.
    static std::unique_ptr<HintedFace> Open(const std::string& path, int index, double emPixels);
    ~HintedFace();
    HintedFace(const HintedFace&) = delete;
    HintedFace& operator=(const HintedFace&) = delete;

    const FaceTables& Tables() const { return tables_; }
    // The em in pixels that the outlines are scaled to (the hinter may round the requested one).
    double OutlineEmPixels() const { return outlineEm_; }

    // 0 when the face has no glyph for the character.
    uint32_t GlyphIndex(char32_t character) const;
    // Whole pixels.
    int32_t Advance(uint32_t glyph) const;
    GlyphMask Render(uint32_t glyph) const;

private:
    struct Handles;
    explicit HintedFace(std::unique_ptr<Handles> handles);
    bool Load(uint32_t glyph) const;

    std::unique_ptr<Handles> handles_;
    FaceTables tables_;
    double outlineEm_ = 0;
};
