#!/usr/bin/env python3
"""The table of the sheet walk's survey of one look.

The sheet walk adds one line per fact of each picture it draws to the file
NVR_LOOK_SURVEY names (tests/app_support/look_survey.h): the picture, the
fact, the sheet and its value. This tool reads such a file and prints, per
screen, the places of the settings pages' Apply, the left edges of their
first fields, the dialogs' button bands, the dialogs with and without their
caption's close box and their shells (the close box and the band's buttons),
the pictures that show more than one primary button and
those that draw colours the palette does not name.

Usage: NVR_LOOK_SURVEY=/tmp/survey.tsv bash tools/gallery.sh
       python3 tools/look_survey.py /tmp/survey.tsv [--details]
"""
import collections
import sys

SCREENS = ("1920x1080", "720x576")


def screen_of(picture):
    return "720x576" if picture.endswith(".720x576") else "1920x1080"


def row_of(picture):
    return picture[:-len(".720x576")] if picture.endswith(".720x576") else picture


def read(path):
    facts = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 4:
                facts.append(parts)
    return facts


def per_sheet(facts, what):
    """{screen: {value: set of sheets}} of one kind of fact."""
    out = {s: collections.defaultdict(set) for s in SCREENS}
    for picture, fact, sheet, value in facts:
        if fact == what:
            out[screen_of(picture)][value].add(sheet)
    return out


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    facts = read(sys.argv[1])
    details = "--details" in sys.argv[2:]
    rows = []

    def places(title, what, keep=lambda v: True):
        found = per_sheet(facts, what)
        cells = []
        for s in SCREENS:
            values = {v: k for v, k in found[s].items() if keep(v)}
            cells.append(f"{len(values)}: " + "; ".join(
                f"{v} ({len(k)})" for v, k in sorted(values.items(), key=lambda x: -len(x[1]))))
        rows.append((title, *cells))
        if details:
            for s in SCREENS:
                for v, k in sorted(found[s].items()):
                    if keep(v):
                        print(f"{title} | {s} | {v} | {' '.join(sorted(k))}")

    places("places of Apply on settings pages", "apply", lambda v: v.startswith("page"))
    places("first-field x of settings pages", "field")
    places("dialogs' button band (right-hand button)", "band")
    found = per_sheet(facts, "dialog")
    rows.append(("dialogs with / without a close box", *[
        f"{len(found[s].get('close box', ()))} / {len(found[s].get('no close box', ()))}" for s in SCREENS]))
    if details:
        for s in SCREENS:
            for v, k in sorted(found[s].items()):
                print(f"dialogs | {s} | {v} | {' '.join(sorted(k))}")

    # The dialogs' shells: the close box or none, and a way out of each
    # (its close box, or a Cancel or Close of its band), one count a dialog.
    shells = per_sheet(facts, "shell")
    cells = []
    for s in SCREENS:
        boxes, ways = {}, {}
        for value, sheets in shells[s].items():
            for sheet in sheets:
                boxes[sheet] = value.split(";")[0]
                ways[sheet] = ways.get(sheet, False) or value.startswith("close box") or any(
                    b in value for b in ("Cancel", "Close"))
        box = sum(1 for v in boxes.values() if v == "close box")
        cells.append(f"{box} / {len(boxes) - box}; {sum(ways.values())} of {len(boxes)}")
    rows.append(("dialogs' shells: close box / none; a way out (close box, Cancel or Close)", *cells))
    if details:
        for s in SCREENS:
            for v, k in sorted(shells[s].items()):
                print(f"shell | {s} | {v} | {' '.join(sorted(k))}")

    primaries = {s: [] for s in SCREENS}
    off = {s: [] for s in SCREENS}
    pictures = {s: 0 for s in SCREENS}
    for picture, fact, sheet, value in facts:
        s = screen_of(picture)
        if fact == "primaries":
            pictures[s] += 1
            if int(value.split()[0]) > 1:
                primaries[s].append(f"{row_of(picture)} ({value})")
        elif fact == "offpalette" and value:
            off[s].append(row_of(picture))
    rows.append(("pictures with more than one primary", *[
        f"{len(primaries[s])} of {pictures[s]}" for s in SCREENS]))
    rows.append(("pictures with off-palette colours", *[f"{len(off[s])} of {pictures[s]}" for s in SCREENS]))
    all_rows = {row_of(p) for p, f, _, _ in facts if f == "offpalette"}
    off_rows = {r for s in SCREENS for r in off[s]}
    rows.append(("sheet rows with off-palette colours (either screen)", f"{len(off_rows)} of {len(all_rows)}", ""))
    if details:
        for s in SCREENS:
            for p in primaries[s]:
                print(f"primaries | {s} | {p}")
            for p in off[s]:
                print(f"offpalette | {s} | {p}")

    print("| measure | 1920x1080 | 720x576 |")
    print("|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")


if __name__ == "__main__":
    main()
