#!/usr/bin/env python3
"""Writes the seed inputs of the cursor_tree fuzz target into cursor_tree/ beside this script.

Each input is a caret snapshot in its byte form (records of u8 kind, i32 caret, i32 selection,
then 0xFF), made to fit the fuzz target's small document:
  block 0: "ab@c", a formula x + fraction a over b at position 2
  block 1: a 2 x 2 table, cell 0 "@" (x + 2 x 2 matrix), cell 3 "y@" (x + sum)
  block 2: "d"
A snapshot lists the deepest records first, each level's own record after those inside it."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cursor_tree")


def rec(kind, caret=-1, selection=-1):
    kind = ord(kind) if isinstance(kind, str) else kind
    return struct.pack("<Bii", kind, caret, selection)


def snapshot(*records):
    return b"".join(records) + b"\xff"


NO_OBJECT = rec("0")
ACTIVE = rec("1")


def text(caret, anchor, inner=b""):
    """A paragraph block: with a collapsed caret the flag (and the active object) first."""
    if caret != anchor:
        return rec(0, caret, anchor)
    return (inner + ACTIVE if inner else NO_OBJECT) + rec(0, caret, anchor)


def row(children, caret, anchor=None):
    return b"".join(children) + rec("S", caret, caret if anchor is None else anchor)


def symbol():
    return rec("s", 0)


# x + the fraction a over b, the caret after b in the denominator
FRACTION = row([symbol(), row([symbol()], 1) + row([symbol()], 1) + rec("F", 2)], 1)
# x + a 2 x 2 matrix with a in its first cell and b below it, the caret after b
MATRIX = row([symbol(), row([symbol()], 1) + row([], 0) + row([symbol()], 1) + row([], 0)
              + rec("M", 3)], 1)
# x + a sum, a and b typed into its body
SUM = row([symbol(), row([], 0) + row([], 0) + row([symbol(), symbol()], 2) + rec("u", 3)], 1)

SEEDS = {
    "empty": snapshot(),
    "caret-in-first-block": snapshot(text(1, 1), rec(0, 0, 0)),
    "selection-over-blocks": snapshot(
        text(4, 1),
        text(0, 0) + rec(0, 0, 0) + rec(0, 0, 0),
        text(0, 1),
        rec(0, 2, 0)),
    "active-fraction": snapshot(text(2, 2, FRACTION), rec(0, 0, 0)),
    "formula-in-cell": snapshot(text(0, 0, MATRIX) + rec(0, 0, 0) + rec(0, 0, 0), rec(0, 1, 1)),
    "cells-selected": snapshot(
        text(0, 0, MATRIX) + rec(0, 0, 0),
        text(0, 0) + rec(0, 0, 0),
        text(0, 0) + rec(0, 0, 0),
        text(1, 1, SUM) + rec(0, 0, 0),
        rec(0, 3, 0), rec(0, 1, 1)),
    "block-past-the-end": snapshot(text(0, 0), rec(0, 3, 3)),
    "minus-one": snapshot(text(0, 0), rec(0, -1, 0)),
    "cut-short": snapshot(text(1, 1), rec(0, 0, 0))[:-5],
}

if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)
