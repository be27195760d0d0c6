#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TexFormulaKit.h"
#include "platform/Utf16.h"
#include "support/TexCorpus.h"

// Formulas read, written back and read again give the same formula, and what the writer makes of
// them stays the same text however often they go round: every formula of the project's TeX corpus
// (the benchmark's formulas and the fuzz target's seeds), and the cases that once drifted.

namespace {

// Empty when the formula goes round unchanged in the dialect, else what changed. A text that
// does not read whole (the broken seeds) is not asked to.
std::string CycleFault(std::u16string_view tex, int dialect) {
    const textest::BuiltFormula first = textest::BuildTeX(tex, dialect);
    if (first.built != 1) return {};
    const textest::BuiltFormula second = textest::BuildTeX(first.written, dialect);
    const textest::BuiltFormula third = textest::BuildTeX(second.written, dialect);
    if (second.built == 1 && second.endTree == first.endTree && third.written == second.written)
        return {};
    return "dialect " + std::to_string(dialect) + ": " + Utf16ToUtf8(std::u16string(tex)) +
           "\n  -> " + Utf16ToUtf8(first.written) + "\n  -> " + Utf16ToUtf8(second.written) +
           "\n  " + first.endTree + "\n  " + second.endTree;
}

TEST(TexCorpusRoundTripTest, EveryCorpusFormulaGoesRoundUnchanged) {
    const std::vector<std::u16string> formulas = converttest::TeXCorpus();
    ASSERT_GT(formulas.size(), 500u);
    for (const std::u16string& tex : formulas) {
        for (int dialect : {1, 0}) EXPECT_EQ(CycleFault(tex, dialect), "");
    }
}

TEST(TexCorpusRoundTripTest, EscapesTwoWordOperatorsAndDoubleScriptsGoRoundUnchanged) {
    for (std::u16string_view tex : {
             u"50\\% \\& \\#1 \\$2 a\\_b",
             u"\\{x\\} \\setminus \\backslash",
             u"\\limsup_{n} a_n \\geq \\liminf_{n} a_n",
             u"\\limsup a",
             u"x_0_{i}^{2} + y^{a}_{b}",
             u"a \\mp b \\pm c",
             u"\\neg p \\lor \\neexists q",
             u"\\operatorname{arccot} x + \\alef",
         }) {
        for (int dialect : {1, 0}) EXPECT_EQ(CycleFault(tex, dialect), "");
    }
}

}  // namespace
