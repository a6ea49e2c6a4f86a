// Input event collection for "EventLoop": each round waits on the input
// engine and turns the engine's state into low-level events (moves, presses
// with double clicks, releases, wheel turns, key presses and releases,
// time-outs), keeping the key, button, modifier and lock state on the way.
//
// Only "EventLoop" writes the state; GetKeyStatus and GetShiftKeyStatus read
// it from any thread, hence the atomics.
#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "cursor.h"
#include "etc_file.h"
#include "gal.h"
#include "ial.h"
#include "input_event.h"
#include "timer.h"
#include "toolkit/window/startup_steps.h"

// Passed by pointer to the engine's WaitEvent, and CollectTimeout then reads what is left in it:
// zero means the wait ran out. It therefore has to be set again after an event or a time-out.
struct timeval g_EventTimeout = {0, 300000};

namespace {

// Defaults of the "mouse" and "event" settings.
constexpr int kDefaultDblClickTicks = 30;  // 300 ms in 10 ms ticks
constexpr long kDefaultTimeoutUsec = 300000;
constexpr long kDefaultRepeatUsec = 50000;
constexpr int kDefaultMouseScale = 2;
constexpr int kDefaultMouseThreshold = 3;
// A left press this far (or farther) from the last position forgets the
// previous press for double clicks.
constexpr int kDblClickSlop = 2;

// Settings.
int g_DblClickTicks = kDefaultDblClickTicks;
long g_TimeoutUsec = kDefaultTimeoutUsec;
long g_RepeatUsec = kDefaultRepeatUsec;
std::atomic<int> g_MouseScale{kDefaultMouseScale};
std::atomic<int> g_MouseThreshold{kDefaultMouseThreshold};

std::atomic<InputClock> g_InputClock{nullptr};

// State, written on "EventLoop" only.
std::atomic<unsigned char> g_KeyState[256];
// Holds the engine's own button bits, wheel bits included, as of the last button message.
// g_ShiftKeyStatus carries the same buttons translated to KS_ bits.
std::atomic<int> g_ButtonState{0};
std::atomic<DWORD> g_ShiftKeyStatus{0};
int g_LastX, g_LastY;
DWORD g_LeftPressTick, g_RightPressTick, g_MiddlePressTick;  // 0: none
int g_LastKey;  // 0: none
DWORD g_LastKeyTick;
bool g_LeftShift, g_RightShift, g_LeftAlt, g_RightAlt, g_LeftCtrl, g_RightCtrl;
bool g_CapsLock, g_NumLock, g_ScrollLock;
// True once the lock key has been seen up, so that holding it down toggles the lock only once.
bool g_CapsReleased, g_NumReleased, g_ScrollReleased;
// What CollectTimeout looks at to decide whether a key is to be repeated or a button is still
// held.
LowLevelEvent g_LastEvent;  // kind -1: none
int g_TimeoutCount;
// The record "EventLoop" fills round after round.
LowLevelEvent g_LoopEvent;

DWORD Now() {
    InputClock clock = g_InputClock.load();
    return clock ? clock() : mg_GetTickCount();
}

void SetTimeout(long usec) {
    g_EventTimeout.tv_sec = 0;
    g_EventTimeout.tv_usec = usec;
}

void ForgetLastEvent() {
    memset(&g_LastEvent, 0, sizeof g_LastEvent);
    g_LastEvent.kind = -1;
}

void ReadDblClickTime() {
    int ms = 0;
    g_DblClickTicks = kDefaultDblClickTicks;
    // The setting is in milliseconds and a tick is 10 ms, so 250 becomes 25 ticks. A value outside
    // 1 to 999 leaves the default that was just restored.
    if (GetMgEtcIntValue("mouse", "dblclicktime", &ms) == ETC_OK && ms > 0 && ms < 1000)
        g_DblClickTicks = ms / 10;
}

void ReadKeyTimeouts() {
    int repeat = 0, timeout = 0;
    g_TimeoutUsec = kDefaultTimeoutUsec;
    g_RepeatUsec = kDefaultRepeatUsec;
    // The two settings count only as a pair: if either is missing or out of range, both keep their
    // defaults.
    if (GetMgEtcIntValue("event", "repeatusec", &repeat) != ETC_OK) return;
    if (GetMgEtcIntValue("event", "timeoutusec", &timeout) != ETC_OK) return;
    // A wait's microseconds must stay below one second.
    if (timeout > 0 && timeout < 1000000 && repeat >= 0 && repeat < 1000000) {
        g_TimeoutUsec = timeout;
        g_RepeatUsec = repeat;
    }
}

int MouseButtonStatus(int buttons) {
    int status = 0;
    if (buttons & IAL_MOUSE_LEFTBUTTON) status |= KS_LEFTBUTTON;
    if (buttons & IAL_MOUSE_RIGHTBUTTON) status |= KS_RIGHTBUTTON;
    if (buttons & IAL_MOUSE_MIDDLEBUTTON) status |= KS_MIDDLEBUTTON;
    if (buttons & (IAL_MOUSE_WHEELBACK | IAL_MOUSE_WHEELFORWARD)) status |= KS_WHEEL;
    return status;
}

// The unsigned difference stays right when the tick counter wraps: a press 10 ticks before the
// wrap and one 5 ticks after it are 15 apart.
bool Within(DWORD since, DWORD now) { return now - since <= static_cast<DWORD>(g_DblClickTicks); }

// The button transition from old to now, or -1 when there is none.
int ButtonCode(int old, int now, DWORD tick) {
    // Yields one code per call, checking the wheel first, then left, right and middle. It also
    // updates the press ticks, so calling it twice for the same change would spoil the
    // double-click record.
    const int wheel = IAL_MOUSE_WHEELBACK | IAL_MOUSE_WHEELFORWARD;
    auto pressed = [&](int bit) { return (now & bit) && !(old & bit); };
    auto released = [&](int bit) { return (old & bit) && !(now & bit); };
    if (now & wheel) {
        // A held button lets go when the wheel turns.
        if (old & IAL_MOUSE_LEFTBUTTON) return ME_LEFTUP;
        if (old & IAL_MOUSE_RIGHTBUTTON) return ME_RIGHTUP;
        if (old & IAL_MOUSE_MIDDLEBUTTON) return ME_MIDDLEUP;
        return (now & IAL_MOUSE_WHEELBACK) ? ME_WHEELBACK : ME_WHEELFORWARD;
    }
    if (pressed(IAL_MOUSE_LEFTBUTTON)) {
        // A double click clears the record, while a slow second press becomes the new first one.
        // With 30 ticks, presses at 100, 120 and 130 give down, double click, down.
        if (g_LeftPressTick && Within(g_LeftPressTick, tick)) {
            g_LeftPressTick = 0;
            return ME_LEFTDBLCLICK;
        }
        g_LeftPressTick = tick;
        return ME_LEFTDOWN;
    }
    if (released(IAL_MOUSE_LEFTBUTTON)) return ME_LEFTUP;
    if (pressed(IAL_MOUSE_RIGHTBUTTON)) {
        if (g_RightPressTick) {
            // A slow second press clears the record instead of starting one.
            bool dbl = Within(g_RightPressTick, tick);
            // Cleared on either outcome. With 30 ticks, presses at 100, 200 and 210 give three
            // plain downs, where the left button would report the third as a double click.
            g_RightPressTick = 0;
            return dbl ? ME_RIGHTDBLCLICK : ME_RIGHTDOWN;
        }
        g_RightPressTick = tick;
        return ME_RIGHTDOWN;
    }
    if (released(IAL_MOUSE_RIGHTBUTTON)) return ME_RIGHTUP;
    if (pressed(IAL_MOUSE_MIDDLEBUTTON)) {
        // Every middle press is compared with the one before it.
        bool dbl = g_MiddlePressTick && Within(g_MiddlePressTick, tick);
        // The tick is kept even after a double click, so presses at 100, 120 and 130 give down,
        // double click, double click.
        g_MiddlePressTick = tick;
        return dbl ? ME_MIDDLEDBLCLICK : ME_MIDDLEDOWN;
    }
    if (released(IAL_MOUSE_MIDDLEBUTTON)) return ME_MIDDLEUP;
    return -1;
}

// 1 with a mouse event; 0 when nothing changed that makes one.
int CollectMouse(LowLevelEvent* event) {
    IalInputEngine* engine = g_CurInputEngine;
    int x = 0, y = 0;
    if (engine->GetMouseXY) engine->GetMouseXY(&x, &y);
    // The hook corrects the raw position, so it has to run before RefreshCursorPos scales it to
    // the screen.
    if (MouseCalibrationHook hook = g_MouseCalibrationHook.load()) hook(&x, &y);
    // The cursor code scales the raw position to the screen and keeps it.
    bool moved = RefreshCursorPos(x, y, &x, &y) != 0;
    int buttons = engine->GetMouseButton ? engine->GetMouseButton() : 0;
    int old = g_ButtonState.load();
    event->kind = IE_MOUSE;
    if (moved) {
        event->code = ME_MOVED;
        event->value1 = x;
        event->value2 = y;
        // Measured from the last reported position, not from the press: a step of 3 on either axis
        // forgets the left press, a step of 2 does not. For right and middle, any move is enough.
        if (abs(x - g_LastX) > kDblClickSlop || abs(y - g_LastY) > kDblClickSlop)
            g_LeftPressTick = 0;
        g_RightPressTick = 0;
        g_MiddlePressTick = 0;
        g_LastX = x;
        g_LastY = y;
        const int wheel = IAL_MOUSE_WHEELBACK | IAL_MOUSE_WHEELFORWARD;
        const int buttonBits = IAL_MOUSE_LEFTBUTTON | IAL_MOUSE_RIGHTBUTTON | IAL_MOUSE_MIDDLEBUTTON;
        // A wheel value stays in the host state until the next button
        // message, so after a wheel turn only a new press is news.
        bool newPress = (buttons & ~old & buttonBits) != 0;
        // A plain move leaves g_LastEvent and g_ButtonState alone, so a key or button held during
        // the move still counts as held at the next time-out.
        if (buttons == old || ((old & wheel) && !newPress)) {
            event->value3 = static_cast<int32_t>(g_ShiftKeyStatus.load());
            SetTimeout(g_TimeoutUsec);
            return 1;
        }
    }
    // When the position and a button change in the same round, the button code replaces ME_MOVED
    // and the event carries the new position.
    int code = ButtonCode(old, buttons, Now());
    if (code < 0 && moved) code = ME_MOVED;  // a change that is no transition: the move
    if (code < 0) return 0;
    event->code = code;
    event->value1 = x;
    event->value2 = y;
    DWORD status = g_ShiftKeyStatus.load();
    // Only the button and wheel bits are replaced; the modifier and lock bits that CollectKey
    // stored stay as they are.
    status = (status & ~static_cast<DWORD>(KS_LEFTBUTTON | KS_RIGHTBUTTON | KS_MIDDLEBUTTON | KS_WHEEL)) |
             static_cast<DWORD>(MouseButtonStatus(buttons));
    g_ShiftKeyStatus.store(status);
    g_ButtonState.store(buttons);
    event->value3 = static_cast<int32_t>(status);
    g_LastEvent = *event;
    SetTimeout(g_TimeoutUsec);
    return 1;
}

// Updates the modifiers and locks for a reported key; true on a lock toggle.
bool TrackModifier(int scan, bool pressed) {
    // Toggles on the first press after a release. Reports of down, down, up, down flip the lock at
    // the first and the last, because the second finds released already false.
    auto lock = [&](bool* on, bool* released) {
        bool toggled = false;
        if (pressed && *released) {
            *on = !*on;
            toggled = true;
        }
        *released = !pressed;
        return toggled;
    };
    switch (scan) {
        case SCANCODE_LEFTCONTROL: g_LeftCtrl = pressed; return false;
        case SCANCODE_RIGHTCONTROL: g_RightCtrl = pressed; return false;
        case SCANCODE_LEFTALT: g_LeftAlt = pressed; return false;
        case SCANCODE_RIGHTALT: g_RightAlt = pressed; return false;
        case SCANCODE_LEFTSHIFT: g_LeftShift = pressed; return false;
        case SCANCODE_RIGHTSHIFT: g_RightShift = pressed; return false;
        case SCANCODE_CAPSLOCK: return lock(&g_CapsLock, &g_CapsReleased);
        case SCANCODE_NUMLOCK: return lock(&g_NumLock, &g_NumReleased);
        case SCANCODE_SCROLLLOCK: return lock(&g_ScrollLock, &g_ScrollReleased);
        default: return false;
    }
}

unsigned int LedMask() {
    return (g_CapsLock ? LED_CAPS : 0) | (g_NumLock ? LED_NUM : 0) | (g_ScrollLock ? LED_SCROLL : 0);
}

DWORD ModifierBits() {
    DWORD bits = 0;
    if (g_RightShift) bits |= KS_RIGHTSHIFT;
    if (g_LeftShift) bits |= KS_LEFTSHIFT;
    if (g_RightAlt) bits |= KS_RIGHTALT;
    if (g_LeftAlt) bits |= KS_LEFTALT;
    if (g_RightCtrl) bits |= KS_RIGHTCTRL;
    if (g_LeftCtrl) bits |= KS_LEFTCTRL;
    if (g_ScrollLock) bits |= KS_SCROLLLOCK;
    if (g_NumLock) bits |= KS_NUMLOCK;
    if (g_CapsLock) bits |= KS_CAPSLOCK;
    return bits;
}

int CollectKey(int count, LowLevelEvent* event) {
    IalInputEngine* engine = g_CurInputEngine;
    const unsigned char* state = engine->GetKeyStateArray ? engine->GetKeyStateArray() : nullptr;
    if (!state) return 0;
    // g_KeyState has 256 entries, and both the comparison and the copy below index it up to count.
    if (count > 256) count = 256;
    int scan = 0;
    bool pressed = false;
    // Finds the lowest scan code whose state differs from the last stored one. Code 0 is skipped
    // because scan and g_LastKey use 0 for none.
    for (int i = 1; i < count; i++) {
        if ((state[i] != 0) != (g_KeyState[i].load() != 0)) {
            scan = i;
            pressed = state[i] != 0;
            break;
        }
    }
    event->kind = IE_KEY;
    if (scan == 0) {
        // No change while a key is held: the host's own key repeat.
        if (g_LastKey == 0) return 0;
        event->code = KE_KEYDOWN;
        event->value1 = g_LastKey;
    } else {
        event->code = pressed ? KE_KEYDOWN : KE_KEYUP;
        event->value1 = scan;
        if (pressed) {
            // The newest press takes over the repeat; releasing some other key later does not end
            // it.
            g_LastKey = scan;
            g_LastKeyTick = Now();
        } else if (scan == g_LastKey) {
            g_LastKey = 0;  // a released key is not repeated
        }
        if (TrackModifier(scan, pressed)) {
            unsigned int leds = LedMask();
            if (engine->SetLeds) engine->SetLeds(leds);
            DWORD s = g_ShiftKeyStatus.load();
            g_ShiftKeyStatus.store((s & ~static_cast<DWORD>(KS_LEDMASK)) | (leds << KS_LEDSHIFT));
        }
    }
    // ModifierBits can only add bits, so the low 12 are cleared first and rebuilt from the current
    // flags; otherwise a released modifier would stay set. Higher bits are carried over.
    DWORD status = (g_ShiftKeyStatus.load() & ~0xFFFu) | ModifierBits();
    int buttons = g_ButtonState.load();
    if (buttons & IAL_MOUSE_LEFTBUTTON)
        status |= KS_LEFTBUTTON;
    else if (buttons & IAL_MOUSE_RIGHTBUTTON)
        status |= KS_RIGHTBUTTON;
    g_ShiftKeyStatus.store(status);
    event->value2 = static_cast<int32_t>(status);
    // Must follow the search above, which compares the engine's array with these stored values.
    for (int i = 0; i < count; i++) g_KeyState[i].store(state[i]);
    g_LastEvent = *event;
    SetTimeout(g_TimeoutUsec);
    return 1;
}

int CollectTimeout(LowLevelEvent* event) {
    // Time left over means the wait ended early without input.
    if (g_EventTimeout.tv_sec != 0 || g_EventTimeout.tv_usec != 0) {
        // No key repeat or time-out is reported until a new event has been recorded. The time left
        // is not reset, so the next wait goes on with it.
        ForgetLastEvent();
        return 0;
    }
    // The first wait after an event lasts g_TimeoutUsec and the following ones g_RepeatUsec. By
    // default a held key repeats after 300 ms and then every 50 ms.
    SetTimeout(g_RepeatUsec);
    if (g_LastEvent.kind == IE_KEY && g_LastEvent.code == KE_KEYDOWN) {
        *event = g_LastEvent;
        // The flag goes only into the caller's copy, so g_LastEvent stays the original press for
        // the next repeat.
        event->value2 |= KS_REPEATED;
        return 1;
    }
    bool held = g_LastEvent.kind == IE_MOUSE &&
                (g_LastEvent.code == ME_LEFTDOWN || g_LastEvent.code == ME_RIGHTDOWN ||
                 g_LastEvent.code == ME_MIDDLEDOWN || g_LastEvent.code == ME_WHEELBACK ||
                 g_LastEvent.code == ME_WHEELFORWARD);
    // A held button or a turned wheel keeps the short interval, so time-outs arrive faster; with
    // anything else the long wait returns.
    if (!held) SetTimeout(g_TimeoutUsec);
    event->kind = IE_TIMEOUT;
    // Counts the time-outs reported since the last input; CollectInputEvent sets it back to zero
    // once a source has news.
    event->count = ++g_TimeoutCount;
    return 1;
}

}  // namespace

int CollectInputEvent(int source, LowLevelEvent* event) {
    IalInputEngine* engine = g_CurInputEngine;
    if (!engine || !event) return 0;
    int keys = 0;
    // A source stays set only if the engine has its update function and that call reports news. If
    // none stays, the round is treated as a time-out, as it is when the caller passes 0.
    if ((source & IAL_MOUSEEVENT) && !(engine->UpdateMouse && engine->UpdateMouse()))
        source &= ~IAL_MOUSEEVENT;
    if (source & IAL_KEYEVENT) {
        keys = engine->UpdateKeyboard ? engine->UpdateKeyboard() : 0;
        if (keys <= 0) source &= ~IAL_KEYEVENT;
    }
    if ((source & IAL_OTHEREVENT) && !(engine->UpdateOther && engine->UpdateOther()))
        source &= ~IAL_OTHEREVENT;
    if (source == 0) return CollectTimeout(event);

    g_TimeoutCount = 0;
    // Other events are read through the mouse functions too. If they yield nothing, the keyboard
    // is still tried when its bit is set.
    if (source & (IAL_MOUSEEVENT | IAL_OTHEREVENT)) {
        if (CollectMouse(event)) return 1;
        if (!(source & IAL_KEYEVENT)) {
            ForgetLastEvent();
            return 0;
        }
    }
    return CollectKey(keys, event);
}

// Covers keys, modifiers and locks only; buttons, press ticks and the last event are reset by
// ResetInputCollection. The lock keys count as released, so the first press of each toggles it,
// and the LEDs are switched off to match.
void ResetInputState(void) {
    for (auto& k : g_KeyState) k.store(0);
    g_LastKey = 0;
    g_LastKeyTick = 0;
    g_ShiftKeyStatus.store(0);
    g_LeftShift = g_RightShift = g_LeftAlt = g_RightAlt = g_LeftCtrl = g_RightCtrl = false;
    g_CapsLock = g_NumLock = g_ScrollLock = false;
    g_CapsReleased = g_NumReleased = g_ScrollReleased = true;
    if (g_CurInputEngine && g_CurInputEngine->SetLeds) g_CurInputEngine->SetLeds(0);
    SetTimeout(g_TimeoutUsec);
}

int GetKeyStatus(UINT code) {
    // A code with any of bits 12 to 15 set asks for buttons, with the mask in the bits from 8 up:
    // 0x1000 tests bit 0x10 of g_ButtonState. Other codes are scan codes, and those from 256 up
    // give 0.
    if (code & 0xF000) return static_cast<int>((code >> 8) & static_cast<UINT>(g_ButtonState.load()));
    if (code < 256) return g_KeyState[code].load();
    return 0;
}

DWORD GetShiftKeyStatus(void) { return g_ShiftKeyStatus.load(); }

int IsValidMouseSpeed(int scale, int threshold) {
    static const int kPairs[][2] = {{1, 0}, {3, 5}, {4, 7}, {6, 10}};
    for (const auto& p : kPairs)
        if (p[0] == scale && p[1] == threshold) return 1;
    return 0;
}

int SetMouseSpeed(int scale, int threshold) {
    if (!IsValidMouseSpeed(scale, threshold)) return 0;
    g_MouseScale.store(scale);
    g_MouseThreshold.store(threshold);
    return 1;
}

void GetMouseSpeed(int* scale, int* threshold) {
    if (scale) *scale = g_MouseScale.load();
    if (threshold) *threshold = g_MouseThreshold.load();
}

void SetInputEventClock(InputClock clock) { g_InputClock.store(clock); }

int ReadMouseSpeed(void) {
    int scale = 0, threshold = 0;
    if (GetMgEtcIntValue("mouse", "mou_scale", &scale) != ETC_OK ||
        GetMgEtcIntValue("mouse", "mou_thresh", &threshold) != ETC_OK ||
        !SetMouseSpeed(scale, threshold)) {
        // Stored directly because the default pair, 2 and 3, is not in IsValidMouseSpeed's table
        // and SetMouseSpeed would refuse it. The result 0 tells the caller that the defaults are
        // in use.
        g_MouseScale.store(kDefaultMouseScale);
        g_MouseThreshold.store(kDefaultMouseThreshold);
        return 0;
    }
    return 1;
}

int StartInputEvents(void) {
    ReadDblClickTime();
    ReadKeyTimeouts();
    if (InitIalEngine() != 0) return 0;
    // Comes after the settings, because the reset arms the first wait with g_TimeoutUsec.
    ResetInputCollection();
    return 1;
}

void ResetInputCollection(void) {
    g_ButtonState.store(0);
    g_LeftPressTick = g_RightPressTick = g_MiddlePressTick = 0;
    g_LastX = g_LastY = 0;
    g_TimeoutCount = 0;
    ForgetLastEvent();
    memset(&g_LoopEvent, 0, sizeof g_LoopEvent);
    ResetInputState();
}

void TermInputEvents(void) { TermIalEngine(); }

void WakeInputRound(void) { WakeIalEngine(); }

bool CollectInputRound(sem_t* stop) { return CollectInputRoundTo(stop, HandleLowLevelEvent); }

bool CollectInputRoundTo(sem_t* stop, LowLevelEventHandler handler) {
    IalInputEngine* engine = g_CurInputEngine;
    // Takes the stop request off the semaphore. False is returned only for such a request; errors
    // and empty rounds return true so that the loop goes on.
    if (sem_trywait(stop) == 0) return false;
    if (!engine || !engine->WaitEvent) {
        // No engine: nothing to wait on but the stop request.
        timespec until{};
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_nsec += g_TimeoutUsec * 1000L;
        // sem_timedwait refuses nanoseconds of a full second or more, so the excess moves to the
        // seconds: 900000000 plus 300000000 becomes one second and 200000000.
        until.tv_sec += until.tv_nsec / 1000000000L;
        until.tv_nsec %= 1000000000L;
        while (sem_timedwait(stop, &until) != 0) {
            // The deadline is absolute, so retrying after a signal does not lengthen the wait.
            if (errno != EINTR) return true;
        }
        return false;
    }
    int ready = engine->WaitEvent(IAL_MOUSEEVENT | IAL_KEYEVENT | IAL_OTHEREVENT, 0, nullptr,
                                  nullptr, nullptr, &g_EventTimeout);
    // Checked again because the request may have come during the wait; input that arrived with it
    // is then not handled.
    if (sem_trywait(stop) == 0) return false;
    if (ready < 0) return true;
    // The same record is reused in each round, so a field that the collector does not set still
    // holds an older value.
    LowLevelEvent* event = &g_LoopEvent;
    if (ready == 0) {
        event->spare = 0;
        if (CollectInputEvent(0, event)) handler(event);
        return true;
    }
    static const int kOrder[] = {IAL_MOUSEEVENT, IAL_OTHEREVENT, IAL_KEYEVENT};
    // Each source is collected on its own, so one wait can give up to three events. Mouse comes
    // before keys, so a key event's status already includes a button change from the same round.
    for (int source : kOrder) {
        if (!(ready & source)) continue;
        event->spare = 0;
        if (CollectInputEvent(source, event)) handler(event);
    }
    return true;
}
