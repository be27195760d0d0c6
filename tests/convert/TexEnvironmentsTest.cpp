/*
 * Compares the trees built from TeX environments with their expected prints, sends a set of them
 * through the LaTeX writer and back, and checks the written text itself where the tree cannot tell
 * two environments apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "TexFormulaKit.h"

// Environments read from TeX: matrices, systems and stacks of lines.

namespace {

using textest::TreeCase;

TEST(TexEnvironmentsTest, BuildsMatricesSystemsAndLines) {
    // Both & and &amp; part cells, and a row break at the very end adds no row. Short rows are
    // filled with empty cells. In cases and align the separator leaves no trace, so x &amp; y
    // becomes one line S[x,y]. An array with a column specification becomes a matrix, without one
    // a stack of lines. When the end is absent or names pmatrix for a matrix, the result is 0 and
    // the caret stays in the open cell.
    const TreeCase cases[] = {
        {u"\\begin{pmatrix} a &amp; b \\\\ c &amp; d \\end{pmatrix}x",
         "S[M(S[a],S[b];S[c],S[d]),x|]"},
        {u"\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}", "S[M(S[a],S[b];S[c],S[d])|]"},
        {u"\\begin{matrix} a \\\\ b &amp; c \\end{matrix}", "S[M(S[a],S[];S[b],S[c])|]"},
        {u"\\begin{matrix} a &amp; b \\\\ \\end{matrix}", "S[M(S[a],S[b])|]"},
        {u"\\begin{bmatrix} 1 \\\\ 2 \\end{bmatrix}y", "S[B32(S[M(S[1];S[2])]),y|]"},
        {u"\\begin{vmatrix} a \\end{vmatrix}", "S[A(S[M(S[a])])|]"},
        {u"\\begin{Vmatrix} a \\end{Vmatrix}", "S[A(S[M(S[a])])|]"},
        {u"\\begin{array}{cc} 1 &amp; 2 \\end{array}", "S[M(S[1],S[2])|]"},
        {u"\\begin{array} a \\\\ b \\end{array}", "S[e(S[a],S[b])|]"},
        {u"\\begin{cases} x &amp; y \\\\ z \\end{cases}", "S[E0(S[x,y],S[z])|]"},
        {u"\\begin{align} a \\\\ b \\end{align}", "S[e(S[a],S[b])|]"},
        {u"\\begin{align*} a \\end{align*}", "S[e(S[a])|]"},
        {u"\\begin{alignat}{2} a &amp;= b \\end{alignat}", "S[e(S[a,=,b])|]"},
        {u"\\begin{matrix} a \\end{mat}", "S[M(S[a])|]"},
        {u"\\begin{matrix} \\begin{matrix} a & b \\end{matrix} & c \\end{matrix}",
         "S[M(S[M(S[a],S[b])],S[c])|]"},
        {u"\\begin{matrix} a \\end{pmatrix}", "S[M(S[a|])]", 0},
        {u"\\begin{foo} a \\end{foo}", "S[|]", 0},
        {u"\\begin{matrix} a &amp; b", "S[M(S[a],S[b|])]", 0},
        {u"\\begin{matrix} a \\\\", "S[M(S[a];S[|])]", 0},
        {u"\\begin{matrix}", "S[M(S[|])]", 0},
        // Outside an environment a bare "&" is a character.
        {u"a & b", "S[a,&,b|]"},
    };
    textest::ExpectTrees(cases);
}

TEST(TexEnvironmentsTest, ReadsBackWhatTheLatexWriterWrites) {
    for (std::u16string_view tex :
         {u"\\begin{pmatrix} a &amp; b \\\\ c &amp; d \\end{pmatrix}",
          u"\\begin{matrix} 1 &amp; 2 \\end{matrix}", u"\\begin{bmatrix} 1 \\\\ 2 \\end{bmatrix}",
          u"\\begin{vmatrix} a &amp; b \\\\ c &amp; d \\end{vmatrix}",
          u"\\begin{cases} x \\\\ z \\end{cases}", u"\\begin{align} a \\\\ b \\end{align}",
          u"\\binom{n}{k}"}) {
        EXPECT_EQ(textest::RoundTripFault(tex), "");
    }
    // The tree does not show a matrix's own brackets: the written environment does.
    EXPECT_EQ(textest::BuildTeX(u"\\begin{pmatrix} a \\end{pmatrix}").written,
              u"\\begin{pmatrix} {a} \\end{pmatrix}");
    // The tree keeps no column specification, so an array comes back as a plain matrix. That is
    // why it is compared with fixed text here and is not in the list above.
    EXPECT_EQ(textest::BuildTeX(u"\\begin{array}{c} a \\end{array}").written,
              u"\\begin{matrix} {a} \\end{matrix}");
}

}  // namespace
