// The copy-to-cameras dialog: the user ticks the channels to which something
// of the current channel is copied (a record or capture schedule, a disk
// group's channels). The channel copied from is shown but cannot be ticked
// by itself.
#pragma once

#include <cstdint>

#include "app/kit/channel_set.h"
#include "mg_types.h"

enum {
    COPYCHAN_OK = 4097,
    COPYCHAN_CANCEL = 2,
    COPYCHAN_LAST_BOX = 4287,  // the last id the check list may give a box
};

// The channels ticked when the dialog was confirmed; empty after "cancel"
// and while the dialog runs.
extern ChannelSet g_copychan_result;
// The channel copied from.
extern int32_t g_copychan_src_chan;

// Runs the dialog over owner; always 0. The caller reads g_copychan_result.
int gui_copychan_open(HWND owner, int source);
LRESULT gui_copychan_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
