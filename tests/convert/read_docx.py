#!/usr/bin/env python3
"""Prints what python-docx reads of a .docx: each paragraph of the body in order (those of
table cells too) as "P:" and its text, with "|F:" and the field codes it holds; then the
number of inline pictures and of tables."""
import sys

import docx
from docx.oxml.ns import qn

document = docx.Document(sys.argv[1])
for paragraph in document.element.body.iter(qn("w:p")):
    text = "".join(t.text or "" for t in paragraph.iter(qn("w:t")))
    code = "".join(t.text or "" for t in paragraph.iter(qn("w:instrText")))
    print("P:" + text + ("|F:" + code if code else ""))
print("pictures:%d" % len(document.inline_shapes))
print("tables:%d" % len(document.tables))
