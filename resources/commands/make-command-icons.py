#!/usr/bin/env python3
"""Draws the editor's own icons of its standard commands, 16 x 16 XPM files beside this script.

The editor shows the desktop theme's icon of a standard command where the theme has one and
these where it has none. Each file is named after the theme icon it stands in for. The images
are our own, drawn here from lines, frames and fills. Run it from anywhere; it rewrites the
.xpm files beside it, which the build compiles into the program.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 16

# One character per colour; "." is transparent.
COLOURS = {
    ".": "None",
    "k": "#202020",  # outlines
    "w": "#FFFFFF",  # paper
    "g": "#A0A0A0",  # shade
    "b": "#2A5DB0",  # blue parts
    "y": "#E8B830",  # folder
    "r": "#C03030",  # handles
}


class Icon:
    def __init__(self):
        self.rows = [["."] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.rows[y][x] = c

    def line(self, x0, y0, x1, y1, c="k"):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def fill(self, left, top, right, bottom, c):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.put(x, y, c)

    def box(self, left, top, right, bottom, inside="w", edge="k"):
        self.fill(left, top, right, bottom, inside)
        self.line(left, top, right, top, edge)
        self.line(left, bottom, right, bottom, edge)
        self.line(left, top, left, bottom, edge)
        self.line(right, top, right, bottom, edge)

    def ring(self, cx, cy, radius, c="k", start=0, end=360):
        for step in range(start, end, 3):
            a = math.radians(step)
            self.put(round(cx + radius * math.cos(a)), round(cy - radius * math.sin(a)), c)


def page(icon, left, top, right, bottom):
    """A sheet with its top right corner folded."""
    icon.box(left, top, right, bottom)
    fold = 3
    icon.fill(right - fold + 1, top, right, top + fold - 1, ".")
    icon.line(right - fold, top, right, top + fold, "k")
    icon.line(right - fold, top, right - fold, top + fold, "k")
    icon.line(right - fold, top + fold, right, top + fold, "k")
    icon.line(right, top + fold, right, bottom, "k")


def text_lines(icon, left, right, top, bottom):
    for y in range(top, bottom + 1, 2):
        icon.line(left, y, right, y, "g")


def document_new(icon):
    page(icon, 3, 1, 12, 14)
    text_lines(icon, 5, 10, 6, 12)
    icon.fill(11, 10, 15, 10, "b")
    icon.fill(13, 8, 13, 12, "b")


def document_open(icon):
    icon.box(1, 4, 13, 13, "y")
    icon.fill(2, 3, 6, 3, "k")
    icon.line(3, 8, 15, 8, "k")
    icon.line(15, 8, 13, 13, "k")
    icon.line(3, 8, 1, 13, "k")


def document_save(icon):
    icon.box(1, 1, 14, 14, "b")
    icon.box(4, 1, 11, 6, "w")
    icon.fill(9, 2, 10, 5, "k")
    icon.box(3, 9, 12, 14, "w")
    text_lines(icon, 5, 10, 11, 13)


def document_print(icon):
    page(icon, 4, 1, 11, 7)
    icon.box(1, 6, 14, 11, "g")
    icon.put(12, 8, "b")
    icon.box(4, 10, 11, 14, "w")
    text_lines(icon, 6, 9, 12, 12)


def edit_cut(icon):
    icon.line(5, 1, 9, 9, "k")
    icon.line(10, 1, 6, 9, "k")
    icon.ring(4, 12, 2, "r")
    icon.ring(11, 12, 2, "r")


def edit_copy(icon):
    page(icon, 1, 1, 9, 11)
    page(icon, 6, 4, 14, 14)
    text_lines(icon, 8, 12, 8, 12)


def edit_paste(icon):
    icon.box(2, 2, 11, 14, "y")
    icon.box(5, 1, 8, 3, "g")
    page(icon, 7, 6, 14, 15)
    text_lines(icon, 9, 12, 10, 14)


def undo_arrow(icon, mirror):
    def put_line(x0, y0, x1, y1):
        if mirror:
            x0, x1 = 15 - x0, 15 - x1
        icon.line(x0, y0, x1, y1, "b")
    for step in range(0, 181, 3):
        a = math.radians(step)
        x = round(8 + 5 * math.cos(a))
        y = round(10 - 5 * math.sin(a))
        x = 15 - x if mirror else x
        icon.put(x, y, "b")
        icon.put(x, y + 1, "b")
    put_line(13, 11, 10, 8)
    put_line(13, 11, 15, 7)


def edit_undo(icon):
    undo_arrow(icon, False)


def edit_redo(icon):
    undo_arrow(icon, True)


def edit_find(icon):
    icon.ring(6, 6, 4, "k")
    icon.ring(6, 6, 3, "g")
    for i in range(4):
        icon.line(9 + i, 10 + i, 10 + i, 10 + i, "r")
        icon.put(9 + i, 9 + i, "r")


ICONS = {
    "document-new": document_new,
    "document-open": document_open,
    "document-save": document_save,
    "document-print": document_print,
    "edit-cut": edit_cut,
    "edit-copy": edit_copy,
    "edit-paste": edit_paste,
    "edit-undo": edit_undo,
    "edit-redo": edit_redo,
    "edit-find": edit_find,
}


def write_xpm(name, icon):
    lines = ["/* XPM */", "static const char* %s[] = {" % name.replace("-", "_"),
             '"%d %d %d 1",' % (SIZE, SIZE, len(COLOURS))]
    lines += ['"%s c %s",' % (key, value) for key, value in COLOURS.items()]
    rows = ['"%s"' % "".join(row) for row in icon.rows]
    lines += [row + "," for row in rows[:-1]] + [rows[-1], "};"]
    with open(os.path.join(HERE, name + ".xpm"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    for name, draw in ICONS.items():
        icon = Icon()
        draw(icon)
        write_xpm(name, icon)


if __name__ == "__main__":
    main()
