// The window under a show or hide effect: drawing into it goes to the
// screen's effect buffer and adds nothing to the screen dirty rectangle.
#pragma once

#include "mg_types.h"

extern HWND g_EffectWindow;  // 0 when no effect runs

// 1 when drawing through the DC lands in the effect window; a null DC means
// the screen DC.
int IsDCInEffectWindow(HDC hdc);

// The window system's answer to IsDCInEffectWindow while an effect runs
// (null until the window system is linked in: no DC is then in one).
extern int (*g_EffectWindowDCTest)(HDC hdc);
