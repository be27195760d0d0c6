#!/usr/bin/env python3
"""Writes the seed inputs of the tex_formula fuzz target into tex_formula/ beside this script.

Each input is the TeX text of one formula in UTF-8, as the HTML and LaTeX readers hand it on:
formulas of textbooks and papers, the escaped forms of HTML alternative text, and a few broken
ones (unbalanced braces, stray delimiters, deep nesting)."""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tex_formula")

SEEDS = {
    "quadratic": r"x = \frac{-b \pm \sqrt{b^2 - 4ac}}{2a}",
    "euler": r"e^{i\pi} + 1 = 0",
    "gauss": r"\int_{-\infty}^{\infty} e^{-x^2}\,dx = \sqrt{\pi}",
    "basel": r"\sum_{n=1}^{\infty} \frac{1}{n^2} = \frac{\pi^2}{6}",
    "binomial": r"(a+b)^n = \sum_{k=0}^{n} {n \choose k} a^k b^{n-k}",
    "limit": r"\lim_{x \to 0} \frac{\sin x}{x} = 1",
    "derivative": r"f'(x) = \lim_{h\to 0}\frac{f(x+h)-f(x)}{h}",
    "matrix": r"A = \begin{pmatrix} a &amp; b \\ c &amp; d \end{pmatrix}",
    "determinant": r"\det A = \left| \begin{matrix} a &amp; b \\ c &amp; d \end{matrix} \right|",
    "cases": r"|x| = \begin{cases} x &amp; x \geq 0 \\ -x &amp; x < 0 \end{cases}",
    "sets": r"A \cap B \subseteq A \cup B, \quad \forall x \in \mathbb{R}",
    "logic": r"\neg (p \land q) \Leftrightarrow \neg p \lor \neg q",
    "trig": r"\sin^2 \alpha + \cos^2 \alpha = 1",
    "log": r"\log_2 8 = 3, \quad \ln e = 1, \quad \lg 100 = 2",
    "greek": r"\Gamma(z) = \int_0^\infty t^{z-1} e^{-t}\,dt, \quad \varphi, \vartheta, \Omega",
    "brackets": r"\left( \frac{a}{b} \right)^2 \bigl[ x \bigr] \Bigl\{ y \Bigr\}",
    "accents": r"\vec{v} \cdot \hat{n} = \overline{z} + \tilde{x} + \dot{y} + \ddot{y}",
    "braces": r"\overbrace{1+\cdots+1}^{n} = \underbrace{a+b}_{2}",
    "arrows": r"A \xrightarrow[g]{f} B \to C \mapsto D \Rightarrow E",
    "operators": r"\max_{x} f(x) \geq \min_{x} f(x), \quad \operatorname{sgn} x, \quad a \bmod b",
    "roots": r"\sqrt[3]{8} = 2, \quad \sqrt{\sqrt{x}}",
    "products": r"\prod_{k=1}^{n} k = n!, \quad \coprod, \quad \bigcup_{i} A_i",
    "integrals": r"\iint_D f \, dA + \oint_C \vec{F} \cdot d\vec{r} + \iiint_V \rho\, dV",
    "html-escapes": r"a &lt; b &gt; c &amp; d",
    "over": r"{a \over b} + {n \choose k} + {\rm d}x",
    "primes": r"f''(x) + g^{\prime}(x) + x^\circ",
    "align": r"\begin{align} a &amp;= b \\ c &amp;= d \end{align}",
    "array": r"\begin{array}{cc} 1 &amp; 2 \\ 3 &amp; 4 \end{array}",
    "calligraphic": r"\mathcal{L}(f) = \mathfrak{g} \otimes \mathbb{C}",
    "unbalanced": r"\frac{a}{b + {c \sqrt{d",
    "stray": r") \right) \end{x} a } b \\ c",
    "deep": "{" * 300 + "x" + "}" * 300,
    "chain": r"\sqrt" * 60 + "x",
    "sines": r"\sin" * 60 + "x",
}


def main():
    os.makedirs(HERE, exist_ok=True)
    for name, tex in SEEDS.items():
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(tex.encode("utf-8"))


if __name__ == "__main__":
    main()
