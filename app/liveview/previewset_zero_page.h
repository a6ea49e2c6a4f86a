// The channel-zero settings page: a page of the system management page
// (shown only on devices with channel zero). It switches channel zero on or
// off and sets its frame rate and its bit rate, from the list or custom.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "backend/records_camera.h"
#include "mg_types.h"

enum ZeroId {
    ZERO_APPLY = 4098,
    ZERO_ENABLE = 20457,
    ZERO_FRAME = 20458,
    ZERO_MODE = 20459,
    ZERO_BITRATE = 20460,
    ZERO_CUSTOM = 20461,
    ZERO_MIN_RATE = 32,
};

// The bit-rate mode shown (0 list, 1 custom), and the value of the other
// mode carried over when the mode changes.
extern int32_t g_zero_bitrate_mode, g_zero_list_index, g_zero_custom_rate;

// Posted to the page behind the notifications of its load.
enum { MSG_ZERO_LOADED = 2103 };

extern const SheetDef g_zero_sheet;
LRESULT gui_sheet_systemmanage_previewset_zero_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void gui_zero_refresh(HWND page, int output);
void gui_zero_fill_framerate(HWND page);
void gui_zero_fill_mode(HWND page);
void gui_zero_fill_bitrate(HWND page);
// word: the record's bit-rate word, or null to carry the other control's value.
void gui_zero_show_mode(HWND page, const uint32_t* word, int enable);
// -1 after telling the user why (the device stores no channel-zero record).
int gui_zero_check(HWND page, int output);
void gui_zero_apply(HWND page, int output);
// Makes the page's controls (on MSG_INITPAGE).
void gui_zero_create(HWND page);
