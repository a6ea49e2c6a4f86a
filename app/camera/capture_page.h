// The capture encoding page: page 5 of the camera page's sheet. The
// picture resolution, quality and interval of one camera's continuous and
// event capture.
#pragma once

#include <cstdint>

#include "backend/records_camera.h"
#include "mg_types.h"

struct SheetDef;

enum {
    CAPTURE_APPLY = 4098,
    CAPTURE_CHAN = 18528,         // its caption 18784
    CAPTURE_TITLE_FIRST = 18529,  // type, resolution, quality, interval
    CAPTURE_HEAD_NORMAL = 18533,
    CAPTURE_RES_NORMAL = 18534,
    CAPTURE_QUALITY_NORMAL = 18535,
    CAPTURE_INTERVAL_NORMAL = 18536,
    CAPTURE_HEAD_EVENT = 18537,
    CAPTURE_RES_EVENT = 18538,
    CAPTURE_QUALITY_EVENT = 18539,
    CAPTURE_INTERVAL_EVENT = 18540,
};

// A channel's capture as the page holds it: the back end's record and whether it was edited.
struct CaptureChanCfg {
    CapturePicCfg pic;
    int32_t changed;
};
static_assert(sizeof(CaptureChanCfg) == 20, "CaptureChanCfg is 20 bytes");
extern CaptureChanCfg g_capture_cfg[17];  // channels 1..16
extern int32_t g_capture_chan;

const SheetDef& gui_capture_page_def(void);
LRESULT gui_sheet_encodeset_pic_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void gui_capture_create(HWND page);
void gui_capture_on_show(HWND page, int output);
// Reads channel's capture; 0, or -1 (a channel outside 1..16, or
// "getrecordhint" shown and the entry zeroed).
int gui_capture_load(int channel, int output, HWND page);
// The resolutions, qualities and intervals of a kind (0 normal, 1 event),
// filled and showing the shown channel's values.
void gui_capture_show_section(int channel, HWND page, int section);
// Stores the edited channel: the back end's answer, 0 when nothing changed.
int gui_capture_save(HWND page, int output);
// Shows channel on an open page, as a channel the camera list could name would be.
void gui_capture_open_channel(HWND page, int channel);
