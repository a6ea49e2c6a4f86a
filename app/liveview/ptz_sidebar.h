// The PTZ side bar: the page of the PTZ window's sheet 4097, with the
// direction pad, zoom, focus and iris, the speed scale, the functions,
// patrol and pattern pages, the keep-watch buttons and the quick help.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

enum {
    PTZBAR_TITLE = 12560,
    PTZBAR_EXIT = 12561,
    PTZBAR_TOP = 12562,       // the pad: 12562..12570, "auto" in the middle
    PTZBAR_AUTO = 12566,
    PTZBAR_BOTTOM = 12570,
    PTZBAR_ZOOMADD = 12571,   // zoom, focus, iris: 12571..12576
    PTZBAR_IRISDUCE = 12576,
    PTZBAR_TAB_AUXFUNC = 12577,
    PTZBAR_TAB_PATROL = 12578,
    PTZBAR_TAB_PATTERN = 12579,
    PTZBAR_KEEPWATCH = 12581,  // 12581..12586 the keep-watch starts and stops
    PTZBAR_AREA_SCAN = 12587,
    PTZBAR_RESTORE = 12588,
    PTZBAR_QUICKTIP = 12589,
    PTZBAR_QUICKSHOW = 12590,
    PTZBAR_QUICKCONTENT = 12591,  // 12591..12594
    PTZBAR_PLAY_SHEET = 4101,
    PTZBAR_SPEED = 12864,
    PTZBAR_SPEED_BUTTON = 12864,  // + speed 1..7

    PTZAUX_LIGHT = 16385,
    PTZAUX_WIPER = 16386,
    PTZAUX_ZOOMIN = 16387,
    PTZAUX_LOCK = 16388,
    PTZPATROL_LIST = 16641,
    PTZPATROL_SET = 16642,
    PTZPATROL_CALL = 16643,
    PTZPATROL_STOP = 16644,
    PTZPATTERN_LIST = 16897,
    PTZPATTERN_RECORD = 16898,
    PTZPATTERN_CALL = 16899,
    PTZPATTERN_RECORD_TIP = 16900,
    PTZPATTERN_STOP = 16901,

    PTZ_SPEED_MAX = 7,
    PTZ_SWITCH_BYTES = 12,
};

// The PTZ speed 1..7; 4 at every open of the PTZ window.
extern int32_t g_ptz_speed;
// The camera of the side bar, copied when the page is made.
extern int32_t g_ptzbar_camera;
// Per-camera switches, bit camera - 1.
extern uint8_t g_ptz_auto_set[PTZ_SWITCH_BYTES];
extern uint8_t g_ptz_light_set[PTZ_SWITCH_BYTES];
extern uint8_t g_ptz_wiper_set[PTZ_SWITCH_BYTES];
// 1 while the pattern page records; the PTZ window clears it at its close.
extern int32_t g_ptz_pattern_recording;

LRESULT gui_ptz_sidebar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_ptz_auxpage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_ptz_patrolpage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_ptz_patternpage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// 1 when bit camera - 1 of a switch set is on.
int gui_ptz_switch_get(const uint8_t* set, int camera);
