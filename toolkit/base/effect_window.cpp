// The window under a show or hide effect. Which DCs draw into it is the
// window system's to say: it hands its answer in here, so that the
// graphics engine and the drawing layer ask without knowing windows.
#include "effect_window.h"

HWND g_EffectWindow = 0;
int (*g_EffectWindowDCTest)(HDC hdc) = nullptr;

int IsDCInEffectWindow(HDC hdc) {
    if (hdc == 0 || g_EffectWindow == 0 || g_EffectWindowDCTest == nullptr) return 0;
    return g_EffectWindowDCTest(hdc);
}
