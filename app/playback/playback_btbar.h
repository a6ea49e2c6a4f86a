// The bottom bar of the normal play mode (the page of sheet 4099): the mode
// switches and the cut on the left, the transport in the middle, the screen
// count and full screen on the right, the legend, tag switch and zoom
// period above, and the time bar with its record rows.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

enum {
    BTBAR_FILE = 16384,
    BTBAR_SUMMARY = 16385,
    BTBAR_MULTI = 16386,
    BTBAR_BACK = 16387,       // the multi-channel bar's
    BTBAR_CUT = 16388,
    BTBAR_CUT_TIME = 16389,
    BTBAR_CUT_EXPORT = 16390,
    BTBAR_DIVIDER = 16391,
    BTBAR_BACKWARD = 16400,
    BTBAR_FORWARD = 16401,
    BTBAR_REVERSE = 16402,
    BTBAR_REVERSE_PAUSE = 16403,
    BTBAR_PLAY = 16404,
    BTBAR_PAUSE = 16405,
    BTBAR_SLOW = 16406,
    BTBAR_FAST = 16407,
    BTBAR_SPEED = 16408,
    BTBAR_SCREENS = 16416,
    BTBAR_FULLSCR = 16417,
    BTBAR_FULLSCR_EXIT = 16418,
    BTBAR_NORMAL_BK = 16432,  // the legend: backgrounds, swatches, texts
    BTBAR_EFFECT_BK = 16433,
    BTBAR_CUSTOM_BK = 16434,
    BTBAR_NORMAL_COLOR = 16435,
    BTBAR_EFFECT_COLOR = 16436,
    BTBAR_CUSTOM_COLOR = 16437,
    BTBAR_NORMAL_TEXT = 16438,
    BTBAR_EFFECT_TEXT = 16439,
    BTBAR_CUSTOM_TEXT = 16440,
    BTBAR_CUSTOM_MORE = 16441,
    BTBAR_TAG_TIP = 16442,
    BTBAR_TAG_SWITCH = 16443,
    BTBAR_PERIODS_TIP = 16444,
    BTBAR_PERIODS_BG = 16445,
    BTBAR_PERIODS = 16446,
    BTBAR_TIMEBAR = 16447,
    BTBAR_SCREENS_ITEM = 16640,  // + window count: the screen-count menu's items
    BTBAR_EXPORT_NO_SPACE = 259,
};

// The bar's bitmaps, section "playback_btbar", in this order; the multi-
// channel bar uses the left, middle, play-circle and right groups.
enum BtbarBitmap {
    BTB_FILE, BTB_FILE_HI, BTB_SUMMARY, BTB_SUMMARY_HI, BTB_MULTI, BTB_MULTI_HI, BTB_BACK, BTB_BACK_HI,
    BTB_CUT, BTB_CUT_HI, BTB_CUT_TIME, BTB_CUT_TIME_HI, BTB_CUT_EXPORT, BTB_CUT_EXPORT_HI, BTB_DIVIDER,
    BTB_BACKWARD, BTB_BACKWARD_HI, BTB_FORWARD, BTB_FORWARD_HI, BTB_REVERSE, BTB_REVERSE_HI,
    BTB_REVERSE_PAUSE, BTB_REVERSE_PAUSE_HI, BTB_PLAY, BTB_PLAY_HI, BTB_PAUSE, BTB_PAUSE_HI,
    BTB_SLOW, BTB_SLOW_HI, BTB_FAST, BTB_FAST_HI,
    BTB_PLAYCIRCLE, BTB_PLAYCIRCLE_HI,
    BTB_SCREENS, BTB_SCREENS_HI, BTB_FULLSCR, BTB_FULLSCR_HI, BTB_FULLSCR_EXIT, BTB_FULLSCR_EXIT_HI,
    BTB_MULTI_BK, BTB_MULTI_BK_DIS,
    BTB_SCREENS1,  // then 2, 4, 6, 8, 9, 16, 32, 64, each with its highlighted twin
    BTB_SWITCH = BTB_SCREENS1 + 18, BTB_SWITCH_SEL, BTB_NORMAL_COLOR, BTB_EFFECT_COLOR, BTB_CUSTOM_COLOR,
    BTB_CUSTOM_MORE, BTB_TAG_ON, BTB_TAG_OFF, BTB_PERIODS_BK,
    BTB_COUNT
};
static_assert(BTB_COUNT == 68, "the bar loads 68 bitmaps");

extern Bitmap g_playback_btbar_bitmaps[BTB_COUNT];
// The screen-count pop-up menu, made with the bar.
extern HMENU g_playback_screens_menu;

LRESULT gui_playback_btbar_proc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);
// The bar's pictures read (made with the bar, their pixels decoded as it is
// first drawn): the multi-channel bar, which draws them too, asks first.
void gui_playback_btbar_load_bitmaps(void);
void gui_playback_btbar_pictures_ready(void);

// ---- the bar's own steps ---------------------------------------------------
// Creation on MSG_INITPAGE: bitmaps, the left group side by side, the
// transport, the right group with the screen-count menu, the info area with
// the time bar, and the record rows.
void gui_playback_btbar_create(HWND bar);
void gui_playback_btbar_create_left(HWND bar);
void gui_playback_btbar_create_transport(HWND bar);
void gui_playback_btbar_create_right(HWND bar);
void gui_playback_screens_menu_create(HWND bar);
void gui_playback_btbar_create_info(HWND bar);
void gui_playback_btbar_create_timebar(HWND bar);
// MSG_COMMAND: id in the low word, code in the high word of wParam.
void gui_playback_btbar_on_command(HWND bar, WPARAM wParam);
// The left group's mode switches and the cut button.
void gui_playback_to_file_mode(HWND bar);
void gui_playback_to_summary_mode(HWND bar);
void gui_playback_to_multi_mode(HWND bar);
void gui_playback_cut_toggle(HWND bar);
// The transport's clicks, the right group and its menu items.
void gui_playback_btbar_on_transport(HWND bar, int id);
void gui_playback_btbar_on_right(HWND bar, int id, int code);
// A click on the custom legend.
void gui_playback_custom_click(HWND bar);
// The time bar's notifications.
void gui_playback_timebar_notify(HWND bar, int code);

// The transport's playing (pause shown) or stopped (play shown) look.
void gui_playback_transport_show_playing(HWND bar, int playing);
// The stopped look and the speed text.
void gui_playback_transport_reset(HWND bar);
// The speed text into control id of bar: empty for a speed without a name.
void gui_playback_speed_show(int id, HWND bar);
// "r_screens" shows the pictures of the window count.
void gui_playback_screens_btn_update(HWND bar);
// The legend's highlight moves from record type oldType to newType.
void gui_playback_legend_select(int oldType, HWND bar, int newType);
// The bar over the whole page (full screen) or beside the side bar; side and
// bottom are the sheets.
void gui_playback_btbar_layout_full(HWND side, HWND page, HWND bottom);
void gui_playback_btbar_layout_normal(HWND side, HWND page, HWND bottom);
void gui_playback_btbar_shift_transport(HWND bar, int dx);
void gui_playback_btbar_shift_right(HWND bar, int dx);
void gui_playback_btbar_shift_timebar(HWND bar, int dx);
// Cut mode on and off.
void gui_playback_cut_begin(HWND bar);
void gui_playback_cut_end(HWND bar);
void gui_playback_cuttime_at_button(HWND bar);
void gui_playback_cut_export(HWND bar);
// Starts the current mode again when stopped.
void gui_playback_play_resume(HWND bar);
void gui_playback_tag_switch(int id, HWND bar);
void gui_playback_periods_changed(HWND bar, WPARAM wParam);
void gui_playback_fullscreen_enter(HWND bar);
// The screen-count menu's choice of n windows.
void gui_playback_set_screen_count(HWND bar, int n);
// The bar's background: the info row and the control row.
void gui_playback_btbar_erase_bk(HDC hdc, HWND bar, const Rect* rect);
// The two rows that background fills, in the bar's client coordinates (an
// empty rectangle for a row the layout lacks).
void gui_playback_btbar_erase_rows(HWND bar, Rect rows[2]);
// A bottom bar's plain background (the control row's colour).
void gui_playback_bar_fill(HDC hdc, const Rect* rect, HWND bar);
