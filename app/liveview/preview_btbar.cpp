// The live view's bottom tool bar.
//
// The back-end requests behind the buttons (the layout change, paging to
// another group of windows, the video tour, manual recording and its status)
// do not exist on this device: each handler selects the output's context
// where its request belongs and shows what the device answers; a layout
// chosen and a manual recording agreed to are told they are not available,
// so that the user's choice is never met with silence.
#include "app/liveview/preview_btbar.h"

#include <cstdio>
#include <initializer_list>

#include "app/frame/all_window.h"
#include "app/kit/channel_set.h"
#include "app/kit/hint_box.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/layout_keys.h"
#include "app/liveview/preview_page.h"
#include "backend/board_support.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "button.h"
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

using K = layout::preview_btbar;
constexpr const char* kSection = K::SECTION;
constexpr int kMainOutputKind = 2;  // the output kind whose default layout the bar shows
constexpr int kQuad = 4;
constexpr int kChannels = 16;
constexpr int kYes = 6;
constexpr int kNoIpcConnected = -130, kNoAvailableChannel = -131;
constexpr DWORD kPopupEffects = 0x80004u;  // the sheet's show and hide effects of full screen

// The pictures, pairs of normal and highlighted, read once (their sizes as
// the bar is made, their pixels at its first draw; they belong to the
// resources): a pair per button in id order, a pair per layout row, video
// turn running, manual recording.
enum { kButtonPairs = 0, kLayoutPairs = 2 * BTBAR_BUTTON_COUNT, kVideoTurnStop = kLayoutPairs + 2 * SCREEN_LAYOUT_ROWS,
       kStopRecord = kVideoTurnStop + 2, kPictureCount = kStopRecord + 2 };
const SheetPicture kPictureKeys[kPictureCount] = {
    K::btbar_objdetect_bmp,   K::btbar_objdetect_hi_bmp,   K::btbar_prepage_bmp,       K::btbar_prepage_hi_bmp,
    K::btbar_nextpage_bmp,    K::btbar_nextpage_hi_bmp,    K::btbar_screen1_bmp,       K::btbar_screen1_hi_bmp,
    K::btbar_videoturn_bmp,   K::btbar_videoturn_hi_bmp,   K::btbar_fullscr_bmp,       K::btbar_fullscr_hi_bmp,
    K::btbar_exitfullscr_bmp, K::btbar_exitfullscr_hi_bmp, K::btbar_startrecord_bmp,   K::btbar_startrecord_hi_bmp,
    K::btbar_screen1_bmp,     K::btbar_screen1_hi_bmp,     K::btbar_screen2_bmp,       K::btbar_screen2_hi_bmp,
    K::btbar_screen4_bmp,     K::btbar_screen4_hi_bmp,     K::btbar_screen6_bmp,       K::btbar_screen6_hi_bmp,
    K::btbar_screen8_bmp,     K::btbar_screen8_hi_bmp,     K::btbar_screen9_bmp,       K::btbar_screen9_hi_bmp,
    K::btbar_screen16_bmp,    K::btbar_screen16_hi_bmp,    K::btbar_screen32_bmp,      K::btbar_screen32_hi_bmp,
    K::btbar_screen64_bmp,    K::btbar_screen64_hi_bmp,    K::btbar_videoturn_stop_bmp, K::btbar_videoturn_stop_hi_bmp,
    K::btbar_stoprecord_bmp,  K::btbar_stoprecord_hi_bmp,
};
Bitmap g_pictures[kPictureCount];

constexpr SheetFaces Pair(int first) { return {static_cast<int8_t>(first), static_cast<int8_t>(first + 1), -1}; }
constexpr SheetFaces Button(int i) { return Pair(kButtonPairs + 2 * i); }

const SheetCtrl kRows[] = {
    {K::prevbtbar_objdetect, BTBAR_OBJDETECT, "button", ST_PICTURE_TEXT_BUTTON, EX_NONE, LOOK_PLAIN, Button(0)},
    {K::prevbtbar_prepage, BTBAR_PREPAGE, "button", ST_PICTURE_TEXT_BUTTON, EX_NONE, LOOK_PLAIN, Button(1)},
    {K::prevbtbar_nextpage, BTBAR_NEXTPAGE, "button", ST_PICTURE_TEXT_BUTTON, EX_NONE, LOOK_PLAIN, Button(2)},
    // Its pictures are the layout's the output shows (set when it is made).
    {K::prevbtbar_screens, BTBAR_SCREENS, "button", ST_PICTURE_TEXT_BUTTON, EX_NONE, LOOK_PLAIN, Button(3)},
    {K::prevbtbar_videoturn, BTBAR_VIDEOTURN, "button", ST_PICTURE_TEXT_BUTTON, EX_NONE, LOOK_BAR_TEXT, Button(4)},
    {K::prevbtbar_fullscr, BTBAR_FULLSCR, "button", ST_PICTURE_TEXT_BUTTON, EX_NONE, LOOK_PLAIN, Button(5)},
    {K::prevbtbar_exitfullscr, BTBAR_EXITFULLSCR, "button", ST_PICTURE_TEXT_BUTTON, EX_NONE, LOOK_PLAIN, Button(6)},
    {K::prevbtbar_startrecord, BTBAR_STARTRECORD, "button", ST_PICTURE_TEXT_BUTTON, EX_NONE, LOOK_BAR_TEXT, Button(7)},
    {K::prevbtbar_curpage, BTBAR_CURPAGE, "static", ST_TEXT_CENTRED_LINE, EX_TRANSPARENT, LOOK_PAGE_NUMBER, {}, {},
     -1, true},
};

Bitmap* Normal(int pair) { return &g_pictures[pair]; }
Bitmap* Hilite(int pair) { return &g_pictures[pair + 1]; }
int LayoutPair(int row) { return kLayoutPairs + 2 * row; }


// The bar's sheet, and the live view page over it.
HWND SheetOf(HWND bar) { return gui_window_valid(bar) ? mg_GetParent(bar) : HWND_INVALID; }
HWND LiveOf(HWND bar) {
    const HWND sheet = SheetOf(bar);
    return gui_window_valid(sheet) ? mg_GetParent(sheet) : HWND_INVALID;
}

// A bitmap the resources did not have counts as none (one whose pixels wait
// for the bar's first draw is there).
Bitmap* Usable(Bitmap* bitmap) { return gui_sheet_picture_found(bitmap) ? bitmap : nullptr; }

// A button's two looks; its additional data is its normal look.
void SetLooks(HWND button, int pair) {
    if (!gui_window_valid(button)) return;
    SetWindowAdditionalData(button, reinterpret_cast<DWORD_PTR>(Normal(pair)));
    SetWindowStateBitmap(button, Usable(Normal(pair)), 0, 1);
    SetWindowStateBitmap(button, Hilite(pair), 0, 2);
    mg_InvalidateRect(button, nullptr, TRUE);
}

// The table row of the layout with windows windows, -1 when none.
int LayoutRow(int windows) {
    for (int r = 0; r < SCREEN_LAYOUT_ROWS; r++)
        if (ScreenLayoutTable[r].windows == windows) return r;
    return -1;
}

void SetText(HWND hwnd, const char* text) {
    if (gui_window_valid(hwnd)) mg_SendMessage(hwnd, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// The menu of the layouts the output offers, each with its two pictures.
HMENU BuildLayoutMenu() {
    MenuItemInfo head{};
    head.type = MFT_STRING;
    head.typeData = const_cast<char*>(gui_res_caption(kSection, ScreenLayoutTable[0].key));
    head.bmp1 = Normal(LayoutPair(0));
    head.bmp2 = Hilite(LayoutPair(0));
    const HMENU menu = mg_CreatePopupMenu(&head);
    for (int r = 0; r < SCREEN_LAYOUT_ROWS; r++) {
        const ScreenLayoutRow& row = ScreenLayoutTable[r];
        if (!sc_check_split_mode_abi(row.windows, g_CurOutput)) continue;
        MenuItemInfo item{};
        item.type = MFT_MARKTEXT;
        item.id = BTBAR_LAYOUT_ITEM + row.index;
        item.bmp1 = Normal(LayoutPair(r));
        item.bmp2 = Hilite(LayoutPair(r));
        item.typeData = const_cast<char*>(gui_res_caption(kSection, row.key));
        mg_InsertMenuItem(menu, r, TRUE, &item);
    }
    // The header only carried the menu: its items are the menu.
    return mg_IsMenu(menu) == MENU_NODE_POPUP ? StripPopupHead(menu) : 0;
}

}  // namespace

void gui_preview_btbar_create(HWND bar) {
    for (int i = 0; i < BTBAR_BUTTON_COUNT; i++) {
        const HWND button = gui_sheet_ctrl(bar, BTBAR_OBJDETECT + i);
        if (gui_window_valid(button) && !Usable(Normal(kButtonPairs + 2 * i)))
            std::printf("Error: Normal forceground bitmap cannot be NULL!\n");
    }
    // The layout button shows the main output's default layout.
    const int row = LayoutRow(sc_get_vout_split_num(kMainOutputKind));
    if (row >= 0) SetLooks(gui_sheet_ctrl(bar, BTBAR_SCREENS), LayoutPair(row));
    SetText(gui_sheet_ctrl(bar, BTBAR_CURPAGE), "1");
    gui_ctrl_show(bar, BTBAR_EXITFULLSCR, false);
    // The small screen's bar holds its two captions beside their pictures
    // only in its small font; the page number takes the same size.
    if (IsCvbsOutput(g_CurOutput))
        for (int id : {BTBAR_VIDEOTURN, BTBAR_STARTRECORD, BTBAR_CURPAGE})
            IncludeWindowExStyle(gui_sheet_ctrl(bar, id), EXSTYLE_USEFONT13);
    // A bar made again (the full-screen window reopened) replaces its menu.
    if (g_btbar_screens_menu) mg_DestroyMenu(g_btbar_screens_menu);
    g_btbar_screens_menu = BuildLayoutMenu();
}

void gui_preview_btbar_screens_popup(HWND bar) {
    Rect r{};
    if (!mg_GetWindowRect(gui_sheet_ctrl(bar, BTBAR_SCREENS), &r)) return;
    int x = r.left, y = r.top;
    mg_ClientToScreen(bar, &x, &y);
    mg_TrackPopupMenu(g_btbar_screens_menu, TPM_BOTTOMALIGN, x, y, bar);
}

namespace {

// The layout chosen: switching layouts is the back end's, and its
// interface has no such request, so the view stays as it is and the user
// is told why.
void OnLayoutItem(HWND bar, int id) {
    CurTime now{};
    sc_get_cur_time(&now);
    const int index = id - BTBAR_LAYOUT_ITEM;
    for (const ScreenLayoutRow& row : ScreenLayoutTable) {
        if (row.index != index || row.windows == 0) continue;
        sc_get_cur_time(&now);
        gui_msgbox_key(K::layout_not_sup.name, bar, kSection, 64);
    }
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
    SetText(gui_sheet_ctrl(bar, BTBAR_CURPAGE), "1");
}

namespace {

void OnVideoTurn(HWND bar, int) {
    gui_output_ctx_select(g_CurOutput);
    PreviewCfg cfg{};
    sc_if_get_preview_cfg(&cfg);
    const HWND button = gui_sheet_ctrl(bar, BTBAR_VIDEOTURN);
    SetLooks(button, kVideoTurnStop);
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

void OnObjectDetection(HWND bar, int) {
    const HWND live = LiveOf(bar);
    const HWND sidebar = gui_sheet_ctrl(live, PREVIEW_SIDEBAR_SHEET);
    if (gui_preview_is_fullscreen(live)) {
        gui_preview_btbar_beside_sidebar(live, bar);
        mg_ShowWindow(sidebar, MG_SW_SHOW);
        mg_InvalidateRect(live, nullptr, TRUE);
    }
    if (gui_window_valid(sidebar) && mg_SendMessage(sidebar, PROPSHEET_GETACTIVEINDEX, 0, 0) != PREVIEW_SIDEBAR_OBJDETECT)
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
    const HWND button = gui_sheet_ctrl(bar, BTBAR_STARTRECORD);
    if (code == BUTTON_N_FOCUSIN) {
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
    // No request went to the device: the Yes is answered, not left unanswered.
    gui_msgbox_key(K::record_not_sup.name, bar, kSection, 64);
}

namespace {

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
    g.sidebar = gui_sheet_ctrl(live, PREVIEW_SIDEBAR_SHEET);
    mg_GetClientRect(live, &g.page);
    if (gui_window_valid(g.sidebar)) mg_GetWindowRect(g.sidebar, &g.side);
    if (gui_window_valid(g.sheet)) mg_GetWindowRect(g.sheet, &g.bar);
    return g;
}

// The buttons but object detection move aside by dx once, the first time
// the bar is laid out beside the side bar before any full-screen layout.
void ShiftButtonsOnce(HWND bar, int dx) {
    if (g_btbar_buttons_shifted) return;
    for (int id = BTBAR_PREPAGE; id <= BTBAR_CURPAGE; id++) {
        const HWND control = gui_sheet_ctrl(bar, id);
        Rect r{};
        if (!gui_window_valid(control) || !mg_GetWindowRect(control, &r)) continue;
        mg_MoveWindow(control, r.left + dx, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    g_btbar_buttons_shifted = 1;
}

}  // namespace

namespace {

void OnPage(HWND bar, int) { gui_preview_btbar_page(bar); }
void OnScreens(HWND bar, int) { gui_preview_btbar_screens_popup(bar); }
void OnFullScreen(HWND bar, int) { gui_preview_btbar_fullscreen(bar); }
void OnExitFullScreen(HWND bar, int) { gui_preview_btbar_exitfullscreen(bar); }
void OnRecordFocus(HWND bar, int) { gui_preview_btbar_record(bar, BUTTON_N_FOCUSIN); }
void OnRecordClick(HWND bar, int) { gui_preview_btbar_record(bar, BUTTON_N_CLICKED); }

const SheetCommand kCommands[] = {
    {BTBAR_OBJDETECT, BUTTON_N_CLICKED, OnObjectDetection},
    {BTBAR_PREPAGE, BUTTON_N_CLICKED, OnPage},
    {BTBAR_NEXTPAGE, BUTTON_N_CLICKED, OnPage},
    {BTBAR_SCREENS, BUTTON_N_CLICKED, OnScreens},
    {BTBAR_VIDEOTURN, BUTTON_N_CLICKED, OnVideoTurn},
    {BTBAR_FULLSCR, BUTTON_N_CLICKED, OnFullScreen},
    {BTBAR_EXITFULLSCR, BUTTON_N_CLICKED, OnExitFullScreen},
    {BTBAR_STARTRECORD, BUTTON_N_CLICKED, OnRecordClick},
    {BTBAR_STARTRECORD, BUTTON_N_FOCUSIN, OnRecordFocus},
    {BTBAR_LAYOUT_ITEM, NOTIFY_ANY, OnLayoutItem, BTBAR_LAYOUT_ITEM + SCREEN_LAYOUT_ROWS - 1},
};

// Message 2084 shows a page number, then goes on to the default.
LRESULT OnSetPage(HWND bar, WPARAM wParam, LPARAM) {
    gui_preview_btbar_set_page(bar, static_cast<int>(wParam));
    return 0;
}
const SheetMessage kMessages[] = {{BTBAR_SET_PAGE, OnSetPage}};


// The menu goes with the bar.
void Release(HWND) {
    if (g_btbar_screens_menu) mg_DestroyMenu(g_btbar_screens_menu);
    g_btbar_screens_menu = 0;
}

// The bar opens hidden under the full-screen live view: its pixels wait for
// its first draw, and the idle read ahead takes them early. The layout
// menu's pictures are drawn only after the bar (its button opens the menu).
const SheetDef kSheet = SheetDef(layout::previewwin::prevwin_tab_btbar, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(gui_preview_btbar_create)
                            .painted_fill(COLOR_BAR)
                            .on_release(Release)
                            .messages(kMessages);

}  // namespace

LRESULT gui_preview_btbar_proc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, bar, message, wParam, lParam);
}

void gui_preview_btbar_set_page(HWND bar, int page) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", page);
    SetText(gui_sheet_ctrl(bar, BTBAR_CURPAGE), text);
}

void gui_preview_btbar_refresh(HWND bar) {
    SetText(gui_sheet_ctrl(bar, BTBAR_CURPAGE), "1");
    const int row = LayoutRow(kQuad);
    if (row >= 0) SetLooks(gui_sheet_ctrl(bar, BTBAR_SCREENS), LayoutPair(row));
}

void gui_preview_btbar_fullscreen_layout(HWND live, HWND bar) {
    const BarGeometry g = Geometry(live, bar);
    if (gui_window_valid(g.sheet)) mg_MoveWindow(g.sheet, g.side.right, g.pageH() - g.barH(), g.pageW() - g.sideW(), g.barH(), TRUE);
    if (gui_window_valid(g.sidebar)) mg_MoveWindow(g.sidebar, 0, 0, g.sideW(), g.pageH(), TRUE);
    g_btbar_buttons_shifted = 1;
    gui_ctrl_show(bar, BTBAR_FULLSCR, false);
    gui_ctrl_show(bar, BTBAR_EXITFULLSCR, true);
}

void gui_preview_btbar_exit_fullscreen(HWND live, HWND bar) {
    const BarGeometry g = Geometry(live, bar);
    // The bar comes back at once, without its pop-up effects.
    if (gui_window_valid(g.sheet)) ExcludeWindowEffectFlags(g.sheet, kPopupEffects);
    gui_ctrl_show(bar, BTBAR_FULLSCR, true);
    gui_ctrl_show(bar, BTBAR_EXITFULLSCR, false);
    if (!gui_window_valid(g.sheet)) return;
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
    if (gui_window_valid(g.sheet)) mg_MoveWindow(g.sheet, g.side.right, g.pageH() - g.barH(), g.pageW() - g.sideW(), g.barH(), TRUE);
    if (gui_window_valid(g.sidebar)) mg_MoveWindow(g.sidebar, 0, 0, g.sideW(), g.pageH(), TRUE);
    ShiftButtonsOnce(bar, g.side.left - g.side.right);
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
