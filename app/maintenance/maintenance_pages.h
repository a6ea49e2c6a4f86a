// The pages of the system maintenance page's property sheet, by index.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

struct MaintenancePage {
    const SheetDef* def;
    WNDPROC proc;
};

// The page of index 0..18 (any other: the device information page, index 0).
MaintenancePage gui_maintenance_page(int index);
