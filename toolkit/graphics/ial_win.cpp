// The "Win" input engine: reads the host window's mouse and key state and
// waits on the two events the host window procedure sets.
#include <atomic>
#include <cstring>

#include "platform/host_tools.h"
#include "toolkit/graphics/host_window.h"
#include "toolkit/graphics/ial_internal.h"

std::atomic<int> g_WinMouseX{0};
std::atomic<int> g_WinMouseY{0};
unsigned char g_WinKeyState[256];
int g_WinLastScanCode = 0;

namespace {

// The host window's key state has 256 entries; the reader scans these.
constexpr int kWinScannedKeys = 128;
// Bit 24 of a key message's second parameter, kept in place in g_HostKeyInfo.
constexpr uint32_t kWinExtendedKey = 0x01000000u;

// A button change not yet read is read where it was made: the pointer may
// have moved on since, when the engine wakes late on a loaded machine, and a
// press read there would land off what was pressed.
int WinUpdateMouse(void) {
    HWND hwnd = g_hHostWnd.load();
    POINT pt{0, 0};
    RECT rc{0, 0, 0, 0};
    int64_t pressed = -1;
    HostPeekHandOver(g_HostButtonHandOver, [&] { pressed = g_HostButtonPoint.load(); });
    bool where = false;
    if (pressed >= 0) {
        pt.x = static_cast<int16_t>(pressed & 0xFFFF);
        pt.y = static_cast<int16_t>((pressed >> 16) & 0xFFFF);
        where = true;
    } else if (hwnd) {
        where = GetCursorPos(&pt) && ScreenToClient(hwnd, &pt);
    }
    if (hwnd && where && GetClientRect(hwnd, &rc) &&
        pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom) {
        g_WinMouseX.store(pt.x);
        g_WinMouseY.store(pt.y);
    }
    return 1;
}

void WinGetMouseXY(int* x, int* y) {
    *x = g_WinMouseX.load();
    *y = g_WinMouseY.load();
}

// Host 1 left, 2 right, 4 middle become 4, 1, 2; the wheel bits stay.
int WinGetMouseButton(void) {
    uint32_t host = 0;
    HostReadHandOver(g_HostButtonHandOver, [&] { host = g_HostMouseButtons.load(); });
    int buttons = 0;
    if (host & 1) buttons |= IAL_MOUSE_LEFTBUTTON;
    if (host & 2) buttons |= IAL_MOUSE_RIGHTBUTTON;
    if (host & 4) buttons |= IAL_MOUSE_MIDDLEBUTTON;
    buttons |= static_cast<int>(host & (IAL_MOUSE_WHEELBACK | IAL_MOUSE_WHEELFORWARD));
    return buttons;
}

// The keys a PC keyboard tells apart from the keypad (or the left-hand
// modifiers) only by the extended-key bit get the toolkit's own codes, the
// ones its controls take: the cursor block, the right-hand Ctrl and Alt, the
// keypad's divide, Print Screen. A key without the bit, or an extended key
// without a code of its own (Num Lock, the Windows keys), keeps its set-1 scan
// code. The keypad's Enter stays Enter: every control confirms on that code.
int WinKeyEntry(int scan, bool extended) {
    if (!extended) return scan;
    switch (scan) {
    case 0x1D: return 97;   // right Ctrl
    case 0x35: return 98;   // keypad divide
    case 0x37: return 99;   // Print Screen
    case 0x38: return 100;  // right Alt
    case 0x47: return 102;  // Home
    case 0x48: return 103;  // Up
    case 0x49: return 104;  // Page Up
    case 0x4B: return 105;  // Left
    case 0x4D: return 106;  // Right
    case 0x4F: return 107;  // End
    case 0x50: return 108;  // Down
    case 0x51: return 109;  // Page Down
    case 0x52: return 110;  // Insert
    case 0x53: return 111;  // Delete
    default: return scan;
    }
}

// Only the last key message before a wake-up is seen.
int WinUpdateKeyboard(void) {
    uint32_t info = 0;
    int down = 0;
    HostReadHandOver(g_HostKeyHandOver, [&] {
        info = g_HostKeyInfo.load();
        down = g_HostKeyDown.load();
    });
    if (info == 0 && down == 0) {
        g_WinKeyState[g_WinLastScanCode & 0xFF] = 0;
    } else {
        int scan = WinKeyEntry(static_cast<int>((info >> 16) & 0xFF), (info & kWinExtendedKey) != 0);
        g_WinKeyState[scan] = static_cast<unsigned char>(down);
        if (down) g_WinLastScanCode = scan;
    }
    return kWinScannedKeys;
}

const unsigned char* WinGetKeyboardState(void) { return g_WinKeyState; }

// Input the host has taken from the system but not yet handed over: a
// release on its way is no time without input, however late the host
// thread runs on a loaded machine.
bool InputOnItsWay() {
    return g_HostKeyHandOver.waiting.load() || g_HostButtonHandOver.waiting.load() || HostInputPending();
}

// Waits for the mouse (listed first: 1) or the key (2), at most the
// time-out when one is given, as select() would: when it passes with no
// input on its way, the time-out is left at zero and the answer is 0, so
// that a held button or key repeats (the event collection's time-outs drive
// every auto-repeat). A failed wait, or one that passed while input was on
// its way, answers 0 with the time-out left as it was. A key event set
// together with the mouse stays for the next wait.
int WinWaitEvent(int, int, fd_set*, fd_set*, fd_set*, struct timeval* timeout) {
    HANDLE events[2] = {g_HostMouseEvent.load(), g_HostKeyEvent.load()};
    if (!events[0] || !events[1]) return 0;
    DWORD ms = INFINITE;
    if (timeout && timeout->tv_sec >= 0 && timeout->tv_usec >= 0)
        ms = static_cast<DWORD>(timeout->tv_sec * 1000 + timeout->tv_usec / 1000);
    DWORD r = WaitForMultipleObjects(2, events, FALSE, ms);
    // A hand-over may have been signalled between the time-out and the look
    // at what is on its way: that input came in time.
    if (r == WAIT_TIMEOUT && InputOnItsWay()) return 0;
    if (r == WAIT_TIMEOUT) r = WaitForMultipleObjects(2, events, FALSE, 0);
    if (r == WAIT_OBJECT_0) return IAL_MOUSEEVENT;
    if (r == WAIT_OBJECT_0 + 1) return IAL_KEYEVENT;
    if (r == WAIT_TIMEOUT && timeout) *timeout = timeval{0, 0};
    return 0;
}

}  // namespace

int WinInitInput(IalInputEngine* engine, const char*, const char*) {
    HANDLE mouse = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE key = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!mouse || !key) {
        if (mouse) CloseHandle(mouse);
        if (key) CloseHandle(key);
        return 0;
    }
    g_HostMouseEvent.store(mouse);
    g_HostKeyEvent.store(key);
    engine->UpdateMouse = WinUpdateMouse;
    engine->GetMouseXY = WinGetMouseXY;
    engine->SetMouseXY = nullptr;
    engine->GetMouseButton = WinGetMouseButton;
    engine->SetMouseRange = nullptr;
    engine->UpdateKeyboard = WinUpdateKeyboard;
    engine->GetKeyStateArray = WinGetKeyboardState;
    engine->SetLeds = nullptr;
    engine->WaitEvent = WinWaitEvent;
    g_WinMouseX.store(0);
    g_WinMouseY.store(0);
    memset(g_WinKeyState, 0, sizeof g_WinKeyState);
    g_WinLastScanCode = 0;
    g_HostMouseButtons.store(0);
    g_HostButtonPoint.store(-1);
    HostHandOverReset(g_HostKeyHandOver);
    HostHandOverReset(g_HostButtonHandOver);
    return 1;
}

void WinTermInput(void) {
    // The host thread may be setting them right now: take them away first.
    if (HANDLE h = g_HostMouseEvent.exchange(nullptr)) CloseHandle(h);
    if (HANDLE h = g_HostKeyEvent.exchange(nullptr)) CloseHandle(h);
}

void WinWakeInput(void) {
    if (HANDLE h = g_HostMouseEvent.load()) SetEvent(h);
}
