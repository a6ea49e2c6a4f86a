// The normal-event frame: page 4 of the system management page, a property
// sheet of six tabs (motion, tampering, video loss, alarm input and output
// lists, exceptions) that refuses the tabs the device cannot offer.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    NORMALEVENT_SHEET = 19440,
    NORMALEVENT_TABS = 6,
    NORMALEVENT_CHAN_NOT_SUP = 2062,  // the frame's message: the channel cannot do this
};

extern int32_t g_normalevent_tab;

struct SheetDef;
extern const SheetDef g_normalevent_sheet;
LRESULT gui_sheet_systemmanage_normalevent_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The first tab 0..5 that may open, else tab 0's refusal.
int gui_sheet_systemmanage_normalevent_first_tab(void);
// 0 when tab may open, else its negative access code.
int gui_normalevent_tab_check(int tab);
