#!/usr/bin/env python3
"""The gallery's index page.

    gallery_index.py DIR          writes DIR/index.html over the pictures in DIR
    gallery_index.py --check DIR  checks that every picture of DIR/index.html
                                  is a file of DIR and every picture of DIR is
                                  on the page
    gallery_index.py --self-test  does both over a gallery made of the
                                  references' names (tests/reference/), in a
                                  temporary directory

The gallery tests list each picture they write in DIR/pictures.tsv: its name
and the area of the test that drew it (controls, dialogs, frame, liveview,
playback...). The page groups the pictures by that area, then by sheet: the
picture's name without its screen, the 1920x1080 picture on the left and
the 720x576 one on the right.
"""
import html
import os
import re
import shutil
import sys
import tempfile
from html.parser import HTMLParser

SMALL = ".720x576"
# The areas in the order a user meets them; others follow by name.
AREA_TITLES = [
    ("controls", "Controls"),
    ("dialogs", "Message boxes and menus"),
    ("frame", "Shell: main window, log-in, start-up"),
    ("liveview", "Live view"),
    ("playback", "Playback"),
    ("files", "Files"),
    ("camera", "Cameras"),
    ("events", "Events"),
    ("storage", "Storage"),
    ("settings", "Settings"),
    ("maintenance", "Maintenance"),
]


def pictures(directory):
    return sorted(f[:-4] for f in os.listdir(directory) if f.endswith(".png"))


def areas(directory):
    """Picture name -> area, from the tests' list; unlisted pictures by prefix."""
    listed = {}
    path = os.path.join(directory, "pictures.tsv")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if len(parts) >= 2 and parts[0]:
                    listed[parts[0]] = parts[1]
    return listed


def sheet_of(name):
    return name[: -len(SMALL)] if name.endswith(SMALL) else name


def area_order(area):
    for i, (key, _) in enumerate(AREA_TITLES):
        if key == area:
            return (i, area)
    return (len(AREA_TITLES), area)


def area_title(area):
    return dict(AREA_TITLES).get(area, area)


def caption(sheet):
    """The sheet's name as a reader says it: without the gallery's prefix."""
    for prefix in ("sheet_", "controls_", "dialogs_"):
        if sheet.startswith(prefix):
            return sheet[len(prefix):]
    return sheet


def write_index(directory):
    names = pictures(directory)
    listed = areas(directory)
    groups = {}
    for name in names:
        area = listed.get(name) or listed.get(sheet_of(name)) or name.split("_", 1)[0]
        groups.setdefault(area, {}).setdefault(sheet_of(name), {})[
            "small" if name.endswith(SMALL) else "large"] = name
    out = [
        "<!DOCTYPE html>",
        '<html lang="en"><head><meta charset="utf-8"><title>nvrsim gallery</title>',
        "<style>",
        "body{font-family:sans-serif;background:#e8e9ee;color:#222;margin:16px}",
        "nav a{margin-right:12px}",
        "table{border-collapse:collapse;margin-bottom:24px}",
        "th,td{border:1px solid #bbb;padding:6px;vertical-align:top;text-align:left;background:#fff}",
        "td.name{font-family:monospace;white-space:nowrap}",
        "img{max-width:960px;height:auto;display:block}",
        "td.small img{max-width:480px}",
        "</style></head><body>",
        "<h1>nvrsim gallery</h1>",
        "<p>%d pictures of %d sheets and controls. Each is drawn by a gallery test and "
        "compared with its reference in tests/reference/.</p>" % (len(names), sum(len(g) for g in groups.values())),
        "<nav>",
    ]
    ordered = sorted(groups, key=area_order)
    for area in ordered:
        out.append('<a href="#%s">%s</a>' % (html.escape(area), html.escape(area_title(area))))
    out.append("</nav>")
    for area in ordered:
        out.append('<h2 id="%s">%s</h2>' % (html.escape(area), html.escape(area_title(area))))
        out.append("<table><tr><th>sheet</th><th>1920x1080</th><th>720x576</th></tr>")
        for sheet in sorted(groups[area]):
            shots = groups[area][sheet]
            out.append('<tr id="%s"><td class="name">%s</td>' % (html.escape(sheet), html.escape(caption(sheet))))
            for kind in ("large", "small"):
                name = shots.get(kind)
                if name:
                    src = html.escape(name + ".png")
                    out.append('<td class="%s"><a href="%s"><img src="%s" alt="%s" loading="lazy"></a></td>'
                               % (kind, src, src, html.escape(name)))
                else:
                    out.append('<td class="%s">(none)</td>' % kind)
            out.append("</tr>")
        out.append("</table>")
    out.append("</body></html>")
    with open(os.path.join(directory, "index.html"), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


class Images(HTMLParser):
    def __init__(self):
        super().__init__()
        self.sources = []

    def handle_starttag(self, tag, attrs):
        if tag == "img":
            self.sources.append(dict(attrs).get("src", ""))


def check_index(directory):
    """The problems of DIR/index.html: pictures it names that are not there,
    pictures there that it does not show."""
    parser = Images()
    with open(os.path.join(directory, "index.html"), encoding="utf-8") as f:
        parser.feed(f.read())
    problems = []
    shown = set()
    for src in parser.sources:
        if not src or "/" in src or not os.path.isfile(os.path.join(directory, src)):
            problems.append("the page shows a picture that is not there: %r" % src)
        shown.add(src)
    for name in pictures(directory):
        if name + ".png" not in shown:
            problems.append("a picture the page does not show: %s.png" % name)
    return problems


def self_test(source):
    reference = os.path.join(source, "tests", "reference")
    names = sorted(f[:-4] for f in os.listdir(reference) if f.endswith(".txt"))
    if not names:
        return ["no references in " + reference]
    work = tempfile.mkdtemp(prefix="gallery_index_")
    try:
        with open(os.path.join(work, "pictures.tsv"), "w", encoding="utf-8") as f:
            for name in names:
                open(os.path.join(work, name + ".png"), "wb").close()
                f.write("%s\t%s\n" % (name, re.sub(r"_.*", "", name)))
        write_index(work)
        problems = check_index(work)
        # A picture that goes missing is caught.
        os.remove(os.path.join(work, names[0] + ".png"))
        if not any(names[0] in p for p in check_index(work)):
            problems.append("a missing picture went unnoticed")
        return problems
    finally:
        shutil.rmtree(work)


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        problems = self_test(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    elif len(argv) == 3 and argv[1] == "--check":
        problems = check_index(argv[2])
    elif len(argv) == 2 and not argv[1].startswith("-"):
        write_index(argv[1])
        return 0
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
