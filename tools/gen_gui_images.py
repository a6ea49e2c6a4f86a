#!/usr/bin/env python3
"""Draws the toolkit's bitmaps, icons and cursors from a readable image list.

The image list (default tools/gui_images.txt) names images, each a
header line followed by indented drawing commands:

    colour NAME R,G,B              a named colour used by later lines
    bitmap NAME W H [frames=N] [dir=h|v] [grid=COLUMNS]
    icon NAME                      32x32 image 0 and 16x16 image 1 (drawn at 32)
    cursor NAME HOTX HOTY          32x32, at most 16 colours

A bitmap with several frames (state variants such as normal, hilite, pushed,
disabled) is drawn once per frame; the frames lie side by side (dir=h, the
default) or one above the other (dir=v).  Colour arguments are a colour name
or R,G,B, and may list one choice per frame separated by "|" (the last choice
repeats).  A command may start with [i,j,...] to draw in those frames only.
Coordinates are inside one frame.  Commands:

    fill C                         the whole frame
    rect X Y W H C                 filled rectangle
    frame X Y W H C                one-pixel outline
    round X Y W H R C              filled rectangle with rounded corners
    gradient X Y W H C1 C2         vertical blend from C1 (top) to C2 (bottom)
    line X0 Y0 X1 Y1 C [WIDTH]     straight line
    disc CX CY R C                 filled circle
    ring CX CY R C                 circle outline
    poly X,Y X,Y ... C             filled polygon

The colour named "key" (255,0,255) is the transparent colour: bitmaps keep it
as a pixel for the colour key, icons and cursors turn it into mask bits.

Files go to guiRes/40Res/bmp/NAME.bmp (24-bit BMP), icon/NAME.ico and
cursor/NAME.cur, and guiRes/40Res/GENERATED.txt lists what was made.

Usage: python3 tools/gen_gui_images.py [image list] [output root]
"""
import math
import os
import struct
import sys

KEY = (255, 0, 255)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[KEY] * w for _ in range(h)]

    def put(self, x, y, c, ox=0, oy=0, cw=None, ch=None):
        cw = self.w if cw is None else cw
        ch = self.h if ch is None else ch
        if 0 <= x < cw and 0 <= y < ch:
            self.px[oy + y][ox + x] = c


class Frame:
    """One frame of a canvas: drawing clipped to the frame's box."""

    def __init__(self, canvas, ox, oy, w, h):
        self.c, self.ox, self.oy, self.w, self.h = canvas, ox, oy, w, h

    def put(self, x, y, col):
        self.c.put(int(x), int(y), col, self.ox, self.oy, self.w, self.h)

    def rect(self, x, y, w, h, col):
        # A row at a time, clipped to the frame as put() clips a pixel.
        i0, i1 = max(x, 0), min(x + w, self.w)
        if i0 >= i1:
            return
        px, ox = self.c.px, self.ox
        for j in range(max(y, 0), min(y + h, self.h, self.c.h - self.oy)):
            px[self.oy + j][ox + i0:ox + i1] = [col] * (i1 - i0)

    def frame(self, x, y, w, h, col):
        for i in range(x, x + w):
            self.put(i, y, col)
            self.put(i, y + h - 1, col)
        for j in range(y, y + h):
            self.put(x, j, col)
            self.put(x + w - 1, j, col)

    def round(self, x, y, w, h, r, col):
        for j in range(y, y + h):
            for i in range(x, x + w):
                dx = max(x + r - i - 0.5, 0, i + 0.5 - (x + w - r))
                dy = max(y + r - j - 0.5, 0, j + 0.5 - (y + h - r))
                if dx * dx + dy * dy <= r * r:
                    self.put(i, j, col)

    def gradient(self, x, y, w, h, c1, c2):
        for j in range(h):
            t = j / max(h - 1, 1)
            col = tuple(round(a + (b - a) * t) for a, b in zip(c1, c2))
            self.rect(x, y + j, w, 1, col)

    def line(self, x0, y0, x1, y1, col, width=1):
        steps = 2 * max(abs(x1 - x0), abs(y1 - y0), 1)
        half = (width - 1) / 2
        for s in range(steps + 1):
            x = x0 + (x1 - x0) * s / steps
            y = y0 + (y1 - y0) * s / steps
            for dy in range(width):
                for dx in range(width):
                    self.put(math.floor(x - half + dx + 0.5), math.floor(y - half + dy + 0.5), col)

    def disc(self, cx, cy, r, col):
        for j in range(cy - r, cy + r + 1):
            for i in range(cx - r, cx + r + 1):
                if (i - cx) ** 2 + (j - cy) ** 2 <= r * r + r * 0.8:
                    self.put(i, j, col)

    def ring(self, cx, cy, r, col):
        for j in range(cy - r - 1, cy + r + 2):
            for i in range(cx - r - 1, cx + r + 2):
                d = math.hypot(i - cx, j - cy)
                if abs(d - r) < 0.8:
                    self.put(i, j, col)

    def poly(self, pts, col):
        ys = [p[1] for p in pts]
        for j in range(min(ys), max(ys) + 1):
            yc = j + 0.5
            xs = []
            for k in range(len(pts)):
                (ax, ay), (bx, by) = pts[k], pts[(k + 1) % len(pts)]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for i in range(math.ceil(a - 0.5), math.floor(b - 0.5) + 1):
                    self.put(i, j, col)


class Description:
    def __init__(self, path):
        self.colours = {"key": KEY}
        self.images = []  # (kind, name, params, commands, line number)
        with open(path) as f:
            for no, raw in enumerate(f, 1):
                line = raw.split("#", 1)[0].rstrip()
                if not line.strip():
                    continue
                words = line.split()
                if raw[0] in " \t":
                    if not self.images:
                        fail(path, no, "drawing command outside an image")
                    self.images[-1][3].append((no, words))
                elif words[0] == "colour" and len(words) == 3:
                    self.colours[words[1]] = self.rgb(words[2], path, no)
                elif words[0] in ("bitmap", "icon", "cursor"):
                    self.images.append((words[0], words[1], words[2:], [], no))
                else:
                    fail(path, no, "unknown line: " + line.strip())

    def rgb(self, text, path, no):
        if text in self.colours:
            return self.colours[text]
        try:
            r, g, b = (int(v) for v in text.split(","))
        except ValueError:
            fail(path, no, "not a colour: " + text)
        if not all(0 <= v <= 255 for v in (r, g, b)):
            fail(path, no, "colour out of range: " + text)
        return (r, g, b)


def fail(path, no, message):
    sys.exit(f"{path}:{no}: {message}")


def draw(desc, path, commands, frame, index):
    for no, words in commands:
        if words[0].startswith("["):
            chosen = {int(v) for v in words[0].strip("[]").split(",")}
            if index not in chosen:
                continue
            words = words[1:]
        op = words[0]
        args = [a.split("|")[min(index, a.count("|"))] for a in words[1:]]

        def colour(text):
            return desc.rgb(text, path, no)

        try:
            if op == "fill":
                frame.rect(0, 0, frame.w, frame.h, colour(args[0]))
            elif op in ("rect", "frame"):
                x, y, w, h = map(int, args[:4])
                getattr(frame, op)(x, y, w, h, colour(args[4]))
            elif op == "round":
                x, y, w, h, r = map(int, args[:5])
                frame.round(x, y, w, h, r, colour(args[5]))
            elif op == "gradient":
                x, y, w, h = map(int, args[:4])
                frame.gradient(x, y, w, h, colour(args[4]), colour(args[5]))
            elif op == "line":
                x0, y0, x1, y1 = map(int, args[:4])
                width = int(args[5]) if len(args) > 5 else 1
                frame.line(x0, y0, x1, y1, colour(args[4]), width)
            elif op in ("disc", "ring"):
                cx, cy, r = map(int, args[:3])
                getattr(frame, op)(cx, cy, r, colour(args[3]))
            elif op == "poly":
                pts = [tuple(int(v) for v in a.split(",")) for a in args[:-1]]
                frame.poly(pts, colour(args[-1]))
            else:
                fail(path, no, "unknown command " + op)
        except (ValueError, IndexError):
            fail(path, no, "bad arguments to " + op)


def option(params, name, default):
    for p in params:
        if p.startswith(name + "="):
            return p.split("=", 1)[1]
    return default


def render(desc, path, params, commands, w, h):
    frames = int(option(params, "frames", "1"))
    vertical = option(params, "dir", "h") == "v"
    columns = int(option(params, "grid", "0"))
    if columns > 0:
        # A sheet of cells: frames fill the rows left to right, top to bottom.
        rows = (frames + columns - 1) // columns
        canvas = Canvas(w * columns, h * rows)
        for i in range(frames):
            draw(desc, path, commands, Frame(canvas, (i % columns) * w, (i // columns) * h, w, h), i)
        return canvas
    canvas = Canvas(w * (1 if vertical else frames), h * (frames if vertical else 1))
    for i in range(frames):
        ox, oy = (0, i * h) if vertical else (i * w, 0)
        draw(desc, path, commands, Frame(canvas, ox, oy, w, h), i)
    return canvas


def bmp_bytes(canvas):
    pitch = (canvas.w * 3 + 3) & ~3
    rows = b""
    for row in reversed(canvas.px):
        data = b"".join(bytes((b, g, r)) for r, g, b in row)
        rows += data + b"\0" * (pitch - len(data))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + rows


def indexed_image(canvas, palette, bits):
    """BITMAPINFOHEADER, colour table, colour rows and mask rows, bottom up."""
    w, h = canvas.w, canvas.h
    cpitch = ((w * bits + 7) // 8 + 3) & ~3
    mpitch = ((w + 7) // 8 + 3) & ~3
    colour_rows, mask_rows = b"", b""
    for row in reversed(canvas.px):
        cbuf, mbuf = bytearray(cpitch), bytearray(mpitch)
        for x, c in enumerate(row):
            if c == KEY:
                mbuf[x // 8] |= 0x80 >> (x % 8)
                idx = 0
            else:
                idx = palette.index(c)
            if bits == 8:
                cbuf[x] = idx
            else:
                cbuf[x // 2] |= idx << (4 if x % 2 == 0 else 0)
        colour_rows += bytes(cbuf)
        mask_rows += bytes(mbuf)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    table += b"\0" * (4 * (1 << bits) - len(table))
    size = len(colour_rows) + len(mask_rows)
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, bits, 0, size, 0, 0, 0, 0)
    return info + table + colour_rows + mask_rows


def palette_of(canvases, limit, path, no):
    palette = [(0, 0, 0)]
    for c in canvases:
        for row in c.px:
            for p in row:
                if p != KEY and p not in palette:
                    palette.append(p)
    if len(palette) > limit:
        fail(path, no, f"{len(palette)} colours; at most {limit} fit")
    return palette


def ico_bytes(desc, path, no, commands):
    big = render(desc, path, [], commands, 32, 32)
    small = Canvas(16, 16)
    small.px = [[big.px[y * 2][x * 2] for x in range(16)] for y in range(16)]
    palette = palette_of([big, small], 256, path, no)
    images = [indexed_image(big, palette, 8), indexed_image(small, palette, 8)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for canvas, data in zip((big, small), images):
        out += struct.pack("<BBBBHHII", canvas.w, canvas.h, 0, 0, 1, 8, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def cur_bytes(desc, path, no, params, commands):
    hot_x, hot_y = int(params[0]), int(params[1])
    canvas = render(desc, path, [], commands, 32, 32)
    palette = palette_of([canvas], 16, path, no)
    data = indexed_image(canvas, palette, 4)
    return struct.pack("<HHHBBBBHHII", 0, 2, 1, 32, 32, 16, 0, hot_x, hot_y, len(data), 22) + data


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "tools", "gui_images.txt")
    out_root = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "guiRes", "40Res")
    desc = Description(path)
    made = []
    for kind, name, params, commands, no in desc.images:
        if kind == "bitmap":
            w, h = int(params[0]), int(params[1])
            data, rel = bmp_bytes(render(desc, path, params[2:], commands, w, h)), f"bmp/{name}.bmp"
        elif kind == "icon":
            data, rel = ico_bytes(desc, path, no, commands), f"icon/{name}.ico"
        else:
            data, rel = cur_bytes(desc, path, no, params, commands), f"cursor/{name}.cur"
        target = os.path.join(out_root, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)
        made.append(rel)
    with open(os.path.join(out_root, "GENERATED.txt"), "w") as f:
        f.write(f"# Made by tools/gen_gui_images.py from tools/{os.path.basename(path)}\n")
        f.write("".join(m + "\n" for m in made))


if __name__ == "__main__":
    main()
