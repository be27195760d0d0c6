#!/usr/bin/env python3
"""Writes the seed inputs of the formula_row fuzz target into formula_row/ beside this script.

Each input is one flag byte (bit 0: the record carries layout) followed by a row record."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "formula_row")


def i32(*values):
    return b"".join(struct.pack("<i", v) for v in values)


# layout: x, y, width, ascent, descent, caret, hitWidth, colour, then the symbol's shift
def symbol(code, style=0, layout=None):
    head = b"s" + (i32(*layout) if layout else b"")
    if style == 0:
        return head + struct.pack("<H", code)
    return head + struct.pack("<H", 0) + i32(style) + (struct.pack("<H", code) if 5 <= style <= 8 else b"")


def row(children, layout=None, placeholder=8, anchor=0, lines=()):
    out = b"S"
    if layout:
        out += i32(*layout) + i32(placeholder, anchor)
        out += i32(len(lines), *(a for a, _ in lines)) + i32(len(lines), *(d for _, d in lines))
    return out + i32(len(children)) + b"".join(children)


seeds = {
    "empty": b"\x00" + row([]),
    "letters": b"\x00" + row([symbol(ord("a")), symbol(ord("b")), symbol(ord("2"))]),
    "styles": b"\x00" + row([symbol(0, 3), symbol(ord("q"), 5), symbol(0, 10), symbol(0x00B0)]),
    "nested": b"\x00" + row([row([row([symbol(ord("x"))])]), symbol(ord("p")), symbol(ord("i"))]),
    "lines-layout": b"\x01" + row(
        [symbol(ord("a"), layout=[5, 7, 10, 20, 5, 0, 5, 0, 0]),
         symbol(13, layout=[15, 11, 0, 16, 4, 0, 0, 0, 0]),
         symbol(ord("b"), layout=[5, 32, 10, 20, 5, 0, 5, 0, 0])],
        layout=[5, 7, 10, 25, 25, 3, 10, 0], anchor=1, lines=((20, 5), (20, 5))),
}

os.makedirs(HERE, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
