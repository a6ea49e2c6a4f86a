// Input events to messages: every low-level event that "EventLoop" collects
// becomes one or two messages appended to the desktop's queue, and the key
// and mouse hooks the desktop calls while routing them are installed here.
#include "app_services.h"
#include "input_event.h"
#include "input_hook.h"
#include "timer.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/input_routing.h"

namespace {

// The pointer position last posted with a button message; "EventLoop" only.
int g_LastButtonX = 0;
int g_LastButtonY = 0;

// An unlisted code gives 0, which HandleLowLevelEvent takes as "no message" and drops the event.
UINT MouseMessageOf(int code) {
    switch (code) {
        case ME_MOVED: return MSG_MOUSEMOVE;
        case ME_LEFTDOWN: return MSG_LBUTTONDOWN;
        case ME_LEFTUP: return MSG_LBUTTONUP;
        case ME_LEFTDBLCLICK: return MSG_LBUTTONDBLCLK;
        case ME_RIGHTDOWN: return MSG_RBUTTONDOWN;
        case ME_RIGHTUP: return MSG_RBUTTONUP;
        case ME_RIGHTDBLCLICK: return MSG_RBUTTONDBLCLK;
        case ME_MIDDLEDOWN: return MSG_MBUTTONDOWN;
        case ME_MIDDLEUP: return MSG_MBUTTONUP;
        case ME_MIDDLEDBLCLICK: return MSG_MBUTTONDBLCLK;
        case ME_WHEELBACK: return MSG_WHEELBACK;
        case ME_WHEELFORWARD: return MSG_WHEELFORWARD;
        default: return 0;
    }
}

UINT KeyMessageOf(int code) {
    switch (code) {
        case KE_KEYDOWN: return MSG_KEYDOWN;
        case KE_KEYUP: return MSG_KEYUP;
        case KE_KEYLONGPRESS: return MSG_KEYLONGPRESS;
        case KE_KEYREPEAT: return MSG_KEYREPEAT;
        default: return 0;
    }
}

// A full queue drops the message.
void PostToDesktop(UINT message, WPARAM wParam, LPARAM lParam) {
    // Loaded once, so the pointer tested for null is the same one posted to even if the global
    // changes in between. With no desktop queue the message is dropped.
    MessageQueue* queue = g_DesktopQueue.load();
    if (!queue) return;
    // The time stamp is the tick count at posting, not a time carried by the event.
    MessageRecord msg{__mg_hwnd_desktop, nullptr, message, wParam, lParam, g_TickCount, nullptr};
    PostToQueue(queue, &msg);
}

}  // namespace

// The mode is asked for anew on each call, so a mode change takes effect at the next time-out. A
// registered auto-repeat overrides modes 1 and 11.
int AcceptsOtherInput(void) {
    int mode = gui_app_services().gui_output_mode_get(g_CurOutput.load());
    return (mode != 1 && mode != 11) || IsAutoRepeatRegistered();
}

void HandleLowLevelEvent(const LowLevelEvent* event) {
    if (!event) return;
    switch (event->kind) {
        case IE_TIMEOUT:
            if (AcceptsOtherInput()) PostToDesktop(MSG_INPUTEVENT, static_cast<WPARAM>(event->count), 0);
            return;
        case IE_KEY: {
            UINT message = KeyMessageOf(event->code);
            // value2 goes through uint32_t so that a set top bit is not sign-extended into a wider
            // LPARAM.
            if (message)
                PostToDesktop(message, static_cast<WPARAM>(event->value1), static_cast<LPARAM>(static_cast<uint32_t>(event->value2)));
            return;
        }
        case IE_MOUSE: {
            UINT message = MouseMessageOf(event->code);
            if (!message) return;
            WPARAM state = static_cast<uint32_t>(event->value3);
            // y goes in the high 16 bits and x in the low 16, as in PackedPoint: (300, 200) gives
            // 0x00C8012C. The masks keep a negative x from overwriting the y half.
            LPARAM point = static_cast<LPARAM>((static_cast<uint32_t>(event->value2 & 0xFFFF) << 16) |
                                               static_cast<uint32_t>(event->value1 & 0xFFFF));
            // Wheel events count here as well as buttons. From (0, 0), a press at (300, 200) posts
            // a move and then the press; the release at the same point posts only itself. Plain
            // moves do not update the stored position, so a click after a move still posts its own
            // move first.
            if (event->code != ME_MOVED && (event->value1 != g_LastButtonX || event->value2 != g_LastButtonY)) {
                PostToDesktop(MSG_MOUSEMOVE, state, point);
                g_LastButtonX = event->value1;
                g_LastButtonY = event->value2;
            }
            PostToDesktop(message, state, point);
            return;
        }
        default:
            return;
    }
}

// After this, a first button event at exactly (0, 0) posts no move ahead of it.
void ResetInputMessagePosition(void) {
    g_LastButtonX = 0;
    g_LastButtonY = 0;
}

namespace {

// A desktop that is not running answers negatively: no previous hook.
MSGHOOK SetHook(UINT request, uintptr_t data, MSGHOOK hook) {
    // Sent rather than posted, because the previous hook comes back as the result.
    LRESULT old = mg_SendMessage(__mg_hwnd_desktop, request, data, reinterpret_cast<LPARAM>(hook));
    return old < 0 ? nullptr : reinterpret_cast<MSGHOOK>(old);
}

}  // namespace

MSGHOOK RegisterKeyMsgHook(uintptr_t data, MSGHOOK hook) { return SetHook(MSG_DESKTOP_SET_KEYHOOK, data, hook); }

MSGHOOK RegisterMouseMsgHook(uintptr_t data, MSGHOOK hook) { return SetHook(MSG_DESKTOP_SET_MOUSEHOOK, data, hook); }

int GetMouseState(void) { return 1; }
