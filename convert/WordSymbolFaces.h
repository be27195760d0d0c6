#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The faces the Word export shows some symbols from by their codes there rather than as their
// Unicode characters, as Word's own equations do, and the way back to Unicode for programs that
// have none of those faces.
namespace WordSymbolFaces {

inline constexpr char16_t kSymbol[] = u"Symbol";

// A symbol shown from a face of its own, by its code there.
struct Recoding {
    char16_t unicode;
    uint8_t code;
    const char16_t* face;
};

// Where a symbol of the face-by-code style is shown from; null when it is typed as it is.
const Recoding* FaceByCodeRecoding(char16_t unicode);
// Where a plain symbol is shown from; null when it is typed as it is.
const Recoding* PlainRecoding(char16_t unicode);

// Whether the face keeps its characters at codes of its own instead of their Unicode ones.
bool HoldsOwnCodes(std::u16string_view face);
// Text typed in the face as Unicode characters (a Symbol-face "a" is alpha); unchanged where the
// face holds Unicode characters or a code stands for none.
std::u16string UnicodeText(std::u16string_view face, std::u16string_view text);

}  // namespace WordSymbolFaces
