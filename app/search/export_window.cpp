// The export window.
#include "app/search/export_window.h"

#include <cstring>
#include <iterator>

#include "app/kit/hint_box.h"
#include "app/kit/lan_discovery_handle.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/search/device_file_hints.h"
#include "app/search/device_file_lists.h"
#include "app/search/export_path_dialog.h"
#include "app/search/layout_keys.h"
#include "app/search/new_folder_dialog.h"
#include "combobox.h"
#include "dialog.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Drives one modal sheet that serves several jobs, chosen by g_export_win_mode. A caller sets that
// mode before gui_export_win_open, which copies the parameters, picks the host and caption and
// opens the sheet. On init and on Refresh the mode is looked up in kModes, and the row found
// decides the free-space line, the action buttons and the starting file type. The file type and
// the disc-export flag are globals shared with the path chooser, so a change made here is seen
// there too. A mode without a row leaves the window with neither free space nor action buttons.
int32_t g_export_win_mode;
int32_t g_export_win_param[EXPORTWIN_PARAMS];

namespace {

using K = layout::export_win;

// The same refusal code as in device_file_hints.cpp; OnFormat passes it directly, so the two
// values have to stay equal for the same hint.
constexpr int kLocalExporting = -133;

enum {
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
    K::exportpath_refresh_bmp, K::exportpath_refresh_hov_bmp, K::exportpath_refresh_sel_bmp,
    K::exportpath_newfold_bmp, K::exportpath_newfold_hov_bmp, K::exportpath_newfold_sel_bmp,
    K::exportpath_fomat_bmp,   K::exportpath_fomat_hov_bmp,   K::exportpath_fomat_sel_bmp,
};
Bitmap g_export_win_bitmaps[BMP_COUNT];

constexpr SheetFaces kRefresh{BMP_REFRESH, BMP_REFRESH_HOV, BMP_REFRESH_SEL};
constexpr SheetFaces kNewFolder{BMP_NEWFOLD, BMP_NEWFOLD_HOV, BMP_NEWFOLD_SEL};
constexpr SheetFaces kFormat{BMP_FORMAT, BMP_FORMAT_HOV, BMP_FORMAT_SEL};

const SheetCtrl kRows[] = {
    // The device: its caption and list split from one key.
    gui_split_row({K::devname, EXPORTWIN_DEVICE, "combobox", ST_COMBO_LIST, EX_FRAME}),
    {K::upgrade, EXPORTWIN_UPGRADE, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::close, EXPORTWIN_CLOSE, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    // Shown beside Export on the camera list, whose one primary Export is.
    {K::import_with_export, EXPORTWIN_IMPORT_WITH_EXPORT, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::ipc_import, EXPORTWIN_IMPORT, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::ipc_export, EXPORTWIN_EXPORT, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::refresh, EXPORTWIN_REFRESH, "button", ST_IMAGE_BUTTON, EX_FRAME, LOOK_PLAIN, kRefresh, {}, -1, true},
    gui_field(K::filter, EXPORTWIN_FILTER, "combobox", ST_COMBO_LIST, EX_FRAME),
    {K::devlistv, EXPORTWIN_LIST, "ListView", ST_LIST_VIEW_STRIPED_SCROLLING, EX_FRAME},
    {K::free_title, EXPORTWIN_FREE_TITLE, "static", ST_TEXT, EX_TRANSPARENT},
    gui_field(K::ipc_free, EXPORTWIN_FREE, "static", ST_TEXT_VCENTRED, EX_FRAME),
    {K::ipc_new, EXPORTWIN_NEW, "button", ST_PICTURE_TOOL, EX_FRAME_SIDES, LOOK_PLAIN, kNewFolder, {}, PLACE_FACE_HEIGHT,
     true},
    {K::format, EXPORTWIN_FORMAT, "button", ST_PICTURE_TOOL, EX_FRAME_SIDES, LOOK_PLAIN, kFormat, {}, PLACE_FACE_HEIGHT,
     true},
};

// Has one column more than the chooser's list, and neither the delete nor the play column has a
// comparison. The count passed on comes from std::size, so a new row needs no other change here.
const ListColumnDef kColumns[] = {
    {"listv_filename", 0, gui_listv_cmp_text},
    {"listv_filesize", 5, gui_listv_cmp_size},
    {"listv_filetype", 0, gui_listv_cmp_cell_text},
    {"listv_modify", 0, gui_listv_cmp_cell_text},
    {"listv_delete", 0, nullptr},
    {"listv_play", 0, nullptr},
};

// What each mode shows beside the device row and the list.
struct ModeView {
    // The lookup key, one of EXPORTWIN_MODE_*; ModeOf returns the first match, so a second row for
    // a mode would be ignored.
    int mode;
    bool free_space;
    bool tools;  // new folder and format
    // Control ids of the action buttons; 0 marks an empty place and is skipped.
    int buttons[2];
    int32_t file_type;
};
// The camera list mode, for example, shows free space, both tools, import beside export, and
// starts its filter at row 3, "*.xls".
constexpr ModeView kModes[] = {
    {EXPORTWIN_MODE_UPGRADE, false, false, {EXPORTWIN_UPGRADE, 0}, EXPORT_FILETYPE_DAV_ZIP},
    {EXPORTWIN_MODE_CAMERA_LIST, true, true, {EXPORTWIN_IMPORT_WITH_EXPORT, EXPORTWIN_EXPORT}, EXPORT_FILETYPE_XLS},
    {EXPORTWIN_MODE_LOG, true, true, {EXPORTWIN_EXPORT, 0}, EXPORT_FILETYPE_TXT},
    {EXPORTWIN_MODE_LIST_IMPORT, false, false, {EXPORTWIN_IMPORT, 0}, EXPORT_FILETYPE_XLS},
    {EXPORTWIN_MODE_LIST_EXPORT, true, true, {EXPORTWIN_EXPORT, 0}, EXPORT_FILETYPE_XLS},
    {EXPORTWIN_MODE_EXPORT, true, true, {EXPORTWIN_EXPORT, 0}, EXPORT_FILETYPE_XLS},
    {EXPORTWIN_MODE_EXPORT_PICTURES, true, true, {EXPORTWIN_EXPORT, 0}, EXPORT_FILETYPE_JPG},
};
// ShowModeButtons hides exactly these before showing a mode's own. A button used in kModes but
// left out here would stay visible when it should be hidden, for example during a disc export.
constexpr int kActions[] = {EXPORTWIN_NEW,    EXPORTWIN_FORMAT, EXPORTWIN_UPGRADE, EXPORTWIN_IMPORT_WITH_EXPORT,
                            EXPORTWIN_IMPORT, EXPORTWIN_EXPORT};

// Returns null for a mode without a row; ShowModeButtons and gui_export_win_show_by_mode test for
// that before reading the row.
const ModeView* ModeOf(int mode) {
    for (const ModeView& m : kModes)
        if (m.mode == mode) return &m;
    return nullptr;
}

void Show(HWND dlg, int id, bool show) {
    gui_ctrl_show(dlg, id, show);
}

// The action and folder buttons of the mode; all hidden while a disc
// export runs.
void ShowModeButtons(HWND dlg, const ModeView* m) {
    // Hiding everything first gives a known start, so buttons of an earlier state cannot linger.
    for (int id : kActions) Show(dlg, id, false);
    if (!m || g_dvd_export_busy) return;
    Show(dlg, EXPORTWIN_NEW, m->tools);
    Show(dlg, EXPORTWIN_FORMAT, m->tools);
    for (int id : m->buttons)
        if (id) Show(dlg, id, true);
}

// The upgrade mode has no case of its own and shares the default with unknown modes.
const char* CaptionKey(int mode) {
    switch (mode) {
        case EXPORTWIN_MODE_CAMERA_LIST: return K::ipc_imex.name;
        case EXPORTWIN_MODE_LOG: return K::log_export.name;
        case EXPORTWIN_MODE_LIST_IMPORT:
        case EXPORTWIN_MODE_LIST_EXPORT: return K::bw_list_imex.name;
        case EXPORTWIN_MODE_EXPORT:
        case EXPORTWIN_MODE_EXPORT_PICTURES: return K::export_.name;
        default: return K::win_ipc_upgrade.name;
    }
}

// A key whose text is missing falls back to the upgrade caption, which is looked up by the other
// resource call.
const char* Caption(int mode) {
    const char* text = gui_res_caption_found(K::SECTION, CaptionKey(mode));
    return text ? text : gui_res_caption(K::SECTION, K::win_ipc_upgrade.name);
}

// Unlike the chooser, this sheet is not declared with rows_by_step and its rows are not made here;
// the list is expected to exist by now, and the setup is skipped if it doesn't.
void gui_export_win_create_controls(HWND dlg) {
    const HWND list = gui_sheet_ctrl(dlg, EXPORTWIN_LIST);
    if (gui_window_valid(list)) {
        gui_listview_add_columns(kColumns, dlg, EXPORTWIN_LIST, K::SECTION, static_cast<int>(std::size(kColumns)));
        SetNotificationCallback(list, gui_systemmaintenance_filelist_callback);
    }
}

void gui_export_win_on_init(HWND dlg) {
    // The camera list's import and export chooses its path for the list.
    if (g_export_win_mode == EXPORTWIN_MODE_CAMERA_LIST) g_exportpath_purpose = EXPORTPATH_FOR_CAMERA_LIST;
    gui_export_win_show_by_mode(dlg);
    gui_ctrl_focus(dlg, EXPORTWIN_CLOSE);
}

void OnClose(HWND dlg, int) { mg_SendMessage(dlg, MSG_CLOSE, 0, 0); }
// Runs the init layout again, so a filter the user picked goes back to the mode's file type.
void OnRefresh(HWND dlg, int) { gui_export_win_show_by_mode(dlg); }
// Leaves the filter alone, unlike Refresh, and re-reads the disc-export flag for the buttons.
void OnDevice(HWND dlg, int) {
    gui_ctrl_send(dlg, EXPORTWIN_DEVICE, COMBOBOX_SELECTBYTEXT, 0, 0);
    ShowModeButtons(dlg, ModeOf(g_export_win_mode));
}
LRESULT OnFilter(HWND dlg, const SheetCmd& cmd) {
    gui_export_filetype_select(static_cast<WPARAM>(cmd.id) | static_cast<WPARAM>(cmd.code) << 16, dlg);
    return 0;
}
void OnNewFolder(HWND dlg, int) { gui_newfolder_open(dlg); }
void OnFormat(HWND dlg, int) { gui_access_err_hint(dlg, kLocalExporting, nullptr); }
void OnImportExport(HWND dlg, int) { gui_show_local_exporting_hint(dlg); }
void OnUpgrade(HWND dlg, int) { gui_export_win_upgrade(dlg); }

// The import row extends to EXPORTWIN_EXPORT, so Export also ends in the running-export hint.
const SheetCommand kCommands[] = {
    {EXPORTWIN_CLOSE, BUTTON_N_CLICKED, OnClose},
    {EXPORTWIN_REFRESH, BUTTON_N_CLICKED, OnRefresh},
    {EXPORTWIN_DEVICE, COMBOBOX_N_SELECTED, OnDevice},
    {EXPORTWIN_FILTER, NOTIFY_ANY, OnFilter},
    {EXPORTWIN_NEW, BUTTON_N_CLICKED, OnNewFolder},
    {EXPORTWIN_FORMAT, BUTTON_N_CLICKED, OnFormat},
    {EXPORTWIN_IMPORT_WITH_EXPORT, BUTTON_N_CLICKED, OnImportExport, EXPORTWIN_EXPORT},
    {EXPORTWIN_UPGRADE, BUTTON_N_CLICKED, OnUpgrade},
};

const SheetDef kSheet = SheetDef(K::win_ipc_upgrade, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_DIALOG, EX_DIALOG)
                            .painted(BACK_DIALOG)
                            .bitmaps(kPictureKeys, g_export_win_bitmaps)
                            .rows(kRows)
                            .commands(kCommands)
                            .close_code_in_data()
                            .create_controls(gui_export_win_create_controls)
                            .on_init(gui_export_win_on_init);

}  // namespace

int gui_export_win_open(HWND owner, const int32_t* params) {
    // params must hold EXPORTWIN_PARAMS values or be null; null clears the array, so values of an
    // earlier opening don't remain.
    for (int i = 0; i < EXPORTWIN_PARAMS; i++) g_export_win_param[i] = params ? params[i] : 0;
    // Hosted by the open LAN discovery window when there is one, under the
    // caption of its mode.
    const HWND host = gui_window_valid(g_trov_hwnd) ? g_trov_hwnd : owner;
    return gui_sheet_open_as(kSheet, gui_export_win_proc, host, Caption(g_export_win_mode), nullptr);
}

LRESULT gui_export_win_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

void gui_export_win_show_by_mode(HWND dlg) {
    const ModeView* m = ModeOf(g_export_win_mode);
    Show(dlg, EXPORTWIN_FREE_TITLE, m && m->free_space);
    Show(dlg, EXPORTWIN_FREE, m && m->free_space);
    // Must precede the fill below, which selects g_export_filetype; with an unknown mode the
    // earlier type stays.
    if (m) g_export_filetype = m->file_type;
    ShowModeButtons(dlg, m);
    gui_export_fill_filetype_combo(dlg, EXPORTWIN_FILTER);
}

void gui_export_win_upgrade(HWND dlg) {
    const HWND list = gui_sheet_ctrl(dlg, EXPORTWIN_LIST);
    const LRESULT row = gui_window_valid(list) ? mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, 0) : 0;
    // Both 0 and -1 count as no selection, and 0 also stands for an invalid list.
    if (!row || row == -1) {
        const char* text = gui_res_caption_found("commons", "itemselect");
        // A missing caption still brings up a box, with empty text, so the click gets an answer.
        mg_MessageBox(dlg, text ? text : "", nullptr, MB_ICONINFORMATION);
        return;
    }
    gui_msgbox_key("usbdev_err_opfolder", dlg, "usbdev_interface", MB_ICONINFORMATION);
}
