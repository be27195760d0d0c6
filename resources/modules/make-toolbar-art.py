#!/usr/bin/env python3
"""Draws the toolbar images that the language and locale modules carry, as 16-colour XPM text.

main-toolbar.xpm     bitmap 1000 of patria_en: 41 buttons of 16 x 16, the main toolbar
function-toolbar.xpm bitmap 1001 of glossa_gb: 23 buttons of 36 x 30 and 15 unused columns,
                     the big formula toolbar
trig-palette.xpm     bitmap 1002 of glossa_gb: 12 buttons of 49 x 20, the trigonometric palette

The images are our own artwork. Each pixel is one hexadecimal digit, the index of its colour in
the 16-colour palette below, so the rows are the nibbles of a 4-bit bitmap as they stand. White
is the background: the editor shows it in the button face colour. Run it from anywhere; it
rewrites the .xpm files beside it, which the build compiles into the modules.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

PALETTE = [
    "000000", "800000", "008000", "808000", "000080", "800080", "008080", "C0C0C0",
    "808080", "FF0000", "00FF00", "FFFF00", "0000FF", "FF00FF", "00FFFF", "FFFFFF",
]
BLACK, MAROON, GREEN, NAVY, TEAL, SILVER, GREY, RED, BLUE, WHITE = (
    "0", "1", "2", "4", "6", "7", "8", "9", "C", "F")

INK = BLACK      # signs and symbols
TEXT = NAVY      # function names
SLOT = GREY      # the empty places of a template
CARET = BLUE     # the place a template puts the caret in
MENU = MAROON    # the small arrow of a button that opens a drop-down


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [[WHITE] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def line(self, x0, y0, x1, y1, colour=INK):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        error = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            twice = 2 * error
            if twice >= dy:
                error += dy
                x0 += sx
            if twice <= dx:
                error += dx
                y0 += sy

    def fill(self, left, top, width, height, colour):
        for y in range(top, top + height):
            for x in range(left, left + width):
                self.put(x, y, colour)

    def frame(self, left, top, width, height, colour=INK):
        self.line(left, top, left + width - 1, top, colour)
        self.line(left, top + height - 1, left + width - 1, top + height - 1, colour)
        self.line(left, top, left, top + height - 1, colour)
        self.line(left + width - 1, top, left + width - 1, top + height - 1, colour)

    def slot(self, left, top, width, height, colour=SLOT):
        """An empty place of a template: a dotted frame."""
        for x in range(left, left + width):
            if (x - left) % 2 == 0:
                self.put(x, top, colour)
                self.put(x, top + height - 1, colour)
        for y in range(top, top + height):
            if (y - top) % 2 == 0:
                self.put(left, y, colour)
                self.put(left + width - 1, y, colour)

    def caret_slot(self, left, top, width, height):
        self.fill(left, top, width, height, CARET)

    def pattern(self, left, top, rows, colour=INK):
        for dy, row in enumerate(rows):
            for dx, mark in enumerate(row):
                if mark == "#":
                    self.put(left + dx, top + dy, colour)

    def text(self, left, top, string, colour=TEXT, font=None):
        font = font or FONT
        x = left
        for ch in string:
            glyph = font[ch]
            self.pattern(x, top, glyph, colour)
            x += len(glyph[0]) + 1
        return x

    def drop_down_mark(self, right, bottom):
        """A small downward triangle in the bottom right corner."""
        for i in range(3):
            self.line(right - 4 + i, bottom - 2 + i, right - i, bottom - 2 + i, MENU)

    def paste(self, canvas, left, top):
        for y, row in enumerate(canvas.rows):
            for x, colour in enumerate(row):
                self.put(left + x, top + y, colour)


def text_width(string, font=None):
    font = font or FONT
    return sum(len(font[ch][0]) + 1 for ch in string) - 1


# Lower-case letters, 8 rows: two for ascenders, five for the x-height, one for descenders.
FONT = {
    "a": ["....", "....", ".##.", "...#", ".###", "#..#", ".###", "...."],
    "c": ["...", "...", ".##", "#..", "#..", "#..", ".##", "..."],
    "e": ["....", "....", ".##.", "#..#", "####", "#...", ".##.", "...."],
    "f": ["..#", ".#.", "###", ".#.", ".#.", ".#.", ".#.", "..."],
    "g": ["....", "....", ".###", "#..#", "#..#", ".###", "...#", ".##."],
    "i": [".", "#", ".", "#", "#", "#", "#", "."],
    "l": ["#", "#", "#", "#", "#", "#", "#", "."],
    "m": [".....", ".....", "####.", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "....."],
    "n": ["....", "....", "###.", "#..#", "#..#", "#..#", "#..#", "...."],
    "o": ["....", "....", ".##.", "#..#", "#..#", "#..#", ".##.", "...."],
    "r": ["...", "...", "#.#", "##.", "#..", "#..", "#..", "..."],
    "s": ["...", "...", ".##", "#..", ".#.", "..#", "##.", "..."],
    "t": ["..", "#.", "##", "#.", "#.", "#.", ".#", ".."],
    "x": ["...", "...", "#.#", "#.#", ".#.", "#.#", "#.#", "..."],
    "(": [".#", "#.", "#.", "#.", "#.", "#.", "#.", ".#"],
    ")": ["#.", ".#", ".#", ".#", ".#", ".#", ".#", "#."],
}

# Symbols of the 16 x 16 buttons, 7 rows high.
SYMBOLS = {
    "+": ["...#...", "...#...", "...#...", "#######", "...#...", "...#...", "...#..."],
    "-": [".......", ".......", ".......", "#######", ".......", ".......", "......."],
    "dot": [".......", ".......", "..##...", "..##...", ".......", ".......", "......."],
    "divide": ["...#...", ".......", ".......", "#######", ".......", ".......", "...#..."],
    "plusminus": ["...#...", "...#...", "#######", "...#...", "...#...", ".......", "#######"],
    "=": [".......", ".......", "#######", ".......", "#######", ".......", "......."],
    "approx": [".......", ".##...#", "#..###.", ".......", ".##...#", "#..###.", "......."],
    "<": ["......#", "....##.", "..##...", "##.....", "..##...", "....##.", "......#"],
    ">": ["#......", ".##....", "...##..", ".....##", "...##..", ".##....", "#......"],
    "le": ["....##.", "..##...", "##.....", "..##...", "....##.", ".......", "#######"],
    "ge": [".##....", "...##..", ".....##", "...##..", ".##....", ".......", "#######"],
    "ne": ["....#..", "....#..", "#######", "...#...", "#######", "..#....", "..#...."],
    "infinity": [".......", ".##.##.", "#..#..#", "#..#..#", "#..#..#", ".##.##.", "......."],
    "degree": [".###...", "#...#..", "#...#..", ".###...", ".......", ".......", "......."],
    "i": ["..#....", ".......", ".##....", "..#....", "..#....", "..#....", ".###..."],
    "pi": [".......", "#######", ".#...#.", ".#...#.", ".#...#.", ".#...#.", "##...##"],
    "e": [".......", ".###...", "#...#..", "#####..", "#......", "#...#..", ".###..."],
    "alpha": [".......", ".##..#.", "#..#.#.", "#...##.", "#...#..", "#..#.#.", ".##...#"],
    "beta": [".##....", "#..#...", "#.#....", "#..#...", "#...#..", "##.#...", "#......"],
    "gamma": [".......", "#....#.", ".#...#.", "..#.#..", "...#...", "..#.#..", "..##..."],
    "forall": ["#.....#", "#.....#", ".#####.", ".#...#.", "..#.#..", "..#.#..", "...#..."],
    "empty": ["......#", "..####.", ".#..#.#", ".#.#..#", ".##...#", "..####.", ".#....."],
    "in": [".......", "..####.", ".#.....", ".#####.", ".#.....", "..####.", "......."],
}


def symbol(c, name, left=4, top=4, colour=INK):
    c.pattern(left, top, SYMBOLS[name], colour)


# --- Main toolbar: 16 x 16 ------------------------------------------------------------------

def main_insert_formula(c):
    c.frame(1, 2, 14, 12, TEAL)
    c.text(3, 4, "f", TEXT)
    c.text(7, 4, "x", TEXT)


def main_fraction(c, caret_below):
    top, bottom = (c.slot, c.caret_slot) if caret_below else (c.caret_slot, c.slot)
    top(5, 1, 6, 6)
    c.line(2, 7, 13, 7)
    bottom(5, 9, 6, 6)


def main_script(c, upper, lower):
    c.slot(1, 5, 8, 8)
    if upper:
        c.caret_slot(10, 1, 5, 5)
    if lower:
        c.caret_slot(10, 10, 5, 5)


def main_root(c, with_index):
    if with_index:
        c.caret_slot(1, 2, 4, 4)
    c.line(1, 9, 3, 8)
    c.line(3, 8, 5, 14)
    c.line(5, 14, 7, 2)
    c.line(7, 2, 15, 2)
    c.slot(8, 5, 7, 8)


def main_brackets(c):
    c.pattern(1, 2, ["..#", ".#.", ".#.", "#..", "#..", "#..", "#..", "#..", ".#.", ".#.",
                     "..#"])
    c.pattern(12, 2, ["#..", ".#.", ".#.", "..#", "..#", "..#", "..#", "..#", ".#.", ".#.",
                      "#.."])
    c.caret_slot(5, 4, 6, 7)


def main_abs(c):
    c.line(2, 2, 2, 13)
    c.line(13, 2, 13, 13)
    c.caret_slot(5, 4, 6, 7)


def brace(c, left, top, facing_right):
    rows = [".##", "#..", "#..", "#..", "#..", ".#.", "#..", "#..", "#..", "#..", ".##"]
    if not facing_right:
        rows = [row[::-1] for row in rows]
    c.pattern(left, top, rows)


def main_system(c, brace_on_left):
    if brace_on_left:
        brace(c, 1, 2, True)
        c.caret_slot(6, 2, 9, 4)
        c.slot(6, 9, 9, 4)
    else:
        c.caret_slot(1, 2, 9, 4)
        c.slot(1, 9, 9, 4)
        brace(c, 12, 2, False)


def main_brackets_menu(c):
    c.pattern(1, 1, ["##", "#.", "#.", "#.", "#.", "#.", "#.", "#.", "#.", "##"])
    c.pattern(9, 1, ["##", ".#", ".#", ".#", ".#", ".#", ".#", ".#", ".#", "##"])
    c.slot(4, 3, 4, 6)
    c.drop_down_mark(15, 15)


def main_matrix(c, with_brackets):
    left = 4 if with_brackets else 2
    for row in range(2):
        for column in range(2):
            draw = c.caret_slot if row == column == 0 else c.slot
            draw(left + column * 5, 3 + row * 5, 4, 4)
    if with_brackets:
        c.pattern(1, 2, [".#", "#.", "#.", "#.", "#.", "#.", "#.", "#.", "#.", "#.", ".#"])
        c.pattern(13, 2, ["#.", ".#", ".#", ".#", ".#", ".#", ".#", ".#", ".#", ".#", "#."])


def main_series_table(c):
    c.frame(0, 4, 16, 8, GREY)
    c.line(5, 4, 5, 11, GREY)
    c.line(10, 4, 10, 11, GREY)
    c.caret_slot(2, 6, 2, 4)
    c.text(6, 3, "x", TEXT)


def main_drop_down(c, names):
    left = 1
    for name in names:
        c.pattern(left, 3, SYMBOLS[name])
        left += 7
    c.drop_down_mark(15, 15)


MAIN_TOOLBAR = [
    (40019, main_insert_formula),
    (32801, lambda c: main_fraction(c, caret_below=False)),
    (32802, lambda c: main_fraction(c, caret_below=True)),
    (32803, lambda c: main_script(c, upper=True, lower=False)),
    (32804, lambda c: main_script(c, upper=False, lower=True)),
    (32805, lambda c: main_script(c, upper=True, lower=True)),
    (32806, lambda c: main_root(c, with_index=False)),
    (32807, lambda c: main_root(c, with_index=True)),
    (32808, main_brackets),
    (32821, main_abs),
    (32820, lambda c: main_system(c, brace_on_left=True)),
    (32822, lambda c: main_system(c, brace_on_left=False)),
    (32900, main_brackets_menu),
    (32809, lambda c: main_matrix(c, with_brackets=True)),
    (32810, lambda c: main_matrix(c, with_brackets=False)),
    (32813, main_series_table),
    (32823, lambda c: symbol(c, "+")),
    (32824, lambda c: symbol(c, "-")),
    (32825, lambda c: symbol(c, "dot")),
    (32826, lambda c: symbol(c, "divide")),
    (32835, lambda c: symbol(c, "plusminus")),
    (32827, lambda c: symbol(c, "=")),
    (40332, lambda c: symbol(c, "approx")),
    (32828, lambda c: symbol(c, "<")),
    (32829, lambda c: symbol(c, ">")),
    (32830, lambda c: symbol(c, "le")),
    (32831, lambda c: symbol(c, "ge")),
    (32832, lambda c: symbol(c, "ne")),
    (40319, lambda c: symbol(c, "infinity")),
    (32839, lambda c: symbol(c, "degree")),
    (32834, lambda c: symbol(c, "i", colour=TEXT)),
    (32836, lambda c: symbol(c, "pi", colour=TEXT)),
    (32837, lambda c: symbol(c, "e", colour=TEXT)),
    (40097, lambda c: symbol(c, "alpha", colour=TEXT)),
    (40098, lambda c: symbol(c, "beta", colour=TEXT)),
    (40103, lambda c: symbol(c, "gamma", colour=TEXT)),
    (32840, lambda c: main_drop_down(c, ["alpha", "beta"])),
    (40304, lambda c: symbol(c, "forall")),
    (40390, lambda c: symbol(c, "empty")),
    (40311, lambda c: symbol(c, "in")),
    (32841, lambda c: main_drop_down(c, ["forall", "in"])),
]

# The button ids of the main toolbar, separators (0) included, as the program lays it out.
MAIN_TOOLBAR_LAYOUT = [
    40019, 0, 32801, 32802, 0, 32803, 32804, 32805, 0, 32806, 32807, 0, 32808, 32821, 32820, 32822,
    32900, 0, 32809, 32810, 32813, 0, 32823, 32824, 32825, 32826, 32835, 0, 32827, 40332, 0, 32828,
    32829, 32830, 32831, 32832, 0, 40319, 32839, 32834, 32836, 32837, 0, 40097, 40098, 40103, 32840,
    0, 40304, 40390, 40311, 32841,
]

# --- Big formula toolbar: 36 x 30 -----------------------------------------------------------

BIG_SYMBOLS = {
    "sum": ["#########", "#.......#", ".#.......", "..#......", "...#.....", "....#....",
            "...#.....", "..#......", ".#.......", "#.......#", "#########"],
    "integral": ["....##", "...#..", "...#..", "...#..", "...#..", "...#..", "...#..", "...#..",
                 "...#..", "...#..", "...#..", "...#..", "..#...", "##...."],
    "partial": [".####.", "#....#", ".....#", "..####", ".#...#", "#....#", "#....#", "#...#.",
                ".###.."],
    "delta": ["....#....", "...#.#...", "...#.#...", "..#...#..", "..#...#..", ".#.....#.",
              ".#.....#.", "#.......#", "#########"],
    "parallel": ["#..#"] * 11,
    "perpendicular": ["....#...."] * 8 + ["#########"],
    "angle": ["......#..", ".....#...", "....#....", "...#.....", "..#......", ".#.......",
              "#........", "#########"],
}


def big_function(c, name, with_base=False):
    right = c.text(2, 10, name)
    if with_base:
        c.caret_slot(right, 17, 4, 5)
        right += 5
    c.slot(right + 1, 8, 36 - right - 3, 12)


def big_trig_menu(c):
    c.text(3, 5, "arc")
    c.text(3, 16, "sin")
    c.drop_down_mark(34, 28)


def big_user_function(c):
    right = c.text(4, 10, "f(")
    c.caret_slot(right, 12, 6, 5)
    c.text(right + 7, 10, ")")


def big_limit(c):
    c.text(2, 6, "lim")
    c.slot(2, 17, 13, 5)
    c.slot(18, 7, 14, 10)


def big_operator(c, name, limits=True):
    rows = BIG_SYMBOLS[name]
    c.pattern(4, 9 if name == "sum" else 8, rows)
    if limits:
        c.slot(3, 2, 9, 5)
        c.slot(3, 23, 9, 5)
    c.caret_slot(15, 10, 12, 9)


def big_sums_menu(c):
    c.pattern(3, 6, BIG_SYMBOLS["sum"])
    c.pattern(15, 5, BIG_SYMBOLS["integral"])
    c.drop_down_mark(34, 28)


def big_symbol(c, name):
    rows = BIG_SYMBOLS[name]
    c.pattern((36 - len(rows[0])) // 2, (30 - len(rows)) // 2, rows)


def big_accent(c, kind):
    c.caret_slot(10, 11, 14, 12)
    if kind == "arrow":
        c.line(9, 6, 25, 6)
        c.line(22, 3, 25, 6)
        c.line(22, 9, 25, 6)
    else:
        c.line(9, 6, 25, 6)
        c.line(9, 7, 25, 7)


def big_row_below(c):
    c.caret_slot(10, 4, 14, 12)
    c.slot(12, 20, 10, 7)


def big_accents_menu(c):
    c.line(4, 12, 24, 12)
    c.line(20, 8, 24, 12)
    c.line(20, 16, 24, 12)
    c.drop_down_mark(34, 28)


FUNCTION_TOOLBAR = [
    (33000, lambda c: big_function(c, "log", with_base=True)),
    (33001, lambda c: big_function(c, "log")),
    (33002, lambda c: big_function(c, "ln")),
    (40050, lambda c: big_function(c, "sin")),
    (40051, lambda c: big_function(c, "cos")),
    (40052, lambda c: big_function(c, "tan")),
    (40053, lambda c: big_function(c, "cot")),
    (33010, big_trig_menu),
    (33020, big_user_function),
    (33011, big_limit),
    (33012, lambda c: big_operator(c, "sum")),
    (33014, lambda c: big_operator(c, "integral")),
    (33015, lambda c: big_operator(c, "integral", limits=False)),
    (32838, big_sums_menu),
    (40355, lambda c: big_symbol(c, "partial")),
    (40356, lambda c: big_symbol(c, "delta")),
    (40357, lambda c: big_symbol(c, "parallel")),
    (40358, lambda c: big_symbol(c, "perpendicular")),
    (40320, lambda c: big_symbol(c, "angle")),
    (33030, lambda c: big_accent(c, "arrow")),
    (40603, lambda c: big_accent(c, "bar")),
    (40602, big_row_below),
    (33033, big_accents_menu),
]

FUNCTION_TOOLBAR_LAYOUT = [
    33000, 33001, 33002, 0, 40050, 40051, 40052, 40053, 33010, 0, 33020, 0, 33011, 33012, 33014,
    33015, 32838, 0, 40355, 40356, 40357, 40358, 40320, 0, 33030, 40603, 40602, 33033,
]

# --- Trigonometric palette: 49 x 20 ---------------------------------------------------------

TRIG_PALETTE = ["sin", "cos", "arcsin", "arccos", "tan", "cot", "arctan", "arccot", "sec", "csc",
                "arcsec", "arccsc"]


def trig_button(c, name):
    right = c.text(2, 6, name)
    c.slot(right + 1, 5, 49 - right - 3, 10)


# --- Output -----------------------------------------------------------------------------------

def strip(buttons, button_width, height, total_width):
    image = Canvas(total_width, height)
    for index, draw in enumerate(buttons):
        button = Canvas(button_width, height)
        draw(button)
        image.paste(button, index * button_width, 0)
    return image


def write_xpm(name, image):
    lines = ["/* XPM */", "static const char* %s[] = {" % name.replace("-", "_"),
             '"%d %d 16 1",' % (image.width, image.height)]
    lines += ['"%X c #%s",' % (index, colour) for index, colour in enumerate(PALETTE)]
    rows = ['"%s"' % "".join(row) for row in image.rows]
    lines += [row + "," for row in rows[:-1]] + [rows[-1], "};"]
    with open(os.path.join(HERE, name + ".xpm"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    assert [i for i, _ in MAIN_TOOLBAR] == [i for i in MAIN_TOOLBAR_LAYOUT if i]
    assert [i for i, _ in FUNCTION_TOOLBAR] == [i for i in FUNCTION_TOOLBAR_LAYOUT if i]
    assert len(MAIN_TOOLBAR) == 41 and len(FUNCTION_TOOLBAR) == 23 and len(TRIG_PALETTE) == 12
    for name in TRIG_PALETTE:
        assert text_width(name) + 12 <= 49, name

    write_xpm("main-toolbar", strip([d for _, d in MAIN_TOOLBAR], 16, 16, 656))
    write_xpm("function-toolbar", strip([d for _, d in FUNCTION_TOOLBAR], 36, 30, 843))
    write_xpm("trig-palette",
              strip([lambda c, n=name: trig_button(c, n) for name in TRIG_PALETTE], 49, 20, 588))


if __name__ == "__main__":
    main()
