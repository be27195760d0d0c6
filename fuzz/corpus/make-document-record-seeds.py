#!/usr/bin/env python3
"""Writes the seed inputs of the document_record fuzz target into document_record/ beside this
script.

Each input is a whole document record as a file holds it: a layout record whose first record is
the header, paragraph blocks ('t') with symbols, styles, objects (formulas of type 1, and of
type 2 the probe object the target registers, whose record is the 4-byte base only), paragraph
records and, when the header's flag says so, the layout cache, and tables ('T') whose cells are
layout records without a header."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "document_record")
BANNER = "Version ZEMEditor 1.0.0"


def u8(v):
    return struct.pack("<B", v)


def i32(*values):
    return b"".join(struct.pack("<i", v) for v in values)


def font(face="Times New Roman", height=-16, weight=400, italic=0):
    return i32(height, 0, 0, 0, weight) + bytes([italic, 0, 0, 1, 0, 0, 0, 0]) + \
        face.encode("utf-16-le").ljust(64, b"\0")


def formats():
    return font() + i32(0) + font(italic=1) + i32(0xFF0000)


def style(length, face="Times New Roman", height=-16, ascent=0, descent=0, colour=0):
    return font(face, height) + i32(colour, length, ascent, descent)


def header(version, flag=0, page=(21000, 29700, 2000, 1500, 2000, 1500)):
    out = b"h" + i32(version)
    if version >= 6:
        out += u8(len(BANNER)) + BANNER.encode("utf-16-le")
    if version >= 8:
        out += u8(flag)
    return out + i32(*page)


def alphanumeric(code):
    return chr(code).isalnum()


# A formula object's record after its distance: wrap indent and a flag, the font set, the
# colour and the root row of symbols, without metrics.
def formula(codes):
    fonts = i32(2) + font() + font(italic=1)
    row = b"S" + i32(len(codes)) + b"".join(b"s" + struct.pack("<H", ord(c)) for c in codes)
    return i32(5, 0) + fonts + i32(0x00804020) + row


PROBE = (2, b"")


# symbols: (code, level); styles: style records; objects: (type, record after the distance) in
# chain order; paragraphs: (alignment, spacing, left, right); cache: encoded
def text(version, symbols, styles, objects=(), paragraphs=None, cache=None):
    out = b"t" + b"zemfile" + i32(1) + formats() + i32(len(symbols))
    for code, level in symbols:
        out += struct.pack("<H", code)
        if version >= 6 or not alphanumeric(code):
            out += u8(level)
    out += i32(len(styles)) + b"".join(styles)
    placeholders = [i for i, (code, _) in enumerate(symbols) if code == 0]
    out += i32(placeholders[0] if placeholders and objects else 0)
    for k, (kind, record) in enumerate(objects):
        distance = placeholders[k + 1] - placeholders[k] if k + 1 < len(placeholders) else 0
        out += i32(kind, distance) + record
    out += i32(0)
    if version >= 4:
        paragraphs = paragraphs or [(0, 1.0, 0, 0)] * (1 + sum(c == 13 for c, _ in symbols))
        out += i32(len(paragraphs))
        for alignment, spacing, left, right in paragraphs:
            out += i32(alignment)
            if version >= 7:
                out += struct.pack("<f", spacing)
            if version >= 9:
                out += i32(left, right)
    if cache is not None:
        out += cache
    return out


# A numbered formula's record after its distance: the caption block, the presence byte of its
# formula (version 12 on), the formula's record with its own distance, the number side and the
# formula's alignment.
def numbered(version, number, codes, side=1, alignment=2):
    out = text(version, symbols_of(number), [style(len(number))])
    if version >= 12:
        out += u8(1)
    return out + i32(0) + formula(codes) + u8(side) + u8(alignment)


# A captioned picture's: the caption block, the presence byte (version 12 on), the probe
# picture's record, and the caption side (version 10 on).
def captioned_picture(version, caption, side=0, picture=True):
    out = text(version, symbols_of(caption), [style(len(caption))])
    if version >= 12:
        out += u8(1 if picture else 0)
    if picture or version < 12:
        out += i32(0)
    if version >= 10:
        out += u8(side)
    return out


def cell(version, blocks):
    out = i32(len(blocks)) + b"".join(blocks)
    if version >= 6:
        out += formats()
    return out


# cells: layout records in row-major order; widths: one per column, document units.
def table(version, columns, rows, cells, widths, alignment=1, fitted=1):
    out = b"T" + i32(0xFF0000, columns, rows) + b"".join(cells) + i32(*widths)
    out += i32(alignment) if version >= 3 else u8(1 if alignment == 1 else 0)
    return out + u8(fitted)


def document(version, blocks, flag=0):
    out = i32(len(blocks) + 1) + header(version, flag) + b"".join(blocks)
    if version >= 6:
        out += formats()
    return out


def line(index, end, ends, width):
    return i32(0, width, index * 20, index * 20 + 20, end, 15, ends, 0)


def run(length, level=0):
    return b"R" + i32(length) + style(length, ascent=15, descent=5) + i32(0, level << 16)


def symbols_of(text_, level=0):
    return [(ord(c) if c != "\u00b6" else 13, level) for c in text_]


def seeds():
    empty = text(14, [], [style(0)])
    yield "empty-14", document(14, [empty])
    for version in (1, 5, 7, 8):
        body = text(version, symbols_of("ab 1\u00b6c!"), [style(3), style(4, "Arial", -20)])
        yield f"paragraphs-{version}", document(version, [body])
    rtl = [(0x5D0, 1), (0x5D1, 1), (ord(" "), 0), (ord("x"), 0), (0, 0), (ord("!"), 1)]
    yield "objects-and-levels", document(14, [text(14, rtl, [style(6)], objects=[PROBE],
                                                   paragraphs=[(2, 1.5, 10, 20)])])
    for version in (5, 14):
        body = text(version, symbols_of("x=\0+\0."), [style(6)],
                    objects=[(1, formula("a+1")), (1, formula("2"))])
        yield f"formulas-{version}", document(version, [body])
    # "ab cd\u00b6ef": lines "ab ", "cd\u00b6", "ef".
    cache = i32(3) + line(0, 3, 0, 30) + line(1, 5, 1, 20) + line(2, 8, 1, 20) + \
        run(3) + b"\xff" + run(2) + run(1) + b"\xff" + run(2) + b"\0"
    yield "layout-cache", document(14, [text(14, symbols_of("ab cd\u00b6ef"), [style(8)],
                                             cache=cache)], flag=1)
    # "a\u00b6" and its closing line without runs.
    closing = i32(2) + line(0, 1, 1, 10) + line(1, 2, 1, 0) + run(1) + run(1) + b"\0"
    yield "closing-line", document(14, [text(14, symbols_of("a\u00b6"), [style(2)],
                                             cache=closing)], flag=1)
    for version in (2, 14):
        cells = [cell(version, [text(version, symbols_of(c), [style(len(c))])])
                 for c in ("x", "", "y\u00b6z", "1")]
        cells[3] = cell(version, [text(version, [(0, 0)], [style(1)],
                                       objects=[(1, formula("b"))])])
        blocks = [text(version, symbols_of("a"), [style(1)]), table(version, 2, 2, cells,
                  (3000, 4000)), text(version, [], [style(0)])]
        yield f"table-{version}", document(version, blocks)
    for version in (9, 10, 12, 14):
        objects = [(5, numbered(version, "(1.1)", "x+1")), (6, captioned_picture(version, "Fig"))]
        if version >= 12:
            objects.append((6, captioned_picture(version, "none", side=1, picture=False)))
        body = text(version, [(97, 0)] + [(0, 0)] * len(objects), [style(1 + len(objects))],
                    objects=objects)
        yield f"captioned-{version}", document(version, [body])
    yield "line-feed", document(14, [text(14, [(97, 0), (10, 0), (98, 0)], [style(3)])])


def main():
    os.makedirs(HERE, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
