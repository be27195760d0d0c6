#!/usr/bin/env python3
"""Writes the seed inputs of the html_reader and mathml_reader fuzz targets into html_reader/ and
mathml_reader/ beside this script.

html_reader: clipboard HTML as programs offer it (the header with fragment markers, plain
documents, fragments without a body) with paragraphs, styles, tables, pictures and formulas.
mathml_reader: the content of one "math" element: fractions, scripts, roots, absolute values,
systems and elements read as plain content."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

HEADER = ("Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000000999\r\n"
          "StartFragment:0000000141\r\nEndFragment:0000000900\r\n"
          "SourceURL:https://example.org/dir/page.html\r\n")

HTML = {
    "clipboard": HEADER + "<html><body>\r\n<!--StartFragment--><p>Text &amp; <b>bold</b> "
                 "<i>it</i> <u>u</u></p><!--EndFragment-->\r\n</body></html>",
    "plain-fragment": "<meta charset='utf-8'><span style=\"color: rgb(0, 0, 0);\">Hello "
                      "</span><b>world</b>",
    "body": "<html><head><title>t</title></head><body>a<br>b\nc</body></html>",
    "fonts": "<body><font size=6 color=\"#FF0000\" face=\"Arial\">big</font><font "
             "color=red size=+1>x</font><h1>H1</h1><h3>H3</h3></body>",
    "table": "<body><table border><tr><th>h</th><td>c</td></tr><tr><td>d</td><td>e</td></tr>"
             "</table>after</body>",
    "ragged-table": "<body><table><tr><td>a</td><td>b</td><td>c</td></tr><tr><td>d</td></tr>"
                    "</table></body>",
    "nested-table": "<body><table><tr><td><table><tr><td>x</td></tr><tr><td>y</td></tr>"
                    "</table></td></tr></table></body>",
    "pictures": "<body><img class=\"tex\" alt=\"\\frac{a}{b}\"><img src=\"a.png\">"
                "<img src=\"http://example.org/b.png\"></body>",
    "math": "<body>x<math><mfrac><mn>1</mn><mn>2</mn></mfrac></math> and <math><msup><mi>x"
            "</mi><mn>2</mn></msup></math></body>",
    "scripts": "<body>x<sup>2</sup>+y<sub>i</sub></body>",
    "entities": "<body>AT&T &lt;&gt; &#233;&#x20AC; &nosuch; &Omega;</body>",
    "unclosed": "<body><span><b>open",
    "libreoffice": "<!DOCTYPE html><html><head><meta http-equiv=\"content-type\" "
                   "content=\"text/html; charset=utf-8\"/><style type=\"text/css\">p { "
                   "margin-bottom: 0.25cm }</style></head><body lang=\"en-US\" dir=\"ltr\">"
                   "<p>Line <b>one</b></p><table width=\"100%\"><tr><td><p>a</p></td><td><p>b"
                   "</p></td></tr><tr><td><p>c</p></td><td><p>d</p></td></tr></table></body>"
                   "</html>",
}

MATHML = {
    "fraction": "<mfrac><mn>1</mn><mn>2</mn></mfrac>",
    "power": "<msup><mi>x</mi><mn>2</mn></msup>",
    "index": "<msub><mi>a</mi><mi>n</mi></msub>",
    "root": "<msqrt><mi>x</mi><mo>+</mo><mn>1</mn></msqrt>",
    "abs": "<mo>|</mo><mi>x</mi><mo>|</mo>",
    "system": "<mo>{</mo><mtable><mtr><mtd><mi>x</mi></mtd></mtr><mtr><mtd><mi>y</mi></mtd>"
              "</mtr></mtable>",
    "bracket-system": "<mo>[</mo><mtable><mtr><mtd><mn>1</mn></mtd></mtr></mtable>",
    "flattened": "<mroot><mi>x</mi><mn>3</mn></mroot><msubsup><mi>a</mi><mi>b</mi><mi>c</mi>"
                 "</msubsup><munderover><mo>&#x2211;</mo><mi>i</mi><mi>n</mi></munderover>",
    "quadratic": "<mi>x</mi><mo>=</mo><mfrac><mrow><mo>-</mo><mi>b</mi><mo>&#xB1;</mo><msqrt>"
                 "<msup><mi>b</mi><mn>2</mn></msup><mo>-</mo><mn>4</mn><mi>a</mi><mi>c</mi>"
                 "</msqrt></mrow><mrow><mn>2</mn><mi>a</mi></mrow></mfrac>",
    "pretty": "\n  <mrow>\n    <mi>x</mi>\n    <mo>(</mo><mi>t</mi><mo>)</mo>\n  </mrow>\n",
}

for folder, seeds in (("html_reader", HTML), ("mathml_reader", MATHML)):
    os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    for name, text in seeds.items():
        with open(os.path.join(HERE, folder, name), "wb") as out:
            out.write(text.encode("utf-8"))
