// Host keys: SDL scan codes (USB usages) to PC set-1 scan codes and Windows
// virtual-key codes (US layout), and the key state GetKeyboardState reports.
#include "platform_internal.h"

#include <array>

namespace platform {
namespace {

// Translates host keys into PC scan codes and Windows virtual keys, and remembers which keys are
// down. The list of entries is spread at compile time into a table indexed by SDL scan code, which
// KeyForScancode reads. RecordKeyState and RecordButtonState turn events into bits of g_keyState,
// which KeyIsDown and GetKeyboardState read back. The entries are atomic, so readers take no lock,
// but updates rely on a single writing thread.
struct KeyEntry {
    SDL_Scancode sdl;
    uint8_t scan;
    bool extended;
    uint8_t vk;
};

// clang-format off
constexpr KeyEntry kKeys[] = {
    {SDL_SCANCODE_A, 0x1E, false, 'A'}, {SDL_SCANCODE_B, 0x30, false, 'B'},
    {SDL_SCANCODE_C, 0x2E, false, 'C'}, {SDL_SCANCODE_D, 0x20, false, 'D'},
    {SDL_SCANCODE_E, 0x12, false, 'E'}, {SDL_SCANCODE_F, 0x21, false, 'F'},
    {SDL_SCANCODE_G, 0x22, false, 'G'}, {SDL_SCANCODE_H, 0x23, false, 'H'},
    {SDL_SCANCODE_I, 0x17, false, 'I'}, {SDL_SCANCODE_J, 0x24, false, 'J'},
    {SDL_SCANCODE_K, 0x25, false, 'K'}, {SDL_SCANCODE_L, 0x26, false, 'L'},
    {SDL_SCANCODE_M, 0x32, false, 'M'}, {SDL_SCANCODE_N, 0x31, false, 'N'},
    {SDL_SCANCODE_O, 0x18, false, 'O'}, {SDL_SCANCODE_P, 0x19, false, 'P'},
    {SDL_SCANCODE_Q, 0x10, false, 'Q'}, {SDL_SCANCODE_R, 0x13, false, 'R'},
    {SDL_SCANCODE_S, 0x1F, false, 'S'}, {SDL_SCANCODE_T, 0x14, false, 'T'},
    {SDL_SCANCODE_U, 0x16, false, 'U'}, {SDL_SCANCODE_V, 0x2F, false, 'V'},
    {SDL_SCANCODE_W, 0x11, false, 'W'}, {SDL_SCANCODE_X, 0x2D, false, 'X'},
    {SDL_SCANCODE_Y, 0x15, false, 'Y'}, {SDL_SCANCODE_Z, 0x2C, false, 'Z'},
    {SDL_SCANCODE_1, 0x02, false, '1'}, {SDL_SCANCODE_2, 0x03, false, '2'},
    {SDL_SCANCODE_3, 0x04, false, '3'}, {SDL_SCANCODE_4, 0x05, false, '4'},
    {SDL_SCANCODE_5, 0x06, false, '5'}, {SDL_SCANCODE_6, 0x07, false, '6'},
    {SDL_SCANCODE_7, 0x08, false, '7'}, {SDL_SCANCODE_8, 0x09, false, '8'},
    {SDL_SCANCODE_9, 0x0A, false, '9'}, {SDL_SCANCODE_0, 0x0B, false, '0'},
    {SDL_SCANCODE_RETURN, 0x1C, false, 0x0D},    {SDL_SCANCODE_ESCAPE, 0x01, false, 0x1B},
    {SDL_SCANCODE_BACKSPACE, 0x0E, false, 0x08}, {SDL_SCANCODE_TAB, 0x0F, false, 0x09},
    {SDL_SCANCODE_SPACE, 0x39, false, 0x20},     {SDL_SCANCODE_MINUS, 0x0C, false, 0xBD},
    {SDL_SCANCODE_EQUALS, 0x0D, false, 0xBB},    {SDL_SCANCODE_LEFTBRACKET, 0x1A, false, 0xDB},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false, 0xDD}, {SDL_SCANCODE_BACKSLASH, 0x2B, false, 0xDC},
    {SDL_SCANCODE_NONUSHASH, 0x2B, false, 0xDC}, {SDL_SCANCODE_SEMICOLON, 0x27, false, 0xBA},
    {SDL_SCANCODE_APOSTROPHE, 0x28, false, 0xDE}, {SDL_SCANCODE_GRAVE, 0x29, false, 0xC0},
    {SDL_SCANCODE_COMMA, 0x33, false, 0xBC},     {SDL_SCANCODE_PERIOD, 0x34, false, 0xBE},
    {SDL_SCANCODE_SLASH, 0x35, false, 0xBF},     {SDL_SCANCODE_CAPSLOCK, 0x3A, false, 0x14},
    {SDL_SCANCODE_F1, 0x3B, false, 0x70},  {SDL_SCANCODE_F2, 0x3C, false, 0x71},
    {SDL_SCANCODE_F3, 0x3D, false, 0x72},  {SDL_SCANCODE_F4, 0x3E, false, 0x73},
    {SDL_SCANCODE_F5, 0x3F, false, 0x74},  {SDL_SCANCODE_F6, 0x40, false, 0x75},
    {SDL_SCANCODE_F7, 0x41, false, 0x76},  {SDL_SCANCODE_F8, 0x42, false, 0x77},
    {SDL_SCANCODE_F9, 0x43, false, 0x78},  {SDL_SCANCODE_F10, 0x44, false, 0x79},
    {SDL_SCANCODE_F11, 0x57, false, 0x7A}, {SDL_SCANCODE_F12, 0x58, false, 0x7B},
    {SDL_SCANCODE_PRINTSCREEN, 0x37, true, 0x2C}, {SDL_SCANCODE_SCROLLLOCK, 0x46, false, 0x91},
    {SDL_SCANCODE_PAUSE, 0x45, false, 0x13},  {SDL_SCANCODE_INSERT, 0x52, true, 0x2D},
    {SDL_SCANCODE_HOME, 0x47, true, 0x24},    {SDL_SCANCODE_PAGEUP, 0x49, true, 0x21},
    {SDL_SCANCODE_DELETE, 0x53, true, 0x2E},  {SDL_SCANCODE_END, 0x4F, true, 0x23},
    {SDL_SCANCODE_PAGEDOWN, 0x51, true, 0x22}, {SDL_SCANCODE_RIGHT, 0x4D, true, 0x27},
    {SDL_SCANCODE_LEFT, 0x4B, true, 0x25},    {SDL_SCANCODE_DOWN, 0x50, true, 0x28},
    {SDL_SCANCODE_UP, 0x48, true, 0x26},      {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, true, 0x90},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, true, 0x6F}, {SDL_SCANCODE_KP_MULTIPLY, 0x37, false, 0x6A},
    {SDL_SCANCODE_KP_MINUS, 0x4A, false, 0x6D}, {SDL_SCANCODE_KP_PLUS, 0x4E, false, 0x6B},
    {SDL_SCANCODE_KP_ENTER, 0x1C, true, 0x0D},  {SDL_SCANCODE_KP_1, 0x4F, false, 0x61},
    {SDL_SCANCODE_KP_2, 0x50, false, 0x62},  {SDL_SCANCODE_KP_3, 0x51, false, 0x63},
    {SDL_SCANCODE_KP_4, 0x4B, false, 0x64},  {SDL_SCANCODE_KP_5, 0x4C, false, 0x65},
    {SDL_SCANCODE_KP_6, 0x4D, false, 0x66},  {SDL_SCANCODE_KP_7, 0x47, false, 0x67},
    {SDL_SCANCODE_KP_8, 0x48, false, 0x68},  {SDL_SCANCODE_KP_9, 0x49, false, 0x69},
    {SDL_SCANCODE_KP_0, 0x52, false, 0x60},  {SDL_SCANCODE_KP_PERIOD, 0x53, false, 0x6E},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false, 0xE2}, {SDL_SCANCODE_APPLICATION, 0x5D, true, 0x5D},
    {SDL_SCANCODE_LCTRL, 0x1D, false, 0x11},  {SDL_SCANCODE_LSHIFT, 0x2A, false, 0x10},
    {SDL_SCANCODE_LALT, 0x38, false, 0x12},   {SDL_SCANCODE_LGUI, 0x5B, true, 0x5B},
    {SDL_SCANCODE_RCTRL, 0x1D, true, 0x11},   {SDL_SCANCODE_RSHIFT, 0x36, false, 0x10},
    {SDL_SCANCODE_RALT, 0x38, true, 0x12},    {SDL_SCANCODE_RGUI, 0x5C, true, 0x5C},
};
// clang-format on

constexpr std::array<KeyCode, SDL_NUM_SCANCODES> MakeKeyTable() {
    // Scan codes missing from the list keep a value-initialised KeyCode, the same answer
    // KeyForScancode gives out of range. Should a scan code be listed twice, the later entry wins.
    std::array<KeyCode, SDL_NUM_SCANCODES> table{};
    for (const KeyEntry& e : kKeys) table[e.sdl] = KeyCode{e.scan, e.extended, e.vk};
    return table;
}
// Being constexpr, the table needs no start-up code, and an entry beyond SDL_NUM_SCANCODES would
// stop the build.
constexpr std::array<KeyCode, SDL_NUM_SCANCODES> kKeyTable = MakeKeyTable();

// Virtual-key state: bit 0x80 while down, bit 0x01 toggled by each press
// (the lock keys' light). Written by the host thread, read by any thread.
std::array<std::atomic<uint8_t>, 256> g_keyState{};

// The side-specific codes Windows keeps beside the shared shift, control
// and menu codes.
uint8_t SidedKey(SDL_Scancode sc) {
    // The two sides of a key differ in the lowest bit only, left even and right odd;
    // RecordKeyState depends on that to find the opposite side.
    switch (sc) {
    case SDL_SCANCODE_LSHIFT: return 0xA0;
    case SDL_SCANCODE_RSHIFT: return 0xA1;
    case SDL_SCANCODE_LCTRL: return 0xA2;
    case SDL_SCANCODE_RCTRL: return 0xA3;
    case SDL_SCANCODE_LALT: return 0xA4;
    case SDL_SCANCODE_RALT: return 0xA5;
    // Zero tells RecordKeyState that the key has no sides.
    default: return 0;
    }
}

// vk has to lie within 0 to 255, as the index is not checked. From 0x00 a press gives 0x81, its
// release 0x01, the next press 0x80 and its release 0x00, so the low bit outlives the release.
// Load and store are separate steps, which is why one thread has to do all the writing.
void SetKey(int vk, bool down, bool toggle) {
    uint8_t s = g_keyState[vk].load();
    if (toggle) s ^= 0x01;
    s = down ? uint8_t(s | 0x80) : uint8_t(s & ~0x80);
    g_keyState[vk] = s;
}

}  // namespace

KeyCode KeyForScancode(SDL_Scancode sc) {
    // Both ends are checked because the value is used directly as an array index.
    return sc >= 0 && sc < SDL_NUM_SCANCODES ? kKeyTable[sc] : KeyCode{};
}

void RecordKeyState(SDL_Scancode sc, const KeyCode& key, bool down, bool repeat) {
    // Auto-repeat reports further presses while a key is held; they keep it down without flipping
    // the low bit.
    bool toggle = down && !repeat;
    if (uint8_t sided = SidedKey(sc)) {
        SetKey(sided, down, toggle);
        // 0xA0 ^ 1 is 0xA1, and the other way round. With both shifts held, releasing the right
        // one clears 0xA1 but finds 0x80 still set in 0xA0, so the shared code 0x10 stays down
        // until the left one goes too.
        uint8_t other = sided ^ 1;
        SetKey(key.vk, down || (g_keyState[other] & 0x80), toggle);
    } else {
        SetKey(key.vk, down, toggle);
    }
}

// Buttons pass no toggle, so only bit 0x80 changes.
void RecordButtonState(int vk, bool down) { SetKey(vk, down, false); }

// The mask keeps the index inside the 256 entries: 0x110 reads the entry of 0x10.
bool KeyIsDown(int vk) { return (g_keyState[vk & 0xFF] & 0x80) != 0; }

}  // namespace platform

BOOL GetKeyboardState(BYTE* keyState256) {
    if (!keyState256) return FALSE;
    // The buffer has to hold 256 bytes. Each entry is loaded by itself, so the result is not one
    // single moment: a change during the loop may show in later entries only.
    for (int i = 0; i < 256; ++i) keyState256[i] = platform::g_keyState[i];
    return TRUE;
}
