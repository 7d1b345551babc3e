#!/usr/bin/env python3
"""Builds the program's flag sheets and the stand-in encyclopedia's flag images.

For each index of sources.tsv it renders the flag's SVG with rsvg-convert straight
at its final size and writes:
  app/flags/flags_color.png  100 px wide, four 25 x 25 cells to a row, RGB
  app/flags/flags_mask.png   the same layout, 1 bit: white = transparent
  tools/encyclopedia/images/flags/NNN.png  29 px high, width from the flag's own
                                           proportions, RGBA
  app/flags/app_icon.png     the program's 32 x 32 icon in 16 colours
The SVGs come from three npm packages (installed into a scratch folder unless
--packages names a folder that holds them) and from drawn/ for places that no
package has. Only the Python standard library is used, so that the output is
the same wherever it runs.
"""

import argparse
import csv
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PACKAGES = ["region-flags@1.1.0", "flag-icon@2.5.0", "flag-icons@7.6.0"]
CELL = 25
PER_ROW = 4
COUNT = 259
ENCYCLOPEDIA_HEIGHT = 29
ALPHA_THRESHOLD = 128

# Sources drawn in a 4:3 box whose flag has other proportions.
REAL_PROPORTIONS = {"flags/4x3/tf.svg": 3 / 2}


def read_png(data):
    """8-bit RGB or RGBA non-interlaced PNG (what rsvg-convert writes) to RGBA rows."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        body = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("expected 8-bit RGB or RGBA without interlace")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pred) & 255
        prev = line
        if channels == 3:
            line = b"".join(line[x : x + 3] + b"\xff" for x in range(0, stride, 3))
        rows.append(bytes(line))
    return width, height, rows


def write_png(path, width, height, depth, colour, rows, palette=None, transparent_index=None):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF
        )

    raw = b"".join(b"\x00" + row for row in rows)
    data = (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0))
        + (chunk(b"PLTE", palette) if palette else b"")
        + (chunk(b"tRNS", bytes([255] * transparent_index + [0])) if transparent_index is not None else b"")
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def render(svg, width, height):
    png = subprocess.run(
        ["rsvg-convert", "-w", str(width), "-h", str(height), svg],
        check=True,
        capture_output=True,
    ).stdout
    return read_png(png)[2]


def render_encyclopedia_image(svg, relative):
    """The flag 29 px high; rsvg-convert keeps the SVG's proportions when given no width."""
    size = ["-h", str(ENCYCLOPEDIA_HEIGHT)]
    if relative in REAL_PROPORTIONS:
        size += ["-w", str(round(ENCYCLOPEDIA_HEIGHT * REAL_PROPORTIONS[relative]))]
    png = subprocess.run(["rsvg-convert"] + size + [svg], check=True, capture_output=True).stdout
    return read_png(png)


# The icon's palette: transparent, then the colours it is drawn with.
ICON_PALETTE = [
    (0, 0, 0), (20, 60, 140), (40, 110, 200), (60, 150, 60), (30, 100, 40),
    (90, 70, 40), (210, 30, 40), (250, 250, 250), (230, 190, 40),
]


def icon_pixel(x, y):
    """A globe with a red and white flag planted on top of it."""
    cx, cy = x + 0.5, y + 0.5
    if 21 <= cx <= 22.5 and 3 <= cy <= 17:
        return 5  # the pole
    if 22.5 < cx <= 31 and 3 <= cy <= 11:
        return 6 if cy < 7 else 7
    dx, dy = cx - 14, cy - 18
    r = (dx * dx + dy * dy) ** 0.5
    if r > 12.5:
        return 0
    if r > 11.5:
        return 1  # the rim
    land = ((dx + 4) ** 2 / 30 + (dy + 3) ** 2 / 14 < 1) or ((dx - 5) ** 2 / 12 + (dy - 5) ** 2 / 20 < 1)
    if land:
        return 4 if dx + dy > 4 else 3
    return 2


def write_app_icon(path):
    rows = [bytes(icon_pixel(x, y) << 4 | icon_pixel(x + 1, y) for x in range(0, 32, 2)) for y in range(32)]
    palette = b"".join(bytes(c) for c in ICON_PALETTE)
    write_png(path, 32, 32, 4, 3, rows, palette=palette, transparent_index=0)


def install_packages(folder):
    subprocess.run(
        ["npm", "install", "--no-audit", "--no-fund", "--prefix", folder] + PACKAGES,
        check=True,
    )
    return os.path.join(folder, "node_modules")


def read_sources():
    with open(os.path.join(HERE, "sources.tsv"), encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    if [int(r["index"]) for r in rows] != list(range(COUNT)):
        raise SystemExit("sources.tsv must list the indices 0 to 258 in order")
    return rows


def svg_path(row, modules):
    if row["package"] == "hand-drawn":
        return os.path.join(HERE, row["file_in_package"])
    return os.path.join(modules, row["package"], row["file_in_package"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--packages", help="a node_modules folder holding the packages")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="flag-packages-") as scratch:
        modules = args.packages or install_packages(scratch)
        rows = read_sources()
        sheet_rows = (COUNT + PER_ROW - 1) // PER_ROW * CELL
        width = PER_ROW * CELL
        colour = [bytearray(width * 3) for _ in range(sheet_rows)]
        mask = [bytearray(b"\xff" * width) for _ in range(sheet_rows)]  # 1 = transparent
        images = os.path.join(ROOT, "tools", "encyclopedia", "images", "flags")

        for row in rows:
            i = int(row["index"])
            svg = svg_path(row, modules)
            w, h, x0, y0 = (int(row[k]) for k in ("width", "height", "x", "y"))
            pixels = render(svg, w, h)
            left, top = (i % PER_ROW) * CELL + x0, (i // PER_ROW) * CELL + y0
            for y in range(h):
                for x in range(w):
                    r, g, b, a = pixels[y][x * 4 : x * 4 + 4]
                    if a >= ALPHA_THRESHOLD:
                        px = left + x
                        colour[top + y][px * 3 : px * 3 + 3] = bytes((r, g, b))
                        mask[top + y][px] = 0

            big_width, big_height, big = render_encyclopedia_image(svg, row["file_in_package"])
            write_png(os.path.join(images, "%03d.png" % i), big_width, big_height, 8, 6, big)

        mask_rows = []
        for line in mask:
            bits = bytearray((width + 7) // 8)
            for x, value in enumerate(line):
                if value:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask_rows.append(bytes(bits))
        flags = os.path.join(ROOT, "app", "flags")
        write_png(os.path.join(flags, "flags_color.png"), width, sheet_rows, 8, 2, colour)
        write_png(os.path.join(flags, "flags_mask.png"), width, sheet_rows, 1, 0, mask_rows)
        write_app_icon(os.path.join(flags, "app_icon.png"))


if __name__ == "__main__":
    sys.exit(main())
