#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How the LaTeX writer spells the characters pdflatex would not take as they stand, in text and
// in formulas, and how the LaTeX reader reads those spellings back. The LaTeX document form sets
// up in its preamble what the spellings need, with what every TeX installation has (the T1 font
// encoding, the Washington Cyrillic fonts of the AMS, the CJK package with its Arphic font); the
// other forms have no preamble, and the characters that need a font of their own are written as
// they stand, for the frame the user puts around them. A character no font at hand shows is
// written as its code, so that nothing stops the compile.
namespace latexchars {

enum class Mode { kText, kMath };

// What the characters written so far ask of the preamble.
struct Needs {
    // The Cyrillic font and the command that sets a letter in it.
    bool cyrillic = false;
    // The CJK environment around the body.
    bool cjk = false;
};

// The spelling of the code point, or empty when it is written as it stands. preamble: the form
// has a preamble that sets up what the spelling needs (noted in needs).
std::u16string Spell(char32_t code, Mode mode, bool preamble, Needs* needs);

// The preamble lines for the needs, the lines that open the body and those that close it.
std::vector<std::u16string_view> PreambleLines(const Needs& needs);
std::vector<std::u16string_view> BodyOpening(const Needs& needs);
std::vector<std::u16string_view> BodyClosing(const Needs& needs);

// The command that sets a Cyrillic letter by its slot in the font, and the character a slot
// holds (0 for none).
inline constexpr std::u16string_view kCyrillicCommand = u"cyrletter";
char32_t CyrillicOfSlot(int slot);

// The character that a formula spelling stands for, as "\ensuremath" carries it in text; 0 when
// it stands for none.
char32_t CharacterOfMathSpelling(std::u16string_view spelling);

// The environment the CJK text of the body stands in, with its two arguments.
inline constexpr std::u16string_view kCjkEnvironment = u"CJK";

}  // namespace latexchars
