// The camera information tab of the camera tool bar: the one page of the
// live view's sheet 4101, the live stream's frame rate, bit rate,
// resolution and encoding of the bar's channel, refreshed every second.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    CAMINFOTAB_FRAMERATE = 4097,   // the values; each title is id - 1
    CAMINFOTAB_BITRATE = 4099,
    CAMINFOTAB_RESOLUTION = 4101,
    CAMINFOTAB_ENCODETYPE = 4103,
    CAMINFOTAB_TIMER = 8192,
    CAMINFOTAB_TIMER_TICKS = 10,
};

// The tab's page once made, else HWND_INVALID.
extern HWND g_caminfo_tab_page;
// The byte count of the last refresh; 0: none yet.
extern int64_t g_caminfo_last_bytes;

LRESULT gui_preview_caminfostab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Reads the stream information of the bar's channel into the four values.
void gui_preview_caminfo_refresh(HWND tab);
