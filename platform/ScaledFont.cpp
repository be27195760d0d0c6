/*
 * Resolves a font description to a face file, computes its Windows-style metrics from the font's
 * tables, and maps text to glyphs, advances and masks. Get shares instances by normalized
 * description. GlyphFor tries the primary face, then a fallback, then the missing-glyph box, and
 * remembers the outcome. Faces, glyphs and masks are added lazily inside const methods without
 * locks, which is why instances must stay on one thread.
 */
#include "platform/ScaledFont.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/LogFont.h"
#include "platform/Utf16.h"

namespace {

// Size of a font description when lfHeight is 0: GDI's default of 12 points at 96 dpi.
constexpr double kDefaultEmPixels = 16.0;
// Larger heights are drawn and measured at this size: no page shows a bigger character, and
// glyph masks stay small.
constexpr int kMaxHeightPixels = 4096;

struct LogFontHash {
    // Every byte of the struct is hashed, so keys that LogFontEqual calls equal must also match
    // byte for byte. Get looks up only normalized descriptions.
    size_t operator()(const LOGFONTW& font) const {
        return std::hash<std::string_view>()(
            std::string_view(reinterpret_cast<const char*>(&font), sizeof font));
    }
};

struct LogFontEqual {
    bool operator()(const LOGFONTW& a, const LOGFONTW& b) const {
        return SameNormalizedLogFont(a, b);
    }
};

}  // namespace

std::shared_ptr<const ScaledFont> ScaledFont::Get(const LOGFONTW& font) {
    // Entries stay until the thread ends, even when no device context holds them any longer.
    static thread_local std::unordered_map<LOGFONTW, std::shared_ptr<const ScaledFont>, LogFontHash,
                                           LogFontEqual>
        cache;
    const LOGFONTW key = NormalizedLogFont(font);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, std::make_shared<ScaledFont>(key)).first;
    return it->second;
}

ScaledFont::ScaledFont(const LOGFONTW& font)
    : font_(NormalizedLogFont(font)),
      underline_(font.lfUnderline != 0),
      strikeOut_(font.lfStrikeOut != 0) {
    const FontFace file = FontResolver::Resolve(font_);
    // The tables do not depend on the size: read them at the default one.
    const std::unique_ptr<HintedFace> probe =
        file.path.empty() ? nullptr : HintedFace::Open(file.path, file.index, kDefaultEmPixels);
    const FaceTables vm = probe ? probe->Tables() : FaceTables{};
    // At least 1, because it is a divisor below.
    const int cellUnits = std::max(1, vm.winAscent + vm.winDescent);

    // A negative height is the em height, a positive one the cell height (ascent + descent).
    TEXTMETRICW& tm = metrics_;
    const int32_t height = std::clamp(font.lfHeight, -kMaxHeightPixels, kMaxHeightPixels);
    if (height > 0) {
        // With 2048 units per em, winAscent 1900 and winDescent 500, a height of 20 gives an em of
        // about 17.07, an ascent of 16 and a descent of 4.
        em_ = static_cast<double>(height) * vm.unitsPerEm / cellUnits;
        tm.tmAscent = static_cast<int32_t>(
            std::lround(static_cast<double>(height) * vm.winAscent / cellUnits));
        // The remainder, not a second rounding, makes the cell exactly the requested height.
        tm.tmDescent = height - tm.tmAscent;
    } else {
        em_ = height < 0 ? -static_cast<double>(height) : kDefaultEmPixels;
        const double scale = em_ / vm.unitsPerEm;
        // Rounded up, so that no glyph within the font's bounds is cut off.
        tm.tmAscent = static_cast<int32_t>(std::ceil(vm.winAscent * scale - 1e-6));
        // The small subtraction stops floating-point noise from adding a pixel: 4.0000000001 stays
        // 4, while 4.01 becomes 5.
        tm.tmDescent = static_cast<int32_t>(std::ceil(vm.winDescent * scale - 1e-6));
    }
    const double scale = em_ / vm.unitsPerEm;
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // A font whose cell is smaller than its em gets 0, not a negative leading.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - static_cast<int32_t>(std::lround(em_)));
    // The hhea descent is negative below the baseline, so subtracting it adds its size.
    const int hheaCell = vm.hheaAscent - vm.hheaDescent;
    // The line gap counts only as far as the Windows cell has not already used it up. A gap of 100
    // with cells of 2400 and 2350 leaves 50 units, about 0.78 pixels at em 32 and 2048 units,
    // rounded to 1.
    tm.tmExternalLeading = std::max(
        0, static_cast<int32_t>(std::lround((vm.lineGap - (cellUnits - hheaCell)) * scale)));
    tm.tmAveCharWidth = static_cast<int32_t>(std::lround(vm.avgCharWidth * scale));
    tm.tmMaxCharWidth = static_cast<int32_t>(std::lround(vm.maxAdvance * scale));
    tm.tmWeight = font.lfWeight <= 0 ? FW_NORMAL : font.lfWeight;
    tm.tmItalic = font.lfItalic;
    tm.tmCharSet = font.lfCharSet;

    // This must follow the computation of em_, since the face is opened at that size. The list is
    // still empty, so the primary face gets index 0, on which Face(0) relies.
    FaceIndexFor(file);
}

ScaledFont::~ScaledFont() = default;

double ScaledFont::OutlineEmPixels(int font) const {
    const FaceAtSize& face = Face(font);
    return face.hinted ? face.hinted->OutlineEmPixels() : em_;
}

int ScaledFont::FaceIndexFor(const FontFace& file) const {
    auto pos = std::find_if(faces_.begin(), faces_.end(),
                            [&](const FaceAtSize& f) { return f.file == file; });
    if (pos == faces_.end()) {
        // A face that fails to open is stored too, with a null pointer, so its index stays valid
        // and the file is not tried again.
        faces_.push_back(FaceAtSize{
            file, file.path.empty() ? nullptr : HintedFace::Open(file.path, file.index, em_)});
        pos = faces_.end() - 1;
    }
    return static_cast<int>(pos - faces_.begin());
}

ScaledFont::Glyph ScaledFont::Lookup(int font, char32_t character) const {
    const HintedFace* face = Face(font).hinted.get();
    if (!face) return Glyph{font, 0, 0};
    const uint32_t index = face->GlyphIndex(character);
    return Glyph{font, index, index != 0 ? face->Advance(index) : 0};
}

ScaledFont::Glyph ScaledFont::GlyphFor(char32_t character) const {
    // The key is the character before mapping. Misses are stored as well, so the fallback search
    // runs once per character.
    if (auto it = glyphs_.find(character); it != glyphs_.end()) return it->second;

    const CodeMapping mapping = Face(0).file.mapping;
    const char32_t mapped = MapCode(mapping, character);
    Glyph g = Lookup(0, mapped);
    // Space and control characters never start a fallback search.
    if (g.index == 0 && mapped > 0x20) {
        const FontFace fallback = FontResolver::ResolveFallback(font_, mapped);
        // The primary file has just failed to supply this character, so asking it again would gain
        // nothing.
        if (!fallback.path.empty() && fallback.path != Face(0).file.path) {
            const Glyph other = Lookup(FaceIndexFor(fallback), mapped);
            if (other.index != 0) g = other;
        }
    }
    if (g.index == 0) {
        // No font has it: the primary face's missing-glyph box, as GDI shows it.
        const HintedFace* primary = Face(0).hinted.get();
        g = Glyph{0, 0, primary ? primary->Advance(0) : 0};
    }
    glyphs_.emplace(character, g);
    return g;
}

void ScaledFont::Glyphs(std::u16string_view text, std::vector<Glyph>& out) const {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        out.push_back(GlyphFor(NextCodePoint(text, i)));
        // Keeps entries aligned with the text's units: a letter followed by a surrogate pair gives
        // three entries, the last one advancing 0.
        if (i - start == 2) out.push_back(Glyph{out.back().font, 0, 0});
    }
}

int32_t ScaledFont::Advance(std::u16string_view text) const {
    int32_t total = 0;
    for (size_t i = 0; i < text.size();) total += GlyphFor(NextCodePoint(text, i)).advance;
    return total;
}

const GlyphMask& ScaledFont::Mask(const Glyph& glyph) const {
    // The face index fills the upper half, since glyph ids repeat between faces: glyph 5 of face 1
    // is 0x100000005.
    const uint64_t key = (static_cast<uint64_t>(glyph.font) << 32) | glyph.index;
    if (auto it = masks_.find(key); it != masks_.end()) return it->second;
    const HintedFace* face = Face(glyph.font).hinted.get();
    GlyphMask mask = face ? face->Render(glyph.index) : GlyphMask{};
    // References to unordered_map elements survive rehashing, so a returned mask stays valid while
    // this object lives.
    return masks_.emplace(key, std::move(mask)).first->second;
}
