// The platform access tab: the third tab of the advanced network frame,
// where the device allows platform type 2. The platform type among those
// the device allows (the set-up wizard's list) and access switched on.
#pragma once

#include <cstdint>

#include "backend/records_network.h"
#include "mg_types.h"

enum PlatformTabId {
    PLATFORM_APPLY = 4098,
    PLATFORM_ENABLE = 24336,
    PLATFORM_TYPE = 24337,  // the wizard's type list fills it by this id
    PLATFORM_ENABLE_TITLE = 24592,
    PLATFORM_TYPE_TITLE = 24593,
};

// The type chosen when the tab was shown (0: none).
extern int32_t g_netset_platform_type;
// The stored platform-access configuration, read at each show.
extern PlatformCfg g_netset_platform_cfg;

struct SheetDef;
extern const SheetDef g_netset_platform_sheet;
LRESULT gui_systemmanagewin_netset_platform_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
