#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TexFormulaKit.h"
#include "convert/TexCommand.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "platform/Utf16.h"
#include "support/DocumentPrinter.h"

// The TeX parser's loop, grouping, spacing, arguments, the prepare pass and its bounds.

namespace {

using textest::BuildTeX;

struct TreeCase {
    const char* name;
    std::u16string_view tex;
    const char* tree;
    int built = 1;
};

TEST(TexParserTest, BuildsGroupsSpacingAndTheParsersOwnCommands) {
    const TreeCase cases[] = {
        {"letters", u"abc", "S[a,b,c|]"},
        {"spacing is not kept", u" a \\, b\\;c\\!d~e\\quad f\\qquad g\\ h", "S[a,b,c,d,e,f,g,h|]"},
        {"brace groups add no element", u"{ab}{c}", "S[a,b,c|]"},
        {"bold letters are plain letters", u"\\textbf{ab}", "S[a,b|]"},
        {"style words are skipped", u"\\displaystyle x\\hfill\\hfil y\\hline", "S[x,y|]"},
        {"parentheses are signs", u"(a)", "S[({6},a,){6}|]"},
        {"angle brackets are typed", u"\\langle a \\rangle b", "S[<,a,>,b|]"},
        {"a stray ) ends the formula", u"a)b", "S[a,){6}|]"},
        {"a row break ends the formula", u"a\\\\b", "S[a|]"},
        {"an end ends the formula", u"a\\end{x}b", "S[a|]"},
        {"a bare ampersand is a character", u"a & b", "S[a,&,b|]"},
        {"the escaped ampersand separates cells", u"a &amp; b", "S[a|]"},
        {"dots", u"x\\cdots y\\ldots\\dots", "S[x,·,·,·,y,.,.,.,.,.,.|]"},
        {"vertical dots", u"\\vdots\\ddots", "S[·,·,·,·,·,·|]"},
        {"colon", u"a\\colon b", "S[a,:,b|]"},
        {"bars", u"\\vert x\\mid", "S[|,x,||]"},
        {"infinity before inf", u"\\infty\\infin", "S[∞{6},∞{6}|]"},
        {"supseteq before supset", u"\\supseteq\\supset", "S[⊇{6},⊃{6}|]"},
        {"arrows",
         u"\\leftarrow\\rightarrow\\leftrightarrow\\Leftarrow\\Rightarrow\\Leftrightarrow"
         u"\\rightrightarrow\\Rightrightarrow",
         "S[←{6},→{6},↔{6},⇐{6},⇒{6},⇔{6},→{6},⇒{6}|]"},
        {"an unknown command is typed", u"\\foo", "S[\\,f,o,o|]"},
        {"an unbalanced brace drops the rest", u"a{bc", "S[a|]"},
        {"a stray closing brace is typed", u"a}b", "S[a,},b|]"},
        {"size modifiers go", u"\\big( x \\Bigg)", "S[({6},x,){6}|]"},
        {"the formula's keys apply to typed characters", u"a-b", "S[a,−,b|]"},
    };
    for (const TreeCase& c : cases) {
        const auto built = BuildTeX(c.tex);
        EXPECT_EQ(built.tree, c.tree) << c.name;
        EXPECT_EQ(built.built, c.built) << c.name;
    }
}

TEST(TexParserTest, PrepareRewritesInfixOperatorsAndSizeModifiers) {
    const struct {
        const char* name;
        std::u16string_view tex;
        std::u16string_view prepared;
    } cases[] = {
        {"over in a group", u"{a \\over b}", u"{\\frac{a}{b}}"},
        {"choose", u"{n \\choose k}", u"{\\binom{n}{k}}"},
        {"nested groups first outside, then inside", u"{a{b\\over c}\\over d}",
         u"{\\frac{a{\\frac{b}{c}}}{d}}"},
        {"the outermost text is never rewritten", u"a \\over b", u"a \\over b"},
        {"a roman group", u"{\\rm d}x", u"{\\mathrm{d}}x"},
        {"overline is no over", u"{\\overline{a}}", u"{\\overline{a}}"},
        {"left and right sizes become delimiters", u"\\bigl( x \\bigr)", u"\\l( x \\r)"},
        {"larger sizes too", u"\\Biggl[ \\Bigr]", u"\\l[ \\r]"},
        {"a plain size goes", u"\\big( x \\big)", u"( x )"},
        {"big operators lose their size", u"A \\bigcap B", u"A \\cap B"},
        {"no backslash left to escape a brace", u"{a\\ \\over b}", u"{\\frac{a}{b}}"},
    };
    for (const auto& c : cases) {
        const auto built = BuildTeX(c.tex);
        EXPECT_EQ(built.preparedText, c.prepared) << c.name;
    }
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    std::u16string text = u"a \\over b \\over c";
    converter.RewriteInfix(text);
    EXPECT_EQ(text, u"\\frac{a}{b \\over c}");
}

// The prepare pass's changes where they meet: side by side, nested, one made behind another, at
// the very start and end of a text, and where a later reading looks back across one.
TEST(TexParserTest, PrepareChangesMeetingEachOther) {
    const struct {
        const char* name;
        std::u16string_view tex;
        std::u16string_view prepared;
        const char* tree;
    } cases[] = {
        {"rewritten groups side by side", u"{a \\over b}{c \\choose d}{\\rm e}",
         u"{\\frac{a}{b}}{\\binom{c}{d}}{\\mathrm{e}}",
         "S[F(S[a],S[b]),M(S[c];S[d]),D(S[e],S[])|]"},
        {"sizes at the start and end around a rewrite", u"\\bigl({a\\over b}\\bigr)",
         u"\\l({\\frac{a}{b}}\\r)", "S[B30(S[F(S[a],S[b])])|]"},
        {"a size directly after a rewrite", u"{a\\over b}\\Big|x", u"{\\frac{a}{b}}|x",
         "S[F(S[a],S[b]),|,x|]"},
        {"rewrites nested in an argument", u"\\sqrt{{a \\over b} \\over \\Bigl[c\\Bigr]}",
         u"\\sqrt{\\frac{{\\frac{a}{b}}}{\\l[c\\r]}}", "S[r(S[F(S[F(S[a],S[b])],S[B32(S[c])])])|]"},
        {"an operand changed next to a rewritten one", u"\\sin x\\big +\\cos{y \\over z}",
         u"\\sin x +\\cos{\\frac{y}{z}}",
         "S[T\"sin\"(P(S[]),S[x]),+,T\"cos\"(P(S[]),S[F(S[y],S[z])])|]"},
        // The text above the arrow is changed first, then the one below it, which stands
        // before it.
        {"the text below an arrow changed after the one above",
         u"\\xrightarrow[{a \\over b}]{\\rm c}x", u"\\xrightarrow[{\\frac{a}{b}}]{\\mathrm{c}}x",
         "S[a22(S[D(S[c],S[])],S[F(S[a],S[b])]),x|]"},
        {"unknown delimiters replaced at both ends", u"\\left\\lfloor x \\right\\rfloor",
         u"\\left( x \\right)", "S[B30(S[x])|]"},
        {"a delimiter missing at the very end", u"{x \\over y}\\left", u"{\\frac{x}{y}}\\left(",
         "S[F(S[x],S[y]),B30(S[|])]"},
        // The replaced "&" no longer separates cells: the environment ends there unread, and the
        // group after it is left as it stands.
        {"a cell read back across a replaced delimiter",
         u"\\begin{matrix}a\\right&{b \\over c}\\end{matrix}",
         u"\\begin{matrix}a\\right){b \\over c}\\end{matrix}", "S[M(S[a])|]"},
        {"cells after changes",
         u"\\begin{matrix}{a \\over b}&amp;\\big(c\\big)\\\\{\\rm d}&e\\end{matrix}",
         u"\\begin{matrix}{\\frac{a}{b}}&amp;(c)\\\\{\\mathrm{d}}&e\\end{matrix}",
         "S[M(S[F(S[a],S[b])],S[({6},c,){6}];S[D(S[d],S[])],S[e])|]"},
    };
    for (const auto& c : cases) {
        const auto built = BuildTeX(c.tex);
        EXPECT_EQ(built.preparedText, c.prepared) << c.name;
        EXPECT_EQ(built.tree, c.tree) << c.name;
    }
    // A pass that a stray ")" ends leaves the position after it in the changed text.
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    std::u16string text = u"{a \\over b}\\big)c{d \\over e}";
    int32_t position = 0;
    EXPECT_EQ(converter.ParseTeX(text, position, HTMLConverter2::kTeXPrepare), 1);
    EXPECT_EQ(text, u"{\\frac{a}{b}})c{d \\over e}");
    EXPECT_EQ(position, 14);
}

TEST(TexParserTest, ReadsArgumentsAndOperands) {
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    const struct {
        std::u16string_view text;
        std::u16string_view argument;
        int32_t start;
        int32_t end;
    } arguments[] = {
        {u"  {a{b}c}d", u"a{b}c", 3, 9},
        {u"{ab", u"", 3, 3},
        {u"   ", u"", 0, 0},
        {u"xyz", u"x", 0, 1},
        {u" \\alpha b", u"\\alpha", 1, 7},
        // A parenthesised group is one item as a whole.
        {u"(a+b)c", u"(a+b)", 0, 5},
    };
    for (const auto& c : arguments) {
        const auto argument = converter.ReadTeXArgument(c.text);
        EXPECT_EQ(argument.text, c.argument);
        EXPECT_EQ(argument.end, c.end);
        if (!c.argument.empty()) {
            EXPECT_EQ(argument.start, c.start);
        }
    }
    const struct {
        std::u16string_view text;
        std::u16string_view operand;
        int32_t end;
    } operands[] = {
        {u"x + y", u"x ", 2},
        {u"ab\\leq c", u"ab", 2},
        {u"  ", u"", 0},
        {u" {a+b} c", u"a+b", 6},
        {u"\\alpha\\beta = 1", u"\\alpha\\beta ", 12},
        {u"(a+b)c+d", u"(a+b)c", 6},
        {u"x \\quad y", u"x ", 2},
        {u"a\\right)", u"a", 1},
        // A command is a whole word: "\\infty" is no "\\in", which would end the operand.
        {u"\\infty", u"\\infty", 6},
        {u"\\top = 1", u"\\top ", 5},
        {u"f(x)", u"f(x)", 4},
    };
    for (const auto& c : operands) {
        const auto operand = converter.FindOperandEnd(c.text);
        EXPECT_EQ(operand.text, c.operand);
        EXPECT_EQ(operand.end, c.end);
    }
}

TEST(TexParserTest, OneItemAndBlankPassesBuildNothing) {
    textest::TeXDocument document;
    auto& converter = document.converter;
    std::u16string text = u"abc";
    int32_t position = 0;
    EXPECT_EQ(converter.ParseTeX(text, position, HTMLConverter2::kTeXOneItem), 1);
    EXPECT_EQ(position, 1);

    // Groups are hidden; signs, symbols and unknown commands stay.
    text = u"a(b+c)\\leftarrow{d}\\alpha\\textbf x";
    position = 0;
    EXPECT_EQ(converter.ParseTeX(text, position, HTMLConverter2::kTeXBlank), 1);
    EXPECT_EQ(text, u"a*****\\leftarrow***\\alpha******* x");
    // An ending keyword stops the pass and is left as it is.
    text = u"{a})b";
    position = 0;
    converter.ParseTeX(text, position, HTMLConverter2::kTeXBlank);
    EXPECT_EQ(text, u"***)b");
    EXPECT_EQ(position, 4);

    EXPECT_EQ(textest::FirstFormulaTree(*document.layout), "none");
}

TEST(TexParserTest, SkipsSpacingBothWaysAndBlanksWithinTheText) {
    const std::u16string_view text = u" \\,~\\quad\\qquad x\\ \\; ";
    int32_t position = 0;
    HTMLConverter2::SkipTeXSpacing(text, position, true);
    EXPECT_EQ(position, 16);
    position = static_cast<int32_t>(text.size());
    HTMLConverter2::SkipTeXSpacing(text, position, false);
    EXPECT_EQ(position, 17);

    std::u16string blanked = u"abcdef";
    HTMLConverter2::BlankOutRange(blanked, 4, 10);
    HTMLConverter2::BlankOutRange(blanked, 9, 1);
    EXPECT_EQ(blanked, u"abcd**");

    // Outside the prepare pass a size modifier is stepped over and the text kept.
    std::u16string sized = u"\\Biggl(";
    position = 0;
    HTMLConverter2::StripBigModifiers(sized, position, HTMLConverter2::kTeXBuild);
    EXPECT_EQ(position, 5);
    EXPECT_EQ(sized, u"\\Biggl(");
}

TEST(TexParserTest, InsertsAFormulaWhereTheCaretIsInNone) {
    textest::TeXDocument document(R"("ab|")");
    MEObjectParameter symbol(ElementType::kSymbol);
    symbol.WChar = u'x';
    symbol.SpecChar = 0;
    document.converter.InsertMEObject(symbol);
    EXPECT_EQ(documenttest::PrintLayout(*document.layout), R"("ab|{1}")");
    EXPECT_EQ(textest::FirstFormulaTree(*document.layout), "S[x|]");
    // The inverse flag is not a text level: nothing right-to-left appears anywhere.
    symbol.Inv = 1;
    symbol.WChar = u'y';
    document.converter.InsertMEObject(symbol);
    EXPECT_EQ(textest::FirstFormulaTree(*document.layout), "S[x,y|]");
    const Editor::Text& text = *documenttest::CaretText(*document.layout);
    for (int i = 0; i < text.GetSymbolCount(); ++i) EXPECT_EQ(text.GetSymbolLevel(i), 0);
    // Inside the formula, the next element joins it.
    document.converter.InsertMEObject(MEObjectParameter(ElementType::kFraction));
    EXPECT_EQ(textest::FirstFormulaTree(*document.layout), "S[x,y,F(S[|],S[])]");
}

TEST(TexParserTest, InsertsAFormulaObjectBuildsItAndLeavesIt) {
    textest::TeXDocument document(R"("ab|")");
    document.converter.InsertTeXFormula(u"x\\leq y");
    EXPECT_EQ(documenttest::PrintLayout(*document.layout), R"("ab{1}|")");
    EXPECT_EQ(textest::FirstFormulaTree(*document.layout), "S[x,≤,y|]");
    EXPECT_FALSE(document.converter.atLineStart());
}

TEST(TexParserTest, HostileTextFinishesWithAClearFault) {
    using Fault = HTMLConverter2::TeXFault;
    const std::u16string deepBraces =
        std::u16string(50000, u'{') + u"x" + std::u16string(50000, u'}');
    auto built = BuildTeX(deepBraces);
    EXPECT_EQ(built.built, 0);
    EXPECT_NE(built.fault, Fault::kNone);

    built = BuildTeX(std::u16string(100000, u'('));
    EXPECT_EQ(built.built, 0);
    EXPECT_EQ(built.fault, Fault::kTooDeep);

    // About 100 KB of TeX is read whole (mostly commands that build nothing: a row of ten
    // thousands of symbols is slow to type into, and the parser is what is tried here).
    std::u16string longFormula;
    while (longFormula.size() < 100000)
        longFormula += u"\\displaystyle{\\,\\varrho}\\quad\\textbf{~}{{\\;}\\hfill} ";
    built = BuildTeX(longFormula);
    EXPECT_EQ(built.built, 1);
    EXPECT_EQ(built.fault, Fault::kNone);

    // Chains of every construct, each item opening the next, far deeper than the nesting cap: the
    // parse stays bounded.
    for (std::u16string_view link :
         {u"\\frac", u"\\sqrt", u"x^", u"\\sin", u"\\lim_", u"\\max_", u"\\int", u"\\sum_",
          u"\\prod_", u"\\begin{matrix}", u"\\left(", u"\\overbrace", u"\\overset",
          u"\\xrightarrow", u"\\hat", u"\\operatorname", u"\\log_"}) {
        std::u16string chain;
        while (chain.size() < 2000) chain += link;
        chain += u"x";
        built = BuildTeX(chain);
        EXPECT_NE(built.tree, "") << Utf16ToUtf8(link);
    }

    built = BuildTeX(u"}{}{{\\bigl\\bigr\\big\\left\\\\&amp;&amp;");
    EXPECT_EQ(built.fault, Fault::kNone);

    textest::TeXDocument document;
    document.converter.InsertTeXFormula(std::u16string(1 << 20, u'x'));
    EXPECT_EQ(document.converter.LastTeXFault(), Fault::kTooLong);
    EXPECT_EQ(textest::FirstFormulaTree(*document.layout), "none");
}

// A character beyond the basic plane is one character wherever the parser takes one: an unbraced
// script holds it whole, and the writer writes it whole.
TEST(TexParserTest, KeepsSurrogatePairsWhole) {
    const std::u16string italicI = u"\U0001D456";
    const auto built = BuildTeX(u"x_" + italicI + u"y\\mathbb{" + italicI + u"}");
    // The tree shows each unit as a symbol of its own.
    const std::string pair =
        Utf16ToUtf8(italicI.substr(0, 1)) + "," + Utf16ToUtf8(italicI.substr(1));
    EXPECT_EQ(built.endTree, "S[x,I(S[" + pair + "]),y," + pair + "|]");
    // The writer writes it whole too: as the letter of its alphabet.
    EXPECT_EQ(built.written, u"x_{\\mathit{i}}y\\mathit{i}");
}

// A row that is full takes nothing more: the build fails with its own fault rather than drop
// the rest of the text and report success.
TEST(TexParserTest, AFullRowFailsTheBuild) {
    textest::TeXDocument document;
    auto* formula =
        dynamic_cast<Editor::FormulaObject*>(document.layout->InsertFormula(0, nullptr));
    ASSERT_NE(formula, nullptr);
    MESequence& root = *formula->GetRootRow();
    while (root.GetCount() < ElementLimits::kMaxRowChildren - 2) {
        auto symbol = std::make_unique<MESymbol>(nullptr);
        symbol->SetCode(u'a');
        root.InsertAt(root.GetCount(), std::move(symbol));
    }
    root.SetCaretToEnd();
    std::u16string tex = u"bc\frac{d}{e}f";
    int32_t position = 0;
    EXPECT_EQ(document.converter.ParseTeX(tex, position, HTMLConverter2::kTeXBuild), 0);
    EXPECT_EQ(document.converter.LastTeXFault(), HTMLConverter2::TeXFault::kRowFull);
    EXPECT_EQ(root.GetCount(), ElementLimits::kMaxRowChildren);
}

// The dispatch table joins the families' entries one family after another, which keeps the order
// of the entries only while no entry of a family would be taken for a keyword of another.
TEST(TexParserTest, NoFamilyOfConstructsShadowsAnother) {
    const std::vector<std::vector<TeXCommand>> families = {
        TeXTables::PlainCommands(),       TeXTables::GroupCommands(),
        TeXTables::EnvironmentCommands(), TeXTables::FunctionCommands(),
        TeXTables::DelimiterCommands(),   TeXTables::FractionCommands(),
        TeXTables::BigOperatorCommands(),
    };
    for (size_t f = 0; f < families.size(); ++f) {
        const TeXCommandTable own(families[f]);
        for (size_t g = 0; g < families.size(); ++g) {
            if (g == f) continue;
            const TeXCommandTable other(families[g]);
            for (const TeXCommand& entry : families[f]) {
                for (std::u16string_view after : {u"", u" ", u"a", u"{", u"^", u"_", u"\\"}) {
                    const std::u16string text =
                        std::u16string(entry.keyword) + std::u16string(after);
                    EXPECT_FALSE(own.Find(text, 0) && other.Find(text, 0))
                        << Utf16ToUtf8(text) << " is taken by families " << f << " and " << g;
                }
            }
        }
    }
}

}  // namespace
