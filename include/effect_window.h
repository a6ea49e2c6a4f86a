// The window under a show or hide effect: drawing into it goes to the
// screen's effect buffer and adds nothing to the screen dirty rectangle.
#pragma once

#include "mg_types.h"

extern HWND g_EffectWindow;  // 0 when no effect runs

// 1 when drawing through the DC lands in the effect window; a null DC means
// the screen DC.
int IsDCInEffectWindow(HDC hdc);

// Marks the window as the effect window (show = 1 showing, 0 hiding); a
// window hidden with a hide effect is repainted at once into the effect
// buffer. The desktop, 0, -1 and dead handles are ignored.
void BeginWindowEffect(HWND hwnd, int show);
// Empties the current output's dirty rectangle.
void ResetScreenDirtyRect(void);
