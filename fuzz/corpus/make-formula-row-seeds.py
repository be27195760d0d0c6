#!/usr/bin/env python3
"""Writes the seed inputs of the formula_row fuzz target into formula_row/ beside this script.

Each input is one flag byte (bit 0: the record carries layout; bits 1 and 2: the document version,
14, 0, 1 or 13) followed by a row record."""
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


# The flag byte's bits 1 and 2 choose the document version the record is read with.
V14, V0, V1, V13 = 0x00, 0x02, 0x04, 0x06


def text16(text):
    return struct.pack("<B", len(text)) + text.encode("utf-16-le")


def low_bytes(text):
    return struct.pack("<B", len(text)) + bytes(ord(c) & 0xFF for c in text)


x = symbol(ord("x"))
power = compound(b"P", [row([two])])
empty_power = compound(b"P", [row([])])
brackets_x = compound(b"B", [row([x])], always=b"\x30")

seeds.update({
    # sum with all rows, product without a body, union with the sign after the style byte,
    # integrals with the sign after the style byte (version 1) and without it (version 0)
    "big-operators": V14.to_bytes(1, "little") + row([
        compound(b"u", [row([a]), row([b]), row([x])], always=b"\x8f"),
        compound(b"U", [row([]), row([b])], always=b"\x02" + text16("\u220f")),
        compound(b"U", [row([a]), row([b]), row([x])], always=b"\x37" + text16("\u2229")),
        compound(b"i", [row([a]), row([b]), row([x])], always=b"\x8f" + text16("\u222b")),
        compound(b"i", [row([]), row([]), row([x])], always=b"\x64" + text16("\u2230"))]),
    "integral-version-0": bytes([V0]) + row([
        compound(b"i", [row([a]), row([b]), row([x])], always=b"\x27")]),
    "big-operators-layout": bytes([V1 | 1]) + row([
        compound(b"u", [row([], layout=base), row([], layout=base), row([], layout=base)],
                 layout=[0, 0, 40, 30, 20, 3, 38, 0],
                 fields=i32(0) + text16("\u2211") + i32(5, 20, 10, 25, 20, 5) + fonts() + fonts(-20),
                 always=b"\x07"),
        compound(b"U", [row([], layout=base), row([], layout=base)], layout=base,
                 fields=i32(0, 5, 13, 16, 29, 8, 3, 7) + fonts() + fonts(-30),
                 always=b"\x13" + text16("\u222a")),
        compound(b"i", [row([], layout=base), row([], layout=base), row([], layout=base)],
                 layout=base, fields=i32(0, 5, 20, 20, 27, 23) + fonts() + fonts(-40),
                 always=b"\x84" + text16("\u222b"))],
        layout=[0, 0, 120, 30, 20, 0, 120, 0]),
    # logarithm with a base (the flag byte from version 14 on), common and natural logarithms
    # with and without the code marker, trigonometric functions
    "functions": V14.to_bytes(1, "little") + row([
        compound(b"L", [power, row([b]), brackets_x], always=b"\x01"),
        compound(b"l", [empty_power, brackets_x], always=b"t" + i32(18)),
        compound(b"l", [power, brackets_x]),
        compound(b"T", [power, row([x])], always=i32(24)),
        compound(b"T", [empty_power, row([])], always=i32(30))]),
    "logarithm-version-13": bytes([V13]) + row([
        compound(b"L", [empty_power, row([a]), brackets_x])]),
    "functions-layout": bytes([V14 | 1]) + row([
        compound(b"L", [compound(b"P", [row([], layout=base)], layout=base, fields=fonts()),
                        row([], layout=base),
                        compound(b"B", [row([], layout=base)], layout=base,
                                 fields=i32(10, 10, 1) + fonts(-20), always=b"\x30")],
                 layout=[0, 0, 60, 27, 20, 3, 58, 0],
                 fields=i32(3) + low_bytes("log") + i32(5, 10, 30, 25, 5) + fonts() + fonts(-20),
                 always=b"\x00"),
        compound(b"T", [compound(b"P", [row([], layout=base)], layout=base, fields=fonts()),
                        row([], layout=base)],
                 layout=base, fields=i32(0) + low_bytes("s\u00e9n") + i32(5, 24, 20, 4) + fonts(),
                 always=i32(19))],
        layout=[0, 0, 100, 30, 20, 0, 100, 0]),
    # limit, user functions with and without an argument
    "limit-and-user-functions": V14.to_bytes(1, "little") + row([
        compound(b"m", [row([x, symbol(0x2192, 6), symbol(0x221E, 6)]), row([a])]),
        compound(b"D", [row([symbol(ord("f"))])], always=b"\x00"),
        compound(b"D", [row([symbol(ord("g"))]), row([x])], always=b"\x01")]),
    "limit-layout": bytes([V14 | 1]) + row([
        compound(b"m", [row([], layout=base), row([], layout=base)],
                 layout=[0, 0, 52, 23, 20, 2, 50, 0],
                 fields=i32(0) + low_bytes("lim") + i32(5, 3, 30, 25, 5) + fonts() + fonts(-20)),
        compound(b"D", [row([], layout=base)], layout=base, fields=fonts(), always=b"\x00")],
        layout=[0, 0, 80, 30, 20, 0, 80, 0]),
    # function names typed as letters, recognised when the row is exercised
    "function-names": V14.to_bytes(1, "little") + row(
        [symbol(ord(c)) for c in "sinxlog"] + [compound(b"I", [row([two])])] +
        [symbol(ord(c)) for c in "ylnzarctgwrankqlim"]),
})


# rows stacked in one array: matrices (bracket byte, alignment, rows, columns, cells), series
# tables (columns, header and value cells), systems (form, rows), lines
def counts(*values):
    return i32(*values)


caches = counts(2, 10, 10, 1, 20, 1, 5)
seeds.update({
    "matrix": b"\x00" + row([compound(b"M", [row([a]), row([b]), row([two]), row([])],
                                       always=b"\x00" + counts(1, 2, 2))]),
    # before version 1 no bracket byte, before version 3 no alignment
    "matrix-version-0": bytes([V0]) + row([compound(b"M", [row([a]), row([b])],
                                                    always=counts(1, 2))]),
    "matrix-version-1": bytes([V1]) + row([compound(b"M", [row([a]), row([b])],
                                                    always=b"\x01" + counts(2, 1))]),
    "series-table": b"\x00" + row([compound(b"t", [row([symbol(ord("1"))]), row([symbol(ord("2"))]),
                                                    row([a]), row([])], always=counts(2))]),
    "systems": b"\x00" + row([compound(b"E", [row([a]), row([b])], always=counts(0, 2)),
                               compound(b"E", [row([a])], always=counts(1, 1)),
                               compound(b"e", [row([a]), row([]), row([b])], always=counts(3))]),
    "nested-grids": b"\x00" + row([compound(b"M", [
        row([compound(b"E", [row([compound(b"M", [row([a])], always=b"\x00" + counts(1, 1, 1))]),
                             row([b])], always=counts(0, 2))])],
        always=b"\x00" + counts(1, 1, 1))]),
    "accents-arrows-stacks": b"\x00" + row([
        compound(b"v", [row([a])], always=b"\x00"), compound(b"v", [row([b])], always=b"\x48"),
        compound(b"v", [row([two])], always=b"\x0b"), compound(b"v", [row([a])], always=b"\x05"),
        compound(b"a", [row([a]), row([b])], always=b"\x22"),
        compound(b"a", [row([a]), row([b])], always=b"\x25"),
        compound(b"a", [row([a])], always=b"\x0c"),
        compound(b"d", [row([a]), row([b]), row([two])], always=b"\x03"),
        compound(b"d", [row([]), row([b]), row([two])], always=b"\x01")]),
    # an arrow of two rows has its second row from version 13 on, before it its first only
    "arrow-version-13": bytes([V13]) + row([compound(b"a", [row([a]), row([b])],
                                                    always=b"\x26")]),
    "arrow-version-1": bytes([V1]) + row([compound(b"a", [row([a])], always=b"\x23")]),
    "arrays-layout": b"\x01" + row(
        [compound(b"M", [row([], layout=base), row([], layout=base)], layout=base,
                  fields=caches, always=b"\x00" + counts(1, 1, 2)),
         compound(b"t", [row([], layout=base), row([], layout=base)], layout=base,
                  always=counts(1)),
         compound(b"E", [row([], layout=base), row([], layout=base)], layout=base,
                  always=counts(0, 2)),
         compound(b"e", [row([], layout=base)], layout=base, always=counts(1)),
         compound(b"v", [row([], layout=base)], layout=base,
                  fields=i32(3) + b"\x01" + struct.pack("<H", 0xB7) + i32(9, 24), always=b"\x09"),
         compound(b"a", [row([], layout=base), row([], layout=base)], layout=base,
                  fields=i32(10, 6, 2, 15), always=b"\x22"),
         compound(b"d", [row([], layout=base), row([], layout=base), row([], layout=base)],
                  layout=base, fields=fonts(), always=b"\x03")],
        layout=[0, 0, 300, 30, 30, 0, 300, 0]),
})

# Formulas that sit at the limits of formula/interface/ElementLimits.h, so that the edits reach the
# refusals: a row with as many children as a row may hold; fractions nested in numerators down to
# the nesting cap (the innermost numerator of 128 may hold nothing) and just above it (127, x in
# the innermost numerator), the caret stored in the innermost numerator; rows nested in rows down
# to the deepest row that may hold anything, the caret there.
ROW_CHILDREN_LIMIT = 1 << 14
NESTING_CAP = 256


def nested_fractions(levels, innermost):
    def entered(caret):
        return [0, 0, 20, 20, 5, caret, 18, 0]
    inner = row(innermost, layout=entered(len(innermost)))
    for _ in range(levels):
        inner = row([compound(b"F", [inner, row([], layout=entered(0))], layout=entered(1),
                              fields=i32(8))], layout=entered(0))
    return inner


def nested_rows(depth):
    inner = row([])
    for _ in range(depth):
        inner = row([inner])
    return inner


seeds.update({
    "row-at-children-limit": b"\x00" + row([a] * ROW_CHILDREN_LIMIT),
    "fractions-at-nesting-cap": b"\x01" + nested_fractions(NESTING_CAP // 2, []),
    "fractions-below-nesting-cap": b"\x01" + nested_fractions(
        NESTING_CAP // 2 - 1, [symbol(ord("x"), layout=[0, 0, 10, 20, 5, 0, 10, 0, 0])]),
    "rows-below-nesting-cap": b"\x00" + nested_rows(NESTING_CAP - 1),
})

os.makedirs(HERE, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
