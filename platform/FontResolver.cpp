/*
 * Turns a font description into a file path, a face index and a code mapping by asking fontconfig.
 * Resolve swaps a listed face name for its substitute before calling Match, while ResolveFallback
 * searches by character with no family at all. Both keep their answers, empty ones included, in
 * maps that last as long as the process, so a description once asked about does not notice fonts
 * installed later. One mutex guards both maps and is held through the match.
 */
#include "platform/FontResolver.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fcfreetype.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/LogFont.h"
#include "platform/Utf16.h"

namespace {

struct Substitute {
    const char16_t* windowsFace;
    const char* family;
    CodeMapping mapping;
};

// Several faces share one family and differ only in mapping, so the file path alone does not tell
// them apart. The names are compared without regard to ASCII case.
constexpr Substitute kSubstitutes[] = {
    {u"Times New Roman", "Liberation Serif", CodeMapping::None},
    {u"Arial", "Liberation Sans", CodeMapping::None},
    {u"Courier New", "Liberation Mono", CodeMapping::None},
    {u"Lucida Sans Unicode", "DejaVu Sans", CodeMapping::None},
    {u"Symbol", "STIXGeneral", CodeMapping::SymbolFont},
    {u"MT Extra", "STIXGeneral", CodeMapping::MtExtra},
    {u"Euclid Fraktur", "STIXGeneral", CodeMapping::Fraktur},
    {u"Euclid Math Two", "STIXGeneral", CodeMapping::DoubleStruck},
};

// Only A to Z change; other letters stay as they are, so names containing them must agree in those
// letters exactly.
std::u16string Lower(std::u16string s) {
    for (auto& c : s) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return s;
}

// Zero, which in a LOGFONTW means no preference, and negative weights become normal.
int EffectiveWeight(const LOGFONTW& font) {
    return font.lfWeight <= 0 ? FW_NORMAL : std::min(font.lfWeight, 1000);
}

// fontconfig is thread-safe, but matching is costly; answers are kept per description.
std::mutex gMutex;

// A null character means that coverage does not matter. The returned path stays empty when nothing
// suitable is found, and mapping is left for the caller to set.
FontFace Match(const std::string& family, const LOGFONTW& font, const char32_t* character) {
    FontFace face;
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    // fontconfig has its own weight scale: 400 becomes 80 and 700 becomes 200.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(EffectiveWeight(font)));
    FcPatternAddInteger(pattern, FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcCharSet* charset = nullptr;
    if (character) {
        charset = FcCharSetCreate();
        FcCharSetAddChar(charset, *character);
        FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    }
    // fontconfig requires both substitutions before FcFontMatch; they apply the configured rules
    // and fill in unset properties.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* has = nullptr;
        // FcFontMatch returns the nearest font, not necessarily one with the character, so
        // coverage is checked on the result.
        const bool covers =
            !character || (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                           FcCharSetHasChar(has, *character));
        if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // The string belongs to the match and must be copied before the match is destroyed.
            face.path = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
                face.index = index;
            }
        }
        FcPatternDestroy(match);
    }
    // The pattern holds its own reference to the set, so this releases just the one made here.
    if (charset) FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    return face;
}

using Key = std::pair<std::u16string, int>;  // lower-case face name, weight * 2 + italic

}  // namespace

namespace FontResolver {

std::string SubstituteFamily(const std::u16string& faceName, CodeMapping* mapping) {
    const std::u16string lower = Lower(faceName);
    for (const Substitute& s : kSubstitutes) {
        if (Lower(s.windowsFace) == lower) {
            if (mapping) *mapping = s.mapping;
            return s.family;
        }
    }
    if (mapping) *mapping = CodeMapping::None;
    // An unlisted name goes to fontconfig in its original spelling.
    return Utf16ToUtf8(faceName);
}

FontFace Resolve(const LOGFONTW& font) {
    const std::u16string name = FaceName(font);
    // The lowest bit holds the slant, so weights and slants cannot collide: 700 upright gives
    // 1400, 700 italic 1401.
    const Key key{Lower(name), EffectiveWeight(font) * 2 + (font.lfItalic ? 1 : 0)};
    std::lock_guard lock(gMutex);
    static std::map<Key, FontFace> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    CodeMapping mapping = CodeMapping::None;
    const std::string family = SubstituteFamily(name, &mapping);
    FontFace face = Match(family, font, nullptr);
    face.mapping = mapping;
    cache.emplace(key, face);
    return face;
}

bool FamilyAndStyle(const FontFace& face, std::string& family, std::string& style) {
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face.path.c_str()),
                                         static_cast<unsigned>(face.index), nullptr, &count);
    if (!pattern) return false;
    FcChar8* familyName = nullptr;
    FcChar8* styleName = nullptr;
    const bool found = FcPatternGetString(pattern, FC_FAMILY, 0, &familyName) == FcResultMatch &&
                       FcPatternGetString(pattern, FC_STYLE, 0, &styleName) == FcResultMatch;
    // The outputs are written only when both names exist; otherwise the caller's strings are
    // untouched.
    if (found) {
        family = reinterpret_cast<const char*>(familyName);
        style = reinterpret_cast<const char*>(styleName);
    }
    FcPatternDestroy(pattern);
    return found;
}

FontFace ResolveFallback(const LOGFONTW& font, char32_t character) {
    std::lock_guard lock(gMutex);
    static std::map<std::pair<int, char32_t>, FontFace> cache;
    // The face name is not part of the key because the search does not use it.
    const std::pair<int, char32_t> key{EffectiveWeight(font) * 2 + (font.lfItalic ? 1 : 0),
                                       character};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    FontFace face = Match(std::string(), font, &character);
    cache.emplace(key, face);
    return face;
}

}  // namespace FontResolver
