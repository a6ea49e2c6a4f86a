// The set-up wizard's platform access page: the access type and its switch.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "mg_types.h"

enum WizardPlatformId {
    WIZARD_PLATFORM_TITLE = 24336,
    WIZARD_PLATFORM_TYPE = 24337,
    WIZARD_PLATFORM_ENABLE = 24338,
    WIZARD_PLATFORM_TYPE_TITLE = 24593,
    WIZARD_PLATFORM_ENABLE_TITLE = 24594,
};

// The type chosen when the page was shown (0: none).
extern int32_t g_wizard_platform_type;

extern const SheetDef g_wizard_platform_sheet;
LRESULT gui_wizard_platform_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Fills the sheet's type list (WIZARD_PLATFORM_TYPE) with the types the
// device allows, in the table's order; the first allowed type's value, or
// -1 when the device allows none.
int gui_wizard_platform_fill_type(HWND sheet);
// Stores the chosen type and its switch as the platform access tab does: 0
// with none chosen, else the store's answer.
int gui_wizard_platform_save(HWND page);
