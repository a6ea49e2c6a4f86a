// The normal mode's bottom bar: creation and placement of its controls, its
// commands, the full-screen layout, the cut mode and the screen count.
#include "app/playback/playback_btbar.h"

#include <cstdio>
#include <cstring>

#include "app/files/export_path_dialog.h"
#include "app/frame/all_window.h"
#include "app/frame/app_messages.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/message_hints.h"
#include "app/frame/sheet_widgets.h"
#include "app/frame/value_formats.h"
#include "app/playback/cut_time_dialog.h"
#include "app/playback/playback_page.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_sidebar_multi.h"
#include "app/playback/playback_starts.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_time_maps.h"
#include "app/playback/playback_timebar_rows.h"
#include "app/playback/playback_windows.h"
#include "app/playback/smart_search_areas.h"
#include "app/playback/thumbnail_bar.h"
#include "backend/board_support.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "button.h"
#include "cursor.h"
#include "dc.h"
#include "element_colors.h"
#include "font.h"
#include "menu.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "rect.h"
#include "resource.h"
#include "static.h"
#include "text.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"
#include "paint.h"
#include "control_helpers.h"

Bitmap g_playback_btbar_bitmaps[BTB_COUNT];
HMENU g_playback_screens_menu;

namespace {

constexpr const char* kSection = "playback_btbar";
constexpr DWORD kLeftStyle = 0x4800407Au;
constexpr DWORD kLeftHiddenStyle = 0x4000407Au;
constexpr DWORD kTransportStyle = 0x48004D0Au;
constexpr DWORD kTransportHiddenStyle = 0x40004D0Au;
constexpr DWORD kSpeedStyle = 0x48000401u;
constexpr DWORD kLegendBkStyle = 0x4800010Eu;
constexpr DWORD kPictureStyle = 0x48000A0Eu;
constexpr DWORD kTextStyle = 0x48000000u;
constexpr DWORD kTagTipStyle = 0x48000402u;
constexpr DWORD kPeriodsTipStyle = 0x48000002u;
constexpr DWORD kPeriodsBgStyle = 0x4800020Eu & ~0x100u;
constexpr DWORD kPeriodsStyle = 0x48000081u;
constexpr DWORD kTimeBarStyle = 0x08008001u;
constexpr DWORD kTimeBarExStyle = 0x220u;
constexpr DWORD kTransparent = 0x20u;
constexpr uint32_t kMultiButtonFlag = 0x80;
constexpr int kInitialZoom = 10;  // one day
constexpr int kLastZoom = 15;
constexpr int kCommandNotice = 4;  // STATIC_N_CLICKED

constexpr const char* kBitmapKeys[BTB_COUNT] = {
    "btbar_file_bmp", "btbar_file_hi_bmp", "btbar_summary_bmp", "btbar_summary_hi_bmp", "btbar_multi_bmp",
    "btbar_multi_hi_bmp", "btbar_back_bmp", "btbar_back_hi_bmp", "btbar_cut_bmp", "btbar_cut_hi_bmp",
    "btbar_cut_time_bmp", "btbar_cut_time_hi_bmp", "btbar_cut_export_bmp", "btbar_cut_export_hi_bmp",
    "btbar_divider_bmp",
    "btbar_backward_bmp", "btbar_backward_hi_bmp", "btbar_forward_bmp", "btbar_forward_hi_bmp",
    "btbar_reverse_bmp", "btbar_reverse_hi_bmp", "btbar_reverse_pause_bmp", "btbar_reverse_pause_hi_bmp",
    "btbar_play_bmp", "btbar_play_hi_bmp", "btbar_pause_bmp", "btbar_pause_hi_bmp", "btbar_slow_bmp",
    "btbar_slow_hi_bmp", "btbar_fast_bmp", "btbar_fast_hi_bmp",
    "btbar_playcircle_bmp", "btbar_playcircle_hi_bmp",
    "btbar_screens_bmp", "btbar_screens_hi_bmp", "btbar_fullscr_bmp", "btbar_fullscr_hi_bmp",
    "btbar_fullscr_exit_bmp", "btbar_fullscr_exit_hi_bmp", "btbar_multi_bk_bmp", "btbar_multi_bk_dis_bmp",
    "screens1_bmp", "screens1_hi_bmp", "screens2_bmp", "screens2_hi_bmp", "screens4_bmp", "screens4_hi_bmp",
    "screens6_bmp", "screens6_hi_bmp", "screens8_bmp", "screens8_hi_bmp", "screens9_bmp", "screens9_hi_bmp",
    "screens16_bmp", "screens16_hi_bmp", "screens32_bmp", "screens32_hi_bmp", "screens64_bmp", "screens64_hi_bmp",
    "btbar_switch_bmp", "btbar_switch_sel_bmp", "btbar_normal_color_bmp", "btbar_effect_color_bmp",
    "btbar_custom_color_bmp", "btbar_custom_more_bmp", "btbar_tag_on_bmp", "btbar_tag_off_bmp",
    "btbar_periods_bk_bmp",
};

// The screen-count menu: key, windows (the item is BTBAR_SCREENS_ITEM +
// windows) and the pictures' place in the bitmap table.
struct ScreensRow {
    char key[64];
    int32_t windows;
};
constexpr ScreensRow kScreensTable[] = {
    {"btbar_screens1", 1}, {"btbar_screens2", 2},   {"btbar_screens4", 4},   {"btbar_screens6", 6},
    {"btbar_screens8", 8}, {"btbar_screens9", 9},   {"btbar_screens16", 16}, {"btbar_screens32", 32},
    {"btbar_screens64", 64},
};
constexpr int kScreensRows = sizeof kScreensTable / sizeof kScreensTable[0];

// The zoom periods of the time bar, by zoom level.
const OptionRow kPeriodTable[] = {
    {"period_5m", 0},   {"period_10m", 1}, {"period_20m", 2}, {"period_1h", 3},  {"period_2h", 4},
    {"period_4h", 5},   {"period_8h", 6},  {"period_12h", 7}, {"period_16h", 8}, {"period_20h", 9},
    {"period_1d", 10},  {"period_2d", 11}, {"period_4d", 12}, {"period_1w", 13}, {"period_2w", 14},
    {"period_4w", 15},
};
constexpr int kPeriodRows = sizeof kPeriodTable / sizeof kPeriodTable[0];

Bitmap* Bmp(int index) { return &g_playback_btbar_bitmaps[index]; }

HWND Ctrl(HWND bar, int id) { return gui_playback_ctrl(bar, id); }

// The playback page of a bar page: the bar's sheet's parent.
HWND PageOfBar(HWND bar) { return gui_playback_valid(bar) ? mg_GetParent(mg_GetParent(bar)) : HWND_INVALID; }

Rect WindowRect(HWND hwnd) {
    Rect r{};
    if (gui_playback_valid(hwnd)) mg_GetWindowRect(hwnd, &r);
    return r;
}

void Show(HWND bar, int id, bool show) {
    const HWND ctrl = Ctrl(bar, id);
    if (gui_playback_valid(ctrl)) mg_ShowWindow(ctrl, show ? MG_SW_SHOW : MG_SW_HIDE);
}

void Enable(HWND bar, int id, bool enable) {
    const HWND ctrl = Ctrl(bar, id);
    if (gui_playback_valid(ctrl)) mg_SendMessage(ctrl, MSG_ENABLE, enable ? 1 : 0, 0);
}

void Redraw(HWND ctrl) {
    if (gui_playback_valid(ctrl)) mg_InvalidateRect(ctrl, nullptr, TRUE);
}

// A bar button's pictures: its own as normal and pressed, the highlighted
// twin under the pointer, no backgrounds.
void SetButtonBitmaps(HWND button, Bitmap* normal, Bitmap* hilite) {
    SetWindowStateBitmap(button, normal, 0, 1);
    SetWindowStateBitmap(button, hilite, 0, 2);
    SetWindowStateBitmap(button, normal, 0, 3);
}

HWND CreateButton(HWND bar, const CtrlResInfo* info, int id, DWORD style, int x, int picture) {
    const HWND button = mg_CreateWindowEx("button", info->caption ? info->caption : "", style, 0, id, x, info->y,
                                          info->w, info->h, bar, reinterpret_cast<DWORD_PTR>(Bmp(picture)));
    if (gui_playback_valid(button)) SetButtonBitmaps(button, Bmp(picture), Bmp(picture + 1));
    return button;
}

HWND CreateStatic(HWND bar, const char* key, int id, DWORD style, int x, int y, int w, int h, DWORD_PTR data = 0) {
    return mg_CreateWindowEx("static", gui_res_caption(kSection, key), style, kTransparent, id, x, y, w, h, bar, data);
}

void SetTextColour(HWND ctrl, uint8_t r, uint8_t g, uint8_t b) {
    if (gui_playback_valid(ctrl)) SetWindowElementColorEx(ctrl, WEC_FC_CONTROL_NORMAL, gui_screen_pixel(r, g, b));
}

int TextWidth(const char* text) {
    LogFont* font = g_SysLogFont[IsCvbsOutput(g_CurOutput) ? 6 : 1];
    LogFont* old = font ? SelectFont(HDC_SCREEN, font) : nullptr;
    Size size{};
    GetTextExtent(HDC_SCREEN, text ? text : "", -1, &size);
    if (old) SelectFont(HDC_SCREEN, old);
    return size.cx;
}

// ---- creation ------------------------------------------------------------------

}  // namespace

void gui_playback_btbar_create_left(HWND bar) {
    struct LeftRow {
        const char* key;
        int id;
        DWORD style;
        int picture;
        bool wanted;
    };
    const bool multi = g_device_ability && (g_device_ability->play_flags & kMultiButtonFlag);
    const LeftRow rows[] = {
        {"l_file", BTBAR_FILE, kLeftStyle, BTB_FILE, true},
        {"l_summary", BTBAR_SUMMARY, kLeftStyle, BTB_SUMMARY, sc_check_hw_class2() != 0},
        {"l_multi", BTBAR_MULTI, kLeftStyle, BTB_MULTI, multi},
        {"l_divider", BTBAR_DIVIDER, 0x48000A0Eu, BTB_DIVIDER, true},
        {"l_cut", BTBAR_CUT, kLeftStyle, BTB_CUT, true},
        {"l_cut_time", BTBAR_CUT_TIME, kLeftHiddenStyle, BTB_CUT_TIME, true},
        {"l_cut_export", BTBAR_CUT_EXPORT, kLeftHiddenStyle, BTB_CUT_EXPORT, true},
    };
    // Side by side: each layout x is the gap after the previous control.
    int right = 0;
    for (const LeftRow& row : rows) {
        CtrlResInfo* info = nullptr;
        if (!row.wanted || !GetCtrlResInfo(kSection, row.key, &info)) continue;
        const int x = right + info->x;
        HWND ctrl;
        if (row.id == BTBAR_DIVIDER)
            ctrl = CreateStatic(bar, row.key, row.id, row.style, x, info->y, info->w, info->h,
                                reinterpret_cast<DWORD_PTR>(Bmp(row.picture)));
        else
            ctrl = CreateButton(bar, info, row.id, row.style, x, row.picture);
        if (gui_playback_valid(ctrl)) right = x + info->w;
    }
}

void gui_playback_btbar_create_transport(HWND bar) {
    static const char* const kKeys[] = {"m_backward", "m_forward", "m_reverse", "m_reverse_pause",
                                        "m_play",     "m_pause",   "m_slow",    "m_fast"};
    for (int i = 0; i < 8; i++) {
        CtrlResInfo* info = nullptr;
        if (!GetCtrlResInfo(kSection, kKeys[i], &info)) continue;
        const int id = BTBAR_BACKWARD + i;
        const bool hidden = id == BTBAR_REVERSE_PAUSE || id == BTBAR_PAUSE;
        CreateButton(bar, info, id, hidden ? kTransportHiddenStyle : kTransportStyle, info->x, BTB_BACKWARD + 2 * i);
    }
    int x, y, w, h;
    if (gui_res_rect(kSection, "m_speed", &x, &y, &w, &h))
        SetTextColour(CreateStatic(bar, "m_speed", BTBAR_SPEED, kSpeedStyle, x, y, w, h), 143, 156, 178);
}

void gui_playback_screens_menu_create(HWND bar) {
    if (g_playback_screens_menu) mg_DestroyMenu(g_playback_screens_menu);
    g_playback_screens_menu = 0;
    MenuItemInfo head{};
    head.typeData = const_cast<char*>("");
    const HMENU popup = mg_CreatePopupMenu(&head);
    if (!popup) return;
    for (int i = 0; i < kScreensRows; i++) {
        const ScreensRow& row = kScreensTable[i];
        if (!sc_check_split_mode_abi(row.windows, g_CurOutput)) continue;
        MenuItemInfo item{};
        item.type = MFT_MARKTEXT;
        item.state = 0;
        item.id = BTBAR_SCREENS_ITEM + row.windows;
        item.bmp1 = Bmp(BTB_SCREENS1 + 2 * i);
        item.bmp2 = Bmp(BTB_SCREENS1 + 2 * i + 1);
        item.typeData = const_cast<char*>(gui_res_caption(kSection, row.key));
        mg_InsertMenuItem(popup, i, TRUE, &item);
    }
    g_playback_screens_menu = StripPopupHead(popup);
}

void gui_playback_btbar_create_right(HWND bar) {
    const struct {
        const char* key;
        int id;
        DWORD style;
        int picture;
    } rows[] = {
        {"r_screens", BTBAR_SCREENS, kLeftStyle, BTB_SCREENS},
        {"r_fullscr", BTBAR_FULLSCR, kLeftStyle, BTB_FULLSCR},
        {"r_fullscr_exit", BTBAR_FULLSCR_EXIT, kLeftHiddenStyle, BTB_FULLSCR_EXIT},
    };
    for (const auto& row : rows) {
        CtrlResInfo* info = nullptr;
        if (GetCtrlResInfo(kSection, row.key, &info)) CreateButton(bar, info, row.id, row.style, info->x, row.picture);
    }
    gui_playback_screens_menu_create(bar);
}

void gui_playback_btbar_create_timebar(HWND bar) {
    int x, y, w, h;
    if (!gui_res_rect(kSection, "progress", &x, &y, &w, &h)) return;
    const HWND timebar =
        mg_CreateWindowEx(TRACKBAR_CLASS, "", kTimeBarStyle, kTimeBarExStyle, BTBAR_TIMEBAR, x, y, w, h, bar, 0);
    if (!gui_playback_valid(timebar)) return;
    SetWindowElementColorEx(timebar, WEC_FGC_TIMETAGTRACK_NORMAL, gui_screen_pixel(172, 187, 217));
    mg_SendMessage(timebar, TRACKBAR_SETCURSORCOLOR, gui_screen_pixel(69, 139, 255), 0);
}

void gui_playback_btbar_create_info(HWND bar) {
    g_playback_state.record_type = PLAY_RECORD_NORMAL;
    static const char* const kTextKeys[3] = {"normal_text", "effect_text", "custom_text"};
    static const char* const kBkKeys[3] = {"normal_bk", "effect_bk", "custom_bk"};
    static const char* const kColorKeys[3] = {"normal_color", "effect_color", "custom_color"};
    int widest = 0;
    for (const char* key : kTextKeys) {
        const int w = TextWidth(gui_res_caption(kSection, key));
        if (w > widest) widest = w;
    }
    const int swatch = static_cast<int>(Bmp(BTB_NORMAL_COLOR)->bmWidth);
    int swatchGap = 0, textGap = 0, first = 0;
    gui_res_rect(kSection, "normal_color", &swatchGap, nullptr, nullptr, nullptr);
    gui_res_rect(kSection, "normal_text", &textGap, nullptr, nullptr, nullptr);
    gui_res_rect(kSection, "normal_bk", &first, nullptr, nullptr, nullptr);
    const int group = swatch + 2 * textGap + swatchGap + widest;
    for (int k = 0; k < 3; k++) {
        const int bkX = first + k * group;
        const int swatchX = bkX + swatchGap;
        int x, y, w, h;
        if (gui_res_rect(kSection, kBkKeys[k], &x, &y, &w, &h)) {
            const HWND bk = CreateStatic(bar, kBkKeys[k], BTBAR_NORMAL_BK + k, kLegendBkStyle, bkX, y, group, h);
            if (gui_playback_valid(bk))
                mg_SendMessage(bk, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(Bmp(k == 0 ? BTB_SWITCH_SEL : BTB_SWITCH)), 0);
        }
        if (gui_res_rect(kSection, kColorKeys[k], &x, &y, &w, &h)) {
            const HWND colour = CreateStatic(bar, kColorKeys[k], BTBAR_NORMAL_COLOR + k, kPictureStyle, swatchX, y, swatch, h);
            if (gui_playback_valid(colour))
                mg_SendMessage(colour, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(Bmp(BTB_NORMAL_COLOR + k)), 0);
        }
        if (gui_res_rect(kSection, kTextKeys[k], &x, &y, &w, &h))
            SetTextColour(CreateStatic(bar, kTextKeys[k], BTBAR_NORMAL_TEXT + k, kTextStyle, swatchX + swatch + x, y, widest, h),
                          234, 234, 234);
    }
    const int groupsEnd = first + 3 * group;
    int x, y, w, h;
    if (gui_res_rect(kSection, "custom_more", &x, &y, &w, &h)) {
        const Bitmap* more = Bmp(BTB_CUSTOM_MORE);
        const HWND ctrl = CreateStatic(bar, "custom_more", BTBAR_CUSTOM_MORE, kPictureStyle,
                                       groupsEnd - static_cast<int>(more->bmWidth), y, static_cast<int>(more->bmWidth),
                                       static_cast<int>(more->bmHeight));
        if (gui_playback_valid(ctrl)) mg_SendMessage(ctrl, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(more), 0);
    }
    int tipRight = groupsEnd;
    if (gui_res_rect(kSection, "tag_tip", &x, &y, &w, &h)) {
        const HWND tip = CreateStatic(bar, "tag_tip", BTBAR_TAG_TIP, kTagTipStyle, groupsEnd + x, y, w, h);
        SetTextColour(tip, 234, 234, 234);
        tipRight = groupsEnd + x + w;
    }
    CtrlResInfo* info = nullptr;
    if (GetCtrlResInfo(kSection, "tag_switch", &info)) {
        mg_CreateWindowEx("button", info->caption ? info->caption : "", kLeftStyle, 0, BTBAR_TAG_SWITCH, tipRight,
                          info->y, info->w, info->h, bar, reinterpret_cast<DWORD_PTR>(Bmp(BTB_TAG_ON)));
        g_playback_state.tags_shown = 1;
    }
    if (gui_res_rect(kSection, "periods_tip", &x, &y, &w, &h))
        SetTextColour(CreateStatic(bar, "periods_tip", BTBAR_PERIODS_TIP, kPeriodsTipStyle, x, y, w, h), 234, 234, 234);
    if (gui_res_rect(kSection, "periods_bg", &x, &y, &w, &h)) {
        const HWND bg = CreateStatic(bar, "periods_bg", BTBAR_PERIODS_BG, kPeriodsBgStyle, x, y, w, h);
        if (gui_playback_valid(bg)) mg_SendMessage(bg, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(Bmp(BTB_PERIODS_BK)), 0);
    }
    if (gui_res_rect(kSection, "periods", &x, &y, &w, &h)) {
        const HWND periods =
            mg_CreateWindowEx(TRACKBAR_CLASS, "", kPeriodsStyle, kTransparent, BTBAR_PERIODS, x, y, w, h, bar, 0);
        if (gui_playback_valid(periods)) mg_SendMessage(periods, TRACKBAR_SETRANGE, 0, kLastZoom);
    }
    gui_playback_btbar_create_timebar(bar);
}

void gui_playback_btbar_create(HWND bar) {
    gui_playback_btbar_load_bitmaps();
    gui_playback_btbar_create_left(bar);
    gui_playback_btbar_create_transport(bar);
    gui_playback_btbar_create_right(bar);
    gui_playback_btbar_create_info(bar);
    gui_playback_btbar_init_rows(bar);
}

namespace {

// ---- commands --------------------------------------------------------------------

// The mode switches of the left group: full screen left, playback stopped,
// the bars of the new mode shown.
void LeaveNormalMode(HWND bar, int mode) {
    const HWND page = PageOfBar(bar);
    if (gui_playback_is_fullscreen(page)) gui_playback_fullscreen_exit(page);
    gui_playback_stop_all(page);
    gui_playback_sidebar_switch(g_play_mode, mode, page);
    gui_playback_btbar_switch(g_play_mode, mode, page);
}

}  // namespace

void gui_playback_to_file_mode(HWND bar) {
    LeaveNormalMode(bar, PLAY_MODE_FILE);
    g_export_filetype = 0;
    gui_export_fill_filetype_combo(16387, gui_playback_bar(PageOfBar(bar), PLAYBACK_SIDEBAR_FILE));
    g_play_mode = PLAY_MODE_FILE;
}

void gui_playback_to_summary_mode(HWND bar) {
    LeaveNormalMode(bar, PLAY_MODE_SUMMARY);
    const HWND page = PageOfBar(bar);
    gui_playback_summary_prepare(page);
    g_play_mode = PLAY_MODE_SUMMARY;
    gui_playback_start_current_mode(page, 0);
}

void gui_playback_to_multi_mode(HWND bar) {
    LeaveNormalMode(bar, PLAY_MODE_MULTI);
    const HWND page = PageOfBar(bar);
    gui_playback_multi_prepare(page);
    g_play_mode = PLAY_MODE_MULTI;
    gui_playback_start_current_mode(page, 0);
}

void gui_playback_cut_toggle(HWND bar) {
    PlaybackState& s = g_playback_state;
    const int window = s.current_window < 0 ? 0 : s.current_window;
    if (window < PLAYBACK_WINDOWS) {
        int& mark = s.cut_marks[window];
        mark = mark ? 0 : s.window_chans[window];
    }
    if (s.cut_mode) {
        gui_playback_cut_end(bar);
    } else {
        gui_playback_cut_begin(bar);
        s.saved_play_state = s.play_state;
        s.speed_index = PLAY_SPEED_NONE;
    }
}

namespace {

void OnLeft(HWND bar, int id) {
    PlaybackState& s = g_playback_state;
    if (s.drawing_mode >= 1 && s.drawing_mode <= 3) gui_playback_draw_end(PageOfBar(bar));
    if (s.cut_mode && (id < BTBAR_CUT || id > BTBAR_CUT_EXPORT)) gui_playback_cut_end(bar);
    switch (id) {
    case BTBAR_FILE: gui_playback_to_file_mode(bar); break;
    case BTBAR_SUMMARY: gui_playback_to_summary_mode(bar); break;
    case BTBAR_MULTI: gui_playback_to_multi_mode(bar); break;
    case BTBAR_CUT: gui_playback_cut_toggle(bar); break;
    case BTBAR_CUT_TIME: gui_playback_cuttime_at_button(bar); break;
    case BTBAR_CUT_EXPORT: gui_playback_cut_export(bar); break;
    default: break;
    }
}

}  // namespace

void gui_playback_btbar_on_transport(HWND bar, int id) {
    PlaybackState& s = g_playback_state;
    if (s.cut_mode) gui_playback_cut_end(bar);
    switch (id) {
    case BTBAR_BACKWARD:
    case BTBAR_FORWARD: {
        // The skip has no back-end call: the time is read and nothing more.
        int64_t now = 0;
        const HWND timebar = Ctrl(bar, BTBAR_TIMEBAR);
        if (gui_playback_valid(timebar)) mg_SendMessage(timebar, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&now));
        break;
    }
    case BTBAR_REVERSE_PAUSE:
    case BTBAR_PAUSE:
        s.speed_index = PLAY_SPEED_NONE;
        break;
    case BTBAR_PLAY:
        gui_playback_play_resume(bar);
        break;
    default:  // reverse, slow and fast have no back-end call either
        break;
    }
}

void gui_playback_btbar_on_right(HWND bar, int id, int code) {
    if (id == BTBAR_SCREENS && code == BUTTON_N_CLICKED) {
        const HWND button = Ctrl(bar, BTBAR_SCREENS);
        if (!gui_playback_valid(button) || !g_playback_screens_menu) return;
        Rect r = WindowRect(button);
        mg_ClientToScreen(bar, &r.left, &r.top);
        mg_TrackPopupMenu(g_playback_screens_menu, TPM_BOTTOMALIGN, r.left, r.top, bar);
    } else if (id == BTBAR_FULLSCR && code == BUTTON_N_CLICKED) {
        gui_playback_fullscreen_enter(bar);
    } else if (id == BTBAR_FULLSCR_EXIT && code == BUTTON_N_CLICKED) {
        gui_playback_fullscreen_exit(PageOfBar(bar));
    } else if (id > BTBAR_SCREENS_ITEM && id <= BTBAR_SCREENS_ITEM + 64) {
        for (const ScreensRow& row : kScreensTable)
            if (BTBAR_SCREENS_ITEM + row.windows == id) gui_playback_set_screen_count(bar, row.windows);
    }
}

void gui_playback_custom_click(HWND bar) {
    const HWND page = PageOfBar(bar);
    if (gui_playback_sidebar_chan_get_checked(gui_playback_bar(page, PLAYBACK_SIDEBAR), nullptr) != 1) {
        if (gui_playback_valid(page))
            mg_SendNotifyMessage(page, MSG_PLAYBACK_RESULT, PLAYBACK_CODE_CUSTOM_TIP, PLAYBACK_RESULT_PLACEMENT);
        return;
    }
    Point cursor{};
    mg_GetCursorPos(&cursor);
    int x = cursor.x, y = cursor.y;
    mg_ScreenToClient(bar, &x, &y);
    const Rect more = WindowRect(Ctrl(bar, BTBAR_CUSTOM_MORE));
    if (g_playback_custom[0] == 1 || (g_playback_custom[0] == 0 && PtInRectXY(&more, x, y)))
        gui_playback_custom_open(Ctrl(bar, BTBAR_CUSTOM_BK));
}

void gui_playback_timebar_notify(HWND bar, int code) {
    const PlaybackState& s = g_playback_state;
    const HWND timebar = Ctrl(bar, BTBAR_TIMEBAR);
    int64_t now = 0;
    mg_SendMessage(timebar, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&now));
    switch (code) {
    case TRACKBAR_N_DRAGGED:
        gui_playback_timebar_refresh(bar, g_CurOutput, 1, 0);
        break;
    case TRACKBAR_N_VIEWMOVED: {
        const int w = s.current_window;
        const bool ended = g_play_mode == PLAY_MODE_NORMAL && w >= 0 && w < PLAYBACK_WINDOWS &&
                           s.window_chans[w] != 0 && gui_playback_end_reached(s.window_chans[w] - 1, now) == 1;
        gui_playback_timebar_refresh(bar, g_CurOutput, 1, ended ? 1 : 0);
        break;
    }
    case TRACKBAR_N_ZOOMED: {
        gui_playback_timebar_refresh(bar, g_CurOutput, 1, 1);
        const int zoom = static_cast<int>(mg_SendMessage(timebar, TRACKBAR_GETZOOM, 0, 0));
        if (zoom < 0) break;
        const HWND periods = Ctrl(bar, BTBAR_PERIODS);
        if (gui_playback_valid(periods)) mg_SendMessage(periods, TRACKBAR_SETPOS, static_cast<WPARAM>(zoom), 0);
        const HWND tip = Ctrl(bar, BTBAR_PERIODS_TIP);
        if (zoom < kPeriodRows && gui_playback_valid(tip)) {
            const char* caption = gui_res_caption_found(kSection, kPeriodTable[zoom].key);
            if (caption) mg_SetWindowText(tip, caption);
        }
        break;
    }
    default:
        break;
    }
}

void gui_playback_btbar_on_command(HWND bar, WPARAM wParam) {
    const int id = gui_cmd_id(wParam), code = gui_cmd_code(wParam);
    if ((id >= BTBAR_FILE && id <= BTBAR_MULTI) || (id >= BTBAR_CUT && id <= BTBAR_CUT_EXPORT)) {
        if (code == BUTTON_N_CLICKED) OnLeft(bar, id);
    } else if (id >= BTBAR_BACKWARD && id <= BTBAR_FAST) {
        if (code == BUTTON_N_CLICKED) gui_playback_btbar_on_transport(bar, id);
    } else if ((id >= BTBAR_SCREENS && id <= BTBAR_FULLSCR_EXIT) ||
               (id > BTBAR_SCREENS_ITEM && id <= BTBAR_SCREENS_ITEM + 64)) {
        gui_playback_btbar_on_right(bar, id, code);
    } else if (id == BTBAR_CUSTOM_BK && code == kCommandNotice) {
        gui_playback_custom_click(bar);
    } else if (id == BTBAR_TAG_SWITCH && code == BUTTON_N_CLICKED) {
        gui_playback_tag_switch(id, bar);
    } else if (id == BTBAR_PERIODS && code == TRACKBAR_N_CHANGED) {
        gui_playback_periods_changed(bar, wParam);
    } else if (id == BTBAR_TIMEBAR) {
        gui_playback_timebar_notify(bar, code);
    }
}

namespace {

// The wheel over the period slider stays with the slider.
bool WheelOverPeriods(HWND bar) {
    Point cursor{};
    mg_GetCursorPos(&cursor);
    int x = cursor.x, y = cursor.y;
    mg_ScreenToClient(bar, &x, &y);
    const Rect periods = WindowRect(Ctrl(bar, BTBAR_PERIODS));
    return PtInRectXY(&periods, x, y);
}

void MoveBy(HWND ctrl, int dx, int dw) {
    if (!gui_playback_valid(ctrl)) return;
    const Rect r = WindowRect(ctrl);
    mg_MoveWindow(ctrl, r.left + dx, r.top, r.right - r.left + dw, r.bottom - r.top, TRUE);
}

}  // namespace

void gui_playback_btbar_load_bitmaps(void) {
    for (int i = 0; i < BTB_COUNT; i++) {
        g_playback_btbar_bitmaps[i] = Bitmap{};
        GetResBitmap(kSection, kBitmapKeys[i], &g_playback_btbar_bitmaps[i]);
    }
}

LRESULT gui_playback_btbar_proc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITPAGE:
        gui_playback_btbar_create(bar);
        break;
    case MSG_MOUSEMOVE:
        gui_playback_btbar_hover(bar, lParam);
        break;
    case MSG_WHEELBACK:
    case MSG_WHEELFORWARD:
        if (WheelOverPeriods(bar)) return 0;
        break;
    case MSG_ERASEBKGND:
        gui_playback_btbar_erase_bk(reinterpret_cast<HDC>(wParam), bar, reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_PAINT: {
        HDC hdc = mg_BeginPaint(bar);
        if (hdc) {
            gui_playback_btbar_paint(hdc, bar);
            EndPaint(bar, hdc);
        }
        break;
    }
    case MSG_COMMAND:
        gui_playback_btbar_on_command(bar, wParam);
        break;
    case MSG_PAGE_REFRESH:
        gui_playback_timebar_refresh(bar, g_CurOutput, 1, 1);
        break;
    case MSG_DESTROY:
        if (g_playback_screens_menu) mg_DestroyMenu(g_playback_screens_menu);
        g_playback_screens_menu = 0;
        break;
    default:
        break;
    }
    return DefaultPageProc(bar, message, wParam, lParam);
}

void gui_playback_transport_show_playing(HWND bar, int playing) {
    Show(bar, BTBAR_PLAY, !playing);
    Show(bar, BTBAR_REVERSE_PAUSE, !playing);
    Show(bar, BTBAR_PAUSE, playing);
    Show(bar, BTBAR_REVERSE, playing);
}

void gui_playback_transport_reset(HWND bar) {
    Show(bar, BTBAR_REVERSE, true);
    Show(bar, BTBAR_PLAY, true);
    Show(bar, BTBAR_REVERSE_PAUSE, false);
    Show(bar, BTBAR_PAUSE, false);
    gui_playback_speed_show(BTBAR_SPEED, bar);
}

void gui_playback_speed_show(int id, HWND bar) {
    const HWND ctrl = Ctrl(bar, id);
    if (!gui_playback_valid(ctrl)) return;
    const PlaybackState& s = g_playback_state;
    const int index =
        g_play_mode == PLAY_MODE_NORMAL && s.record_type == PLAY_RECORD_CUSTOM ? PLAY_SPEED_1X : s.speed_index;
    char name[8] = "";
    if (gui_playback_speed_name(index, name) != 0) name[0] = '\0';
    mg_SetWindowText(ctrl, name);
    Redraw(ctrl);
}

void gui_playback_screens_btn_update(HWND bar) {
    const HWND button = Ctrl(bar, BTBAR_SCREENS);
    if (!gui_playback_valid(button)) return;
    int picture = BTB_SCREENS1;
    for (int i = 0; i < kScreensRows; i++)
        if (kScreensTable[i].windows == g_playback_state.window_count) picture = BTB_SCREENS1 + 2 * i;
    mg_SendMessage(button, BUTTON_SETIMAGE, 0, reinterpret_cast<LPARAM>(Bmp(picture)));
    SetButtonBitmaps(button, Bmp(picture), Bmp(picture + 1));
    Redraw(button);
}

void gui_playback_legend_select(int oldType, HWND bar, int newType) {
    auto backOf = [](int type) { return type >= 1 && type <= 3 ? BTBAR_NORMAL_BK + type - 1 : 0; };
    const struct {
        int id;
        int picture;
    } changes[] = {{backOf(oldType), BTB_SWITCH}, {backOf(newType), BTB_SWITCH_SEL}};
    for (const auto& change : changes) {
        const HWND bk = change.id ? Ctrl(bar, change.id) : HWND_INVALID;
        if (!gui_playback_valid(bk)) continue;
        mg_SendMessage(bk, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(Bmp(change.picture)), 0);
        Redraw(bk);
    }
    Enable(bar, BTBAR_SLOW, newType != PLAY_RECORD_CUSTOM);
    Enable(bar, BTBAR_FAST, newType != PLAY_RECORD_CUSTOM);
}

void gui_playback_btbar_shift_transport(HWND bar, int dx) {
    for (int id = BTBAR_BACKWARD; id <= BTBAR_SPEED; id++) MoveBy(Ctrl(bar, id), dx, 0);
}

void gui_playback_btbar_shift_right(HWND bar, int dx) {
    for (int id = BTBAR_SCREENS; id <= BTBAR_SCREENS + 5; id++) MoveBy(Ctrl(bar, id), dx, 0);
}

void gui_playback_btbar_shift_timebar(HWND bar, int dx) {
    for (int id : {BTBAR_PERIODS_TIP, BTBAR_PERIODS_BG, BTBAR_PERIODS}) MoveBy(Ctrl(bar, id), dx, 0);
    MoveBy(Ctrl(bar, BTBAR_TIMEBAR), 0, dx);
    g_playback_rows[0].right += dx;
    g_playback_rows[1].right += dx;
}

void gui_playback_btbar_layout_full(HWND side, HWND page, HWND bottom) {
    if (!gui_playback_valid(bottom) || !gui_playback_valid(page)) return;
    Rect client{}, bar = WindowRect(bottom);
    mg_GetClientRect(page, &client);
    const int height = bar.bottom - bar.top;
    mg_MoveWindow(bottom, 0, client.bottom - height, client.right, height, TRUE);
    const Rect s = WindowRect(side);
    const int d = s.right - s.left;
    const HWND barPage = gui_playback_bar(page, PLAYBACK_BTBAR);
    gui_playback_btbar_shift_transport(barPage, d / 2);
    gui_playback_btbar_shift_right(barPage, d);
    gui_playback_btbar_shift_timebar(barPage, d);
}

void gui_playback_btbar_layout_normal(HWND side, HWND page, HWND bottom) {
    if (!gui_playback_valid(bottom) || !gui_playback_valid(page)) return;
    Rect client{}, bar = WindowRect(bottom);
    mg_GetClientRect(page, &client);
    const Rect s = WindowRect(side);
    const int d = s.right - s.left;
    const int height = bar.bottom - bar.top;
    mg_MoveWindow(bottom, s.right, client.bottom - height + 1, client.right - d, height, TRUE);
    const HWND barPage = gui_playback_bar(page, PLAYBACK_BTBAR);
    gui_playback_btbar_shift_transport(barPage, -d / 2);
    gui_playback_btbar_shift_right(barPage, -d);
    gui_playback_btbar_shift_timebar(barPage, -d);
}

void gui_playback_cut_begin(HWND bar) {
    Show(bar, BTBAR_CUT_TIME, true);
    Show(bar, BTBAR_CUT_EXPORT, true);
    const HWND timebar = Ctrl(bar, BTBAR_TIMEBAR);
    if (gui_playback_valid(timebar)) mg_SendMessage(timebar, TRACKBAR_SETCUTMODE, 0, 1);
    const HWND cut = Ctrl(bar, BTBAR_CUT);
    if (gui_playback_valid(cut)) mg_SendMessage(cut, BUTTON_SETIMAGE, 0, reinterpret_cast<LPARAM>(Bmp(BTB_CUT_HI)));
    Redraw(cut);
    const HWND page = PageOfBar(bar);
    Rect area{};
    gui_playback_video_area_rect(page, &area);
    if (gui_playback_valid(page)) mg_InvalidateRect(page, &area, TRUE);
    g_playback_state.cut_mode = 1;
}

void gui_playback_cut_end(HWND bar) {
    Show(bar, BTBAR_CUT_TIME, false);
    Show(bar, BTBAR_CUT_EXPORT, false);
    const HWND timebar = Ctrl(bar, BTBAR_TIMEBAR);
    if (gui_playback_valid(timebar)) mg_SendMessage(timebar, TRACKBAR_SETCUTMODE, 0, 0);
    const HWND cut = Ctrl(bar, BTBAR_CUT);
    if (gui_playback_valid(cut)) mg_SendMessage(cut, BUTTON_SETIMAGE, 0, reinterpret_cast<LPARAM>(Bmp(BTB_CUT)));
    Redraw(cut);
    const HWND page = PageOfBar(bar);
    Rect area{};
    gui_playback_video_area_rect(page, &area);
    if (gui_playback_valid(page)) mg_InvalidateRect(page, &area, TRUE);
    g_playback_state.cut_mode = 0;
    std::memset(g_playback_state.cut_marks, 0, sizeof g_playback_state.cut_marks);
}

void gui_playback_cuttime_at_button(HWND bar) {
    const HWND button = Ctrl(bar, BTBAR_CUT_TIME);
    if (!gui_playback_valid(button)) return;
    Rect r = WindowRect(button);
    mg_ClientToScreen(bar, &r.left, &r.top);
    mg_ClientToScreen(bar, &r.right, &r.bottom);
    gui_playback_cuttime_open(r.top, bar, r.right);
}

void gui_playback_cut_export(HWND bar) {
    int64_t start = 0, end = 0;
    const HWND timebar = Ctrl(bar, BTBAR_TIMEBAR);
    if (gui_playback_valid(timebar))
        mg_SendMessage(timebar, TRACKBAR_GETCUTRANGE, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (!gui_playback_export_dir_ready() && gui_exportpathset_open(bar) != 0) return;
    if (g_dvd_export_busy) {
        gui_msgbox_key("dvdadd", bar, "commons", 64);
        return;
    }
    // The clip is the span between the two markers; the request carries the
    // cut channels.
    if (gui_playback_cut_export_request(g_playback_state.cut_marks) == BTBAR_EXPORT_NO_SPACE)
        mg_MessageBox(bar, gui_res_caption(kSection, "l_cut_export_no_enough_space"), nullptr, 64);
}

void gui_playback_play_resume(HWND bar) {
    if (g_playback_state.play_state == PLAY_STATE_STOPPED) gui_playback_start_current_mode(PageOfBar(bar), 0);
}

void gui_playback_tag_switch(int id, HWND bar) {
    PlaybackState& s = g_playback_state;
    const HWND button = Ctrl(bar, id);
    s.tags_shown = s.tags_shown ? 0 : 1;
    if (gui_playback_valid(button)) {
        mg_SendMessage(button, BUTTON_SETIMAGE, 0, reinterpret_cast<LPARAM>(Bmp(s.tags_shown ? BTB_TAG_ON : BTB_TAG_OFF)));
        Redraw(button);
    }
    if (gui_playback_valid(bar)) mg_InvalidateRect(bar, &g_playback_rows[0], TRUE);
}

void gui_playback_periods_changed(HWND bar, WPARAM wParam) {
    const HWND periods = Ctrl(bar, BTBAR_PERIODS);
    const HWND timebar = Ctrl(bar, BTBAR_TIMEBAR);
    if (!gui_playback_valid(periods) || !gui_playback_valid(timebar)) return;
    const int position = static_cast<int>(mg_SendMessage(periods, TRACKBAR_GETPOS, 0, 0)) & 0xFF;
    mg_SendMessage(timebar, TRACKBAR_SETSCALE, static_cast<WPARAM>(position), 0);
}

void gui_playback_fullscreen_enter(HWND bar) {
    const HWND page = PageOfBar(bar);
    if (!gui_playback_valid(page)) return;
    Show(bar, BTBAR_FULLSCR, false);
    Show(bar, BTBAR_FULLSCR_EXIT, true);
    gui_allwin_topbar_hide(GetMainWindowHandle(page));
    gui_playback_bars_hide(page);
    const HWND side = gui_playback_sheet(page, PLAYBACK_SIDEBAR);
    const HWND bottom = gui_playback_sheet(page, PLAYBACK_BTBAR);
    gui_playback_btbar_layout_full(side, page, bottom);
    gui_thumbbar_layout_full(bottom, page, gui_playback_sheet(page, PLAYBACK_THUMBBAR));
    gui_playback_timemaps_alloc_for_bar(page);
    gui_playback_timebar_refresh(bar, g_CurOutput, 1, 1);
}

void gui_playback_set_screen_count(HWND bar, int n) {
    PlaybackState& s = g_playback_state;
    if (s.play_state == PLAY_STATE_STOPPED) return;
    const HWND page = PageOfBar(bar);
    if (s.drawing_mode >= 1 && s.drawing_mode <= 3) gui_playback_draw_end(page);
    if (s.cut_mode) gui_playback_cut_end(bar);
    Rect area{};
    gui_playback_video_area_rect(page, &area);
    if (gui_playback_valid(page)) mg_InvalidateRect(page, &area, TRUE);
    gui_playback_set_window_count(n);
    const HWND sidebar = gui_playback_bar(page, PLAYBACK_SIDEBAR);
    gui_playback_sidebar_calendar_refresh(sidebar);
    gui_playback_sidebar_chan_set_checks(sidebar, s.window_chans);
    s.current_window = 0;
    gui_playback_sidebar_chan_hilight(sidebar, s.window_chans[0] - 1);
    gui_playback_screens_btn_update(bar);
    gui_playback_timebar_refresh(bar, g_CurOutput, 1, 1);
}

void gui_playback_btbar_erase_bk(HDC hdc, HWND bar, const Rect* rect) {
    const bool own = !hdc;
    if (own) hdc = GetClientDC(bar);
    if (!hdc) return;
    if (rect) IncludeClipRect(hdc, rect);
    Rect client{};
    mg_GetClientRect(bar, &client);
    const struct {
        const char* key;
        uint8_t r, g, b;
    } rows[] = {{"info_area", 40, 41, 50}, {"control_area", 58, 59, 67}};
    for (const auto& row : rows) {
        int x, y, h;
        if (!gui_res_rect(kSection, row.key, &x, &y, nullptr, &h)) continue;
        SetBrushColor(hdc, gui_screen_pixel(row.r, row.g, row.b));
        FillBox(hdc, x, y, client.right - client.left, h);
    }
    if (own) mg_ReleaseDC(hdc);
}

void gui_playback_bar_fill(HDC hdc, const Rect* rect, HWND bar) {
    gui_fill_client(hdc, rect, bar, gui_screen_pixel(58, 59, 67));
}
