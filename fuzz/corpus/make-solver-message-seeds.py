#!/usr/bin/env python3
"""Writes the seed inputs of the solver_message fuzz target into solver_message/ beside this
script.

Each input is one byte that sets how the bytes arrive (the size of the pieces, 1 to 64, in its
low six bits; bit 6: the peer closes after them), then the bytes of a connection to the session
"_s": a 30-byte header (kind, body length as 4 bytes little-endian, the session name as UTF-16LE
with a zero unit) and a body. Whole bodies are 'N' or 'P' followed by a document record taken
from the document_record seeds, with or without the 4-byte picture counter."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "solver_message")
DOCUMENTS = ["empty-14", "formulas-14", "captioned-14", "layout-cache"]


def header(body_length, name="_s", kind=0):
    units = name.encode("utf-16-le")[:24]
    if len(units) < 24:
        units += b"\0\0"
    return (struct.pack("<BI", kind, body_length) + units).ljust(30, b"\0")[:30]


def message(body, name="_s", kind=0):
    return header(len(body), name, kind) + body


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {}
    for name in DOCUMENTS:
        with open(os.path.join(HERE, "document_record", name), "rb") as f:
            record = f.read()
        seeds["replace-" + name] = bytes([63]) + message(b"N" + record + struct.pack("<I", 9))
        seeds["paste-" + name + "-in-pieces"] = bytes([6]) + message(b"P" + record)
    record = seeds["replace-empty-14"][1 + 30 + 1:]
    seeds["other-session"] = bytes([63]) + message(b"P" + record, name="_t")
    seeds["eleven-characters"] = bytes([63]) + message(b"P" + record, name="abcdefghijk")
    seeds["another-kind"] = bytes([63]) + message(b"P" + record, kind=1)
    seeds["huge-length"] = bytes([63]) + header(0xFFFFFFF0)
    seeds["cut-in-body"] = bytes([63 | 64]) + message(b"N" + record)[:-5]
    seeds["cut-in-header"] = bytes([64]) + header(10)[:17]
    seeds["empty-body"] = bytes([0]) + header(0)
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
