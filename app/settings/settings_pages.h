// The pages of the system management page's property sheet, by item.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

struct SettingsPage {
    const SheetDef* def;
    WNDPROC proc;
    // The page's own entry check, for a page whose subject decides whether
    // it may be shown: 0, or the refusal's code. Null: no check of its own.
    int (*entry)(void) = nullptr;
};

// The page of item 0..10 (any other item: the user management page, item 1).
const SettingsPage& gui_settings_page(int item);
