// The side bar's channel list. Showing a double-clicked channel in the
// selected window is a request this device does not take: the list only
// reads what it would hand over.
#include "app/liveview/preview_sidebar.h"

#include <cstdio>
#include <cstring>

#include "app/frame/channel_set.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/list_columns.h"
#include "app/frame/output_context.h"
#include "app/frame/value_formats.h"
#include "app/liveview/preview_page.h"
#include "app/playback/playback_sidebar.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "edit.h"
#include "item_list.h"
#include "listview.h"
#include "dialog.h"
#include "message.h"
#include "paint.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr const char* kSection = "preview_sidebar";
constexpr DWORD kSearchStyle = 0x48004080u;
constexpr DWORD kSearchExStyle = 0x20u;
constexpr DWORD kListStyle = 0x48084001u;
constexpr int kKeyboardRight = 4;
constexpr int kChannels = 16;
constexpr int kSearchRead = 16;  // bytes of the search text the filter reads
constexpr int kQuadLayout = 1;

const ListColumnDef kColumns[] = {
    {"prevsidebar_chan_icon", 0, nullptr},
    {"prevsidebar_chan_name", 0, nullptr},
};

// Normal and highlighted channel icon; the two screen pictures are loaded
// for rows that would mark the windows' channels.
Bitmap g_chanIcons[2];
Bitmap g_screenIcons[2];

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

HWND Ctrl(HWND page, int id) {
    if (!Valid(page)) return HWND_INVALID;
    const HWND control = mg_GetDlgItem(page, id);
    return Valid(control) ? control : HWND_INVALID;
}

}  // namespace

void gui_preview_sidebar_on_list(HWND list, int id, int code, DWORD_PTR data) {
    (void)id;
    (void)data;
    if (code != LISTVIEW_N_DBLCLK) return;
    gui_output_ctx_select(g_CurOutput);
    PreviewCfg cfg{};
    if (sc_if_get_preview_cfg(&cfg) != 0) return;
    int selected = -1;
    mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&selected));
    // Where the request to show the chosen channel in the selected window belongs.
    if (g_preview_sel_channel != 0 && g_preview_sel_window != 0) gui_output_ctx_select(g_CurOutput);
}

namespace {

void OnCreate(HWND page) {
    GetResBitmap(kSection, "prevsidebar_chan_bmp", &g_chanIcons[0]);
    GetResBitmap(kSection, "prevsidebar_chan_hi_bmp", &g_chanIcons[1]);
    GetResBitmap(kSection, "prevsidebar_chan_screen_bmp", &g_screenIcons[0]);
    GetResBitmap(kSection, "prevsidebar_chan_screen_hi_bmp", &g_screenIcons[1]);
    CtrlResInfo* info = nullptr;
    if (GetCtrlResInfo(kSection, "prevsidebar_chan_search", &info)) {
        const HWND edit = mg_CreateWindowEx("sledit", "", kSearchStyle, kSearchExStyle, PREVSIDEBAR_SEARCH, info->x,
                                            info->y, info->w, info->h, page, 0);
        if (Valid(edit)) {
            mg_SendMessage(edit, SLEDIT_SETMAXLEN, PREVSIDEBAR_SEARCH_MAX, 0);
            mg_SendMessage(edit, SLEDIT_SETIMESIDE, kKeyboardRight, 0);
        }
    }
    if (GetCtrlResInfo(kSection, "prevsidebar_chan_list", &info)) {
        const HWND list = mg_CreateWindowEx("ListView", "", kListStyle, 0, PREVSIDEBAR_LIST, info->x, info->y, info->w,
                                            info->h, page, 0);
        if (Valid(list)) {
            const uint32_t selected = gui_screen_pixel(231, 144, 81);
            SetListViewSelColors(list, selected, selected);
            SetWindowBkColor(list, gui_screen_pixel(236, 236, 241));
            SetNotificationCallback(list, gui_preview_sidebar_on_list);
            gui_listview_add_columns(kColumns, page, PREVSIDEBAR_LIST, kSection, 2);
            mg_SendMessage(list, LISTVIEW_SETHEADHEIGHT, 0, 0);
        }
    }
    gui_preview_sidebar_fill(page);
}

void AddRow(HWND list, int channel, char* name) {
    const int font = gui_output_font_height(g_CurOutput);
    ListViewItemInfo item{};
    item.nItem = channel - 1;
    item.nItemHeight = IsCvbsOutput(g_CurOutput) ? font * 3 / 2 : font * 2;
    const LRESULT row = mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
    if (row == 0 || row == -1) return;
    ListViewSubItemInfo cell{};
    cell.nItem = channel - 1;
    cell.subItem = 0;
    cell.flags = LVFLAG_BITMAP;
    cell.image = &g_chanIcons[0];
    cell.hilightImage = &g_chanIcons[1];
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    cell = ListViewSubItemInfo{};
    cell.nItem = channel - 1;
    cell.subItem = 1;
    cell.pszText = name;
    cell.nTextColor = gui_screen_pixel(102, 102, 102);
    cell.nSelTextColor = gui_screen_pixel(255, 255, 255);
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

}  // namespace

LRESULT gui_preview_sidebar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITPAGE:
        OnCreate(page);
        break;
    case MSG_ERASEBKGND:
        gui_playback_sidebar_paint_bk(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page);
        return 0;
    case MSG_COMMAND:
        if ((wParam & 0xFFFF) == PREVSIDEBAR_SEARCH && ((wParam >> 16) & 0xFFFF) == SLEDIT_N_UPDATE)
            gui_preview_sidebar_fill(page);
        break;
    case PREVSIDEBAR_REFILL:
        gui_preview_sidebar_fill(page);
        return 0;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

void gui_preview_sidebar_fill(HWND page) {
    const HWND list = Ctrl(page, PREVSIDEBAR_LIST);
    if (!Valid(list)) return;
    // The text may fill the buffer: it ends with its own terminator.
    char filter[kSearchRead + 1] = "";
    const HWND edit = Ctrl(page, PREVSIDEBAR_SEARCH);
    if (Valid(edit)) mg_SendMessage(edit, MSG_GETTEXT, kSearchRead, reinterpret_cast<LPARAM>(filter));
    filter[kSearchRead] = '\0';
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    ChannelSet channels{};
    sc_get_dev_chan_set(&channels);
    for (int channel = 1; channel <= kChannels; channel++) {
        if (!big_bit_get(&channels, static_cast<uint32_t>(channel - 1))) continue;
        char name[64];
        if (gui_chan_name_get(sizeof name, name, channel) != 0) std::snprintf(name, sizeof name, "IPCamera %d", channel);
        if (filter[0] && !std::strstr(name, filter)) continue;
        if (g_preview_frame_channel < 1) g_preview_frame_channel = channel;
        AddRow(list, channel, name);
    }
    gui_output_ctx_select(g_CurOutput);
    PreviewCfg cfg{};
    if (sc_if_get_preview_cfg(&cfg) != 0) return;
    if (g_preview_sel_window < 0 || g_preview_sel_window >= PREVIEW_LAYOUT_WINDOWS) return;
    const int row = cfg.layout[kQuadLayout][g_preview_sel_window];
    mg_SendMessage(list, ITEMVIEW_HILIGHTITEM, static_cast<WPARAM>(row), 1);
}
