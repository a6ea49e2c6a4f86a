#!/usr/bin/env python3
"""Writes the application's window sections into both screen configurations.

Every page folder keeps its layout in one small source, app/<folder>/layout.txt.
This tool reads them all (folders in the fixed order of FOLDERS, then any other
folder by name; sections in file order) and replaces the window sections of
guiRes/40Res/conf/1920x1080.cfg and 720x576.cfg: everything after the marker
line (the line that starts with MARKER, below [global_defines]). It also sets
win_number of [menuinfo] to the number of sections. The output depends on the
sources alone, so a merge conflict in a .cfg is settled by running the tool.

It also writes, per folder, app/<folder>/layout_keys.h: every section of the
folder's source as a struct of its keys (SheetKey, app/kit/sheet_key.h) and
bitmaps (SheetPicture), so that code names a key that exists or does not build.

Usage: python3 tools/gen_layout.py           rewrite both files and the key headers
       python3 tools/gen_layout.py --check   exit 1 when a file is not up to date

Source format (one statement a line; blank lines and lines whose first
non-blank character is '#' are ignored):

  [SECTION]                    starts a window section; its title (the window
  [SECTION] : English | Chinese  caption) defaults to the section's name
  let NAME EXPR                a value for later expressions: before the first
                               section it holds for the whole file, inside a
                               section until the section ends
  KEY X Y W H [/ x y w h] [: English | Chinese]
                               a layout key with its rectangle on the
                               1920x1080 screen and its caption
  KEY [: English | Chinese]    a key that only carries a caption (zero rectangle)
  grid X Y W [H [PITCH]]       starts a column of rows at X, Y: each row is W
                               wide and H high (default CTL), PITCH apart
                               (default ROW)
  row KEY [/ x y w h] [: English | Chinese]
                               the next row of the grid (X, Y + n * PITCH, W, H)
  skip [N]                     leaves N rows of the grid empty (default 1)
  bmp KEY FILE                 a bitmap of the section: app/bmp/FILE.png drawn by
                               tools/gen_app_images.py (bmp_sd/ on the small screen)
  small PERCENT                the section's keys on the small screen are its
                               1920x1080 rectangles scaled by PERCENT on both axes,
                               not by the screens' ratio: the text is as large on
                               both screens, so a dialog keeps room for it (from
                               75 on, with the big screen's pictures)

A key may carry a kind other than "static" as a token "@kind" right after its
name; the hint kinds ("hint", "hint_e", ...) carry a caption and no rectangle.
After the name (and the kind) a key may carry where its control stands, for the
key headers (the configurations do not carry it):
  !button_row    the key's x, w and h; y is the dialog's client height less
                 "btn_offset_height" of [commons] (its button row)
  !from_bottom   the key's x, w and h; y is the client height less the key's y
  !face_size     the key's x and y; the size of the control's picture

Expressions are written without blanks: integers, names, + - * / ( ), where
/ divides whole numbers toward zero. Names known everywhere (the product's grid
on the 1920x1080 screen):

  W 1920, H 1080             the screen
  TOPBAR 90                  the top bar's height; PAGE_H the pages' height
  M 24                       page margin
  ROW 44, CTL 36             row pitch and control height
  GAP 12                     between columns
  BTN_W 120, BTN_H 40        push buttons; BTN_GAP 16 between them
  CAPTION 48                 a dialog's caption bar
  CHROME 50                  what a captioned dialog's caption bar and frame add
                             to its client's height (both screens)
  BAND 70                    a dialog's button band under its rule
                             ("btn_bg_height" of [commons], both screens)
  TREE_W 320                 the group tree of the menu pages

The 720x576 sections are derived: x and widths scale by 704/1920, y and heights
by 480/1080 (or both by the section's "small" percent), and a rectangle's edges are rounded (so neighbours stay
neighbours). "/ x y w h" gives the small screen's rectangle instead, a "_" in
it keeping the scaled value.

Captions follow " : " and are cut at " | " into English (caption 0) and Chinese
(caption 1, written in GB2312; it defaults to the English text). Each part is
trimmed; write it in double quotes to keep blanks, "" for an empty text.
"""
import ast
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ["kit", "frame", "liveview", "playback", "files", "search", "events", "camera", "storage", "settings",
           "maintenance"]
CONFIGS = [("1920x1080.cfg", False), ("720x576.cfg", True)]
MARKER = "# Window sections, generated by tools/gen_layout.py from app/*/layout.txt"
SX, SY = 704 / 1920, 480 / 1080
HINT_KINDS = {"hint", "hint_e", "hint_w", "hint_i", "hint_q"}
PLACES = {"button_row": "PLACE_BUTTON_ROW", "from_bottom": "PLACE_FROM_BOTTOM", "face_size": "PLACE_FACE_SIZE"}
KEYS_HEADER = "layout_keys.h"
CXX_KEYWORDS = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char char16_t
char32_t class compl const constexpr const_cast continue decltype default delete do double dynamic_cast else
enum explicit export extern false float for friend goto if inline int long mutable namespace new noexcept not
not_eq nullptr operator or or_eq private protected public register reinterpret_cast return short signed sizeof
static static_assert static_cast struct switch template this thread_local throw true try typedef typeid
typename union unsigned using virtual void volatile wchar_t while xor xor_eq""".split())

BUILTINS = {
    "W": 1920, "H": 1080, "TOPBAR": 90, "PAGE_H": 1080 - 90, "M": 24, "ROW": 44, "CTL": 36,
    "GAP": 12, "BTN_W": 120, "BTN_H": 40, "BTN_GAP": 16, "CAPTION": 48, "CHROME": 50, "BAND": 70,
    "TREE_W": 320,
}


class LayoutError(Exception):
    pass


class Key:
    def __init__(self, name, kind, rect, small, captions, place="PLACE_KEY"):
        self.name, self.kind, self.rect, self.small, self.captions = name, kind, rect, small, captions
        self.place = place


class Section:
    def __init__(self, name, captions, origin):
        self.name, self.captions, self.origin = name, captions, origin
        self.keys, self.bitmaps = [], []
        self.names = set()
        self.small = None  # the small screen's scale, when not the screens' ratio


def evaluate(text, names, where):
    def value(node):
        if isinstance(node, ast.Expression):
            return value(node.body)
        if isinstance(node, ast.Constant) and isinstance(node.value, int):
            return node.value
        if isinstance(node, ast.Name):
            if node.id not in names:
                raise LayoutError(f"{where}: unknown name {node.id}")
            return names[node.id]
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, (ast.USub, ast.UAdd)):
            v = value(node.operand)
            return -v if isinstance(node.op, ast.USub) else v
        if isinstance(node, ast.BinOp):
            a, b = value(node.left), value(node.right)
            if isinstance(node.op, ast.Add):
                return a + b
            if isinstance(node.op, ast.Sub):
                return a - b
            if isinstance(node.op, ast.Mult):
                return a * b
            if isinstance(node.op, (ast.Div, ast.FloorDiv)):
                if b == 0:
                    raise LayoutError(f"{where}: division by zero in {text}")
                q = abs(a) // abs(b)
                return q if (a >= 0) == (b >= 0) else -q
        raise LayoutError(f"{where}: not an expression: {text}")

    try:
        return value(ast.parse(text, mode="eval"))
    except SyntaxError:
        raise LayoutError(f"{where}: not an expression: {text}")


def split_captions(text, where):
    """English and Chinese captions of the text after " : "."""
    parts = []
    for part in text.split(" | "):
        part = part.strip()
        if len(part) >= 2 and part[0] == '"' and part[-1] == '"':
            part = part[1:-1]
        parts.append(part)
    if len(parts) > 2:
        raise LayoutError(f"{where}: more than two captions")
    if len(parts) == 1:
        parts.append(parts[0])
    return parts


def cut_caption(line):
    """The statement and its captions (None when it has none)."""
    if line.endswith(" :"):
        return line[:-2], ['', '']
    at = line.find(" : ")
    if at < 0:
        return line, None
    return line[:at], line[at + 3:]


def read_source(path, origin):
    """The sections of one source, in file order."""
    sections = []
    file_names = dict(BUILTINS)
    names = file_names
    grid = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for no, raw in enumerate(lines, 1):
        where = f"{origin}:{no}"
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        head, caption_text = cut_caption(line)
        captions = split_captions(caption_text, where) if isinstance(caption_text, str) else caption_text
        words = head.split()
        if words[0].startswith("["):
            match = re.fullmatch(r"\[([A-Za-z0-9_]+)\]", head.strip())
            if not match:
                raise LayoutError(f"{where}: bad section line")
            name = match.group(1)
            sections.append(Section(name, captions or [name, name], where))
            names = dict(file_names)
            grid = None
            continue
        if words[0] == "let":
            if len(words) != 3 or captions:
                raise LayoutError(f"{where}: let NAME EXPR")
            if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", words[1]):
                raise LayoutError(f"{where}: bad name {words[1]}")
            names[words[1]] = evaluate(words[2], names, where)
            continue
        if not sections:
            raise LayoutError(f"{where}: a key outside a section")
        section = sections[-1]
        if words[0] == "bmp":
            if len(words) != 3 or captions:
                raise LayoutError(f"{where}: bmp KEY FILE")
            if words[1] in {b[0] for b in section.bitmaps}:
                raise LayoutError(f"{where}: bitmap {words[1]} twice in [{section.name}]")
            section.bitmaps.append((words[1], words[2]))
            continue
        if words[0] == "small":
            if len(words) != 2 or captions or section.keys or section.small:
                raise LayoutError(f"{where}: small PERCENT, once, before the section's keys")
            section.small = evaluate(words[1], names, where)
            if not 10 <= section.small <= 100:
                raise LayoutError(f"{where}: small {section.small}: a percent from 10 to 100")
            continue
        if words[0] == "grid":
            if not 4 <= len(words) <= 6 or captions:
                raise LayoutError(f"{where}: grid X Y W [H [PITCH]]")
            values = [evaluate(w, names, where) for w in words[1:]]
            x, y, w = values[:3]
            h = values[3] if len(values) > 3 else BUILTINS["CTL"]
            pitch = values[4] if len(values) > 4 else BUILTINS["ROW"]
            grid = [x, y, w, h, pitch, 0]
            continue
        if words[0] == "skip":
            if grid is None or len(words) > 2 or captions:
                raise LayoutError(f"{where}: skip [N] inside a grid")
            grid[5] += evaluate(words[1], names, where) if len(words) == 2 else 1
            continue
        if words[0] == "row":
            small = None
            if len(words) == 7 and words[2] == "/":
                small = [None if s == "_" else evaluate(s, names, where) for s in words[3:]]
            elif len(words) != 2:
                raise LayoutError(f"{where}: row KEY [/ x y w h] inside a grid")
            if grid is None:
                raise LayoutError(f"{where}: row KEY inside a grid")
            x, y, w, h, pitch, n = grid
            grid[5] += 1
            add_key(section, words[1], "static", [x, y + n * pitch, w, h], small, captions, where)
            continue
        name, rest = words[0], words[1:]
        kind = "static"
        if rest and rest[0].startswith("@"):
            kind, rest = rest[0][1:], rest[1:]
        place = "PLACE_KEY"
        if rest and rest[0].startswith("!"):
            if rest[0][1:] not in PLACES:
                raise LayoutError(f"{where}: unknown place {rest[0]} (" + ", ".join("!" + p for p in PLACES) + ")")
            place, rest = PLACES[rest[0][1:]], rest[1:]
        small = None
        if "/" in rest:
            at = rest.index("/")
            rest, small = rest[:at], rest[at + 1:]
            if len(small) != 4:
                raise LayoutError(f"{where}: / x y w h")
            small = [None if s == "_" else evaluate(s, names, where) for s in small]
        if len(rest) not in (0, 4) or (small and not rest):
            raise LayoutError(f"{where}: KEY X Y W H [/ x y w h] [: captions]")
        rect = [evaluate(w, names, where) for w in rest] if rest else [0, 0, 0, 0]
        add_key(section, name, kind, rect, small, captions, where, place)
    return sections


def add_key(section, name, kind, rect, small, captions, where, place="PLACE_KEY"):
    if not re.fullmatch(r"[A-Za-z0-9_+\-.]+", name):
        raise LayoutError(f"{where}: bad key name {name}")
    if name.lower() in section.names:
        raise LayoutError(f"{where}: key {name} twice in [{section.name}]")
    if kind in HINT_KINDS and any(rect):
        raise LayoutError(f"{where}: a hint key has no rectangle")
    section.names.add(name.lower())
    section.keys.append(Key(name, kind, rect, small, captions or ["", ""], place))


def read_all():
    """Every folder's sections: a list of (folder, its sections) in output order."""
    app = os.path.join(ROOT, "app")
    present = sorted(d for d in os.listdir(app) if os.path.isfile(os.path.join(app, d, "layout.txt")))
    order = [d for d in FOLDERS if d in present] + [d for d in present if d not in FOLDERS]
    folders, seen = [], {}
    for folder in order:
        origin = f"app/{folder}/layout.txt"
        found = read_source(os.path.join(app, folder, "layout.txt"), origin)
        for s in found:
            if s.name.lower() in seen:
                raise LayoutError(f"{s.origin}: section [{s.name}] already in {seen[s.name.lower()]}")
            seen[s.name.lower()] = s.origin
        folders.append((folder, found))
    return folders


def identifier(name):
    """A C++ name for a key or section name: other characters become "_"."""
    ident = re.sub(r"[^A-Za-z0-9_]", "_", name)
    if ident[0].isdigit():
        ident = "_" + ident
    if ident in CXX_KEYWORDS:
        ident += "_"
    return ident


def keys_header(folder, sections):
    """The text of app/<folder>/layout_keys.h."""
    out = [f"// The layout keys of app/{folder}/layout.txt, one struct per window section.",
           "// Written by tools/gen_layout.py from that source: do not edit, run the tool.",
           "#pragma once", "", '#include "app/kit/sheet_key.h"', "", "namespace layout {", ""]
    for section in sections:
        struct = identifier(section.name)
        out.append(f"struct {struct} {{")
        out.append(f'    static constexpr const char* SECTION = "{section.name}";')
        members = {"SECTION": "the section's name"}

        def member(name, where):
            ident = identifier(name)
            if ident == struct:
                ident += "_"
            if ident in members:
                raise LayoutError(f"{where}: [{section.name}] {name} and {members[ident]} are both {ident} in code")
            members[ident] = name
            return ident

        for key in section.keys:
            out.append(f'    static constexpr SheetKey {member(key.name, section.origin)}{{SECTION, "{key.name}", {key.place}}};')
        for name, _ in section.bitmaps:
            out.append(f'    static constexpr SheetPicture {member(name, section.origin)}{{SECTION, "{name}"}};')
        out.append("};")
        out.append("")
    out.append("}  // namespace layout")
    return ("\n".join(out) + "\n").encode("ascii")


def half_up(v):
    return math.floor(v + 0.5)


def small_rect(key, percent=None):
    x, y, w, h = key.rect
    sx, sy = (percent / 100, percent / 100) if percent else (SX, SY)
    x0, y0 = half_up(x * sx), half_up(y * sy)
    scaled = [x0, y0, half_up((x + w) * sx) - x0, half_up((y + h) * sy) - y0]
    if key.small:
        scaled = [s if s is not None else v for s, v in zip(key.small, scaled)]
    return scaled


def encode(text, chinese, where):
    try:
        return text.encode("gb2312" if chinese else "latin-1")
    except UnicodeEncodeError:
        raise LayoutError(f"{where}: caption {text!r} has characters the font's charset lacks")


def section_bytes(section, small):
    out = []

    def put(key, value):
        out.append(key.encode("ascii") + b"=" + value + b"\n")

    where = section.origin
    out.append(f"[{section.name}]\n".encode("ascii"))
    put("caption_lang0", encode(section.captions[0], False, where))
    put("caption_lang1", encode(section.captions[1], True, where))
    put("controlnumber", str(len(section.keys)).encode())
    for key in section.keys:
        put(key.name, key.kind.encode("ascii"))
        put(key.name + "_cap0", encode(key.captions[0], False, where))
        put(key.name + "_cap1", encode(key.captions[1], True, where))
        if key.kind in HINT_KINDS:
            continue
        for axis, v in zip("xywh", small_rect(key, section.small) if small else key.rect):
            put(f"{key.name}_{axis}", str(v).encode())
    put("bmpnumber", str(len(section.bitmaps)).encode())
    # A section drawn nearly as large as on the big screen keeps its pictures.
    folder = "bmp_sd" if small and (section.small or 0) < 75 else "bmp"
    for name, file in section.bitmaps:
        put(name, f"../guiRes/40Res/app/{folder}/{file}.png".encode("ascii"))
    return b"".join(out)


def rewrite(text, sections, small, config):
    """The configuration text with its window sections replaced."""
    lines = text.split(b"\n")
    starts = [i for i, l in enumerate(lines) if l.strip().startswith(b"[")]
    names = [lines[i].strip()[1:].split(b"]")[0].strip().lower() for i in starts]
    if b"global_defines" not in names:
        raise LayoutError(f"{config}: no [global_defines] section")
    after = starts[names.index(b"global_defines")]
    marker = MARKER.encode("ascii")
    cut = next((i for i in range(after, len(lines)) if lines[i].startswith(marker)), None)
    if cut is None:
        later = [i for i in starts if i > after]
        cut = later[0] if later else len(lines)
        while cut > after + 1 and (not lines[cut - 1].strip() or lines[cut - 1].startswith(b"#")):
            cut -= 1
    head = lines[:cut]
    while head and not head[-1].strip():
        head.pop()
    in_menu = False
    for i, l in enumerate(head):
        stripped = l.strip()
        if stripped.startswith(b"["):
            in_menu = stripped.lower().startswith(b"[menuinfo]")
        elif in_menu and stripped.lower().startswith(b"win_number"):
            head[i] = b"win_number=" + str(len(sections)).encode()
    body = b"\n".join(section_bytes(s, small) for s in sections)
    return b"\n".join(head) + b"\n\n" + marker + b"\n\n" + body


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit("usage: python3 tools/gen_layout.py [--check]")
    try:
        folders = read_all()
        sections = [s for _, found in folders for s in found]
        stale = []
        for folder, found in folders:
            path = os.path.join(ROOT, "app", folder, KEYS_HEADER)
            new = keys_header(folder, found)
            old = open(path, "rb").read() if os.path.exists(path) else None
            if new == old:
                continue
            if check:
                stale.append(f"app/{folder}/{KEYS_HEADER}")
            else:
                with open(path, "wb") as f:
                    f.write(new)
        for file, small in CONFIGS:
            path = os.path.join(ROOT, "guiRes", "40Res", "conf", file)
            with open(path, "rb") as f:
                old = f.read()
            new = rewrite(old, sections, small, file)
            if new == old:
                continue
            if check:
                stale.append(file)
            else:
                with open(path, "wb") as f:
                    f.write(new)
    except LayoutError as e:
        sys.exit(f"gen_layout: {e}")
    if stale:
        sys.exit("gen_layout: not up to date with app/*/layout.txt: " + ", ".join(stale) +
                 " (run python3 tools/gen_layout.py)")


if __name__ == "__main__":
    main()
