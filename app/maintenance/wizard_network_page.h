// The set-up wizard's network page: the network form of the device's cards,
// stored by "next" when something changed.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "mg_types.h"

enum { WIZARD_NETSET_TITLE = 20336 };

// Something on the page changed since it was loaded: "next" stores it.
extern int32_t g_wizard_netset_changed;

extern const SheetDef g_wizard_netset_sheet;
LRESULT gui_wizard_netset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
