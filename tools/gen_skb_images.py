#!/usr/bin/env python3
"""Draws the soft keyboards' images into guiRes/40Res/sysres/skb/ (RGBA PNG).

Uses the canvas of tools/gen_gui_images.py and labels the keys with the
toolkit's own raw-bitmap fonts (guiRes/40Res/font/fixed_8x16_iso8859-1.bin,
and msyh_16x16_gb2312.bin for the Chinese switch key).  The key rectangles
below are those of toolkit/composite/soft_keyboard_keys.cpp: keep them in step.

Images: the backgrounds of the English, number, punctuation and PinYin
keyboards (and caps variants with capital letters and a lit shift key), the
latin and Russian backgrounds that no keyboard shows (drawn as the English
one), the pressed-key masks, the caps mark of the shift key and the
candidate-page arrows.  The "4k_" twins are not drawn: nothing reads them.

Usage: python3 tools/gen_skb_images.py [output directory]
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
from gen_gui_images import Canvas, Frame  # noqa: E402

FONT_DIR = os.path.join(ROOT, "guiRes", "40Res", "font")
W, H = 304, 180
CLEAR = (0, 0, 0, 0)

PANEL = (44, 45, 54)
KEY = (84, 86, 98)
FUNC = (62, 63, 72)
LIT = (64, 124, 233)
INK = (240, 240, 244)
STRIP = (236, 236, 241)
STROKE = (30, 31, 38)


def xs(x0, n, step=30):
    return [(x0 + step * i, x0 + step * i + 29) for i in range(n)]


def row(labels, spans, y):
    return [(lab, x0, y, x1, y + 31) for lab, (x0, x1) in zip(labels, spans)]


# (label, left, top, right, bottom) per key; labels starting with "*" are
# function keys.  "PY" is drawn as the Chinese character of the PinYin key.
BOTTOM = [("*123", 2, 146, 39, 177), ("*PY", 40, 146, 77, 177), ("* ", 78, 146, 165, 177),
          ("*<", 166, 146, 203, 177), ("*>", 204, 146, 241, 177), ("*Enter", 242, 146, 301, 177)]
ENGLISH = (row("1234567890", xs(2, 10), 2) + row("qwertyuiop", xs(2, 10), 38) +
           row("asdfghjkl", xs(16, 9), 74) + [("*shift", 2, 110, 31, 141)] +
           row("zxcvbnm", xs(32, 7), 110) + [("*<-", 242, 110, 301, 141)] + BOTTOM)
PUNCT = (row(".-_:/@,?!'", xs(2, 10), 2) + row(';()$&"[]{}', xs(2, 10), 38) +
         row("#%^*+=\\|~", xs(16, 9), 74) + [("*ABC", 2, 110, 31, 141)] +
         row("<>`", xs(32, 3), 110) +
         [("*...", 122, 110, 151, 141), ("*www.", 152, 110, 181, 141),
          ("*.com", 182, 110, 211, 141), ("*.cn", 212, 110, 241, 141), ("*<-", 242, 110, 301, 141)] +
         BOTTOM)
COLS = [(2, 77), (77, 152), (152, 227), (227, 264), (265, 302)]
NUMBER = (row("123.-", COLS, 2) + row("456_:", COLS, 38) + row("789/@", COLS, 74) +
          [("*PY", 2, 110, 77, 141), ("0", 77, 110, 152, 141), ("*#+=", 152, 110, 227, 141),
           ("*<-", 227, 110, 302, 141)] +
          [("*ABC", 2, 146, 77, 177), ("* ", 77, 146, 152, 177), ("*<", 152, 146, 189, 177),
           ("*>", 190, 146, 227, 177), ("*Enter", 227, 146, 302, 177)])
PINYIN = (row("qwertyuiop", xs(2, 10), 38) + row("asdfghjkl", xs(16, 9), 74) +
          [("*shift", 2, 110, 31, 141)] + row("zxcvbnm", xs(32, 7), 110) +
          [("*<-", 242, 110, 301, 141)] +
          [("*123", 2, 146, 39, 177), ("*ABC", 40, 146, 77, 177)] + BOTTOM[2:])


class Fonts:
    def __init__(self):
        with open(os.path.join(FONT_DIR, "fixed_8x16_iso8859-1.bin"), "rb") as f:
            self.latin = f.read()
        with open(os.path.join(FONT_DIR, "msyh_16x16_gb2312.bin"), "rb") as f:
            self.gb = f.read()

    def glyph(self, ch):
        """Rows of bits (width, rows) of one character."""
        if ord(ch) < 256:
            g = self.latin[ord(ch) * 16:ord(ch) * 16 + 16]
            return 8, [[(b >> (7 - i)) & 1 for i in range(8)] for b in g]
        b1, b2 = ch.encode("gb2312")
        g = self.gb[((b1 - 0xA7) * 94 + b2 - 0xA1) * 32:][:32]
        return 16, [[(((g[2 * r] << 8) | g[2 * r + 1]) >> (15 - i)) & 1 for i in range(16)] for r in range(16)]

    def text(self, frame, cx, cy, text, col, room=999):
        glyphs = [self.glyph(c) for c in text]
        if sum(w for w, _ in glyphs) > room:  # narrow keys: glyphs closer together
            glyphs = [(w - 1, rows) for w, rows in glyphs]
        width = sum(w for w, _ in glyphs)
        x = cx - width // 2
        for w, rows in glyphs:
            for j, bits in enumerate(rows):
                for i, bit in enumerate(bits):
                    if bit:
                        frame.put(x + i, cy - 8 + j, col)
            x += w


def draw_keyboard(fonts, keys, caps=False, strip=False):
    c = Canvas(W, H)
    f = Frame(c, 0, 0, W, H)
    f.rect(0, 0, W, H, PANEL)
    if strip:  # candidate row (dark text) over the typed letters (light text)
        f.rect(2, 0, 270, 18, STRIP)
        f.rect(2, 18, 270, 16, STROKE)
    for label, x0, y0, x1, y1 in keys:
        func = label.startswith("*")
        text = label[1:] if func else label
        lit = caps and text == "shift"
        f.round(x0, y0, x1 - x0, y1 - y0, 3, LIT if lit else FUNC if func else KEY)
        if text == "PY":
            text = "\u62fc"  # the PinYin key shows the character for "spell"
        elif text == "shift":
            text = "^"
        elif caps and len(text) == 1 and text.isalpha():
            text = text.upper()
        if text.strip():
            fonts.text(f, (x0 + x1) // 2, (y0 + y1) // 2, text, INK, x1 - x0 - 2)
        elif text == " ":
            f.rect((x0 + x1) // 2 - 16, y1 - 10, 32, 2, INK)
    return c


def overlay(w, h, col, alpha):
    c = Canvas(w, h)
    f = Frame(c, 0, 0, w, h)
    f.rect(0, 0, w, h, CLEAR)
    f.round(0, 0, w, h, 3, col + (alpha,))
    return c


def caps_mark():
    c = Canvas(29, 31)
    f = Frame(c, 0, 0, 29, 31)
    f.rect(0, 0, 29, 31, CLEAR)
    f.round(0, 0, 29, 31, 3, LIT + (255,))
    f.poly([(14, 6), (22, 15), (18, 15), (18, 23), (10, 23), (10, 15), (6, 15)], INK + (255,))
    return c


def arrow(left, enabled):
    c = Canvas(24, 12)
    f = Frame(c, 0, 0, 24, 12)
    f.rect(0, 0, 24, 12, CLEAR)
    col = (80, 80, 90, 255) if enabled else (180, 180, 188, 255)
    pts = [(7, 6), (16, 1), (16, 11)] if left else [(17, 6), (8, 1), (8, 11)]
    f.poly(pts, col)
    return c


def png_bytes(canvas):
    raw = b""
    for line in canvas.px:
        raw += b"\0" + b"".join(bytes(p if len(p) == 4 else p + (255,)) for p in line)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    head = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "guiRes", "40Res", "sysres", "skb")
    fonts = Fonts()
    images = {
        "en_kdb_bkg": draw_keyboard(fonts, ENGLISH),
        "en_kdb_caps_bkg": draw_keyboard(fonts, ENGLISH, caps=True),
        "num_kdb_bkg": draw_keyboard(fonts, NUMBER),
        "punct_kdb_bkg": draw_keyboard(fonts, PUNCT),
        "pinyin_kdb_bkg": draw_keyboard(fonts, PINYIN, strip=True),
        "pinyin_kdb_caps_bkg": draw_keyboard(fonts, PINYIN, caps=True, strip=True),
        "char_key_mask": overlay(29, 31, (255, 255, 255), 96),
        "func_key_mask": overlay(59, 31, (255, 255, 255), 96),
        "func_key_caps": caps_mark(),
        "left_arrow_enbale": arrow(True, True),
        "left_arrow_disable": arrow(True, False),
        "right_arrow_enable": arrow(False, True),
        "right_arrow_disable": arrow(False, False),
    }
    for name in ("latin1", "latin2", "russia"):
        images[name + "_kdb_bkg"] = images["en_kdb_bkg"]
        images[name + "_kdb_caps_bkg"] = images["en_kdb_caps_bkg"]
    os.makedirs(out, exist_ok=True)
    for name, canvas in sorted(images.items()):
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png_bytes(canvas))
    with open(os.path.join(out, "GENERATED.txt"), "w") as f:
        f.write("# Made by tools/gen_skb_images.py (key layouts in the script, labels from "
                "guiRes/40Res/font)\n")
        f.write("".join(name + ".png\n" for name in sorted(images)))


if __name__ == "__main__":
    main()
