#include "effect_window.h"

HWND g_EffectWindow = 0;

// Device contexts do not know their windows yet, so no DC draws into the
// effect window.
int IsDCInEffectWindow(HDC hdc) { return 0; }
