#!/usr/bin/env python3
"""Lists, per numbered chapter of a design document, the names it gives that the
source tree never spells out.

usage: check_names.py DOC.md CHAPTER_PREFIX... [--src DIR] [--skip 8.111,8.112]
                      [--chapter REGEX] [--constants]
  CHAPTER_PREFIX like 7 (every chapter 7.x) or 9.123 (one chapter).
  --chapter  the regex of a chapter's heading: group 1 its number, group 2
             its title (default: "# WORD N.M: title", whatever the word)

A name is read from the chapters' interface lists, data models and algorithms:
every `backticked` identifier there. It counts as present when the identifier
occurs in a C/C++ source or header of the tree outside comments and string
literals (tests excluded): a name only used, never defined, would not link, so
presence in code is what this checks. A name in lower case that the code holds
as a whole string literal counts too: it is a key the code reads by name (a
configuration key, a colour or metric name, a counter row's name). Message and
notification numbers (names in capitals) are left aside unless --constants is
given: controls define them under their own names and their tests check the
numbers. Exit status 1 when anything is missing.
"""
import argparse, os, re, sys

CHAPTER = r'^# \w+ (\d+\.\d+): (.*)$'
KEEP = ('Interfaces', 'Data model', 'Algorithms')
IDENT = re.compile(r'`([A-Za-z_][A-Za-z0-9_]*)`')


def chapters(doc, heading=CHAPTER):
    head = re.compile(heading)
    cur, sect, out = None, None, {}
    for line in open(doc, encoding='utf-8'):
        m = head.match(line)
        if m:
            cur = m.group(1)
            out[cur] = {'title': m.group(2), 'names': []}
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
COMMENTS = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
WORD = re.compile(r'[A-Za-z_][A-Za-z0-9_]*')
KEY = re.compile(r'"([a-z_][A-Za-z0-9_]*)"')


def source_words(src):
    """The identifiers of the code, and the keys it holds as string literals."""
    words, keys = set(), set()
    for top in ('app', 'toolkit', 'include', 'backend', 'platform'):
        for root, _, files in os.walk(os.path.join(src, top)):
            for f in files:
                if f.endswith(('.c', '.cc', '.cpp', '.h', '.hpp')):
                    text = open(os.path.join(root, f), encoding='utf-8', errors='replace').read()
                    words.update(WORD.findall(STRIP.sub(' ', text)))
                    keys.update(KEY.findall(COMMENTS.sub(' ', text)))
    return words, keys


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('doc')
    ap.add_argument('prefixes', nargs='+')
    ap.add_argument('--src', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    ap.add_argument('--skip', default='')
    ap.add_argument('--constants', action='store_true')
    ap.add_argument('--chapter', default=CHAPTER)
    a = ap.parse_args()
    skip = {s for s in a.skip.split(',') if s}
    words, keys = source_words(a.src)
    missing_total = 0
    for num, sec in chapters(a.doc, a.chapter).items():
        if num in skip or not any(num == p or num.startswith(p + '.') for p in a.prefixes):
            continue
        names = [n for n in sec['names'] if a.constants or not re.fullmatch(r'[A-Z0-9_]+', n)]
        missing = [n for n in names if n not in words and not (n[0].islower() and n in keys)]
        missing_total += len(missing)
        status = 'ok' if not missing else 'missing ' + ' '.join(missing)
        print(f'{num} {sec["title"]}: {len(names)} names, {status}')
    print(f'{missing_total} missing')
    return 1 if missing_total else 0


if __name__ == '__main__':
    sys.exit(main())
