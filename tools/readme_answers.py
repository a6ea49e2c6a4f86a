#!/usr/bin/env python3
"""Checks the README's table of what the simulated device answers.

Every row names what a user meets (texts in double quotes) and the test that
plays that row against the simulated device. A quoted text must be one the
program shows or writes: a caption of the 1920x1080 configuration (its
%d, %s, %x... taken as any value), a text of the application's sources, or
a text the row's test checks. The test must exist. With --list the rows'
tests are printed as "BINARY FILTER" lines, one per distinct test, for the
caller to run.

With --mentions, every test that README.md and DEVELOPING.md name elsewhere
is printed the same way, for the caller to look up in its binary: a name in
backquotes as GoogleTest runs it (`Suite.Test`, or a parameterised test's
`Prefix/Suite.Test/Case`, where the prefix and the case may hold wildcards),
and each --gtest_filter given to a test binary of the build in a command
(`build/test_storage --gtest_filter='*Gallery*'`). A name whose test is not
in tests/ fails here; a name or filter that matches no test of its binary
(a parameterised test named as it is written, say) fails in the caller.
Placeholders in capitals (`build/test_AREA`, `AREA.SUITE`) and file names
(`README.md`) are not test names.

    readme_answers.py REPO [--list | --mentions]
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


# A test as GoogleTest runs it: an optional prefix (a parameterised
# test's instantiation), the suite, the test and an optional case.
RUN_NAME = re.compile(r"(?:([A-Za-z0-9_*?]+)/)?([A-Z][A-Za-z0-9_]*[a-z][A-Za-z0-9_]*)\.([A-Z][A-Za-z0-9_]*)"
                      r"(?:/([A-Za-z0-9_*?]+))?")
BINARY_FILTER = re.compile(r"(?:^|[\s`/])(test_[a-z0-9_]+)\s+(?:[^`\n]*?\s)?--gtest_filter=('[^']*'|\"[^\"]*\"|[^\s`]+)")


def mentions(repo):
    """(binary, filter) of every test README.md and DEVELOPING.md name."""
    found, failures = [], []
    for doc in ("README.md", "DEVELOPING.md"):
        text = (repo / doc).read_text(encoding="utf-8")
        start = text.find(SECTION)
        end = text.find("\n#", start + len(SECTION)) if start >= 0 else -1
        if doc == "README.md" and start >= 0:  # the table's tests are checked as rows
            text = text[:start] + text[end if end >= 0 else len(text):]
        # Inline code outside the fenced blocks (and the ```` ``` ```` that
        # names one) pairs its backquotes alone.
        prose = re.sub(r"^```.*?^```[ \t]*$", "", text, flags=re.M | re.S)
        prose = re.sub(r"````.*?````", "", prose, flags=re.S)
        for span in re.findall(r"`([^`]+)`", prose):
            m = RUN_NAME.fullmatch(span)
            if not m:
                continue
            path = find_test(repo, "%s.%s" % (m.group(2), m.group(3)))
            if not path:
                failures.append("%s: no test %s in tests/" % (doc, span))
                continue
            found.append(("test_" + path.parent.name, span))
        for binary, pattern in BINARY_FILTER.findall(text.replace("\n", " ")):
            found.append((binary, pattern.strip("'\"")))
    unique = []
    for entry in found:
        if entry not in unique:
            unique.append(entry)
    return unique, failures


def main():
    repo = pathlib.Path(sys.argv[1])
    listing = "--list" in sys.argv[2:]
    if "--mentions" in sys.argv[2:]:
        named, failures = mentions(repo)
        for f in failures:
            print("README.md and DEVELOPING.md: " + f, file=sys.stderr)
        if failures:
            return 1
        for binary, pattern in named:
            print(binary, pattern)
        return 0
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
        names = [n for n in re.findall(r"`([^`]+)`", cells[4]) if RUN_NAME.fullmatch(n)]
        if not names:
            failures.append("row without a test: %s" % cells[0])
            continue
        test_files = []
        for name in names:
            m = RUN_NAME.fullmatch(name)
            path = find_test(repo, "%s.%s" % (m.group(2), m.group(3)))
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
