// The local upgrade page.
#include <iterator>

#include "app/kit/list_columns.h"
#include "app/kit/sheet_verbs.h"
#include "app/maintenance/file_pages.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/upgrade_pages.h"
#include "app/search/device_file_hints.h"
#include "app/search/export_path_dialog.h"

namespace {

using K = layout::systemmaintenance_upgrade_local;

// Builds the local upgrade page from tables of controls, columns and commands that the shared
// sheet procedure carries out. Showing the page and pressing refresh both run
// gui_upgrade_local_refresh, which sets the shared file type, refills the filter and then decides
// whether the update button is visible. A choice of device repeats only that last step, and a
// choice of file type goes on to the shared export code. The update button leads to a hint and
// nothing else.
constexpr int kUpgradeFiles = 5;  // "*.dav;*.mav;*.iav"

// These are places in kPictureKeys and g_upgrade_local_bitmaps at once, and kRows picks its faces
// by them: kRefresh is 2, so the third key must stay the plain refresh picture.
enum { kUpdate, kUpdateSel, kRefresh, kRefreshSel };
const SheetPicture kPictureKeys[4] = {K::upgrade_local_task_update_bmp, K::upgrade_local_task_update_sel_bmp,
                                      K::upgrade_local_task_refresh_bmp, K::upgrade_local_task_refresh_sel_bmp};
Bitmap g_upgrade_local_bitmaps[4];

const SheetCtrl kRows[] = {
    {K::upgrade_local_update, UPGRADE_LOCAL_UPDATE, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kUpdate, kUpdateSel}, {}, -1, true},
    {K::upgrade_local_refresh, UPGRADE_LOCAL_REFRESH, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kRefresh, kRefreshSel}, {}, -1, true},
    gui_field(K::upgrade_local_list, FILES_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME),
    gui_split_row({K::upgrade_local_devicename, FILES_DEVICE, "combobox", ST_COMBO_LIST, EX_FRAME}, 4),
    gui_split_row({K::upgrade_local_fileformat, FILES_FILETYPE, "combobox", ST_COMBO_LIST, EX_FRAME}, 4),
};
// Sizes have a comparison of their own because compared as plain text 10 would come before 9. The
// last two columns have none.
const ListColumnDef kColumns[] = {
    {"list_upgrade_local_filename", 0, gui_listv_cmp_str}, {"list_upgrade_local_filesize", 0, gui_listsort_size},
    {"list_upgrade_local_filetype", 0, gui_listv_cmp_str}, {"list_upgrade_local_modify", 0, gui_listv_cmp_str},
    {"list_upgrade_local_delete", 0, nullptr},             {"list_upgrade_local_play", 0, nullptr},
};

void Create(HWND page) { gui_file_page_create_list(page, kColumns, static_cast<int>(std::size(kColumns)), K::SECTION); }

// The busy flag is read only at the moment of the call: an export that begins or ends later
// changes the button at the next refresh or device choice, not by itself.
void ShowActions(HWND page) { gui_ctrl_show(page, UPGRADE_LOCAL_UPDATE, g_dvd_export_busy == 0); }

void OnDevice(HWND page, int) { ShowActions(page); }
// Bound to NOTIFY_ANY, so it runs for each notification of the filter box, not only for a new
// selection.
LRESULT OnFileType(HWND page, const SheetCmd& cmd) {
    gui_export_filetype_select(gui_cmd_word(cmd), page);
    return 0;
}
void OnUpdate(HWND page, int) { gui_show_local_exporting_hint(page); }
void OnRefresh(HWND page, int) { gui_upgrade_local_refresh(page); }

void Paint(HWND page, HDC hdc) { gui_file_page_paint_rules(page, hdc, K::upgrade_local_list_upline, K::upgrade_local_list_downline); }

const SheetCommand kCommands[] = {
    {FILES_DEVICE, COMBOBOX_N_SELECTED, OnDevice},
    {FILES_FILETYPE, NOTIFY_ANY, OnFileType},
    {UPGRADE_LOCAL_UPDATE, BUTTON_N_CLICKED, OnUpdate},
    {UPGRADE_LOCAL_REFRESH, BUTTON_N_CLICKED, OnRefresh},
};

}  // namespace

const SheetDef g_upgrade_local_sheet = SheetDef(layout::systemmaintenancewin::tab_upgrade_local, SHEET_PAGE, SHEET_AT_LAYOUT)
                                           .painted(BACK_PAGE)
                                           .page_keys()
                                           .bitmaps(kPictureKeys, g_upgrade_local_bitmaps)
                                           .rows(kRows)
                                           .commands(kCommands)
                                           .create_controls(Create)
                                           .on_show(gui_upgrade_local_refresh)
                                           .on_paint(Paint);

LRESULT gui_upgrade_local_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_upgrade_local_sheet, page, message, wParam, lParam);
}

// The fill is told only the page and the control, so the wanted type has to stand in
// g_export_filetype before it is called. The variable is shared, which is why each refresh sets it
// again.
void gui_upgrade_local_refresh(HWND page) {
    g_export_filetype = kUpgradeFiles;
    gui_export_fill_filetype_combo(page, FILES_FILETYPE);
    ShowActions(page);
}
