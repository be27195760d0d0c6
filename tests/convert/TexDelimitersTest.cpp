/*
 * Builds formulas from TeX and compares their printed trees, and for sized delimiters also the
 * text that the prepare pass hands on. One test inserts stray right delimiters into a document
 * with text, to see that the caret stays in the formula until its end. The last one sends formulas
 * through the LaTeX writer and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "TexFormulaKit.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/Utf16.h"
#include "support/DocumentPrinter.h"

// Delimiters, accents, arrows, annotations and calligraphic letters read from TeX.

namespace {

using textest::TreeCase;

TEST(TexDelimitersTest, BuildsBracketsAndAbsoluteValues) {
    // The code after B depends on the delimiters and on which sides are present: a pair of
    // parentheses gives B30, and a dot on the right turns it into B10. Bars on both sides become
    // A, and a double bar becomes two nested structures. A \left without its \right is still
    // built, but the caret stays inside the brackets, as in S[B30(S[x|])].
    const TreeCase cases[] = {
        {u"\\left( x \\right)y", "S[B30(S[x]),y|]"},
        {u"\\left[ x \\right]", "S[B32(S[x])|]"},
        {u"\\left\\{ x \\right\\}", "S[B31(S[x])|]"},
        {u"\\left< x \\right>", "S[B38(S[x])|]"},
        {u"\\left( x \\right.", "S[B10(S[x])|]"},
        {u"\\left. x \\right|", "S[B24(S[x])|]"},
        {u"\\left. x \\right]", "S[B22(S[x])|]"},
        {u"\\left. x \\right\\|", "S[B24(S[B24(S[x])])|]"},
        {u"\\left| x \\right|", "S[A(S[x])|]"},
        {u"\\left\\vert x \\right.", "S[B14(S[x])|]"},
        {u"\\left\\| x \\right\\|y", "S[A(S[A(S[x])]),y|]"},
        {u"\\left( a \\left[ b \\right] \\right)", "S[B30(S[a,B32(S[b])])|]"},
        {u"\\left( a \\rightarrow b \\right.", "S[B10(S[a,→{6},b])|]"},
        {u"\\bigl( x \\bigr)", "S[B30(S[x])|]"},
        {u"\\left\\lbrace x \\right\\rbrace", "S[B30(S[x])|]"},
        {u"\\left( x", "S[B30(S[x|])]"},
        {u"\\left. x", "S[B20(S[x|])]"},
    };
    textest::ExpectTrees(cases);
}

// A sized right delimiter ends the operand before it, as the delimiter alone does: the prepare
// pass makes one right delimiter of it, and the script after it goes on the brackets.
TEST(TexDelimitersTest, SizedDelimitersCloseAroundAnOperand) {
    // Holds the text after the prepare pass beside the final tree, so a failure shows which of the
    // two stages went wrong.
    const struct {
        std::u16string_view tex;
        // \bigl( and \bigr) become \l( and \r), while a lone \big) becomes a plain parenthesis.
        // Even that one ends the operand: in the last case the sine keeps S[x], and the
        // parenthesis and y follow outside it.
        std::u16string_view prepared;
        const char* tree;
    } cases[] = {
        {u"\\bigl( \\sin x \\bigr)^2", u"\\l( \\sin x \\r)^2",
         "S[B30(S[T\"sin\"(P(S[]),S[x])]),P(S[2])|]"},
        {u"\\Biggl( \\int_0^1 f \\Biggr)^{2}", u"\\l( \\int_0^1 f \\r)^{2}",
         "S[B30(S[iF(S[0],S[1],S[f])]),P(S[2])|]"},
        {u"\\bigl( \\lim_{x \\to 0} f \\bigr)", u"\\l( \\lim_{x \\to 0} f \\r)",
         "S[B30(S[m(S[x,→{6},0],S[f])])|]"},
        {u"(\\sin x \\big) y", u"(\\sin x ) y", "S[({6},T\"sin\"(P(S[]),S[x]),){6},y|]"},
    };
    for (const auto& c : cases) {
        const textest::BuiltFormula built = textest::BuildTeX(c.tex);
        EXPECT_EQ(built.preparedText, c.prepared) << Utf16ToUtf8(std::u16string(c.tex));
        EXPECT_EQ(built.endTree, c.tree) << Utf16ToUtf8(std::u16string(c.tex));
    }
}

TEST(TexDelimitersTest, BuildsAccentsBracesAnnotationsArrowsAndLetters) {
    const TreeCase cases[] = {
        {u"\\hat{x}", "S[v7(S[x])|]"},
        {u"\\vec v\\overrightarrow{AB}\\overleftarrow{a}", "S[v0(S[v]),v0(S[A,B]),v1(S[a])|]"},
        {u"\\overline{z}\\bar{y}\\underline{ab}", "S[v3(S[z]),v3(S[y]),v43(S[a,b])|]"},
        {u"\\widehat{x}\\tilde{n}", "S[v7(S[x]),v5(S[n])|]"},
        {u"\\dot{x}\\ddot{y}\\dddot{z}", "S[v9(S[x]),vA(S[y]),vB(S[z])|]"},
        {u"\\hat{}", "S[|]", 0},
        {u"\\overbrace{a+b}^{n}", "S[d1(S[v8(S[a,+,b])],S[n],S[])|]"},
        {u"\\underbrace{a+b}_{2}", "S[d2(S[v48(S[a,+,b])],S[],S[2])|]"},
        {u"\\overbrace{x}", "S[v8(S[x])|]"},
        {u"\\overbrace{x}^{}", "S[d1(S[v8(S[x])|],S[],S[])]", 0},
        {u"\\overset{!}{=}", "S[d1(S[=],S[!],S[])|]"},
        {u"\\stackrel{def}{=}", "S[d1(S[=],S[d,e,f],S[])|]"},
        {u"\\underset{x}{\\arg}", "S[d2(S[D(S[a,r,g],S[])],S[],S[x])|]"},
        {u"\\overset{}{=}", "S[|]", 0},
        {u"\\xrightarrow{f}", "S[a2(S[f],S[])|]"},
        {u"\\xleftarrow[g]{f}", "S[a21(S[f],S[g])|]"},
        {u"\\xrightarrow[g]{}", "S[a12(S[g],S[])|]"},
        {u"\\xrightarrow[g", "S[|]", 0},
        {u"\\xrightarrow{}", "S[|]", 0},
        {u"\\uparrow x", "S[a14(S[ ],S[]),x|]"},
        {u"\\downarrow", "S[|]", 0},
        {u"\\mathcal{AB}", "S[A{7},B{7}|]"},
        {u"\\mathcal{a}", "S[|]"},
        {u"\\mathcal{A2B}", "S[A{7},∈{6}|]"},
    };
    textest::ExpectTrees(cases);
}

TEST(TexDelimitersTest, AStrayRightDelimiterNeverLeavesTheFormula) {
    // The stray delimiter comes in its three spellings, and then twice in a row, with more input
    // after it in each case. If it moved the caret out of the formula, that y or z would land in
    // the text behind ab.
    for (std::u16string_view tex : {u"x\\right) y", u"x\\bigr) y", u"x\\r)y", u"\\r.\\r.z"}) {
        // The document starts with text and the caret at its end, so anything that escapes from
        // the formula shows up in the printed layout.
        textest::TeXDocument document(R"("ab|")");
        document.converter.InsertTeXFormula(tex);
        // {1} stands for the whole formula as one object. The caret must end right behind it, with
        // no loose characters between.
        EXPECT_EQ(documenttest::PrintLayout(*document.layout), R"("ab{1}|")") << Utf16ToUtf8(tex);
        // The print hides the inside of the formula, so the layout's own consistency is checked
        // separately; an empty string means that no broken invariant was found.
        EXPECT_EQ(Editor::CheckLayoutInvariants(*document.layout), "") << Utf16ToUtf8(tex);
    }
}

TEST(TexDelimitersTest, ReadsBackWhatTheLatexWriterWrites) {
    // One-sided brackets and arrows with text on one side belong here because the writer has to
    // put back the dot or the empty braces that the tree does not hold as characters.
    for (std::u16string_view tex : {u"\\left( x \\right)",
                                    u"\\left[ x \\right.",
                                    u"\\left. x \\right|",
                                    u"\\left| x \\right|",
                                    u"\\left\\{ a \\right\\}",
                                    u"\\left< a \\right>",
                                    u"\\hat{x}",
                                    u"\\vec{v}",
                                    u"\\overleftarrow{a}",
                                    u"\\overline{z}",
                                    u"\\underline{ab}",
                                    u"\\tilde{n}",
                                    u"\\dot{x}",
                                    u"\\ddot{y}",
                                    u"\\dddot{z}",
                                    u"\\overbrace{a+b}^{n}",
                                    u"\\underbrace{a+b}_{2}",
                                    u"\\overset{!}{=}",
                                    u"\\underset{x}{y}",
                                    u"\\xrightarrow{f}",
                                    u"\\xleftarrow[g]{f}",
                                    u"\\xrightarrow[g]{}",
                                    u"\\uparrow x",
                                    u"\\mathcal{AB}"}) {
        // An empty string is the pass; on failure, EXPECT_EQ prints the returned text.
        EXPECT_EQ(textest::RoundTripFault(tex), "");
    }
}

}  // namespace
