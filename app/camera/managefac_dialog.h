// The manager of the sixteen custom camera protocols (ids 128..143 in the
// camera dialogs): a name, a main stream and an optional sub stream each.
#pragma once

#include <cstdint>

#include "backend/records_camera.h"
#include "mg_types.h"

enum {
    MANAGEFAC_NO = 20496,
    MANAGEFAC_NAME = 20497,
    MANAGEFAC_HEAD = 20498,  // 20498..20502: the column heads
    MANAGEFAC_ENABLE_MAIN = 20503,
    MANAGEFAC_TYPE_MAIN = 20504,
    MANAGEFAC_PROTOCOL_MAIN = 20505,
    MANAGEFAC_PORT_MAIN = 20506,
    MANAGEFAC_PATH_MAIN = 20507,
    MANAGEFAC_ENABLE_SUB = 20508,
    MANAGEFAC_TYPE_SUB = 20509,
    MANAGEFAC_PROTOCOL_SUB = 20510,
    MANAGEFAC_PORT_SUB = 20511,
    MANAGEFAC_PATH_SUB = 20512,
    MANAGEFAC_EXAMPLE = 20513,
    MANAGEFAC_NO_TITLE = 20752,
    MANAGEFAC_NAME_TITLE = 20753,
    MANAGEFAC_APPLY = 4098,
    MANAGEFAC_OK = 4097,  // saves as Apply does
    MANAGEFAC_ERR_NAME_NAME = 0x200262,
    MANAGEFAC_ERR_NAME_HINT = 0x200263,
    MANAGEFAC_ERR_NAME_CONFLICT = 0x200264,
};

// The user's unsaved edits per protocol: cached (switched away from with
// edits kept), loaded (read from the back end), and the record.
struct CustomProtoCacheEntry {
    int32_t cached;
    int32_t loaded;
    CustomProtoCfg cfg;
};
extern CustomProtoCacheEntry g_custom_proto_cache[CUSTOM_PROTO_COUNT];
extern int32_t g_custom_proto_cur;

int gui_managefac_open(HWND owner);
LRESULT gui_managefac_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
void gui_managefac_reset(int output);
void gui_managefac_create(HWND dlg);
void gui_managefac_fill(HWND dlg, int output);
// 0, or the back end's code when the record cannot be read.
int gui_managefac_show(HWND dlg, int output);
void gui_managefac_on_sub_enable(HWND dlg, int id);
int gui_managefac_save(HWND dlg, int output, int switching);
void gui_managefac_on_switch(HWND dlg, int id);
void gui_managefac_on_apply(HWND dlg, int id);
void gui_managefac_show_error(int code, HWND dlg);
