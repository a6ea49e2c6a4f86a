// The key layouts of the four soft keyboards (tools/gen_skb_images.py draws
// the same rectangles into the background images) and their neighbours.
#include <cstdlib>

#include "toolkit/composite/soft_keyboard_internal.h"

namespace {

// Scan codes of the PC keys that type each character (kept, never sent).
constexpr int16_t ScanOf(char c) {
    // The shifted and plain characters of one PC key share a case, so '1' and '!' both give 2.
    // Lowercase letters fall out of the switch to the row search below.
    switch (c) {
        case '1': case '!': return 2;
        case '2': case '@': return 3;
        case '3': case '#': return 4;
        case '4': case '$': return 5;
        case '5': case '%': return 6;
        case '6': case '^': return 7;
        case '7': case '&': return 8;
        case '8': case '*': return 9;
        case '9': case '(': return 10;
        case '0': case ')': return 11;
        case '-': case '_': return 12;
        case '=': case '+': return 13;
        case '[': case '{': return 26;
        case ']': case '}': return 27;
        case ';': case ':': return 39;
        case '\'': case '"': return 40;
        case '`': case '~': return 41;
        case '\\': case '|': return 43;
        case ',': case '<': return 51;
        case '.': case '>': return 52;
        case '/': case '?': return 53;
        case ' ': return SKEY_SPACE;
        default: break;
    }
    // Letters that lie side by side have consecutive codes, so a letter's code is the code of its
    // row's first key plus its index: 'e' is at index 2 of the first row and gets 16 + 2 = 18. A
    // character found in none of the rows, a capital letter for example, ends with 0.
    constexpr char row1[] = "qwertyuiop", row2[] = "asdfghjkl", row3[] = "zxcvbnm";
    for (int i = 0; row1[i]; ++i) if (row1[i] == c) return static_cast<int16_t>(16 + i);
    for (int i = 0; row2[i]; ++i) if (row2[i] == c) return static_cast<int16_t>(30 + i);
    for (int i = 0; row3[i]; ++i) if (row3[i] == c) return static_cast<int16_t>(44 + i);
    return 0;
}

// Builds a typing key; the scan code is worked out from the character, so the two cannot disagree
// in a table.
constexpr SoftKeyDef Char(int l, int t, int r, int b, char c) {
    return {static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r), static_cast<int16_t>(b), c,
            ScanOf(c)};
}
// Builds a function key: ch stays 0, which tells it from a typing key, and code carries the SKEY_
// value.
constexpr SoftKeyDef Func(int l, int t, int r, int b, int code) {
    return {static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r), static_cast<int16_t>(b), 0,
            static_cast<int16_t>(code)};
}
// Keys 29 wide at x = x0 + 30 i.
constexpr SoftKeyDef Step(int x0, int i, int top, const char* chars) {
    // The index i picks both the position and the character, so the string needs more than i
    // characters. With x0 = 32, i = 2 and top = 110 the key spans 92 to 121 across and 110 to 141
    // down.
    return Char(x0 + 30 * i, top, x0 + 30 * i + 29, top + 31, chars[i]);
}

// Expands to ten table entries from left to right. This order matters: the neighbour code takes
// table order as the order within a row.
#define ROW10(x0, top, s)                                                                                  \
    Step(x0, 0, top, s), Step(x0, 1, top, s), Step(x0, 2, top, s), Step(x0, 3, top, s), Step(x0, 4, top, s), \
        Step(x0, 5, top, s), Step(x0, 6, top, s), Step(x0, 7, top, s), Step(x0, 8, top, s), Step(x0, 9, top, s)
#define ROW9(x0, top, s)                                                                                   \
    Step(x0, 0, top, s), Step(x0, 1, top, s), Step(x0, 2, top, s), Step(x0, 3, top, s), Step(x0, 4, top, s), \
        Step(x0, 5, top, s), Step(x0, 6, top, s), Step(x0, 7, top, s), Step(x0, 8, top, s)
#define ROW7(x0, top, s)                                                                                   \
    Step(x0, 0, top, s), Step(x0, 1, top, s), Step(x0, 2, top, s), Step(x0, 3, top, s), Step(x0, 4, top, s), \
        Step(x0, 5, top, s), Step(x0, 6, top, s)

// Rows of 10, 10, 9, 9 and 6 keys. Keys with the same top must stay next to each other, since a
// change of top is what starts a new row in RowsOf.
constexpr SoftKeyDef kEnglish[] = {
    ROW10(2, 2, "1234567890"),
    ROW10(2, 38, "qwertyuiop"),
    ROW9(16, 74, "asdfghjkl"),
    Func(2, 110, 31, 141, SKEY_SHIFT), ROW7(32, 110, "zxcvbnm"), Func(242, 110, 301, 141, SKEY_BACKSPACE),
    Func(2, 146, 39, 177, SKEY_TO_NUMBER), Func(40, 146, 77, 177, SKEY_TO_PINYIN), Char(78, 146, 165, 177, ' '),
    Func(166, 146, 203, 177, SKEY_PAGEUP), Func(204, 146, 241, 177, SKEY_PAGEDOWN),
    Func(242, 146, 301, 177, SKEY_ENTER),
};

// Has the same row lengths as the English table, but SKEY_TO_ENGLISH takes the place of the shift
// key, so a search for SKEY_SHIFT has nothing to find here.
constexpr SoftKeyDef kPunct[] = {
    ROW10(2, 2, ".-_:/@,?!'"),
    ROW10(2, 38, ";()$&\"[]{}"),
    ROW9(16, 74, "#%^*+=\\|~"),
    Func(2, 110, 31, 141, SKEY_TO_ENGLISH), Step(32, 0, 110, "<>`"), Step(32, 1, 110, "<>`"),
    Step(32, 2, 110, "<>`"), Func(122, 110, 151, 141, SKEY_TEXT_DOTS), Func(152, 110, 181, 141, SKEY_TEXT_WWW),
    Func(182, 110, 211, 141, SKEY_TEXT_COM), Func(212, 110, 241, 141, SKEY_TEXT_CN),
    Func(242, 110, 301, 141, SKEY_BACKSPACE),
    Func(2, 146, 39, 177, SKEY_TO_NUMBER), Func(40, 146, 77, 177, SKEY_TO_PINYIN), Char(78, 146, 165, 177, ' '),
    Func(166, 146, 203, 177, SKEY_PAGEUP), Func(204, 146, 241, 177, SKEY_PAGEDOWN),
    Func(242, 146, 301, 177, SKEY_ENTER),
};

// Three wide keys and two narrow ones. Some neighbours share an edge, such as 77; the right edge
// is exclusive in SamePlace, so x = 77 belongs to the second key alone.
#define NUMROW(top, a, b, c, d, e)                                                              \
    Char(2, top, 77, top + 31, a), Char(77, top, 152, top + 31, b), Char(152, top, 227, top + 31, c), \
        Char(227, top, 264, top + 31, d), Char(265, top, 302, top + 31, e)

constexpr SoftKeyDef kNumber[] = {
    NUMROW(2, '1', '2', '3', '.', '-'),
    NUMROW(38, '4', '5', '6', '_', ':'),
    NUMROW(74, '7', '8', '9', '/', '@'),
    Func(2, 110, 77, 141, SKEY_TO_PINYIN), Char(77, 110, 152, 141, '0'), Func(152, 110, 227, 141, SKEY_TO_PUNCT),
    Func(227, 110, 302, 141, SKEY_BACKSPACE),
    Func(2, 146, 77, 177, SKEY_TO_ENGLISH), Char(77, 146, 152, 177, ' '), Func(152, 146, 189, 177, SKEY_PAGEUP),
    Func(190, 146, 227, 177, SKEY_PAGEDOWN), Func(227, 146, 302, 177, SKEY_ENTER),
};

// Starts at top 38 instead of 2: this keyboard has no digit row, and its key window in kLayouts
// begins at 36, which leaves the strip above free of keys.
constexpr SoftKeyDef kPinYin[] = {
    ROW10(2, 38, "qwertyuiop"),
    ROW9(16, 74, "asdfghjkl"),
    Func(2, 110, 31, 141, SKEY_SHIFT), ROW7(32, 110, "zxcvbnm"), Func(242, 110, 301, 141, SKEY_BACKSPACE),
    Func(2, 146, 39, 177, SKEY_TO_NUMBER), Func(40, 146, 77, 177, SKEY_TO_ENGLISH), Char(78, 146, 165, 177, ' '),
    Func(166, 146, 203, 177, SKEY_PAGEUP), Func(204, 146, 241, 177, SKEY_PAGEDOWN),
    Func(242, 146, 301, 177, SKEY_ENTER),
};

// The counts are written again as plain numbers in kLayouts. When a table grows or shrinks, change
// the assert and the count there together, or readers of the layout miss keys or run past the
// table.
static_assert(sizeof kEnglish / sizeof kEnglish[0] == 44, "44 English keys");
static_assert(sizeof kPunct / sizeof kPunct[0] == 44, "44 punctuation keys");
static_assert(sizeof kNumber / sizeof kNumber[0] == 24, "24 number keys");
static_assert(sizeof kPinYin / sizeof kPinYin[0] == 34, "34 PinYin keys");

// Indexed by keyboard number, so the order of the entries must follow the SKB_ constants.
const SoftKbdLayout kLayouts[SKB_COUNT] = {
    {kEnglish, 44, {0, 0, SOFTKBD_WIDTH, SOFTKBD_HEIGHT}, 0},
    {kNumber, 24, {0, 0, SOFTKBD_WIDTH, SOFTKBD_HEIGHT}, 0},
    {kPunct, 44, {0, 0, SOFTKBD_WIDTH, SOFTKBD_HEIGHT}, 0},
    {kPinYin, 34, {0, 36, SOFTKBD_WIDTH, SOFTKBD_HEIGHT}, 1},
};

// The rows of a table: keys sharing a top edge, in table order.
struct Row {
    int first, count;
};

// Splits the keys into runs with an equal top edge and returns how many there are. The English
// table gives {0,10}, {10,10}, {20,9}, {29,9} and {38,6}. Pass a maxRows above the number of rows,
// because the loop ends as soon as the last slot is opened.
int RowsOf(const SoftKey* keys, int count, Row* rows, int maxRows) {
    int n = 0;
    for (int i = 0; i < count && n < maxRows; ++i) {
        if (n == 0 || keys[i].layout.top != keys[rows[n - 1].first].layout.top) rows[n++] = {i, 0};
        ++rows[n - 1].count;
    }
    return n;
}

// Finds the key that up or down leads to. The two directions need not undo each other: up from 's'
// (left edge 46) gives 'w', which spans 32 to 61, but down from 'w' (left edge 32) gives 'a',
// which spans 16 to 45.
int SamePlace(const SoftKey* keys, const Row& from, int pos, const Row& to) {
    if (from.count == to.count) return to.first + pos;
    const int x = keys[from.first + pos].layout.left;
    int best = to.first, bestGap = 1 << 30;
    for (int i = to.first; i < to.first + to.count; ++i) {
        const Rect& r = keys[i].layout;
        // The gap is 0 when x lies inside the key, else the distance to its nearer edge; the + 1
        // is there because right is exclusive. From 'q' at x = 2 down to 'a' at 16 the gap is 14,
        // the smallest in that row.
        const int gap = x < r.left ? r.left - x : x >= r.right ? x - r.right + 1 : 0;
        // The strict comparison keeps the leftmost key when two are equally near.
        if (gap < bestGap) best = i, bestGap = gap;
    }
    return best;
}

}  // namespace

// An index out of range gets the first layout, so the reference returned is valid for whatever
// index is passed.
const SoftKbdLayout& SoftKbdLayoutOf(int index) { return kLayouts[index < 0 || index >= SKB_COUNT ? 0 : index]; }

// Fills in left, right, up, down and rowMark as indexes into the same array. The layout rectangles
// must be set beforehand, as the rows are read from them. With no keys there are no rows, and the
// loop with its modulo never runs.
void SetSoftKeyNeighbours(SoftKey* keys, int count, int pinyinMarks) {
    Row rows[8];
    const int n = RowsOf(keys, count, rows, 8);
    for (int r = 0; r < n; ++r) {
        const Row& row = rows[r];
        const Row& above = rows[(r + n - 1) % n];
        const Row& below = rows[(r + 1) % n];
        for (int p = 0; p < row.count; ++p) {
            SoftKey& k = keys[row.first + p];
            // Adding row.count before the subtraction's remainder is taken keeps the value from
            // going negative: the first key of a row of ten gets (0 + 9) % 10 = 9, the last key.
            k.left = row.first + (p + row.count - 1) % row.count;
            k.right = row.first + (p + 1) % row.count;
            k.up = SamePlace(keys, row, p, above);
            k.down = SamePlace(keys, row, p, below);
            // Only a marked layout gets row marks: 1 on its top row and 2 on its bottom row, the
            // two rows where up or down would otherwise wrap. In the PinYin table these are keys 0
            // to 9 and 28 to 33.
            k.rowMark = !pinyinMarks ? 0 : r == 0 ? 1 : r == n - 1 ? 2 : 0;
        }
    }
}
