/*
 * Itemizes, shapes and finds line breaks for real fonts, with FriBidi, HarfBuzz, FreeType and ICU.
 * Itemize works out one level and one script per UTF-16 unit and starts an item where either
 * changes or a paragraph ends. Shape takes the font selected in the device context from a cache,
 * shapes with its first face and, if that lacks characters, tries one fallback face for the whole
 * run. The FreeType library, font cache, shaping buffer, mapped text and break iterator are kept
 * per thread, so they need no locks.
 */
#include "platform/ScriptHarfBuzzEngine.h"

#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "platform/LogFont.h"
#include "platform/ScaledFont.h"
#include "platform/ScriptCodes.h"
#include "platform/SymbolEncoding.h"
#include "platform/Utf16.h"

namespace {

constexpr char16_t kParagraphEnd = 13;

// --- Levels.

// Text without a right-to-left letter or a directional control has every level 0, and the
// bidirectional algorithm need not run over it.
bool MayNeedBidi(std::u16string_view text) {
    // Letters beyond U+FFFF are recognised by their high surrogate alone: 0xD802 and 0xD803 cover
    // U+10800 to U+10FFF, 0xD83A and 0xD83B cover U+1E800 to U+1EFFF. A needless yes costs only
    // time, but a wrong no would leave right-to-left text at level 0.
    for (char16_t c : text) {
        if ((c >= 0x0590 && c <= 0x08FF) || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
            (c >= 0x2066 && c <= 0x2069) || (c >= 0xFB1D && c <= 0xFDFF) ||
            (c >= 0xFE70 && c <= 0xFEFF) || c == 0xD802 || c == 0xD803 || c == 0xD83A ||
            c == 0xD83B) {
            return true;
        }
    }
    return false;
}

// The levels of one paragraph with a left-to-right base, one per UTF-16 unit.
void ParagraphLevels(std::u16string_view text, int* levels) {
    std::vector<FriBidiChar> chars;
    // FriBidi works on code points, the callers on UTF-16 units; this holds the first unit of each
    // code point. A letter, a surrogate pair and a letter give 0,1,3, and the level of the pair is
    // written to units 1 and 2.
    std::vector<size_t> unitOf;
    chars.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unitOf.push_back(i);
        chars.push_back(NextCodePoint(text, i));
    }
    const auto count = static_cast<FriBidiStrIndex>(chars.size());
    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    std::vector<FriBidiLevel> out(chars.size());
    fribidi_get_bidi_types(chars.data(), count, types.data());
    // The bracket types are derived from the bidirectional types, so those must be filled first.
    fribidi_get_bracket_types(chars.data(), count, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_LTR;
    // A result of 0 means failure; the levels then stay as the caller set them, which is 0
    // throughout.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &base,
                                            out.data()) == 0) {
        return;
    }
    for (size_t k = 0; k < chars.size(); ++k) {
        const size_t end = k + 1 < chars.size() ? unitOf[k + 1] : text.size();
        for (size_t u = unitOf[k]; u < end; ++u) levels[u] = out[k];
    }
}

// Levels of the whole text: each 13 ends a paragraph and keeps level 0.
std::vector<int> Levels(std::u16string_view text) {
    std::vector<int> levels(text.size(), 0);
    if (!MayNeedBidi(text)) return levels;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(kParagraphEnd, start);
        if (end == std::u16string_view::npos) end = text.size();
        // Each paragraph is resolved alone, so that directional controls in one cannot affect the
        // next. An empty paragraph is skipped.
        if (end > start) ParagraphLevels(text.substr(start, end - start), levels.data() + start);
        start = end + 1;
    }
    return levels;
}

// --- Scripts.

bool IsRealScript(hb_script_t script) {
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED &&
           script != HB_SCRIPT_UNKNOWN && script != HB_SCRIPT_INVALID;
}

// The script of every UTF-16 unit, common and inherited characters joined to the real script
// before them (or after them, at the start).
std::vector<hb_script_t> UnitScripts(std::u16string_view text) {
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(text.size(), HB_SCRIPT_COMMON);
    hb_script_t last = HB_SCRIPT_INVALID;
    size_t pending = 0;  // units before the first real script
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        hb_script_t script = hb_unicode_script(funcs, NextCodePoint(text, i));
        // The first real script also fills everything before it. In "1 a, " the digit and the
        // space turn Latin once the a is met, and the comma and the space after it inherit Latin
        // from it.
        if (IsRealScript(script)) {
            if (last == HB_SCRIPT_INVALID) {
                std::fill(scripts.begin() + static_cast<std::ptrdiff_t>(pending),
                          scripts.begin() + static_cast<std::ptrdiff_t>(start), script);
            }
            last = script;
        } else if (last != HB_SCRIPT_INVALID) {
            script = last;
        } else {
            // Text without any real script stays common, which the table numbers as 39 (Zyyy).
            script = HB_SCRIPT_COMMON;
        }
        std::fill(scripts.begin() + static_cast<std::ptrdiff_t>(start),
                  scripts.begin() + static_cast<std::ptrdiff_t>(i), script);
    }
    return scripts;
}

// HarfBuzz's tag has the same byte packing as the table, so it can be looked up directly. A script
// that the table lacks becomes the undefined script, and shaping then guesses it from the
// characters.
int ScriptNumber(hb_script_t script) {
    return ScriptCodes::FromTag(hb_script_to_iso15924_tag(script));
}

// --- Fonts.

struct FreeTypeLibrary {
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
    }
    ~FreeTypeLibrary() {
        if (handle) FT_Done_FreeType(handle);
    }
    FT_Library handle = nullptr;
};

// FreeType requires opening and closing faces on a shared library to be serialized; a library per
// thread avoids that. The handle is null when initialization failed, and OpenFace checks for it.
FT_Library Library() {
    static thread_local FreeTypeLibrary library;
    return library.handle;
}

// One font file at one size, hinted for a screen without antialiasing like the glyphs drawn.
struct ShapingFace {
    ShapingFace() = default;
    ShapingFace(const ShapingFace&) = delete;
    ShapingFace& operator=(const ShapingFace&) = delete;
    ~ShapingFace() {
        // The HarfBuzz font holds its own reference to the face. It is released first, then the
        // reference taken when the face was opened.
        if (font) hb_font_destroy(font);
        if (face) FT_Done_Face(face);
    }
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
};

std::unique_ptr<ShapingFace> OpenFace(const FontFace& file, double em) {
    auto shaping = std::make_unique<ShapingFace>();
    // On each failure path the unique_ptr closes whatever was opened so far, and the caller gets
    // null.
    if (file.path.empty() || !Library() ||
        FT_New_Face(Library(), file.path.c_str(), file.index, &shaping->face) != 0) {
        return nullptr;
    }
    // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel: an em of 13.5 becomes
    // 864. The clamp keeps a zero or huge size from reaching FreeType.
    const auto em26 = static_cast<FT_F26Dot6>(std::lround(std::clamp(em, 1.0, 65535.0) * 64));
    if (FT_Set_Char_Size(shaping->face, 0, em26, 72, 72) != 0) return nullptr;
    shaping->font = hb_ft_font_create_referenced(shaping->face);
    // HarfBuzz reads the advances with these flags, so they are the ones hinted for monochrome
    // drawing.
    hb_ft_font_set_load_flags(shaping->font, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO);
    return shaping;
}

// A selected font: its drawing counterpart, which says which file draws which character, and
// the files opened for shaping, by the drawing font's face numbers.
struct ShapingFont {
    std::shared_ptr<const ScaledFont> scaled;
    std::vector<std::unique_ptr<ShapingFace>> faces;
    std::vector<bool> opened;

    // Opens a face at its first use. The separate opened flag tells a file that failed from one
    // not tried yet, so a bad file is tried only once and answers null from then on. The index
    // must not be negative.
    ShapingFace* Face(int index) {
        const auto i = static_cast<size_t>(index);
        if (i >= faces.size()) {
            faces.resize(i + 1);
            opened.resize(i + 1, false);
        }
        if (!opened[i]) {
            opened[i] = true;
            faces[i] = OpenFace(scaled->FaceFile(index), scaled->OutlineEmPixels(index));
        }
        return faces[i].get();
    }
};

struct FontCache {
    std::map<std::array<uint8_t, kLogFontRecordSize>, std::unique_ptr<ShapingFont>> fonts;
    // Consecutive runs mostly share one font: the last one is found without a lookup.
    LOGFONTW lastFont;
    // Points at an object owned through the map, so it stays valid while further fonts are added.
    ShapingFont* last = nullptr;
};

ShapingFont& FontFor(const LOGFONTW& font) {
    Library();  // first, so that it outlives the faces of this thread
    static thread_local FontCache cache;
    // This is only a shortcut: a mismatch costs the map lookup below, not a second font, because
    // the map is keyed by the font's record bytes.
    if (cache.last && std::memcmp(&cache.lastFont, &font, sizeof(LOGFONTW)) == 0) {
        return *cache.last;
    }
    auto& slot = cache.fonts[LogFontBytes(font)];
    if (!slot) {
        slot = std::make_unique<ShapingFont>();
        slot->scaled = ScaledFont::Get(font);
    }
    cache.lastFont = font;
    cache.last = slot.get();
    return *slot;
}

// One buffer serves each run shaped on the thread. It still holds the previous run's glyphs when
// handed out, so the user must clear it first, and glyph pointers taken from it do not survive the
// next shaping.
hb_buffer_t* Buffer() {
    struct Owner {
        Owner() : buffer(hb_buffer_create()) {}
        ~Owner() { hb_buffer_destroy(buffer); }
        hb_buffer_t* buffer;
    };
    static thread_local Owner owner;
    return owner.buffer;
}

// Turns 1/64 pixels into whole pixels, halves away from zero: 96 gives 2 and -96 gives -2.
// Shifting the negative value directly would give -1, so equal offsets to the left and right would
// differ.
int32_t Pixels(hb_position_t v) {
    return v >= 0 ? (v + 32) >> 6 : -((-v + 32) >> 6);
}

// A character that needs a glyph of its own (controls and invisible formatting do not).
bool NeedsGlyph(char32_t c) {
    // A missing glyph for one of the excluded characters must not send the run to another font.
    // Tab is below 0x20 and thus excluded too; ShapeWithFace treats it separately.
    return c >= 0x20 && c != 0x200B && c != 0x200C && c != 0x200D && c != 0x200E && c != 0x200F &&
           c != 0xFEFF && !(c >= 0x202A && c <= 0x202E) && !(c >= 0x2066 && c <= 0x2069);
}

// A face has no glyph for a tab: it shows as a space, never as the face's box for a missing
// glyph.
void ShapeTabAsSpace(hb_font_t* font, uint32_t* glyph, int32_t* advance) {
    hb_codepoint_t space = 0;
    // If the face has no space either, glyph and advance stay as shaped.
    if (!hb_font_get_nominal_glyph(font, U' ', &space)) return;
    *glyph = space;
    *advance = Pixels(hb_font_get_glyph_h_advance(font, space));
}

// Shapes with one face; answers the first character (index into the run) that the face has no
// glyph for, or -1.
int ShapeWithFace(ShapingFace& face, std::u16string_view context, int start, int length,
                  const ScriptAnalysis& analysis, ShapedRun& out) {
    hb_buffer_t* buffer = Buffer();
    hb_buffer_clear_contents(buffer);
    // HarfBuzz gets the whole context but shapes only the given range, so letters can join with
    // neighbours outside it. Its cluster values are therefore indexes into the context, not into
    // the run.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(context.data()),
                        static_cast<int>(context.size()), static_cast<unsigned>(start), length);
    hb_buffer_set_direction(buffer, analysis.IsRtl() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // An undefined or unknown script number is derived from the characters again.
    if (const uint32_t tag = ScriptCodes::Tag(analysis.Script())) {
        hb_buffer_set_script(buffer, hb_script_from_iso15924_tag(tag));
    }
    // Fills in only what is still unset, so the direction and script set above stay as they are.
    hb_buffer_guess_segment_properties(buffer);
    unsigned flags = HB_BUFFER_FLAG_DEFAULT;
    // The flags mark a true beginning or end of the text; a run in the middle of the context gets
    // neither.
    if (start == 0) flags |= HB_BUFFER_FLAG_BOT;
    if (static_cast<size_t>(start + length) == context.size()) flags |= HB_BUFFER_FLAG_EOT;
    hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));
    hb_shape(face.font, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    out.glyphs.resize(count);
    out.advances.resize(count);
    out.offsets.resize(count);
    // -1 marks characters that no glyph names as its cluster; the last loop replaces it.
    out.clusters.assign(static_cast<size_t>(length), -1);
    out.glyphCount = static_cast<int>(count);
    out.charCount = length;
    out.width = 0;
    int missing = -1;
    for (unsigned g = 0; g < count; ++g) {
        out.glyphs[g] = infos[g].codepoint;
        // Each advance is rounded before it is added up, so the width equals the sum of the stored
        // advances and not the rounded exact width.
        out.advances[g] = Pixels(positions[g].x_advance);
        // HarfBuzz measures y upwards and the stored offsets run downwards, hence the sign change.
        out.offsets[g] = GlyphOffset{Pixels(positions[g].x_offset), -Pixels(positions[g].y_offset)};
        const int c = static_cast<int>(infos[g].cluster) - start;
        if (c >= 0 && c < length) {
            int32_t& first = out.clusters[static_cast<size_t>(c)];
            // Keeps the leftmost glyph of each cluster. For a right-to-left run whose glyphs name
            // the characters 2,0,0, character 2 gets glyph 0 and character 0 gets glyph 1;
            // character 1 is named by none and takes 1 from character 0 in the last loop.
            if (first < 0 || static_cast<int>(g) < first) first = static_cast<int32_t>(g);
            // Glyph 0 is the font's missing glyph.
            if (infos[g].codepoint == 0) {
                size_t at = static_cast<size_t>(start + c);
                const char32_t ch = NextCodePoint(context, at);
                if (NeedsGlyph(ch)) {
                    // Glyphs come in visual order, so in a right-to-left run a later glyph can
                    // belong to an earlier character; the smallest index wins.
                    if (missing < 0 || c < missing) missing = c;
                } else if (ch == U'\t') {
                    ShapeTabAsSpace(face.font, &out.glyphs[g], &out.advances[g]);
                }
            }
        }
        // Added last, so that a tab counts with the advance of the space that replaced it.
        out.width += out.advances[g];
    }
    // A character that starts no cluster belongs to the cluster before it in logical order.
    int32_t current = 0;
    for (int i = 0; i < length; ++i) {
        int32_t& first = out.clusters[static_cast<size_t>(i)];
        if (first >= 0) {
            current = first;
        } else {
            first = current;
        }
    }
    return missing;
}

// The symbol faces draw their codes through a mapping: shaping sees the mapped characters.
std::u16string_view MappedContext(std::u16string_view context, CodeMapping mapping) {
    if (mapping == CodeMapping::None) return context;
    // The returned view points into this string and holds only until the next mapped call on the
    // same thread.
    static thread_local std::u16string mapped;
    mapped.assign(context);
    for (char16_t& c : mapped) {
        const char32_t m = MapCode(mapping, c);
        // A code above 0xFFFF would need two units and shift the indexes that start, length and
        // the clusters rely on, so such a character keeps its own code.
        if (m <= 0xFFFF) c = static_cast<char16_t>(m);
    }
    return mapped;
}

// The iterator keeps a position and a text, so threads cannot share one. Null when ICU cannot
// create it; Break then reports white space only.
icu::BreakIterator* LineBreaker() {
    static thread_local std::unique_ptr<icu::BreakIterator> breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    return breaker.get();
}

}  // namespace

bool ScriptHarfBuzzEngine::Itemize(std::u16string_view text, std::vector<ScriptItem>& items) {
    items.clear();
    if (text.empty()) return true;
    const std::vector<int> levels = Levels(text);
    const std::vector<hb_script_t> scripts = UnitScripts(text);
    for (size_t i = 0; i < text.size(); ++i) {
        const bool isEnd = text[i] == kParagraphEnd;
        const bool afterEnd = i > 0 && text[i - 1] == kParagraphEnd;
        // A 13 and the character after it each start an item, whatever their levels and scripts.
        if (i > 0 && !isEnd && !afterEnd && levels[i] == levels[i - 1] &&
            scripts[i] == scripts[i - 1]) {
            continue;
        }
        // The second unit of a surrogate pair never starts an item.
        if (i > 0 && text[i] >= 0xDC00 && text[i] <= 0xDFFF && text[i - 1] >= 0xD800 &&
            text[i - 1] <= 0xDBFF) {
            continue;
        }
        ScriptItem item;
        item.start = static_cast<int>(i);
        item.analysis.SetScript(ScriptNumber(scripts[i]));
        item.analysis.SetLevel(levels[i]);
        // Odd levels run right to left, even ones left to right.
        item.analysis.SetRtl(levels[i] & 1);
        item.analysis.SetLayoutRtl(levels[i] & 1);
        items.push_back(item);
    }
    return true;
}

ShapeResult ScriptHarfBuzzEngine::Shape(DeviceContext& dc, std::u16string_view context, int start,
                                        int length, const ScriptAnalysis& analysis,
                                        ShapedRun& out) {
    // Negative values are ruled out first; the sum is then formed as size_t, so it cannot overflow
    // an int.
    if (start < 0 || length < 0 || static_cast<size_t>(start) + length > context.size()) {
        return ShapeResult::Failed;
    }
    ShapingFont& font = FontFor(dc.GetCurrentFont());
    const std::u16string_view text = MappedContext(context, font.scaled->FaceFile(0).mapping);
    ShapingFace* primary = font.Face(0);
    if (!primary) return ShapeResult::Failed;
    out.face = 0;
    const int missing = ShapeWithFace(*primary, text, start, length, analysis, out);
    // With the undefined script the caller accepts the font's box for missing characters, so no
    // fallback is tried.
    if (missing < 0 || analysis.Script() == ScriptCodes::kUndefined) return ShapeResult::Ok;

    // The file that draws the first missing character shapes the run, when it has them all.
    std::vector<ScaledFont::Glyph> drawn;
    size_t at = static_cast<size_t>(start + missing);
    const size_t from = at;
    // Moves past one whole code point, so that a surrogate pair reaches the font lookup as two
    // units.
    NextCodePoint(text, at);
    font.scaled->Glyphs(text.substr(from, at - from), drawn);
    // Face 0 has already been tried, so only a higher number is worth a second attempt.
    const int fallback = drawn.empty() ? 0 : drawn.front().font;
    ShapingFace* other = fallback > 0 ? font.Face(fallback) : nullptr;
    if (other && ShapeWithFace(*other, text, start, length, analysis, out) < 0) {
        out.face = fallback;
        return ShapeResult::Ok;
    }
    // A failed second attempt has overwritten the glyphs, so the buffers describe a usable run
    // only together with Ok.
    out.face = 0;
    return ShapeResult::ScriptNotInFont;
}

void ScriptHarfBuzzEngine::Break(std::u16string_view text, std::vector<uint8_t>& attributes) {
    const size_t n = text.size();
    attributes.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        // Tab has another line-break class than the space and is tested by its code. A no-break
        // space is not in the space class and so gets no bit.
        if (c == 9 || u_getIntPropertyValue(c, UCHAR_LINE_BREAK) == U_LB_SPACE) {
            attributes[i] |= kWhiteSpace;
        }
    }
    icu::BreakIterator* breaker = LineBreaker();
    if (!breaker || n == 0) return;
    UErrorCode status = U_ZERO_ERROR;
    // The UText refers to the caller's characters without copying them. Each call sets a new text
    // before it moves the iterator, so an earlier text is not read again.
    UText* ut = utext_openUChars(nullptr, text.data(), static_cast<int64_t>(n), &status);
    if (U_FAILURE(status)) return;
    breaker->setText(ut, status);
    if (U_SUCCESS(status)) {
        for (int32_t b = breaker->first(); b != icu::BreakIterator::DONE; b = breaker->next()) {
            // ICU also reports both ends of the text. For "ab cd" the boundaries are 0, 3 and 5;
            // only 3 sets a bit, as 0 is no break and 5 has no character.
            if (b > 0 && static_cast<size_t>(b) < n)
                attributes[static_cast<size_t>(b)] |= kSoftBreakBefore;
        }
    }
    utext_close(ut);
}
