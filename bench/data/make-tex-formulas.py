#!/usr/bin/env python3
"""Writes tex-formulas.txt beside this script: one TeX formula a line, as formulas stand in
mathematical texts (school and university algebra, analysis, linear algebra, probability), in the
forms the TeX reader takes, including the HTML-escaped separators of formulas from web pages.

Each formula of the list below is written with several sets of letters, so that the file holds
more than 500 formulas of every family of constructs. Run it again after changing the list."""

import itertools
import pathlib

# {a} {b} {x} {n} {i} are replaced by the letters of each set.
FORMULAS = [
    # Fractions, roots and scripts.
    r"{x} = \frac{-{b} \pm \sqrt{{b}^2 - 4{a} c}}{2{a}}",
    r"\frac{{a}}{{b}} + \frac{c}{d} = \frac{{a} d + {b} c}{{b} d}",
    r"\sqrt[3]{{x}^2 + 1} - \sqrt{{x}}",
    r"{x}_{{i}}^{2} + {x}_{{i}+1}^{2}",
    r"{a}^{{n}} {a}^{m} = {a}^{{n}+m}",
    r"f'({x}) = 2{x}, \quad f''({x}) = 2",
    r"\binom{{n}}{k} = \frac{{n}!}{k!({n}-k)!}",
    r"{{n} \choose k} + {{n} \choose k+1} = {{n}+1 \choose k+1}",
    r"\dfrac{1}{1 + \frac{1}{{x}}}",
    r"90^\circ - \alpha",
    # Functions, logarithms and limits.
    r"\sin^2 {x} + \cos^2 {x} = 1",
    r"\tan {x} = \frac{\sin {x}}{\cos {x}}",
    r"\log_{{b}} ({x} {a}) = \log_{{b}} {x} + \log_{{b}} {a}",
    r"\ln e^{{x}} = {x}",
    r"\lg 1000 = 3",
    r"\lim_{{x} \to 0} \frac{\sin {x}}{{x}} = 1",
    r"\lim_{{n} \to \infty} \left(1 + \frac{1}{{n}}\right)^{{n}} = e",
    r"\max_{{x} \in [0,1]} f({x})",
    r"\operatorname{sgn} {x} \cdot |{x}| = {x}",
    r"\arcsin {x} + \arccos {x} = \frac{\pi}{2}",
    r"\limsup_{{n}} {a}_{{n}} \geq \liminf_{{n}} {a}_{{n}}",
    r"{a} \equiv {b} \pmod{m}",
    # Integrals, sums and big operators.
    r"\int_0^1 {x}^2 \, d{x} = \frac{1}{3}",
    r"\int_{-\infty}^{\infty} e^{-{x}^2} \, d{x} = \sqrt{\pi}",
    r"\oint_C \vec{F} \cdot d\vec{r}",
    r"\iint_D f({x},y) \, dA",
    r"\sum_{{i}=1}^{{n}} {i} = \frac{{n}({n}+1)}{2}",
    r"\sum_{{n}=1}^{\infty} \frac{1}{{n}^2} = \frac{\pi^2}{6}",
    r"\prod_{k=1}^{{n}} k = {n}!",
    r"\bigcup_{{i}=1}^{{n}} A_{{i}} \cap B",
    r"A \cap B \subseteq A \cup B",
    # Environments.
    r"\begin{pmatrix} {a} &amp; {b} \\ c &amp; d \end{pmatrix}",
    r"\det \begin{vmatrix} {a} & {b} \\ c & d \end{vmatrix} = {a} d - {b} c",
    r"\begin{bmatrix} 1 &amp; 0 \\ 0 &amp; 1 \end{bmatrix}",
    r"|{x}| = \begin{cases} {x} &amp; {x} \geq 0 \\ -{x} &amp; {x} < 0 \end{cases}",
    r"\begin{align} {a} &amp;= {b} + c \\ &amp;= d \end{align}",
    r"\begin{array}{cc} {a} & {b} \\ c & d \end{array}",
    # Delimiters, accents, arrows and annotations.
    r"\left( \frac{{a}}{{b}} \right)^2 = \frac{{a}^2}{{b}^2}",
    r"\left| {x} - {a} \right| < \varepsilon",
    r"\left\{ {x} \in \mathbb{R} : {x} > 0 \right\}",
    r"\bigl( {x} + y \bigr)^{{n}}",
    r"\vec{{a}} \cdot \vec{{b}} = |\vec{{a}}| |\vec{{b}}| \cos \varphi",
    r"\overline{{x}} + \hat{{x}} + \dot{{x}} + \ddot{{x}}",
    r"\overbrace{1 + 1 + \cdots + 1}^{{n}}",
    r"\underbrace{{a} + {b}}_{2}",
    r"A \xrightarrow{f} B \xrightarrow[g]{h} C",
    r"{x} \overset{!}{=} 0",
    r"\mathcal{L}\{f\} = F",
    r"\forall \varepsilon > 0 \; \exists \delta > 0",
    r"P(A \mid B) = \frac{P(B \mid A) P(A)}{P(B)}",
]

LETTERS = [
    dict(a="a", b="b", x="x", n="n", i="i"),
    dict(a="p", b="q", x="t", n="m", i="j"),
    dict(a="u", b="v", x="s", n="N", i="k"),
    dict(a="\\alpha", b="\\beta", x="\\xi", n="n", i="l"),
    dict(a="A", b="B", x="z", n="K", i="r"),
    dict(a="c", b="d", x="y", n="p", i="s"),
    dict(a="m", b="k", x="w", n="q", i="t"),
    dict(a="\\lambda", b="\\mu", x="\\theta", n="M", i="\\nu"),
    dict(a="f", b="g", x="h", n="j", i="v"),
    dict(a="e_1", b="e_2", x="x_0", n="n_1", i="i_0"),
    dict(a="2a", b="3b", x="2x", n="2n", i="2i"),
]


def substitute(formula, letters):
    # Single pass, so that a letter put in is never replaced again.
    out = []
    i = 0
    while i < len(formula):
        for key, value in letters.items():
            token = "{" + key + "}"
            if formula.startswith(token, i):
                out.append(value)
                i += len(token)
                break
        else:
            out.append(formula[i])
            i += 1
    return "".join(out)


def main():
    lines = [substitute(f, l) for l, f in itertools.product(LETTERS, FORMULAS)]
    target = pathlib.Path(__file__).with_name("tex-formulas.txt")
    target.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"{len(lines)} formulas written to {target}")


if __name__ == "__main__":
    main()
