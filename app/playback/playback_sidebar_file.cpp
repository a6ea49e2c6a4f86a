// The file mode's side bar.
#include "app/playback/playback_sidebar_file.h"

#include "app/kit/list_columns.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_starts.h"
#include "app/playback/playback_state.h"
#include "app/search/export_path_dialog.h"
#include "listview.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using K = layout::playback_sidebar_file;
constexpr const char* kSection = K::SECTION;
constexpr int kPlayCell = LISTVIEW_N_CELLCLICK + 1;  // the action key on the "play" column

const ListColumnDef kFileColumns[] = {
    {"filename", 0, nullptr},
    {"play", 0, nullptr},
};

void gui_playback_sidebar_file_list_notify(HWND list, int id, int code, DWORD_PTR data) {
    if (code != LISTVIEW_N_DBLCLK && code != kPlayCell) return;
    // Only a list the user works in plays: a notice while another control of
    // the bar has the focus is not the user's choice of a file.
    const HWND sidebar = mg_GetParent(list);
    if (GetFocusChild(sidebar) != list) return;
    gui_playback_file_start(gui_playback_page_find());
}

const SheetCtrl kRows[] = {
    {K::devdir_title, SIDEBAR_FILE_DEVDIR_TITLE, "static", ST_TEXT, EX_TRANSPARENT},
    {K::devdir, SIDEBAR_FILE_DEVDIR, "combobox", ST_COMBO_LIST, EX_NONE},
    {K::file_filter_title, SIDEBAR_FILE_FILTER_TITLE, "static", ST_TEXT, EX_TRANSPARENT},
    {K::file_filter, SIDEBAR_FILE_FILTER, "combobox", ST_COMBO_LIST, EX_NONE},
    {K::file_list, SIDEBAR_FILE_LIST, "ListView", ST_LIST_VIEW_STRIPED_WIDE, EX_NONE},
    {K::refresh, SIDEBAR_FILE_REFRESH, "button", ST_PUSH_FIT, EX_TRANSPARENT, LOOK_PUSH_SECONDARY},
};

// What the table cannot hold: the file list's columns and handler.
void gui_playback_sidebar_file_create(HWND page) {
    const HWND list = gui_sheet_ctrl(page, SIDEBAR_FILE_LIST);
    if (!gui_window_valid(list)) return;
    // The small screen's side bar is 240 wide: the list takes the small
    // font there so both heads are whole.
    gui_use_small_screen_font(list);
    gui_listview_add_columns(kFileColumns, page, SIDEBAR_FILE_LIST, kSection, 2);
    SetNotificationCallback(list, gui_playback_sidebar_file_list_notify);
}

// Any notice of the filter goes to the file type choice (which takes a
// selection); any notice of the refresh returns the filter to the first type.
void gui_playback_sidebar_file_on_command(HWND page, WPARAM wParam) {
    if (gui_cmd_id(wParam) == SIDEBAR_FILE_FILTER) {
        gui_export_filetype_select(wParam, page);
    } else if (gui_cmd_id(wParam) == SIDEBAR_FILE_REFRESH) {
        g_export_filetype = 0;
        gui_export_fill_filetype_combo(page, SIDEBAR_FILE_FILTER);
    }
}

LRESULT OnCommand(HWND page, const SheetCmd& cmd) {
    gui_playback_sidebar_file_on_command(page, static_cast<WPARAM>(cmd.id) | static_cast<WPARAM>(cmd.code) << 16);
    return 0;
}

const SheetCommand kCommands[] = {
    {SIDEBAR_FILE_FILTER, NOTIFY_ANY, OnCommand},
    {SIDEBAR_FILE_REFRESH, NOTIFY_ANY, OnCommand},
};

const SheetDef kSheet = SheetDef(layout::playbackwin::tab_sidebar_file, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(gui_playback_sidebar_file_create)
                            .painted_fill(COLOR_FILE_PANEL);

}  // namespace

void gui_playback_sidebar_file_paint_bk(HDC hdc, const Rect* rect, HWND page) {
    gui_look_fill(hdc, rect, page, COLOR_FILE_PANEL);
}

LRESULT gui_playback_sidebar_file_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}
