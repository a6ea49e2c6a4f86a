// The live-view layout settings page: a page of the system management
// page. Per video output: the screen layout and the channel each window of
// the layout shows, chosen from the channel list for the selected window.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "backend/records_device.h"
#include "mg_types.h"

enum ViewId {
    VIEW_APPLY = 4098,
    VIEW_OUTPORT = 20460,
    VIEW_SEARCH = 20461,
    VIEW_LIST = 20462,
    VIEW_ORDER_TEXT = 20463,
    VIEW_LAYOUT_FIRST = 20464,  // the layout button of index k is 20463 + k
    VIEW_LAYOUT_LAST = 20474,
    VIEW_ORDER_PLAY = 20480,
    VIEW_ORDER_STOP = 20481,
    VIEW_ORDER_PREV = 20482,
    VIEW_ORDER_NEXT = 20483,
    VIEW_CELL_FIRST = 20484,  // cell i is 20484 + i
    VIEW_CELLS_MAX = 64,
    VIEW_OUTPORT_TITLE = 20716,
    VIEW_CHANNELS = 16,
    VIEW_NO_CHANNEL = 255,
    VIEW_KEY_ASSIGN = 150,
    VIEW_OUTPUTS = 8,
    MSG_VIEW_LOADED = 2104,  // posted behind the notifications of a load
};

struct ViewChannel {
    char text[64];
    uint32_t value;  // the channel's row in the list, 0xffff none
};
struct ViewCacheEntry {
    uint32_t cached;
    PreviewCfg cfg;
};
extern PreviewCfg g_viewset_cfg;
extern ViewCacheEntry g_viewset_cache[VIEW_OUTPUTS];
extern int32_t g_viewset_output, g_viewset_layout, g_viewset_page, g_viewset_cell;
extern ViewChannel g_viewset_chans[VIEW_CHANNELS];
// The most cameras an output may show, for the hint that reports it.
extern uint8_t g_viewset_maxipc;

extern const SheetDef g_viewset_sheet;
LRESULT gui_sheet_systemmanage_previewset_view_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The window count of a layout index.
int gui_view_layout_windows(int layout);
// The order byte of window n (0-based; 255 none).
uint8_t& gui_view_order(PreviewCfg& cfg, int window);
void gui_view_refresh(HWND page, int output);
// Loads the page's pictures (on MSG_INITPAGE, before the controls are made).
void gui_view_load_bitmaps(void);
void gui_view_layout_cells(HWND page);
// Gives the selected cell's window the selected row's channel (again: none).
int gui_view_assign_selected(HWND page);
void gui_view_apply(int output, HWND page);
void gui_view_show_err(int code, HWND page);
