/*
 * Maps single-symbol TeX commands to handlers and codes, and inserts letters in a special letter
 * font. Small helper lambdas pack a character, and where needed a style, into the one integer a
 * row can carry; the handler named in the row unpacks it again when the formula is built. Rows
 * written out in braces use a handler with another reading of the code, or none. The table is
 * built once and shared by all callers.
 */
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/TexCommand.h"
#include "convert/TexTextOps.h"
#include "formula/row/MESymbol.h"

// The commands that stand for one symbol, the last entry of the dispatch: relations, operators,
// arrows, set symbols, Greek letters and letter fonts. Any other character is typed as it is.

namespace {

using C = HTMLConverter2;
constexpr int kPlain = MESymbol::kStylePlain;
constexpr int kPlusMinus = MESymbol::kStylePlusMinus;
// With this style the character code is a Latin letter that picks the Greek one, so the rows below
// give u'a' for "\alpha" and not its Unicode value.
constexpr int kGreek = MESymbol::kStyleGreek;
constexpr int kSign = MESymbol::kStyleFaceByCode;
constexpr int kFraktur = MESymbol::kStyleFraktur;
// Used in two ways: as the whole code in the "\mathbb" and "\Bbb" rows, where the letter comes
// from the argument, and packed beside a fixed letter in "\C", "\N", "\R" and "\Z".
constexpr int kDoubleStruck = MESymbol::kStyleDoubleStruck;

}  // namespace

// The table is a function-local static: the first call builds it, later calls return the same
// object, and the reference stays good until the program ends. TeXTables::PlainCommands, in
// contrast, builds a new vector on each call.
const TeXCommandTable& TeXTables::Symbols() {
    // For characters that are typed like ordinary input, with no symbol style. No repeat count is
    // given, and TypeTeXCommand types the character once when the high half of its code is zero.
    const auto Type = [](std::u16string_view keyword, char16_t ch) {
        return TeXCommand{keyword, &C::TypeTeXCommand, TeXTypeCode(ch)};
    };
    // InsertTeXSymbolCommand takes the character from the low 16 bits and the style from the bits
    // above, so the character must fit into one UTF-16 unit; char16_t sees to that.
    const auto Symbol = [](std::u16string_view keyword, char16_t ch, int style) {
        return TeXCommand{keyword, &C::InsertTeXSymbolCommand, TeXSymbolCode(ch, style)};
    };
    // The style is the same for all of these, so a row differs only in its character. Capturing
    // Symbol by reference is enough, because the lambdas are called only while the table is being
    // built, within this function.
    const auto Sign = [&Symbol](std::u16string_view keyword, char16_t ch) {
        return Symbol(keyword, ch, kSign);
    };
    // The second argument is the key in the Symbol font and often not the letter the name begins
    // with: "\theta" is q, "\eta" is h, "\omega" is w. The variant forms have keys of their own
    // where the font has such a glyph, as J for "\vartheta", and otherwise share one, as e for
    // both "\epsilon" and "\varepsilon".
    const auto Greek = [&Symbol](std::u16string_view keyword, char16_t latin) {
        return Symbol(keyword, latin, kGreek);
    };
    // Several spellings may lead to one sign: "\to", "\longrightarrow" and "\mapsto" all insert
    // U+2192. A new row has to pair its handler with the right kind of code: a pair row holds two
    // characters, as (0x2309 << 16) | 0x2203, which inserts U+2309 and then U+2203, while a letter
    // font row holds the bare style without any shift.
    static const TeXCommandTable table({
        Type(u"\\backslash", u'\\'),
        Symbol(u"\\leqslant", 0x2264, kPlain),
        Symbol(u"\\leq", 0x2264, kPlain),
        Symbol(u"\\geqslant", 0x2265, kPlain),
        Symbol(u"\\geq", 0x2265, kPlain),
        Symbol(u"\\ge", 0x2265, kPlain),
        Symbol(u"\\not=", 0x2260, kPlain),
        Symbol(u"\\neq", 0x2260, kPlain),
        // A struck-out "there exists": the negating hook, then the sign.
        {u"\\neexists", &C::InsertTeXSymbolPair, (0x2309 << 16) | 0x2203},
        {u"\\neexist", &C::InsertTeXSymbolPair, (0x2309 << 16) | 0x2203},
        Symbol(u"\\ne", 0x2260, kPlain),
        Type(u"&lt;", u'<'),
        Type(u"&gt;", u'>'),
        Type(u"\\cdot", 0x00B7),
        Type(u"\\sdot", 0x00B7),
        Type(u"\\slash", u'/'),
        // The plus-minus style draws its own glyph; the code is not used.
        Symbol(u"\\pm", 0, kPlusMinus),
        Sign(u"\\mp", 0x2213),
        Sign(u"\\simeq", 0x2245),
        Type(u"\\sim", u'~'),
        Sign(u"\\forall", 0x2200),
        Sign(u"\\in", 0x2208),
        Sign(u"\\notin", 0x2209),
        Sign(u"\\not\\in", 0x2209),
        Sign(u"\\exists", 0x2203),
        Sign(u"\\exist", 0x2203),
        Sign(u"\\emptyset", 0x2205),
        Sign(u"\\varnothing", 0x2205),
        Sign(u"\\prod", 0x220F),
        Sign(u"\\coprod", 0x2210),
        Sign(u"\\cap", 0x2229),
        Sign(u"\\cup", 0x222A),
        Sign(u"\\subseteq", 0x2286),
        Sign(u"\\subset", 0x2282),
        Sign(u"\\sub", 0x2282),
        Type(u"\\setminus", u'\\'),
        Sign(u"\\vee", 0x2228),
        Sign(u"\\lor", 0x2228),
        Sign(u"\\wedge", 0x2227),
        Sign(u"\\land", 0x2227),
        Sign(u"\\approx", 0x2248),
        Sign(u"\\thickapprox", 0x2248),
        Sign(u"\\equiv", 0x2261),
        Sign(u"\\oplus", 0x2295),
        Sign(u"\\otimes", 0x2297),
        Sign(u"\\times", 0x00D7),
        Sign(u"\\nabla", 0x2207),
        Sign(u"\\ell", 0x2113),
        Sign(u"\\to", 0x2192),
        Sign(u"\\longleftarrow", 0x2190),
        Sign(u"\\longrightarrow", 0x2192),
        Sign(u"\\longleftrightarrow", 0x2194),
        Sign(u"\\Longleftarrow", 0x21D0),
        Sign(u"\\Longrightarrow", 0x21D2),
        Sign(u"\\Longleftrightarrow", 0x21D4),
        Sign(u"\\mapsto", 0x2192),
        Sign(u"\\longmapsto", 0x2192),
        Sign(u"\\dagger", 0x2020),
        Sign(u"\\alef", 0x2135),
        // The sign style draws "h" as the reduced Planck constant.
        Sign(u"\\hbar", u'h'),
        Sign(u"\\partial", 0x2202),
        Sign(u"\\part", 0x2202),
        Sign(u"\\triangle", 0x2206),
        Sign(u"\\angle", 0x2220),
        Sign(u"\\circ", 0x2218),
        Sign(u"\\Box", 0x25A1),
        Symbol(u"\\le", 0x2264, kPlain),
        Sign(u"*", 0x2217),
        Sign(u"\\ast", 0x2217),
        Sign(u"\\star", 0x2217),
        Sign(u"\\parallel", 0x2225),
        Sign(u"\\|", 0x2225),
        Sign(u"\\iff", 0x21D4),
        {u"\\mathbb", &C::InsertTeXLetterFont, kDoubleStruck},
        {u"\\Bbb", &C::InsertTeXLetterFont, kDoubleStruck},
        {u"\\mathfrak", &C::InsertTeXLetterFont, kFraktur},
        // The Symbol font's Latin letters are the Greek letters.
        Greek(u"\\Alpha", u'A'),
        Greek(u"\\Beta", u'B'),
        Greek(u"\\Gamma", u'G'),
        Greek(u"\\Delta", u'D'),
        Greek(u"\\Epsilon", u'E'),
        Greek(u"\\Zeta", u'Z'),
        Greek(u"\\Eta", u'H'),
        Greek(u"\\Theta", u'Q'),
        Greek(u"\\Iota", u'I'),
        Greek(u"\\Kappa", u'K'),
        Greek(u"\\Lambda", u'L'),
        Greek(u"\\Mu", u'M'),
        Greek(u"\\Nu", u'N'),
        Greek(u"\\Xi", u'X'),
        Greek(u"\\Pi", u'P'),
        Greek(u"\\Rho", u'R'),
        Greek(u"\\Sigma", u'S'),
        Greek(u"\\Tau", u'T'),
        Greek(u"\\Upsilon", u'U'),
        Greek(u"\\Phi", u'F'),
        Greek(u"\\Chi", u'C'),
        Greek(u"\\Psi", u'Y'),
        Greek(u"\\Omega", u'W'),
        Greek(u"\\alpha", u'a'),
        Greek(u"\\beta", u'b'),
        Greek(u"\\gamma", u'g'),
        Greek(u"\\delta", u'd'),
        Greek(u"\\epsilon", u'e'),
        Greek(u"\\zeta", u'z'),
        Greek(u"\\eta", u'h'),
        Greek(u"\\theta", u'q'),
        Greek(u"\\iota", u'i'),
        Greek(u"\\kappa", u'k'),
        Greek(u"\\lambda", u'l'),
        Greek(u"\\mu", u'm'),
        Greek(u"\\nu", u'n'),
        Greek(u"\\xi", u'x'),
        Greek(u"\\pi", u'p'),
        Greek(u"\\rho", u'r'),
        Greek(u"\\sigma", u's'),
        Greek(u"\\tau", u't'),
        Greek(u"\\upsilon", u'u'),
        Greek(u"\\phi", u'f'),
        Greek(u"\\chi", u'c'),
        Greek(u"\\psi", u'y'),
        Greek(u"\\omega", u'w'),
        Greek(u"\\varepsilon", u'e'),
        Greek(u"\\vartheta", u'J'),
        Greek(u"\\varkappa", u'k'),
        Greek(u"\\varsigma", u'V'),
        Greek(u"\\varphi", u'j'),
        Greek(u"\\varpi", u'v'),
        {u"\\varrho", &C::SkipTeXCommand},
        Sign(u"\\or", 0x2228),
        Sign(u"\\and", 0x2227),
        Symbol(u"\\C", u'C', kDoubleStruck),
        Symbol(u"\\N", u'N', kDoubleStruck),
        Symbol(u"\\R", u'R', kDoubleStruck),
        Symbol(u"\\Z", u'Z', kDoubleStruck),
        Type(u"\\S", 0x00A7),
        Type(u"\\{", u'{'),
        Type(u"\\}", u'}'),
        // The characters the writer escapes, the ampersand also as HTML alternative text has it.
        Type(u"\\#", u'#'),
        Type(u"\\$", u'$'),
        Type(u"\\%", u'%'),
        Type(u"\\&amp;", u'&'),
        Type(u"\\&", u'&'),
        Type(u"\\_", u'_'),
        // Signs the writer writes that have no entry above.
        Sign(u"\\neg", 0x2309),
        Sign(u"\\lnot", 0x2309),
        Sign(u"\\aleph", 0x2135),
        Sign(u"\\lambdabar", u'D'),
        Sign(u"\\mathchar'26\\mkern-9mu\\lambda", u'D'),
        Sign(u"\\blacksquare", 0x220E),
        Sign(u"\\backsim", 0x223D),
        Sign(u"\\perp", 0x22A5),
        Sign(u"\\not\\exists", 0x2204),
        Sign(u"\\not\\equiv", 0x2262),
        Sign(u"\\not\\subset", 0x2284),
        Sign(u"\\not\\supset", 0x2285),
        // Left and right delimiters, made of "\bigl" and "\bigr" by the prepare pass.
        {u"\\l", &C::ParseTeXLeftDelimiter},
        {u"\\r", &C::ParseTeXRightDelimiter},
    });
    return table;
}

// "\mathbb", "\Bbb", "\mathfrak": the first character of the argument in the letter font.
int HTMLConverter2::InsertTeXLetterFont(std::u16string& source, int32_t& position, int mode,
                                        int code) {
    // The argument is taken before the mode is looked at, so whatever this call does to the source
    // and the position happens in every mode, not just when building.
    const std::u16string letters = TakeTeXArgumentText(source, position);
    // An empty argument inserts nothing; the test also keeps the reads of the first character
    // below within the string.
    if (mode != kTeXBuild || letters.empty()) return 1;
    // Two units mean a surrogate pair, a character above U+FFFF: U+1D538, for one, is 0xD835
    // followed by 0xDD38. InsertTeXSymbol is given one unit at a time, so the pair goes through
    // TypeTeXChar instead, and the style in the code is not used.
    if (TeXCharLength(letters, 0) == 2) {
        // A letter beyond the letter font's codes keeps its own face.
        TypeTeXChar(letters[0]);
        // The second half has to follow at once, as neither half is a character by itself.
        TypeTeXChar(letters[1]);
    } else {
        // The code is the style itself and is passed on whole. Only the first character counts: of
        // the letters "RN" the R is inserted and the N dropped.
        InsertTeXSymbol(letters.front(), code);
    }
    // The result is the same whether or not anything was inserted, as with the handlers of the
    // plain commands.
    return 1;
}
