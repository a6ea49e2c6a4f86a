// What the three result pages share: their keys, their grids' item and
// scroll commands, and the refill after a search.
#include "app/files/result_pages.h"

#include "app/files/filemanage_facewin.h"
#include "app/files/filemanage_filewin.h"
#include "app/files/filemanage_page.h"
#include "app/files/filemanage_platewin.h"
#include "app/files/layout_keys.h"
#include "app/files/picture_viewer.h"
#include "app/frame/download_window.h"
#include "app/kit/sheet_verbs.h"
#include "app/playback/small_player.h"
#include "app/search/result_list_model.h"
#include "app/search/search_records.h"
#include "button.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "window.h"
#include "window_attributes.h"

// Handles the input the three result pages share, and refills the page of a search kind once its
// search has run. An item command resolves the control to an item number, makes that item current,
// and then opens a player or viewer, toggles a lock or takes the tick. Left finds the tree's
// window in the page's additional data and is swallowed even when that window is gone.
int gui_result_page_on_key(HWND page, int key) {
    constexpr int kLeft = 105, kRight = 106;
    if (key == kRight) return 0;
    if (key != kLeft) return -1;
    const auto owner = static_cast<HWND>(GetWindowAdditionalData(page));
    if (!gui_window_valid(owner)) return 0;
    mg_SetActiveWindow(owner);
    gui_ctrl_focus(owner, FILEMANAGE_TREE);
    return 0;
}

// A kind other than these three, such as the playback search, refills nothing.
void gui_filemanage_result_refill(int kind, HWND page) {
    if (!gui_window_valid(page)) return;
    if (kind == SEARCH_KIND_FILES)
        gui_filemanage_filewin_refill(page);
    else if (kind == SEARCH_KIND_FACES)
        gui_filemanage_facewin_refill(page);
    else if (kind == SEARCH_KIND_PLATES)
        gui_filemanage_platewin_refill(page);
}

void gui_filemanage_result_item_command(const ResultGridView& v, HWND page, int id, int code, LPARAM part) {
    const int32_t item = gui_result_grid_item_of(v, id);
    const HWND button = gui_result_grid_ctrl(gui_sheet_ctrl(page, v.ids.scroll), id);
    // Item numbers start at 1, so a control without an item stops here, before the current item
    // changes.
    if (!gui_window_valid(button) || item < 1) return;
    g_result_current_item = item;
    const bool recordFile = (mg_SendMessage(button, BUTTON_GETSTATE, 0, 0) & 0x80) != 0;
    if (code == BUTTON_N_DOUBLECLICK) {
        FileRecord record{};
        gui_filemanage_get_file_record(&record);
        if (recordFile)
            gui_play_small_open(page, PLAY_SMALL_FILE, g_result_list.in_use, item);
        else
            gui_playpic_open(item, page);
        return;
    }
    // Other notices have made the item current by now, but do nothing more.
    if (code != BUTTON_N_CLICKED) return;
    // A click on the play or lock icon leaves the tick as it was.
    if (part != 0x80 && part != 0x2000 && part != 0x4000) gui_result_grid_take_tick(v, page, id);
    // A plain tick passes through here too and matches none of the parts below.
    FileRecord record{};
    gui_filemanage_get_file_record(&record);
    if (part == 0x80)
        gui_play_small_open(page, PLAY_SMALL_FILE, g_result_list.in_use, item);
    else if (part == 0x2000)
        gui_filemanage_toggle_lock(page, button, 0, &record);
    else if (part == 0x4000)
        gui_filemanage_toggle_lock(page, button, 1, &record);
}

void gui_filemanage_result_scroll_notice(void) {
    if (gui_window_valid(g_downloadwin)) mg_SendMessage(g_downloadwin, MSG_CLOSE, 0, 0);
}
