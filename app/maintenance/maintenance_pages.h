// The pages of the system maintenance page's property sheet, by index: the
// sheets that are built, and a blank page (white, the left arrow back to the
// tree) in the place of each one still to come.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

struct MaintenancePage {
    const SheetDef* def;
    WNDPROC proc;
};

// The page of index 0..18 (any other: the blank page of index 0's place).
MaintenancePage gui_maintenance_page(int index);
