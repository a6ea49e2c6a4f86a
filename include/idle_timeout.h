// The desktop's idle clocks: the idle notice after 60 seconds without input,
// the automatic logout after the output's configured time-out, the close
// before a language change, and the tests of the application's output modes.
#pragma once

#include <cstdint>

#include "mg_types.h"

// Messages queued to the application's windows.
#define MSG_IDLE_LOGIN_AGAIN 331  // first input after an idle logout
#define MSG_IDLE_NOTICE 332       // wParam the output index, after 60 idle seconds
#define MSG_DESKTOP_IDLE_NOTICE MSG_IDLE_NOTICE  // as the application's windows hear it

// The clock the idle time is read from, in seconds; null restores the
// system clock. For tests.
typedef int64_t (*IdleClockFn)(void);
void SetIdleClock(IdleClockFn clock);
int64_t IdleNow(void);

// The time-out of an idle code in seconds, -1 for never.
int IdleTimeoutSeconds(int code);

// The desktop's own key and mouse hook; never consumes.
int DesktopInputHook(uintptr_t data, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Closes the output's windows and logs its user out; 11.
int IdleAutoLogout(void);
// Closes every main window of the current output before a language change.
void CloseAllWinsByChangeLang(void);

// The owner thread of a main window, 0 for any other handle.
uint64_t GetMainWinThread(HWND hwnd);
int IsNoWinsOnPreview(int output);
int IsOutputInVideoMode(int output);
int IsOutputBusyMode(void);
int IsInstantPlaybackMode(HWND hwnd);
// AcceptsOtherInput: input_messages.cpp.
int IsOutputIdleable(int output);
