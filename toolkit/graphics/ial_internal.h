// The two input engines' entry points, shared with the engine table.
#pragma once

#include <atomic>

#include "ial.h"

// "Win" engine state. The position (client coordinates, the last point inside
// the client area) is also read by the cursor code on other threads; the key
// state and last scan code belong to "EventLoop".
extern std::atomic<int> g_WinMouseX;
extern std::atomic<int> g_WinMouseY;
extern unsigned char g_WinKeyState[256];
extern int g_WinLastScanCode;

int WinInitInput(IalInputEngine* engine, const char* mdev, const char* mtype);
void WinTermInput(void);
void WinWakeInput(void);

int DummyInitInput(IalInputEngine* engine, const char* mdev, const char* mtype);
void DummyTermInput(void);
void DummyWakeInput(void);
