/*
 * Supplies a fixed table of small formulas for tests to replay, each tying an input script to the
 * text expected from it. The field code tests walk the table, type each script into a formula and
 * use the case's name to look up the expected EQ code in their own map. They also run every case
 * at several font heights, checking that parentheses balance. A case added here therefore needs an
 * entry under the same name in that map, or the lookup test stops there.
 */
#pragma once

#include <vector>

namespace converttest {

// Formulas typed as key scripts (formulatest::PlayKeys), one or more of every element type, and
// the TeX the formula writer makes of each in the LaTeX document dialect.
struct FormulaCase {
    // Serves as a lookup key as well as a label in failure messages, so it must be unique and
    // match the map's spelling exactly.
    const char* name;
    // Plain characters are typed and angle brackets hold commands: in "<I:1>a<D>b<R>" the insert
    // opens a fraction, a fills the numerator, <D> moves to the denominator for b, and <R> leaves
    // it.
    const char* keys;
    // The spaces outside the dollar signs belong to the string. It is empty where no formula is
    // written, and an element without a TeX command leaves just its content, as in ${v}$.
    const char* tex;
};

// The table is built on the first call and shared by all later ones, so references to its cases
// stay valid between loops.
inline const std::vector<FormulaCase>& FormulaCases() {
    static const std::vector<FormulaCase> cases = {
        {"power", "x^2<R>", " $x^{2}$ "},
        {"primes follow the base", "f''", " $f''$ "},
        {"empty exponent", "x<I:3><R>", " $x$ "},
        {"fraction", "<I:1>a<D>b<R>", " $\\frac{a}{b}$ "},
        {"index", "x<I:4>i<R>", " $x_{i}$ "},
        {"power with index", "x<I:5>2<D>j<R>", " $x^{2}_{j}$ "},
        {"square root", "<I:6>x<R>", " $\\sqrt{x}$ "},
        {"n-th root", "<I:7>t<L><L>3<R><R><R>", " $\\sqrt[3]{t}$ "},
        {"round brackets", "(a+b<R>", " $\\left({a+b}\\right)$ "},
        {"left curly only", "<I:8:11>a<R>", " $\\left\\{{a}\\right.$ "},
        {"right bar only", "<I:8:24>a<R>", " $\\left.{a}\\right|$ "},
        {"angle brackets", "<I:8:38>a<R>", " $\\left<{a}\\right>$ "},
        {"absolute value", "<I:9>z<R>", " $\\left|{z}\\right|$ "},
        {"system", "<I:10>a<D>b<R>", " $\\begin{cases} {a} \\\\ {b} \\end{cases}$ "},
        {"square system", "<I:11>c<R>",
         " $\\left[\\begin{array}{ll} {c} \\\\ { } \\end{array}\\right.$ "},
        {"matrix", "<I:12:0:2:2>a<R>b<R>c<R>d<R>",
         " $\\begin{pmatrix} {a} & {b} \\\\ {c} & {d} \\end{pmatrix}$ "},
        {"series table and nothing else", "<I:13:0:0:2>x<R>y<R>", ""},
        {"logarithm", "<I:16>x<L><L>2<U>n<E><E>", " $\\log^{n}_{2}{x}$ "},
        {"common logarithm", "<I:17>y<R>", " $\\log{y}$ "},
        {"natural logarithm", "<I:18>z<R>", " $\\ln{z}$ "},
        {"sine squared", "<I:19>x<R>^2<E><E><E>", " $\\sin^{2}{x} $ "},
        {"cosecant", "<I:24>x<R>", " $\\csc{x} $ "},
        {"arccotangent", "<I:28>x<R>", " $\\arccot{x} $ "},
        {"user function without argument", "<I:31>f<R>x", " $\\mathrm{f}x$ "},
        {"limit", "<I:32>a<R>", " $\\lim\\limits_{x\\rightarrow \\infty }{a}$ "},
        {"sum", "<I:33:8F>a<R>", " $\\sum\\limits_{k=1}^{n}{a}$ "},
        {"union", "<I:34:9F>A<R>", " $\\bigcup\\limits_{k=1}^{n}{A}$ "},
        {"coproduct", "<I:34:24>A<R>", " $\\coprod{A}$ "},
        {"intersection", "<I:34:34>A<R>", " $\\bigcap{A}$ "},
        {"integral", "<I:35:4>f<R>", " $\\int{f}$ "},
        {"triple integral", "<I:35:24>f<R>", " $\\iiint{f}$ "},
        {"contour integral", "<I:35:44>f<R>", " $\\oint{f}$ "},
        {"double contour writes no sign", "<I:35:54>g<R>", " ${g}$ "},
        {"vector", "<I:36:0>v<R>", " $\\overrightarrow{v}$ "},
        {"double line below", "<I:36:44>v<R>", " $\\underline{\\underline{v}}$ "},
        {"dot", "<I:36:9>v<R>", " $\\dot{v}$ "},
        {"tilde below has no command", "<I:36:45>v<R>", " ${v}$ "},
        {"arrow", "<I:37:2>f<R>", " $\\xrightarrow{f}$ "},
        {"arrow with two texts", "<I:37:21>a<R>b<R>", " $\\xleftarrow[b]{a}$ "},
        {"arrow with text below", "<I:37:12>a<R>", " $\\xrightarrow[a]{}$ "},
        {"vertical arrow", "<I:37:4>x<R>", " ${x}\\uparrow$ "},
        {"vertical arrow, far side", "<I:37:18>x<R>", " $\\downarrow{x}$ "},
        {"rows above and below", "<I:38:3>x<U>n<D><D>k<R>", " $\\overset{n}{\\underset{k}{x}}$ "},
        {"lines", "<I:39>p<NL>q<R>", " $\\begin{aligned} {p} \\\\ {q} \\end{aligned}$ "},
    };
    return cases;
}

}  // namespace converttest
