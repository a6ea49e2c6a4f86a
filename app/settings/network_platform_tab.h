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

// The type a sheet opens on for the stored configuration: type 2 while both
// of its switches are set; else the stored type, where the device allows it;
// else the first the device allows of 3, 1 and 2; 0 when it allows none.
int gui_platform_current_type(const PlatformCfg& cfg);
// Access shows as on: type 2, both of its switches 1.
bool gui_platform_access_on(const PlatformCfg& cfg, int type);
// Stores the type and, for type 2, access on or off (both switches), over
// the rest of *stored, which takes the stored record when the back end
// keeps it; the back end's answer.
int gui_platform_store(PlatformCfg* stored, int type, int enable);

struct SheetDef;
extern const SheetDef g_netset_platform_sheet;
LRESULT gui_systemmanagewin_netset_platform_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
