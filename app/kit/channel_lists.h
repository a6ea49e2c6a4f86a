// The channel pickers every sheet shares: the check list of channels D1..D16
// in scroll window 4178 (with its "all" box 4177), the user-rights variant,
// the channel combobox and the file search's channel filter list.
//
// The boxes live in the scroll window's container, so their clicks reach the
// sheet as MSG_CONTAINER_COMMAND (301), not MSG_COMMAND:
//   case MSG_CONTAINER_COMMAND:
//       gui_chanchk_on_all_click(dialog, wParam);   // the "all" box
//       gui_chanchk_on_item_click(dialog, wParam);  // a channel box
#pragma once

#include "app/kit/channel_set.h"
#include "mg_types.h"

enum {
    CHANCHK_SCROLL_ID = 4178,
    CHANCHK_ALL_ID = 4177,
    CHANCHK_ALL2_ID = 4176,        // a second "all" box a sheet may add itself
    CHANCHK_FIRST_ID = 4224,       // + channel - 1
    CHANCHK_FIRST2_ID = 4192,      // the range paired with 4176
    CHAN_FILTER_LIST_ID = 8997,
    CHANCHK_MODE_USER = 1,         // only channels the user may use and the device has
    CHAN_COMBO_MODE_ALL = 11,      // modes 11 and 34 list every channel
    CHAN_COMBO_MODE_ALL2 = 34,
};

// Entry n (1..16) of the file search's channel filter: the channel index n-1
// of its item n.
extern int32_t g_chan_filter_map[65];

// The check list of the section's keys: itemKey the first cell, listKey the
// scroll window, allKey (may be null) the "all" box; columns per row; mode 1
// lists only the user's channels that the device has.
void gui_chanchk_create(HWND owner, const char* section, const char* allKey, const char* listKey,
                        const char* itemKey, DWORD exStyle, int columns, int mode);
// The 16 boxes of the user-rights sheet (section "userright"), rows of 6.
void gui_userright_chanchk_create(HWND dialog);
// The checked channels into out (empty without a list); returns out.
ChannelSet* gui_chanchk_get(HWND dialog, ChannelSet* out);
// Checks the channels of set and the "all" box when all 16 are; 0, or -1
// without a list.
int gui_chanchk_set(HWND dialog, ChannelSet set);
// Unchecks every box.
void gui_chanchk_clear(HWND dialog);
// A click on the list's "all" box copies its state to the 16 channels.
void gui_chanchk_on_all_click(HWND dialog, WPARAM command);
// A click on an "all" box of the dialog itself (outside the list) does the same.
void gui_chanchk_set_all_from(HWND dialog, WPARAM command);
// Unchecking a channel box unchecks its "all" box.
void gui_chanchk_on_item_click(HWND dialog, WPARAM command);
// Fills combobox id with "[D1] name" items (item data the channel); the
// first channel listed in modes 11 and 34, else -1.
int gui_chan_combo_fill(HWND dialog, int combo, int mode);
// Fills list 8997 with "[All] Camera" and the 16 channels, checked by set;
// 1 when set held all 16 channels.
int gui_chan_filter_list_fill(HWND dialog, ChannelSet set);
// The scroll windows' container procedure: commands of the controls inside
// reach the scroll window's parent as MSG_CONTAINER_COMMAND (queued).
LRESULT gui_default_container_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
