#!/usr/bin/env python3
"""The toolkit's folders in one order, each using only the folders below it.

  toolkit_layers.py check SOURCE_DIR [ARCHIVE]
      Fails (exit 1, one line per fault) when a toolkit file includes a header
      of a folder above its own, or, given the toolkit's archive
      (libnvrgui.a), when an object needs a symbol that only a folder above
      its own defines.
  toolkit_layers.py pairs SOURCE_DIR [ARCHIVE]
      Prints the include pairs (including file, header) between folders and,
      given the objects, the use pairs (using file, defining file).
  toolkit_layers.py --self-test SOURCE_DIR
      Shows that the check catches an upward include: in a temporary copy of
      the toolkit it adds one from the graphics engine into the window system
      and one from the control infrastructure into a control.

A public header (include/X.h) belongs to the folder of X.cpp, or, where no
source bears its name, to the folder HOMES names; a header with neither is a
fault, so that a new header gets its place in the order.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Bottom first.
ORDER = ["base", "graphics", "draw", "window", "control_core", "controls", "composite", "startup"]

# Public headers that no source of the same name implements.
HOMES = {
    "mg_types": "base", "heap": "base", "message_numbers": "base", "crt_time": "base",
    "gal": "graphics", "ial": "graphics", "system_bitmaps": "graphics",
    "charset": "draw", "dc": "draw", "draw": "draw", "font": "draw", "line_gen": "draw",
    "memdc": "draw", "mybitmap": "draw", "raster_ops": "draw", "shapes": "draw", "text": "draw",
    "gui": "window", "input_event": "window", "input_hook": "window", "menu": "window",
    "message": "window", "paint": "window", "resource": "window", "video_layer": "window",
    "window": "window",
    "dialog": "window",
    "ime": "composite",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def rank(folder):
    return ORDER.index(folder) if folder in ORDER else None


def header_homes(src):
    homes, faults = {}, []
    sources = {}
    for folder in os.listdir(os.path.join(src, "toolkit")):
        path = os.path.join(src, "toolkit", folder)
        if os.path.isdir(path):
            for name in os.listdir(path):
                if name.endswith(".cpp"):
                    sources[name[:-4]] = folder
    for name in sorted(os.listdir(os.path.join(src, "include"))):
        if not name.endswith(".h"):
            continue
        stem = name[:-2]
        home = sources.get(stem) or HOMES.get(stem)
        if home is None:
            faults.append("include/%s belongs to no toolkit folder (name it in HOMES)" % name)
        homes[name] = home
    return homes, faults


def toolkit_files(src):
    for folder in sorted(os.listdir(os.path.join(src, "toolkit"))):
        path = os.path.join(src, "toolkit", folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if name.endswith((".cpp", ".h")):
                yield folder, name, os.path.join(path, name)


def include_pairs(src):
    """(folder, file, header folder, header) for every include of a toolkit
    header from another folder."""
    homes, faults = header_homes(src)
    pairs = []
    for folder, name, path in toolkit_files(src):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for header in INCLUDE.findall(text):
            parts = header.split("/")
            if len(parts) == 3 and parts[0] == "toolkit":
                target = parts[1]
            elif len(parts) == 1 and header in homes:
                target = homes[header]
            else:
                continue
            if target and target != folder:
                pairs.append((folder, name, target, header))
    return pairs, faults


def archive_symbols(archive, defined):
    """member -> symbols the member defines (or needs)."""
    flag = "--defined-only" if defined else "--undefined-only"
    # The target named, GNU nm loads no linker plugin to probe the members
    # (the LTO plugin clang installs costs a second a call); another machine's
    # objects are read as nm finds them.
    run = subprocess.run(["nm", "--target=elf64-x86-64", "-A", flag, archive], capture_output=True, text=True)
    if run.returncode != 0:
        run = subprocess.run(["nm", "-A", flag, archive], capture_output=True, text=True, check=True)
    out = run.stdout
    symbols = {}
    for line in out.splitlines():
        member = line.split(":")[1] if line.count(":") >= 2 else ""
        fields = line.split(":", 2)[2].split() if line.count(":") >= 2 else []
        if defined and len(fields) == 3 and fields[1] in "TDBRVW":
            symbols.setdefault(member, set()).add(fields[2])
        elif not defined and len(fields) == 2 and fields[0] == "U":
            symbols.setdefault(member, set()).add(fields[1])
    return symbols


def use_pairs(archive, src):
    """(folder, file, defining folder, defining file, symbol) for every symbol
    a toolkit object needs that only another folder defines."""
    folder_of = {name: folder for folder, name, _ in toolkit_files(src) if name.endswith(".cpp")}
    def place(member):
        name = member[:-2] if member.endswith(".o") else member
        return (folder_of[name], name) if name in folder_of else None
    owner = {}
    for member, symbols in archive_symbols(archive, True).items():
        where = place(member)
        for symbol in symbols if where else ():
            owner.setdefault(symbol, set()).add(where)
    pairs = {}
    for member, symbols in archive_symbols(archive, False).items():
        where = place(member)
        for symbol in symbols if where else ():
            for target in owner.get(symbol, ()):
                if target[0] != where[0]:
                    pairs.setdefault((where[0], where[1], target[0], target[1]), symbol)
    return [(a, b, c, d, s) for (a, b, c, d), s in sorted(pairs.items())]


def matrix(pairs):
    counts = {}
    for p in pairs:
        counts[(p[0], p[2])] = counts.get((p[0], p[2]), 0) + 1
    lines = []
    done = set()
    for (a, b) in sorted(counts):
        if (a, b) in done:
            continue
        done.update({(a, b), (b, a)})
        lines.append("  %-13s %-13s %4d / %d" % (a, b, counts[(a, b)], counts.get((b, a), 0)))
    return lines


def upward(pairs):
    faults = []
    for p in pairs:
        a, b = rank(p[0]), rank(p[2])
        if a is None:
            faults.append("toolkit/%s is in no place of the order" % p[0])
        elif b is None or b > a:
            faults.append(p)
    return faults


def check(src, archive=None):
    pairs, faults = include_pairs(src)
    status = 0
    for fault in faults:
        print(fault)
        status = 1
    for f in upward(pairs):
        print(f if isinstance(f, str) else
              "toolkit/%s/%s includes %s (toolkit/%s), above it" % (f[0], f[1], f[3], f[2]))
        status = 1
    if archive:
        for f in upward(use_pairs(archive, src)):
            print(f if isinstance(f, str) else
                  "toolkit/%s/%s uses toolkit/%s/%s (%s), above it" % f)
            status = 1
    if status == 0:
        print("toolkit folders hold their order: " + " < ".join(ORDER) +
              (" (includes and symbols)" if archive else " (includes)"))
    return status


def self_test(src):
    cases = [("graphics/gal_engine.cpp", '#include "toolkit/window/window_internal.h"'),
             ("graphics/surface.cpp", '#include "window.h"'),
             ("control_core/control_helpers.cpp", '#include "toolkit/controls/button_internal.h"'),
             ("control_core/scrolled_window.cpp", '#include "listview.h"')]
    ok = check(src) == 0
    for file, line in cases:
        with tempfile.TemporaryDirectory() as tmp:
            shutil.copytree(os.path.join(src, "toolkit"), os.path.join(tmp, "toolkit"))
            shutil.copytree(os.path.join(src, "include"), os.path.join(tmp, "include"))
            path = os.path.join(tmp, "toolkit", file)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            with open(path, "w", encoding="utf-8") as f:
                f.write(line + "\n" + text)
            print("-- with %s in toolkit/%s:" % (line, file))
            if check(tmp) == 0:
                print("   NOT caught")
                ok = False
    return 0 if ok else 1


def main(argv):
    if len(argv) >= 3 and argv[1] == "--self-test":
        return self_test(argv[2])
    if len(argv) >= 3 and argv[1] == "check":
        return check(argv[2], argv[3] if len(argv) > 3 else None)
    if len(argv) >= 3 and argv[1] == "pairs":
        pairs, _ = include_pairs(argv[2])
        print("include pairs (including file, header), one way / the other:")
        print("\n".join(matrix(pairs)))
        if len(argv) > 3:
            print("use pairs (using file, defining file), one way / the other:")
            print("\n".join(matrix(use_pairs(argv[3], argv[2]))))
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
