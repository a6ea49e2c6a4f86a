#!/usr/bin/env python3
"""Counts the form plumbing the sheet kit has verbs for, outside app/kit.

    python3 tools/form_plumbing.py [ROOT] [--files a.cpp b.cpp ...]

ROOT is a tree holding app/ (default: the repository). Each count names
lines a sheet writes by hand where the kit has a verb or a slot for them:

  setmaxlen      SLEDIT_SETMAXLEN sent by a sheet (bindings and rows limit their edits)
  row_helpers    local constexpr functions that make a SheetCtrl (gui_field_row, gui_title_row, gui_field...)
  void_adapters  record read/write/asking functions taking the record as void* (form_record<Read, Write>)
  option_loops   for-loops over an OptionRow table adding combobox items (gui_ctrl_fill)
  swallow_rows   SheetMessage rows that only swallow a message (gui_sheet_swallow or a handler
                 that only answers 0): the kit answers MSG_PAGE_COMMAND, .ignores(), BACK_NONE
  page_command   of which MSG_PAGE_COMMAND
  showpage_rows  {MSG_SHOWPAGE, ...} rows (on_show(HWND, bool))
  showpage_fixes procedures that rewrite the kit's answer to MSG_SHOWPAGE (answers_showpage)
  lookup_pairs   a control looked up into a variable and checked with gui_window_valid within 3 lines
  lookup_send    of which the check only sends the control a message (gui_ctrl_send)
  lookup_rect    of which the control is measured or moved (gui_ctrl_rect, gui_ctrl_move)
  row_height     copies of the list row height (gui_list_row_height)
  result_cases   `case 0x2000..` rows of switches from result code to message (ResultRow tables)
  box_kinds      local message-box kind constants (BOX_INFO, BOX_ERROR...)
  caption_rule   headers defining the caption id rule (id + 256) again

With --files, prints for each file its lines and the lines of the spans
above (its plumbing), and their share.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def sources(root):
    for folder, _, names in os.walk(os.path.join(root, "app")):
        rel = os.path.relpath(folder, root)
        if rel == os.path.join("app", "kit") or rel.startswith(os.path.join("app", "kit") + os.sep):
            continue
        for n in sorted(names):
            if n.endswith((".cpp", ".h")):
                yield os.path.join(folder, n)


def span(lines, i):
    """The lines of the definition starting at line i, to its closing brace."""
    depth, seen = 0, False
    for j in range(i, len(lines)):
        depth += lines[j].count("{") - lines[j].count("}")
        seen = seen or "{" in lines[j]
        if seen and depth <= 0:
            return list(range(i, j + 1))
        if not seen and lines[j].rstrip().endswith(";"):
            return [i]
    return [i]


def scope_uses(lines, i, var):
    """Each use of var after line i to the end of its block: the call it is
    the first argument of ("mg_SendMessage(" ...), or "" for another use."""
    uses, depth = [], 0
    use = re.compile(r"(\w+\()?\s*\b" + re.escape(var) + r"\b")
    for j in range(i, len(lines)):
        line = lines[j]
        if j == i:
            line = line[line.index("=") + 1:]
            line = line[line.index(")") + 1:] if ")" in line else ""
        for m in use.finditer(line):
            uses.append(m.group(1) or "")
        depth += lines[j].count("{") - lines[j].count("}")
        if depth < 0:
            break
    return uses


ROW_HELPER = re.compile(r"^\s*(inline\s+)?constexpr SheetCtrl \w+\(")
VOID_ADAPTER = re.compile(r"^\s*(static\s+)?int \w+\((HWND\s*\w*,\s*)?(const\s+)?void\s*\*\s*\w*\)")
OPTION_LOOP = re.compile(r"for \(const OptionRow&")
SWALLOW_ROW = re.compile(r"\{(MSG_\w+),\s*([\w:]+)\}")
ZERO_HANDLER = re.compile(r"LRESULT (\w+)\(HWND[^)]*\)\s*\{\s*return 0;\s*\}")
SHOWPAGE_FIX = re.compile(r"message == MSG_SHOWPAGE \?")
LOOKUP = re.compile(r"(?:HWND|auto)\s+(\w+)\s*=\s*(?:gui_sheet_ctrl|mg_GetDlgItem)\(")
ROW_HEIGHT = re.compile(r"\* 3 / 2 : \w+ \* 2")
RESULT_CASE = re.compile(r"case 0x2000", re.I)
BOX_KIND = re.compile(r"constexpr DWORD k\w*(Box|Information|Error|Warning)\w*\s*=\s*(0x[0-9a-fA-F]+|\d+)")
CAPTION_RULE = re.compile(r"(\w+\s*=\s*256,.*(caption|plus this|its id))|(_TITLE\s*=\s*\w+\s*\+\s*256)")


def count_file(path):
    text = open(path, encoding="utf-8").read()
    lines = text.split("\n")
    counts = {k: 0 for k in KEYS}
    plumbing = set()
    zero = set(ZERO_HANDLER.findall(text))
    for i, line in enumerate(lines):
        if "SLEDIT_SETMAXLEN" in line:
            counts["setmaxlen"] += 1
            plumbing.add(i)
        if ROW_HELPER.search(line):
            counts["row_helpers"] += 1
            plumbing.update(span(lines, i))
        if VOID_ADAPTER.search(line) and line.rstrip().endswith(("{", "}")):
            counts["void_adapters"] += 1
            plumbing.add(i)
        if OPTION_LOOP.search(line) and any("COMBOBOX_ADDITEM" in l for l in lines[i:i + 4]):
            counts["option_loops"] += 1
            plumbing.update(range(i, min(i + 3, len(lines))))
        for message, handler in SWALLOW_ROW.findall(line):
            if handler == "gui_sheet_swallow" or handler in zero:
                counts["swallow_rows"] += 1
                counts["page_command"] += message == "MSG_PAGE_COMMAND"
                plumbing.add(i)
            if message == "MSG_SHOWPAGE":
                counts["showpage_rows"] += 1
                plumbing.add(i)
        if SHOWPAGE_FIX.search(line):
            counts["showpage_fixes"] += 1
            plumbing.add(i)
        m = LOOKUP.search(line)
        if m:
            var = m.group(1)
            check = re.compile(r"gui_window_valid\(" + re.escape(var) + r"\)")
            for j in range(i, min(i + 4, len(lines))):
                if not check.search(lines[j]):
                    continue
                counts["lookup_pairs"] += 1
                plumbing.update((i, j))
                uses = [u for u in scope_uses(lines, i, var) if not re.match(r"gui_window_valid\(", u)]
                if uses and all(re.match(r"(mg_SendMessage|mg_PostMessage|mg_SendNotifyMessage)\(", u) for u in uses):
                    counts["lookup_send"] += 1
                elif any(re.match(r"(mg_MoveWindow|mg_GetWindowRect|mg_GetClientRect)\(", u) for u in uses):
                    counts["lookup_rect"] += 1
                break
        if ROW_HEIGHT.search(line):
            counts["row_height"] += 1
            plumbing.add(i)
        if RESULT_CASE.search(line):
            counts["result_cases"] += 1
            plumbing.add(i)
        if BOX_KIND.search(line):
            counts["box_kinds"] += 1
            plumbing.add(i)
        if path.endswith(".h") and CAPTION_RULE.search(line):
            counts["caption_rule"] += 1
    n = len(lines) - (1 if text.endswith("\n") else 0)
    return counts, n, len(plumbing)


KEYS = ["setmaxlen", "row_helpers", "void_adapters", "option_loops", "swallow_rows", "page_command",
        "showpage_rows", "showpage_fixes", "lookup_pairs", "lookup_send", "lookup_rect", "row_height",
        "result_cases", "box_kinds", "caption_rule"]


def main(argv):
    root = ROOT
    files = []
    if argv and not argv[0].startswith("--"):
        root = argv.pop(0)
    if argv and argv[0] == "--files":
        files = argv[1:]
    total = {k: 0 for k in KEYS}
    where = {k: set() for k in KEYS}
    for path in sources(root):
        counts, _, _ = count_file(path)
        for k in KEYS:
            total[k] += counts[k]
            if counts[k]:
                where[k].add(path)
    for k in KEYS:
        print(f"{k:15} {total[k]:5}  in {len(where[k])} files")
    kit = os.path.join(root, "app", "kit")
    sizes = [(sum(1 for _ in open(os.path.join(kit, n), encoding="utf-8")), n)
             for n in os.listdir(kit) if n.endswith((".cpp", ".h"))]
    biggest = max(sizes)
    print(f"{'largest_kit':15} {biggest[0]:5}  {biggest[1]}")
    for f in files:
        path = f if os.path.isabs(f) else os.path.join(root, f)
        if not os.path.exists(path):
            print(f"{f}: missing")
            continue
        _, n, p = count_file(path)
        print(f"{f}: {n} lines, {p} plumbing ({100 * p // max(n, 1)}%)")


if __name__ == "__main__":
    main(sys.argv[1:])
