#!/usr/bin/env python3
"""Builds the PinYin input-method table: pinyin.tab, pinyin.tab.phr, pinyin.tab.lx.

Sources:
  - the Unicode Han database as Debian's "unicode-data" package installs it
    (/usr/share/unicode/Unihan_*.txt.bz2): the GB 2312 code of each character
    (kGB0), its Mandarin readings (kMandarin, kHanyuPinlu, kXHC1983) and how
    common it is (the kHanyuPinlu counts, then kFrequency);
  - tools/pinyin_phrases.txt: common words with their spelling, written for
    this project.

Every GB 2312 character gets one entry per toneless reading ("ü" typed as
"v"); each word of the phrase list one entry whose keys are its spelling (at
most ten keys are kept).  Within one spelling the more common characters come
first, words after the characters of the same keys.

Table file layout (little-endian):
   0  "CCEGB\\0"               6  name and origin text (not read by the engine)
  72  MaxDupSel (10)         76  entry count N
  80  key map: byte per ASCII character, 'a'..'z' -> 1..26, else 0
 208  key names (not read)  272  64 x u16: first entry of each first key
 400  phrase count P        404  N entries of 12 bytes:
      key1 (keys 1-5, six bits each, first key in bits 24-29), key2 (keys
      6-10), u16 code (GB 2312 character, first byte low; or a phrase number
      below 0xA1A1), u16 0.
Phrase file: u32 P, P+1 u32 offsets (offset[P] is the end of the last text,
in the first four bytes of the text region), then the GB 2312 texts at text
region offsets 4 and above.
Association file (not read by the engine, which has no association step):
u32 count, then per character that starts a word: u16 code, u16 n, n u16
phrase numbers.

Usage: python3 tools/gen_pinyin_table.py [output directory]
(default: guiRes/40Res/ime next to this script's repository root).
"""
import bz2
import os
import struct
import sys
import unicodedata

UNIHAN = "/usr/share/unicode"
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MAX_DUP_SEL = 10
MAX_KEYS = 10
MAX_PHRASE_BYTES = 19


def unihan(name):
    path = os.path.join(UNIHAN, name)
    if not os.path.exists(path):
        sys.exit(f"{path} is missing: install Debian's unicode-data package")
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("U+"):
                cp, field, value = line.rstrip("\n").split("\t", 2)
                yield int(cp[2:], 16), field, value


def toneless(reading):
    """'zhōng' -> 'zhong', 'lǜ' -> 'lv'."""
    out = []
    for ch in unicodedata.normalize("NFD", reading.lower()):
        if unicodedata.category(ch) == "Mn":
            if ch == "\u0308" and out and out[-1] == "u":  # diaeresis
                out[-1] = "v"
            continue
        out.append("v" if ch == "ü" else ch)
    word = "".join(out)
    return word if word.isascii() and word.isalpha() else None


def pack(keys):
    """Ten key values -> (key1, key2)."""
    keys = (list(keys) + [0] * MAX_KEYS)[:MAX_KEYS]
    k1 = k2 = 0
    for i in range(5):
        k1 |= keys[i] << (24 - 6 * i)
        k2 |= keys[5 + i] << (24 - 6 * i)
    return k1, k2


def key_values(spelling):
    return [ord(c) - ord("a") + 1 for c in spelling[:MAX_KEYS]]


def gb_bytes(cp, gb0):
    row, cell = divmod(int(gb0), 100)
    return bytes((0xA0 + row, 0xA0 + cell))


def read_characters():
    gb, readings, pinlu, freq = {}, {}, {}, {}
    for cp, field, value in unihan("Unihan_OtherMappings.txt.bz2"):
        if field == "kGB0":
            gb[cp] = value
    for cp, field, value in unihan("Unihan_Readings.txt.bz2"):
        if cp not in gb:
            continue
        words = []
        if field == "kMandarin":
            words = value.split()
        elif field == "kHanyuPinlu":
            for item in value.split():
                word, count = item.rstrip(")").split("(")
                t = toneless(word)
                if t:
                    pinlu[(cp, t)] = pinlu.get((cp, t), 0) + int(count)
                words.append(word)
        elif field == "kXHC1983":
            words = [item.split(":", 1)[1] for item in value.split()]
        for w in words:
            t = toneless(w)
            if t:
                readings.setdefault(cp, [])
                if t not in readings[cp]:
                    readings[cp].append(t)
    for cp, field, value in unihan("Unihan_DictionaryLikeData.txt.bz2"):
        if field == "kFrequency" and cp in gb:
            freq[cp] = int(value)
    entries = []  # (spelling, rank, code, text bytes)
    for cp, spellings in readings.items():
        text = gb_bytes(cp, gb[cp])
        code = text[0] | text[1] << 8
        for s in spellings:
            rank = (-pinlu.get((cp, s), 0), freq.get(cp, 6), text)
            entries.append((s, rank, code))
    return gb, entries


def read_phrases(gb):
    path = os.path.join(HERE, "pinyin_phrases.txt")
    phrases = []
    with open(path, encoding="utf-8") as f:
        for no, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            spelling, word = line.split()
            if not spelling.isascii() or not spelling.isalpha() or not spelling.islower():
                sys.exit(f"{path}:{no}: bad spelling {spelling!r}")
            missing = [c for c in word if ord(c) not in gb]
            if missing:
                sys.exit(f"{path}:{no}: not in GB 2312: {''.join(missing)}")
            text = b"".join(gb_bytes(ord(c), gb[ord(c)]) for c in word)
            if len(text) > MAX_PHRASE_BYTES:
                sys.exit(f"{path}:{no}: {word} is longer than {MAX_PHRASE_BYTES} bytes")
            phrases.append((spelling, word, text))
    return phrases


def build(out_dir):
    gb, chars = read_characters()
    phrases = read_phrases(gb)
    if len(phrases) >= 0xA1A1:
        sys.exit("too many phrases")

    rows = []  # (key1, key2, kind, rank, code)
    for spelling, rank, code in chars:
        k1, k2 = pack(key_values(spelling))
        rows.append((k1, k2, 0, rank, code))
    for number, (spelling, _, _) in enumerate(phrases):
        k1, k2 = pack(key_values(spelling))
        rows.append((k1, k2, 1, number, number))
    rows.sort(key=lambda r: r[:4])
    if len(rows) > 0xFFFF:
        sys.exit("too many entries for the 16-bit key index")

    index = [0] * 64
    for key in range(64):
        index[key] = next((i for i, r in enumerate(rows) if (r[0] >> 24) >= key), len(rows))

    head = bytearray(404)
    head[0:6] = b"CCEGB\0"
    origin = b"pinyin\0gen_pinyin_table.py: Unihan 15.0 + pinyin_phrases.txt\0"
    head[6:6 + len(origin)] = origin
    struct.pack_into("<ii", head, 72, MAX_DUP_SEL, len(rows))
    for c in range(ord("a"), ord("z") + 1):
        head[80 + c] = c - ord("a") + 1
    names = b"\0abcdefghijklmnopqrstuvwxyz"
    head[208:208 + len(names)] = names
    struct.pack_into("<64H", head, 272, *index)
    struct.pack_into("<i", head, 400, len(phrases))
    body = b"".join(struct.pack("<IIHH", r[0], r[1], r[4], 0) for r in rows)

    texts = [p[2] for p in phrases]
    offsets, at = [], 4
    for t in texts:
        offsets.append(at)
        at += len(t)
    offsets.append(at)
    phr = struct.pack("<I", len(phrases)) + struct.pack(f"<{len(offsets)}I", *offsets)
    # offsets[P] doubles as the first four bytes of the text region.
    phr += b"".join(texts)

    starts = {}
    for number, (_, _, text) in enumerate(phrases):
        starts.setdefault(text[0] | text[1] << 8, []).append(number)
    lx = struct.pack("<I", len(starts))
    for code in sorted(starts):
        lx += struct.pack("<HH", code, len(starts[code]))
        lx += struct.pack(f"<{len(starts[code])}H", *starts[code])

    os.makedirs(out_dir, exist_ok=True)
    for name, data in (("pinyin.tab", bytes(head) + body), ("pinyin.tab.phr", phr), ("pinyin.tab.lx", lx)):
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
    with open(os.path.join(out_dir, "GENERATED.txt"), "w") as f:
        f.write("# Made by tools/gen_pinyin_table.py from Debian's unicode-data (Unihan) "
                "and tools/pinyin_phrases.txt\n")
        f.write("pinyin.tab\npinyin.tab.phr\npinyin.tab.lx\n")
    print(f"{len(rows)} entries ({len(chars)} character readings, {len(phrases)} phrases)")


if __name__ == "__main__":
    build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "guiRes", "40Res", "ime"))
