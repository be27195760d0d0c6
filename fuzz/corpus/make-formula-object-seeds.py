#!/usr/bin/env python3
"""Writes the seed inputs of the formula_object fuzz target into formula_object/ beside this
script.

Each input is one flag byte (bit 0: the record carries metrics; bits 1 and 2: the document
version, 14, 0, 1 or 13) followed by a formula object's record: the distance to the next object,
two constants, the font set, the colour, the root row and, with metrics, the wrap width."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "formula_object")


def i32(*values):
    return b"".join(struct.pack("<i", v) for v in values)


def font(height, italic=0, face="Times New Roman"):
    name = face.encode("utf-16-le")[:64].ljust(64, b"\0")
    return i32(height, 0, 0, 0, 400) + bytes([italic, 0, 0, 1, 0, 0, 0, 0]) + name


def fonts(height=-16, count=2):
    return i32(count) + b"".join(font(height, i) for i in range(count))


# layout: x, y, width, ascent, descent, caret, hitWidth, colour, then the symbol's shift
def symbol(code, layout=None):
    return b"s" + (i32(*layout) if layout else b"") + struct.pack("<H", code)


def row(children, layout=None, anchor=0, lines=()):
    out = b"S"
    if layout:
        out += i32(*layout) + i32(8, anchor)
        out += i32(len(lines), *(a for a, _ in lines)) + i32(len(lines), *(d for _, d in lines))
    return out + i32(len(children)) + b"".join(children)


def formula(root, height=-16, wrap=None, font_count=2):
    out = i32(0, 5, 0) + fonts(height, font_count) + i32(0x00804020) + root
    return out + (i32(wrap) if wrap is not None else b"")


digits = [symbol(ord(c)) for c in "1234567890"]
laid = [symbol(ord(c), layout=[10 + 8 * i, 0, 8, 16, 4, 0, 8, 0, 0]) for i, c in enumerate("ab+cd")]
fraction = b"F" + row([symbol(ord("x"))]) + row([symbol(ord("y"))])

seeds = {
    "empty": b"\x00" + formula(row([])),
    "digits": b"\x00" + formula(row(digits)),
    "fraction-version-0": b"\x02" + formula(row([symbol(ord("a")), fraction])),
    "laid-out": b"\x01" + formula(row(laid, layout=[10, 0, 40, 16, 4, 5, 40, 0], anchor=5,
                                      lines=((16, 4),)), wrap=53),
    "folded-narrow": b"\x01" + formula(row(laid, layout=[10, 0, 40, 16, 4, 2, 40, 0], anchor=2,
                                           lines=((16, 4),)), height=-25, wrap=11),
    "large-font": b"\x00" + formula(row(digits), height=-32767),
    "three-fonts": b"\x00" + formula(row(digits), font_count=3),
}

os.makedirs(HERE, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
