#!/usr/bin/env python3
"""Checks the README's table of what the simulated device answers.

Every row names what a user meets (texts in double quotes) and the test that
plays that row against the simulated device. A quoted text must be one the
program shows or writes: a caption of the 1920x1080 configuration (its
%d, %s, %x... taken as any value), a text of the application's sources, or
a text the row's test checks. The test must exist. With --list the rows'
tests are printed as "BINARY FILTER" lines, one per distinct test, for the
caller to run.

    readme_answers.py REPO [--list]
"""
import pathlib
import re
import sys

SECTION = "## What the simulated device answers"


def table_rows(readme):
    text = readme.read_text(encoding="utf-8")
    start = text.find(SECTION)
    if start < 0:
        sys.exit("README: no section '%s'" % SECTION)
    end = text.find("\n#", start + len(SECTION))
    rows = []
    for line in text[start:end if end >= 0 else len(text)].splitlines():
        if not line.startswith("|") or line.startswith("|---"):
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if cells[0] == "page":
            continue
        rows.append(cells)
    if not rows:
        sys.exit("README: the table of '%s' has no rows" % SECTION)
    return rows


def caption_patterns(repo):
    patterns = []
    conf = repo / "guiRes/40Res/conf/1920x1080.cfg"
    for line in conf.read_text(encoding="utf-8", errors="replace").splitlines():
        if "=" not in line or line.startswith(("#", "[")):
            continue
        value = line.split("=", 1)[1].strip()
        if not value:
            continue
        parts = re.split(r"%l?[dsxu]", value)
        patterns.append(re.compile(".*".join(re.escape(p) for p in parts)))
    return patterns


def find_test(repo, name):
    suite, _, test = name.partition(".")
    pattern = re.compile(r"TEST(_F|_P)?\(\s*%s\s*,\s*%s\s*\)" % (re.escape(suite), re.escape(test)))
    for path in sorted((repo / "tests").rglob("*_test.cpp")):
        if pattern.search(path.read_text(encoding="utf-8", errors="replace")):
            return path
    return None


def main():
    repo = pathlib.Path(sys.argv[1])
    listing = "--list" in sys.argv[2:]
    rows = table_rows(repo / "README.md")
    patterns = caption_patterns(repo)
    app_text = "\n".join(p.read_text(encoding="utf-8", errors="replace")
                         for p in sorted((repo / "app").rglob("*.cpp")))
    failures = []
    tests = []
    for cells in rows:
        if len(cells) != 5:
            failures.append("row with %d cells, not 5: %s" % (len(cells), " | ".join(cells)))
            continue
        names = re.findall(r"`([A-Za-z0-9_]+\.[A-Za-z0-9_]+)`", cells[4])
        if not names:
            failures.append("row without a test: %s" % cells[0])
            continue
        test_files = []
        for name in names:
            path = find_test(repo, name)
            if not path:
                failures.append("%s: no test %s in tests/" % (cells[0], name))
                continue
            test_files.append(path.read_text(encoding="utf-8", errors="replace"))
            entry = ("test_" + path.parent.name, name)
            if entry not in tests:
                tests.append(entry)
        for quoted in re.findall(r'"([^"]+)"', cells[2]):
            if any(p.fullmatch(quoted) for p in patterns) or quoted in app_text or \
                    any(quoted in t for t in test_files):
                continue
            failures.append('%s: "%s" is neither a caption, a text of the application nor one its test checks'
                            % (cells[0], quoted))
    if failures:
        for f in failures:
            print("README table: " + f, file=sys.stderr)
        return 1
    if listing:
        for binary, name in tests:
            print(binary, name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
