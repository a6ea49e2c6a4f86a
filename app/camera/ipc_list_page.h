// The IP camera list: page 0 of the camera page's sheet. The recorder's
// sixteen channels as tiles in a scrolled window, with the commands above
// them and the found-devices button below.
#pragma once

#include <cstdint>

#include "app/kit/channel_set.h"
#include "app/kit/picture_receiver.h"
#include "app/kit/sheet.h"
#include "mg_types.h"
#include "rect.h"

enum {
    IPCLIST_ALL = 12560,
    IPCLIST_ADD_CUSTOM = 12561,
    IPCLIST_DELETE = 12562,
    IPCLIST_UPGRADE = 12563,
    IPCLIST_IMPORT_EXPORT = 12564,
    IPCLIST_MANAGEFAC = 12565,
    IPCLIST_FILTER = 12566,
    IPCLIST_GRID = 12567,
    IPCLIST_ONLINE = 12568,
    IPCLIST_NO_LOCK = 12569,
    IPCLIST_GB28181 = 12570,
    IPCLIST_TILE = 12624,  // + row * per row + column
    IPCLIST_TIMER = 8272,
    IPCLIST_CHANNELS = 64,
};

// Channel shown at list position p: g_ipc_list_chans[p - 1].
extern int32_t g_ipc_list_chans[IPCLIST_CHANNELS];
// List positions in use (16, or the filter's matches).
extern int32_t g_ipc_list_count;
// One byte per list position, 1 = ticked; its length.
extern uint8_t* g_ipc_list_sel;
extern int32_t g_ipc_list_sel_len;
// The address filter the back end's query reads.
extern char g_ipc_filter_text[128];

const SheetDef& gui_ipc_list_page_def(void);
LRESULT gui_sheet_cameraset_ipc_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

void gui_ipc_list_create(HWND page);
void gui_ipc_list_on_show(HWND page);
void gui_ipc_list_create_tiles(HWND page);
void gui_ipc_grid_reset(HWND page);
// The scrolled window's command: the layout's offset for code 19.
int gui_ipc_list_on_scroll(HWND page, WPARAM wParam, LPARAM lParam);
void gui_ipc_grid_refill(HWND grid);
void gui_ipc_tile_set_text(int status, int channel, HWND tile);
void gui_ipc_list_on_status(HWND page, WPARAM wParam);
void gui_ipc_tile_clear_picture(int position, HWND tile, int status);
void gui_ipc_tile_show_picture(HWND page, int position);
// The receiver of camera pictures while the page is shown.
void gui_ipc_list_picture_cb(PicRecvItem* item);
// MSG_ERASEBKGND: white, and the grey rule under the commands.
void gui_ipc_list_paint_bk(HWND page, HDC hdc, const Rect* rect);
void gui_ipc_list_on_select_all(HWND page, int id);
void gui_ipc_list_on_tile_click(HWND page, WPARAM wParam, LPARAM lParam);
void gui_ipc_list_delete_one(HWND page, int channel);
void gui_ipc_list_edit_one(HWND page, int channel);
void gui_ipc_list_on_delete(HWND page, int id);
void gui_ipc_list_on_upgrade(HWND page, int id);
void gui_ipc_list_on_import_export(HWND page, int id);
void gui_ipc_list_on_filter(HWND page, int id);
void gui_ipc_list_open_trovwin(HWND page, int id);
void gui_ipc_list_show_online(HWND page, int id);
// "D1-D3 D5 D7 " of channels 1..16 of set into text (size bytes); an
// empty set leaves the text untouched.
void gui_chanset_to_text(const ChannelSet* set, char* text, int size);
// The channels whose camera may be deleted: the device's, less the PoE ones.
void gui_ipc_avail_chan_set(ChannelSet* set);
// The tile of list position p in the live rows, HWND_INVALID when none.
HWND gui_ipc_list_tile_of(HWND page, int position);
