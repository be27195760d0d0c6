#!/usr/bin/env python3
"""Writes the clipboard HTML snippets that the reader tests read into this folder.

Each snippet is of a kind other programs put on the clipboard (written here by hand, not copied
from any program): Chromium and Firefox on this desktop (plain HTML, Firefox with fragment
markers), Chromium on Windows (the clipboard header with a source address), LibreOffice Writer
and Calc (whole documents with line feeds and tabs), Word (fragment markers, its own tags),
and MathML as browsers copy it (compact and pretty-printed)."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def windows_form(fragment, source):
    """The clipboard header with its offsets around a fragment."""
    before = "<html>\r\n<body>\r\n<!--StartFragment-->"
    after = "<!--EndFragment-->\r\n</body>\r\n</html>"
    head = ("Version:0.9\r\nStartHTML:{:010d}\r\nEndHTML:{:010d}\r\n"
            "StartFragment:{:010d}\r\nEndFragment:{:010d}\r\nSourceURL:" + source + "\r\n")
    size = len(head.format(0, 0, 0, 0).encode())
    body = (before + fragment + after).encode()
    start_fragment = size + len(before.encode())
    end_fragment = start_fragment + len(fragment.encode())
    return head.format(size, size + len(body), start_fragment, end_fragment) + before + \
        fragment + after


SNIPPETS = {
    "chromium-linux.html":
        "<meta charset='utf-8'><span style=\"color: rgb(32, 33, 36); font-family: arial, "
        "sans-serif; font-size: 14px;\">The quick </span><b style=\"color: rgb(32, 33, 36); "
        "font-family: arial, sans-serif;\">brown</b><span style=\"color: rgb(32, 33, 36);\"> "
        "fox &amp; the dog.</span>",
    "firefox-linux.html":
        "<html><body>\n<!--StartFragment--><h2>Title</h2><p>First line<br>second line</p>"
        "<!--EndFragment-->\n</body>\n</html>",
    "chromium-windows.html": windows_form(
        "<table class=\"wikitable\"><tbody><tr><th>x</th><th>x<sup>2</sup></th></tr><tr><td>2"
        "</td><td>4</td></tr></tbody></table>", "https://example.org/wiki/Squares"),
    "libreoffice-writer.html":
        "<!DOCTYPE html>\n<html>\n<head>\n\t<meta http-equiv=\"content-type\" content=\"text/"
        "html; charset=utf-8\"/>\n\t<title></title>\n\t<style type=\"text/css\">\n\t\tp { "
        "margin-bottom: 0.25cm; line-height: 115% }\n\t</style>\n</head>\n<body lang=\"en-GB\" "
        "dir=\"ltr\"><p>Plain <b>bold</b> <i>italic</i></p>\n<table width=\"100%\" "
        "cellpadding=\"4\" cellspacing=\"0\">\n\t<col width=\"128*\"/>\n\n\t<col width=\"128*\""
        "/>\n\n\t<tr valign=\"top\">\n\t\t<td width=\"50%\"><p>a</p></td>\n\t\t<td width=\"50%"
        "\"><p>b</p></td>\n\t</tr>\n\t<tr valign=\"top\">\n\t\t<td width=\"50%\"><p>c</p></td>"
        "\n\t\t<td width=\"50%\"><p>d</p></td>\n\t</tr>\n</table>\n<p>After</p>\n</body>\n"
        "</html>",
    "libreoffice-calc.html":
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<html>\n<head>\n"
        "\t<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/>\n</head>\n"
        "<body>\n<table cellspacing=\"0\" border=\"0\">\n\t<colgroup width=\"85\"></colgroup>"
        "\n\t<tr>\n\t\t<td height=\"17\" align=\"left\">Name</td>\n\t\t<td align=\"right\" "
        "sdval=\"1\" sdnum=\"2057;\">1</td>\n\t</tr>\n\t<tr>\n\t\t<td height=\"17\" align=\""
        "left\">Other</td>\n\t\t<td align=\"right\" sdval=\"2\" sdnum=\"2057;\">2</td>\n\t"
        "</tr>\n</table>\n</body>\n</html>\n",
    "word-windows.html": windows_form(
        "<p class=MsoNormal>Hello <b>bold</b> AT&amp;T and AT&T\r\nnext<o:p></o:p></p>",
        "file:///C:/Users/someone/Documents/Letter.docx"),
    "mathml-firefox.html":
        "<html><body>\n<!--StartFragment--><math xmlns=\"http://www.w3.org/1998/Math/MathML\" "
        "display=\"block\"><mrow><mi>x</mi><mo>=</mo><mfrac><mrow><mo>\u2212</mo><mi>b</mi>"
        "<mo>\u00b1</mo><msqrt><mrow><msup><mi>b</mi><mn>2</mn></msup><mo>\u2212</mo><mn>4"
        "</mn><mi>a</mi><mi>c</mi></mrow></msqrt></mrow><mrow><mn>2</mn><mi>a</mi></mrow>"
        "</mfrac></mrow></math><!--EndFragment-->\n</body>\n</html>",
    "mathml-pretty.html":
        "<meta charset='utf-8'><math xmlns=\"http://www.w3.org/1998/Math/MathML\">\n  <mrow>\n"
        "    <mo>{</mo>\n    <mtable>\n      <mtr>\n        <mtd>\n          <mi>x</mi>\n"
        "          <mo>+</mo>\n          <mi>y</mi>\n        </mtd>\n      </mtr>\n"
        "      <mtr>\n        <mtd>\n          <mo>|</mo>\n          <mi>x</mi>\n"
        "          <mo>|</mo>\n        </mtd>\n      </mtr>\n    </mtable>\n  </mrow>\n"
        "</math>",
}

for name, text in SNIPPETS.items():
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(text.encode("utf-8"))
