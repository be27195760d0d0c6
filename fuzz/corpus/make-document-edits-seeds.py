#!/usr/bin/env python3
"""Writes the seed scripts of the document_edits fuzz target into corpus/document_edits.

A script is a setup byte (bit 0 right-to-left document, bit 2 scale 1, bit 3 narrow width)
followed by steps of an operation byte and an argument byte (some steps read more bytes);
the operation numbers are those of DocumentEditsFuzz.cpp."""
import os

TYPE, ENTER, BACKSPACE, DELETE, CHARFMT, PARAFMT, FORMULA, ELEMENT, TABLE, TABLECMD = (
    0, 2, 3, 4, 5, 6, 7, 8, 9, 10)
COPY, PASTE, KEPT, LEFT, RIGHT, JUMP, SELECT, LAYOUT, COLOURED, ALIGN, STEP, KEYBOARD, QUERY = range(11, 24)
PICTURE, DRAW, CLICK, VERTICAL, UNDO, REDO, REOPEN = range(23, 30)
CAPTIONED = 31
# Captioned arguments: a numbered formula with the number right or left, a captioned picture
# with the caption above or below.
NUMBER_RIGHT, NUMBER_LEFT, CAPTION_ABOVE, CAPTION_BELOW = range(4)
CHARS = {'a': 0, 'b': 1, ' ': 2, '-': 3, 'f': 4, 'i': 5, 'A': 6, 'B': 7, '1': 8, 'x': 17, 'c': 18, 'd': 19, 'y': 20}
SELECT_ALL, COLLAPSE, JOIN, SWAP = 0, 1, 2, 3
START, END, DOC_START, DOC_END, HOME, LINE_END, EXTEND = 2, 3, 4, 5, 6, 7, 8
# Table arguments: bits 0-1 columns - 1, bits 2-3 rows - 1, bit 4 fit to content, bits 6-7 how
# (the insert-table command, split and insert, a made table as an object, split and insert it).
BY_COMMAND, BY_SPLIT, AS_OBJECT, AS_SPLIT_OBJECT = 0x00, 0x40, 0x80, 0xC0


def typed(text):
    out = []
    for c in text:
        out += [ENTER, 0] if c == '\n' else [TYPE, CHARS[c]]
    return out


def layout():
    return [LAYOUT, 0]


SEEDS = {
    'typing-and-enter': [0] + typed('ab fi\nAB 1') + layout() + [LEFT, 0, LEFT, 0, BACKSPACE, 0]
    + layout() + [BACKSPACE, 1, DELETE, 0, DELETE, 1] + layout(),
    'paragraph-joins': [0] + typed('a\nb\n\nx') + [JUMP, DOC_START, DELETE, 0, DELETE, 0, RIGHT, 0,
                                                   BACKSPACE, 0, JUMP, DOC_END, BACKSPACE, 0]
    + layout(),
    'formula-typed-into': [0] + typed('ab') + [FORMULA, 0] + typed('x1') + [RIGHT, 0, RIGHT, 0]
    + typed(' b') + layout() + [LEFT, 0, LEFT, 0, BACKSPACE, 0, BACKSPACE, 0] + layout(),
    'formula-elements': [4] + typed('a') + [ELEMENT, 0, 1, 1] + typed('x') + [RIGHT, 0]
    + [ELEMENT, 11, 2, 2, ELEMENT, 32, 0, 0, ELEMENT, 14, 0, 0] + layout()
    + [SELECT, SELECT_ALL, DELETE, 0] + layout(),
    'formula-deleted-forward': [0] + typed('ab') + [FORMULA, 1, LEFT, 0, LEFT, 0, LEFT, 0, DELETE, 0,
                                                    DELETE, 0, DELETE, 0] + layout(),
    'table-inserted': [0] + typed('ab') + [LEFT, 0, TABLE, 0x05] + typed('x') + [RIGHT, 0]
    + typed('y') + layout() + [JUMP, DOC_END, BACKSPACE, 0, BACKSPACE, 0] + layout(),
    'table-split-inserted': [8] + typed('abc') + [LEFT, 0, TABLE, 0x80 | 0x06] + typed('1')
    + layout() + [JUMP, DOC_START, DELETE, 0, DELETE, 0, JUMP, DOC_END, DELETE, 0],
    'table-commands': [0] + [TABLE, 0x15] + typed('a') + [TABLECMD, 0, TABLECMD, 1, TABLECMD, 2,
                                                          TABLECMD, 3, TABLECMD, 4, TABLECMD, 5,
                                                          TABLECMD, 6, TABLECMD, 7, TABLECMD, 8]
    + layout() + [QUERY, 3],
    'table-cells-selected': [0] + [TABLE, 0x05, RIGHT, 1, RIGHT, 1, TABLECMD, 4, TABLECMD, 5]
    + [RIGHT, 1, DELETE, 0] + layout(),
    'copy-paste-owned': [0] + typed('ab\ncd') + [SELECT, SELECT_ALL, COPY, 0, SELECT, COLLAPSE,
                                                 PASTE, 1, PASTE, 1] + layout(),
    'copy-paste-borrowed': [0] + typed('ab') + [FORMULA, 0] + typed('x') + [SELECT, SELECT_ALL,
                                                                             COPY, 1, JUMP, DOC_END,
                                                                             PASTE, 0] + layout(),
    'paste-kept': [0] + typed('abc') + [LEFT, 1, LEFT, 1, COPY, 0, PASTE, 2, KEPT, 1, PASTE, 1,
                                         KEPT, 0] + layout(),
    'copy-table-paste-into-cell': [0] + typed('a') + [TABLE, 0x05, SELECT, SELECT_ALL, COPY, 0,
                                                      JUMP, DOC_START, RIGHT, 0, RIGHT, 0, PASTE,
                                                      1] + layout(),
    'paste-over-cells': [0] + [TABLE, 0x05, RIGHT, 1, COPY, 0, PASTE, 1, KEPT, 0] + layout(),
    'char-formats': [0] + typed('abc ab') + [LEFT, 1, LEFT, 1, CHARFMT, 0x1B, 0xFF, 0x41,
                                             CHARFMT, 0x36, 0x01, 0x00, SELECT, SELECT_ALL,
                                             CHARFMT, 0x29, 0x1F, 0x01] + layout() + [QUERY, 1],
    'paragraph-formats': [0] + typed('ab a\nb') + [SELECT, SELECT_ALL, PARAFMT, 1, 20, 12,
                                                   PARAFMT, 5, 255, 255, ALIGN, 1, ALIGN, 2]
    + layout() + [QUERY, 0],
    'coloured-typing': [0] + [COLOURED, 0, COLOURED, 0x21, COLOURED, 2] + layout(),
    'right-to-left': [1, KEYBOARD, 1] + typed('AB ab') + [LEFT, 0, LEFT, 0, TABLE, 0x05]
    + typed('A') + [LEFT, 0, LEFT, 0] + layout() + [BACKSPACE, 0],
    'marks-and-ligatures': [4] + [TYPE, 4, TYPE, 5, TYPE, 9, TYPE, 12, TYPE, 13, TYPE, 10, TYPE,
                                  11, TYPE, 15] + layout() + [BACKSPACE, 0, BACKSPACE, 0] + layout(),
    'narrow-lines': [12] + typed('ab ab ab ab-ab ab ab') + layout() + [JUMP, START, TYPE, 2]
    + [LAYOUT, 1, DELETE, 0, LAYOUT, 1],
    'table-by-split': [0] + typed('ab') + [LEFT, 0, TABLE, BY_SPLIT | 0x05] + typed('x')
    + layout() + [TABLECMD, 0, TABLECMD, 3] + layout() + [JUMP, DOC_START, DELETE, 0, DELETE, 0],
    'table-object-nested': [0] + [TABLE, AS_OBJECT | 0x05, TABLE, AS_SPLIT_OBJECT | 0x01]
    + typed('a') + layout() + [TABLECMD, 0, TABLECMD, 2, TABLECMD, 4] + layout(),
    'home-and-end': [8] + typed('ab ab ab ab ab') + layout() + [JUMP, HOME, TYPE, 1, JUMP,
                                                               LINE_END | EXTEND, DELETE, 0]
    + layout() + [JUMP, HOME | EXTEND, BACKSPACE, 0] + layout(),
    'join-selection': [0] + typed('ab') + [TABLE, 0x00] + [JUMP, DOC_END] + typed('cd')
    + [LEFT, 1, LEFT, 1, LEFT, 1, LEFT, 1, SELECT, JOIN, SELECT, SWAP, DELETE, 0] + layout(),
    'numbered-formula': [0] + typed('ab') + [CAPTIONED, NUMBER_RIGHT] + typed('x1')
    + [RIGHT, 0] + typed('c') + [ENTER, 0] + layout() + [TABLECMD, 6, LEFT, 0, LEFT, 0]
    + [BACKSPACE, 0, DELETE, 0] + layout() + [DRAW, 1, UNDO, 0, UNDO, 0, REDO, 0]
    + [SELECT, SELECT_ALL, COPY, 0, JUMP, DOC_END, PASTE, 1] + layout() + [REOPEN, 1, QUERY, 3],
    'captioned-picture': [4] + typed('a') + [CAPTIONED, CAPTION_BELOW] + typed('ab')
    + [PICTURE, 30] + layout() + [CHARFMT, 0x1B, 0xFF, 0x41, PARAFMT, 1, 20, 12]
    + [RIGHT, 0, RIGHT, 0, RIGHT, 0] + typed('b') + [CAPTIONED, NUMBER_LEFT, CAPTIONED,
                                                     CAPTION_ABOVE] + layout()
    + [DRAW, 1, CLICK, 0, 20, 4, UNDO, 0, REOPEN, 0, JUMP, DOC_START, SELECT, SELECT_ALL,
       DELETE, 0] + layout(),
    'steps-and-formulas': [0] + [FORMULA, 0, RIGHT, 0, TABLE, 0x05, FORMULA, 0, STEP, 0, STEP, 1,
                                 STEP, 2, STEP, 6, SELECT, 4] + layout(),
}

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'document_edits')
os.makedirs(here, exist_ok=True)
for name, steps in SEEDS.items():
    with open(os.path.join(here, name), 'wb') as f:
        f.write(bytes(steps))
