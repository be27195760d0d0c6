#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/FontResolver.h"
#include "platform/HintedFace.h"
#include "platform/WinTypes.h"

// A font description made concrete: its file at a pixel size, the metrics Windows would report
// for it, and each character's glyph, hinted integer advance and one-bit mask. The same hinted
// outlines serve measuring and drawing, so both always agree. An instance belongs to one thread:
// Get keeps one per description and thread.
class ScaledFont {
public:
    struct Glyph {
        int font = 0;         // 0 the primary face, higher numbers its fallbacks
        uint32_t index = 0;   // glyph id in that face; 0 for no glyph
        int32_t advance = 0;  // pixels; the second unit of a surrogate pair advances 0
    };

    // Device contexts keep the font they resolved for as long as it stays selected.
    static std::shared_ptr<const ScaledFont> Get(const LOGFONTW& font);

    explicit ScaledFont(const LOGFONTW& font);
    ~ScaledFont();
    ScaledFont(const ScaledFont&) = delete;
    ScaledFont& operator=(const ScaledFont&) = delete;

    const TEXTMETRICW& Metrics() const { return metrics_; }
    double EmPixels() const { return em_; }
    bool Underline() const { return underline_; }
    bool StrikeOut() const { return strikeOut_; }

    // One entry per UTF-16 unit of the text.
    void Glyphs(std::u16string_view text, std::vector<Glyph>& out) const;
    int32_t Advance(std::u16string_view text) const;

    // Rendered once, on first use, and kept.
    const GlyphMask& Mask(const Glyph& glyph) const;

    // The file of a face (0 the primary one) and the em its outlines are drawn at, for output
    // that draws the outlines themselves.
    const FontFace& FaceFile(int font) const { return Face(font).file; }
    double OutlineEmPixels(int font) const;

private:
    struct FaceAtSize {
        FontFace file;
        std::unique_ptr<HintedFace> hinted;  // null when the file cannot be read
    };

    const FaceAtSize& Face(int font) const { return faces_[static_cast<size_t>(font)]; }
    int FaceIndexFor(const FontFace& file) const;
    Glyph GlyphFor(char32_t character) const;
    Glyph Lookup(int font, char32_t character) const;

    LOGFONTW font_;
    double em_ = 0;
    bool underline_ = false;
    bool strikeOut_ = false;
    TEXTMETRICW metrics_;
    mutable std::deque<FaceAtSize> faces_;  // grows; references stay valid
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
    mutable std::unordered_map<uint64_t, GlyphMask> masks_;
};
