// The multi-channel and summary modes' side bar: its two sections, the
// channel page and the time page.
#include "app/playback/playback_sidebar_multi.h"

#include <cstdio>
#include <cstring>

#include "app/frame/channel_set.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/list_columns.h"
#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
#include "app/frame/value_formats.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_starts.h"
#include "app/playback/playback_state.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "button.h"
#include "combobox.h"
#include "dialog.h"
#include "edit.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "dc.h"
#include "property_sheet.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

constexpr const char* kSection = "playback_sidebar_multi";
constexpr DWORD kTitleStyle = 0x48000a7au;
constexpr DWORD kShownSheet = 0x08000040u;
constexpr DWORD kFilterStyle = 0x48004080u;
constexpr DWORD kListStyle = 0x480c4001u;
constexpr DWORD kTimeTitleStyle = 0x48000100u;
constexpr DWORD kSearchStyle = 0x48008000u;
constexpr DWORD kTimeStyle = 0x4800000fu;
constexpr int kFilterText = 32;
constexpr int kNameSize = 32;

enum { kItemOpen, kItemClose, kItemFg, kSidebarBitmaps };
Bitmap g_multi_sidebar_bitmaps[kSidebarBitmaps];
Bitmap g_multi_chan_icons[2];

const ListColumnDef kChannelColumns[] = {
    {"chan_icon", 5, nullptr},
    {"chan_name", 0, nullptr},
};

HWND Ctrl(HWND page, int id) { return gui_playback_ctrl(page, id); }

bool Visible(HWND hwnd) { return gui_playback_valid(hwnd) && mg_IsWindowVisible(hwnd); }

HWND PageOf(HWND sheet) {
    if (!gui_playback_valid(sheet)) return HWND_INVALID;
    const auto page = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, 0, 0));
    return gui_playback_valid(page) ? page : HWND_INVALID;
}

HWND ChanList(HWND sidebar) { return Ctrl(gui_playback_sidebar_multi_chan_page(sidebar), SIDEBAR_CHAN_LIST); }

Rect WindowRect(HWND hwnd) {
    Rect r{};
    if (gui_playback_valid(hwnd)) mg_GetWindowRect(hwnd, &r);
    return r;
}

void MoveTo(HWND hwnd, int x, int y, int w, int h) {
    if (gui_playback_valid(hwnd)) mg_MoveWindow(hwnd, x, y, w, h, TRUE);
}

// ---- sections ------------------------------------------------------------------

void gui_playback_sidebar_multi_title_state(HWND sidebar, int id, bool open) {
    const HWND button = Ctrl(sidebar, id);
    if (!gui_playback_valid(button)) return;
    const auto state = reinterpret_cast<uintptr_t>(&g_multi_sidebar_bitmaps[open ? kItemOpen : kItemClose]);
    SetWindowStateBitmap(button, &g_multi_sidebar_bitmaps[kItemFg], state, 1);
    SetWindowStateBitmap(button, &g_multi_sidebar_bitmaps[kItemFg], state, 2);
    const Rect r = WindowRect(button);
    mg_InvalidateRect(sidebar, &r, TRUE);
    mg_InvalidateRect(button, nullptr, TRUE);
}

void gui_playback_sidebar_multi_chanlist_grow(HWND sidebar, int delta) {
    const HWND list = ChanList(sidebar);
    if (!gui_playback_valid(list) || delta == 0) return;
    const Rect r = WindowRect(list);
    MoveTo(list, r.left, r.top, r.right - r.left, r.bottom - r.top + delta);
}

// The channel section open: the time block sits at the side bar's bottom
// edge and the channel sheet takes the room above it.
void gui_playback_sidebar_multi_layout_open(HWND sidebar) {
    const HWND timeSheet = Ctrl(sidebar, SIDEBAR_MULTI_TAB_TIME);
    const HWND timeTitle = Ctrl(sidebar, SIDEBAR_TITLE_TIME);
    const HWND chanSheet = Ctrl(sidebar, SIDEBAR_MULTI_TAB_CHANNEL);
    const Rect own = WindowRect(sidebar);
    const int bottom = own.bottom - own.top;
    Rect t = WindowRect(timeSheet);
    const int th = t.bottom - t.top;
    if (gui_playback_valid(timeSheet) && t.bottom != bottom) MoveTo(timeSheet, t.left, bottom - th, t.right - t.left, th);
    t = WindowRect(timeSheet);
    const Rect c = WindowRect(timeTitle);
    const int ch = c.bottom - c.top;
    const int titleBottom = Visible(timeSheet) ? t.top : bottom;
    if (gui_playback_valid(timeTitle) && c.bottom != titleBottom)
        MoveTo(timeTitle, c.left, titleBottom - ch, c.right - c.left, ch);
    if (!gui_playback_valid(timeTitle) || !gui_playback_valid(chanSheet)) return;
    const int titleTop = WindowRect(timeTitle).top;
    const Rect s = WindowRect(chanSheet);
    const int oldHeight = s.bottom - s.top, newHeight = titleTop - s.top;
    if (newHeight != oldHeight) {
        MoveTo(chanSheet, s.left, s.top, s.right - s.left, newHeight);
        gui_playback_sidebar_multi_chanlist_grow(sidebar, newHeight - oldHeight);
    }
}

// The channel section closed: the time block moves up under the channel
// caption.
void gui_playback_sidebar_multi_layout_closed(HWND sidebar) {
    const HWND timeTitle = Ctrl(sidebar, SIDEBAR_TITLE_TIME);
    const HWND timeSheet = Ctrl(sidebar, SIDEBAR_MULTI_TAB_TIME);
    if (!gui_playback_valid(timeTitle)) return;
    const int chanBottom = WindowRect(Ctrl(sidebar, SIDEBAR_TITLE_CHANNEL)).bottom;
    const Rect c = WindowRect(timeTitle);
    if (c.top != chanBottom) {
        Rect client{};
        mg_GetClientRect(sidebar, &client);
        const Rect strip{0, c.top, client.right, c.bottom};
        mg_InvalidateRect(sidebar, &strip, TRUE);
        MoveTo(timeTitle, c.left, chanBottom, c.right - c.left, c.bottom - c.top);
    }
    const int titleBottom = WindowRect(timeTitle).bottom;
    const Rect t = WindowRect(timeSheet);
    if (Visible(timeSheet) && t.top != titleBottom)
        MoveTo(timeSheet, t.left, titleBottom, t.right - t.left, t.bottom - t.top);
}

void gui_playback_sidebar_multi_toggle_channel(HWND sidebar) {
    const HWND chanSheet = Ctrl(sidebar, SIDEBAR_MULTI_TAB_CHANNEL);
    if (!gui_playback_valid(chanSheet)) return;
    const bool open = !Visible(chanSheet);
    mg_ShowWindow(chanSheet, open ? MG_SW_SHOW : MG_SW_HIDE);
    gui_playback_sidebar_multi_title_state(sidebar, SIDEBAR_TITLE_CHANNEL, open);
    if (open) gui_playback_sidebar_multi_layout_open(sidebar);
    else gui_playback_sidebar_multi_layout_closed(sidebar);
}

void gui_playback_sidebar_multi_toggle_time(HWND sidebar) {
    const bool channelOpen = Visible(Ctrl(sidebar, SIDEBAR_MULTI_TAB_CHANNEL));
    const HWND timeSheet = Ctrl(sidebar, SIDEBAR_MULTI_TAB_TIME);
    if (!gui_playback_valid(timeSheet)) return;
    const bool open = !Visible(timeSheet);
    mg_ShowWindow(timeSheet, open ? MG_SW_SHOW : MG_SW_HIDE);
    gui_playback_sidebar_multi_title_state(sidebar, SIDEBAR_TITLE_TIME, open);
    if (channelOpen) gui_playback_sidebar_multi_layout_open(sidebar);
    else gui_playback_sidebar_multi_layout_closed(sidebar);
}

// ---- creation ------------------------------------------------------------------

void CreateTitle(HWND sidebar, const char* key, int id) {
    CtrlResInfo* info = nullptr;
    if (!GetCtrlResInfo(kSection, key, &info)) return;
    const HWND button = mg_CreateWindowEx("button", info->caption ? info->caption : "", kTitleStyle, 0, id, info->x,
                                          info->y, info->w, info->h, sidebar,
                                          reinterpret_cast<DWORD_PTR>(&g_multi_sidebar_bitmaps[kItemFg]));
    if (!gui_playback_valid(button)) return;
    mg_SendMessage(button, BUTTON_SETVALUE, SysPixelIndex[16], 0);
    gui_playback_sidebar_multi_title_state(sidebar, id, true);
}

void CreateSheet(HWND sidebar, const char* key, int id, WNDPROC proc) {
    CtrlResInfo* info = nullptr;
    if (!GetCtrlResInfo(kSection, key, &info)) return;
    const HWND sheet = mg_CreateWindowEx("propsheet", info->caption ? info->caption : "", kShownSheet, 0, id, info->x,
                                         info->y, info->w, info->h, sidebar, 0);
    if (!gui_playback_valid(sheet)) return;
    DialogTemplate tmpl{};
    tmpl.caption = "";
    tmpl.dwAddData = reinterpret_cast<DWORD_PTR>(sidebar);
    mg_SendMessage(sheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&tmpl), reinterpret_cast<LPARAM>(proc));
    mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
}

void gui_playback_sidebar_multi_bitmaps_load() {
    static const char* const kBitmapKeys[kSidebarBitmaps] = {"sidebar_item_open_bmp", "sidebar_item_close_bmp",
                                                             "sidebar_item_fg_bmp"};
    gui_load_sheet_bitmaps(kSection, kBitmapKeys, kSidebarBitmaps, g_multi_sidebar_bitmaps);
}

void gui_playback_sidebar_multi_create(HWND sidebar) {
    CreateTitle(sidebar, "title_channel", SIDEBAR_TITLE_CHANNEL);
    CreateTitle(sidebar, "title_time", SIDEBAR_TITLE_TIME);
    CreateSheet(sidebar, "tab_channel", SIDEBAR_MULTI_TAB_CHANNEL, gui_playback_sidebar_multi_chan_page_proc);
    CreateSheet(sidebar, "tab_time", SIDEBAR_MULTI_TAB_TIME, gui_playback_sidebar_multi_time_page_proc);
}

// ---- the channel page ------------------------------------------------------------

// Stop, then start the current mode with this side bar's channel and times.
void gui_playback_sidebar_multi_on_search() {
    const HWND page = gui_playback_page_find();
    gui_playback_stop_all(page);
    gui_playback_start_current_mode(page, 0);
}

// A channel opened: played when a row is selected.
void gui_playback_sidebar_multi_on_chan_open(HWND list) {
    int selected = -1;
    if (mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&selected)))
        gui_playback_sidebar_multi_on_search();
}

void gui_playback_sidebar_multi_chanlist_notify(HWND list, int id, int code, DWORD_PTR data) {
    if (code != LISTVIEW_N_DBLCLK) return;
    gui_playback_sidebar_multi_on_chan_open(list);
}

void gui_playback_sidebar_multi_chan_bitmaps_load() {
    static const char* const kIconKeys[2] = {"chan_icon_bmp", "chan_icon_hi_bmp"};
    gui_load_sheet_bitmaps(kSection, kIconKeys, 2, g_multi_chan_icons);
}

void gui_playback_sidebar_multi_chan_page_create(HWND page) {
    int x, y, w, h;
    if (gui_res_rect(kSection, "sidebar_chan_search", &x, &y, &w, &h))
        mg_CreateWindowEx("sledit", "", kFilterStyle, 0x20, SIDEBAR_CHAN_SEARCH, x, y, w, h, page, 0);
    if (!gui_res_rect(kSection, "sidebar_chan_list", &x, &y, &w, &h)) return;
    const HWND list = mg_CreateWindowEx("ListView", "", kListStyle, 0, SIDEBAR_CHAN_LIST, x, y, w, h, page, 0);
    if (!gui_playback_valid(list)) return;
    const uint32_t selected = gui_screen_pixel(231, 144, 81);
    SetListViewSelColors(list, selected, selected);
    SetWindowBkColor(list, gui_screen_pixel(236, 236, 241));
    mg_SendMessage(list, LISTVIEW_SETHEADHEIGHT, 0, 0);
    SetNotificationCallback(list, gui_playback_sidebar_multi_chanlist_notify);
    gui_listview_add_columns(kChannelColumns, page, SIDEBAR_CHAN_LIST, kSection, 2);
}

void Refilter(HWND page) {
    char filter[kFilterText] = "";
    const HWND edit = Ctrl(page, SIDEBAR_CHAN_SEARCH);
    if (gui_playback_valid(edit)) mg_SendMessage(edit, MSG_GETTEXT, sizeof filter, reinterpret_cast<LPARAM>(filter));
    gui_playback_sidebar_multi_chan_fill(g_CurOutput, Ctrl(page, SIDEBAR_CHAN_LIST), filter);
}

// The filter edit's change refilters the list.
void gui_playback_sidebar_multi_chan_page_on_command(HWND page, WPARAM wParam) {
    if (gui_cmd_id(wParam) == SIDEBAR_CHAN_SEARCH && gui_cmd_code(wParam) == SLEDIT_N_UPDATE) Refilter(page);
}

// ---- the time page ------------------------------------------------------------------

void gui_playback_sidebar_multi_time_page_create(HWND page) {
    const struct {
        const char* key;
        const char* className;
        int id;
        DWORD style, exStyle;
    } rows[] = {
        {"starttime_title", "static", SIDEBAR_MULTI_START_TITLE, kTimeTitleStyle, 0x20},
        {"search", "button", SIDEBAR_MULTI_SEARCH, kSearchStyle, 0x20},
        {"starttime", "combobox", SIDEBAR_MULTI_START, kTimeStyle, 0},
        {"endtime_title", "static", SIDEBAR_MULTI_END_TITLE, kTimeTitleStyle, 0x20},
        {"endtime", "combobox", SIDEBAR_MULTI_END, kTimeStyle, 0},
    };
    for (const auto& row : rows)
        gui_create_keyed_ctrl(page, kSection, row.key, row.className, row.style, row.exStyle, row.id);
}

LRESULT PanelDefault(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) {
        gui_playback_sidebar_paint_bk(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page);
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

}  // namespace

LRESULT gui_playback_sidebar_multi_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_INITPAGE) {
        gui_playback_sidebar_multi_bitmaps_load();
        gui_playback_sidebar_multi_create(page);
    } else if (message == MSG_COMMAND && gui_cmd_code(wParam) == BUTTON_N_CLICKED) {
        if (gui_cmd_id(wParam) == SIDEBAR_TITLE_CHANNEL) gui_playback_sidebar_multi_toggle_channel(page);
        else if (gui_cmd_id(wParam) == SIDEBAR_TITLE_TIME) gui_playback_sidebar_multi_toggle_time(page);
    }
    return PanelDefault(page, message, wParam, lParam);
}

LRESULT gui_playback_sidebar_multi_chan_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_INITPAGE) {
        gui_playback_sidebar_multi_chan_bitmaps_load();
        gui_playback_sidebar_multi_chan_page_create(page);
    } else if (message == MSG_COMMAND) {
        gui_playback_sidebar_multi_chan_page_on_command(page, wParam);
    }
    return PanelDefault(page, message, wParam, lParam);
}

LRESULT gui_playback_sidebar_multi_time_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_INITPAGE) gui_playback_sidebar_multi_time_page_create(page);
    else if (message == MSG_COMMAND && gui_cmd_id(wParam) == SIDEBAR_MULTI_SEARCH && gui_cmd_code(wParam) == BUTTON_N_CLICKED)
        gui_playback_sidebar_multi_on_search();
    return PanelDefault(page, message, wParam, lParam);
}

HWND gui_playback_sidebar_multi_chan_page(HWND sidebar) { return PageOf(Ctrl(sidebar, SIDEBAR_MULTI_TAB_CHANNEL)); }

HWND gui_playback_sidebar_multi_time_page(HWND sidebar) { return PageOf(Ctrl(sidebar, SIDEBAR_MULTI_TAB_TIME)); }

void gui_playback_sidebar_multi_chan_fill(int output, HWND list, const char* filter) {
    if (!gui_playback_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    ChannelSet channels{};
    gui_output_ctx_select(output);
    sc_get_dev_chan_set(&channels);
    const bool limited = gui_login_user_get(output) != 0;
    const int font = gui_output_font_height(g_CurOutput);
    const int rowHeight = IsCvbsOutput(g_CurOutput) ? font * 3 / 2 : font * 2;
    for (int channel = 1; channel <= PLAY_CHANNELS; channel++) {
        if (limited && !big_bit_check(&channels, static_cast<uint32_t>(channel - 1))) continue;
        char name[kNameSize];
        if (gui_chan_name_get(kNameSize, name, channel) != 0) snprintf(name, sizeof name, "IPCamera %d", channel);
        if (filter && filter[0] && !strstr(name, filter)) continue;
        ListViewItemInfo item{};
        item.nItem = channel - 1;
        item.nItemHeight = rowHeight;
        const LRESULT row = mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
        if (row == 0 || row == -1) continue;
        ListViewSubItemInfo cell{};
        cell.nItem = channel - 1;
        cell.subItem = 0;
        cell.flags = LVFLAG_BITMAP;
        cell.image = &g_multi_chan_icons[0];
        cell.hilightImage = &g_multi_chan_icons[1];
        mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        cell = ListViewSubItemInfo{};
        cell.nItem = channel - 1;
        cell.subItem = 1;
        cell.pszText = name;
        cell.nTextColor = gui_screen_pixel(102, 102, 102);
        cell.nSelTextColor = gui_screen_pixel(255, 255, 255);
        mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    }
}

void gui_playback_sidebar_multi_chan_refill(HWND chanPage, int output) {
    gui_playback_sidebar_multi_chan_fill(output, Ctrl(chanPage, SIDEBAR_CHAN_LIST), nullptr);
}

void gui_playback_sidebar_multi_chan_select(HWND sidebar, int index) {
    const HWND list = ChanList(sidebar);
    if (!gui_playback_valid(list)) return;
    LRESULT row = index < 0 ? 0 : mg_SendMessage(list, LISTVIEW_FINDITEM, static_cast<WPARAM>(index), 0);
    if (row == 0 || row == -1) row = mg_SendMessage(list, LISTVIEW_GETITEM, 0, 0);
    if (row != 0 && row != -1) mg_SendMessage(list, LISTVIEW_SELECTITEM, 0, row);
}

int gui_playback_sidebar_multi_chan_get(HWND sidebar, int* channel) {
    const HWND list = ChanList(sidebar);
    int selected = -1;
    const LRESULT row = gui_playback_valid(list)
                            ? mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&selected))
                            : 0;
    if (channel) *channel = row ? selected + 1 : 1;
    return row ? 1 : 0;
}

void gui_playback_sidebar_multi_get_time(HWND sidebar, int64_t* start, int64_t* end) {
    if (!start) return;
    const HWND page = gui_playback_sidebar_multi_time_page(sidebar);
    const HWND from = Ctrl(page, SIDEBAR_MULTI_START), to = Ctrl(page, SIDEBAR_MULTI_END);
    if (gui_playback_valid(from)) mg_SendMessage(from, COMBOBOX_GETTIME, reinterpret_cast<WPARAM>(start), 0);
    if (end && gui_playback_valid(to)) mg_SendMessage(to, COMBOBOX_GETTIME, reinterpret_cast<WPARAM>(end), 0);
}

void gui_playback_sidebar_multi_set_time(HWND sidebar, int64_t start, int64_t end) {
    const HWND page = gui_playback_sidebar_multi_time_page(sidebar);
    const HWND from = Ctrl(page, SIDEBAR_MULTI_START), to = Ctrl(page, SIDEBAR_MULTI_END);
    if (gui_playback_valid(from)) mg_SendMessage(from, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(start)), 0);
    if (gui_playback_valid(to)) mg_SendMessage(to, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(end)), 0);
}
