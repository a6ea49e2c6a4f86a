// The file pages' list and rules.
#include "app/maintenance/file_pages.h"

#include <initializer_list>

#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/upgrade_pages.h"
#include "app/search/device_file_hints.h"
#include "dc.h"
#include "draw.h"
#include "window_attributes.h"

// Gives pages a common file list and a pair of dotted rules. The caller supplies the columns and
// their caption section, while the notifications of each such list go to one callback, set only
// when the control is valid.
void gui_file_page_create_list(HWND page, const ListColumnDef* columns, int count, const char* section) {
    gui_listview_add_columns(columns, page, FILES_LIST, section, count);
    const HWND list = gui_sheet_ctrl(page, FILES_LIST);
    if (gui_window_valid(list)) SetNotificationCallback(list, gui_systemmaintenance_filelist_callback);
}

void gui_file_page_paint_rules(HWND, HDC hdc, const SheetKey& upper, const SheetKey& lower) {
    SetPenColor(hdc, gui_look_dc_pixel(hdc, COLOR_GRID_LINE));
    for (const SheetKey* key : {&upper, &lower}) {
        int x = 0, y = 0, w = 0;
        // A key without a readable rectangle draws nothing and the other rule is still tried. The
        // height is not asked for, as a rule needs only its start and width.
        if (gui_res_rect(key->section, key->name, &x, &y, &w, nullptr)) DrawHVDotLine(hdc, x, y, w, 1, 2);
    }
}
