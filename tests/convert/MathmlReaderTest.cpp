/*
 * Reads small HTML bodies into a fresh HtmlDocument and checks what came of them. Read must return
 * 1, Formula or Printed must give the expected text, and Fault must stay empty. The first test
 * runs a table of formulas, the second looks at the text around formulas, and the third feeds a
 * system more rows than it takes.
 */
#include <gtest/gtest.h>

#include <string>

#include "HtmlReaderKit.h"

// The MathML reader: the elements that build structures, the characters it takes itself, and
// everything else typed into the slot where the caret is.

namespace {

using htmltest::HtmlDocument;

struct MathCase {
    const char* name;
    const char* math;
    // The expected print of the formula: S[...] is a row of items, letters with parentheses are
    // structures holding rows, and the bar is the caret. A fraction 1/2 is F(S[1],S[2]), with the
    // caret after it once reading ends. In a matrix, commas part the cells and semicolons the
    // rows.
    const char* tree;
};

TEST(MathmlReaderTest, BuildsStructuresAndTypesTheRest) {
    // Typed characters can still build structures: the mover case types v and then ^, which leaves
    // an empty power, P(S[]), with the caret behind it. Short matrix rows are filled up to the
    // widest one, so rows of 1, 3 and 1 cells print as three rows of three.
    const MathCase cases[] = {
        {"fraction", "<math><mfrac><mn>1</mn><mn>2</mn></mfrac></math>", "S[F(S[1],S[2])|]"},
        {"power", "<math><msup><mi>x</mi><mn>2</mn></msup></math>", "S[x,P(S[2])|]"},
        {"index", "<math><msub><mi>x</mi><mi>i</mi></msub></math>", "S[x,I(S[i])|]"},
        {"square root", "<math><msqrt><mi>x</mi></msqrt><mo>+</mo><mn>1</mn></math>",
         "S[r(S[x]),+,1|]"},
        {"absolute value, then a new one",
         "<math><mo>|</mo><mi>x</mi><mo>|</mo><mo>|</mo><mi>y</mi><mo>|</mo></math>",
         "S[A(S[x]),A(S[y])|]"},
        {"a brace before a table makes a system",
         "<math><mo>{</mo><mtable><mtr><mtd><mi>x</mi></mtd></mtr><mtr><mtd><mi>y</mi></mtd>"
         "</mtr></mtable></math>",
         "S[E0(S[x],S[y])|]"},
        {"a bracket before a table makes the other system",
         "<math><mo>[</mo><mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd>"
         "</mtr></mtable></math>",
         "S[E1(S[a],S[b])|]"},
        {"other elements type their children",
         "<math><mroot><mi>x</mi><mn>3</mn></mroot><msubsup><mi>a</mi><mi>b</mi><mi>c</mi>"
         "</msubsup><mover><mi>v</mi><mo>^</mo></mover></math>",
         "S[x,3,a,b,c,v,P(S[])|]"},
        {"white space between parts is no part",
         "<math>\r\n  <mrow>\n    <mi> x </mi>\n    <mo>=</mo>\r\n    <mn>1</mn>\n  "
         "</mrow>\n</math>",
         "S[x,=,1|]"},
        {"an element outside math opens a formula", "<mi>x</mi><mo>+</mo>", "S[x,+|]"},
        {"references inside", "<math><mi>&alpha;</mi><mo>&lt;</mo><mi>&#x3B2;</mi></math>",
         "S[\u03b1,<,\u03b2|]"},
        {"the annotations of semantics are no part of the formula",
         "<math><semantics><mrow><msup><mi>x</mi><mn>2</mn></msup></mrow>"
         "<annotation encoding=\"application/x-tex\">x^2</annotation>"
         "<annotation-xml encoding=\"MathML-Content\"><apply><power/><ci>x</ci><cn>2</cn>"
         "</apply></annotation-xml></semantics></math>",
         "S[x,P(S[2])|]"},
        {"a table in parentheses is a matrix in brackets, no character lost",
         "<math><mo>(</mo><mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr>"
         "<mtr><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr></mtable><mo>)</mo>"
         "<mi>x</mi></math>",
         "S[B30(S[M(S[a],S[b];S[c],S[d])]),x|]"},
        {"rows of different lengths and a table alone",
         "<math><mtable><mtr><mtd><mn>1</mn></mtd></mtr><mtr><mtd><mn>2</mn></mtd>"
         "<mtd><mn>3</mn></mtd><mtd><mn>4</mn></mtd></mtr><mtr><mtd><mn>5</mn></mtd></mtr>"
         "</mtable><mo>=</mo></math>",
         "S[M(S[1],S[],S[];S[2],S[3],S[4];S[5],S[],S[]),=|]"},
    };
    for (const MathCase& c : cases) {
        // A new document for each case keeps the caret and content of one formula out of the next.
        HtmlDocument document;
        EXPECT_EQ(document.Read(std::string("<body>") + c.math + "</body>"), 1) << c.name;
        EXPECT_EQ(document.Formula(), c.tree) << c.name;
        EXPECT_EQ(document.Fault(), "") << c.name;
    }
}

TEST(MathmlReaderTest, FormulasLeaveTheirObjectAndTextFollows) {
    HtmlDocument document;
    ASSERT_EQ(document.Read("<body>a<math><mi>x</mi></math>b<math><msqrt><mi>y</mi></msqrt></math>c"
                            "</body>"),
              1);
    // Both formulas print as {1}, one object each. Had the caret stayed in the root of the second,
    // c would have been typed inside it and would be missing here.
    EXPECT_EQ(document.Printed(), R"("a{1}b{1}c|")");
    EXPECT_EQ(document.Fault(), "");
}

TEST(MathmlReaderTest, SystemsStopGrowingAtTheirLargestLineCount) {
    std::string rows;
    // 300 rows are more than the system takes, so the surplus must be dropped without breaking the
    // document.
    for (int i = 0; i < 300; ++i) rows += "<mtr><mtd><mn>1</mn></mtd></mtr>";
    HtmlDocument document;
    ASSERT_EQ(document.Read("<body><math><mo>{</mo><mtable>" + rows + "</mtable></math></body>"),
              1);
    const std::string tree = document.Formula();
    size_t lines = 0;
    // Rows are counted by their opening "S[". The cells hold a plain 1 and no structure of their
    // own, so no nested row adds to the count of 258.
    for (size_t at = tree.find("S["); at != std::string::npos; at = tree.find("S[", at + 1)) {
        ++lines;
    }
    // The formula's own row and the system's lines.
    EXPECT_EQ(lines, 1u + 257u) << tree.substr(0, 80);
    EXPECT_EQ(document.Fault(), "");
}

}  // namespace
