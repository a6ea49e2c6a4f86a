// The network state page.
#include "app/maintenance/net_state_page.h"

#include "app/kit/list_columns.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/layout_keys.h"
#include "button.h"
#include "window_attributes.h"

namespace {

using K = layout::systemmaintenance_netdetect_state;

// Shows a two-column list and a refresh button, described by tables that the sheet definition at
// the end ties together. CreateList adds the columns and gives the list a callback that does
// nothing. Showing the page and clicking the button both end in Refresh, which leaves the list
// unchanged, so the page keeps no state but its button's pictures.
enum { kRefresh, kRefreshSel };
// The order has to match kRefresh and kRefreshSel, since the button's row names its pictures by
// these indexes.
const SheetPicture kPictureKeys[] = {K::netdetectstate_refresh_bmp, K::netdetectstate_refresh_sel_bmp};
Bitmap g_netstate_bitmaps[2];

const SheetCtrl kRows[] = {
    {K::refreshbtn, NETSTATE_REFRESH, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kRefresh, kRefreshSel}, {}, -1, true},
    gui_field(K::statelist, NETSTATE_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME),
};

const ListColumnDef kColumns[] = {
    {"list_netdetectstate_type", 0, nullptr},
    {"list_netdetectstate_bandwidth", 0, nullptr},
};

// The list tells nothing the page acts on.
void IgnoreNotifications(HWND, int, int, DWORD_PTR) {}

void CreateList(HWND page) {
    // The 2 is the number of rows in kColumns and has to change with them.
    gui_listview_add_columns(kColumns, page, NETSTATE_LIST, K::SECTION, 2);
    const HWND list = gui_sheet_ctrl(page, NETSTATE_LIST);
    // Set only on a list that was really made; the page works on without one.
    if (gui_window_valid(list)) SetNotificationCallback(list, IgnoreNotifications);
}

// The device has no state to list: the list is looked up and left as it is.
void Refresh(HWND page) { (void)gui_sheet_ctrl(page, NETSTATE_LIST); }
void OnRefresh(HWND page, int) { Refresh(page); }

const SheetCommand kCommands[] = {{NETSTATE_REFRESH, BUTTON_N_CLICKED, OnRefresh}};

}  // namespace

const SheetDef g_netstate_sheet = SheetDef(layout::systemmaintenancewin::tab_netdetect_state, SHEET_PAGE, SHEET_AT_LAYOUT)
                                      .painted(BACK_PAGE)
                                      .page_keys()
                                      .bitmaps(kPictureKeys, g_netstate_bitmaps)
                                      .rows(kRows)
                                      .commands(kCommands)
                                      .create_controls(CreateList)
                                      .on_show(Refresh);

LRESULT gui_netstate_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_netstate_sheet, page, message, wParam, lParam);
}
