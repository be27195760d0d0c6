#!/usr/bin/env python3
"""Draws the glyph pieces of the formula glyph bitmap cache as plain PBM text files.

The pieces are our own artwork: quarter rings for the brace ends and corner arcs, and strokes
for the summation sign. Run it from anywhere; it rewrites the .pbm files beside it. The files are
what the build compiles in, so a piece may also be touched up by hand afterwards.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def ring(cx, cy, inner, outer, quadrant):
    """Pixels whose centres lie in the ring around (cx, cy), in the given quadrant (dx, dy signs)."""
    sx, sy = quadrant

    def ink(x, y):
        px, py = x + 0.5, y + 0.5
        dx, dy = px - cx, py - cy
        if dx * sx < 0 or dy * sy < 0:
            return False
        return inner <= math.hypot(dx, dy) < outer

    return ink


def either(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def mirrored(shape, width):
    return lambda x, y: shape(width - 1 - x, y)


def segment(x0, y0, x1, y1, half):
    """Pixels whose centres lie within half of the segment from (x0, y0) to (x1, y1)."""

    def ink(x, y):
        px, py = x + 0.5, y + 0.5
        vx, vy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((px - x0) * vx + (py - y0) * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - (x0 + t * vx), py - (y0 + t * vy)) <= half

    return ink


def box(left, top, right, bottom):
    return lambda x, y: left <= x < right and top <= y < bottom


# Brace pieces: the stems that join them are two pixels wide, in columns 0-1 of the left pieces
# and 8-9 of the right ones, and the middle pieces meet the stems at their other edge.
up_left = ring(10, 10, 8, 10, (-1, -1))
down_left = ring(10, 0, 8, 10, (-1, 1))
center_left = either(ring(0, 0, 8, 10, (1, 1)), ring(0, 20, 8, 10, (1, -1)))

# Corner arcs of horizontal brackets: drawn in the top-left 5 x 5 of a 6 x 6 piece, two pixels
# thick, meeting the edges of that square.
arc = 5
up_arc = ring(arc, arc, arc - 2, arc, (-1, -1))
down_arc = ring(arc, 0, arc - 2, arc, (-1, 1))
up_right_arc = ring(0, arc, arc - 2, arc, (1, -1))
down_right_arc = ring(0, 0, arc - 2, arc, (1, 1))

# The summation sign: heavy top bar and upper diagonal, light lower diagonal, bottom bar, small
# serifs at the right ends. The last of its 49 rows stays empty: the symbol copies 48.
sum_sign = either(
    box(1, 0, 29, 3),
    box(27, 0, 30, 8),
    segment(3.5, 2.5, 17.5, 23.5, 2.3),
    segment(17.5, 23.5, 3.0, 45.0, 1.2),
    box(1, 44, 30, 47),
    box(27, 38, 30, 47),
)

PIECES = [
    ("upgalka", "upper end of a left brace", 10, 10, up_left),
    ("centergalka", "middle point of a left brace", 10, 20, center_left),
    ("downgalka", "lower end of a left brace", 10, 10, down_left),
    ("uprightgalka", "upper end of a right brace", 10, 10, mirrored(up_left, 10)),
    ("centerrightgalka", "middle point of a right brace", 10, 20, mirrored(center_left, 10)),
    ("downrightgalka", "lower end of a right brace", 10, 10, mirrored(down_left, 10)),
    ("sumsymbol", "summation sign", 31, 49, sum_sign),
    ("smalluparc", "upper-left corner arc", 6, 6, up_arc),
    ("smalldownarc", "lower-left corner arc", 6, 6, down_arc),
    ("smalluprightarc", "upper-right corner arc", 6, 6, up_right_arc),
    ("smalldownrightarc", "lower-right corner arc", 6, 6, down_right_arc),
]


def main():
    for name, what, width, height, shape in PIECES:
        rows = ["".join("1" if shape(x, y) else "0" for x in range(width)) for y in range(height)]
        text = "P1\n# %s: %s (1 is ink)\n%d %d\n%s\n" % (name, what, width, height, "\n".join(rows))
        with open(os.path.join(HERE, name + ".pbm"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
