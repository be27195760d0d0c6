#pragma once

#include <string>

#include "platform/SymbolEncoding.h"
#include "platform/WinTypes.h"

// A font file found for a font description.
struct FontFace {
    std::string path;
    int index = 0;
    CodeMapping mapping = CodeMapping::None;
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// Finds font files through fontconfig. Windows face names are first replaced by the packaged
// fonts that stand in for them (Times New Roman by Liberation Serif, the symbol faces by STIX).
namespace FontResolver {

// The face for the description's name, weight and slant; always answers a face when
// fontconfig knows any font at all, empty path otherwise.
FontFace Resolve(const LOGFONTW& font);

// A face of the same weight and slant that has the character, for text the first face lacks;
// empty path when no font has it.
FontFace ResolveFallback(const LOGFONTW& font, char32_t character);

// The family fontconfig is asked for in place of a Windows face name, and the code mapping that
// the face needs.
std::string SubstituteFamily(const std::u16string& faceName, CodeMapping* mapping);

// The family and style names fontconfig gives the face in its file; false when it cannot read
// the file.
bool FamilyAndStyle(const FontFace& face, std::string& family, std::string& style);

}  // namespace FontResolver
