// The export path chooser: the device an export goes to, its files and free
// space, and the tools to refresh, make a folder or format the device. The
// back end has no device browsing, so the device list and the file list
// stay empty and the browsed path stays as the caller left it; OK and Cancel
// still answer the export that asked.
#include "app/search/export_path_dialog.h"

#include <cstring>
#include <iterator>

#include "app/kit/draw_helpers.h"
#include "app/kit/list_columns.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/search/device_file_hints.h"
#include "app/search/device_file_lists.h"
#include "app/search/format_dialog.h"
#include "app/search/layout_keys.h"
#include "app/search/new_folder_dialog.h"
#include "bitmap.h"
#include "combobox.h"
#include "cursor.h"
#include "dc.h"
#include "message.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Runs a modal chooser sheet described by tables and holds the export file-type table and path
// globals that other export sheets share. The caller sets the purpose before opening, since the
// starting filter and the effect of OK depend on it. Opening creates the controls, then fills the
// filter and shows the buttons that the disc-export flag allows; commands afterwards reach small
// handlers. OK and Cancel end the sheet through the close message, whose data carries the result.
// Table rows stay in value order, because a combobox index is stored directly as the file type.
const OptionRow ExportFileTypeTable[EXPORT_FILETYPE_COUNT] = {
    {"*.mp4", 0},
    {"*.avi", 1},
    {"*.jpg", 2},
    {"*.xls", 3},
    {"*.txt", 4},
    {"*.dav;*.mav;*.iav", 5},
    {"*.bin", 6},
    {"*.mp4;*.zip", 7},
    {"*.mp4;*.jpg;*.zip", 8},
    {"*.dav;*.zip", 9},
    {"*.mp4;*.xls;*.zip", 10},
    {"*.jpg;*.xls", 11},
    {"*.mp4;*.jpg;*.xls;*.zip", 12},
    {"*.*", 13},
};

// An index into ExportFileTypeTable, 0 to 13. Zero-initialised, it means "*.mp4" until a page sets
// it.
int32_t g_export_filetype;
int32_t g_dvd_export_busy;
int32_t g_exportpath_purpose;
// One byte beyond the 128 path characters leaves room for the terminator; browse and chosen need
// equal sizes because OK copies the whole array.
char g_exportpath_browse[EXPORTPATH_PATH_MAX + 1];
char g_exportpath_chosen[EXPORTPATH_PATH_MAX + 1];
char g_exportpath_disc[EXPORTPATH_PATH_MAX + 1];
HWND g_exportpath_hwnd = HWND_INVALID;

namespace {

using K = layout::exportpathset;

// These values index both kPictureKeys and g_exportpath_bitmaps, so a new picture goes at the same
// position in the enum and in the key table.
enum {
    BMP_BG,
    BMP_CLOSE,
    BMP_CLOSE_HOV,
    BMP_REFRESH,
    BMP_REFRESH_HOV,
    BMP_REFRESH_SEL,
    BMP_NEWFOLD,
    BMP_NEWFOLD_HOV,
    BMP_NEWFOLD_SEL,
    BMP_FORMAT,
    BMP_FORMAT_HOV,
    BMP_FORMAT_SEL,
    BMP_COUNT,
};
const SheetPicture kPictureKeys[BMP_COUNT] = {
    K::exportpath_bg_bmp,          K::exportpath_close_bmp,       K::exportpath_close_hov_bmp,
    K::exportpath_refresh_bmp,     K::exportpath_refresh_hov_bmp, K::exportpath_refresh_sel_bmp,
    K::exportpath_newfold_bmp,     K::exportpath_newfold_hov_bmp, K::exportpath_newfold_sel_bmp,
    K::exportpath_fomat_bmp,       K::exportpath_fomat_hov_bmp,   K::exportpath_fomat_sel_bmp,
};
Bitmap g_exportpath_bitmaps[BMP_COUNT];

constexpr SheetFaces kClose{BMP_CLOSE, BMP_CLOSE_HOV};
constexpr SheetFaces kRefresh{BMP_REFRESH, BMP_REFRESH_HOV, BMP_REFRESH_SEL};
constexpr SheetFaces kNewFolder{BMP_NEWFOLD, BMP_NEWFOLD_HOV, BMP_NEWFOLD_SEL};
constexpr SheetFaces kFormat{BMP_FORMAT, BMP_FORMAT_HOV, BMP_FORMAT_SEL};

// Erase and format start hidden and share one set of faces; ShowDeviceButtons decides on init
// which of them appears, so the two are not shown together.
const SheetCtrl kRows[] = {
    {K::title, EXPORTPATH_TITLE, "static", ST_TEXT, EX_TRANSPARENT, LOOK_TITLE},
    {K::close, EXPORTPATH_CLOSE, "button", ST_IMAGE_BUTTON, EX_NONE, LOOK_PLAIN, kClose},
    {K::device_title, EXPORTPATH_DEVICE_TITLE, "static", ST_TEXT, EX_TRANSPARENT},
    gui_field(K::device, EXPORTPATH_DEVICE, "combobox", ST_COMBO_LIST, EX_NONE),
    gui_field(K::filter, EXPORTPATH_FILTER, "combobox", ST_COMBO_LIST, EX_NONE),
    {K::refresh, EXPORTPATH_REFRESH, "button", ST_IMAGE_BUTTON, EX_NONE, LOOK_PLAIN, kRefresh},
    {K::listv_dev, EXPORTPATH_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_NONE},
    {K::new_, EXPORTPATH_NEW, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, kNewFolder},
    {K::erase, EXPORTPATH_ERASE, "button", ST_PICTURE_TOOL_HIDDEN, EX_NONE, LOOK_PLAIN, kFormat},
    {K::format, EXPORTPATH_FORMAT, "button", ST_PICTURE_TOOL_HIDDEN, EX_NONE, LOOK_PLAIN, kFormat},
    {K::free_title, EXPORTPATH_FREE_TITLE, "static", ST_TEXT, EX_TRANSPARENT},
    gui_field(K::free, EXPORTPATH_FREE, "static", ST_TEXT, EX_NONE),
    {K::ok, EXPORTPATH_OK, "button", ST_PUSH_FIT, EX_NONE, LOOK_PUSH_PRIMARY},
    {K::cancel, EXPORTPATH_CANCEL, "button", ST_PUSH_FIT, EX_NONE, LOOK_PUSH_SECONDARY},
};

// The name column compares each row's additional data, the size, type and time columns their cell
// texts; a null comparison leaves the delete column without a sort of its own.
const ListColumnDef kColumns[] = {
    {"listv_filename", 0, gui_listv_cmp_text},
    {"listv_filesize", 5, gui_listv_cmp_size},
    {"listv_filetype", 0, gui_listv_cmp_cell_text},
    {"listv_modify", 0, gui_listv_cmp_cell_text},
    {"listv_delete", 0, nullptr},
};

int DefaultFileType() {
    return g_exportpath_purpose == EXPORTPATH_FOR_COPY ? EXPORT_FILETYPE_JPG_XLS : EXPORT_FILETYPE_ALL;
}

// A disc export allows erasing the disc only; otherwise a folder may be
// made or the device formatted.
void ShowDeviceButtons(HWND dlg) {
    gui_ctrl_show(dlg, EXPORTPATH_ERASE, g_dvd_export_busy != 0);
    gui_ctrl_show(dlg, EXPORTPATH_NEW, g_dvd_export_busy == 0);
    gui_ctrl_show(dlg, EXPORTPATH_FORMAT, g_dvd_export_busy == 0);
}

// The type is set first because filling the combobox also selects whatever g_export_filetype
// holds. A filter the user had picked is lost.
void ResetFilter(HWND dlg) {
    g_export_filetype = DefaultFileType();
    gui_export_fill_filetype_combo(dlg, EXPORTPATH_FILTER);
}

// The list's selection follows the combobox's text.
void SyncDevice(HWND dlg) { gui_ctrl_send(dlg, EXPORTPATH_DEVICE, COMBOBOX_SELECTBYTEXT, 0, 0); }

// The rows are created here, since the sheet is declared with rows_by_step; the list must exist
// before its columns and callback can be attached.
void gui_exportpathset_create_controls(HWND dlg) {
    gui_sheet_create_rows(dlg);
    const HWND list = gui_sheet_ctrl(dlg, EXPORTPATH_LIST);
    if (gui_window_valid(list)) {
        gui_listview_add_columns(kColumns, dlg, EXPORTPATH_LIST, K::SECTION, static_cast<int>(std::size(kColumns)));
        SetNotificationCallback(list, gui_systemmaintenance_filelist_callback);
    }
}

void gui_exportpathset_on_init(HWND dlg) {
    ResetFilter(dlg);
    ShowDeviceButtons(dlg);
    gui_ctrl_focus(dlg, EXPORTPATH_CANCEL);
}

// The result travels in lParam, as close_code_in_data expects: 0 for OK, 1 for Cancel and the
// close button.
void CloseWith(HWND dlg, LPARAM code) { mg_SendMessage(dlg, MSG_CLOSE, 0, code); }
void OnCancel(HWND dlg, int) { CloseWith(dlg, 1); }
void OnOk(HWND dlg, int) { gui_exportpathset_ok(dlg); }
void OnRefresh(HWND dlg, int) {
    ResetFilter(dlg);
    ShowDeviceButtons(dlg);
}
void OnDevice(HWND dlg, int) {
    SyncDevice(dlg);
    ShowDeviceButtons(dlg);
}
// Id and code are packed back into the command layout the shared handler takes: id 4131 (0x1023)
// with code 1 becomes 0x11023.
LRESULT OnFilter(HWND dlg, const SheetCmd& cmd) {
    gui_export_filetype_select(static_cast<WPARAM>(cmd.id) | static_cast<WPARAM>(cmd.code) << 16, dlg);
    return 0;
}
void OnNewFolder(HWND dlg, int) {
    gui_newfolder_open(dlg);
    ShowDeviceButtons(dlg);
}
void OnFormat(HWND dlg, int) { gui_exportpathset_format(dlg); }

// The erase row's last field extends it to the format button, so both ids reach OnFormat. The
// filter takes any notification because gui_export_filetype_select sorts out the codes itself.
const SheetCommand kCommands[] = {
    {EXPORTPATH_CANCEL, BUTTON_N_CLICKED, OnCancel},
    {EXPORTPATH_CLOSE, BUTTON_N_CLICKED, OnCancel},
    {EXPORTPATH_OK, BUTTON_N_CLICKED, OnOk},
    {EXPORTPATH_REFRESH, BUTTON_N_CLICKED, OnRefresh},
    {EXPORTPATH_DEVICE, COMBOBOX_N_SELECTED, OnDevice},
    {EXPORTPATH_FILTER, NOTIFY_ANY, OnFilter},
    {EXPORTPATH_NEW, BUTTON_N_CLICKED, OnNewFolder},
    {EXPORTPATH_ERASE, BUTTON_N_CLICKED, OnFormat, EXPORTPATH_FORMAT},
};

const SheetDef kSheet = SheetDef(K::win_exportpathset, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_SHEET, EX_DIALOG)
                            .bitmaps(kPictureKeys, g_exportpath_bitmaps)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .close_code_in_data()
                            .slot(&g_exportpath_hwnd)
                            .create_controls(gui_exportpathset_create_controls)
                            .on_init(gui_exportpathset_on_init)
                            // The background picture at the client origin in its own size.
                            .painted_picture(BMP_BG);

}  // namespace

int gui_exportpathset_open(HWND owner) { return gui_sheet_open(kSheet, gui_exportpathset_proc, owner); }

LRESULT gui_exportpathset_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

void gui_exportpathset_ok(HWND dlg) {
    // For other purposes the chosen path keeps its earlier value, and the caller learns of OK from
    // the result 0.
    if (g_exportpath_purpose == EXPORTPATH_FOR_COPY)
        std::memcpy(g_exportpath_chosen, g_exportpath_browse, sizeof g_exportpath_chosen);
    CloseWith(dlg, 0);
}

// The owner and mode globals are set before the dialog opens. Once gui_format_open returns, the
// buttons are set again from the disc-export flag, with a different cursor for that time.
void gui_exportpathset_format(HWND dlg) {
    SyncDevice(dlg);
    g_format_owner = dlg;
    g_format_mode = FORMAT_MODE_DEVICE;
    gui_format_open(dlg);
    SetCursor(GetSystemCursor(12));
    ShowDeviceButtons(dlg);
    SetCursor(GetSystemCursor(0));
}

// g_export_filetype serves as the item index, so it must be set before this call; the selection
// comes after the fill because the items have to exist first.
void gui_export_fill_filetype_combo(HWND page, int id) {
    gui_ctrl_fill(page, id, SheetOptions(ExportFileTypeTable, nullptr));  // the keys are the texts
    gui_ctrl_select(page, id, g_export_filetype);
}

void gui_export_filetype_select(WPARAM wParam, HWND dialog) {
    if (((wParam >> 16) & 0xFFFF) != COMBOBOX_N_SELECTED) return;
    // The index of the item the edit shows; none (-1) keeps the type.
    const auto index = static_cast<int>(gui_ctrl_send(dialog, gui_cmd_id(wParam), COMBOBOX_SELECTBYTEXT, 0, 0));
    if (index >= 0) g_export_filetype = static_cast<int32_t>(index);
}
