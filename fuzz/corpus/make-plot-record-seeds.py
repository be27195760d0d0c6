#!/usr/bin/env python3
"""Writes the seed inputs of the plot_record fuzz target (plot_record/ beside this script).

Each seed is one byte that chooses the version, the sizes flag and the object as the target reads
it (the byte modulo 3 picks 4, 5 or 14; the byte divided by 3, modulo 2, the sizes flag; the byte
divided by 6, modulo 2, a number line instead of a plot), then the record. A plot's record: u32 distance, [3 x u32 sizes], the font set, u32 reserved, i32 extents, u8 keep aspect,
u32 point style, [2 x f64 scales from version 5], the 48-byte style, the curves, points,
asymptotes, x ticks and y ticks, and both axes. A number line's: u32 distance, [3 x u32 sizes],
the font set, the colour, the column count, [the column widths and centres], the column factor,
the scale, then the lines with their points and intervals. Labels are the formula_object seeds'
records."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
VERSIONS = [4, 5, 14]


def i32(*values):
    return b"".join(struct.pack("<i", v) for v in values)


def font(height, face):
    name = face.encode("utf-16-le")[:64].ljust(64, b"\0")
    return i32(height, 0, 0, 0, 0) + bytes([0, 0, 0, 1, 0, 0, 0, 0]) + name


def label(name):
    # The formula_object seeds start with one flag byte; these are saved at version 14 without
    # sizes.
    with open(os.path.join(HERE, "formula_object", name), "rb") as f:
        return f.read()[1:]


def style(height_zoom=1.0, width_zoom=1.0):
    return (struct.pack("<IIIIII", 3, 5, 100, 0xFF0000, 100, 0) +
            struct.pack("<dd", height_zoom, width_zoom) + struct.pack("<II", 1, 0))


def plot(version, sizes, point_style, curves, points=(), asymptotes=(), xticks=(), yticks=(),
         extents=(100, 100), keep=1):
    out = struct.pack("<I", 0)
    if sizes:
        out += struct.pack("<III", 427, 290, 290)
    out += i32(2) + font(-79, "Times New Roman") + font(-50, "Arial")
    out += struct.pack("<I", 0) + i32(*extents) + bytes([keep]) + struct.pack("<I", point_style)
    if version >= 5:
        out += struct.pack("<dd", 0.3, 0.6)
    out += style()
    out += struct.pack("<I", len(curves))
    for samples in curves:
        out += struct.pack("<II", 1, len(samples)) + b"".join(i32(x, y) for x, y in samples)
    out += struct.pack("<I", len(points))
    for x, y, text in points:
        out += i32(x, y) + label(text)
    out += struct.pack("<I", len(asymptotes))
    for a, b, text in asymptotes:
        out += struct.pack("<I", 0) + i32(*a, *b) + label(text)
    for ticks in (xticks, yticks):
        out += struct.pack("<I", len(ticks))
        for value, text in ticks:
            out += i32(value) + label(text)
    out += i32(50) + struct.pack("<H", ord("x")) + i32(0) + struct.pack("<H", ord("y"))
    return out


def axis(sizes, columns, lines, scale=30, factor=100):
    out = struct.pack("<I", 0)
    if sizes:
        out += struct.pack("<III", 200, 30, 30)
    out += i32(2) + font(-79, "Times New Roman") + font(-50, "Arial")
    out += struct.pack("<II", 0, columns)
    if sizes:
        out += b"".join(struct.pack("<I", 60) for _ in range(columns))
        out += b"".join(struct.pack("<I", 30 + 60 * i) for i in range(columns))
    out += struct.pack("<III", factor, scale, len(lines))
    for points, intervals in lines:
        out += struct.pack("<I", len(points))
        for column, kind, text in points:
            out += i32(column, kind) + label(text)
        out += struct.pack("<I", len(intervals)) + b"".join(i32(*i) for i in intervals)
    return out


CURVE = [(0, 0), (25, 80), (50, 100), (100, 20)]
SEEDS = [
    # name, version, sizes, record
    ("curve-v4", 4, 0, plot(4, 0, 0, [CURVE])),
    ("curve-v5-sizes", 5, 1, plot(5, 1, 1, [CURVE, [(0, 50)]], extents=(0, 100))),
    ("full-v14", 14, 0, plot(14, 0, 0, [CURVE], points=[(25, 25, "digits")],
                             asymptotes=[((75, 0), (75, 100), "empty")],
                             xticks=[(50, "digits"), (100, "empty")], yticks=[(100, "digits")])),
    ("bars-v14", 14, 0, plot(14, 0, 2, [], points=[(10, 30, "empty"), (20, 60, "digits")],
                             keep=0)),
    ("axis-sign-chart-v14", 14, 0, axis(0, 3, [
        ([(0, 1, "digits"), (2, 0, "empty")], [(-1, 0, 1, 2), (0, 2, 0, 3), (2, -1, 1, 1)]),
        ([(1, 1, "digits")], [(1, -1, 1, 3)])]), True),
    ("axis-sizes-v14", 14, 1, axis(1, 2, [([], [(-1, -1, 1, 0)])]), True),
]


def main():
    folder = os.path.join(HERE, "plot_record")
    os.makedirs(folder, exist_ok=True)
    for name, version, sizes, record, *number_line in SEEDS:
        chooser = VERSIONS.index(version) + 3 * sizes + (6 if number_line else 0)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(bytes([chooser]) + record)


if __name__ == "__main__":
    main()
