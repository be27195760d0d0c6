/*
 * Pins how function names, logarithms, operator names and limits become elements, where the
 * displayed name of a function comes from, and that the written TeX reads back to the same tree.
 * The tables go through ExpectTrees and RoundTripFault; the naming test sets up its own documents,
 * because the notation and the converter's names must be in place before the formula is built.
 */
#include <gtest/gtest.h>

#include <string>

#include "TexFormulaKit.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"

// Named functions, logarithms, operator names, named operators and limits read from TeX.

namespace {

using textest::TreeCase;

TEST(TexFunctionsTest, BuildsTrigonometricFunctionsAndLogarithms) {
    // The exponent slot is there even when nothing fills it, hence P(S[]) after a plain \sin. An
    // unbraced operand stops at an operator: in \sin x + y the function takes x, and + and y
    // follow it in the outer row. A logarithm with a base is an L element with three slots, while
    // \log without one gives the same l"log" element as \lg.
    const TreeCase cases[] = {
        {u"\\sin x", "S[T\"sin\"(P(S[]),S[x])|]"},
        {u"\\sin^2 x", "S[T\"sin\"(P(S[2]),S[x])|]"},
        {u"\\cos\\limits^{2}{t}", "S[T\"cos\"(P(S[2]),S[t])|]"},
        {u"\\sin x + y", "S[T\"sin\"(P(S[]),S[x]),+,y|]"},
        {u"\\sin{x+y}", "S[T\"sin\"(P(S[]),S[x,+,y])|]"},
        {u"\\tan\\sin\\cos x", "S[T\"tan\"(P(S[]),S[T\"sin\"(P(S[]),S[T\"cos\"(P(S[]),S[x])])])|]"},
        {u"\\arccsc", "S[T\"arccsc\"(P(S[]),S[])|]"},
        {u"\\sin^{} x", "S[T\"sin\"(P(S[]),S[|])]", 0},
        {u"\\lg 100", "S[l\"log\"(P(S[]),B30(S[1,0,0]))|]"},
        {u"\\ln^2 e", "S[l\"ln\"(P(S[2]),B30(S[e]))|]"},
        {u"\\log_2 8", "S[L(P(S[]),S[2],B30(S[8]))|]"},
        {u"\\log_{a}{b+c}", "S[L(P(S[]),S[a],B30(S[b,+,c]))|]"},
        {u"\\log 8", "S[l\"log\"(P(S[]),B30(S[8]))|]"},
        {u"\\log_{} 8", "S[L(P(S[]),S[|],B30(S[]))]", 0},
    };
    textest::ExpectTrees(cases);
}

TEST(TexFunctionsTest, BuildsOperatorNamesNamedOperatorsAndLimits) {
    // Whether a limit follows decides the element: \lim_{n} builds an m that also takes the text
    // after it as its body, but \lim f is just a name in a D with f beside it. \max differs, as
    // its d2 holds the name and the limit and leaves f outside.
    const TreeCase cases[] = {
        {u"\\operatorname{tg} x", "S[T\"tan\"(P(S[]),S[x])|]"},
        {u"\\operatorname{\\mathrm{arcctg}}^2 y", "S[T\"arccot\"(P(S[2]),S[y])|]"},
        {u"\\operatorname{sgn} x", "S[D(S[s,g,n],S[]),x|]"},
        {u"\\mathrm{d}x", "S[D(S[d],S[]),x|]"},
        {u"\\text{if }", "S[D(S[i,f],S[])|]"},
        {u"\\mbox{a\\alpha}", "S[D(S[a,a{5}],S[])|]"},
        {u"\\max_{x} f", "S[d2(S[D(S[m,a,x],S[])],S[],S[x]),f|]"},
        {u"\\min\\limits_{x} f", "S[d2(S[D(S[m,i,n],S[])],S[],S[x]),f|]"},
        {u"\\max f", "S[D(S[m,a,x],S[]),f|]"},
        {u"a\\bmod b", "S[a,D(S[m,o,d],S[]),b|]"},
        {u"\\limsup_{n} a", "S[d2(S[D(S[l,i,m, ,s,u,p],S[])],S[],S[n]),a|]"},
        {u"\\sinh^2 x", "S[D(S[s,i,n,h],S[]),P(S[2]),x|]"},
        {u"\\max_{} f", "S[d2(S[D(S[m,a,x],S[])|],S[],S[])]", 0},
        {u"\\lim_{x \\to 0} f(x)", "S[m(S[x,→{6},0],S[f,({6},x,){6}])|]"},
        {u"\\lim\\limits_{n} a_n", "S[m(S[n],S[a,I(S[n])])|]"},
        {u"\\lim f", "S[D(S[l,i,m],S[]),f|]"},
        {u"\\lim_{} x", "S[m(S[|],S[])]", 0},
    };
    textest::ExpectTrees(cases);
}

TEST(TexFunctionsTest, NamesFunctionsByTheConvertersTableOrElseTheNotation) {
    // The application's converter has no names: the notation of the document names them.
    FormulaNotation notation;
    // This table counts from kFirstFunction, whereas the converter's own table below counts from
    // kLog, so an index for one must not be reused for the other.
    notation.functionNames[ElementType::kSin - FormulaNotation::kFirstFunction] = u"sen";
    notation.functionNames[ElementType::kLn - FormulaNotation::kFirstFunction] = u"Ln";
    textest::TeXDocument document;
    document.layout->SetNotation(&notation);
    document.converter.InsertTeXFormula(u"\\sin x+\\ln y+\\cos z");
    // No name was set for the cosine, so it keeps the one a new notation has.
    EXPECT_EQ(textest::FirstFormulaTree(*document.layout),
              "S[T\"sen\"(P(S[]),S[x]),+,l\"Ln\"(P(S[]),B30(S[y])),+,T\"cos\"(P(S[]),S[z])|]");

    // Names given to the converter come first.
    HTMLConverter2::FunctionNames names;
    // Just the sine is named here. The logarithm in the second formula therefore still shows "Ln"
    // from the notation, which proves that the choice is made name by name.
    names[ElementType::kSin - ElementType::kLog] = u"sinus";
    textest::TeXDocument other;
    other.layout->SetNotation(&notation);
    // The names are given at construction, so the converter inside the kit's document, made
    // without any, cannot serve here.
    HTMLConverter2 converter(names, false, u"english");
    converter.SetTargetLayout(other.layout.get());
    converter.InsertTeXFormula(u"\\sin t+\\ln u");
    EXPECT_EQ(textest::FirstFormulaTree(*other.layout),
              "S[T\"sinus\"(P(S[]),S[t]),+,l\"Ln\"(P(S[]),B30(S[u]))|]");
}

TEST(TexFunctionsTest, ReadsBackWhatTheLatexWriterWrites) {
    for (std::u16string_view tex : {u"\\sin x", u"\\sin^2 x", u"\\arccot{x+y}", u"\\lg 100",
                                    u"\\ln^2 e", u"\\log_2 8", u"\\log 8", u"\\operatorname{sgn} x",
                                    u"\\max_{x} f", u"\\lim_{x \\to 0} f(x)", u"\\lim f"}) {
        EXPECT_EQ(textest::RoundTripFault(tex), "");
    }
    // The body-only dialect, which the clipboard text uses too, names the functions as well.
    for (std::u16string_view tex : {u"\\sin^2 x", u"\\arccsc{t}", u"\\ln^2 e"}) {
        // The dialect applies to the first writing; the text it gives is then read in the usual
        // way.
        EXPECT_EQ(textest::RoundTripFault(tex, 0), "");
    }
}

}  // namespace
