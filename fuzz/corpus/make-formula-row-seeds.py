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


def fonts(height=-11):
    face = "Times New Roman".encode("utf-16-le").ljust(64, b"\0")
    font = i32(height, 0, 0, 0, 400) + bytes(8) + face
    return i32(2) + font + font


# compound elements: the tag, with layout the base fields and the class's layout fields, then
# the class fields of every record, then the parts' row records
def compound(tag, parts, layout=None, fields=b"", always=b""):
    out = tag + (i32(*layout) + fields if layout else b"")
    return out + always + b"".join(parts)


a, b, two = symbol(ord("a")), symbol(ord("b")), symbol(ord("2"))
base = [0, 0, 20, 20, 5, 1, 18, 0]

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
    "fraction": b"\x00" + row([compound(b"F", [row([a]), row([two])])]),
    "scripts": b"\x00" + row([a, compound(b"P", [row([two])]), b,
                               compound(b"I", [row([two])]), a,
                               compound(b"p", [row([two]), row([b])])]),
    "roots": b"\x00" + row([compound(b"r", [row([a])]), compound(b"R", [row([two]), row([b])])]),
    "brackets": b"\x00" + row([compound(b"B", [row([a])], always=b"\x30"),
                               compound(b"B", [row([compound(b"F", [row([a]), row([b])])])],
                                        always=b"\x31"),
                               compound(b"B", [row([a])], always=b"\x38"),
                               compound(b"A", [row([compound(b"A", [row([b])])])])]),
    "compound-layout": b"\x01" + row(
        [compound(b"F", [row([], layout=base), row([], layout=base)], layout=base, fields=i32(8)),
         compound(b"P", [row([], layout=base)], layout=base, fields=fonts()),
         compound(b"p", [row([], layout=base), row([], layout=base)], layout=base,
                  fields=fonts() + i32(5, 3)),
         compound(b"R", [row([], layout=base), row([], layout=base)], layout=base,
                  fields=i32(12, 15) + fonts()),
         compound(b"B", [row([], layout=base)], layout=base,
                  fields=i32(10, 10, 0) + fonts(-20), always=b"\x31")],
        layout=[0, 0, 100, 20, 5, 0, 100, 0]),
}

os.makedirs(HERE, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
