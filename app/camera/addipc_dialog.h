// The add-custom-camera dialog: a camera added by hand on the first free
// channel.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    ADDIPC_ADDRESS = 12560,
    ADDIPC_DEVICEID = 12561,
    ADDIPC_PROTOCOL = 12562,
    ADDIPC_PORT = 12563,
    ADDIPC_TRANSPORT = 12564,
    ADDIPC_USER = 12565,
    ADDIPC_PASSWORD = 12566,
    ADDIPC_ADD_CONTINUE = 12567,
    ADDIPC_ADD = 12568,
    ADDIPC_LABEL = 256,
};

// The open dialog, HWND_INVALID when none.
extern HWND g_addipc_hwnd;
// The protocol chosen in the dialog (1 when it opens).
extern int32_t g_addipc_protocol;

// Runs the dialog over owner (the discovery window when open): 0.
int gui_addipccustomwin_open(HWND owner);
LRESULT gui_addipccustomwin_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
void gui_addipc_create(HWND dlg);
void gui_addipc_init(HWND dlg);
void gui_addipc_on_protocol(HWND dlg, int id);
// 0 when the camera was added, else -1 (the refusal shown).
int gui_addipc_add(HWND dlg);
void gui_addipc_show_error(int code, HWND dlg);
// The lowest channel 1..16 without a camera, -1 when none.
int gui_ipc_first_free_chan(void);
