/*
 * Checks each single-symbol command in three ways: the symbol it builds, the text the writer makes
 * of that symbol, and what this text reads back as. One table, kSymbolCommands, drives the
 * building and the writing tests, so a new row is tried in both. Smaller tables cover whole-word
 * matching, letter fonts and commands that give several symbols or none. The last test calls
 * ParseTeXSymbol directly to show that the other passes move the position but leave text and
 * document alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "TexFormulaKit.h"
#include "platform/Utf16.h"

// Every single-symbol command becomes its character in its symbol style; the letter fonts, the
// commands that build nothing, and the passes that build nothing.

namespace {

using textest::BuildTeX;

// One symbol in the printed tree form: its character, then its style unless 0.
std::string Printed(char16_t code, int style) {
    // A code of 0 stands for a symbol that is printed by its style alone: \pm, with code 0 and
    // style 1, gives "{1}". With style 0 the character stands alone, and with both set, as for
    // \mp, the style follows the character in braces.
    std::string out = code ? Utf16ToUtf8(std::u16string(1, code)) : "";
    if (style) out += "{" + std::to_string(style) + "}";
    return out;
}

struct SymbolCommand {
    std::u16string_view keyword;
    // The code is the unit expected in the tree, not always the sign a reader sees: \Gamma is a G
    // in style 5, and \theta a q.
    char16_t code;
    int style;
};

// Several keywords may share one symbol, as \to and \mapsto do, so a symbol need not be written
// back with the keyword it was read from. The order of rows has no effect on these tests, since
// each keyword is built in a document of its own. \pi and \varrho are tested further down, because
// one has a style of its own and the other builds nothing.
constexpr SymbolCommand kSymbolCommands[] = {
    {u"\\backslash", u'\\', 0},
    {u"\\leqslant", 0x2264, 0},
    {u"\\leq", 0x2264, 0},
    {u"\\geqslant", 0x2265, 0},
    {u"\\geq", 0x2265, 0},
    {u"\\ge", 0x2265, 0},
    {u"\\not=", 0x2260, 0},
    {u"\\neq", 0x2260, 0},
    {u"\\ne", 0x2260, 0},
    {u"&lt;", u'<', 0},
    {u"&gt;", u'>', 0},
    {u"\\cdot", 0x00B7, 0},
    {u"\\sdot", 0x00B7, 0},
    {u"\\slash", u'/', 0},
    {u"\\pm", 0, 1},
    {u"\\mp", 0x2213, 6},
    {u"\\simeq", 0x2245, 6},
    {u"\\sim", u'~', 0},
    {u"\\forall", 0x2200, 6},
    {u"\\in", 0x2208, 6},
    {u"\\notin", 0x2209, 6},
    {u"\\not\\in", 0x2209, 6},
    {u"\\exists", 0x2203, 6},
    {u"\\exist", 0x2203, 6},
    {u"\\emptyset", 0x2205, 6},
    {u"\\varnothing", 0x2205, 6},
    {u"\\coprod", 0x2210, 6},
    {u"\\subseteq", 0x2286, 6},
    {u"\\subset", 0x2282, 6},
    {u"\\sub", 0x2282, 6},
    {u"\\setminus", u'\\', 0},
    {u"\\vee", 0x2228, 6},
    {u"\\lor", 0x2228, 6},
    {u"\\wedge", 0x2227, 6},
    {u"\\land", 0x2227, 6},
    {u"\\approx", 0x2248, 6},
    {u"\\thickapprox", 0x2248, 6},
    {u"\\equiv", 0x2261, 6},
    {u"\\oplus", 0x2295, 6},
    {u"\\otimes", 0x2297, 6},
    {u"\\times", 0x00D7, 6},
    {u"\\nabla", 0x2207, 6},
    {u"\\ell", 0x2113, 6},
    {u"\\to", 0x2192, 6},
    {u"\\longleftarrow", 0x2190, 6},
    {u"\\longrightarrow", 0x2192, 6},
    {u"\\longleftrightarrow", 0x2194, 6},
    {u"\\Longleftarrow", 0x21D0, 6},
    {u"\\Longrightarrow", 0x21D2, 6},
    {u"\\Longleftrightarrow", 0x21D4, 6},
    {u"\\mapsto", 0x2192, 6},
    {u"\\longmapsto", 0x2192, 6},
    {u"\\dagger", 0x2020, 6},
    {u"\\alef", 0x2135, 6},
    {u"\\hbar", u'h', 6},
    {u"\\partial", 0x2202, 6},
    {u"\\part", 0x2202, 6},
    {u"\\triangle", 0x2206, 6},
    {u"\\angle", 0x2220, 6},
    {u"\\circ", 0x2218, 6},
    {u"\\Box", 0x25A1, 6},
    {u"\\le", 0x2264, 0},
    {u"*", 0x2217, 6},
    {u"\\ast", 0x2217, 6},
    {u"\\star", 0x2217, 6},
    {u"\\parallel", 0x2225, 6},
    {u"\\|", 0x2225, 6},
    {u"\\iff", 0x21D4, 6},
    {u"\\Alpha", u'A', 5},
    {u"\\Beta", u'B', 5},
    {u"\\Gamma", u'G', 5},
    {u"\\Delta", u'D', 5},
    {u"\\Epsilon", u'E', 5},
    {u"\\Zeta", u'Z', 5},
    {u"\\Eta", u'H', 5},
    {u"\\Theta", u'Q', 5},
    {u"\\Iota", u'I', 5},
    {u"\\Kappa", u'K', 5},
    {u"\\Lambda", u'L', 5},
    {u"\\Mu", u'M', 5},
    {u"\\Nu", u'N', 5},
    {u"\\Xi", u'X', 5},
    {u"\\Pi", u'P', 5},
    {u"\\Rho", u'R', 5},
    {u"\\Sigma", u'S', 5},
    {u"\\Tau", u'T', 5},
    {u"\\Upsilon", u'U', 5},
    {u"\\Phi", u'F', 5},
    {u"\\Chi", u'C', 5},
    {u"\\Psi", u'Y', 5},
    {u"\\Omega", u'W', 5},
    {u"\\alpha", u'a', 5},
    {u"\\beta", u'b', 5},
    {u"\\gamma", u'g', 5},
    {u"\\delta", u'd', 5},
    {u"\\epsilon", u'e', 5},
    {u"\\zeta", u'z', 5},
    {u"\\eta", u'h', 5},
    {u"\\theta", u'q', 5},
    {u"\\iota", u'i', 5},
    {u"\\kappa", u'k', 5},
    {u"\\lambda", u'l', 5},
    {u"\\mu", u'm', 5},
    {u"\\nu", u'n', 5},
    {u"\\xi", u'x', 5},
    {u"\\rho", u'r', 5},
    {u"\\sigma", u's', 5},
    {u"\\tau", u't', 5},
    {u"\\upsilon", u'u', 5},
    {u"\\phi", u'f', 5},
    {u"\\chi", u'c', 5},
    {u"\\psi", u'y', 5},
    {u"\\omega", u'w', 5},
    {u"\\varepsilon", u'e', 5},
    {u"\\vartheta", u'J', 5},
    {u"\\varkappa", u'k', 5},
    {u"\\varsigma", u'V', 5},
    {u"\\varphi", u'j', 5},
    {u"\\varpi", u'v', 5},
    {u"\\or", 0x2228, 6},
    {u"\\and", 0x2227, 6},
    {u"\\C", u'C', 8},
    {u"\\N", u'N', 8},
    {u"\\R", u'R', 8},
    {u"\\Z", u'Z', 8},
    {u"\\S", 0x00A7, 0},
    {u"\\{", u'{', 0},
    {u"\\}", u'}', 0},
    {u"\\#", u'#', 0},
    {u"\\$", u'$', 0},
    {u"\\%", u'%', 0},
    {u"\\&", u'&', 0},
    {u"\\&amp;", u'&', 0},
    {u"\\_", u'_', 0},
    {u"\\neg", 0x2309, 6},
    {u"\\lnot", 0x2309, 6},
    {u"\\aleph", 0x2135, 6},
    {u"\\lambdabar", u'D', 6},
    {u"\\blacksquare", 0x220E, 6},
    {u"\\backsim", 0x223D, 6},
    {u"\\perp", 0x22A5, 6},
    {u"\\not\\exists", 0x2204, 6},
    {u"\\not\\equiv", 0x2262, 6},
    {u"\\not\\subset", 0x2284, 6},
    {u"\\not\\supset", 0x2285, 6},
};

TEST(TexSymbolsTest, EveryCommandBecomesItsSymbol) {
    // The empty group ends the control word and adds no element. Without it \leq and x would run
    // together as \leqx, an unknown command that is typed letter by letter.
    for (const auto& s : kSymbolCommands) {
        // The letter after the command shows that the command consumed exactly its keyword.
        const auto built = BuildTeX(std::u16string(s.keyword) + u"{}x");
        // For \leq the expected tree is S[≤,x|]: one symbol, the letter, and the caret behind
        // both.
        EXPECT_EQ(built.tree, "S[" + Printed(s.code, s.style) + ",x|]")
            << Utf16ToUtf8(std::u16string(s.keyword));
    }
}

// Every symbol the reader builds is written back, and what is written reads back as that symbol.
// The Greek capitals that look like Latin letters are written as those letters, as LaTeX has no
// commands for them.
TEST(TexSymbolsTest, EverySymbolIsWrittenBackAsItReadsBack) {
    for (const auto& s : kSymbolCommands) {
        const std::u16string tex = std::u16string(s.keyword) + u"{}x";
        const auto built = BuildTeX(tex);
        // A symbol the writer dropped would leave the x alone.
        EXPECT_NE(built.written, u"x") << Utf16ToUtf8(tex);
        // The shape meant is blank, letter, blank, x: \Alpha comes out as " A x", four units long.
        const bool latinLetter =
            built.written.size() == 4 && built.written[0] == u' ' && built.written[2] == u' ';
        // Such a letter reads back in style 0 instead of 5, so the trees would differ. The style
        // is tested as well, so that a symbol of another style written in the same shape still has
        // to pass the round trip.
        if (s.style == 5 && latinLetter) continue;
        // Both of the writer's dialects are tried, 1 by default and then 0.
        EXPECT_EQ(textest::RoundTripFault(tex), "");
        EXPECT_EQ(textest::RoundTripFault(tex, 0), "");
    }
}

// A control word is the backslash and all letters after it: a longer command is not a shorter one
// and letters, but a command the parser does not know, typed as it stands; a short spelling stays
// where no letter follows it.
TEST(TexSymbolsTest, CommandsAreWholeWords) {
    // Many of these words begin with a known command, so matching by prefix would show at once:
    // \top would become the arrow of \to followed by p, where the tree must hold the four typed
    // characters. A digit is no letter, so \le1 is still the sign and a 1.
    const struct {
        std::u16string_view tex;
        const char* tree;
    } cases[] = {
        {u"\\neg p", "S[⌉{6},p|]"},
        {u"\\lnot p", "S[⌉{6},p|]"},
        {u"\\top", "S[\\,t,o,p|]"},
        {u"\\nexists", "S[\\,n,e,x,i,s,t,s|]"},
        {u"\\Re z", "S[\\,R,e,z|]"},
        {u"\\leqq", "S[\\,l,e,q,q|]"},
        {u"\\subsetneq", "S[\\,s,u,b,s,e,t,n,e,q|]"},
        {u"\\models", "S[\\,m,o,d,e,l,s|]"},
        {u"\\kern", "S[\\,k,e,r,n|]"},
        {u"\\dotsc", "S[\\,d,o,t,s,c|]"},
        {u"\\nearrow", "S[\\,n,e,a,r,r,o,w|]"},
        {u"\\circledast", "S[\\,c,i,r,c,l,e,d,a,s,t|]"},
        {u"\\doteq", "S[\\,d,o,t,e,q|]"},
        {u"\\textit{ab}", "S[\\,t,e,x,t,i,t,a,b|]"},
        {u"\\infty\\in", "S[∞{6},∈{6}|]"},
        {u"\\l( x \\r)", "S[B30(S[x])|]"},
        {u"\\le1", "S[≤,1|]"},
    };
    // The tree with the caret at the end is compared, so these cases do not depend on where the
    // build leaves the caret.
    for (const auto& c : cases) EXPECT_EQ(BuildTeX(c.tex).endTree, c.tree) << c.tree;
}

TEST(TexSymbolsTest, LetterFontsAndCommandsOfSeveralOrNoSymbols) {
    // A letter font takes the first character of its group and drops the rest: \mathbb{RQ}x gives
    // R and x, without the Q. An empty group gives no symbol and the build goes on with the x.
    // \neexists gives two symbols, a negation and the quantifier.
    const struct {
        std::u16string_view tex;
        const char* tree;
    } cases[] = {
        {u"\\mathbb{R}", "S[R{8}|]"},
        {u"\\mathbb{RQ}x", "S[R{8},x|]"},
        {u"\\mathbb{}x", "S[x|]"},
        {u"\\mathbb R", "S[R{8}|]"},
        {u"\\Bbb{Z}", "S[Z{8}|]"},
        {u"\\mathfrak{g}", "S[g{7}|]"},
        {u"\\neexists x", "S[⌉{6},∃{6},x|]"},
        {u"\\neexist", "S[⌉{6},∃{6}|]"},
        {u"\\varrho x", "S[x|]"},
        // The pi style takes the Greek p.
        {u"\\pi", "S[{3}|]"},
        {u"x\\ge y", "S[x,≥,y|]"},
        {u"\\simeq\\sim", "S[≅{6},~|]"},
    };
    // Unlike the whole-word cases, these compare the tree as the build left it, so the caret has
    // to stand at the end by itself.
    for (const auto& c : cases) EXPECT_EQ(BuildTeX(c.tex).tree, c.tree) << c.tree;
}

TEST(TexSymbolsTest, NoPassButTheBuildMakesOrChangesAnything) {
    textest::TeXDocument document;
    // One document serves all three modes, so the check after the loop covers every one of them.
    for (int mode :
         {HTMLConverter2::kTeXOneItem, HTMLConverter2::kTeXBlank, HTMLConverter2::kTeXPrepare}) {
        // The text is made anew for each mode, so a change by one pass could not show up in the
        // next.
        std::u16string text = u"\\alpha\\mathbb{R}\\leq";
        int32_t position = 0;
        EXPECT_EQ(document.converter.ParseTeXSymbol(text, position, mode), 1);
        // \alpha is six units long, and \mathbb{R} adds ten with its group, which gives the 16
        // expected below.
        EXPECT_EQ(position, 6);
        // Setting the position again lets the second call start at \mathbb even if the first one
        // stopped elsewhere, as a failed EXPECT does not end the test.
        position = 6;
        document.converter.ParseTeXSymbol(text, position, mode);
        EXPECT_EQ(position, 16);
        EXPECT_EQ(text, u"\\alpha\\mathbb{R}\\leq");
    }
    // "none" means that no formula object was even inserted, which is stronger than finding an
    // empty one.
    EXPECT_EQ(textest::FirstFormulaTree(*document.layout), "none");
}

}  // namespace
