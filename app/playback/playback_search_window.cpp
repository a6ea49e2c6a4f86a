// The playback search window: a modeless window over the playback page with
// the condition list and the result page. While it is open the result-list
// model is in use and the hosting window carries SEARCHWIN_HOSTS.
#include "app/playback/playback_search_window.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/files/search_conditions_window.h"
#include "app/kit/app_messages.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/hint_box.h"
#include "app/kit/list_columns.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_search_request.h"
#include "app/playback/playback_searchresult_page.h"
#include "app/playback/playback_state.h"
#include "app/playback/smart_search_areas.h"
#include "dc.h"
#include "gal.h"
#include "dialog.h"
#include "draw.h"
#include "input_hook.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"

HWND g_playback_search_hwnd = HWND_INVALID;

namespace {

using K = layout::playback_search;
constexpr const char* kSection = K::SECTION;
constexpr int kNameMax = 36;  // four blanks and the name
constexpr DWORD kAllEffects = 0xFFFFFFFFu;

const ListColumnDef kColumns[] = {
    {"listv_name", 0, nullptr},
    {"listv_play", 0, nullptr},
    {"listv_delete", 0, nullptr},
};

enum { COL_NAME, COL_PLAY, COL_DELETE };
enum { LISTV_ICON_PLAY = 0, LISTV_ICON_DELETE = 4 };

// The cells' icons on the selected row: white, as the row's text on the accent.
enum { SEL_PLAY, SEL_DELETE, SEL_COUNT };
const SheetPicture kSelectedKeys[SEL_COUNT] = {K::listv_play_sel_bmp, K::listv_delete_sel_bmp};
Bitmap g_selected_icons[SEL_COUNT];

// Row numbers of the list: 0 the default condition, i + 1 saved condition
// i. (The list puts rows numbered 0 and 1 both after its first row, so the
// numbers start at the default row to keep the saved ones in order.)
int RowNumber(int index) { return index >= PLAYBACK_COND_DEFAULT ? 0 : index + 1; }
int IndexOfRow(int number) { return number <= 0 ? PLAYBACK_COND_DEFAULT : number - 1; }

HWND HostOf(HWND window) {
    const HWND host = GetHosting(window);
    return gui_window_valid(host) ? host : HWND_INVALID;
}

// ---- the condition list -----------------------------------------------------------

void AddRow(HWND list, int index, const char* name, bool deletable) {
    const int number = RowNumber(index);
    const LRESULT row = gui_listview_add_row(list, number);
    if (row == 0 || row == -1) return;
    char text[kNameMax + 1];
    std::snprintf(text, sizeof text, "    %s", name);
    gui_listview_fill_cell(list, row, number, COL_NAME, text, nullptr);
    gui_listview_fill_cell(list, row, number, COL_PLAY, nullptr, &g_listv_bitmaps[LISTV_ICON_PLAY],
                           &g_selected_icons[SEL_PLAY]);
    if (deletable)
        gui_listview_fill_cell(list, row, number, COL_DELETE, nullptr, &g_listv_bitmaps[LISTV_ICON_DELETE],
                               &g_selected_icons[SEL_DELETE]);
}

// g_search_cond becomes the condition of identifier picked (8 and more the
// default one); the result time preset follows it.
void PickCondition(int picked) {
    if (picked >= PLAYBACK_COND_DEFAULT || picked < 0 || picked >= g_playback_saved_conds.count) {
        gui_playback_search_default_condition(&g_search_cond);
        g_playback_search_cond_index = PLAYBACK_COND_DEFAULT;
    } else {
        g_search_cond = g_playback_saved_conds.conds[picked];
        g_playback_search_cond_index = picked;
    }
    if (g_search_cond.time_preset >= 1 && g_search_cond.time_preset <= 12) g_result_time_preset = g_search_cond.time_preset;
}

// The playback page's current search becomes request.
void MakeCurrent(const RecordSearchRequest& request) {
    PlaybackState& s = g_playback_state;
    if (s.rules_reset == 0) {
        gui_search_area_reset_all();
        s.rules_reset = 1;
    }
    s.search = request;
}

void DeleteCondition(HWND list, int picked) {
    PlaybackSavedConds& saved = g_playback_saved_conds;
    if (picked < 0 || picked >= saved.count) return;
    for (int i = picked; i + 1 < saved.count; i++) saved.conds[i] = saved.conds[i + 1];
    saved.conds[saved.count - 1] = SearchCondition{};
    saved.count--;
    // The picked index follows its condition, or falls back to the default.
    if (g_playback_search_cond_index == picked)
        g_playback_search_cond_index = PLAYBACK_COND_DEFAULT;
    else if (g_playback_search_cond_index > picked && g_playback_search_cond_index < PLAYBACK_COND_DEFAULT)
        g_playback_search_cond_index--;
    gui_playback_search_fill_condition_list(mg_GetParent(list));
}

void Search(HWND list, bool play) {
    int number = -1;
    if (!mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&number))) return;
    PickCondition(IndexOfRow(number));
    auto request = std::make_unique<RecordSearchRequest>();
    gui_playback_search_build_request(request.get(), &g_search_cond);
    if (g_playback_search_cond_index == PLAYBACK_COND_DEFAULT) request->default_condition = 1;
    const SearchRequest stash{SEARCH_REQ_RECORD, request.get()};
    gui_search_request_save(&stash);
    const int found = gui_playback_searchresult_refill(g_result_list.page);
    if (play && found <= 0) {
        gui_hintbox_show(g_playback_search_hwnd, nullptr, kSection, "search_no_file", ACCESS_HINT_TICKS);
        return;
    }
    MakeCurrent(*request);
    if (!play) return;
    // The play cell plays the first result. The list is inside its own
    // notification: the close waits for the queue.
    g_result_current_item = 1;
    if (gui_playback_searchresult_play() == 0) mg_PostMessage(g_playback_search_hwnd, MSG_CLOSE, 0, 0);
}

// ---- the window ---------------------------------------------------------------------

const SheetCtrl kRows[] = {
    {K::conditin_title, SEARCHWIN_TITLE, "static", ST_TEXT, EX_NONE, LOOK_ON_PANEL},
    {K::condition_list, SEARCHWIN_COND_LIST, "ListView", ST_LIST_VIEW, EX_NONE, LOOK_ON_PANEL, {}, {}, -1, true},
    // Closing confirms nothing: the secondary look.
    {K::search_close, SEARCHWIN_CLOSE, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    gui_field(K::search_result_tab, SEARCHWIN_RESULT_TAB, "propsheet", ST_TABS, EX_NONE),
};

// What the table cannot hold: the list's columns and handler, the result page.
void CreateControls(HWND window) {
    const HWND list = gui_sheet_ctrl(window, SEARCHWIN_COND_LIST);
    if (gui_window_valid(list)) {
        SetNotificationCallback(list, gui_playback_search_list_notify);
        gui_listview_add_columns(kColumns, window, SEARCHWIN_COND_LIST, kSection, 3);
        mg_SendMessage(list, LISTVIEW_SETHEADHEIGHT, 0, 0);
        // The small screen's panel is 240 wide: the names take the small
        // font there, so that more of each shows.
        gui_use_small_screen_font(list);
    }
    const HWND tab = gui_sheet_ctrl(window, SEARCHWIN_RESULT_TAB);
    if (gui_window_valid(tab)) {
        DialogTemplate page{};
        page.caption = "";
        page.dwAddData = reinterpret_cast<DWORD_PTR>(window);
        mg_SendMessage(tab, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&page),
                       reinterpret_cast<LPARAM>(gui_playback_searchresult_proc));
        mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, 0, 0);
    }
    gui_playback_search_fill_condition_list(window);
}

// Before the controls: the window's state, its host's flag and the stashed search.
void OnInit(HWND window) {
    const HWND host = HostOf(window);
    if (host != HWND_INVALID) IncludeWindowExStyle(host, SEARCHWIN_HOSTS);
    gui_result_free_pictures(&g_result_list);
    g_result_list = ResultListModel{};
    g_result_list.page = HWND_INVALID;
    g_result_list.pinned_group = -1;
    g_playback_saved_conds.count = 0;
    gui_output_ctx_select(g_MainOutput);
    auto copy = std::make_unique<RecordSearchRequest>(g_playback_state.search);
    gui_playback_search_request_to_condition(copy.get());
    gui_playback_chans_to_bitset(&copy->channels);
    const SearchRequest stash{SEARCH_REQ_RECORD, copy.get()};
    gui_search_request_save(&stash);
    g_result_list.in_use = 1;
}

// The condition list fills its client area with its own colour as it is
// erased right after the window: the panel is not filled under it first.
void LeaveOutList(HWND window, HDC hdc) {
    const HWND list = gui_sheet_ctrl(window, SEARCHWIN_COND_LIST);
    if (!gui_window_valid(list) || !(GetWindowStyle(list) & STYLE_VISIBLE) ||
        (GetWindowExStyle(list) & EXSTYLE_TRANSPARENT))
        return;
    Rect r{};
    mg_GetClientRect(list, &r);
    mg_ClientToScreen(list, &r.left, &r.top);
    mg_ClientToScreen(list, &r.right, &r.bottom);
    mg_ScreenToClient(window, &r.left, &r.top);
    mg_ScreenToClient(window, &r.right, &r.bottom);
    mg_ExcludeClipRect(hdc, &r);
}

// The panel colour beside the result sheet. (A DC given by the caller is
// filled whole: no erase of the list follows then.)
void Paint(HWND window, HDC given, const Rect* area) {
    const EraseDC erase(window, given, area);
    if (!erase.hdc()) return;
    if (!given) LeaveOutList(window, erase.hdc());
    Rect tab{};
    int x, y, w, h;
    if (gui_res_rect(kSection, K::search_result_tab.name, &x, &y, &w, &h)) tab = Rect{x, y, x + w, y + h};
    Rect rest[4];
    if (mg_SubtractRect(rest, &erase.client(), &tab) <= 0) return;
    const Rect& fill = rest[0];
    SetBrushColor(erase.hdc(), gui_look_pixel(COLOR_PANEL));
    FillBox(erase.hdc(), fill.left, fill.top, fill.right - fill.left, fill.bottom - fill.top);
}

HWND ResultPage(HWND window) {
    const HWND tab = gui_sheet_ctrl(window, SEARCHWIN_RESULT_TAB);
    if (!gui_window_valid(tab)) return HWND_INVALID;
    const auto page = static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETACTIVEPAGE, 0, 0));
    return gui_window_valid(page) ? page : HWND_INVALID;
}

// What an open window holds, given back however it ends (the kit clears
// g_playback_search_hwnd after this).
void Release(HWND window) {
    const HWND host = HostOf(window);
    if (host != HWND_INVALID) ExcludeWindowExStyle(host, SEARCHWIN_HOSTS);
    g_result_list.in_use = 0;
    gui_playback_searchresult_release();
    // Thumbnails are kept for the live rows only while the window shows them.
    gui_result_free_pictures(&g_result_list);
    gui_playback_searchresult_put_away(ResultPage(window));
}

// The window kept from its last open, shown again: as a new one opens (its
// init step has run before this one).
void Reopen(HWND window) {
    gui_playback_search_fill_condition_list(window);
    gui_playback_searchresult_reopen(ResultPage(window));
}

void OnClose(HWND) {
    // The conditions window goes at once, without its hide effect.
    if (gui_window_valid(g_searchwin)) {
        ExcludeWindowEffectFlags(g_searchwin, kAllEffects);
        mg_SendMessage(g_searchwin, MSG_CLOSE, 0, 0);
    }
    if (gui_window_valid(g_playback_page_hwnd))
        mg_SendNotifyMessage(g_playback_page_hwnd, MSG_PLAYBACK_BTBAR_REFRESH, 0, 0);
}

// Closed from the queue: the button is still inside its notice.
void OnCloseButton(HWND window, int) { mg_PostMessage(window, MSG_CLOSE, 0, 0); }

const SheetCommand kCommands[] = {
    {SEARCHWIN_CLOSE, BUTTON_N_CLICKED, OnCloseButton},
};

void BeforeRows(HWND window, LPARAM) { OnInit(window); }

const SheetDef kSheet = SheetDef(K::win_playback_search, SHEET_MODELESS, SHEET_AT_LAYOUT)
                            .styled(ST_SHEET, EX_NONE)
                            .slot(&g_playback_search_hwnd)
                            .rows(kRows)
                            .bitmaps(kSelectedKeys, g_selected_icons)
                            .commands(kCommands)
                            .create_controls(CreateControls)
                            .on_close(OnClose)
                            .on_release(Release)
                            .kept_between_opens()
                            .on_reopen(Reopen)
                            .before_rows(BeforeRows)
                            .ignores(IGNORE_RIGHT_CLICK)
                            .on_erase(Paint);

}  // namespace

HWND gui_playback_search_open(HWND host) {
    return gui_sheet_open_modeless(kSheet, gui_playback_search_proc, host);
}

void gui_playback_search_fill_condition_list(HWND window) {
    const HWND list = gui_sheet_ctrl(window, SEARCHWIN_COND_LIST);
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    AddRow(list, PLAYBACK_COND_DEFAULT, gui_res_caption(kSection, "default_condition"), false);
    for (int i = 0; i < g_playback_saved_conds.count; i++) AddRow(list, i, g_playback_saved_conds.conds[i].name, true);
    const LRESULT row = mg_SendMessage(list, LISTVIEW_FINDITEM, static_cast<WPARAM>(RowNumber(g_playback_search_cond_index)), 0);
    if (row) mg_SendMessage(list, LISTVIEW_SELECTITEM, 0, row);
}

void gui_playback_search_list_notify(HWND list, int id, int code, DWORD_PTR addData) {
    (void)id;
    (void)addData;
    switch (code) {
        case LISTVIEW_N_CELLCLICK + COL_NAME: Search(list, false); break;
        case LISTVIEW_N_CELLCLICK + COL_PLAY: Search(list, true); break;
        case LISTVIEW_N_CELLCLICK + COL_DELETE: {
            int number = -1;
            if (mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&number)) &&
                IndexOfRow(number) < PLAYBACK_COND_DEFAULT)
                DeleteCondition(list, IndexOfRow(number));
            break;
        }
        default: break;
    }
}

LRESULT gui_playback_search_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, window, message, wParam, lParam);
}
