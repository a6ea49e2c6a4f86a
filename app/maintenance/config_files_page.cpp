// The configuration file page.
#include <initializer_list>
#include <iterator>

#include "app/kit/list_columns.h"
#include "app/kit/sheet_verbs.h"
#include "app/maintenance/file_pages.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/systemmaintenance_page.h"
#include "app/maintenance/upgrade_pages.h"
#include "app/search/device_file_hints.h"
#include "app/search/export_path_dialog.h"
#include "app/search/new_folder_dialog.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using K = layout::systemmaintenance_config;

constexpr int kConfigFiles = 6;      // "*.bin"
constexpr int kConfigPurpose = 17;   // what the export chooser is asked for

// Each value indexes both kPictureKeys and g_sysconfig_bitmaps, so the three must keep one order:
// kExport is 4, and entry 4 of the keys is config_task_export_bmp. Every normal picture is
// followed directly by its selected one.
enum { kNewFolder, kNewFolderSel, kImport, kImportSel, kExport, kExportSel, kRefresh, kRefreshSel };
const SheetPicture kPictureKeys[8] = {K::config_task_newfolder_bmp, K::config_task_newfolder_sel_bmp,
                                      K::config_task_layin_bmp,     K::config_task_layin_sel_bmp,
                                      K::config_task_export_bmp,    K::config_task_export_sel_bmp,
                                      K::config_task_refresh_bmp,   K::config_task_refresh_sel_bmp};
Bitmap g_sysconfig_bitmaps[8];

// The number pairs in the button rows are picture indexes, normal first and then selected.
const SheetCtrl kRows[] = {
    {K::config_newfolder, CONFIG_NEWFOLDER, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kNewFolder, kNewFolderSel}, {}, -1, true},
    {K::config_layin, CONFIG_IMPORT, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kImport, kImportSel}, {}, -1, true},
    {K::config_export, CONFIG_EXPORT, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kExport, kExportSel}, {}, -1, true},
    {K::config_refresh, CONFIG_REFRESH, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kRefresh, kRefreshSel}, {}, -1, true},
    gui_field(K::config_list, FILES_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME),
    gui_split_row({K::config_devicename, FILES_DEVICE, "combobox", ST_COMBO_LIST, EX_FRAME}, 4),
    gui_split_row({K::config_fileformat, FILES_FILETYPE, "combobox", ST_COMBO_LIST, EX_FRAME}, 4),
    {K::config_hdd_totalfree, CONFIG_FREE_TITLE, "static", ST_TEXT_RIGHT, EX_FRAME},
    gui_field(K::config_hddfreenum, FILES_FREE_SPACE, "static", ST_TEXT_RIGHT, EX_FRAME),
};
// Sizes have a comparison of their own, since in text order "10" would come before "9". The last
// two columns have no comparison function.
const ListColumnDef kColumns[] = {
    {"list_config_name", 0, gui_listv_cmp_str}, {"list_config_size", 0, gui_listsort_size},
    {"list_config_type", 0, gui_listv_cmp_str}, {"list_config_changedate", 0, gui_listv_cmp_str},
    {"list_config_delete", 0, nullptr},         {"list_config_play", 0, nullptr},
};

// The count is taken from the table itself, so a column added to kColumns needs no second change
// here.
void Create(HWND page) { gui_file_page_create_list(page, kColumns, static_cast<int>(std::size(kColumns)), K::SECTION); }

// The actions that write to the device wait while a disc export runs.
void ShowActions(HWND page) {
    // The flag is read only when this runs, on a refresh or a device selection, so a change in
    // between leaves the buttons as they were. Any value but 0 hides all three; the refresh button
    // is not in the list and stays usable to bring them back.
    for (int id : {CONFIG_NEWFOLDER, CONFIG_IMPORT, CONFIG_EXPORT}) gui_ctrl_show(page, id, g_dvd_export_busy == 0);
}

void OnDevice(HWND page, int) { ShowActions(page); }
// Bound with NOTIFY_ANY, so it takes the whole command instead of a single click or selection code
// and leaves the sorting out to gui_export_filetype_select.
LRESULT OnFileType(HWND page, const SheetCmd& cmd) {
    gui_export_filetype_select(gui_cmd_word(cmd), page);
    return 0;
}
void OnNewFolder(HWND page, int) { gui_sysconfig_newfolder(page); }
void OnRefused(HWND page, int) { gui_show_local_exporting_hint(page); }
void OnRefresh(HWND page, int) { gui_sysconfig_refresh(page); }

void Paint(HWND page, HDC hdc) { gui_file_page_paint_rules(page, hdc, K::config_list_upline, K::config_list_downline); }

const SheetCommand kCommands[] = {
    {FILES_DEVICE, COMBOBOX_N_SELECTED, OnDevice},
    {FILES_FILETYPE, NOTIFY_ANY, OnFileType},
    {CONFIG_NEWFOLDER, BUTTON_N_CLICKED, OnNewFolder},
    {CONFIG_IMPORT, BUTTON_N_CLICKED, OnRefused},
    {CONFIG_EXPORT, BUTTON_N_CLICKED, OnRefused},
    {CONFIG_REFRESH, BUTTON_N_CLICKED, OnRefresh},
};

}  // namespace

// Showing the page and clicking refresh both end in gui_sysconfig_refresh, so the shared export
// settings are set again on each show.
const SheetDef g_sysconfig_sheet = SheetDef(layout::systemmaintenancewin::treeview_config, SHEET_PAGE, SHEET_AT_LAYOUT)
                                       .painted(BACK_PAGE)
                                       .page_keys()
                                       .bitmaps(kPictureKeys, g_sysconfig_bitmaps)
                                       .rows(kRows)
                                       .commands(kCommands)
                                       .create_controls(Create)
                                       .on_show(gui_sysconfig_refresh)
                                       .on_paint(Paint);

LRESULT gui_sysconfig_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_sysconfig_sheet, page, message, wParam, lParam);
}

// The two globals are set before the combo box is filled: the fill call is handed only the page
// and the control id, so the file type can reach it only through shared state.
void gui_sysconfig_refresh(HWND page) {
    g_export_filetype = kConfigFiles;
    g_export_purpose = kConfigPurpose;
    gui_export_fill_filetype_combo(page, FILES_FILETYPE);
    ShowActions(page);
}

// The menu page is disabled around the dialog call, so this relies on gui_newfolder_open returning
// only once the dialog is done. The handle is kept in a local so that the window enabled
// afterwards is the one that was disabled.
void gui_sysconfig_newfolder(HWND page) {
    const HWND menu = g_sysmaint_page_hwnd;
    if (gui_window_valid(menu)) mg_EnableWindow(menu, FALSE);
    gui_newfolder_open(page);
    // Checked a second time because the window may have gone while the dialog was open.
    if (gui_window_valid(menu)) mg_EnableWindow(menu, TRUE);
}
