// The privacy mask page: page 2 of the camera page's sheet. Switches a
// camera's privacy masking on and off and edits its masked areas on the
// live picture with the area editor: a grid of cells or up to four zones,
// as the camera's privacy capability says. Edits of every camera switched
// away from are kept until Apply, which stores the current camera and each
// edited one.
#pragma once

#include <cstdint>

#include "backend/records_camera.h"
#include "mg_types.h"

struct SheetDef;

enum {
    PRIVACY_APPLY = 4098,
    PRIVACY_COPY = 4100,
    PRIVACY_CLOSE = 4103,
    PRIVACY_CAMSEL = 19232,  // its caption 19488
    PRIVACY_ENABLE = 19233,
    PRIVACY_FULL_SCREEN = 19234,
    PRIVACY_CLEAR_ALL = 19235,
    PRIVACY_CLEAR_ALL_AREAS = 19236,
    PRIVACY_ZONE_1 = 19237,  // zone buttons 1..4: 19237..19240
    PRIVACY_CACHE_ENTRIES = 96,
};

// One camera's unsaved edits: its record, counted while modified is set.
struct PrivacyCacheEntry {
    CameraChannelConfig cfg;
    uint32_t modified;
};

extern CameraChannelConfig g_privacy_cfg;  // the current camera's working record
extern int32_t g_privacy_chan;             // 0: none
extern PrivacyMaskCaps g_privacy_caps;
// Entry n - 1 belongs to camera n; all null while the page is hidden.
extern PrivacyCacheEntry* g_privacy_cache[PRIVACY_CACHE_ENTRIES];

const SheetDef& gui_privacy_page_def(void);
LRESULT gui_sheet_privacyset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Keeps the current camera's edits in its cache entry (0; -1 without one).
int gui_privacyset_keep(HWND page);
// The switch to channel once the channel check has passed: the current
// camera's edits into the cache, the new one from its entry or the back
// end ("getcamerahint" when it cannot be read); Apply armed.
void gui_privacyset_change_channel(HWND page, int channel);
// Shows channel on an open page, as a camera list that names channels
// would: selected in the list and switched to.
void gui_privacyset_open_channel(HWND page, int channel);
