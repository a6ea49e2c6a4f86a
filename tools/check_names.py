#!/usr/bin/env python3
"""Lists, per numbered section of a design document, the names it gives that the
source tree never spells out.

usage: check_names.py DOC.md SECTION_PREFIX... [--src DIR] [--skip 8.111,8.112]
  SECTION_PREFIX like 7 (every section 7.x) or 9.123 (one section).

A name is read from the sections' interface lists, data models and algorithms:
every `backticked` identifier there. It counts as present when the identifier
occurs in a C/C++ source or header of the tree outside comments and string
literals (tests excluded): a name only used, never defined, would not link, so
presence in code is what this checks. Message and notification numbers (names in
capitals) are left aside unless --constants is given: controls define them under
their own names and their tests check the numbers. Exit status 1 when anything
is missing.
"""
import argparse, os, re, sys

HEAD_RE = re.compile(r'^# Part (\d+)\.(\d+): (.*)$')
KEEP = ('Interfaces', 'Data model', 'Algorithms')
IDENT = re.compile(r'`([A-Za-z_][A-Za-z0-9_]*)`')


def sections(doc):
    cur, sect, out = None, None, {}
    for line in open(doc, encoding='utf-8'):
        m = HEAD_RE.match(line)
        if m:
            cur = f'{m.group(1)}.{m.group(2)}'
            out[cur] = {'title': m.group(3), 'names': []}
            sect = None
            continue
        if line.startswith('# '):
            cur = None
            continue
        if cur is None:
            continue
        if line.startswith('**'):
            sect = line.strip('*\n ')
            continue
        if sect in KEEP:
            for n in IDENT.findall(line):
                if len(n) > 2 and not n.startswith('MSG_') and n not in out[cur]['names']:
                    out[cur]['names'].append(n)
    return out


STRIP = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
WORD = re.compile(r'[A-Za-z_][A-Za-z0-9_]*')


def source_words(src):
    words = set()
    for top in ('app', 'toolkit', 'include', 'backend', 'platform'):
        for root, _, files in os.walk(os.path.join(src, top)):
            for f in files:
                if f.endswith(('.c', '.cc', '.cpp', '.h', '.hpp')):
                    text = open(os.path.join(root, f), encoding='utf-8', errors='replace').read()
                    words.update(WORD.findall(STRIP.sub(' ', text)))
    return words


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('doc')
    ap.add_argument('prefixes', nargs='+')
    ap.add_argument('--src', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    ap.add_argument('--skip', default='')
    ap.add_argument('--constants', action='store_true')
    a = ap.parse_args()
    skip = {s for s in a.skip.split(',') if s}
    words = source_words(a.src)
    missing_total = 0
    for num, sec in sections(a.doc).items():
        if num in skip or not any(num == p or num.startswith(p + '.') for p in a.prefixes):
            continue
        names = [n for n in sec['names'] if a.constants or not re.fullmatch(r'[A-Z0-9_]+', n)]
        missing = [n for n in names if n not in words]
        missing_total += len(missing)
        status = 'ok' if not missing else 'missing ' + ' '.join(missing)
        print(f'{num} {sec["title"]}: {len(names)} names, {status}')
    print(f'{missing_total} missing')
    return 1 if missing_total else 0


if __name__ == '__main__':
    sys.exit(main())
