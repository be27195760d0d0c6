#pragma once

#include <QRawFont>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/FontResolver.h"
#include "platform/WinTypes.h"

// A font description made concrete: its file at a pixel size, the metrics Windows would report
// for it, and each character's glyph and integer advance. The same files serve measuring and
// drawing, so both always agree. Instances belong to one thread (Get keeps a cache per thread).
class ScaledFont {
public:
    struct Glyph {
        int font = 0;          // 0 the primary face, higher numbers its fallbacks
        uint32_t index = 0;    // glyph id in that face; 0 for no glyph
        int32_t advance = 0;   // pixels; the second unit of a surrogate pair advances 0
    };

    static const ScaledFont& Get(const LOGFONTW& font);

    const TEXTMETRICW& Metrics() const { return metrics_; }
    const FontFace& Face() const { return face_; }
    double EmPixels() const { return em_; }
    bool Underline() const { return underline_; }
    bool StrikeOut() const { return strikeOut_; }

    // One entry per UTF-16 unit of the text.
    void Glyphs(std::u16string_view text, std::vector<Glyph>& out) const;
    int32_t Advance(std::u16string_view text) const;
    const QRawFont& Raw(int font) const { return raws_[static_cast<size_t>(font)]; }

    // A glyph's ink as one-bit pixels, placed relative to the pen position on the baseline.
    // Rendered once from the outline, without antialiasing, and kept.
    struct Mask {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> ink;  // width * height, 1 where the glyph has ink
    };
    const Mask& GlyphMask(const Glyph& glyph) const;

    explicit ScaledFont(const LOGFONTW& font);

private:
    Glyph GlyphFor(char32_t character) const;

    LOGFONTW font_;
    FontFace face_;
    double em_ = 0;
    bool underline_ = false;
    bool strikeOut_ = false;
    TEXTMETRICW metrics_;
    mutable std::vector<QRawFont> raws_;
    mutable std::vector<std::string> rawPaths_;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
    mutable std::unordered_map<uint64_t, Mask> masks_;
};
