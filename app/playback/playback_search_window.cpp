// The playback search window: a modeless window over the playback page with
// the condition list and the result page. While it is open the result-list
// model is in use and the hosting window carries SEARCHWIN_HOSTS.
#include "app/playback/playback_search_window.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/files/search_conditions_window.h"
#include "app/frame/app_messages.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/hint_box.h"
#include "app/frame/list_columns.h"
#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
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

constexpr const char* kSection = "playback_search";
constexpr DWORD kListStyle = 0x48084001u;
constexpr int kNameMax = 36;  // four blanks and the name

const ListColumnDef kColumns[] = {
    {"listv_name", 0, nullptr},
    {"listv_play", 0, nullptr},
    {"listv_delete", 0, nullptr},
};

enum { COL_NAME, COL_PLAY, COL_DELETE };
enum { LISTV_ICON_PLAY = 0, LISTV_ICON_DELETE = 4 };

// Row numbers of the list: 0 the default condition, i + 1 saved condition
// i. (The list puts rows numbered 0 and 1 both after its first row, so the
// numbers start at the default row to keep the saved ones in order.)
int RowNumber(int index) { return index >= PLAYBACK_COND_DEFAULT ? 0 : index + 1; }
int IndexOfRow(int number) { return number <= 0 ? PLAYBACK_COND_DEFAULT : number - 1; }

uint32_t PanelPixel() { return gui_screen_pixel(236, 236, 241); }

HWND HostOf(HWND window) {
    const HWND host = GetHosting(window);
    return host && host != HWND_INVALID ? host : HWND_INVALID;
}

// ---- the condition list -----------------------------------------------------------

void FillCell(HWND list, LRESULT row, int number, int column, const char* text, Bitmap* icon) {
    ListViewSubItemInfo cell{};
    cell.nItem = number;
    cell.subItem = column;
    if (icon) {
        cell.flags = LVFLAG_BITMAP;
        cell.image = icon;
        cell.pszText = const_cast<char*>("");
    } else {
        cell.pszText = const_cast<char*>(text);
        cell.nTextColor = SysPixelIndex[16];
        cell.nSelTextColor = SysPixelIndex[16];
    }
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

void AddRow(HWND list, int index, const char* name, bool deletable) {
    const int number = RowNumber(index);
    const int font = gui_output_font_height(g_CurOutput);
    ListViewItemInfo item{};
    item.nItem = number;
    item.nItemHeight = IsCvbsOutput(g_CurOutput) ? font * 3 / 2 : font * 2;
    const LRESULT row = mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
    if (row == 0 || row == -1) return;
    char text[kNameMax + 1];
    std::snprintf(text, sizeof text, "    %s", name);
    FillCell(list, row, number, COL_NAME, text, nullptr);
    FillCell(list, row, number, COL_PLAY, nullptr, &g_listv_bitmaps[LISTV_ICON_PLAY]);
    if (deletable) FillCell(list, row, number, COL_DELETE, nullptr, &g_listv_bitmaps[LISTV_ICON_DELETE]);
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

void CreateControls(HWND window) {
    HWND title = gui_create_keyed_ctrl(window, kSection, "conditin_title", "static", 0x48000000u, 0, SEARCHWIN_TITLE);
    if (gui_playback_valid(title)) SetWindowBkColor(title, PanelPixel());
    HWND list = gui_create_keyed_ctrl(window, kSection, "condition_list", "ListView", kListStyle, 0, SEARCHWIN_COND_LIST);
    if (gui_playback_valid(list)) {
        mg_SetWindowText(list, "");
        SetNotificationCallback(list, gui_playback_search_list_notify);
        gui_listview_add_columns(kColumns, window, SEARCHWIN_COND_LIST, kSection, 3);
        mg_SendMessage(list, LISTVIEW_SETHEADHEIGHT, 0, 0);
        SetWindowBkColor(list, PanelPixel());
    }
    int x, y, w, h;
    if (gui_res_rect(kSection, "search_close", &x, &y, &w, &h))
        gui_pushbtn_primary_create(gui_res_caption(kSection, "search_close"), h, window, SEARCHWIN_CLOSE, x, y, w);
    HWND tab = gui_create_keyed_ctrl(window, kSection, "search_result_tab", "propsheet", 0x8000040u, 0,
                                     SEARCHWIN_RESULT_TAB);
    if (gui_playback_valid(tab)) {
        mg_SetWindowText(tab, "");
        DialogTemplate page{};
        page.caption = "";
        page.dwAddData = reinterpret_cast<DWORD_PTR>(window);
        mg_SendMessage(tab, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&page),
                       reinterpret_cast<LPARAM>(gui_playback_searchresult_proc));
        mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, 0, 0);
    }
}

void OnInit(HWND window) {
    g_playback_search_hwnd = window;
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

// The panel colour beside the result sheet.
void Paint(HWND window, HDC given, const Rect* area) {
    const EraseDC erase(window, given, area);
    if (!erase.hdc()) return;
    Rect tab{};
    int x, y, w, h;
    if (gui_res_rect(kSection, "search_result_tab", &x, &y, &w, &h)) tab = Rect{x, y, x + w, y + h};
    Rect rest[4];
    if (mg_SubtractRect(rest, &erase.client(), &tab) <= 0) return;
    const Rect& fill = rest[0];
    SetBrushColor(erase.hdc(), PanelPixel());
    FillBox(erase.hdc(), fill.left, fill.top, fill.right - fill.left, fill.bottom - fill.top);
}

// What an open window holds, given back however it ends.
void Release(HWND window) {
    if (g_playback_search_hwnd != window) return;
    const HWND host = HostOf(window);
    if (host != HWND_INVALID) ExcludeWindowExStyle(host, SEARCHWIN_HOSTS);
    g_result_list.in_use = 0;
    gui_playback_searchresult_release();
    // Thumbnails are kept for the live rows only while the window shows them.
    gui_result_free_pictures(&g_result_list);
    g_playback_search_hwnd = HWND_INVALID;
}

void OnClose(HWND window) {
    if (gui_playback_valid(g_searchwin)) mg_SendMessage(g_searchwin, MSG_CLOSE, 0, 0);
    Release(window);
    DestroyMainWindowIndirect(window);
    if (gui_playback_valid(g_playback_page_hwnd))
        mg_SendNotifyMessage(g_playback_page_hwnd, MSG_PLAYBACK_BTBAR_REFRESH, 0, 0);
}

}  // namespace

HWND gui_playback_search_open(HWND host) {
    DialogTemplate tmpl;
    gui_sheet_template(&tmpl, 0x8000000u, 0, kSection, "win_playback_search", SHEET_AT_LAYOUT);
    return CreateMainWindowIndirectParam(&tmpl, host, gui_playback_search_proc, 0);
}

void gui_playback_search_fill_condition_list(HWND window) {
    const HWND list = mg_GetDlgItem(window, SEARCHWIN_COND_LIST);
    if (!gui_playback_valid(list)) return;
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
    switch (message) {
        case MSG_INITDIALOG:
            OnInit(window);
            CreateControls(window);
            gui_playback_search_fill_condition_list(window);
            break;
        case MSG_ERASEBKGND:
            Paint(window, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_COMMAND:
            // Closed from the queue: the button is still inside its notice.
            if (gui_cmd_id(wParam) == SEARCHWIN_CLOSE && gui_cmd_code(wParam) == 0)
                mg_PostMessage(window, MSG_CLOSE, 0, 0);
            break;
        case MSG_CLOSE:
            OnClose(window);
            return 0;
        case MSG_DESTROY:
            Release(window);
            DestroyAllControls(window);
            return 0;
        case MSG_RBUTTONUP:
            return 0;
        default:
            break;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}
