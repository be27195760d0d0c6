#!/usr/bin/env python3
"""Writes the seed inputs of the picture_record fuzz target (picture_record/ beside this script):
picture records built from small picture test fixtures, one per version gate and payload kind.

Each seed is one byte that chooses the version and the sizes flag as the target reads it (the
byte modulo 5 picks 4, 5, 10, 11 or 14; the byte divided by 5, modulo 2, the sizes flag), then the
record: u32 distance, [3 x u32 sizes, 8 reserved bytes], [2 x f64 scales], the base name and a 0
byte, [the format letter], the payload."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "..", "tests", "pictures", "fixtures")
VERSIONS = [4, 5, 10, 11, 14]

SEEDS = [
    # name, version, sizes, letter, fixture
    ("png-v14", 14, 0, b"P", "png-grey-8.png"),
    ("bmp-v14-sizes", 14, 1, b"B", "bmp-info-1.bmp"),
    ("gif-v11", 11, 0, b"G", "gif-netpbm-2.gif"),
    ("jpeg-v10-sizes", 10, 1, b"J", "jpeg-grey.jpg"),
    ("png-v5-space", 5, 0, b" ", "png-palette-2.png"),
    ("png-v4", 4, 0, None, "png-grey-1.png"),
]


def payload(letter, data):
    if letter == b"B":
        offset = struct.unpack_from("<I", data, 10)[0] - 14
        dib = data[14:]
        return struct.pack("<II", len(dib), offset) + dib
    return struct.pack("<I", len(data)) + data


def record(version, sizes, letter, data):
    out = struct.pack("<I", 0)
    if sizes:
        out += struct.pack("<III", 40, 20, 20) + bytes(range(8))
    if version >= 11:
        out += struct.pack("<dd", 0.5, 0.5)
    out += b"17\0"
    if version >= 5:
        out += letter
    return out + payload(letter, data)


def main():
    folder = os.path.join(HERE, "picture_record")
    os.makedirs(folder, exist_ok=True)
    for name, version, sizes, letter, fixture in SEEDS:
        with open(os.path.join(FIXTURES, fixture), "rb") as f:
            data = f.read()
        chooser = VERSIONS.index(version) + 5 * sizes
        with open(os.path.join(folder, name), "wb") as f:
            f.write(bytes([chooser]) + record(version, sizes, letter, data))


if __name__ == "__main__":
    main()
