// The recorder's GB/T 28181 SIP server settings.
#pragma once

#include "backend/records_camera.h"
#include "mg_types.h"

enum {
    SIP_SERVERIP = 16384,
    SIP_PORT = 16385,
    SIP_PASSWD = 16386,
    SIP_HEARTBEAT_CYCLE = 16387,
    SIP_HEARTBEAT_TIMES = 16388,
    SIP_AUTOADD = 16389,
    SIP_TITLE = 16640,  // + row: the fields' captions
    SIP_APPLY = 4098,
    SIP_CLOSE = 4103,
};

int gui_sip_server_open(HWND owner);
LRESULT gui_sip_server_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
// Makes the dialog's buttons, captions, edits and check box.
void gui_sip_server_create(HWND dlg);
// As the dialog is made: the output's SIP settings read (cut to what the
// fields show; unreadable ones shown as zeros), which its fields then show.
void gui_sip_server_init(int output, HWND dlg);
// The form's store call: the main output's SIP settings.
int gui_sip_server_write(const SipServerCfg* record);
