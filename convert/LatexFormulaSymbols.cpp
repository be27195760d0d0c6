#include <string>

#include "convert/HTMLConverter2.h"
#include "formula/row/MESymbol.h"

// Symbols by font class and code. Every string carries the space that follows a command.

namespace {

struct SymbolTeX {
    char16_t code;
    std::u16string_view tex;
    // For a command standard LaTeX lacks: the preamble line that defines it, and what a frame
    // without that line is given instead. Empty for the others.
    std::u16string_view definition = {};
    std::u16string_view standard = {};
};

// Ordinary characters that are not written as themselves.
constexpr SymbolTeX kPlainSymbols[] = {
    {0x00B0, u"^\\circ "},
    {0x2260, u"\\ne "},
    {0x00B7, u"\\cdot "},
    {0x2264, u"\\le "},
    {0x2265, u"\\ge "},
    {0x2212, u"-"},
    {u'#', u"\\#"},
    {u'$', u"\\$"},
    {u'%', u"\\%"},
    {u'&', u"\\&"},
    {u'_', u"\\_"},
    {u'{', u"\\{"},
    {u'}', u"\\}"},
    {u'\\', u"\\setminus "},
    // In math a tilde is a space and a caret opens a superscript; both would lose the character.
    {u'~', u"\\sim "},
    {u'^', u"\\hat{} "},
    {0x00A0, u" "},
    // The placeholder code of a symbol without a character.
    {0, u""},
};

// Greek letters coded as in the Symbol font.
constexpr SymbolTeX kGreekLetters[] = {
    {u'a', u"\\alpha "},
    {u'b', u"\\beta "},
    {u'c', u"\\chi "},
    {u'd', u"\\delta "},
    {u'e', u"\\epsilon "},
    {u'f', u"\\phi "},
    {u'g', u"\\gamma "},
    {u'h', u"\\eta "},
    {u'i', u"\\iota "},
    {u'j', u"\\varphi "},
    {u'k', u"\\kappa "},
    {u'l', u"\\lambda "},
    {u'm', u"\\mu "},
    {u'n', u"\\nu "},
    {u'p', u"\\pi "},
    {u'q', u"\\theta "},
    {u'r', u"\\rho "},
    {u's', u"\\sigma "},
    {u't', u"\\tau "},
    {u'u', u"\\upsilon "},
    {u'v', u"\\varpi "},
    {u'w', u"\\omega "},
    {u'x', u"\\xi "},
    {u'y', u"\\psi "},
    {u'z', u"\\zeta "},
    {u'D', u"\\Delta "},
    {u'F', u"\\Phi "},
    {u'G', u"\\Gamma "},
    {u'J', u"\\vartheta "},
    {u'L', u"\\Lambda "},
    {u'P', u"\\Pi "},
    {u'Q', u"\\Theta "},
    {u'S', u"\\Sigma "},
    {u'U', u"\\Upsilon "},
    {u'V', u"\\varsigma "},
    {u'W', u"\\Omega "},
    {u'X', u"\\Xi "},
    {u'Y', u"\\Psi "},
    // Capitals that look like Latin letters are Latin letters.
    {u'A', u" A "},
    {u'B', u" B "},
    {u'E', u" E "},
    {u'H', u" H "},
    {u'I', u" I "},
    {u'K', u" K "},
    {u'M', u" M "},
    {u'N', u" N "},
    {u'O', u" O "},
    {u'R', u" R "},
    {u'T', u" T "},
    {u'Z', u" Z "},
    {u'o', u" o "},
    {u'C', u" X "},
};

// Mathematical signs coded by Unicode (and two letters of the extra symbol face).
constexpr SymbolTeX kSigns[] = {
    {u'(', u"( "},
    {u')', u") "},
    {u'h', u"\\hbar "},
    {u'D', u"\\lambdabar ", u"\\providecommand{\\lambdabar}{{\\mathchar'26\\mkern-9mu\\lambda}}",
     u"{\\mathchar'26\\mkern-9mu\\lambda} "},
    {0x00D7, u"\\times "},
    {0x2020, u"\\dagger "},
    {0x2113, u"\\ell "},
    {0x2135, u"\\alef ", u"\\providecommand{\\alef}{\\aleph}", u"\\aleph "},
    {0x2190, u"\\leftarrow "},
    {0x2192, u"\\rightarrow "},
    {0x2194, u"\\leftrightarrow "},
    {0x21D0, u"\\Leftarrow "},
    {0x21D2, u"\\Rightarrow "},
    {0x21D4, u"\\Leftrightarrow "},
    {0x2200, u"\\forall "},
    {0x2202, u"\\partial "},
    {0x2203, u"\\exists "},
    {0x2204, u"\\not\\exists "},
    {0x2205, u"\\emptyset "},
    {0x2206, u"\\triangle "},
    {0x2207, u"\\nabla "},
    {0x2208, u"\\in "},
    {0x2209, u"\\not\\in "},
    {0x2213, u"\\mp "},
    {0x220E, u"\\blacksquare "},
    {0x220F, u"\\prod "},
    {0x2210, u"\\coprod "},
    {0x2211, u"\\sum "},
    {0x2217, u"* "},
    {0x2218, u"\\circ "},
    {0x221E, u"\\infty "},
    {0x2220, u"\\angle "},
    {0x2225, u"\\parallel "},
    {0x2227, u"\\wedge "},
    {0x2228, u"\\vee "},
    {0x2229, u"\\cap "},
    {0x222A, u"\\cup "},
    {0x222B, u"\\int "},
    {0x222C, u"\\iint "},
    {0x222D, u"\\iiint "},
    {0x222E, u"\\oint "},
    {0x223D, u"\\backsim "},
    {0x2245, u"\\simeq "},
    {0x2248, u"\\approx "},
    {0x2261, u"\\equiv "},
    {0x2262, u"\\not\\equiv "},
    {0x2264, u"\\le "},
    {0x2282, u"\\subset "},
    {0x2283, u"\\supset "},
    {0x2284, u"\\not\\subset "},
    {0x2285, u"\\not\\supset "},
    {0x2286, u"\\subseteq "},
    {0x2287, u"\\supseteq "},
    {0x2295, u"\\oplus "},
    {0x2297, u"\\otimes "},
    {0x22A5, u"\\perp "},
    {0x2309, u"\\neg "},
    {0x25A1, u"\\Box "},
};

template <size_t N>
const SymbolTeX* Find(const SymbolTeX (&table)[N], char16_t code) {
    for (const SymbolTeX& entry : table) {
        if (entry.code == code) return &entry;
    }
    return nullptr;
}

}  // namespace

void HTMLConverter2::WriteTeXCharacter(char32_t code) {
    if (code < 0x10000) {
        if (const SymbolTeX* entry = Find(kPlainSymbols, static_cast<char16_t>(code))) {
            WriteString(entry->tex);
            return;
        }
    }
    const std::u16string spelled =
        latexchars::Spell(code, latexchars::Mode::kMath, texDialect_ == 1, &texNeeds_);
    if (!spelled.empty()) {
        WriteString(spelled);
        // A command must not run into a letter after it.
        if (spelled.back() != u'}') WriteString(u" ");
        return;
    }
    if (code < 0x10000) {
        const auto unit = static_cast<char16_t>(code);
        WriteString(std::u16string_view(&unit, 1));
    }
}

void HTMLConverter2::WriteTeXSymbol(const MESymbol& symbol) {
    const char16_t code = symbol.GetCode();
    const SymbolTeX* entry = nullptr;
    switch (symbol.GetStyle()) {
        case MESymbol::kStylePlain:
            WriteTeXCharacter(code);
            return;
        case MESymbol::kStylePlusMinus:
            WriteString(u"\\pm ");
            return;
        case MESymbol::kStyleImaginaryUnit:
            WriteString(u"i ");
            return;
        case MESymbol::kStylePi:
            WriteString(u"\\pi ");
            return;
        case MESymbol::kStyleEuler:
            WriteString(u"e ");
            return;
        case MESymbol::kStyleFraktur:
        case MESymbol::kStyleDoubleStruck:
            WriteString(symbol.GetStyle() == MESymbol::kStyleFraktur ? u"\\mathfrak "
                                                                     : u"\\mathbb ");
            WriteTeXCharacter(code);
            WriteString(u" ");
            return;
        case MESymbol::kStylePrime:
            WriteString(u"'");
            return;
        case MESymbol::kStyleGreek:
            entry = Find(kGreekLetters, code);
            break;
        case MESymbol::kStyleFaceByCode:
            entry = Find(kSigns, code);
            break;
        default:
            // The filled square and the markers have no TeX.
            return;
    }
    if (!entry) {
        WriteString(u" ");
    } else if (entry->definition.empty()) {
        WriteString(entry->tex);
    } else {
        WriteTeXOwnCommand(entry->tex, entry->definition, entry->standard);
    }
}
