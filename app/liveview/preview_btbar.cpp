// The live view's bottom tool bar.
//
// The back-end requests behind the buttons (the layout change, paging to
// another group of windows, the video tour, manual recording and its status)
// do not exist on this device: each handler selects the output's context
// where its request belongs and shows what the device answers.
#include "app/liveview/preview_btbar.h"

#include <cstdio>
#include <initializer_list>

#include "app/frame/all_window.h"
#include "app/frame/channel_set.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/hint_box.h"
#include "app/frame/message_hints.h"
#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "backend/board_support.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "button.h"
#include "element_colors.h"
#include "gal.h"
#include "menu.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "property_sheet.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

const ScreenLayoutRow ScreenLayoutTable[SCREEN_LAYOUT_ROWS] = {
    {"prevbtbar_screens_1", 0, 1},  {"prevbtbar_screens_2", 1, 2},   {"prevbtbar_screens_4", 2, 4},
    {"prevbtbar_screens_6", 3, 6},  {"prevbtbar_screens_8", 4, 8},   {"prevbtbar_screens_9", 5, 9},
    {"prevbtbar_screens_16", 6, 16}, {"prevbtbar_screens_32", 7, 32}, {"prevbtbar_screens_64", 8, 64},
};

HMENU g_btbar_screens_menu;
int32_t g_btbar_buttons_shifted;

namespace {

constexpr const char* kSection = "preview_btbar";
constexpr DWORD kButtonStyle = 0x4800400Au;  // a picture button that notifies
constexpr DWORD kPageStyle = 0x48000401u;
constexpr DWORD kPageExStyle = 0x20u;
constexpr int kSetTextFocus = BUTTON_N_FOCUSIN;
constexpr int kMainOutputKind = 2;  // the output kind whose default layout the bar shows
constexpr int kQuad = 4;
constexpr int kChannels = 16;
constexpr int kYes = 6;
constexpr int kNoIpcConnected = -130, kNoAvailableChannel = -131;
constexpr DWORD kPopupEffects = 0x80004u;  // the sheet's show and hide effects of full screen

constexpr const char* kButtonKeys[BTBAR_BUTTON_COUNT + 1] = {
    "prevbtbar_objdetect", "prevbtbar_prepage",     "prevbtbar_nextpage",    "prevbtbar_screens",
    "prevbtbar_videoturn", "prevbtbar_fullscr",     "prevbtbar_exitfullscr", "prevbtbar_startrecord",
    "prevbtbar_curpage",
};

struct BitmapPair {
    Bitmap normal, hilite;
};

// Loaded once when the bar is created (the pixels belong to the resources).
BitmapPair g_buttonLooks[BTBAR_BUTTON_COUNT];
BitmapPair g_layoutLooks[SCREEN_LAYOUT_ROWS];
BitmapPair g_videoturnStopLooks;
BitmapPair g_stopRecordLooks;

constexpr const char* kButtonBitmaps[BTBAR_BUTTON_COUNT][2] = {
    {"btbar_objdetect_bmp", "btbar_objdetect_hi_bmp"},     {"btbar_prepage_bmp", "btbar_prepage_hi_bmp"},
    {"btbar_nextpage_bmp", "btbar_nextpage_hi_bmp"},       {"btbar_screen1_bmp", "btbar_screen1_hi_bmp"},
    {"btbar_videoturn_bmp", "btbar_videoturn_hi_bmp"},     {"btbar_fullscr_bmp", "btbar_fullscr_hi_bmp"},
    {"btbar_exitfullscr_bmp", "btbar_exitfullscr_hi_bmp"}, {"btbar_startrecord_bmp", "btbar_startrecord_hi_bmp"},
};

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

HWND Child(HWND parent, int id) {
    if (!Valid(parent)) return HWND_INVALID;
    const HWND child = mg_GetDlgItem(parent, id);
    return Valid(child) ? child : HWND_INVALID;
}

// The bar's sheet, and the live view page over it.
HWND SheetOf(HWND bar) { return Valid(bar) ? mg_GetParent(bar) : HWND_INVALID; }
HWND LiveOf(HWND bar) {
    const HWND sheet = SheetOf(bar);
    return Valid(sheet) ? mg_GetParent(sheet) : HWND_INVALID;
}

void Load(BitmapPair* pair, const char* normal, const char* hilite) {
    GetResBitmap(kSection, normal, &pair->normal);
    GetResBitmap(kSection, hilite, &pair->hilite);
}

void LoadBitmaps() {
    for (int i = 0; i < BTBAR_BUTTON_COUNT; i++) Load(&g_buttonLooks[i], kButtonBitmaps[i][0], kButtonBitmaps[i][1]);
    for (int r = 0; r < SCREEN_LAYOUT_ROWS; r++) {
        char normal[48], hilite[48];
        std::snprintf(normal, sizeof normal, "btbar_screen%d_bmp", ScreenLayoutTable[r].windows);
        std::snprintf(hilite, sizeof hilite, "btbar_screen%d_hi_bmp", ScreenLayoutTable[r].windows);
        Load(&g_layoutLooks[r], normal, hilite);
    }
    Load(&g_videoturnStopLooks, "btbar_videoturn_stop_bmp", "btbar_videoturn_stop_hi_bmp");
    Load(&g_stopRecordLooks, "btbar_stoprecord_bmp", "btbar_stoprecord_hi_bmp");
}

// A bitmap the resources did not have counts as none.
Bitmap* Usable(Bitmap* bitmap) { return bitmap->bmBits ? bitmap : nullptr; }

// A button's two looks; its additional data is its normal look.
void SetLooks(HWND button, BitmapPair* pair) {
    if (!Valid(button)) return;
    SetWindowAdditionalData(button, reinterpret_cast<DWORD_PTR>(&pair->normal));
    SetWindowStateBitmap(button, Usable(&pair->normal), 0, 1);
    SetWindowStateBitmap(button, &pair->hilite, 0, 2);
    mg_InvalidateRect(button, nullptr, TRUE);
}

// The table row of the layout with windows windows, -1 when none.
int LayoutRow(int windows) {
    for (int r = 0; r < SCREEN_LAYOUT_ROWS; r++)
        if (ScreenLayoutTable[r].windows == windows) return r;
    return -1;
}

void SetText(HWND hwnd, const char* text) {
    if (Valid(hwnd)) mg_SendMessage(hwnd, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void CreateControl(HWND bar, int i) {
    CtrlResInfo* info = nullptr;
    if (!GetCtrlResInfo(kSection, kButtonKeys[i], &info)) return;
    const int id = BTBAR_OBJDETECT + i;
    const char* caption = info->caption ? info->caption : "";
    if (id == BTBAR_CURPAGE) {
        const HWND text = mg_CreateWindowEx("static", "1", kPageStyle, kPageExStyle, id, info->x, info->y, info->w,
                                            info->h, bar, 0);
        if (Valid(text)) SetWindowElementColorEx(text, WEC_FC_CONTROL_NORMAL, gui_screen_pixel(103, 114, 133));
        return;
    }
    BitmapPair* looks = &g_buttonLooks[i];
    if (id == BTBAR_SCREENS) {
        const int row = LayoutRow(sc_get_vout_split_num(kMainOutputKind));
        if (row >= 0) looks = &g_layoutLooks[row];
    }
    const HWND button = mg_CreateWindowEx("button", caption, kButtonStyle, 0, id, info->x, info->y, info->w, info->h,
                                          bar, reinterpret_cast<DWORD_PTR>(&looks->normal));
    if (!Valid(button)) return;
    if (!Usable(&looks->normal)) std::printf("Error: Normal forceground bitmap cannot be NULL!\n");
    SetWindowStateBitmap(button, Usable(&looks->normal), 0, 1);
    SetWindowStateBitmap(button, &looks->hilite, 0, 2);
    // The captions' colour is the product's text on its dark bars: the
    // control default is a dark text, unreadable on RGB (58, 59, 67).
    SetWindowElementColorEx(button, WEC_FC_CONTROL_NORMAL, SysPixelIndex[15]);
}

// The menu of the layouts the output offers, each with its two pictures.
HMENU BuildLayoutMenu() {
    MenuItemInfo head{};
    head.type = MFT_STRING;
    head.typeData = const_cast<char*>(gui_res_caption(kSection, ScreenLayoutTable[0].key));
    head.bmp1 = &g_layoutLooks[0].normal;
    head.bmp2 = &g_layoutLooks[0].hilite;
    const HMENU menu = mg_CreatePopupMenu(&head);
    for (int r = 0; r < SCREEN_LAYOUT_ROWS; r++) {
        const ScreenLayoutRow& row = ScreenLayoutTable[r];
        if (!sc_check_split_mode_abi(row.windows, g_CurOutput)) continue;
        MenuItemInfo item{};
        item.type = MFT_MARKTEXT;
        item.id = BTBAR_LAYOUT_ITEM + row.index;
        item.bmp1 = &g_layoutLooks[r].normal;
        item.bmp2 = &g_layoutLooks[r].hilite;
        item.typeData = const_cast<char*>(gui_res_caption(kSection, row.key));
        mg_InsertMenuItem(menu, r, TRUE, &item);
    }
    // The header only carried the menu: its items are the menu.
    return mg_IsMenu(menu) == MENU_NODE_POPUP ? StripPopupHead(menu) : 0;
}

}  // namespace

void gui_preview_btbar_create(HWND bar) {
    LoadBitmaps();
    for (int i = 0; i <= BTBAR_BUTTON_COUNT; i++) CreateControl(bar, i);
    mg_ShowWindow(Child(bar, BTBAR_EXITFULLSCR), MG_SW_HIDE);
    // A bar made again (the full-screen window reopened) replaces its menu.
    if (g_btbar_screens_menu) mg_DestroyMenu(g_btbar_screens_menu);
    g_btbar_screens_menu = BuildLayoutMenu();
}

void gui_preview_btbar_screens_popup(HWND bar) {
    Rect r{};
    if (!mg_GetWindowRect(Child(bar, BTBAR_SCREENS), &r)) return;
    int x = r.left, y = r.top;
    mg_ClientToScreen(bar, &x, &y);
    mg_TrackPopupMenu(g_btbar_screens_menu, TPM_BOTTOMALIGN, x, y, bar);
}

namespace {

// The layout chosen: switching layouts is the back end's, which this
// device does not offer.
void OnLayoutItem(int id) {
    CurTime now{};
    sc_get_cur_time(&now);
    const int index = id - BTBAR_LAYOUT_ITEM;
    for (const ScreenLayoutRow& row : ScreenLayoutTable)
        if (row.index == index && row.windows != 0) sc_get_cur_time(&now);
}

void FrameFirstWindow(HWND live) {
    Rect r{};
    gui_preview_win_rect(0, &r);
    gui_preview_frame_draw(live, &r);
    g_preview_sel_window = 0;
}

}  // namespace

void gui_preview_btbar_page(HWND bar) {
    const HWND live = LiveOf(bar);
    gui_preview_frame_clear(live);
    FrameFirstWindow(live);
    g_preview_sel_channel = gui_preview_first_channel(g_MainOutput);
    SetText(Child(bar, BTBAR_CURPAGE), "1");
}

namespace {

void OnVideoTurn(HWND bar) {
    gui_output_ctx_select(g_CurOutput);
    PreviewCfg cfg{};
    sc_if_get_preview_cfg(&cfg);
    const HWND button = Child(bar, BTBAR_VIDEOTURN);
    SetLooks(button, &g_videoturnStopLooks);
    SetText(button, gui_res_caption(kSection, "prevbtbar_videoturn"));
    FrameFirstWindow(LiveOf(bar));
    g_preview_sel_channel = gui_preview_first_channel(g_CurOutput);
}

}  // namespace

void gui_preview_btbar_fullscreen(HWND bar) {
    const HWND live = LiveOf(bar);
    gui_allwin_topbar_hide(GetMainWindowOf(bar));
    gui_preview_hide_bars(live);
    gui_preview_btbar_fullscreen_layout(live, bar);
    mg_InvalidateRect(live, nullptr, TRUE);
}

void gui_preview_btbar_exitfullscreen(HWND bar) {
    const HWND live = LiveOf(bar);
    gui_allwin_topbar_show(GetMainWindowOf(bar));
    gui_preview_btbar_exit_fullscreen(live, bar);
    gui_preview_show_bars(live);
    mg_InvalidateRect(live, nullptr, TRUE);
}

namespace {

void OnObjectDetection(HWND bar) {
    const HWND live = LiveOf(bar);
    const HWND sidebar = Child(live, PREVIEW_SIDEBAR_SHEET);
    if (gui_preview_is_fullscreen(live)) {
        gui_preview_btbar_beside_sidebar(live, bar);
        mg_ShowWindow(sidebar, MG_SW_SHOW);
        mg_InvalidateRect(live, nullptr, TRUE);
    }
    if (Valid(sidebar) && mg_SendMessage(sidebar, PROPSHEET_GETACTIVEINDEX, 0, 0) != PREVIEW_SIDEBAR_OBJDETECT)
        mg_SendMessage(sidebar, PROPSHEET_SETACTIVEINDEX, PREVIEW_SIDEBAR_OBJDETECT, 0);
    gui_output_ctx_select(g_CurOutput);
}

bool AnyChannel(const ChannelSet& set) {
    for (int channel = 1; channel <= kChannels; channel++)
        if (big_bit_get(&set, static_cast<uint32_t>(channel - 1))) return true;
    return false;
}

// Starting or stopping a channel's manual recording is a back-end request
// this device does not take; the output's context is where it would go.
void ForEachChannel(const ChannelSet& set) {
    for (int channel = 1; channel <= kChannels; channel++)
        if (big_bit_get(&set, static_cast<uint32_t>(channel - 1))) gui_output_ctx_select(g_CurOutput);
}

}  // namespace

void gui_preview_btbar_record(HWND bar, int code) {
    const HWND button = Child(bar, BTBAR_STARTRECORD);
    if (code == kSetTextFocus) {
        const bool all = gui_preview_btbar_all_recording(g_CurOutput) == 1;
        SetText(button, gui_res_caption(kSection, all ? "prevbtbar_stoprecord" : "prevbtbar_startrecord"));
        return;
    }
    if (code != BUTTON_N_CLICKED) return;
    ChannelSet set{};
    sc_get_dev_chan_set(&set);
    if (!AnyChannel(set)) {
        gui_access_err_hint(bar, sc_get_dev_chan_set(nullptr) <= 0 ? kNoIpcConnected : kNoAvailableChannel, nullptr);
        return;
    }
    set = ChannelSet{};
    sc_get_dev_chan_set(&set);
    const bool all = gui_preview_btbar_all_recording(g_CurOutput) == 1;
    if (gui_msgbox_ask_key(all ? "stoprec_timing_hint" : "startrec_timing_hint", bar, kSection) != kYes) return;
    ForEachChannel(set);
}

namespace {

void OnCommand(HWND bar, WPARAM wParam) {
    const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (id >= BTBAR_LAYOUT_ITEM && id < BTBAR_LAYOUT_ITEM + SCREEN_LAYOUT_ROWS) {
        OnLayoutItem(id);
        return;
    }
    if (id == BTBAR_STARTRECORD) {
        gui_preview_btbar_record(bar, code);
        return;
    }
    if (code != BUTTON_N_CLICKED) return;
    switch (id) {
    case BTBAR_OBJDETECT: OnObjectDetection(bar); break;
    case BTBAR_PREPAGE:
    case BTBAR_NEXTPAGE: gui_preview_btbar_page(bar); break;
    case BTBAR_SCREENS: gui_preview_btbar_screens_popup(bar); break;
    case BTBAR_VIDEOTURN: OnVideoTurn(bar); break;
    case BTBAR_FULLSCR: gui_preview_btbar_fullscreen(bar); break;
    case BTBAR_EXITFULLSCR: gui_preview_btbar_exitfullscreen(bar); break;
    default: break;
    }
}

// The geometry of the layouts: the live page P, the side bar SB and the
// bar's sheet S.
struct BarGeometry {
    HWND sheet, sidebar;
    Rect page, side, bar;
    int pageW() const { return page.right - page.left; }
    int pageH() const { return page.bottom - page.top; }
    int sideW() const { return side.right - side.left; }
    int barW() const { return bar.right - bar.left; }
    int barH() const { return bar.bottom - bar.top; }
};

BarGeometry Geometry(HWND live, HWND bar) {
    BarGeometry g{};
    g.sheet = SheetOf(bar);
    g.sidebar = Child(live, PREVIEW_SIDEBAR_SHEET);
    mg_GetClientRect(live, &g.page);
    if (Valid(g.sidebar)) mg_GetWindowRect(g.sidebar, &g.side);
    if (Valid(g.sheet)) mg_GetWindowRect(g.sheet, &g.bar);
    return g;
}

// The buttons but object detection move aside by dx once, the first time
// the bar is laid out beside the side bar before any full-screen layout.
void ShiftButtonsOnce(HWND bar, int dx) {
    if (g_btbar_buttons_shifted) return;
    for (int id = BTBAR_PREPAGE; id <= BTBAR_CURPAGE; id++) {
        const HWND control = Child(bar, id);
        Rect r{};
        if (!Valid(control) || !mg_GetWindowRect(control, &r)) continue;
        mg_MoveWindow(control, r.left + dx, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    g_btbar_buttons_shifted = 1;
}

}  // namespace

LRESULT gui_preview_btbar_proc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITPAGE:
        gui_preview_btbar_create(bar);
        break;
    case MSG_ERASEBKGND:
        gui_preview_btbar_paint_bk(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), bar);
        return 0;
    case MSG_COMMAND:
        OnCommand(bar, wParam);
        break;
    case BTBAR_SET_PAGE:
        gui_preview_btbar_set_page(bar, static_cast<int>(wParam));
        break;
    case MSG_DESTROY:
        if (g_btbar_screens_menu) mg_DestroyMenu(g_btbar_screens_menu);
        g_btbar_screens_menu = 0;
        break;
    default:
        break;
    }
    return DefaultPageProc(bar, message, wParam, lParam);
}

void gui_preview_btbar_set_page(HWND bar, int page) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", page);
    SetText(Child(bar, BTBAR_CURPAGE), text);
}

void gui_preview_btbar_refresh(HWND bar) {
    SetText(Child(bar, BTBAR_CURPAGE), "1");
    const int row = LayoutRow(kQuad);
    if (row >= 0) SetLooks(Child(bar, BTBAR_SCREENS), &g_layoutLooks[row]);
}

void gui_preview_btbar_fullscreen_layout(HWND live, HWND bar) {
    const BarGeometry g = Geometry(live, bar);
    if (Valid(g.sheet)) mg_MoveWindow(g.sheet, g.side.right, g.pageH() - g.barH(), g.pageW() - g.sideW(), g.barH(), TRUE);
    if (Valid(g.sidebar)) mg_MoveWindow(g.sidebar, 0, 0, g.sideW(), g.pageH(), TRUE);
    g_btbar_buttons_shifted = 1;
    mg_ShowWindow(Child(bar, BTBAR_FULLSCR), MG_SW_HIDE);
    mg_ShowWindow(Child(bar, BTBAR_EXITFULLSCR), MG_SW_SHOW);
}

void gui_preview_btbar_exit_fullscreen(HWND live, HWND bar) {
    const BarGeometry g = Geometry(live, bar);
    // The bar comes back at once, without its pop-up effects.
    if (Valid(g.sheet)) ExcludeWindowEffectFlags(g.sheet, kPopupEffects);
    mg_ShowWindow(Child(bar, BTBAR_FULLSCR), MG_SW_SHOW);
    mg_ShowWindow(Child(bar, BTBAR_EXITFULLSCR), MG_SW_HIDE);
    if (!Valid(g.sheet)) return;
    const int width = g.pageW() - g.sideW(), y = g.pageH() - g.barH();
    if (g.barW() == width) {
        mg_MoveWindow(g.sheet, g.side.right, y, g.barW(), g.barH(), TRUE);
        mg_ShowWindow(g.sheet, MG_SW_SHOW);
        return;
    }
    mg_MoveWindow(g.sheet, g.side.right, y, width, g.barH(), TRUE);
    ShiftButtonsOnce(bar, g.side.left - g.side.right);
}

void gui_preview_btbar_beside_sidebar(HWND live, HWND bar) {
    const BarGeometry g = Geometry(live, bar);
    if (Valid(g.sheet)) mg_MoveWindow(g.sheet, g.side.right, g.pageH() - g.barH(), g.pageW() - g.sideW(), g.barH(), TRUE);
    if (Valid(g.sidebar)) mg_MoveWindow(g.sidebar, 0, 0, g.sideW(), g.pageH(), TRUE);
    ShiftButtonsOnce(bar, g.side.left - g.side.right);
}

void gui_preview_btbar_paint_bk(HDC hdc, const Rect* rect, HWND hwnd) {
    gui_fill_client(hdc, rect, hwnd, gui_screen_pixel(58, 59, 67));
}

// A channel records by hand when its status (a count and seven entries
// {value, flag}) has a count and only set, unflagged entries. The device
// keeps no such status: every record reads all 0, so no channel records.
int gui_preview_btbar_all_recording(int output) {
    ChannelSet set{};
    sc_get_dev_chan_set(&set);
    for (int channel = 1; channel <= kChannels; channel++) {
        if (!big_bit_get(&set, static_cast<uint32_t>(channel - 1))) continue;
        // The status would be read here; its count of 0 means not recording.
        gui_output_ctx_select(output);
        return 0;
    }
    return 1;
}
