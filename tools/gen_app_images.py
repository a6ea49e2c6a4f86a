#!/usr/bin/env python3
"""Draws the application's bitmaps from tools/app_images.txt.

The image list uses the syntax of tools/gen_gui_images.py (bitmaps only),
drawn on the 1920x1080 screen's scale. Each bitmap is written twice as an RGBA
PNG, the colour "key" becoming transparent:

  guiRes/40Res/app/bmp/NAME.png      as drawn
  guiRes/40Res/app/bmp_sd/NAME.png   for the 720x576 screen: scaled like the
                                     layouts (x by 704/1920, y by 480/1080), or
                                     to the size of the bitmap's option
                                     sd=W,H; averaged, so edges stay smooth

guiRes/40Res/app/GENERATED.txt lists what was made. The layout sources name
these files with "bmp KEY FILE" (tools/gen_layout.py).

Usage: python3 tools/gen_app_images.py [--check]
"""
import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_gui_images as gui  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "tools", "app_images.txt")
OUT = os.path.join(ROOT, "guiRes", "40Res", "app")
SX, SY = 704 / 1920, 480 / 1080


def rgba_rows(canvas):
    return [[(0, 0, 0, 0) if p == gui.KEY else p + (255,) for p in row] for row in canvas.px]


def spans(source, target):
    """For each of the target's cells, the source cells it covers and how much of each."""
    f = source / target
    out = []
    for t in range(target):
        a, b = t * f, (t + 1) * f
        out.append([(s, min(b, s + 1) - max(a, s)) for s in range(int(a), min(source, math.ceil(b)))])
    return out


def scaled(rows, tw, th):
    """Area average of the rows into tw x th, colours weighted by alpha."""
    sh, sw = len(rows), len(rows[0])
    columns = spans(sw, tw)
    out = []
    for ys in spans(sh, th):
        line = []
        for xs in columns:
            # A cell wholly clear or wholly of one opaque colour averages
            # to that pixel: the sums below round back to it exactly.
            first = rows[ys[0][0]][xs[0][0]]
            if first[3] in (0, 255):
                x0, x1 = xs[0][0], xs[-1][0] + 1
                same = [first] * (x1 - x0)
                if all(rows[sy][x0:x1] == same for sy, _ in ys):
                    line.append(first)
                    continue
            # Sums in the order of the source's pixels, row by row: the
            # committed files are these sums rounded.
            ar = ag = ab = aa = 0.0
            area = 0.0
            for sy, wy in ys:
                row = rows[sy]
                for sx, wx in xs:
                    wgt = wy * wx
                    r, g, b, a = row[sx]
                    if a:  # a transparent pixel adds nothing but its area
                        ar += r * a * wgt
                        ag += g * a * wgt
                        ab += b * a * wgt
                        aa += a * wgt
                    area += wgt
            alpha = aa / area if area else 0
            if aa > 0:
                colour = (int(ar / aa + 0.5), int(ag / aa + 0.5), int(ab / aa + 0.5))
            else:
                colour = (0, 0, 0)
            # Nearly opaque pixels stay opaque: no faint seams inside faces.
            a = 255 if alpha > 250 else int(alpha + 0.5)
            line.append(colour + (a,) if a else (0, 0, 0, 0))
        out.append(line)
    return out


def png_bytes(rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes([v for p in row for v in p]) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + \
        chunk(b"IEND", b"")


def build():
    desc = gui.Description(SOURCE)
    files = {}
    for kind, name, params, commands, no in desc.images:
        if kind != "bitmap":
            gui.fail(SOURCE, no, "only bitmaps are drawn here")
        w, h = int(params[0]), int(params[1])
        rows = rgba_rows(gui.render(desc, SOURCE, params[2:], commands, w, h))
        sd = gui.option(params[2:], "sd", None)
        if sd:
            tw, th = (int(v) for v in sd.split(","))
        else:
            tw, th = max(1, math.floor(w * SX + 0.5)), max(1, math.floor(h * SY + 0.5))
        files[f"bmp/{name}.png"] = png_bytes(rows)
        files[f"bmp_sd/{name}.png"] = png_bytes(scaled(rows, tw, th))
    listing = "# Made by tools/gen_app_images.py from tools/app_images.txt\n" + \
        "".join(name + "\n" for name in files)
    files["GENERATED.txt"] = listing.encode("ascii")
    return files


def main():
    check = sys.argv[1:] == ["--check"]
    files = build()
    stale = []
    for rel, data in files.items():
        path = os.path.join(OUT, rel)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        if check:
            stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        sys.exit("gen_app_images: not up to date with tools/app_images.txt: " + ", ".join(stale[:5]) +
                 (" ..." if len(stale) > 5 else "") + " (run python3 tools/gen_app_images.py)")


if __name__ == "__main__":
    main()
