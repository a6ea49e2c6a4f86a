// The motion detection tab of the normal-event frame: per camera, whether
// motion detection is armed, its areas with their sensitivity (the area
// page, on the area editor), its arming schedule and its linked actions.
// Edits of every camera switched away from are kept in a per-tab cache
// until apply, which stores the current camera only.
#pragma once

#include <cstdint>

#include "app/widgets/area_editor.h"
#include "backend/records_camera.h"
#include "backend/records_event.h"
#include "mg_types.h"

enum {
    MOTION_CAMSEL = 19248,
    MOTION_ENABLE_TITLE = 19249,
    MOTION_ENABLE = 19250,
    MOTION_SHEET = 19251,
    MOTION_APPLY = 4098,
    MOTION_COPY = 4100,
    MOTION_CACHE_ENTRIES = 96,
    // The area page.
    MOTION_CLEAR_ALL_AREAS = 19328,
    MOTION_ZONE_1 = 19329,  // .. 19332
    MOTION_SENS_TITLE = 19334,
    MOTION_SENS = 19335,
    MOTION_SENS_VALUE = 19336,
    MOTION_FULL_SCREEN = 19337,
    MOTION_CLEAR_ALL = 19338,
    MOTION_SENS_MIN_LABEL = 19847,
    MOTION_SENS_MAX_LABEL = 19848,
    MOTION_LIVE_TIMER = 8200,
    MOTION_SENS_LOW = 1,
    MOTION_SENS_HIGH = 6,
};

// One camera's unsaved edits.
struct MotionCacheEntry {
    uint32_t modified;
    uint32_t spare;
    CameraChannelConfig cfg;
    TimeSegment holiday[SCHEDULE_SPANS];
};
static_assert(sizeof(MotionCacheEntry) == 3504, "a motion cache entry is 3,504 bytes");

extern CameraChannelConfig g_motion_cfg;
extern TimeSegment g_motion_holiday[SCHEDULE_SPANS];
extern int32_t g_motion_chan;  // 0: none
extern MotionAreaCaps g_motion_caps;
extern AreaEditorState g_motion_area_state;
// Entry n - 1 belongs to camera n; all null while the tab is hidden.
extern MotionCacheEntry* g_motion_cache[MOTION_CACHE_ENTRIES];

LRESULT gui_sheet_motionset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_motionset_area_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// -1 when the key is not the tab's.
int gui_motionset_key_proc(HWND page, int key);

// The tab's save: with cache, into the current camera's cache entry (0);
// without, to the back end (its answer); -1 without the area page.
int gui_motionset_save(HWND page, int cache);
// The switch to channel once the channel check has passed: the current
// camera's edits into the cache, the new one from its entry or the back end.
void gui_motionset_change_channel(HWND page, int channel);
// The area page of the tab (inner page 0), or HWND_INVALID.
HWND gui_motionset_area_page(HWND page);
// The area page's sensitivity controls, buttons and area for the current
// camera (its capability read afresh).
void gui_motionset_area_load(HWND area);
