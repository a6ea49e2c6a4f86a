// The log result dialog.
#include "app/maintenance/log_result_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/kit/dialog_background.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/log_detail_dialog.h"
#include "app/maintenance/log_types.h"
#include "app/maintenance/page_skip_tool.h"
#include "app/playback/playback_requests.h"
#include "app/playback/small_player.h"
#include "app/search/device_file_hints.h"
#include "button.h"
#include "cursor.h"
#include "listview.h"
#include "message_box.h"
#include "outputs.h"
#include "window.h"
#include "window_attributes.h"

// Lists the entries of the last log search page by page and opens or plays the chosen one. On
// creation gui_logresult_paging_init derives the total and page count from g_log_result; the page
// commands then change g_log_page and call ShowPage, which fetches that page's rows and updates
// the page tool. A chosen row becomes an index into the whole result and is stored in g_log_index.
// This must happen before the detail dialog or playback starts, since both find their entry
// through it.
int32_t g_log_total;
int32_t g_log_page = 1;
int32_t g_log_page_count = 1;
// An alias of the page tool's slot for this list, not a variable of its own: a write through
// either name changes the same index.
int32_t& g_log_index = g_pageskip_index[PAGESKIP_LOG_SLOT];

namespace {

using K = layout::logresult;

constexpr int kBusyCursor = 12;
constexpr int kKeyPlay = 150, kKeyDetail = 153;
constexpr int kPlayerKind = 3;
constexpr int kPlayIcon = 0, kNoPlayIcon = 5, kDetailIcon = 25;
constexpr int kPlayStarted = 0, kPlayStartedOther = 105;

// The log types' icons, then the same as a selected row draws them (white
// on the accent, as its text).
enum { kAlarmIcon, kExceptionIcon, kOperationIcon, kInformIcon, kIcons, kPictures = 2 * kIcons };
// The order is fixed by how AddRow indexes the icons: the major types in sequence, then their
// selected versions kIcons places later.
const SheetPicture kPictureKeys[kPictures] = {
    K::log_alarm_bmp,     K::log_exception_bmp,     K::log_operation_bmp,     K::log_information_bmp,
    K::log_alarm_sel_bmp, K::log_exception_sel_bmp, K::log_operation_sel_bmp, K::log_information_sel_bmp};
Bitmap g_logresult_icons[kPictures];

// The page's entries: one page is all the dialog holds.
LogDetail g_log_page_entries[LOG_PAGE_ROWS];

const SheetCtrl kRows[] = {
    gui_field(K::loglist, LOGRESULT_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME),
    {K::export_, LOGRESULT_EXPORT, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::close, LOGRESULT_CLOSE, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

// The order must follow the LOGRESULT_COL_ values, because AddRow addresses cells by them. The two
// icon columns have no comparison function, as they hold no text to sort by.
const ListColumnDef kColumns[LOGRESULT_COLUMNS] = {
    {"listv_no", 0, gui_listv_cmp_num},    {"listv_major", 0, gui_listv_cmp_str}, {"listv_time", 0, gui_listv_cmp_str},
    {"listv_minor", 0, gui_listv_cmp_str}, {"listv_para", 0, gui_listv_cmp_str},  {"listv_play", 0, nullptr},
    {"listv_detail", 0, nullptr},
};

HWND List(HWND dialog) { return gui_sheet_ctrl(dialog, LOGRESULT_LIST); }

void Cell(HWND list, LRESULT row, int number, int column, const char* text, Bitmap* icon,
          Bitmap* selectedIcon = nullptr) {
    ListViewSubItemInfo cell{};
    cell.nItem = number;
    cell.subItem = column;
    // A null text becomes an empty string. The cast is needed because the list's structure takes a
    // non-const pointer.
    cell.pszText = const_cast<char*>(text ? text : "");
    cell.nTextColor = gui_look_pixel(COLOR_TEXT);
    cell.nSelTextColor = gui_look_pixel(COLOR_TEXT_BLACK);
    // A picture without pixels counts as no picture, and the cell stays plain text. Where no
    // selected version is loaded, one is obtained from the normal icon.
    if (icon && icon->bmBits) {
        cell.flags = LVFLAG_BITMAP;
        cell.image = icon;
        cell.hilightImage = selectedIcon && selectedIcon->bmBits ? selectedIcon : gui_listv_selected_picture(icon);
    }
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

void AddRow(HWND list, int position, int number, const LogDetail& entry) {
    const LRESULT row = gui_listview_add_row(list, position);
    // Both 0 and -1 mean the row was not added; its cells are then skipped and the fill goes on
    // with the next entry.
    if (!row || row == -1) return;
    char text[LOG_CAPTION_SIZE];
    std::snprintf(text, sizeof text, "%d", number);
    Cell(list, row, position, LOGRESULT_COL_NO, text, nullptr);
    // Emptied so that a caption lookup that writes nothing doesn't leave the row number in this
    // cell.
    text[0] = 0;
    gui_log_major_caption(&entry, text);
    // The major type is checked before it serves as an array index. Type 2 uses icon 1 and, when
    // selected, icon 5; a type outside the range gets text without an icon.
    const bool known = entry.major_type >= LOG_MAJOR_ALARM && entry.major_type <= LOG_MAJOR_INFORM;
    Cell(list, row, position, LOGRESULT_COL_MAJOR, text, known ? &g_logresult_icons[entry.major_type - 1] : nullptr,
         known ? &g_logresult_icons[kIcons + entry.major_type - 1] : nullptr);
    gui_logresult_time_text(entry.time, text);
    Cell(list, row, position, LOGRESULT_COL_TIME, text, nullptr);
    text[0] = 0;
    gui_log_minor_caption(&entry, text);
    Cell(list, row, position, LOGRESULT_COL_MINOR, text, nullptr);
    gui_log_param_caption(&entry, text);
    Cell(list, row, position, LOGRESULT_COL_PARA, text, nullptr);
    // Channel 0 has nothing to play and gets the other icon, in step with gui_logresult_play,
    // which returns for such an entry.
    Cell(list, row, position, LOGRESULT_COL_PLAY, nullptr, &g_listv_bitmaps[entry.channel ? kPlayIcon : kNoPlayIcon]);
    Cell(list, row, position, LOGRESULT_COL_DETAIL, nullptr, &g_listv_bitmaps[kDetailIcon]);
}

void gui_logresult_fill_page(HWND list) {
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    // A page can take up to 100 fetches, so the busy cursor shows during the fill and the list is
    // frozen to avoid redrawing for each row.
    SetCursorEx(GetSystemCursor(kBusyCursor), FALSE);
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    const int rows = gui_logresult_read_page(g_log_page_entries);
    const int first = (g_log_page - 1) * LOG_PAGE_ROWS;
    // The position restarts on each page while the number runs through the whole result: the first
    // row of page 3 has position 0 and number 201.
    for (int i = 0; i < rows; i++) AddRow(list, i, first + i + 1, g_log_page_entries[i]);
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
    SetCursorEx(GetSystemCursor(0), FALSE);
    mg_SendMessage(list, LISTVIEW_SELECTITEM, 0, 0);
    // Matches the row just selected, so the chosen entry is the page's first until the user picks
    // another. An empty result leaves it at 0.
    g_log_index = first;
}

// A page shown anew: its rows, the result line, the buttons.
void ShowPage(HWND dialog) {
    gui_logresult_fill_page(List(dialog));
    gui_pageskip_update_caption(dialog);
    gui_pageskip_update_buttons(dialog);
}

// A negative count is taken as none. 201 entries make 2 + 1 = 3 pages, 200 make 2, and no entries
// still make 1, so page 1 exists in each case. This has to run before the first page is filled.
void gui_logresult_paging_init() {
    g_log_total = g_log_result.word[2] > 0 ? g_log_result.word[2] : 0;
    // Divided before it is rounded up: the total may be as large as an int holds.
    g_log_page_count = g_log_total > 0 ? g_log_total / LOG_PAGE_ROWS + (g_log_total % LOG_PAGE_ROWS != 0) : 1;
    g_log_index = 0;
    g_log_page = 1;
}

void gui_logresult_first_page(HWND dialog, int) {
    g_log_page = 1;
    ShowPage(dialog);
}
void gui_logresult_prev_page(HWND dialog, int) {
    // At the edge nothing is fetched again, unlike the first and last page commands, which reload
    // even when already there.
    if (g_log_page <= 1) return;
    g_log_page--;
    ShowPage(dialog);
}
void gui_logresult_next_page(HWND dialog, int) {
    if (g_log_page >= g_log_page_count) return;
    g_log_page++;
    ShowPage(dialog);
}
void gui_logresult_last_page(HWND dialog, int) {
    g_log_page = g_log_page_count > 1 ? g_log_page_count : 1;
    ShowPage(dialog);
}
void gui_logresult_goto_page(HWND dialog, int) {
    char text[16] = {};
    gui_ctrl_get_text(dialog, PAGESKIP_PAGE, text, sizeof text);
    // Text that isn't a number reads as 0, which fails the range check below and brings the hint.
    // The current page's own number returns quietly without a reload.
    const int page = std::atoi(text);
    if (page == g_log_page) return;
    if (page >= 1 && page <= g_log_page_count) {
        g_log_page = page;
        ShowPage(dialog);
        return;
    }
    // The hint may be missing from the resources; the focus still goes back to the page field, so
    // the number can be corrected.
    const char* hint = gui_res_caption_found(layout::pageskiptool::SECTION, "searchresult_err_page");
    if (hint) mg_MessageBox(dialog, hint, nullptr, BOX_INFO);
    gui_ctrl_focus(dialog, PAGESKIP_PAGE);
}

// Takes its entry from g_log_index and fetches it afresh, so callers must set the index first.
// Channel 0 ends here without a message.
void gui_logresult_play(int output, HWND owner) {
    LogDetail entry;
    gui_output_ctx_select(output);
    gui_log_fetch(g_log_index, &entry);
    if (!entry.channel) return;
    const int r = gui_logresult_play_request(output, &entry);
    // Two results count as started. The modal level is lowered before the player opens and raised
    // after it on the same output; the two calls must stay paired. Any other result leads to the
    // message below.
    if (r == kPlayStarted || r == kPlayStartedOther) {
        gui_modal_level_lower(output);
        gui_play_small_open(owner, kPlayerKind, 0, 0);
        gui_modal_level_raise(output);
        return;
    }
    gui_msgbox_key("log_play_err_nofile", owner, K::SECTION, BOX_INFO);
}

// The selected row's place on the page, -1 for none.
int SelectedRow(HWND dialog) {
    // Stays -1 unless the list reports a selection, so callers can test for a negative row.
    int row = -1;
    const HWND list = List(dialog);
    if (!gui_window_valid(list) || !mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&row)))
        return -1;
    return row;
}
int IndexOfRow(int row) {
    // Pages count from 1 and rows from 0: row 7 on page 3 is entry 207. A negative result is
    // raised to 0.
    const int index = (g_log_page - 1) * LOG_PAGE_ROWS + row;
    return index > 0 ? index : 0;
}

// The detail dialog over this one while the menu page waits.
void OpenDetail(HWND dialog, int row) {
    // Set before the dialog opens, because gui_logdetail_load takes its starting position from it.
    g_log_index = IndexOfRow(row);
    const HWND owner = GetHosting(dialog);
    const HWND menu = gui_window_valid(owner) ? static_cast<HWND>(GetWindowAdditionalData(owner)) : HWND_INVALID;
    // Remembered so that the menu is enabled again exactly when it was disabled here. The detail
    // dialog is modal, so the menu stays disabled until it closes.
    const bool hold = gui_window_valid(menu);
    if (hold) mg_EnableWindow(menu, FALSE);
    gui_logdetail_open(dialog);
    if (hold) mg_EnableWindow(menu, TRUE);
}

// A double click or the detail icon opens the row's detail; the play icon
// plays its record.
void gui_logresult_list_notify(HWND list, int, int code, DWORD_PTR) {
    const HWND dialog = mg_GetParent(list);
    const int row = SelectedRow(dialog);
    if (g_log_total <= 0 || row < 0) return;
    // A cell click arrives as a base code plus the column number, so moving a column in the enum
    // also moves the code tested here: 5 is added for play and 6 for detail.
    if (code == LISTVIEW_N_DBLCLK || code == LISTVIEW_N_CELLCLICK + LOGRESULT_COL_DETAIL) {
        OpenDetail(dialog, row);
    } else if (code == LISTVIEW_N_CELLCLICK + LOGRESULT_COL_PLAY) {
        gui_pageskip_set_index((g_log_page - 1) * LOG_PAGE_ROWS + row, PAGESKIP_LOG_SLOT);
        gui_logresult_play(g_MainOutput, dialog);
    }
}

// The play and detail keys act only while the list has the focus, so pressing them in the page
// field or on a button does nothing.
bool ListFocused(HWND dialog) {
    const HWND list = List(dialog);
    return gui_window_valid(list) && GetFocusChild(dialog) == list;
}
void gui_logresult_detail_key(HWND dialog, int) {
    if (!ListFocused(dialog) || g_log_total <= 0) return;
    const int row = SelectedRow(dialog);
    // A key can be pressed with no row selected, so the user is asked to choose one; a click in
    // the list without a selection is simply ignored.
    if (row < 0) {
        gui_msgbox_key("itemselect", dialog, "commons", BOX_INFO);
        return;
    }
    OpenDetail(dialog, row);
}
void gui_logresult_play_key(HWND dialog, int) {
    if (!ListFocused(dialog)) return;
    const int row = SelectedRow(dialog);
    if (row < 0) {
        const char* text = gui_res_caption_found("commons", "itemselect");
        if (text) mg_MessageBox(dialog, text, nullptr, BOX_INFO);
        return;
    }
    // The index is set first, since gui_logresult_play reads it to find the entry.
    g_log_index = IndexOfRow(row);
    gui_logresult_play(g_MainOutput, dialog);
}

void OnExport(HWND dialog, int) { gui_show_local_exporting_hint(dialog); }

void gui_logresult_create(HWND dialog) {
    // Comes before the list is checked, so the counts belong to the present search even if the
    // list is unavailable.
    gui_logresult_paging_init();
    const HWND list = List(dialog);
    if (!gui_window_valid(list)) return;
    SetNotificationCallback(list, gui_logresult_list_notify);
    gui_listview_add_columns(kColumns, dialog, LOGRESULT_LIST, K::SECTION, LOGRESULT_COLUMNS);
    int x = 0, y = 0, w = 0, h = 0;
    // The page tool is placed from the list's rectangle, so it follows the list when the layout
    // changes.
    gui_res_rect(K::SECTION, "loglist", &x, &y, &w, &h);
    gui_pageskip_create(x, dialog, y, w, h);
}

// The first page is filled here, after the counts have been set on creation.
void gui_logresult_refresh(HWND dialog) {
    ShowPage(dialog);
    gui_ctrl_focus(dialog, LOGRESULT_CLOSE);
}

const SheetCommand kCommands[] = {
    {LOGRESULT_CLOSE, NOTIFY_ANY, gui_sheet_close},
    {LOGRESULT_EXPORT, NOTIFY_ANY, OnExport},
    {PAGESKIP_FIRST, BUTTON_N_CLICKED, gui_logresult_first_page},
    {PAGESKIP_PREV, BUTTON_N_CLICKED, gui_logresult_prev_page},
    {PAGESKIP_NEXT, BUTTON_N_CLICKED, gui_logresult_next_page},
    {PAGESKIP_LAST, BUTTON_N_CLICKED, gui_logresult_last_page},
    {PAGESKIP_GO, BUTTON_N_CLICKED, gui_logresult_goto_page},
};
// White, with the light rule above the buttons.
void gui_logresult_erase_bk(HWND dialog, HDC hdc, const Rect* rect) { gui_dialog_erase_bk(rect, dialog, hdc); }

const SheetKeyRow kKeys[] = {{kKeyPlay, KEY_CALLS, gui_logresult_play_key}, {kKeyDetail, KEY_CALLS, gui_logresult_detail_key}};

// The picture keys and the icon array are matched by place, so both have kPictures elements in the
// same order.
const SheetDef kSheet = SheetDef(K::win_logresult, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .on_erase(gui_logresult_erase_bk)
                            .bitmaps(kPictureKeys, g_logresult_icons)
                            .rows(kRows)
                            .commands(kCommands)
                            .keys(kKeys)
                            .create_controls(gui_logresult_create)
                            .on_init(gui_logresult_refresh);

}  // namespace

int gui_logresult_open(HWND owner) { return gui_sheet_open(kSheet, gui_logresult_proc, owner); }

LRESULT gui_logresult_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}

int gui_logresult_read_page(LogDetail* page) {
    const int first = (g_log_page - 1) * LOG_PAGE_ROWS;
    int rows = 0;
    // The last page stops at the total: with 250 entries, page 3 starts at 200 and reads 50. An
    // empty result reads nothing and returns 0. The array must have room for LOG_PAGE_ROWS
    // entries.
    for (; rows < LOG_PAGE_ROWS && first + rows < g_log_total; rows++) gui_log_fetch(first + rows, &page[rows]);
    return rows;
}

void gui_logresult_time_text(uint32_t time, char* out) {
    const time_t t = static_cast<time_t>(time);
    // The time is split as it stands, with no time zone applied. tm_year counts from 1900 and
    // tm_mon from 0, hence the additions below.
    struct tm b{};
    gmtime_r(&t, &b);
    char date[64] = "";
    gui_date_to_text(date, b.tm_year + 1900, b.tm_mon + 1, b.tm_mday);
    std::snprintf(out, 64, "%s %02d:%02d:%02d", date, b.tm_hour, b.tm_min, b.tm_sec);
}

int gui_logresult_play_request(int output, const LogDetail* entry) {
    // Widened to a signed type before the subtraction, so a time below 60 gives a negative start
    // instead of wrapping to a huge one. Time 1000 gives 940 to 1600.
    const int64_t at = static_cast<int64_t>(entry->time);
    // The small player's request and the playback call carry the same channel and span; change
    // them together.
    g_play_small_req.channel = entry->channel;
    g_play_small_req.start = at - LOG_PLAY_BEFORE;
    g_play_small_req.end = at + LOG_PLAY_AFTER;
    return gui_playback_request_start_moment(output, entry->channel, at - LOG_PLAY_BEFORE, at + LOG_PLAY_AFTER);
}
