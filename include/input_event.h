// Low-level input events: what "EventLoop" collects from the input engine
// before the window manager turns it into messages, and the key, button and
// shift state kept on the way.
#pragma once

#include <semaphore.h>
#include <sys/time.h>

#include <cstdint>

#include "mg_types.h"

// Kinds.
#define IE_TIMEOUT 0
#define IE_KEY 1
#define IE_MOUSE 2

// Mouse codes.
#define ME_MOVED 0x0000
#define ME_LEFTDOWN 0x0001
#define ME_LEFTUP 0x0002
#define ME_LEFTDBLCLICK 0x0003
#define ME_RIGHTDOWN 0x0010
#define ME_RIGHTUP 0x0020
#define ME_RIGHTDBLCLICK 0x0030
#define ME_MIDDLEDOWN 0x0100
#define ME_MIDDLEUP 0x0200
#define ME_MIDDLEDBLCLICK 0x0300
#define ME_WHEELBACK 0x1000
#define ME_WHEELFORWARD 0x2000

// Key codes (long press and repeat are known to the messages but not made
// here).
#define KE_KEYDOWN 0x0001
#define KE_KEYUP 0x0002
#define KE_KEYLONGPRESS 0x0004
#define KE_KEYREPEAT 0x0008

// The shift-status word: wParam of mouse messages, lParam of key messages.
#define KS_RIGHTSHIFT 0x00000001
#define KS_LEFTSHIFT 0x00000002
#define KS_RIGHTALT 0x00000004
#define KS_LEFTALT 0x00000008
#define KS_RIGHTCTRL 0x00000010
#define KS_LEFTCTRL 0x00000020
#define KS_SCROLLLOCK 0x00000040
#define KS_NUMLOCK 0x00000080
#define KS_CAPSLOCK 0x00000100
#define KS_REPEATED 0x00000800
#define KS_LEFTBUTTON 0x00001000
#define KS_RIGHTBUTTON 0x00002000
#define KS_MIDDLEBUTTON 0x00004000
#define KS_WHEEL 0x00008000
#define KS_LEDMASK 0x00070000  // lights at the last lock toggle, below
#define KS_LEDSHIFT 16
#define LED_SCROLL 1
#define LED_NUM 2
#define LED_CAPS 4

// Scan codes the modifier and lock state follows.
#define SCANCODE_LEFTCONTROL 29
#define SCANCODE_RIGHTCONTROL 97
#define SCANCODE_LEFTALT 56
#define SCANCODE_RIGHTALT 100
#define SCANCODE_LEFTSHIFT 42
#define SCANCODE_RIGHTSHIFT 54
#define SCANCODE_CAPSLOCK 58
#define SCANCODE_NUMLOCK 69
#define SCANCODE_SCROLLLOCK 70

struct LowLevelEvent {
    int32_t kind;   // IE_*
    int32_t count;  // time-outs: consecutive time-outs
    int32_t spare;
    int32_t code;   // ME_* or KE_*
    int32_t value1;  // mouse x in screen pixels; key scan code
    int32_t value2;  // mouse y; key shift-status word
    int32_t value3;  // mouse shift-status word
};
static_assert(sizeof(LowLevelEvent) == 28, "LowLevelEvent is seven words");

// A code with any of the bits 0xF000: (code >> 8) & the button bits of the
// last mouse event; 0..255: that key's byte of the key state; else 0.
int GetKeyStatus(UINT code);
DWORD GetShiftKeyStatus(void);

// Mouse speed as the application's mouse settings keep it: accepted pairs
// (scale, threshold) are (1, 0), (3, 5), (4, 7) and (6, 10); 1 when stored.
int SetMouseSpeed(int scale, int threshold);
int IsValidMouseSpeed(int scale, int threshold);
void GetMouseSpeed(int* scale, int* threshold);

// ---- the collection, run by "EventLoop" ----------------------------------
// source: IAL_MOUSEEVENT, IAL_KEYEVENT, IAL_OTHEREVENT (a mask) or 0 for the
// time-out. 1 when an event was produced into *event.
int CollectInputEvent(int source, LowLevelEvent* event);
// Clears keys and modifiers, lights off, time-out back to "timeoutusec".
void ResetInputState(void);
// Forgets everything the collection remembers (buttons, presses, the last
// event and position, time-outs) and resets the input state; start-up does
// it after the engine has started.
void ResetInputCollection(void);
// The time-out handed to the engine's wait.
extern struct timeval g_EventTimeout;

// The tick source of double clicks, in 10 ms units (mg_GetTickCount unless
// replaced; tests drive time through it). Null restores mg_GetTickCount.
typedef DWORD (*InputClock)(void);
void SetInputEventClock(InputClock clock);

// One round of "EventLoop": waits on the engine (or for stop to be posted),
// collects one event per ready source (mouse, other, keyboard) or the
// time-out, and hands each to handler; false once stop was posted.
// WakeInputRound ends a wait in progress, so that stop is seen.
typedef void (*LowLevelEventHandler)(const LowLevelEvent* event);
bool CollectInputRoundTo(sem_t* stop, LowLevelEventHandler handler);
void WakeInputRound(void);

// Where every collected event goes next: the conversion into messages for
// the desktop. Called on "EventLoop" only.
void HandleLowLevelEvent(const LowLevelEvent* event);
