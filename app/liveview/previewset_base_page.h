// The live-view general settings page: a page of the system management
// page. Per video output: the live-view mode, the dwell time, live audio
// and its volume, the event output and its switch delay; edits of several
// outputs are kept per output until applied.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "backend/records_device.h"
#include "mg_types.h"

enum PreviewsetBaseId {
    PREVIEWSET_APPLY = 4098,
    PREVIEWSET_OUTPORT = 20448,
    PREVIEWSET_MODE = 20449,
    PREVIEWSET_DWELL = 20450,
    PREVIEWSET_AUDIO = 20451,
    PREVIEWSET_VOLUME = 20452,
    PREVIEWSET_EVENTOUT = 20453,
    PREVIEWSET_DELAY = 20454,
    PREVIEWSET_OUTPORT_TITLE = 20704,
    PREVIEWSET_MODE_TITLE = 20705,
    PREVIEWSET_DWELL_TITLE = 20706,
    PREVIEWSET_AUDIO_TITLE = 20707,
    PREVIEWSET_VOLUME_TITLE = 20708,
    PREVIEWSET_EVENTOUT_TITLE = 20709,
    PREVIEWSET_DELAY_TITLE = 20710,
    PREVIEWSET_VOLUME_MIN = 20964,
    PREVIEWSET_VOLUME_MAX = 20965,
    PREVIEWSET_MERGE_CONFLICT = 0x200014,
    PREVIEWSET_OUTPUTS = 8,
};

// The shown output's record, the event output and delay, the shown output
// (below 0: none) and the per-output cache of unapplied edits.
struct PreviewCacheEntry {
    uint32_t cached;
    PreviewCfg cfg;
};
extern PreviewCfg g_previewset_cfg;
extern uint16_t g_previewset_event[2];
extern int32_t g_previewset_output;
extern PreviewCacheEntry g_previewset_cache[PREVIEWSET_OUTPUTS];

// Posted to the page behind the notifications of its load.
enum { MSG_PREVIEWSET_BASE_LOADED = 2102 };

extern const SheetDef g_previewset_base_sheet;
LRESULT gui_sheet_systemmanage_previewset_base_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The output port list of combobox id (the outputs and, for the event
// output, the same list).
void gui_previewset_outport_fill(HWND page, int id);
int gui_outport_zero_kind(int port);
void gui_previewset_mode_fill(HWND page, int output);
void gui_previewset_dwell_fill(HWND page);
void gui_previewset_delay_fill(HWND page);
void gui_previewset_base_refresh(HWND page, int output);
// On MSG_INITPAGE: the page's pictures, then its controls.
void gui_previewset_base_load_bitmaps(void);
void gui_previewset_base_create(HWND page);
int gui_previewset_base_collect(HWND page, int output, int keep);
int gui_previewset_base_load(HWND page, int output, int index);
void gui_previewset_base_on_outport(int output, HWND page, int command);
void gui_previewset_base_apply(int output, HWND page);
void gui_previewset_base_show_err(int code, HWND page);
