// The custom playback dialog "playback_custom": the speeds of normal and of
// event records on two sliders, and whether a click anywhere on the custom
// legend opens it.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    CUSTOM_OK = 16384,
    CUSTOM_CANCEL = 16385,
    CUSTOM_NORMAL_TITLE = 16386,
    CUSTOM_NORMAL = 16387,
    CUSTOM_NORMAL_TIP = 16388,
    CUSTOM_EFFECT_TITLE = 16389,
    CUSTOM_EFFECT = 16390,
    CUSTOM_EFFECT_TIP = 16391,
    CUSTOM_TIP = 16392,
};

// g_playback_custom's settings.
enum {
    CUSTOM_TIP_ON = 0,        // 1: any click on the legend opens the dialog; 0: only its arrow
    CUSTOM_NORMAL_POS = 1,    // slider 1..10
    CUSTOM_EFFECT_POS = 2,
};
// The custom playback settings: the tip switch, the normal-record and the
// effect-record slider positions (1, 4 and 1 when the playback page is made).
extern int32_t g_playback_custom[3];

// Runs the dialog with its bottom-left corner at anchor's top-right (moved
// onto the screen only where it would stand partly off it); the end code,
// 0 however it ends.
int gui_playback_custom_open(HWND anchor);
LRESULT gui_playback_custom_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
// Its steps: the controls; the opening values (positions, their speed
// names, the check box); OK stores the three settings and closes; a slider's
// change shows its position's speed name.
void gui_playback_custom_create(HWND dlg);
void gui_playback_custom_load(HWND dlg);
void gui_playback_custom_on_ok(HWND dlg);
void gui_playback_custom_slider_changed(HWND dlg, int slider);
