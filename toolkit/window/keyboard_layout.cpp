// Key translation through the current keyboard layout: modifier
// combinations, dead keys and accents, function-key strings, the keypad,
// numeric composition, and the character messages that carry the text.
#include "keyboard_layout.h"

#include <cstring>
#include <mutex>

#include "toolkit/window/keyboard_layout_internal.h"
#include "toolkit/window/window_internal.h"

namespace {

// Bits of the shift-status word that translation reads.
constexpr DWORD kStatusShiftRight = 0x01;
constexpr DWORD kStatusShiftLeft = 0x02;
constexpr DWORD kStatusAltRight = 0x04;
constexpr DWORD kStatusAltLeft = 0x08;
constexpr DWORD kStatusCtrlRight = 0x10;
constexpr DWORD kStatusCtrlLeft = 0x20;
constexpr DWORD kStatusNumLock = 0x80;
constexpr DWORD kStatusCapsLock = 0x100;

constexpr int kOutputMax = 51;
constexpr unsigned char kEscape = 0x1b;

// Special actions (kind 2) that do something.
constexpr int kSpecialEnter = 1;
constexpr int kSpecialCompose = 14;

// Function-key strings the keypad's editing keys stand for.
constexpr int kFuncFind = 20;  // Home
constexpr int kFuncInsert = 21;
constexpr int kFuncRemove = 22;  // Delete
constexpr int kFuncSelect = 23;  // End
constexpr int kFuncPrior = 24;   // Page Up
constexpr int kFuncNext = 25;    // Page Down

// Cursor key values (kind 6): the final letter of their sequences.
constexpr int kCursorDown = 0, kCursorLeft = 1, kCursorRight = 2, kCursorUp = 3;
constexpr char kCursorLetters[] = "BDCA";

// Keypad characters by value, with Num Lock on (and for the values that are
// not editing keys with it off).
constexpr char kPadChars[] = "0123456789+-*/\r,.?()";
constexpr int kPadCharCount = sizeof(kPadChars) - 1;

// Diacritics of dead keys (kind 4) by value.
constexpr char kDeadChars[] = "`'^~\",";
constexpr int kDeadCharCount = sizeof(kDeadChars) - 1;

void GetDefaultTables(KeyboardTables* t) {
    t->keymaps = g_DefaultKeymaps;
    t->accents = g_DefaultAccents;
    t->accentCount = DEFAULT_ACCENT_COUNT;
    t->funcStrings = g_DefaultFuncStrings;
}

const KeyboardLayout kLayouts[] = {
    {"default", GetDefaultTables},
};

struct TranslateState {
    DWORD status = 0;      // the key's shift-status word
    DWORD prevStatus = 0;  // that of the previous message
    int composed = -1;     // numeric composition, low byte only; -1 none
    int deadKey = 0;       // pending diacritic, 0 none
    bool deadNext = false; // the next plain key becomes a dead key
    int kind = 0;
    unsigned char out[kOutputMax];
    int count = 0;

    void Put(unsigned char c) {
        if (count < kOutputMax)
            out[count++] = c;
    }
    void PutString(const char* s) {
        for (; s != nullptr && *s != '\0'; ++s)
            Put(static_cast<unsigned char>(*s));
    }
    void PutUtf8(unsigned int cp) {
        if (cp < 0x80) {
            Put(static_cast<unsigned char>(cp));
        } else if (cp < 0x800) {
            Put(static_cast<unsigned char>(0xc0 | (cp >> 6)));
            Put(static_cast<unsigned char>(0x80 | (cp & 0x3f)));
        } else {
            Put(static_cast<unsigned char>(0xe0 | (cp >> 12)));
            Put(static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3f)));
            Put(static_cast<unsigned char>(0x80 | (cp & 0x3f)));
        }
    }
};

// The current layout's tables and the translation state of
// mg_TranslateMessage, shared by every GUI thread's message loop.
std::mutex g_LayoutLock;
KeyboardTables g_Tables = {nullptr, nullptr, 0, nullptr};
TranslateState g_State;

int ModifierCombination(const KeyboardTables& t, DWORD status) {
    int combo = 0;
    if (status & (kStatusShiftLeft | kStatusShiftRight)) {
        if (t.keymaps[KMOD_SHIFT] != nullptr)
            combo |= KMOD_SHIFT;
        else
            combo |= ((status & kStatusShiftLeft) ? KMOD_SHIFT_LEFT : 0) |
                     ((status & kStatusShiftRight) ? KMOD_SHIFT_RIGHT : 0);
    }
    if (status & (kStatusCtrlLeft | kStatusCtrlRight)) {
        if (t.keymaps[KMOD_CTRL] != nullptr)
            combo |= KMOD_CTRL;
        else
            combo |= ((status & kStatusCtrlLeft) ? KMOD_CTRL_LEFT : 0) |
                     ((status & kStatusCtrlRight) ? KMOD_CTRL_RIGHT : 0);
    }
    if (status & kStatusAltLeft)
        combo |= KMOD_ALT;
    if (status & kStatusAltRight)
        combo |= KMOD_ALTGR;
    return combo;
}

// Combines character c with the pending diacritic: the accent table's
// result, the diacritic alone for a space or itself, else the diacritic is
// output and c is returned.
int ComposeWithDeadKey(const KeyboardTables& t, TranslateState& st, int c) {
    int d = st.deadKey;
    st.deadKey = 0;
    for (int i = 0; i < t.accentCount; ++i) {
        if (t.accents[i].diacr == d && t.accents[i].base == c)
            return t.accents[i].result;
    }
    if (c == ' ' || c == d)
        return d;
    st.Put(static_cast<unsigned char>(d));
    return c;
}

void DeadKey(const KeyboardTables& t, TranslateState& st, int diacr) {
    if (st.deadKey != 0)
        diacr = ComposeWithDeadKey(t, st, diacr);
    st.deadKey = diacr;
}

void PlainKey(const KeyboardTables& t, TranslateState& st, int value) {
    if (st.deadKey != 0)
        value = ComposeWithDeadKey(t, st, value);
    if (st.deadNext) {
        st.deadNext = false;
        st.deadKey = value;
        return;
    }
    st.Put(static_cast<unsigned char>(value));
}

void FunctionKey(const KeyboardTables& t, TranslateState& st, int value) {
    st.PutString(t.funcStrings[value]);
}

void CursorKey(TranslateState& st, int value) {
    if (value > kCursorUp)
        return;
    st.Put(kEscape);
    st.Put('[');
    st.Put(static_cast<unsigned char>(kCursorLetters[value]));
}

void KeypadKey(const KeyboardTables& t, TranslateState& st, int value) {
    if (!(st.status & kStatusNumLock)) {
        switch (value) {
        case 0: FunctionKey(t, st, kFuncInsert); return;
        case 1: FunctionKey(t, st, kFuncSelect); return;
        case 2: CursorKey(st, kCursorDown); return;
        case 3: FunctionKey(t, st, kFuncNext); return;
        case 4: CursorKey(st, kCursorLeft); return;
        case 5:  // the centre key
            st.Put(kEscape);
            st.Put('[');
            st.Put('G');
            return;
        case 6: CursorKey(st, kCursorRight); return;
        case 7: FunctionKey(t, st, kFuncFind); return;
        case 8: CursorKey(st, kCursorUp); return;
        case 9: FunctionKey(t, st, kFuncPrior); return;
        case 15:
        case 16: FunctionKey(t, st, kFuncRemove); return;
        default: break;
        }
    }
    if (value < kPadCharCount)
        st.Put(static_cast<unsigned char>(kPadChars[value]));
}

void NumericKey(TranslateState& st, int value) {
    int base = 10;
    if (value >= 10) {
        value -= 10;
        base = 16;
    }
    // Only the low byte is ever output, so the number is kept modulo 256
    // and any run of digits stays in range.
    st.composed = st.composed < 0 ? value : (st.composed * base + value) & 0xff;
}

void TranslateKeyByLayout(const KeyboardTables& t, TranslateState& st, int scancode) {
    int combo = ModifierCombination(t, st.status);
    const uint16_t* map = t.keymaps[combo];
    if (map == nullptr)
        return;
    unsigned int code = map[scancode];
    if (code < 0xf000) {
        st.PutUtf8(code);
        return;
    }
    int kind = static_cast<int>(code >> 8) - 0xf0;
    if (kind == KEY_KIND_LETTER) {
        kind = KEY_KIND_PLAIN;
        const uint16_t* other = t.keymaps[combo ^ KMOD_SHIFT];
        if ((st.status & kStatusCapsLock) && other != nullptr)
            code = other[scancode];
    }
    st.kind = kind;
    int value = code & 0xff;
    switch (kind) {
    case KEY_KIND_PLAIN: PlainKey(t, st, value); break;
    case KEY_KIND_FUNCTION: FunctionKey(t, st, value); break;
    case KEY_KIND_SPECIAL:
        if (value == kSpecialEnter) {
            if (st.deadKey != 0) {
                st.Put(static_cast<unsigned char>(st.deadKey));
                st.deadKey = 0;
            }
            st.Put('\r');
        } else if (value == kSpecialCompose) {
            st.deadNext = true;
        }
        break;
    case KEY_KIND_KEYPAD: KeypadKey(t, st, value); break;
    case KEY_KIND_DEAD:
        if (value < kDeadCharCount)
            DeadKey(t, st, static_cast<unsigned char>(kDeadChars[value]));
        break;
    case KEY_KIND_DEAD_DIRECT: DeadKey(t, st, value); break;
    case KEY_KIND_CURSOR: CursorKey(st, value); break;
    case KEY_KIND_META: st.Put(static_cast<unsigned char>(value | 0x80)); break;
    case KEY_KIND_NUMERIC: NumericKey(st, value); break;
    default: break;
    }
}

// A release of a shift key whose status changed ends a numeric
// composition: the composed number is output.
void TranslateRelease(const KeyboardTables& t, TranslateState& st, int scancode) {
    const uint16_t* map = t.keymaps[ModifierCombination(t, st.status)];
    if (map == nullptr)
        return;
    unsigned int code = map[scancode];
    if (code < 0xf000 || static_cast<int>(code >> 8) - 0xf0 != KEY_KIND_SHIFT)
        return;
    if (st.status != st.prevStatus && st.composed >= 0) {
        st.Put(static_cast<unsigned char>(st.composed));
        st.composed = -1;
    }
}

bool IsPress(UINT message) { return message == MSG_KEYDOWN || message == MSG_MENUKEYDOWN; }

bool IsRelease(UINT message, bool withRepeats) {
    return message == MSG_KEYUP || message == MSG_MENUKEYUP ||
           (withRepeats && (message == MSG_KEYLONGPRESS || message == MSG_KEYREPEAT));
}

// Runs one key message through the tables; the text is left in st.out.
void Translate(const KeyboardTables& t, TranslateState& st, bool press, int scancode, DWORD status) {
    st.count = 0;
    st.status = status;
    if (press)
        TranslateKeyByLayout(t, st, scancode);
    else
        TranslateRelease(t, st, scancode);
}

}  // namespace

int SetKeyboardLayout(const char* name) {
    if (name == nullptr)
        return 0;
    for (const KeyboardLayout& layout : kLayouts) {
        if (std::strcmp(layout.name, name) != 0)
            continue;
        std::lock_guard<std::mutex> lock(g_LayoutLock);
        layout.getTables(&g_Tables);
        g_State = TranslateState{};
        return 1;
    }
    return 0;
}

int mg_TranslateMessage(const MessageRecord* msg) {
    if (msg == nullptr || msg->hwnd == __mg_hwnd_desktop)
        return 0;
    bool press = IsPress(msg->message);
    if (!press && !IsRelease(msg->message, true))
        return 0;
    if (msg->wParam >= KEYMAP_KEYS)
        return 0;
    const DWORD status = static_cast<DWORD>(msg->lParam);
    unsigned char text[kOutputMax];
    int count;
    {
        std::lock_guard<std::mutex> lock(g_LayoutLock);
        if (g_Tables.keymaps == nullptr)
            return 0;
        Translate(g_Tables, g_State, press, static_cast<int>(msg->wParam), status);
        g_State.prevStatus = status;
        count = g_State.count;
        std::memcpy(text, g_State.out, count);
    }
    // Sent outside the lock: the notifications only queue, but need not
    // hold up other threads' translation.
    if (count == 1) {
        mg_SendNotifyMessage(msg->hwnd, MSG_KEYCHAR, text[0], static_cast<LPARAM>(status));
    } else {
        for (int i = 0; i < count; ++i)
            mg_SendNotifyMessage(msg->hwnd, MSG_CHAR, text[i] | static_cast<WPARAM>(i) << 8,
                                 static_cast<LPARAM>(status));
    }
    return 0;
}

int TranslateKeyMsgToChar(int message, int scancode, DWORD status, WORD* out) {
    if (out == nullptr || scancode < 0 || scancode >= KEYMAP_KEYS || message < 0)
        return 0;
    bool press = IsPress(static_cast<UINT>(message));
    if (!press && !IsRelease(static_cast<UINT>(message), false))
        return 0;
    KeyboardTables tables;
    {
        std::lock_guard<std::mutex> lock(g_LayoutLock);
        tables = g_Tables;
    }
    if (tables.keymaps == nullptr)
        return 0;
    TranslateState st;
    Translate(tables, st, press, scancode, status);
    if (st.count != 1)
        return 0;
    *out = st.out[0];
    return 1;
}
