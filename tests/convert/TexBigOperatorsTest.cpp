/*
 * Compares the tree built from a TeX formula with the expected print, then sends formulas through
 * the writer and back. The first test covers limits, bodies and refused input, the second the
 * round trip.
 */
#include <gtest/gtest.h>

#include <string>

#include "TexFormulaKit.h"

// Integrals, sums and the other big operators read from TeX.

namespace {

using textest::TreeCase;

TEST(TexBigOperatorsTest, BuildsSignsWithLimitsAndBodies) {
    // The three rows of an operator are lower limit, upper limit and body, whichever limit is
    // written first. A repeated limit replaces the earlier one: \int_0_1^2 f keeps 1 and 2. The
    // body stops before a relation, so \int x = 1 takes x alone. A last value of 0 goes with
    // formulas that are refused, here leaving an empty row.
    const TreeCase cases[] = {
        {u"\\int_0^1 f dx", "S[iF(S[0],S[1],S[f,d,x])|]"},
        {u"\\int^1_0 f", "S[iF(S[0],S[1],S[f])|]"},
        {u"\\oint f", "S[i4C(S[],S[],S[f])|]"},
        {u"\\iint\\limits_D f", "S[i1D(S[D],S[],S[f])|]"},
        {u"\\iiint_{V} \\rho", "S[i2D(S[V],S[],S[r{5}])|]"},
        {u"\\int_0_1^2 f", "S[iF(S[1],S[2],S[f])|]"},
        {u"\\int x = 1", "S[iC(S[],S[],S[x]),=,1|]"},
        {u"\\int", "S[|]", 0},
        {u"\\int_0^1", "S[|]", 0},
        {u"\\int_{} f", "S[|]", 0},
        {u"\\sum_{i=1}^{n} a_i", "S[uF(S[i,=,1],S[n],S[a,I(S[i])])|]"},
        {u"\\sum_{} a", "S[|]", 0},
        {u"\\sum x", "S[uC(S[],S[],S[x])|]"},
        {u"\\sum_{k}\\sum_{j} a", "S[uD(S[k],S[],S[uD(S[j],S[],S[a])])|]"},
        {u"A \\cap B", "S[A,∩{6},B|]"},
        {u"A \\bigcap B", "S[A,∩{6},B|]"},
        {u"\\prod_{k} a_k", "S[UD(S[k],S[],S[a,I(S[k])])|]"},
        {u"\\cup^{n}", "S[U1A(S[],S[n],S[])|]"},
        {u"\\bigcup_{i} A", "S[U1D(S[i],S[],S[A])|]"},
        {u"\\prod", "S[|]", 0},
    };
    textest::ExpectTrees(cases);
}

TEST(TexBigOperatorsTest, ReadsBackWhatTheLatexWriterWrites) {
    for (std::u16string_view tex :
         {u"\\int_0^1 f dx", u"\\oint f", u"\\iint_D f", u"\\iiint_V g", u"\\sum_{i=1}^{n} a_i",
          u"\\sum x", u"\\prod_{k} a_k", u"\\cup^{n}", u"\\bigcap_{i} A", u"A \\cap B"}) {
        EXPECT_EQ(textest::RoundTripFault(tex), "");
    }
}

}  // namespace
