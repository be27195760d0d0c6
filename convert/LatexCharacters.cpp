/*
 * Spells code points as LaTeX source, for running text or inside a formula, and finds the code
 * point again from a formula command or a Cyrillic font slot. Spell tries the tables in a fixed
 * order and returns an empty string for a character that can be written as it stands. On the way
 * it records in the caller's Needs which extra set-up the document requires. PreambleLines,
 * BodyOpening and BodyClosing turn those flags into lines, so they have to be asked after the
 * whole text has been spelled. Both directions search the same constant tables from the front, so
 * the order of entries decides between equal spellings.
 */
#include "convert/LatexCharacters.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

namespace latexchars {

namespace {

// Both ends belong to the range, so a single character is written with first equal to last.
struct Range {
    char32_t first;
    char32_t last;
};

// Takes a pointer pair over any of the range tables. The unit is up to the caller: code points for
// kFontEncodingCharacters, but block numbers (code >> 8) for kCjkBlocks.
bool InRanges(char32_t code, const Range* begin, const Range* end) {
    return std::any_of(begin, end,
                       [code](const Range& r) { return code >= r.first && code <= r.last; });
}

// Characters the UTF-8 input encoding sets up in the T1 and TS1 font encodings, which the
// document's preamble loads: they are written as they stand. Found by compiling each of them.
constexpr Range kFontEncodingCharacters[] = {
    {0x00A0, 0x00AC}, {0x00AE, 0x0125}, {0x0128, 0x0137}, {0x0139, 0x013E}, {0x0141, 0x0148},
    {0x014A, 0x0165}, {0x0168, 0x017E}, {0x0192, 0x0192}, {0x01C4, 0x01D4}, {0x01E2, 0x01E3},
    {0x01E6, 0x01EB}, {0x01F0, 0x01F0}, {0x01F4, 0x01F5}, {0x0218, 0x021B}, {0x0232, 0x0233},
    {0x0237, 0x0237}, {0x02C6, 0x02C7}, {0x02D8, 0x02D9}, {0x02DB, 0x02DD}, {0x1E02, 0x1E03},
    {0x1E0D, 0x1E0D}, {0x1E1E, 0x1E21}, {0x1E25, 0x1E25}, {0x1E30, 0x1E31}, {0x1E37, 0x1E37},
    {0x1E43, 0x1E43}, {0x1E45, 0x1E45}, {0x1E47, 0x1E47}, {0x1E5B, 0x1E5B}, {0x1E63, 0x1E63},
    {0x1E6D, 0x1E6D}, {0x1E8E, 0x1E91}, {0x1E9E, 0x1E9E}, {0x1EF2, 0x1EF3}, {0x2010, 0x2016},
    {0x2018, 0x201A}, {0x201C, 0x201E}, {0x2020, 0x2022}, {0x2026, 0x2026}, {0x2030, 0x2031},
    {0x2039, 0x203B}, {0x203D, 0x203D}, {0x2044, 0x2044}, {0x204E, 0x204E}, {0x2052, 0x2052},
    {0x20A1, 0x20A1}, {0x20A4, 0x20A4}, {0x20A6, 0x20A6}, {0x20A9, 0x20A9}, {0x20AB, 0x20AC},
    {0x20B1, 0x20B1}, {0x2103, 0x2103}, {0x2116, 0x2117}, {0x211E, 0x211E}, {0x2120, 0x2120},
    {0x2122, 0x2122}, {0x2126, 0x2127}, {0x212E, 0x212E}, {0x2190, 0x2193}, {0xFB00, 0xFB04},
};

// The blocks of 256 characters that the CJK package's Arphic font "gbsn" holds (one font file
// each): ideographs, kana and CJK punctuation, full-width forms. Another block would stop the
// compile for want of its font file.
constexpr Range kCjkBlocks[] = {{0x30, 0x30}, {0x4E, 0x9C}, {0x9E, 0x9F}, {0xFE, 0xFF}};

// One code may stand once, but several codes may share a spelling: 0x2022 and 0x2219 are both
// \bullet. The way back gives the entry listed first, here 0x2022, so moving entries changes what
// is read.
struct Spelling {
    char32_t code;
    std::u16string_view tex;
};

// Characters of formulas by their LaTeX (amsmath and amssymb) commands.
constexpr Spelling kMathSpellings[] = {
    // Greek; the capitals that look like Latin letters are those letters, upright.
    {0x0391, u"\\mathrm{A}"},
    {0x0392, u"\\mathrm{B}"},
    {0x0393, u"\\Gamma"},
    {0x0394, u"\\Delta"},
    {0x0395, u"\\mathrm{E}"},
    {0x0396, u"\\mathrm{Z}"},
    {0x0397, u"\\mathrm{H}"},
    {0x0398, u"\\Theta"},
    {0x0399, u"\\mathrm{I}"},
    {0x039A, u"\\mathrm{K}"},
    {0x039B, u"\\Lambda"},
    {0x039C, u"\\mathrm{M}"},
    {0x039D, u"\\mathrm{N}"},
    {0x039E, u"\\Xi"},
    {0x039F, u"\\mathrm{O}"},
    {0x03A0, u"\\Pi"},
    {0x03A1, u"\\mathrm{P}"},
    {0x03A3, u"\\Sigma"},
    {0x03A4, u"\\mathrm{T}"},
    {0x03A5, u"\\Upsilon"},
    {0x03A6, u"\\Phi"},
    {0x03A7, u"\\mathrm{X}"},
    {0x03A8, u"\\Psi"},
    {0x03A9, u"\\Omega"},
    {0x03B1, u"\\alpha"},
    {0x03B2, u"\\beta"},
    {0x03B3, u"\\gamma"},
    {0x03B4, u"\\delta"},
    {0x03B5, u"\\varepsilon"},
    {0x03B6, u"\\zeta"},
    {0x03B7, u"\\eta"},
    {0x03B8, u"\\theta"},
    {0x03B9, u"\\iota"},
    {0x03BA, u"\\kappa"},
    {0x03BB, u"\\lambda"},
    {0x03BC, u"\\mu"},
    {0x03BD, u"\\nu"},
    {0x03BE, u"\\xi"},
    {0x03BF, u"o"},
    {0x03C0, u"\\pi"},
    {0x03C1, u"\\rho"},
    {0x03C2, u"\\varsigma"},
    {0x03C3, u"\\sigma"},
    {0x03C4, u"\\tau"},
    {0x03C5, u"\\upsilon"},
    {0x03C6, u"\\varphi"},
    {0x03C7, u"\\chi"},
    {0x03C8, u"\\psi"},
    {0x03C9, u"\\omega"},
    {0x03D1, u"\\vartheta"},
    {0x03D5, u"\\phi"},
    {0x03D6, u"\\varpi"},
    {0x03F0, u"\\varkappa"},
    {0x03F1, u"\\varrho"},
    {0x03F5, u"\\epsilon"},
    // Signs of the Latin-1 block.
    {0x00AC, u"\\neg"},
    {0x00B0, u"^{\\circ}"},
    {0x00B1, u"\\pm"},
    {0x00B7, u"\\cdot"},
    {0x00D7, u"\\times"},
    {0x00F7, u"\\div"},
    // Punctuation, letter-like symbols and arrows.
    {0x2016, u"\\|"},
    {0x2020, u"\\dagger"},
    {0x2021, u"\\ddagger"},
    {0x2022, u"\\bullet"},
    {0x2026, u"\\ldots"},
    {0x2032, u"'"},
    {0x2033, u"''"},
    {0x2034, u"'''"},
    {0x2102, u"\\mathbb{C}"},
    {0x210F, u"\\hbar"},
    {0x2111, u"\\Im"},
    {0x2113, u"\\ell"},
    {0x2115, u"\\mathbb{N}"},
    {0x2118, u"\\wp"},
    {0x2119, u"\\mathbb{P}"},
    {0x211A, u"\\mathbb{Q}"},
    {0x211C, u"\\Re"},
    {0x211D, u"\\mathbb{R}"},
    {0x2124, u"\\mathbb{Z}"},
    {0x210A, u"\\mathcal{g}"},
    {0x210B, u"\\mathcal{H}"},
    {0x210C, u"\\mathfrak{H}"},
    {0x210D, u"\\mathbb{H}"},
    {0x210E, u"\\mathit{h}"},
    {0x2110, u"\\mathcal{I}"},
    {0x2112, u"\\mathcal{L}"},
    {0x211B, u"\\mathcal{R}"},
    {0x2128, u"\\mathfrak{Z}"},
    {0x212C, u"\\mathcal{B}"},
    {0x212D, u"\\mathfrak{C}"},
    {0x212F, u"\\mathcal{e}"},
    {0x2130, u"\\mathcal{E}"},
    {0x2131, u"\\mathcal{F}"},
    {0x2133, u"\\mathcal{M}"},
    {0x2134, u"\\mathcal{o}"},
    {0x2127, u"\\mho"},
    {0x2135, u"\\aleph"},
    {0x2136, u"\\beth"},
    {0x2137, u"\\gimel"},
    {0x2138, u"\\daleth"},
    {0x2190, u"\\leftarrow"},
    {0x2191, u"\\uparrow"},
    {0x2192, u"\\rightarrow"},
    {0x2193, u"\\downarrow"},
    {0x2194, u"\\leftrightarrow"},
    {0x2195, u"\\updownarrow"},
    {0x2196, u"\\nwarrow"},
    {0x2197, u"\\nearrow"},
    {0x2198, u"\\searrow"},
    {0x2199, u"\\swarrow"},
    {0x21A6, u"\\mapsto"},
    {0x21A9, u"\\hookleftarrow"},
    {0x21AA, u"\\hookrightarrow"},
    {0x21BC, u"\\leftharpoonup"},
    {0x21C0, u"\\rightharpoonup"},
    {0x21CC, u"\\rightleftharpoons"},
    {0x21D0, u"\\Leftarrow"},
    {0x21D1, u"\\Uparrow"},
    {0x21D2, u"\\Rightarrow"},
    {0x21D3, u"\\Downarrow"},
    {0x21D4, u"\\Leftrightarrow"},
    {0x21D5, u"\\Updownarrow"},
    // Mathematical operators.
    {0x2200, u"\\forall"},
    {0x2201, u"\\complement"},
    {0x2202, u"\\partial"},
    {0x2203, u"\\exists"},
    {0x2204, u"\\nexists"},
    {0x2205, u"\\emptyset"},
    {0x2206, u"\\triangle"},
    {0x2207, u"\\nabla"},
    {0x2208, u"\\in"},
    {0x2209, u"\\notin"},
    {0x220B, u"\\ni"},
    {0x220E, u"\\blacksquare"},
    {0x220F, u"\\prod"},
    {0x2210, u"\\coprod"},
    {0x2211, u"\\sum"},
    {0x2212, u"-"},
    {0x2213, u"\\mp"},
    {0x2214, u"\\dotplus"},
    {0x2215, u"/"},
    {0x2216, u"\\setminus"},
    {0x2217, u"\\ast"},
    {0x2218, u"\\circ"},
    {0x2219, u"\\bullet"},
    {0x221A, u"\\surd"},
    {0x221D, u"\\propto"},
    {0x221E, u"\\infty"},
    {0x2220, u"\\angle"},
    {0x2221, u"\\measuredangle"},
    {0x2222, u"\\sphericalangle"},
    {0x2223, u"\\mid"},
    {0x2224, u"\\nmid"},
    {0x2225, u"\\parallel"},
    {0x2226, u"\\nparallel"},
    {0x2227, u"\\wedge"},
    {0x2228, u"\\vee"},
    {0x2229, u"\\cap"},
    {0x222A, u"\\cup"},
    {0x222B, u"\\int"},
    {0x222C, u"\\iint"},
    {0x222D, u"\\iiint"},
    {0x222E, u"\\oint"},
    {0x2234, u"\\therefore"},
    {0x2235, u"\\because"},
    {0x2236, u":"},
    {0x223C, u"\\sim"},
    {0x223D, u"\\backsim"},
    {0x2240, u"\\wr"},
    {0x2241, u"\\nsim"},
    {0x2243, u"\\simeq"},
    {0x2245, u"\\cong"},
    {0x2247, u"\\ncong"},
    {0x2248, u"\\approx"},
    {0x224A, u"\\approxeq"},
    {0x224D, u"\\asymp"},
    {0x2250, u"\\doteq"},
    {0x2252, u"\\fallingdotseq"},
    {0x2253, u"\\risingdotseq"},
    {0x2260, u"\\neq"},
    {0x2261, u"\\equiv"},
    {0x2262, u"\\not\\equiv"},
    {0x2264, u"\\leq"},
    {0x2265, u"\\geq"},
    {0x2266, u"\\leqq"},
    {0x2267, u"\\geqq"},
    {0x2268, u"\\lneqq"},
    {0x2269, u"\\gneqq"},
    {0x226A, u"\\ll"},
    {0x226B, u"\\gg"},
    {0x226E, u"\\nless"},
    {0x226F, u"\\ngtr"},
    {0x2270, u"\\nleq"},
    {0x2271, u"\\ngeq"},
    {0x2272, u"\\lesssim"},
    {0x2273, u"\\gtrsim"},
    {0x2276, u"\\lessgtr"},
    {0x2277, u"\\gtrless"},
    {0x227A, u"\\prec"},
    {0x227B, u"\\succ"},
    {0x227C, u"\\preccurlyeq"},
    {0x227D, u"\\succcurlyeq"},
    {0x2280, u"\\nprec"},
    {0x2281, u"\\nsucc"},
    {0x2282, u"\\subset"},
    {0x2283, u"\\supset"},
    {0x2284, u"\\not\\subset"},
    {0x2285, u"\\not\\supset"},
    {0x2286, u"\\subseteq"},
    {0x2287, u"\\supseteq"},
    {0x2288, u"\\nsubseteq"},
    {0x2289, u"\\nsupseteq"},
    {0x228A, u"\\subsetneq"},
    {0x228B, u"\\supsetneq"},
    {0x228E, u"\\uplus"},
    {0x228F, u"\\sqsubset"},
    {0x2290, u"\\sqsupset"},
    {0x2291, u"\\sqsubseteq"},
    {0x2292, u"\\sqsupseteq"},
    {0x2293, u"\\sqcap"},
    {0x2294, u"\\sqcup"},
    {0x2295, u"\\oplus"},
    {0x2296, u"\\ominus"},
    {0x2297, u"\\otimes"},
    {0x2298, u"\\oslash"},
    {0x2299, u"\\odot"},
    {0x22A2, u"\\vdash"},
    {0x22A3, u"\\dashv"},
    {0x22A4, u"\\top"},
    {0x22A5, u"\\perp"},
    {0x22A8, u"\\models"},
    {0x22C0, u"\\bigwedge"},
    {0x22C1, u"\\bigvee"},
    {0x22C2, u"\\bigcap"},
    {0x22C3, u"\\bigcup"},
    {0x22C4, u"\\diamond"},
    {0x22C5, u"\\cdot"},
    {0x22C6, u"\\star"},
    {0x22C8, u"\\bowtie"},
    {0x22EE, u"\\vdots"},
    {0x22EF, u"\\cdots"},
    {0x22F1, u"\\ddots"},
    {0x2308, u"\\lceil"},
    {0x2309, u"\\rceil"},
    {0x230A, u"\\lfloor"},
    {0x230B, u"\\rfloor"},
    {0x25A1, u"\\Box"},
    {0x25B3, u"\\triangle"},
    {0x25C7, u"\\Diamond"},
    {0x27E8, u"\\langle"},
    {0x27E9, u"\\rangle"},
    {0x27F5, u"\\longleftarrow"},
    {0x27F6, u"\\longrightarrow"},
    {0x27F7, u"\\longleftrightarrow"},
    {0x27F8, u"\\Longleftarrow"},
    {0x27F9, u"\\Longrightarrow"},
    {0x27FA, u"\\Longleftrightarrow"},
    {0x27FC, u"\\longmapsto"},
};

// Greek letters with accents: the letter and its marks, the innermost first.
struct AccentedLetter {
    char32_t code;
    char32_t letter;
    // Accent commands run together without a separator; AccentedSpelling splits them at each
    // backslash.
    std::u16string_view marks;
};
// Each base letter here needs an entry of its own in kMathSpellings, because AccentedSpelling uses
// the result of FindMath without a check for null.
constexpr AccentedLetter kAccentedGreek[] = {
    {0x0386, 0x0391, u"\\acute"},       {0x0388, 0x0395, u"\\acute"},
    {0x0389, 0x0397, u"\\acute"},       {0x038A, 0x0399, u"\\acute"},
    {0x038C, 0x039F, u"\\acute"},       {0x038E, 0x03A5, u"\\acute"},
    {0x038F, 0x03A9, u"\\acute"},       {0x0390, 0x03B9, u"\\ddot\\acute"},
    {0x03AA, 0x0399, u"\\ddot"},        {0x03AB, 0x03A5, u"\\ddot"},
    {0x03AC, 0x03B1, u"\\acute"},       {0x03AD, 0x03B5, u"\\acute"},
    {0x03AE, 0x03B7, u"\\acute"},       {0x03AF, 0x03B9, u"\\acute"},
    {0x03B0, 0x03C5, u"\\ddot\\acute"}, {0x03CA, 0x03B9, u"\\ddot"},
    {0x03CB, 0x03C5, u"\\ddot"},        {0x03CC, 0x03BF, u"\\acute"},
    {0x03CD, 0x03C5, u"\\acute"},       {0x03CE, 0x03C9, u"\\acute"},
};

// The letters of the Mathematical Alphanumeric Symbols block: alphabets of 52 letters from
// U+1D400 on, then digits from U+1D7CE on, each alphabet a font command.
constexpr std::u16string_view kLetterAlphabets[] = {
    u"\\mathbf",   u"\\mathit", u"\\boldsymbol", u"\\mathcal", u"\\mathcal",
    u"\\mathfrak", u"\\mathbb", u"\\mathfrak",   u"\\mathsf",  u"\\mathsf",
    u"\\mathsf",   u"\\mathsf", u"\\mathtt",
};
// The position in the list is the alphabet's number, (code - kDigitsStart) / 10, so a command has
// to be repeated where two alphabets share it: plain and bold sans-serif digits are both \mathsf.
// The five alphabets cover 0x1D7CE to 0x1D7FF.
constexpr std::u16string_view kDigitAlphabets[] = {u"\\mathbf", u"\\mathbb", u"\\mathsf",
                                                   u"\\mathsf", u"\\mathtt"};
// Thirteen alphabets of 52 letters end at 0x1D6A3. The codes from there up to the digits, such as
// the mathematical Greek letters, fall in neither range and get no spelling from these lists.
constexpr char32_t kLettersStart = 0x1D400;
constexpr char32_t kDigitsStart = 0x1D7CE;

// Cyrillic letters by their slot in the Washington Cyrillic fonts, which keep the Russian letters
// at the places of the Latin letters they are transliterated by.
struct CyrillicSlot {
    char32_t code;
    // The number handed to \char in the Cyrillic font. Slot 0 is a real letter (0x040A), so it
    // cannot stand for "none".
    int slot;
};
// Each slot occurs once, which lets CyrillicOfSlot read the table backwards without ambiguity. An
// example of the transliteration: 0x0414 sits at 68, the place of the Latin D.
constexpr CyrillicSlot kCyrillicSlots[] = {
    {0x0410, 65},  {0x0411, 66},  {0x0412, 86},  {0x0413, 71},  {0x0414, 68},  {0x0415, 69},
    {0x0416, 17},  {0x0417, 90},  {0x0418, 73},  {0x0419, 18},  {0x041A, 75},  {0x041B, 76},
    {0x041C, 77},  {0x041D, 78},  {0x041E, 79},  {0x041F, 80},  {0x0420, 82},  {0x0421, 83},
    {0x0422, 84},  {0x0423, 85},  {0x0424, 70},  {0x0425, 72},  {0x0426, 67},  {0x0427, 81},
    {0x0428, 88},  {0x0429, 87},  {0x042A, 95},  {0x042B, 89},  {0x042C, 94},  {0x042D, 3},
    {0x042E, 16},  {0x042F, 23},  {0x0430, 97},  {0x0431, 98},  {0x0432, 118}, {0x0433, 103},
    {0x0434, 100}, {0x0435, 101}, {0x0436, 25},  {0x0437, 122}, {0x0438, 105}, {0x0439, 26},
    {0x043A, 107}, {0x043B, 108}, {0x043C, 109}, {0x043D, 110}, {0x043E, 111}, {0x043F, 112},
    {0x0440, 114}, {0x0441, 115}, {0x0442, 116}, {0x0443, 117}, {0x0444, 102}, {0x0445, 104},
    {0x0446, 99},  {0x0447, 113}, {0x0448, 120}, {0x0449, 119}, {0x044A, 127}, {0x044B, 121},
    {0x044C, 126}, {0x044D, 11},  {0x044E, 24},  {0x044F, 31},  {0x0401, 19},  {0x0451, 27},
    {0x0402, 6},   {0x0452, 14},  {0x0404, 5},   {0x0454, 13},  {0x0405, 22},  {0x0455, 30},
    {0x0406, 4},   {0x0456, 12},  {0x0408, 74},  {0x0458, 106}, {0x0409, 1},   {0x0459, 9},
    {0x040A, 0},   {0x045A, 8},   {0x040B, 7},   {0x045B, 15},  {0x040F, 2},   {0x045F, 10},
    {0x0462, 35},  {0x0463, 43},  {0x0472, 21},  {0x0473, 29},  {0x0474, 20},  {0x0475, 28},
};

// The order matters to LaTeX: the encoding is declared before its family, and the family before
// its shapes. Literals without a comma between them form one line, so a comma added there would
// split a declaration in two. The command defined at the end has to bear the name in
// kCyrillicCommand, which TextSpelling writes into the text.
constexpr std::u16string_view kCyrillicPreamble[] = {
    u"\\DeclareFontEncoding{OT2}{}{}",
    u"\\DeclareFontSubstitution{OT2}{wncyr}{m}{n}",
    u"\\DeclareFontFamily{OT2}{wncyr}{\\hyphenchar\\font=-1}",
    u"\\DeclareFontShape{OT2}{wncyr}{m}{n}{<5><6><7><8><9>gen*wncyr"
    u"<10><10.95><12><14.4><17.28><20.74><24.88>wncyr10}{}",
    u"\\DeclareFontShape{OT2}{wncyr}{m}{it}{<5><6><7><8><9>gen*wncyi"
    u"<10><10.95><12><14.4><17.28><20.74><24.88>wncyi10}{}",
    u"\\DeclareFontShape{OT2}{wncyr}{b}{n}{<5><6><7><8><9>gen*wncyb"
    u"<10><10.95><12><14.4><17.28><20.74><24.88>wncyb10}{}",
    u"\\DeclareFontShape{OT2}{wncyr}{bx}{n}{<->ssub*wncyr/b/n}{}",
    u"\\DeclareFontShape{OT2}{wncyr}{bx}{it}{<->ssub*wncyr/m/it}{}",
    // Each letter in a group of its own, so that no two of them join into the ligatures the
    // font keeps for typing by transliteration.
    u"\\newcommand{\\cyrletter}[1]{{\\fontencoding{OT2}\\fontfamily{wncyr}\\selectfont\\char#1}}",
};

// The result points into the constant table, so it stays valid for good; null means that the table
// has no entry.
const Spelling* FindMath(char32_t code) {
    for (const Spelling& s : kMathSpellings) {
        if (s.code == code) return &s;
    }
    return nullptr;
}

std::u16string Decimal(int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    return std::u16string(digits, digits + std::char_traits<char>::length(digits));
}

// At least four digits, padded with zeros, and more when the code needs them: 0x5D0 gives 05D0 and
// 0x1F600 gives 1F600.
std::u16string Hex(char32_t code) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(code));
    return std::u16string(digits, digits + std::char_traits<char>::length(digits));
}

// The code point as UTF-16, with a surrogate pair above 0xFFFF. For 0x1F600, v is 0xF600, which
// gives 0xD83D and 0xDE00. The code must not exceed 0x10FFFF, or the halves leave the surrogate
// ranges.
std::u16string Units(char32_t code) {
    if (code < 0x10000) return std::u16string(1, static_cast<char16_t>(code));
    const char32_t v = code - 0x10000;
    return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

// The formula spelling of a mathematical letter or digit, empty for none.
std::u16string AlphanumericSpelling(char32_t code) {
    // The bound follows the length of the list, so an alphabet added to or dropped from it shifts
    // the end of the range by 52 codes.
    if (code >= kLettersStart && code < kLettersStart + 52 * std::size(kLetterAlphabets)) {
        const char32_t at = code - kLettersStart;
        // Each alphabet holds A to Z and then a to z. For 0x1D41B, at is 27, so the alphabet is 0
        // and the index 27, which is past the capitals: \mathbf{b}.
        const char32_t index = at % 52;
        const auto letter = static_cast<char16_t>(index < 26 ? u'A' + index : u'a' + index - 26);
        return std::u16string(kLetterAlphabets[at / 52]) + u"{" + letter + u"}";
    }
    // The digits work the same way in tens: 0x1D7D9 is 11 past the start, alphabet 1 and digit 1,
    // so \mathbb{1}.
    if (code >= kDigitsStart && code < kDigitsStart + 10 * std::size(kDigitAlphabets)) {
        const char32_t at = code - kDigitsStart;
        return std::u16string(kDigitAlphabets[at / 10]) + u"{" +
               static_cast<char16_t>(u'0' + at % 10) + u"}";
    }
    return {};
}

// The formula spelling of a Greek letter with accents, empty for none.
std::u16string AccentedSpelling(char32_t code) {
    for (const AccentedLetter& a : kAccentedGreek) {
        if (a.code != code) continue;
        // Starts from the bare letter and wraps one mark around it in each round. For 0x0390 that
        // is \iota, then \ddot{\iota}, then \acute{\ddot{\iota}}.
        std::u16string spelled(FindMath(a.letter)->tex);
        std::u16string_view marks = a.marks;
        while (!marks.empty()) {
            // The search starts at 1 to step over the backslash that begins the current mark. When
            // no other follows, substr takes all that is left and the loop ends.
            const size_t next = marks.find(u'\\', 1);
            const std::u16string_view mark = marks.substr(0, next);
            spelled = std::u16string(mark) + u"{" + spelled + u"}";
            marks = next == std::u16string_view::npos ? std::u16string_view() : marks.substr(next);
        }
        return spelled;
    }
    return {};
}

// A formula spelling of the code point, empty for none.
std::u16string MathSpelling(char32_t code) {
    // The plain table goes first, and the composed spellings are tried only when it has no entry.
    // Letters that Unicode keeps outside the alphanumeric block, such as 0x2102 for \mathbb{C},
    // are found here.
    if (const Spelling* s = FindMath(code)) return std::u16string(s->tex);
    std::u16string spelled = AccentedSpelling(code);
    if (spelled.empty()) spelled = AlphanumericSpelling(code);
    return spelled;
}

// Gives -1 for a character without a slot, since 0 is a valid slot; callers test for >= 0.
int CyrillicSlotOf(char32_t code) {
    for (const CyrillicSlot& c : kCyrillicSlots) {
        if (c.code == code) return c.slot;
    }
    return -1;
}

bool IsCjk(char32_t code) {
    // The font is split by the high byte of the code, so the test is on whole blocks: 0x4E2D lies
    // in block 0x4E and passes. Ideographs above 0xFFFF do not.
    return code < 0x10000 && InRanges(code >> 8, std::begin(kCjkBlocks), std::end(kCjkBlocks));
}

// The spelling of a character of text, "" when it stands as it is.
std::u16string TextSpelling(char32_t code, bool preamble, Needs* needs) {
    // ASCII comes back as "as it is" even where LaTeX gives the character a meaning, such as % or
    // &; escaping those is left to the caller. The font encoding list is asked before the formula
    // spellings, so 0x00B1 stays itself in text though a formula writes it as \pm.
    if (code < 0x80 ||
        InRanges(code, std::begin(kFontEncodingCharacters), std::end(kFontEncodingCharacters))) {
        return {};
    }
    // A formula command fails outside math mode, hence the wrapper: 0x03B1 becomes
    // \ensuremath{\alpha}. The ten characters tested below are those of \mathrm{A}, eight before
    // the letter and one after it, and 0x0391 ends up as a plain A. An accented capital begins
    // with its accent command instead and keeps the wrapper.
    if (const std::u16string math = MathSpelling(code); !math.empty()) {
        // The Greek capitals that look like Latin letters are those letters.
        if (math.size() == 10 && math.starts_with(u"\\mathrm{")) return math.substr(8, 1);
        return u"\\ensuremath{" + math + u"}";
    }
    // The Cyrillic command and the CJK environment work only in a document that also carries the
    // lines of PreambleLines and BodyOpening. Without them the character is left as it stands, and
    // the needs are not touched.
    if (!preamble) return {};
    if (const int slot = CyrillicSlotOf(code); slot >= 0) {
        // The flags are set here and not cleared, so one Needs object can gather the demands of a
        // whole document over many calls.
        needs->cyrillic = true;
        // 0x0416 has slot 17 and becomes the command with the argument {17}. The braces also end
        // the number, so a digit that follows in the text cannot join it.
        return u"\\" + std::u16string(kCyrillicCommand) + u"{" + Decimal(slot) + u"}";
    }
    if (IsCjk(code)) {
        // The character itself needs no spelling, but it compiles only inside the CJK environment,
        // so the flag is the sole trace this branch leaves.
        needs->cjk = true;
        return {};
    }
    // No font at hand shows it: its code, rather than a stop of the compile.
    return u"{\\ttfamily[U+" + Hex(code) + u"]}";
}

}  // namespace

// An empty result means that the caller writes the character unchanged. In a formula that happens
// for ASCII alone; any other character gets a command or a \text group. A caller with no interest
// in the set-up may pass null for needs.
std::u16string Spell(char32_t code, Mode mode, bool preamble, Needs* needs) {
    Needs unused;
    if (!needs) needs = &unused;
    if (mode == Mode::kText) return TextSpelling(code, preamble, needs);
    if (code < 0x80) return {};
    // Formulas ask the math tables first, the reverse of text, where the font encoding list wins.
    if (std::u16string math = MathSpelling(code); !math.empty()) return math;
    // Text inside the formula, as text spells it.
    const std::u16string text = TextSpelling(code, preamble, needs);
    // TextSpelling returns an empty string for a character that stands as it is, so the character
    // has to be put back here: 0x00E9 becomes \text{é}. A Cyrillic letter gets its command inside
    // the group and sets its flag just as in text.
    return u"\\text{" + (text.empty() ? Units(code) : text) + u"}";
}

// The views point at constants and outlive the call. With neither flag set the list is empty, and
// the document's preamble stays as it was.
std::vector<std::u16string_view> PreambleLines(const Needs& needs) {
    std::vector<std::u16string_view> lines;
    if (needs.cyrillic) lines.assign(std::begin(kCyrillicPreamble), std::end(kCyrillicPreamble));
    if (needs.cjk) lines.push_back(u"\\usepackage{CJKutf8}");
    return lines;
}

// Pairs with BodyClosing. Both have to be given the same final Needs, or the environment is opened
// without being closed.
std::vector<std::u16string_view> BodyOpening(const Needs& needs) {
    if (!needs.cjk) return {};
    return {u"\\begin{CJK}{UTF8}{gbsn}"};
}

std::vector<std::u16string_view> BodyClosing(const Needs& needs) {
    if (!needs.cjk) return {};
    return {u"\\end{CJK}"};
}

// The way back from the argument of the Cyrillic command; 0 stands for a slot that the table does
// not have.
char32_t CyrillicOfSlot(int slot) {
    for (const CyrillicSlot& c : kCyrillicSlots) {
        if (c.slot == slot) return c.code;
    }
    return 0;
}

// Reads a formula spelling back into its code point, 0 for none. The text has to match in full,
// without blanks around it. Some entries are plain characters, so a bare "-" gives 0x2212 and a
// bare "o" the Greek 0x03BF; a caller that wants those left alone has to keep them from coming
// here.
char32_t CharacterOfMathSpelling(std::u16string_view spelling) {
    // This table has to be searched before the alphabets below. It maps \mathit{h} to 0x210E,
    // whereas the arithmetic would give 0x1D455, a place that Unicode leaves unassigned.
    for (const Spelling& s : kMathSpellings) {
        if (s.tex == spelling) return s.code;
    }
    for (const AccentedLetter& a : kAccentedGreek) {
        // Builds each accented spelling anew and compares it whole, so the marks must be nested
        // just as AccentedSpelling nests them.
        if (AccentedSpelling(a.code) == spelling) return a.code;
    }
    // A letter or digit in a font command: the first alphabet of that command.
    if (spelling.size() < 4 || spelling.back() != u'}' || spelling[spelling.size() - 3] != u'{')
        return 0;
    // The last three characters are the brace, the letter and the brace. \mathbf{b} splits into
    // \mathbf and b, which gives 0x1D400 + 26 + 1 = 0x1D41B, the code that AlphanumericSpelling
    // spells that way.
    const std::u16string_view command = spelling.substr(0, spelling.size() - 3);
    const char16_t letter = spelling[spelling.size() - 2];
    for (size_t alphabet = 0; alphabet < std::size(kLetterAlphabets); ++alphabet) {
        // A command listed twice yields its first alphabet, so the round trip can change the
        // character: 0x1D4D0 is spelled \mathcal{A} and comes back as 0x1D49C.
        if (kLetterAlphabets[alphabet] != command) continue;
        if (letter >= u'A' && letter <= u'Z')
            return kLettersStart + 52 * alphabet + (letter - u'A');
        if (letter >= u'a' && letter <= u'z')
            return kLettersStart + 52 * alphabet + 26 + (letter - u'a');
    }
    // A digit gets this far because the letter loop returns for letters only, even when the
    // command matches. \mathbb{1} is digit alphabet 1 and gives 0x1D7CE + 10 + 1 = 0x1D7D9.
    for (size_t alphabet = 0; alphabet < std::size(kDigitAlphabets); ++alphabet) {
        if (kDigitAlphabets[alphabet] == command && letter >= u'0' && letter <= u'9')
            return kDigitsStart + 10 * alphabet + (letter - u'0');
    }
    return 0;
}

}  // namespace latexchars
