#!/usr/bin/env python3
"""Finds a handle, a pointer or an LRESULT narrowed to a 32-bit integer in app/.

Handles, message parameters and results are pointer-sized on the 64-bit
build: one cut to an int names no window, row or record any more (a list's
row handle cut on its way to a cell lookup crashed the user page). The
compiler warns of none of the explicit cuts and of few implicit ones, so
this check asks clang-query (package clang-tools) for every conversion to
an integer of 32 bits or fewer, in the application's sources, of:

  - a value of a pointer-sized type (HWND, HDC, HMENU, HICON, HCURSOR,
    WPARAM, LPARAM, LRESULT, DWORD_PTR, intptr_t, uintptr_t) converted
    implicitly: nothing says it fits;
  - a handle (HWND, HDC, HMENU, HICON, HCURSOR), an intptr_t or uintptr_t
    or a pointer turned into an integer, cast explicitly;
  - a variable of type LRESULT or DWORD_PTR cast explicitly: a stored
    answer or add data, where row handles and records travel;
  - the answer of a message that answers a handle, a row, a node or add
    data (LISTVIEW_GETSELECTED, PROPSHEET_GETPAGE, ...), cast explicitly.

Allowed: an explicit cast of a message's answer that is a number (a count,
a selection index, add data its sheet gave a number), of a procedure's
WPARAM or LPARAM parameter, whose message says what it holds, and of a
record's add data field.

  python3 tools/check_narrowing.py [BUILD_DIR] [-j JOBS]   # exit 1 on a find
  python3 tools/check_narrowing.py --self-test

BUILD_DIR (default build/) holds the compile_commands.json of a CMake
configure; each source is parsed once, with its normal build's flags.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

WIDE = ["HWND", "HDC", "HMENU", "HICON", "HCURSOR", "WPARAM", "LPARAM", "LRESULT", "DWORD_PTR",
        "intptr_t", "uintptr_t"]
HANDLES = ["HWND", "HDC", "HMENU", "HICON", "HCURSOR", "intptr_t", "uintptr_t"]
STORED = ["LRESULT", "DWORD_PTR"]
# Messages whose answer is a handle, a row or a node. Add data is not
# among them: it holds what its own sheet put there, a number or a record
# (which goes back through a pointer cast, never an int).
HANDLE_MESSAGES = [
    "LISTVIEW_ADDITEM", "LISTVIEW_FINDITEM", "LISTVIEW_FINDITEMEX", "LISTVIEW_GETSELECTED", "LISTVIEW_GETITEM",
    "LISTVIEW_GETRELATEDITEM", "PROPSHEET_GETPAGE", "PROPSHEET_GETACTIVEPAGE",
    "SCROLLWND_GETCTRL", "IPEDIT_GETLASTFIELD", "BUTTON_GETIMAGE", "TREEVIEW_ADDITEM", "TREEVIEW_ADDITEM2",
    "TREEVIEW_GETROOT", "TREEVIEW_FINDITEM", "TREEVIEW_FINDCHILD", "TREEVIEW_GETSELECTED", "TREEVIEW_SETSELECTED",
    "TREEVIEW_GETRELATED", "SCROLLWND_GETFOCUS", "MSG_DESKTOP_GET_ACTIVE", "MSG_DESKTOP_GET_CAPTURE",
    "MSG_DESKTOP_GET_NEXT_MAINWIN", "MSG_DESKTOP_GET_CONTROL_CLASS", "MSG_IME_GETTARGET", "MSG_BUBBLETIP_GETANCHOR",
]
NARROW = ["int", "unsigned int", "short", "unsigned short", "char", "signed char", "unsigned char"]


def names(kind):
    return ", ".join('"%s"' % n for n in kind)


def query(file_pattern):
    narrow = "qualType(hasCanonicalType(anyOf(%s)))" % ", ".join('asString("%s")' % t for t in NARROW)
    # The type as written, by its outermost name: an LRESULT is an intptr_t
    # underneath, and only the name says which.
    typed = lambda kind: "qualType(anyOf(%s))" % ", ".join(
        'asString("%s%s")' % (const, n) for n in kind for const in ("", "const "))
    messages = ", ".join('integerLiteral(isExpandedFromMacro("%s"))' % m for m in HANDLE_MESSAGES)
    where = 'isExpansionInFileMatching("%s")' % file_pattern
    # The conversion an explicit cast makes is an implicit one inside it.
    implicit = "implicitCastExpr(%s, hasType(%s), hasSourceExpression(hasType(%s)), unless(hasParent(explicitCastExpr())))" % (
        where, narrow, typed(WIDE))
    explicit_source = ("anyOf(expr(hasType(%s)), "
                       "explicitCastExpr(hasSourceExpression(hasType(pointerType()))), "
                       "declRefExpr(to(varDecl(unless(parmVarDecl()), hasType(%s)))), "
                       "callExpr(hasAnyArgument(ignoringParenImpCasts(anyOf(%s)))))") % (
                           typed(HANDLES), typed(STORED), messages)
    explicit = "explicitCastExpr(%s, hasType(%s), hasSourceExpression(ignoringParenImpCasts(%s)))" % (
        where, narrow, explicit_source)
    return "set output diag\nm %s\nm %s\n" % (implicit, explicit)


FOUND = re.compile(r'^(\S+?):(\d+):(\d+): note: "root" binds here')
ERROR = re.compile(r'^\S+:\d+:\d+: (?:fatal )?error: ')


def run_query(query_file, args):
    """The finds, as (file, line, column, code), and the parse errors."""
    out = subprocess.run(["clang-query", "-f", query_file] + args, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True)
    lines = out.stdout.splitlines()
    found = []
    for i, line in enumerate(lines):
        m = FOUND.match(line)
        if m:
            code = lines[i + 1].strip() if i + 1 < len(lines) else ""
            found.append((m.group(1), int(m.group(2)), int(m.group(3)), code))
    errors = [line for line in out.stderr.splitlines() if ERROR.match(line)]
    return found, errors


def sources(build, tree):
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    top = os.path.join(ROOT, tree) + os.sep
    chosen = {}
    for e in entries:
        path = os.path.normpath(os.path.join(e["directory"], e["file"]))
        if not path.startswith(top) or not path.endswith(".cpp"):
            continue
        # The normal build's command: the sanitized copy parses the same code.
        if path in chosen and "-fsanitize" in e.get("command", " ".join(e.get("arguments", []))):
            continue
        chosen[path] = e
    return chosen


def check(build, jobs, tree):
    if not shutil.which("clang-query"):
        print("check_narrowing: clang-query not found (Debian package clang-tools; ./setup.sh installs it)")
        return 2
    chosen = sources(build, tree)
    if not chosen:
        print("check_narrowing: no %s/ source in %s/compile_commands.json" % (tree, build))
        return 2
    found, errors = set(), []
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "compile_commands.json"), "w") as f:
            json.dump(list(chosen.values()), f)
        query_file = os.path.join(tmp, "narrowing.query")
        with open(query_file, "w") as f:
            f.write(query(os.path.join(ROOT, tree) + "/"))
        files = sorted(chosen)
        # Some twenty files a call: each call loads the database once. (A
        # precompiled header does not help: the matchers walk every
        # declaration it holds, which costs more than parsing them.)
        extra = ["--extra-arg=-Wno-unknown-warning-option", "--extra-arg=-Wno-everything"]
        calls = [["-p", tmp] + extra + files[i:i + 20] for i in range(0, len(files), 20)]
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            for batch_found, batch_errors in pool.map(lambda args: run_query(query_file, args), calls):
                found.update(batch_found)
                errors += batch_errors
    for path, line, col, code in sorted(found):
        print("%s:%d:%d: narrowed: %s" % (os.path.relpath(path, ROOT), line, col, code))
    for e in errors[:20]:
        print("check_narrowing: a source did not parse: " + e)
    print("check_narrowing: %d source(s), %d narrowing(s)%s" % (
        len(chosen), len(found), ", %d parse error(s)" % len(errors) if errors else ""))
    return 2 if errors else 1 if found else 0


SELF_TEST = r'''
#include <cstdint>
typedef uintptr_t HWND; typedef intptr_t LRESULT; typedef uintptr_t WPARAM; typedef intptr_t LPARAM;
typedef uintptr_t DWORD_PTR;
#define LISTVIEW_GETSELECTED 0xF11C
#define LISTVIEW_GETITEMCOUNT 0xF11A
LRESULT Send(HWND, unsigned, WPARAM, LPARAM);
void Take(int);
struct Info { DWORD_PTR dwAddData; };
void f(HWND h, WPARAM w, Info info) {
    int a = Send(h, LISTVIEW_GETITEMCOUNT, 0, 0);                    // FOUND implicit
    int b = static_cast<int>(Send(h, LISTVIEW_GETITEMCOUNT, 0, 0));  // a count
    int c = static_cast<int>(Send(h, LISTVIEW_GETSELECTED, 0, 0));   // FOUND a row handle
    LRESULT row = Send(h, LISTVIEW_GETSELECTED, 0, 0);
    Take(static_cast<int>(row));                                     // FOUND a stored answer
    const LRESULT kept = Send(h, LISTVIEW_GETSELECTED, 0, 0);
    Take(static_cast<int>(kept));                                    // FOUND a stored answer
    Take(static_cast<int>(w));                                       // a parameter
    Take(static_cast<int>(h));                                       // FOUND a handle
    int* p = nullptr;
    Take(static_cast<int>(reinterpret_cast<intptr_t>(p)));           // FOUND a pointer
    Take(static_cast<int>(reinterpret_cast<long>(p)));               // FOUND a pointer
    Take(h);                                                         // FOUND implicit
    Take(static_cast<int>(info.dwAddData));                          // a number kept as add data
    bool ok = h;                                                     // a test
    LRESULT copy = row;                                              // not narrowed
    (void)a; (void)b; (void)c; (void)ok; (void)copy;
}
'''


def self_test():
    if not shutil.which("clang-query"):
        print("check_narrowing: clang-query not found")
        return 2
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "cases.cpp")
        with open(source, "w") as f:
            f.write(SELF_TEST)
        query_file = os.path.join(tmp, "narrowing.query")
        with open(query_file, "w") as f:
            f.write(query(tmp + "/"))
        finds, errors = run_query(query_file, [source, "--", "-std=c++17"])
        found = {line for _, line, _, _ in finds}
    if errors:
        print("check_narrowing self-test: the cases did not parse: %s" % errors[0])
        return 1
    want = {n + 1 for n, text in enumerate(SELF_TEST.split("\n")) if "// FOUND" in text}
    if found != want:
        print("check_narrowing self-test: found lines %s, want %s" % (sorted(found), sorted(want)))
        return 1
    print("check_narrowing self-test: %d cases found, the allowed ones not" % len(want))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--tree", default="app", help="the folder under the checkout to check (default app)")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    return self_test() if args.self_test else check(os.path.abspath(args.build), args.jobs, args.tree.strip("/"))


if __name__ == "__main__":
    sys.exit(main())
