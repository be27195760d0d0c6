#!/usr/bin/env python3
"""Writes the seed inputs of the latex_reader fuzz target into latex_reader/ beside this script.

The first seeds are files as the editor's LaTeX writer writes them (each of its three frames:
the LaTeX document with its preamble, the plain TeX frame and the body alone; CR LF line ends,
UTF-8, paragraphs, escaped characters, formulas, tables in tables); the others are LaTeX as
people write it, and broken files (cut, unclosed groups and environments, UTF-16)."""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "latex_reader")

PREAMBLE = (
    "\\documentclass[english]{article}\r\n"
    "\\usepackage{amsmath, amssymb}\r\n"
    "\\usepackage[utf8]{inputenc}\r\n"
    "\\usepackage{graphicx}\r\n"
)

BODY = (
    "Paragraph one with  $x+1$  inside.\r\n\r\n"
    "Escapes \\#\\$\\%\\&\\_\\{\\}\\textasciitilde{}\\textasciicircum{}\\textbackslash{} "
    "and \u00e9\u4e2d\u6587\r\n\r\n"
    "\r\n\r\n\\begin{tabular}{|p{30mm}|p{20mm}|}\\hline\r\n"
    " $a=b$  &\r\n"
    "cell\r\n\r\nsecond paragraph \\\\\r\n\\hline\r\n"
    "\r\n\r\n\\begin{tabular}{|p{0mm}|}\\hline\r\nx \\\\\r\n\\hline\r\n\\end{tabular}\r\n\r\n &\r\n"
    "\\includegraphics[width=60mm,height=30mm]{sess_1.jpg} \\\\\r\n\\hline\r\n"
    "\\end{tabular}\r\n\r\n"
    "Last  $\\alef $  $\\arccot{y} $ "
)

SEEDS = {
    "writer-document": PREAMBLE
    + "\\providecommand{\\alef}{\\aleph}\r\n"
    + "\\providecommand{\\arccot}{\\operatorname{arccot}}\r\n"
    + "\\begin{document}\r\n"
    + BODY
    + "\\end{document}\r\n",
    "writer-plain-tex": "\\document\r\n" + BODY + "\\enddocument\r\n",
    "writer-body": BODY,
    "article": (
        "\\documentclass[a4paper,12pt]{article}\n"
        "\\usepackage[utf8]{inputenc}\n"
        "\\title{On Rings, Fields\\thanks{Funded.}}\n"
        "\\author{A. Author}\n"
        "\\begin{document}\n"
        "\\maketitle\n"
        "\\section{Introduction}\n"
        "Let $G$ be a group and\n"
        "$$\\sum_{k=1}^{n} k = \\frac{n(n+1)}{2}$$\n"
        "holds. 50\\% of \\emph{all} cases~\\cite{x}.\n\n"
        "\\begin{tabular}[t]{|l|c|r|}\\hline\n"
        "a & b & c\\\\ \\hline\n"
        "d & $e^2$ & f\\\\\n"
        "\\end{tabular}\n"
        "\\end{document}\n"
    ),
    "ansi": "\\documentclass{article}\n\\begin{document}\nCaf\xe9 \x80 5\n\\end{document}\n",
    "cut-in-formula": PREAMBLE + "\\begin{document}\r\nText $\\frac{a}{",
    "cut-in-table": PREAMBLE + "\\begin{document}\r\n\\begin{tabular}{ll}a & b \\\\ c",
    "unclosed": "\\begin{document}\\section{a\n\n\\textbf{b [c \\title{ $$x$",
    "nested": "\\begin{document}" + "\\begin{tabular}{l}" * 12 + "x" + "\\end{tabular}" * 12,
    "no-preamble": "\\documentclass{article}\r\n\\usepackage{amsmath}\r\n",
    "utf16": "\\documentclass{article}\\begin{document}x".encode("utf-16-le").decode("latin-1"),
}


def main():
    os.makedirs(HERE, exist_ok=True)
    for name, text in SEEDS.items():
        # Code points above U+00FF are UTF-8; the byte-valued seeds hold their bytes as is.
        data = text.encode("utf-8") if any(ord(c) > 0xFF for c in text) else text.encode("latin-1")
        with open(os.path.join(HERE, name + ".tex"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
