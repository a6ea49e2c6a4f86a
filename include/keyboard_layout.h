// Keyboard layouts and key translation. A layout is a PC console keymap:
// per modifier combination a map from scan code to a 16-bit key code whose
// high byte (0xF0 + kind) selects the kind of key and whose low byte is its
// value; codes below 0xF000 are Unicode code points. mg_TranslateMessage
// turns key presses into character messages through the current layout.
#pragma once

#include <cstdint>

#include "message.h"
#include "mg_types.h"

enum {
    KEYMAP_KEYS = 128,          // key codes per map, one per scan code
    KEYMAP_COMBINATIONS = 256,  // maps per layout, indexed by modifier combination
    KEYMAP_FUNCS = 256,         // function-key strings per layout
};

// Modifier combination bits: the index of a map.
enum {
    KMOD_SHIFT = 1,
    KMOD_ALTGR = 2,
    KMOD_CTRL = 4,
    KMOD_ALT = 8,
    KMOD_SHIFT_LEFT = 16,   // used when the layout has no Shift map
    KMOD_SHIFT_RIGHT = 32,
    KMOD_CTRL_LEFT = 64,    // used when the layout has no Ctrl map
    KMOD_CTRL_RIGHT = 128,
};

// Key-code kinds: high byte of the code minus 0xF0.
enum {
    KEY_KIND_PLAIN = 0,
    KEY_KIND_FUNCTION = 1,
    KEY_KIND_SPECIAL = 2,
    KEY_KIND_KEYPAD = 3,
    KEY_KIND_DEAD = 4,
    KEY_KIND_CONSOLE = 5,
    KEY_KIND_CURSOR = 6,
    KEY_KIND_SHIFT = 7,
    KEY_KIND_META = 8,
    KEY_KIND_NUMERIC = 9,
    KEY_KIND_LOCK = 10,
    KEY_KIND_LETTER = 11,
    KEY_KIND_SLOCK = 12,
    KEY_KIND_DEAD_DIRECT = 13,
};

// One accent composition: diacritic and base character give result.
struct KeyboardAccent {
    uint8_t diacr, base, result;
};

// What a layout's get-tables operation hands out.
struct KeyboardTables {
    const uint16_t* const* keymaps;   // KEYMAP_COMBINATIONS maps, null where none
    const KeyboardAccent* accents;
    int accentCount;
    const char* const* funcStrings;   // KEYMAP_FUNCS strings, null or "" for none
};

struct KeyboardLayout {
    const char* name;
    void (*getTables)(KeyboardTables* tables);
};

// Makes the named layout current and resets the translation state: 1; 0
// for an unknown name (the current layout stays). InitGUI selects "default".
int SetKeyboardLayout(const char* name);

// For a key message not addressed to the desktop: presses (MSG_KEYDOWN,
// MSG_MENUKEYDOWN) and releases (MSG_KEYUP, MSG_MENUKEYUP, MSG_KEYLONGPRESS,
// MSG_KEYREPEAT) of scan codes below 128 go through the current layout.
// Text of one byte is sent to the window as MSG_KEYCHAR (wParam the byte,
// lParam the key's status); longer text as one MSG_CHAR per byte (wParam
// byte | index << 8, lParam the status), all as notifications. The state
// (dead keys, numeric composition) is one for all threads. Returns 0.
int mg_TranslateMessage(const MessageRecord* msg);

// Translates one press (MSG_KEYDOWN, MSG_MENUKEYDOWN) or release
// (MSG_KEYUP, MSG_MENUKEYUP) with a fresh state: 1 and the byte in *out
// when it gives exactly one byte, else 0.
int TranslateKeyMsgToChar(int message, int scancode, DWORD status, WORD* out);
