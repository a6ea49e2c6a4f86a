// The file mode's side bar.
#include "app/playback/playback_sidebar_file.h"

#include "app/files/export_path_dialog.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/list_columns.h"
#include "app/frame/sheet_widgets.h"
#include "app/playback/playback_starts.h"
#include "app/playback/playback_state.h"
#include "listview.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr const char* kSection = "playback_sidebar_file";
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

void gui_playback_sidebar_file_create(HWND page) {
    const struct {
        const char* key;
        const char* className;
        int id;
        DWORD style, exStyle;
    } rows[] = {
        {"devdir_title", "static", SIDEBAR_FILE_DEVDIR_TITLE, 0x48000000u, 0x20},
        {"devdir", "combobox", SIDEBAR_FILE_DEVDIR, 0x4800000bu, 0},
        {"file_filter_title", "static", SIDEBAR_FILE_FILTER_TITLE, 0x48000000u, 0x20},
        {"file_filter", "combobox", SIDEBAR_FILE_FILTER, 0x4800000bu, 0},
        {"file_list", "ListView", SIDEBAR_FILE_LIST, 0x480c0011u, 0},
        {"refresh", "button", SIDEBAR_FILE_REFRESH, 0x48008000u, 0x20},
    };
    for (const auto& row : rows) {
        const HWND ctrl = gui_create_keyed_ctrl(page, kSection, row.key, row.className, row.style, row.exStyle, row.id);
        if (row.id != SIDEBAR_FILE_LIST || !gui_playback_valid(ctrl)) continue;
        gui_listview_add_columns(kFileColumns, page, SIDEBAR_FILE_LIST, kSection, 2);
        SetNotificationCallback(ctrl, gui_playback_sidebar_file_list_notify);
    }
}

// The filter's choice (any code) and the refresh, which returns the filter
// to the first file type.
void gui_playback_sidebar_file_on_command(HWND page, WPARAM wParam) {
    if (gui_cmd_id(wParam) == SIDEBAR_FILE_FILTER) {
        gui_export_filetype_select(wParam, page);
    } else if (gui_cmd_id(wParam) == SIDEBAR_FILE_REFRESH) {
        g_export_filetype = 0;
        gui_export_fill_filetype_combo(SIDEBAR_FILE_FILTER, page);
    }
}

}  // namespace

void gui_playback_sidebar_file_paint_bk(HDC hdc, const Rect* rect, HWND page) {
    gui_fill_client(hdc, rect, page, gui_screen_pixel(245, 245, 245));
}

LRESULT gui_playback_sidebar_file_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITPAGE:
        gui_playback_sidebar_file_create(page);
        break;
    case MSG_ERASEBKGND:
        gui_playback_sidebar_file_paint_bk(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page);
        return 0;
    case MSG_COMMAND:
        gui_playback_sidebar_file_on_command(page, wParam);
        break;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}
