/*
 * Pins the trees that fractions, binomials, roots and scripts build, then checks that the LaTeX
 * writer's text for such formulas reads back to the same tree. The first two tests give
 * ExpectTrees tables of text, tree and build result; the last expects an empty string from
 * RoundTripFault. In a tree, S[...] is a row and the bar inside it is the caret.
 */
#include <gtest/gtest.h>

#include <string>

#include "TexFormulaKit.h"
#include "platform/Utf16.h"

// Fractions, binomials, roots, scripts, primes and the degree sign read from TeX.

namespace {

using textest::BuildTeX;
using textest::TreeCase;

TEST(TexFractionsTest, BuildsFractionsBinomialsAndRoots) {
    // A case without a third value expects 1, a whole build. Unbraced arguments take one character
    // each, so \tfrac12 is 1 over 2. After a failure the caret shows how far the build came:
    // \frac{x}{} leaves it in the empty denominator.
    const TreeCase cases[] = {
        {u"\\frac{a}{b}", "S[F(S[a],S[b])|]"},
        {u"\\frac a b", "S[F(S[a],S[b])|]"},
        {u"\\dfrac{x+1}{2}c", "S[F(S[x,+,1],S[2]),c|]"},
        {u"\\tfrac12\\cfrac{1}{2}", "S[F(S[1],S[2]),F(S[1],S[2])|]"},
        {u"{a \\over b}", "S[F(S[a],S[b])|]"},
        {u"\\frac{\\sqrt{x^2}}{1+\\frac{1}{y}}", "S[F(S[r(S[x,P(S[2])])],S[1,+,F(S[1],S[y])])|]"},
        // The numerator is required before anything is built; the denominator after.
        {u"\\frac{}{x}", "S[|]", 0},
        {u"\\frac{x}{}", "S[F(S[x],S[|])]", 0},
        {u"\\frac{x}", "S[F(S[x],S[|])]", 0},
        {u"\\binom{n}{k}", "S[M(S[n];S[k])|]"},
        {u"{n \\choose k}", "S[M(S[n];S[k])|]"},
        // The matrix comes before its first argument is read.
        {u"\\binom{}{k}", "S[M(S[|];S[])]", 0},
        {u"\\sqrt{x}", "S[r(S[x])|]"},
        {u"\\sqrt   {x}", "S[r(S[x])|]"},
        {u"\\sqrt[3]{8}", "S[R(S[8],S[3])|]"},
        {u"\\sqrt\\sqrt x", "S[r(S[r(S[x])])|]"},
        {u"\\sqrt[3]", "S[|]", 0},
        {u"\\sqrt[3", "S[|]", 0},
        {u"\\sqrt", "S[|]", 0},
        {u"\\sqrt{}", "S[r(S[|])]", 0},
    };
    textest::ExpectTrees(cases);
}

TEST(TexFractionsTest, BuildsScriptsPrimesAndTheDegreeSign) {
    // An index and an exponent on one base become a single p element, exponent first: x_i^2 gives
    // p(S[2],S[i]). With a_{} and a^ the failure comes before a script is added, so the row holds
    // just the a.
    const TreeCase cases[] = {
        {u"x_{i}", "S[x,I(S[i])|]"},
        {u"x\\limits_k", "S[x,I(S[k])|]"},
        {u"x_i^2", "S[x,p(S[2],S[i])|]"},
        {u"x^2", "S[x,P(S[2])|]"},
        {u"x\\limits^{a+b}", "S[x,P(S[a,+,b])|]"},
        {u"e^{x^{2}}", "S[e,P(S[x,P(S[2])])|]"},
        {u"a_{}", "S[a|]", 0},
        {u"a^", "S[a|]", 0},
        // Primes leave the exponent themselves: the caret steps out once.
        {u"x^{'}", "S[x,P(S[{10}])|]"},
        {u"x^{\\prime}y", "S[x,P(S[{10}]),y|]"},
        {u"f''", "S[f,P(S[{10},{10}])|]"},
        {u"f\\prime'", "S[f,P(S[{10},{10}])|]"},
        {u"x^\\circ", "S[x,°|]"},
    };
    textest::ExpectTrees(cases);
}

TEST(TexFractionsTest, ReadsBackWhatTheLatexWriterWrites) {
    for (std::u16string_view tex :
         {u"\\frac{a}{b}", u"\\frac{\\frac{1}{2}}{x+y}", u"\\sqrt{x}", u"\\sqrt[3]{8}", u"x_{i}",
          u"x^{2}", u"x_{i}^{2}", u"f''", u"x^{'}", u"x^\\circ", u"\\sqrt{x_{1}^{2}+x_{2}^{2}}"}) {
        EXPECT_EQ(textest::RoundTripFault(tex), "");
    }
}

}  // namespace
