#!/usr/bin/env python3
"""The printed control tables against the controls the sheet walks make.

A design document prints, per section, tables of the controls a sheet
creates: id, class, style word, extended style word, layout key, and beside
some of them the colours they are drawn in. This tool reads those tables
and compares them with what the sheet walks made (tests/app_support/
control_dump.h: every control of every walked view, at both screens, in
BUILD/control_dump/*.tsv).

usage:
  check_controls.py extract DOC.md... [-o tools/control_tables.txt]
      the tables of the documents, one control a line (the committed copy
      the build's test reads: the documents are not part of the checkout)
  check_controls.py compare TABLES DUMP_DIR [--kept tools/control_tables_kept.txt] [-v] [--reach]
      every printed control the walk made, field by field; exit 1 when a
      difference is not in the kept list (each kept one says why there) or
      a kept one no longer differs; --reach counts the views and sections
      the walks reached and names the printed controls no walk made
  check_controls.py --self-test

What is compared, for a control made under the layout section the table's
chapter names (the section of the table row that made it, or of the key a
sheet's own step looked up for it), or failing that by its printed key: the
class (letter case aside), the style word, the extended style word where the
table prints one (a table that prints it for some rows means 0 for the
others), and the colours the row prints for it: its text (normal, hilited,
disabled, selected) and its background. A made control of another key is
another sheet's, not the printed one. Rows the tables print in prose the
tool cannot read (ids worked out at run time, "the same pattern") are left
out; `extract -v` lists them.
"""
import argparse, os, re, sys

# A numbered chapter's heading, "# WORD N.M: title": a chapter runs to the next.
CHAPTER_RE = re.compile(r'^# \w+ (\d+\.\d+): (.*)$')
SEP_RE = re.compile(r'^\|[-| :]+\|\s*$')
HEX = r'0[xX][0-9a-fA-F]+'
NUM_RE = re.compile(r'(' + HEX + r'|\b\d+\b)')
QUOTED = re.compile(r'"([^"]*)"')
CLASSES = {c.lower(): c for c in (
    'static', 'button', 'combobox', 'sledit', 'mledit', 'listview', 'treeview', 'propsheet', 'trackbar',
    'containerbts', 'combine', 'listbox', 'progressbar', 'ipaddress', 'ipedit', 'monthcalendar', 'scrollview',
    'scrollwnd', 'timeline', 'timespin', 'daytimebar', 'segrate', 'itemlist', 'container', 'datetime',
    'coolbar', 'spinbox', 'scrollbar', 'textedit', 'medit')}
# The creation words are compared whole.
STATE_BITS = 0


def num(text):
    return int(text, 0)


def cells(line):
    parts = line.strip().strip('|').split('|')
    return [p.strip() for p in parts]


def roles(header):
    h = header.lower()
    out = set()
    if re.search(r'\bids?\b', h):
        own = re.search(r'\bids?\s*\(caption ids?\)', h) or re.search(r'\bvalue id', h)
        out.add('caption_id' if re.search(r'caption ids?\b', h) and not own else 'id')
    if 'key' in h and 'caption key' not in h:
        out.add('key')
    if 'class' in h or 'kind' in h or h in ('control', 'controls'):
        out.add('class')
    st = re.sub(r'ex-style|extended style', '', h)
    if 'style' in st:
        out.add('style')
    if 'ex-style' in h or 'extended style' in h:
        out.add('ex')
    return out


def class_of(text):
    for q in QUOTED.findall(text):
        if q.lower() in CLASSES:
            return q
    t = text.lower()
    for word in re.findall(r'[A-Za-z]+', text):
        if word.lower() in CLASSES and word.lower() not in ('static', 'button', 'container'):
            return word
    m = re.match(r'\s*(static|button|combobox|sledit)\b', t)
    if m:
        return m.group(1)
    if 'push button' in t or 'check box' in t or 'radio button' in t:
        return 'button'
    return None


def split_ex(text):
    """The style part and the extended style of a cell that may hold both."""
    m = re.search(r'(?:ex-style|extended style)\s*[:=]?\s*(' + HEX + r'|\d+)', text, re.I)
    ex = num(m.group(1)) if m else None
    style_part = text[:m.start()] if m else text
    return style_part, ex


HIDDEN_FOR_RE = re.compile(r'(' + HEX + r')\s*\(hidden\)\s*for\s+((?:"[^"]+"(?:,\s*|\s+and\s+)?)+)')
LABELLED_RE = re.compile(r'labelled "\w+": caption "static" \(style (' + HEX + r'), ex-style (' + HEX + r')\).*?'
                         r'\blist \(style (' + HEX + r'), ex-style (' + HEX + r')')


# The colours a row prints for its control, by what they colour: its text
# (fc_control_normal), its text when hilited, disabled or selected, its
# background, and its background element (bkc_control_normal). Each value is the nearest of the words naming a role before it
# (several for "a and b = value"); a role word of something else (a list's
# row or label colour, a pen, an element of its own) stops the look-back.
SYS_PIXELS = [(255, 0, 255), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128), (128, 128, 0),
              (128, 128, 128), (192, 192, 192), (0, 0, 255), (0, 255, 0), (0, 255, 255), (255, 0, 0), (255, 0, 255),
              (255, 255, 0), (255, 255, 255), (0, 0, 0)]
COLOUR_VALUE = re.compile(
    r'(?:RGB\s*\(\s*(\d{1,3}),\s*(\d{1,3}),\s*(\d{1,3})\s*\)'
    r'|RGB\s+(\d{1,3}),\s*(\d{1,3}),\s*(\d{1,3})'
    r'|(?<![\w)])\(\s*(\d{1,3}),\s*(\d{1,3}),\s*(\d{1,3})\s*\)'
    r'|(?:`?SysPixelIndex`?\s+entry|system pixel(?: value)?|system colour)\s+(\d{1,2})(?:\s*\((?:white|black|light grey)\))?'
    r'|\b(white|black)\b)', re.I)
COLOUR_ROLES = [
    (r'fc_control_normal', 'text'), (r'fc_control_hilite', 'hilite'), (r'fc_control_disabled', 'disabled'),
    (r'fc_control_selected', 'selected'), (r'background(?! element)', 'back'),
    (r'background element|bkc_control_normal', 'back_element'), (r'\btext\b', 'text'),
    (r'(?:window )?element 4\b', 'text'),
    # colours of something else than the control's text or background
    (r'highlight|selected-row|row colours?|label colou?r|colour words|element colou?r \d|pen\b|outline|frame|'
     r'bitmap|tip text|swatch|legend colou?r|curve|grid|rule\b|line\b', None)]


def colour_value(m):
    g = m.groups()
    for at in (0, 3, 6):
        if g[at] is not None:
            rgb = tuple(int(x) for x in g[at:at + 3])
            return rgb if all(v < 256 for v in rgb) else None
    if g[9] is not None:
        n = int(g[9])
        return SYS_PIXELS[n] if n < len(SYS_PIXELS) else None
    return (255, 255, 255) if g[10].lower() == 'white' else (0, 0, 0)


def colours_of(text, prev=None):
    """{role: (r, g, b)} of a table row's text; "same colour" repeats the
    previous row's text colour."""
    out = {}
    if re.search(r'\bsame colou?r\b', text, re.I) and prev and 'text' in prev:
        out['text'] = prev['text']
    last = 0
    for m in COLOUR_VALUE.finditer(text):
        value = colour_value(m)
        before = text[last:m.start()]
        last = m.end()
        if value is None:
            continue
        # "white text", "black text": the role follows the value.
        if m.group(11) and re.match(r'\s+text\b', text[m.end():], re.I):
            out['text'] = value
            continue
        found = []
        for pattern, role in COLOUR_ROLES:
            for r in re.finditer(pattern, before, re.I):
                found.append((r.start(), role))
        if not found:
            continue
        found.sort()
        nearest = found[-1][1]
        if nearest is None:
            continue
        # "fc_control_normal and fc_control_hilite = value": every element named since the last value.
        elements = [role for _, role in found if role in ('text', 'hilite', 'disabled', 'selected')
                    and re.search(r'fc_control', before)]
        for role in (elements if elements and nearest in elements else [nearest]):
            out[role] = value
    return out


def fmt_colours(colours):
    if not colours:
        return '-'
    return ','.join(f'{k}=#{r:02x}{g:02x}{b:02x}' for k, (r, g, b) in sorted(colours.items()))


def read_colours(text):
    if text in ('-', ''):
        return {}
    out = {}
    for part in text.split(','):
        k, v = part.split('=')
        out[k] = tuple(int(v[i:i + 2], 16) for i in (1, 3, 5))
    return out


def first_style(text):
    # Words in parentheses explain the word before them.
    m = re.search(HEX, text)
    return num(m.group(0)) if m else None


def parse_ids(text):
    """Main ids, caption ids; None when the ids are worked out at run time."""
    t = text.strip()
    if not t or t in ('-', '0'):
        return ([0] if t == '0' else []), []
    captions = [num(x) for x in re.findall(r'caption\s+(' + HEX + r'|\d+)', t)]
    t = re.sub(r'\(\s*caption[^)]*\)', '', t)
    m = re.match(r'^(' + HEX + r'|\d+)\s*(?:\.\.|to)\s*(' + HEX + r'|\d+)', t)
    if m:
        a, b = num(m.group(1)), num(m.group(2))
        if 0 < b - a < 64:
            return list(range(a, b + 1)), captions
        return None, captions
    if re.search(r'\+|\bN\b|\bi\b|\bk\b', t):
        return None, captions
    ids = [num(x) for x in re.findall(r'(?<![\w.])(' + HEX + r'|\d+)(?![\w.])', t)]
    # "21899, 21900, 21901": one control each (with as many keys).
    if re.fullmatch(r'\s*(?:(?:' + HEX + r'|\d+)\s*,\s*)+(?:' + HEX + r'|\d+)\s*', t):
        return ids, captions
    return ids[:1], captions


class Control:
    __slots__ = ('chapter', 'title', 'sections', 'id', 'cls', 'style', 'ex', 'key', 'line', 'colours')

    def __init__(self, **kw):
        for k in self.__slots__:
            setattr(self, k, kw.get(k))


def chapter_sections(lines):
    secs = []
    for line in lines:
        for m in re.finditer(r'(?:[Ll]ayout section:|[Ss]ection is|[Ss]ections?)\s+((?:"[^"]+"(?:,\s*|\s+and\s+|\s+or\s+)?)+)', line):
            for q in QUOTED.findall(m.group(1)):
                if q not in secs and q != 'commons':
                    secs.append(q)
    return secs


def tables(lines):
    i = 0
    while i + 1 < len(lines):
        if lines[i].startswith('|') and SEP_RE.match(lines[i + 1]):
            header = cells(lines[i])
            rows = []
            j = i + 2
            while j < len(lines) and lines[j].startswith('|'):
                rows.append((j, cells(lines[j])))
                j += 1
            yield i, header, rows
            i = j
        else:
            i += 1


def extract_doc(path, skipped):
    out = []
    text = open(path, encoding='utf-8').read().split('\n')
    starts = [(n, CHAPTER_RE.match(l)) for n, l in enumerate(text) if CHAPTER_RE.match(l)]
    for k, (start, m) in enumerate(starts):
        end = starts[k + 1][0] if k + 1 < len(starts) else len(text)
        body = text[start:end]
        stop = next((n for n, l in enumerate(body) if l.startswith('# ') and n), len(body))
        body = body[:stop]
        chapter, title = m.group(1), m.group(2)
        sections = chapter_sections(body)
        for at, header, rows in tables(body):
            rl = [roles(h) for h in header]
            if not any('id' in r for r in rl) or not any(('class' in r or 'style' in r) for r in rl):
                continue
            # A table with a column for it prints the word of every row (an
            # empty cell: 0); elsewhere only the rows that name it.
            printed_ex = any('ex' in r for r in rl)
            prev_key = None
            prev_colours = None
            for n, row in rows:
                if len(row) != len(header):
                    continue
                colours = colours_of(' | '.join(row), prev_colours)
                prev_colours = colours
                ids = caps = None
                valued = None
                classes = []
                key = cls = style = ex = None
                cap_key = None
                # "X; Y (hidden) for "a" and "b"": the word of the controls so named.
                hidden_words = {}
                # A labelled control's row prints its caption's word and its list's.
                lab = LABELLED_RE.search(' | '.join(row))
                labelled = tuple(num(x) for x in lab.groups()) if lab else None
                for cell, r in zip(row, rl):
                    if 'id' in r and ids is None:
                        ids, more = parse_ids(cell)
                        caps = (caps or []) + more
                        # "N, value M": the row's words are the value field's.
                        value = re.search(r'value\s+(' + HEX + r'|\d+)', cell)
                        if value and ids:
                            valued = (ids[0], num(value.group(1)))
                        if 'style' in r:  # "value id, style, ex-style"
                            ids = ids[:1]
                            nums = [num(x) for x in re.findall(HEX + r'|\b\d+\b', cell)]
                            if len(nums) >= 2:
                                style = nums[1]
                            if len(nums) >= 3:
                                ex = nums[2]
                        continue
                    if 'caption_id' in r:
                        nums = re.findall(r'(?<![\w.])(' + HEX + r'|\d+)(?![\w.])', cell)
                        q = QUOTED.findall(cell)
                        if nums:
                            caps = (caps or []) + [num(nums[0])]
                            cap_key = q[0] if q else None
                        continue
                    if 'key' in r and key is None and 'class' not in r:
                        if cell.startswith('(same key)') or cell.startswith('(same'):
                            key = prev_key
                        else:
                            q = QUOTED.findall(cell)
                            if len(q) == 1 and '..' not in cell:
                                key = q[0]
                            elif q:
                                key = q
                    if 'class' in r and cls is None:
                        cls = class_of(cell)
                        classes = [q for q in QUOTED.findall(cell) if q.lower() in CLASSES]
                    if 'key' in r and 'class' in r and key is None:
                        q = [x for x in QUOTED.findall(cell) if x.lower() not in CLASSES]
                        key = q[0] if q else None
                    if 'style' in r and style is None:
                        hw = HIDDEN_FOR_RE.search(cell)
                        if hw:
                            hidden_words = {q: num(hw.group(1)) for q in QUOTED.findall(hw.group(2))}
                        sp, e = split_ex(cell)
                        if 'ex' in r and e is None:
                            bare = QUOTED.sub('', re.sub(r'\([^)]*\)', '', sp))
                            # "0x4800020E with bit 0x100 cleared": one word.
                            bare = re.sub(r'with bits? (?:' + HEX + r'|\d+)(?: and (?:' + HEX + r'|\d+))? (?:cleared|set)', '', bare)
                            found = re.findall(r'(?<![\w.])(' + HEX + r'|\d+)(?![\w.])', bare)
                            if len(found) >= 2:
                                style, ex = num(found[0]), num(found[1])
                                continue
                        style = first_style(sp)
                        if e is not None:
                            ex = e
                    elif 'ex' in r and ex is None:
                        m2 = re.search(HEX + r'|\b\d+\b', cell)
                        if m2:
                            ex = num(m2.group(0))
                    elif 'ex' not in r and 'style' not in r:
                        _, e = split_ex(cell)
                        if e is not None and ex is None:
                            ex = e
                        m3 = re.search(r'(?<![-\w])style\s+(' + HEX + r')', cell)
                        if m3 and style is None and 'id' not in r:
                            style = num(m3.group(1))
                if ids is None:
                    skipped.append(f'{path}:{n + start + 1}: ids worked out at run time')
                    continue
                if re.search(r'\bnever created\b', ' '.join(row)):
                    skipped.append(f'{path}:{n + start + 1}: a key no sheet makes a control of')
                    continue
                if not ids:
                    continue
                if printed_ex and ex is None and style is not None:
                    ex = 0
                if valued:
                    main, val = valued
                    k0 = key if isinstance(key, str) else None
                    out.append(Control(chapter=chapter, title=title, sections=sections, id=main, cls=None, style=None,
                                       ex=None, key=k0, line=f'{os.path.basename(path)}:{n + start + 1}'))
                    out.append(Control(chapter=chapter, title=title, sections=sections, id=val, cls=cls, style=style,
                                       ex=ex, key=None, line=f'{os.path.basename(path)}:{n + start + 1}',
                                       colours=colours))
                    for cid in caps or []:
                        out.append(Control(chapter=chapter, title=title, sections=sections, id=cid, cls=None, style=None,
                                           ex=None, key=cap_key, line=f'{os.path.basename(path)}:{n + start + 1}'))
                    continue
                keys = key if isinstance(key, list) else None
                if keys is not None and len(keys) != len(ids):
                    key = keys[0] if len(ids) == 1 and '..' not in ' '.join(row) else None
                    keys = None
                if labelled:
                    cap_style, cap_ex, style, ex = labelled
                for x, cid in enumerate(ids):
                    k = keys[x] if keys else (key if len(ids) == 1 else None)
                    # "a", "b" | "static", "sledit" | 1, 2: a class each.
                    one = classes[x] if len(ids) > 1 and len(classes) == len(ids) else cls
                    out.append(Control(chapter=chapter, title=title, sections=sections, id=cid, cls=one,
                                       style=hidden_words.get(k, style),
                                       ex=ex if style is not None or cls else None, key=k,
                                       line=f'{os.path.basename(path)}:{n + start + 1}', colours=colours))
                for cid in caps or []:
                    out.append(Control(chapter=chapter, title=title, sections=sections, id=cid,
                                       cls='static' if labelled else None, style=cap_style if labelled else None,
                                       ex=cap_ex if labelled else None, key=cap_key,
                                       line=f'{os.path.basename(path)}:{n + start + 1}'))
                if not isinstance(key, list):
                    prev_key = key
    return out


def fmt(v):
    return '-' if v is None else (f'0x{v:08x}' if isinstance(v, int) else v)


def write_tables(controls, out):
    out.write('# Made by tools/check_controls.py extract from the design documents\' control tables: '
              'section(s), id, class, style, extended style, key, colours ("-": not printed). Do not edit.\n')
    last = None
    for c in controls:
        if c.title != last:
            out.write(f'\n= {c.title}\t{",".join(c.sections) or "-"}\n')
            last = c.title
        out.write(f'{c.id}\t{c.cls or "-"}\t{fmt(c.style)}\t{fmt(c.ex)}\t{c.key or "-"}\t{fmt_colours(c.colours)}\n')


def read_tables(path):
    out = []
    title = sections = None
    for line in open(path, encoding='utf-8'):
        line = line.rstrip('\n')
        if not line or line.startswith('#'):
            continue
        if line.startswith('= '):
            title, secs = line[2:].split('\t')
            sections = [] if secs == '-' else secs.split(',')
            continue
        i, cls, st, ex, key, colours = (line.split('\t') + ['-'])[:6]
        val = lambda v: None if v == '-' else int(v, 0)
        out.append(Control(chapter=None, title=title, sections=sections, id=int(i), cls=None if cls == '-' else cls,
                           style=val(st), ex=val(ex), key=None if key == '-' else key, line=None,
                           colours=read_colours(colours)))
    return out


MADE_COLOURS = ('text', 'hilite', 'disabled', 'selected', 'back', 'back_element')


class Made(tuple):
    """One made control: picture, section, id, class, style, ex, key, text
    (indexes 0..7, the dump's order), and the sheet's sections and the
    colours it draws with."""
    sheet_sections = ()
    colours = {}


def read_dump(folder, wanted=None):
    """The made controls (Made); only those of the wanted ids when given."""
    made = []
    ids = {str(i) for i in wanted} if wanted is not None else None
    for name in sorted(os.listdir(folder)):
        if not name.endswith('.tsv'):
            continue
        for line in open(os.path.join(folder, name), encoding='utf-8', errors='replace'):
            head = line.split('\t', 2)
            if len(head) < 3 or line.startswith('#') or (ids is not None and head[1] not in ids):
                continue
            f = line.rstrip('\n').split('\t')
            if len(f) < 8:
                continue
            m = Made((name[:-4], f[5], int(f[1]), f[2], int(f[3], 16), int(f[4], 16), f[6], f[7]))
            if len(f) >= 9:
                m.sheet_sections = tuple(x for x in f[8].split(',') if x)
            if len(f) >= 9 + len(MADE_COLOURS):
                m.colours = {k: tuple(int(v[i:i + 2], 16) for i in (1, 3, 5))
                             for k, v in zip(MADE_COLOURS, f[9:9 + len(MADE_COLOURS)]) if v.startswith('#')}
            made.append(m)
    return made


def hexcolour(rgb):
    return '#%02x%02x%02x' % rgb


def compare(printed, made):
    """Per printed control the walk made: its differences, and how many were compared.

    A made control's key is its table row's; one marked "~" is the layout
    key looked up as a sheet's own step made it: it finds the printed row,
    but is not held against it."""
    by_id = {}
    for m in made:
        by_id.setdefault(m[2], []).append(m)
    key_count = {}
    for c in printed:
        if c.key:
            key_count[c.key] = key_count.get(c.key, 0) + 1
    key_of = lambda m: m[6].lstrip('~')
    # A chapter that names another chapter's own section (the first it
    # names) speaks of that chapter's controls only where its own sections
    # made none of the id.
    homes = {}
    for c in printed:
        if c.sections:
            homes.setdefault(c.sections[0], set()).add(c.title)
    borrowed = lambda c, section: section != c.sections[0] and any(t != c.title for t in homes.get(section, ()))
    diffs = {}
    compared = set()
    for c in printed:
        cands = [m for m in by_id.get(c.id, []) if m[1] in c.sections]
        # A chapter that names no section (the controls pages share): by
        # the id alone, when the printed class is the made one's.
        if not c.sections and c.cls:
            cands = [m for m in by_id.get(c.id, []) if m[3].lower() == c.cls.lower()]
        if c.sections and any(not borrowed(c, m[1]) for m in cands):
            cands = [m for m in cands if not borrowed(c, m[1])]
        # A control a sheet's own step made where no key was looked up: by
        # the sections the sheet's rows come from.
        # (A printed row of no key takes one made from a key a step looked up.)
        if not cands:
            cands = [m for m in by_id.get(c.id, []) if (not m[6] or (not c.key and m[6].startswith('~')))
                     and any(x in c.sections for x in m.sheet_sections)]
        # Id 0 is every caption's: only the control of the printed key.
        if c.id == 0:
            cands = [m for m in cands if c.key and key_of(m) == c.key]
        if not cands and c.key and key_count.get(c.key) == 1:
            cands = [m for m in by_id.get(c.id, []) if key_of(m) == c.key]
        if not cands:
            continue
        # Rows of several sheets of one section share ids: the control of
        # the printed key when the walk knows which row made it.
        if c.key and any(key_of(m) == c.key for m in cands):
            cands = [m for m in cands if key_of(m) == c.key]
        # A control of another key is another sheet's control of the same
        # id, not the printed one made otherwise: a printed control made
        # under another key is one the walk did not make.
        if c.key:
            cands = [m for m in cands if not (m[6] and key_of(m) != c.key)]
            # A key printed once, made under a section the chapter does not
            # name (a second dialog of the chapter): the control of that id
            # and key.
            if not cands and key_count.get(c.key) == 1:
                cands = [m for m in by_id.get(c.id, []) if key_of(m) == c.key]
            if not cands:
                continue
        # A printed row without a key: a made control of its class, where
        # the section has one, is it; one of another class is another's.
        elif c.cls and any(m[3].lower() == c.cls.lower() for m in cands):
            cands = [m for m in cands if m[3].lower() == c.cls.lower()]
        ident = (c.title, c.id, c.key or '')
        compared.add(ident)
        for m in cands:
            found = []
            if c.cls and c.cls.lower() != m[3].lower():
                found.append(('class', c.cls, m[3]))
            if c.style is not None and (c.style ^ m[4]) & ~STATE_BITS:
                found.append(('style', fmt(c.style), fmt(m[4])))
            if c.ex is not None and c.ex != m[5]:
                found.append(('ex-style', fmt(c.ex), fmt(m[5])))
            for role, want in sorted((c.colours or {}).items()):
                got = m.colours.get(role)
                if got is not None and got != want:
                    found.append((role + ' colour', hexcolour(want), hexcolour(got)))
            for f in found:
                diffs.setdefault(ident, {}).setdefault(f, set()).add(m[0])
    return diffs, compared


# A kept line is a decision with the reason a user has; one that puts the
# decision off (to an owner, to another issue) is none, and fails.
# The field of a kept line for a printed control no sheet makes here, with
# the reason.
NOT_MADE = 'not made'
UNDECIDED = re.compile(r'^unsettled:|\bleft to\b', re.I)


def read_kept(path):
    kept = {}
    if path and os.path.exists(path):
        for line in open(path, encoding='utf-8'):
            if not line.strip() or line.startswith('#'):
                continue
            title, cid, field, why = line.rstrip('\n').split('\t', 3)
            kept[(title, int(cid), field)] = why
    return kept


def run_compare(args):
    printed = read_tables(args.tables)
    made = read_dump(args.dump, {c.id for c in printed}) if os.path.isdir(args.dump) else []
    if not made:
        print(f'check_controls: no controls in {args.dump}: run the sheet walks first')
        return 1
    diffs, compared = compare(printed, made)
    kept = read_kept(args.kept)
    bad = 0
    kept_seen = set()
    for (field_title, cid, field), why in sorted(kept.items()):
        if UNDECIDED.search(why):
            print(f'UNDECIDED: {field_title}: control {cid}: {field}: the kept line puts the decision off; mend the '
                  f'control or give the reason it is kept')
            bad += 1
    for (title, cid, key), fields in sorted(diffs.items()):
        for (field, want, got), pictures in sorted(fields.items()):
            k = (title, cid, field)
            mark = 'kept' if k in kept else 'DIFFERS'
            if k in kept:
                kept_seen.add(k)
            else:
                bad += 1
            if mark != 'kept' or args.verbose:
                print(f'{mark}: {title}: control {cid} {key}: {field} printed {want}, made {got}'
                      f' ({", ".join(sorted(pictures)[:3])}{"..." if len(pictures) > 3 else ""})')
    missed = {(c.title, c.id) for c in printed if (c.title, c.id, c.key or '') not in compared}
    stale = [
        k for k in kept if (k[2] == NOT_MADE and (k[0], k[1]) not in missed) or
        (k[2] != NOT_MADE and k not in kept_seen and any(c[0] == k[0] and c[1] == k[1] for c in compared))]
    for k in stale:
        what = 'IS MADE NOW' if k[2] == NOT_MADE else 'NO LONGER DIFFERS'
        print(f'{what}: {k[0]}: control {k[1]}: {k[2]}: remove it from the kept list')
    if args.by_chapter:
        for title in dict.fromkeys(c.title for c in printed):
            n = sum(1 for c in compared if c[0] == title)
            d = sum(1 for c in diffs if c[0] == title)
            print(f'chapter\t{title}\t{n} compared\t{d} differ')
    if args.reach:
        report_reach(printed, compared, args.dump, kept)
    open_ones = {(t, i, k) for (t, i, k), fields in diffs.items() if any((t, i, f[0]) not in kept for f in fields)}
    missed = [c for c in printed if (c.title, c.id, c.key or '') not in compared]
    reasoned = sum(1 for c in missed if (c.title, c.id, NOT_MADE) in kept)
    print(f'{len(compared)} printed controls compared, {len(diffs)} differ ({len(open_ones)} not kept); '
          f'{len(missed)} printed ones not made by any walked sheet ({reasoned} of them kept with the reason)')
    return 1 if bad or stale else 0


def reach_counts(folder):
    """What the walks reached: the layout sections their controls were made
    from, and the views dumped (a walk row's last view and each step on its
    way that changed the view, at each screen)."""
    sections, views = set(), 0
    for name in sorted(os.listdir(folder)):
        if not name.endswith('.tsv'):
            continue
        views += 1
        for line in open(os.path.join(folder, name), encoding='utf-8', errors='replace'):
            f = line.split('\t')
            if not line.startswith('#') and len(f) > 6 and f[5]:
                sections.add(f[5])
    return sections, views


LAYOUT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'guiRes', '40Res', 'conf',
                      '1920x1080.cfg')


def placed_sections(path=LAYOUT):
    """The layout sections with a key that places a control (a rectangle
    of some size besides the window's own); None without the layout. A
    section of captions alone (option names, messages) makes no control."""
    if not os.path.exists(path):
        return None
    out, section, sizes = set(), None, {}
    for line in open(path, encoding='latin-1'):
        line = line.strip()
        if line.startswith('[') and line.endswith(']'):
            section = line[1:-1]
            continue
        m = re.match(r'(\w+)_([wh])=(\d+)$', line)
        if section and m and not m.group(1).startswith('win_') and int(m.group(3)) > 0:
            sizes.setdefault((section, m.group(1)), set()).add(m.group(2))
            if sizes[(section, m.group(1))] == {'w', 'h'}:
                out.add(section)
    return out


def report_reach(printed, compared, folder, kept=None):
    kept = kept or {}
    sections, views = reach_counts(folder)
    wanted = {s for c in printed for s in c.sections}
    placed = placed_sections()
    if placed is not None:
        captions_only = wanted - placed - sections
        wanted -= captions_only
        if captions_only:
            print('reach: sections of captions alone (no control to make): ' + ', '.join(sorted(captions_only)))
    print(f'reach: {views} views dumped, {len(sections)} layout sections made controls; '
          f'{len(wanted & sections)} of the {len(wanted)} sections the tables name')
    for s in sorted(wanted - sections):
        print(f'reach: section {s} not reached')
    for title in dict.fromkeys(c.title for c in printed):
        missed = [c for c in printed if c.title == title and (c.title, c.id, c.key or '') not in compared]
        name = lambda c: f'{c.id}{" " + c.key if c.key else ""}'
        open_ones = [c for c in missed if (title, c.id, NOT_MADE) not in kept]
        if open_ones:
            print(f'reach: {title}: not made: ' + ', '.join(name(c) for c in open_ones))
        for c in missed:
            if (title, c.id, NOT_MADE) in kept:
                print(f'reach: {title}: not made, kept: {name(c)}: {kept[(title, c.id, NOT_MADE)]}')


def self_test():
    doc = '''# Chapter 1.1: A page

- Layout section "demo".

| key | class | id | style | notes |
|---|---|---|---|---|
| "ok" | primary push button | 4097 | | |
| "title" | "static" | 100 | 0x48000100, ex-style 32 | caption; text colour RGB (234, 234, 234) |
| (same key) | "combobox" | 0x4800 | 0x4800000B | same colour |
| "a" .. "c" | "static" | 200..202 | 0x48000000 | background the pixel of RGB 212, 212, 212 |
| "p", "q" | "button" | 500, 501 | 0x48004D0A; 0x40004D0A (hidden) for "q"; ex-style 0 | |

| id | class, style, ex-style | key | caption id, key |
|---|---|---|---|
| 300 | "button" 0x48000003 (check box), 0xF00000 | "en" | 301 "en_static" |

| Row key | Caption id | Value id, style, ex-style |
|---|---|---|
| "when" | 400 | 401, 0x48000000, 0xF10000 |
| "go" | 402 | 403, 0x48000F00, 0; "fc_control_normal" RGB (102, 102, 102), "fc_control_disabled" RGB (208, 208, 208) |

| Id | Key | Control |
|---|---|---|
| 600 (caption 601) | "preset" | a labelled "combobox": caption "static" (style 0x48000100, ex-style 0xf00000) on the left, list (style 0x4800000b, ex-style 0xf00000, caption "") in the rest |
'''
    import tempfile
    with tempfile.TemporaryDirectory() as d:
        p = os.path.join(d, 'doc.md')
        open(p, 'w').write(doc)
        got = extract_doc(p, [])
        rows = [(c.id, c.cls, c.style, c.ex, c.key, fmt_colours(c.colours)) for c in got]
        want = [(4097, 'button', None, None, 'ok', '-'), (100, 'static', 0x48000100, 32, 'title', 'text=#eaeaea'),
                (0x4800, 'combobox', 0x4800000B, None, 'title', 'text=#eaeaea'),
                (200, 'static', 0x48000000, None, None, 'back=#d4d4d4'),
                (201, 'static', 0x48000000, None, None, 'back=#d4d4d4'),
                (202, 'static', 0x48000000, None, None, 'back=#d4d4d4'),
                (500, 'button', 0x48004D0A, 0, 'p', '-'), (501, 'button', 0x40004D0A, 0, 'q', '-'),
                (300, 'button', 0x48000003, 0xF00000, 'en', '-'), (301, None, None, None, 'en_static', '-'),
                (401, None, 0x48000000, 0xF10000, 'when', '-'), (400, None, None, None, None, '-'),
                (403, None, 0x48000F00, 0, 'go', 'disabled=#d0d0d0,text=#666666'), (402, None, None, None, None, '-'),
                (600, 'combobox', 0x4800000B, 0xF00000, 'preset', '-'),
                (601, 'static', 0x48000100, 0xF00000, None, '-')]
        assert rows == want, rows
        coloured = Made(('sheet_demo', 'demo', 100, 'static', 0x48000100, 32, 'title', 'T'))
        coloured.colours = {'text': (0x33, 0x33, 0x33), 'back': (255, 255, 255)}
        looked_up = Made(('sheet_demo', 'demo', 403, 'button', 0x48000F00, 0, '~go', 'Go'))
        looked_up.colours = {'text': (102, 102, 102), 'disabled': (96, 96, 104)}
        made = [coloured, Made(('sheet_demo', 'demo', 0x4800, 'combobox', 0x4800000A, 0x20, 'title', '')),
                Made(('sheet_demo', 'other', 300, 'button', 0x48000003, 0, 'x', '')), looked_up,
                # another control of a printed id, made from another key: not the printed one
                Made(('sheet_demo', 'demo', 401, 'static', 0x48000400, 0, '~elsewhere', ''))]
        diffs, compared = compare(got, made)
        assert set(diffs) == {('A page', 0x4800, 'title'), ('A page', 100, 'title'), ('A page', 403, 'go')}, diffs
        assert set(diffs[('A page', 100, 'title')]) == {('text colour', '#eaeaea', '#333333')}, diffs
        assert set(diffs[('A page', 403, 'go')]) == {('disabled colour', '#d0d0d0', '#606068')}, diffs
        assert ('A page', 300, 'en') not in compared and ('A page', 401, 'when') not in compared
        for why, undecided in (('unsettled: printed 0x48000400, made 0x48000000', True),
                               ('look: ...; left to the look issue', True),
                               ('readability: the caption stands on the list\'s middle line', False)):
            assert bool(UNDECIDED.search(why)) == undecided, why
    print('self-test passed')
    return 0


def main():
    if sys.argv[1:] == ['--self-test']:
        return self_test()
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest='cmd', required=True)
    e = sub.add_parser('extract')
    e.add_argument('docs', nargs='+')
    e.add_argument('-o', '--out')
    e.add_argument('-v', '--verbose', action='store_true')
    c = sub.add_parser('compare')
    c.add_argument('tables')
    c.add_argument('dump')
    c.add_argument('--kept')
    c.add_argument('-v', '--verbose', action='store_true')
    c.add_argument('--by-chapter', action='store_true', help='the count compared and differing per chapter')
    c.add_argument('--reach', action='store_true', help='the views and sections the walks reached, and the printed '
                   'controls no walk made')
    args = ap.parse_args()
    if args.cmd == 'extract':
        skipped, controls = [], []
        for d in args.docs:
            controls += extract_doc(d, skipped)
        if args.verbose:
            for s in skipped:
                print('left out:', s, file=sys.stderr)
        out = open(args.out, 'w', encoding='utf-8') if args.out else sys.stdout
        write_tables(controls, out)
        print(f'{len(controls)} printed controls, {len(skipped)} rows left out', file=sys.stderr)
        return 0
    return run_compare(args)


if __name__ == '__main__':
    sys.exit(main())
