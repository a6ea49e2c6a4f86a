// The video loss tab of the normal-event frame: arms video-loss detection
// per camera with an enable box, the schedule tab and the linkage tab.
#pragma once

#include <cstdint>

#include "backend/records_camera.h"
#include "backend/records_event.h"
#include "mg_types.h"

enum {
    VLOSS_CAMSEL = 19440,
    VLOSS_ENABLE_TITLE = 19441,
    VLOSS_ENABLE = 19442,
    VLOSS_SHEET = 19443,
    VLOSS_APPLY = 4098,
    VLOSS_COPY = 4100,
    VLOSS_CLOSE = 4103,
    VLOSS_CACHE_ENTRIES = 96,
};

// One camera's unsaved edits.
struct VlossCacheEntry {
    uint32_t changed;
    uint32_t spare;
    CameraChannelConfig cfg;
    TimeSegment holiday[SCHEDULE_SPANS];
};

extern CameraChannelConfig g_vloss_cfg;
extern TimeSegment g_vloss_holiday[SCHEDULE_SPANS];
extern int32_t g_vloss_chan;
// Entry n - 1 belongs to camera n; all null while the tab is hidden.
extern VlossCacheEntry* g_vloss_cache[VLOSS_CACHE_ENTRIES];

LRESULT gui_sheet_videolossset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Apply: the tab's values into the working record, stored for the camera
// chosen (and for any other camera with cached edits); the store's answer.
int gui_videolossset_apply(HWND page);
