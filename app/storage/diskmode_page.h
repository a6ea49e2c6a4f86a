// The disk mode page: page 7 of the storage management page. The disk
// recovery switch, the usage of each eSATA port (backup or recording), disk
// dormancy and, for the administrator on a device with disk encryption, the
// encryption switch and its password.
#pragma once

#include "app/kit/sheet_key.h"
#include <cstdint>

#include "mg_types.h"

enum {
    DISKMODE_APPLY = 4098,
    DISKMODE_RECOVER = 20048,
    DISKMODE_SATA = 20049,
    DISKMODE_USAGE = 20050,
    DISKMODE_SLEEP = 20051,
    DISKMODE_ENABLE = 20052,
    DISKMODE_AES_ENABLE = 20053,
    DISKMODE_AES_PASSWD = 20054,
    DISKMODE_WARN = 20057,
    DISKMODE_RECOVER_TITLE = gui_caption_id(DISKMODE_RECOVER),
    DISKMODE_ESATA_MAX = 129,
};

// The usage of each eSATA port as chosen on the page; the port shown (-1 none).
extern uint8_t g_esata_usage[DISKMODE_ESATA_MAX];
extern int32_t g_esata_port;

struct SheetDef;
extern const SheetDef g_diskmode_sheet;
LRESULT gui_sheet_diskmode_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
