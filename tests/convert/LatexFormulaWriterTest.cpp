/*
 * Checks the TeX of single formulas, without a document around them. Formulas are typed from key
 * strings or built from one symbol, and the tests hand them to WriteFormula, which returns the TeX
 * together with the definitions that TeX relies on. The dialect decides which commands may be
 * used: 1 may use commands that need a definition in a preamble, while 0 and 2 have to spell the
 * same things with standard commands. The expected strings include the blank and the dollar sign
 * at both ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "document/objects/FormulaObject.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "platform/MemoryStream.h"
#include "platform/Utf16.h"
#include "shell/commands/PaletteInserts.h"
#include "support/ConvertedText.h"
#include "support/FormulaCases.h"
#include "support/FormulaObjectFixture.h"

namespace {

using converttest::Units;

// The converter is already gone when a test reads the definitions, so these views must refer to
// text that does not belong to it.
struct Written {
    std::string tex;
    std::vector<std::u16string_view> definitions;
};

// The dialect and the stream have to be set before the formula is written. The converter puts
// UTF-16 units into the stream, which are turned into UTF-8 here to compare with plain literals.
Written WriteFormula(const Editor::FormulaObject& formula, int dialect) {
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    converter.SetTeXDialect(dialect);
    MemoryStream stream;
    converter.SetStream(&stream);
    converter.WriteTeXFormula(formula);
    return {Utf16ToUtf8(Units(stream)), converter.texDefinitions()};
}

std::string TeXOfKeys(const char* keys, int dialect = 1) {
    return WriteFormula(*documenttest::TypedFormula(keys), dialect).tex;
}

// Puts the symbol straight into the root row and not through typing, so the writer meets exactly
// this pair of code and style, including pairs that typing might not produce.
Written TeXOfSymbol(char16_t code, int style, int dialect = 1) {
    auto formula = documenttest::TypedFormula("");
    auto symbol = std::make_unique<MESymbol>(nullptr);
    symbol->SetCode(code);
    symbol->SetStyle(style);
    formula->GetRootRow()->InsertAt(0, std::move(symbol));
    return WriteFormula(*formula, dialect);
}

// The shared table holds keys and expected TeX side by side, so a new element type is covered here
// by adding a row there.
TEST(LatexFormulaWriterTest, WritesEveryElementType) {
    for (const auto& c : converttest::FormulaCases()) {
        EXPECT_EQ(TeXOfKeys(c.keys), c.tex) << c.name;
    }
}

TEST(LatexFormulaWriterTest, NamesTrigonometricFunctionsByDialect) {
    EXPECT_EQ(TeXOfKeys("<I:19>x<R>", 1), " $\\sin{x} $ ");
    // The body-only export and the clipboard get the same names, which the TeX reader knows.
    EXPECT_EQ(TeXOfKeys("<I:19>x<R>", 0), " $\\sin{x} $ ");
    // Dialect 2 spells even \sin as an operator name, though it is a standard command.
    EXPECT_EQ(TeXOfKeys("<I:19>x<R>", 2), " $\\operatorname{sin}{x} $ ");
}

// A style can outweigh the code: plus-minus or pi are written with code 0. Greek capitals that
// look like Latin ones come out as Latin letters, since TeX has no commands for them. A code its
// style has no TeX for, such as the digit 1 in the Greek style, leaves a blank formula, while the
// square style writes nothing at all, not even the dollar signs.
TEST(LatexFormulaWriterTest, WritesSymbolsByStyle) {
    struct Case {
        char16_t code;
        int style;
        const char* tex;
    } cases[] = {
        {u'a', MESymbol::kStylePlain, " $a$ "},
        {0x00B0, MESymbol::kStylePlain, " $^\\circ $ "},
        {0x2212, MESymbol::kStylePlain, " $-$ "},
        {u'%', MESymbol::kStylePlain, " $\\%$ "},
        {u'$', MESymbol::kStylePlain, " $\\$$ "},
        {u'}', MESymbol::kStylePlain, " $\\}$ "},
        {u'\\', MESymbol::kStylePlain, " $\\setminus $ "},
        {u'~', MESymbol::kStylePlain, " $\\sim $ "},
        {0x00A0, MESymbol::kStylePlain, " $ $ "},
        {0, MESymbol::kStylePlusMinus, " $\\pm $ "},
        {0, MESymbol::kStyleImaginaryUnit, " $i $ "},
        {0, MESymbol::kStylePi, " $\\pi $ "},
        {0, MESymbol::kStyleEuler, " $e $ "},
        {u'a', MESymbol::kStyleGreek, " $\\alpha $ "},
        {u'A', MESymbol::kStyleGreek, " $ A $ "},
        {u'C', MESymbol::kStyleGreek, " $ X $ "},
        {u'W', MESymbol::kStyleGreek, " $\\Omega $ "},
        {u'1', MESymbol::kStyleGreek, " $ $ "},
        {0x2200, MESymbol::kStyleFaceByCode, " $\\forall $ "},
        {0x2209, MESymbol::kStyleFaceByCode, " $\\not\\in $ "},
        {0x2265, MESymbol::kStyleFaceByCode, " $ $ "},
        {0x223D, MESymbol::kStyleFaceByCode, " $\\backsim $ "},
        {0x220E, MESymbol::kStyleFaceByCode, " $\\blacksquare $ "},
        {u'R', MESymbol::kStyleFraktur, " $\\mathfrak R $ "},
        {u'N', MESymbol::kStyleDoubleStruck, " $\\mathbb N $ "},
        {0, MESymbol::kStylePrime, " $'$ "},
        {u'a', MESymbol::kStyleSquare, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TeXOfSymbol(c.code, c.style).tex, c.tex) << int(c.code) << "/" << c.style;
    }
}

// Only commands that TeX and the AMS packages lack are remembered: \alef and \arcsec bring a
// definition, \sin in the same formula does not.
TEST(LatexFormulaWriterTest, RemembersTheDefinitionsOfItsOwnCommands) {
    const Written alef = TeXOfSymbol(0x2135, MESymbol::kStyleFaceByCode);
    EXPECT_EQ(alef.tex, " $\\alef $ ");
    ASSERT_EQ(alef.definitions.size(), 1u);
    EXPECT_EQ(alef.definitions[0], u"\\providecommand{\\alef}{\\aleph}");

    // Each command is defined once, however often it is written.
    auto formula = documenttest::TypedFormula("<I:29>x<R>+<I:29>y<R>+<I:19>z<R>");
    const Written arcsec = WriteFormula(*formula, 1);
    EXPECT_EQ(arcsec.tex, " $\\arcsec{x} +\\arcsec{y} +\\sin{z} $ ");
    ASSERT_EQ(arcsec.definitions.size(), 1u);
    EXPECT_EQ(arcsec.definitions[0], u"\\providecommand{\\arcsec}{\\operatorname{arcsec}}");
}

// Only the LaTeX document has a preamble for them: the other forms write what a frame without
// one compiles.
TEST(LatexFormulaWriterTest, WritesStandardFormsOfItsOwnCommandsWithoutAPreamble) {
    // Dialect 1 would write \alef for this symbol and ask for a definition; here the result must
    // stand on its own, so the list of definitions has to be empty.
    for (int dialect : {0, 2}) {
        const Written alef = TeXOfSymbol(0x2135, MESymbol::kStyleFaceByCode, dialect);
        EXPECT_EQ(alef.tex, " $\\aleph $ ");
        EXPECT_TRUE(alef.definitions.empty());
        const Written lambdabar = TeXOfSymbol(u'D', MESymbol::kStyleFaceByCode, dialect);
        EXPECT_EQ(lambdabar.tex, " ${\\mathchar'26\\mkern-9mu\\lambda} $ ");
    }
    // Dialect 0 keeps \sin but has to spell out arcsec and arccot, for which there is no standard
    // command.
    const Written arcsec = WriteFormula(*documenttest::TypedFormula("<I:29>x<R>+<I:28>y<R>"), 0);
    EXPECT_EQ(arcsec.tex, " $\\operatorname{arcsec}{x} +\\operatorname{arccot}{y} $ ");
    EXPECT_TRUE(arcsec.definitions.empty());
}

// Every symbol a palette button puts into a formula is written as TeX, none as a blank.
TEST(LatexFormulaWriterTest, WritesEveryPaletteSymbol) {
    for (const PaletteInsertTable& table : PaletteInsertTables()) {
        for (const PaletteInsert& insert : table.inserts) {
            // The palettes also insert fractions, roots and the like, which are no single symbol.
            if (insert.typeCode != ElementType::kSymbol) continue;
            // Symbols are typed, as the editor does with a palette's symbol.
            const MEObjectParameter typed = MakePaletteElement(insert, {});
            // The x before the symbol gives the output a known start, so that the symbol's own TeX
            // can be cut out below.
            auto formula = documenttest::TypedFormula("x");
            formula->TypeChar(typed.WChar, 0, typed.SpecChar, &formula->GetNotation(), nullptr);
            const std::string tex = WriteFormula(*formula, 1).tex;
            ASSERT_TRUE(tex.starts_with(" $x") && tex.ends_with("$ ")) << insert.id << ": " << tex;
            // Cuts off the three characters " $x" in front and the two of "$ " at the end, five in
            // all. The assertion above makes sure both are there, so the length cannot fall below
            // zero.
            const std::string symbol = tex.substr(3, tex.size() - 5);
            // Finds nothing in an empty string as well as in one of blanks, so both count as a
            // symbol that was lost.
            EXPECT_NE(symbol.find_first_not_of(' '), std::string::npos) << insert.id;
        }
    }
}

}  // namespace
