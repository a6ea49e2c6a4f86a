// The video tampering tab of the normal-event frame: per camera, whether
// tamper detection is armed, its one area with its sensitivity (the area
// page, on the area editor), its arming schedule and its linked actions.
// Edits of every camera switched away from are kept in a per-tab cache
// until apply, which stores the current camera and every cached one.
#pragma once

#include <cstdint>

#include "app/widgets/area_editor.h"
#include "backend/records_camera.h"
#include "backend/records_event.h"
#include "mg_types.h"

enum {
    TAMPER_CAMSEL = 19264,
    TAMPER_ENABLE_TITLE = 19265,
    TAMPER_ENABLE = 19266,
    TAMPER_SHEET = 19267,
    TAMPER_APPLY = 4098,
    TAMPER_COPY = 4100,
    TAMPER_CACHE_ENTRIES = 96,
    // The area page.
    TAMPER_SENS_TITLE = 19280,
    TAMPER_SENS = 19281,
    TAMPER_SENS_VALUE = 19282,
    TAMPER_FULL_SCREEN = 19283,
    TAMPER_CLEAR_ALL = 19284,
    TAMPER_AREA = 19285,
    TAMPER_SENS_MIN_LABEL = 19793,
    TAMPER_SENS_MAX_LABEL = 19794,
    TAMPER_SENS_LOW = 1,
    TAMPER_SENS_HIGH = 3,
};

// One camera's unsaved edits.
struct TamperCacheEntry {
    uint32_t modified;
    uint32_t spare;
    CameraChannelConfig cfg;
    TimeSegment holiday[SCHEDULE_SPANS];
};

extern CameraChannelConfig g_tamper_cfg;
extern TimeSegment g_tamper_holiday[SCHEDULE_SPANS];
extern int32_t g_tamper_chan;  // 0: none
extern PrivacyMaskCaps g_tamper_caps;
extern AreaEditorState g_tamper_area_state;
// Entry n - 1 belongs to camera n; all null while the tab is hidden.
extern TamperCacheEntry* g_tamper_cache[TAMPER_CACHE_ENTRIES];

LRESULT gui_sheet_videotamperset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_videotamperset_area_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The tab's save: with cache, into the current camera's cache entry (0);
// without, the current camera and every cached one to the back end (0);
// -1 without the area page.
int gui_videotamperset_save(HWND page, int cache);
// The switch to channel once the channel check has passed: the current
// camera's edits into the cache, the new one from its entry or the back end.
void gui_videotamperset_change_channel(HWND page, int channel);
// The area page of the tab (inner page 0), or HWND_INVALID.
HWND gui_videotamperset_area_page(HWND page);
// The area page's sensitivity, buttons and area for the current camera
// (its capability read afresh).
void gui_videotamperset_area_load(HWND area);
