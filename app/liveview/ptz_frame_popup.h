// The framed pop-up: a blue frame that flashes round a click in the PTZ
// window's video area for one timer tick, one at a time. And the shrinking
// rectangles of the live view's stepwise zoom.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

enum {
    FRAMEPOPUP_TIMER = 16400,
    ZOOM_STEPS = 16,
};

// The open pop-up, HWND_INVALID when none.
extern HWND g_framepopup_hwnd;
// Its lifetime in 100-ms ticks.
extern int32_t g_framepopup_ticks;

// Closes the open pop-up, then opens one of rect's size centred on rect's
// top-left corner over host; HWND_INVALID (and nothing opened) without a
// rectangle.
HWND gui_frame_popup_open(const Rect* rect, HWND host);
LRESULT gui_frame_popup_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The step-th (*counter) of at most ZOOM_STEPS rectangles shrinking round
// the pointer (x, y) of source, mapped into area, relative to area's origin:
// 0 (the counter goes on), -1 without a result, -2 after ZOOM_STEPS steps,
// -4 when the pointer would fall outside; out is (0, 0, 0, 0) on -2 and -4.
// source must not be empty.
int gui_zoom_step_rect(int y, int x, Rect* out, const Rect* source, const Rect* area, int32_t* counter);
