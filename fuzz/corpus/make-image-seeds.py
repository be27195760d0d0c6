#!/usr/bin/env python3
"""Writes the seed inputs of the image fuzz targets (<format>_image/ beside this script) from the
picture test fixtures, so that every seed is a picture that decodes.

The targets of formats whose files hold several pictures (GIF frames, icons, TIFF pages) take a
leading byte that chooses the picture; each such file gives one seed per picture, named
<file> for the first and <file>-<n> for picture n. Other files are copied as they are."""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "..", "tests", "pictures", "fixtures")
TARGETS = {".bmp": "bmp_image", ".png": "png_image", ".jpg": "jpeg_image", ".ico": "ico_image",
           ".gif": "gif_image", ".tga": "tga_image", ".pcx": "pcx_image", ".tif": "tiff_image"}
# The target reads the picture number as the leading byte modulo this.
PICTURES_CHOSEN = 4
# Fixtures that the decoders refuse on purpose are no seeds.
REFUSED = {"pcx-planes-3.pcx"}  # three planes of 1 bit


def gif_frames(data):
    """Image blocks of a GIF, walking its blocks as a decoder does."""
    at, frames = 13, 0
    if data[10] & 0x80:
        at += 3 * (2 << (data[10] & 7))
    while at < len(data):
        introducer = data[at]
        at += 1
        if introducer == 0x3B:
            break
        if introducer == 0x2C:
            frames += 1
            packed = data[at + 8]
            at += 9 + (3 * (2 << (packed & 7)) if packed & 0x80 else 0) + 1
        elif introducer == 0x21:
            at += 1
        else:
            continue
        while at < len(data) and data[at] != 0:
            at += data[at] + 1
        at += 1
    return frames


def ico_pictures(data):
    return struct.unpack_from("<H", data, 4)[0]


def tiff_pages(data):
    order = "<" if data[:2] == b"II" else ">"
    offset, pages = struct.unpack_from(order + "I", data, 4)[0], 0
    while offset != 0 and offset + 2 <= len(data):
        pages += 1
        entries = struct.unpack_from(order + "H", data, offset)[0]
        offset = struct.unpack_from(order + "I", data, offset + 2 + 12 * entries)[0]
    return pages


PICTURES = {".gif": gif_frames, ".ico": ico_pictures, ".tif": tiff_pages}


def main():
    for target in set(TARGETS.values()):
        folder = os.path.join(HERE, target)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
    for name in sorted(os.listdir(FIXTURES)):
        stem, extension = os.path.splitext(name)
        if extension not in TARGETS or name in REFUSED:
            continue
        data = open(os.path.join(FIXTURES, name), "rb").read()
        folder = os.path.join(HERE, TARGETS[extension])
        if extension not in PICTURES:
            shutil.copyfile(os.path.join(FIXTURES, name), os.path.join(folder, name))
            continue
        for picture in range(min(PICTURES[extension](data), PICTURES_CHOSEN)):
            seed = name if picture == 0 else f"{stem}-{picture}{extension}"
            open(os.path.join(folder, seed), "wb").write(bytes([picture]) + data)


if __name__ == "__main__":
    main()
