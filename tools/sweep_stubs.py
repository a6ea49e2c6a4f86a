#!/usr/bin/env python3
"""Lists the functions whose body does nothing: empty, or one constant
returned whatever the arguments.

usage: sweep_stubs.py [DIR...] [--src ROOT] [--doc DOC.md...] [--chapter REGEX]
                      [--markdown] [--kept FILE]
  DIR      folders under ROOT to read (default: toolkit include backend platform)
  --doc    documents whose numbered chapters are searched for each name: the
           chapters that give the name in backticks are printed next to it
  --chapter the regex of a chapter heading, with the chapter's number as its
           first group (default: "# WORD N.M: title")
  --kept   a file of "name<TAB>why" lines: functions known to be meant so;
           each is printed with its reason, and the exit status counts only
           the others and the lines whose function now does something
  --markdown  one table row a function instead of plain lines

A body counts as doing nothing when, with comments removed, it is empty, or
it holds nothing but casts of arguments to void and one `return X;` where X
is a literal, nullptr, true/false, a name in capitals (a constant) or a
negated one, or branches that all return the same such constant. The back
end's route to a test's own answers (SC_ROUTE) is not counted as doing
something. Functions are read by their shape (a parameter list followed by
a body at namespace or class level); lambdas and bodies of statements are
not functions. Exit status 1 when a function is listed that is not kept, or
a kept one does something now.
"""
import argparse, os, re, sys

DEFAULT_DIRS = ('toolkit', 'include', 'backend', 'platform')
CHAPTER = r'^# \w+ (\d+\.\d+): .*$'
NOT_FUNCS = {'if', 'for', 'while', 'switch', 'catch', 'return', 'sizeof', 'alignof', 'decltype',
             'static_assert', 'defined', 'noexcept', 'alignas', 'operator'}
CONST = re.compile(r'^-?\s*(?:\(\s*[A-Za-z_][\w:\s\*]*\)\s*)?'
                   r'(?:0[xX][0-9A-Fa-f]+[uUlL]*|\d+(?:\.\d*)?[uUlLfF]*|nullptr|NULL|true|false|TRUE|FALSE|'
                   r'[A-Z][A-Z0-9_]*|k[A-Z][A-Za-z0-9_]*|\'(?:\\.|[^\'])\'|"[^"]*"|\{\s*\})$')


TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|(?<![\w])\'(?:\\.|[^\'\\\n])*\'',
                    re.S)


def blank(text, strings=True):
    """Comments (and, with strings, string contents) replaced by spaces,
    keeping line breaks and the quotes, so that positions and line numbers
    stay."""
    def repl(m):
        t = m.group(0)
        if t.startswith('//') or t.startswith('/*') or t.startswith('R"'):
            return re.sub(r'[^\n]', ' ', t)
        if not strings:
            return t
        return t[0] + re.sub(r'[^\n]', ' ', t[1:-1]) + t[-1]
    return TOKENS.sub(repl, text)


def strip_preprocessor(text):
    return re.sub(r'^[ \t]*#(?:[^\n]*\\\n)*[^\n]*', lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text, flags=re.M)


def matching(text, i, open_c, close_c):
    depth = 0
    for j in range(i, len(text)):
        if text[j] == open_c:
            depth += 1
        elif text[j] == close_c:
            depth -= 1
            if depth == 0:
                return j
    return len(text) - 1


HEAD_TAIL = re.compile(r'\)\s*((?:const|override|final|noexcept(?:\([^)]*\))?|volatile|&|&&|->\s*[\w:<>\*&\s,]+?)\s*)*$')


def function_name(head):
    """The name of the function whose header ends head (just before its '{'),
    or None when head is not a function header."""
    m = HEAD_TAIL.search(head)
    if not m:
        # a constructor's initialiser list: "X::X(...) : a(1), b{2}"
        ctor = re.search(r'([~\w:]+)\s*\([^()]*\)\s*:\s*[\w\s,(){}.:\-\*&]*\)\s*$', head)
        return ctor.group(1).split('::')[-1] if ctor else None
    close = m.start()
    depth, j = 0, close
    while j >= 0:
        if head[j] == ')':
            depth += 1
        elif head[j] == '(':
            depth -= 1
            if depth == 0:
                break
        j -= 1
    if j < 0:
        return None
    before = head[:j].rstrip()
    nm = re.search(r'(~?[A-Za-z_]\w*(?:\s*::\s*~?[A-Za-z_]\w*)*)$', before)
    if not nm:
        return None
    name = re.sub(r'\s+', '', nm.group(1))
    last = name.split('::')[-1]
    if last in NOT_FUNCS:
        return None
    prefix = before[:nm.start()].rstrip()
    # "x = f(...) {" and "return f(...)" are not headers; "]" ends a lambda's capture
    if prefix.endswith(('=', ',', '(', 'return', ']', '.', '->', '?', ':')) and not prefix.endswith('::'):
        return None
    if not prefix and '::' not in name:
        return None  # a call statement, or a macro expansion line
    return name


def scan(path, text):
    """(name, line, body) for every function body at namespace or class level."""
    clean = strip_preprocessor(blank(text))
    bare = strip_preprocessor(blank(text, strings=False))
    found = []

    def walk(start, end):
        i, seg = start, start
        while i < end:
            c = clean[i]
            if c == ';' or c == '}':
                seg = i + 1
            elif c == '{':
                head = clean[seg:i]
                close = matching(clean, i, '{', '}')
                name = function_name(head.strip())
                if name and not re.search(r'\b(?:enum|union)\b', head):
                    found.append((name, clean.count('\n', 0, i) + 1, bare[i + 1:close], clean[i + 1:close]))
                elif re.search(r'\b(?:namespace|class|struct)\b[^=(]*$', head) or re.search(r'extern\s+"', head):
                    walk(i + 1, close)
                i = close
                seg = close + 1
            i += 1

    walk(0, len(clean))
    return found


def verdict(body):
    """'empty', 'returns X', or None when the body does something."""
    b = ' '.join(body.split())
    # The back end's route to a test's own answers is not the product's answer.
    b = re.sub(r'^SC_ROUTE\s*\([^;]*\)\s*;', '', b).strip()
    b = re.sub(r'\(void\)\s*\w+\s*;', '', b)
    b = re.sub(r'\bstatic_cast<void>\(\s*\w+\s*\)\s*;', '', b).strip()
    if not b:
        return 'empty'
    m = re.fullmatch(r'return\s+(.+?)\s*;', b)
    if m and CONST.match(m.group(1).strip()):
        return 'returns ' + m.group(1).strip()
    if b == 'return;':
        return 'empty'
    # Branches that all end in the same constant: the tests decide nothing.
    rest, i, out = b, 0, []
    while i < len(rest):
        m = re.match(r'(?:else\s+)?if\s*\(', rest[i:])
        if m:
            depth, j = 0, i + m.end() - 1
            while j < len(rest):
                depth += rest[j] == '('
                depth -= rest[j] == ')'
                if depth == 0:
                    break
                j += 1
            i = j + 1
            continue
        out.append(rest[i])
        i += 1
    stmts = [t.strip() for t in re.split(r';', re.sub(r'\belse\b|[{}]', ' ', ''.join(out))) if t.strip()]
    values = {re.fullmatch(r'return\s+(.+)', t).group(1).strip() if re.fullmatch(r'return\s+(.+)', t) else None
              for t in stmts}
    if len(stmts) > 1 and len(values) == 1 and None not in values and CONST.match(next(iter(values))):
        return 'returns ' + next(iter(values)) + ' on every branch'
    return None


def chapters(docs, heading):
    head = re.compile(heading)
    out = []
    for doc in docs:
        num, lines = None, []
        for line in open(doc, encoding='utf-8'):
            m = head.match(line)
            if m:
                if num:
                    out.append((num, ''.join(lines)))
                num, lines = m.group(1), []
            elif num:
                lines.append(line)
        if num:
            out.append((num, ''.join(lines)))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('dirs', nargs='*', default=list(DEFAULT_DIRS))
    ap.add_argument('--src', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    ap.add_argument('--doc', nargs='*', default=[])
    ap.add_argument('--chapter', default=CHAPTER)
    ap.add_argument('--kept')
    ap.add_argument('--markdown', action='store_true')
    a = ap.parse_args()
    kept = {}
    if a.kept:
        for line in open(a.kept, encoding='utf-8'):
            if line.strip() and not line.startswith('#'):
                name, _, why = line.rstrip('\n').partition('\t')
                kept[name.strip()] = why.strip()
    docs = chapters(a.doc, a.chapter)
    rows = []
    for top in a.dirs:
        for root, _, files in os.walk(os.path.join(a.src, top)):
            for f in sorted(files):
                if not f.endswith(('.c', '.cc', '.cpp', '.h', '.hpp')):
                    continue
                path = os.path.join(root, f)
                text = open(path, encoding='utf-8', errors='replace').read()
                for name, line, body, clean in scan(path, text):
                    v = verdict(body)
                    if v:
                        rel = os.path.relpath(path, a.src)
                        short = name.split('::')[-1]
                        where = [n for n, t in docs if '`' + short + '`' in t]
                        rows.append((short, rel, line, v, where, kept.get(short) or kept.get(name)))
    rows.sort(key=lambda r: (r[1], r[2]))
    if a.markdown:
        print('| function | file | chapter | body | kept because |')
        print('|---|---|---|---|---|')
    for name, rel, line, v, where, why in rows:
        chap = ', '.join(where) if where else '-'
        if a.markdown:
            print(f'| `{name}` | {rel}:{line} | {chap} | {v} | {why or ""} |')
        else:
            print(f'{rel}:{line}: {name}: {v} [{chap}]' + (f' (kept: {why})' if why else ''))
    open_rows = [r for r in rows if not r[5]]
    found = {r[0] for r in rows}
    stale = sorted(k for k in kept if k.split('::')[-1] not in found)
    for name in stale:
        print(f'kept, but no longer does nothing: {name}', file=sys.stderr)
    print(f'{len(rows)} functions do nothing, {len(open_rows)} not kept', file=sys.stderr)
    return 1 if open_rows or stale else 0


if __name__ == '__main__':
    sys.exit(main())
