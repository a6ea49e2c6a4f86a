// The normal mode's bottom bar: creation and placement of its controls, its
// commands, the full-screen layout, the cut mode and the screen count.
#include "app/playback/playback_btbar.h"

#include <cstdio>
#include <cstring>

#include "app/frame/all_window.h"
#include "app/kit/app_messages.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/playback/cut_time_dialog.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_bar_steps.h"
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
#include "app/search/export_path_dialog.h"
#include "backend/board_support.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "button.h"
#include "control_helpers.h"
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
#include "paint.h"
#include "rect.h"
#include "resource.h"
#include "static.h"
#include "text.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Runs the bottom bar of normal playback as a sheet: messages enter at gui_playback_btbar_proc and
// kSheet hands them to the creation, painting, pointer and command steps. Notices from the
// controls are packed into one WPARAM again and sorted by id range. The steps work on shared
// state, g_playback_state, g_play_mode and g_playback_rows, so an open drawing or cut is ended
// before a step that changes the mode or the window count. Bitmap sizes have to be loaded before
// the controls are made, because the legend is placed by picture widths.
Bitmap g_playback_btbar_bitmaps[BTB_COUNT];
// The popup with the window counts, 0 while there is none. It is destroyed when rebuilt and when
// the bar is released, and set to 0 each time so that a dead handle is not tracked or destroyed
// twice.
HMENU g_playback_screens_menu;

namespace {

using K = layout::playback_btbar;
constexpr const char* kSection = K::SECTION;
// The bit of the device ability's play_flags that must be set for the multi-channel button to be
// made.
constexpr uint32_t kMultiButtonFlag = 0x80;
constexpr int kInitialZoom = 10;  // one day
// Top of the period slider's range. It equals the last level in PlaybackPeriodTable, so a period
// added there needs this raised as well.
constexpr int kLastZoom = 15;
// Read with the bar: their sizes as it is made, their pixels as it (or the
// multi-channel bar, which shares them) is first drawn.
constexpr SheetPicture kPictureKeys[BTB_COUNT] = {
    {kSection, "btbar_file_bmp"}, {kSection, "btbar_file_hi_bmp"}, {kSection, "btbar_summary_bmp"},
    {kSection, "btbar_summary_hi_bmp"}, {kSection, "btbar_multi_bmp"}, {kSection, "btbar_multi_hi_bmp"},
    {kSection, "btbar_back_bmp"}, {kSection, "btbar_back_hi_bmp"}, {kSection, "btbar_cut_bmp"},
    {kSection, "btbar_cut_hi_bmp"}, {kSection, "btbar_cut_time_bmp"}, {kSection, "btbar_cut_time_hi_bmp"},
    {kSection, "btbar_cut_export_bmp"}, {kSection, "btbar_cut_export_hi_bmp"}, {kSection, "btbar_divider_bmp"},
    {kSection, "btbar_backward_bmp"}, {kSection, "btbar_backward_hi_bmp"}, {kSection, "btbar_forward_bmp"},
    {kSection, "btbar_forward_hi_bmp"}, {kSection, "btbar_reverse_bmp"}, {kSection, "btbar_reverse_hi_bmp"},
    {kSection, "btbar_reverse_pause_bmp"}, {kSection, "btbar_reverse_pause_hi_bmp"}, {kSection, "btbar_play_bmp"},
    {kSection, "btbar_play_hi_bmp"}, {kSection, "btbar_pause_bmp"}, {kSection, "btbar_pause_hi_bmp"},
    {kSection, "btbar_slow_bmp"}, {kSection, "btbar_slow_hi_bmp"}, {kSection, "btbar_fast_bmp"},
    {kSection, "btbar_fast_hi_bmp"}, {kSection, "btbar_playcircle_bmp"}, {kSection, "btbar_playcircle_hi_bmp"},
    {kSection, "btbar_screens_bmp"}, {kSection, "btbar_screens_hi_bmp"}, {kSection, "btbar_fullscr_bmp"},
    {kSection, "btbar_fullscr_hi_bmp"}, {kSection, "btbar_fullscr_exit_bmp"}, {kSection, "btbar_fullscr_exit_hi_bmp"},
    {kSection, "btbar_multi_bk_bmp"}, {kSection, "btbar_multi_bk_dis_bmp"}, {kSection, "screens1_bmp"},
    {kSection, "screens1_hi_bmp"}, {kSection, "screens2_bmp"}, {kSection, "screens2_hi_bmp"},
    {kSection, "screens4_bmp"}, {kSection, "screens4_hi_bmp"}, {kSection, "screens6_bmp"},
    {kSection, "screens6_hi_bmp"}, {kSection, "screens8_bmp"}, {kSection, "screens8_hi_bmp"},
    {kSection, "screens9_bmp"}, {kSection, "screens9_hi_bmp"}, {kSection, "screens16_bmp"},
    {kSection, "screens16_hi_bmp"}, {kSection, "screens32_bmp"}, {kSection, "screens32_hi_bmp"},
    {kSection, "screens64_bmp"}, {kSection, "screens64_hi_bmp"}, {kSection, "btbar_switch_bmp"},
    {kSection, "btbar_switch_sel_bmp"}, {kSection, "btbar_normal_color_bmp"}, {kSection, "btbar_effect_color_bmp"},
    {kSection, "btbar_custom_color_bmp"}, {kSection, "btbar_custom_more_bmp"}, {kSection, "btbar_tag_on_bmp"},
    {kSection, "btbar_tag_off_bmp"}, {kSection, "btbar_periods_bk_bmp"},
};

// The screen-count menu: key, windows (the item is BTBAR_SCREENS_ITEM +
// windows) and the pictures' place in the bitmap table.
struct ScreensRow {
    char key[64];
    // The command step takes item offsets from 1 to 64, so a larger count here would need that
    // range widened in the command checks and in kCommands.
    int32_t windows;
};
// Row order must follow the picture order from BTB_SCREENS1 on, two pictures a row. Four windows
// is row 2, so its pictures are BTB_SCREENS1 + 4 and BTB_SCREENS1 + 5.
constexpr ScreensRow PlaybackScreensTable[] = {
    {"btbar_screens1", 1}, {"btbar_screens2", 2},   {"btbar_screens4", 4},   {"btbar_screens6", 6},
    {"btbar_screens8", 8}, {"btbar_screens9", 9},   {"btbar_screens16", 16}, {"btbar_screens32", 32},
    {"btbar_screens64", 64},
};
constexpr int kScreensRows = sizeof PlaybackScreensTable / sizeof PlaybackScreensTable[0];

// The zoom periods of the time bar, by zoom level.
const OptionRow PlaybackPeriodTable[] = {
    {"period_5m", 0},   {"period_10m", 1}, {"period_20m", 2}, {"period_1h", 3},  {"period_2h", 4},
    {"period_4h", 5},   {"period_8h", 6},  {"period_12h", 7}, {"period_16h", 8}, {"period_20h", 9},
    {"period_1d", 10},  {"period_2d", 11}, {"period_4d", 12}, {"period_1w", 13}, {"period_2w", 14},
    {"period_4w", 15},
};
// Bounds the lookup by zoom level; the table is indexed directly, so row n must stay the period of
// level n.
constexpr int kPeriodRows = sizeof PlaybackPeriodTable / sizeof PlaybackPeriodTable[0];

Bitmap* Bmp(int index) { return &g_playback_btbar_bitmaps[index]; }

// An invalid window gives an empty rect, so a width taken from it is 0. For a control the rect is
// in the parent's coordinates: it can go back to mg_MoveWindow as it is, but needs
// mg_ClientToScreen before a popup is placed by it.
Rect WindowRect(HWND hwnd) {
    Rect r{};
    if (gui_window_valid(hwnd)) mg_GetWindowRect(hwnd, &r);
    return r;
}

void Redraw(HWND ctrl) {
    if (gui_window_valid(ctrl)) mg_InvalidateRect(ctrl, nullptr, TRUE);
}

// A bar button's pictures: its own as normal and pressed, the highlighted
// twin under the pointer, no backgrounds.
void SetButtonBitmaps(HWND button, Bitmap* normal, Bitmap* hilite) {
    // The last argument is the button state: 2 is the one under the pointer, 1 and 3 are the
    // normal and pressed ones.
    SetWindowStateBitmap(button, normal, 0, 1);
    SetWindowStateBitmap(button, hilite, 0, 2);
    SetWindowStateBitmap(button, normal, 0, 3);
}

// A bar button: its picture as normal and pressed face, the highlighted
// twin under the pointer; the play and pause buttons over the play circle.
constexpr SheetFaces Faces(int normal, int back = -1) {
    // Relies on the highlighted picture standing right after its normal one in kPictureKeys. The
    // indexes are narrowed to int8_t, so they must stay at or below 127; -1 means no background
    // picture.
    return {static_cast<int8_t>(normal), static_cast<int8_t>(normal + 1), static_cast<int8_t>(normal),
            static_cast<int8_t>(back)};
}

// The bar's rows; the create steps place most of them by the pictures and
// by their neighbours.
const SheetCtrl kFile{K::l_file, BTBAR_FILE, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_FILE)};
const SheetCtrl kSummary{K::l_summary, BTBAR_SUMMARY, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_SUMMARY)};
const SheetCtrl kMulti{K::l_multi, BTBAR_MULTI, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_MULTI)};
const SheetCtrl kDivider{K::l_divider, BTBAR_DIVIDER, "static", ST_PICTURE_REAL, EX_TRANSPARENT, LOOK_PLAIN,
                         {BTB_DIVIDER}};
const SheetCtrl kCut{K::l_cut, BTBAR_CUT, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_CUT)};
// This button and the export button start hidden. gui_playback_cut_begin shows them and
// gui_playback_cut_end hides them, while their places in the row are kept throughout.
const SheetCtrl kCutTime{K::l_cut_time, BTBAR_CUT_TIME, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN,
                         Faces(BTB_CUT_TIME)};
const SheetCtrl kCutExport{K::l_cut_export, BTBAR_CUT_EXPORT, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN,
                           Faces(BTB_CUT_EXPORT)};
// The two pause buttons start hidden, which is the same set that gui_playback_transport_reset
// brings back. The ids from BTBAR_BACKWARD to BTBAR_SPEED are walked as one range when the group
// is shifted, so they must stay consecutive.
const SheetCtrl kTransport[] = {
    {K::m_backward, BTBAR_BACKWARD, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(BTB_BACKWARD)},
    {K::m_forward, BTBAR_FORWARD, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(BTB_FORWARD)},
    {K::m_reverse, BTBAR_REVERSE, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(BTB_REVERSE)},
    {K::m_reverse_pause, BTBAR_REVERSE_PAUSE, "button", ST_PICTURE_BUTTON_NOTIFY_HIDDEN, EX_NONE, LOOK_PLAIN,
     Faces(BTB_REVERSE_PAUSE)},
    {K::m_play, BTBAR_PLAY, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(BTB_PLAY, BTB_PLAYCIRCLE)},
    {K::m_pause, BTBAR_PAUSE, "button", ST_PICTURE_BUTTON_NOTIFY_HIDDEN, EX_NONE, LOOK_PLAIN,
     Faces(BTB_PAUSE, BTB_PLAYCIRCLE)},
    {K::m_slow, BTBAR_SLOW, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(BTB_SLOW)},
    {K::m_fast, BTBAR_FAST, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(BTB_FAST)},
    {K::m_speed, BTBAR_SPEED, "static", ST_TEXT_CENTRED_LINE, EX_TRANSPARENT, LOOK_BAR_SPEED},
};
// The two full-screen buttons are a pair of which one is shown: gui_playback_fullscreen_enter
// hides the first and shows the exit button.
const SheetCtrl kRight[] = {
    {K::r_screens, BTBAR_SCREENS, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_SCREENS)},
    {K::r_fullscr, BTBAR_FULLSCR, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_FULLSCR)},
    {K::r_fullscr_exit, BTBAR_FULLSCR_EXIT, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN,
     Faces(BTB_FULLSCR_EXIT)},
};
const SheetCtrl kTimeBar = gui_field(K::progress, BTBAR_TIMEBAR, "trackbar", ST_TIMEBAR, EX_TIMEBAR);
// The legend's three groups: background, swatch and text each.
const SheetCtrl kLegendBk[3] = {
    {K::normal_bk, BTBAR_NORMAL_BK, "static", ST_PICTURE_NOTIFY, EX_TRANSPARENT, LOOK_PLAIN, {BTB_SWITCH_SEL}},
    {K::effect_bk, BTBAR_EFFECT_BK, "static", ST_PICTURE_NOTIFY, EX_TRANSPARENT, LOOK_PLAIN, {BTB_SWITCH}},
    {K::custom_bk, BTBAR_CUSTOM_BK, "static", ST_PICTURE_NOTIFY, EX_TRANSPARENT, LOOK_PLAIN, {BTB_SWITCH}},
};
// Entry k here, in kLegendBk and in kLegendText together form group k, so the three arrays must
// keep the same order.
const SheetCtrl kLegendColour[3] = {
    {K::normal_color, BTBAR_NORMAL_COLOR, "static", ST_PICTURE_REAL, EX_TRANSPARENT, LOOK_PLAIN, {BTB_NORMAL_COLOR}},
    {K::effect_color, BTBAR_EFFECT_COLOR, "static", ST_PICTURE_REAL, EX_TRANSPARENT, LOOK_PLAIN, {BTB_EFFECT_COLOR}},
    {K::custom_color, BTBAR_CUSTOM_COLOR, "static", ST_PICTURE_REAL, EX_TRANSPARENT, LOOK_PLAIN, {BTB_CUSTOM_COLOR}},
};
const SheetCtrl kLegendText[3] = {
    {K::normal_text, BTBAR_NORMAL_TEXT, "static", ST_TEXT, EX_TRANSPARENT, LOOK_BAR_TEXT},
    {K::effect_text, BTBAR_EFFECT_TEXT, "static", ST_TEXT, EX_TRANSPARENT, LOOK_BAR_TEXT},
    {K::custom_text, BTBAR_CUSTOM_TEXT, "static", ST_TEXT, EX_TRANSPARENT, LOOK_BAR_TEXT},
};
const SheetCtrl kCustomMore{K::custom_more, BTBAR_CUSTOM_MORE, "static", ST_PICTURE_REAL, EX_TRANSPARENT, LOOK_PLAIN,
                            {BTB_CUSTOM_MORE}, {}, PLACE_FACE_SIZE};
const SheetCtrl kTagTip{K::tag_tip, BTBAR_TAG_TIP, "static", ST_TEXT_RIGHT_LINE, EX_TRANSPARENT, LOOK_BAR_TEXT};
// Its picture is its image (switched between on and off), not a state face.
const SheetCtrl kTagSwitch{K::tag_switch, BTBAR_TAG_SWITCH, "button", ST_SWITCH_BUTTON, EX_NONE};
const SheetCtrl kPeriods[] = {
    {K::periods_tip, BTBAR_PERIODS_TIP, "static", ST_TEXT_RIGHT, EX_TRANSPARENT, LOOK_BAR_TEXT},
    // The slider stands on it: the pointer goes through to the slider.
    gui_backdrop({K::periods_bg, BTBAR_PERIODS_BG, "static", ST_PICTURE, EX_TRANSPARENT, LOOK_PLAIN, {BTB_PERIODS_BK}}),
    {K::periods, BTBAR_PERIODS, "trackbar", ST_SLIDER, EX_TRANSPARENT, LOOK_PLAIN, {}, {0, kLastZoom}, -1, true},
};

// Makes a row; at (x, y) with the size w x h when given (-1: the row's own).
HWND Make(HWND bar, const SheetCtrl& row, int x = -1, int y = -1, int w = -1, int h = -1) {
    const HWND c = gui_sheet_create_row(bar, row, g_playback_btbar_bitmaps);
    // With all four values left at -1 the control stays where its layout row put it. A failed
    // creation is returned as it is, so callers that go on to use the handle check it.
    if (!gui_window_valid(c) || (x < 0 && y < 0 && w < 0 && h < 0)) return c;
    Rect r{};
    mg_GetWindowRect(c, &r);
    // Each negative value falls back to the current edge or size, so a caller can move a control
    // in x alone and leave the rest to the layout.
    mg_MoveWindow(c, x < 0 ? r.left : x, y < 0 ? r.top : y, w < 0 ? r.right - r.left : w, h < 0 ? r.bottom - r.top : h,
                  FALSE);
    return c;
}

// Measured in the font the legend draws in: the small font on the small
// screen (see gui_playback_btbar_create_info).
int TextWidth(const char* text) {
    // The slot must be the font the captions are later drawn in. Measuring with the other one
    // would make the legend groups too narrow or too wide for their text.
    LogFont* font = g_SysLogFont[IsCvbsOutput(g_CurOutput) ? 13 : 1];
    // HDC_SCREEN is shared, so the previous font is put back after measuring. An empty font slot
    // leaves the current font in use.
    LogFont* old = font ? SelectFont(HDC_SCREEN, font) : nullptr;
    Size size{};
    // A length of -1 measures up to the terminating zero.
    GetTextExtent(HDC_SCREEN, text ? text : "", -1, &size);
    if (old) SelectFont(HDC_SCREEN, old);
    return size.cx;
}

// ---- creation ------------------------------------------------------------------

}  // namespace

// Places the left group by a running right edge instead of fixed positions, so a button the device
// does not offer leaves no hole.
void gui_playback_btbar_create_left(HWND bar) {
    const bool multi = g_device_ability && (g_device_ability->play_flags & kMultiButtonFlag);
    const struct {
        const SheetCtrl& row;
        bool wanted;
    } rows[] = {
        {kFile, true}, {kSummary, sc_check_hw_class2() != 0}, {kMulti, multi}, {kDivider, true},
        {kCut, true},  {kCutTime, true},                       {kCutExport, true},
    };
    // Side by side: each layout x is the gap after the previous control.
    int right = 0;
    for (const auto& r : rows) {
        CtrlResInfo* info = nullptr;
        // A skipped control does not move the right edge, so the next one closes up to the control
        // before it.
        if (!r.wanted || !GetCtrlResInfo(kSection, r.row.key.name, &info)) continue;
        // With the edge at 0, a gap of 10 and a width of 40 put the first button at 10 and move
        // the edge to 50; a next gap of 5 gives x 55. The edge moves just when the control was
        // really made.
        const int x = right + info->x;
        if (gui_window_valid(Make(bar, r.row, x))) right = x + info->w;
    }
}

// Unlike the left group, these keep the positions of their layout entries.
void gui_playback_btbar_create_transport(HWND bar) {
    for (const SheetCtrl& row : kTransport) Make(bar, row);
}

// Rebuilds the popup for the current output: the old menu goes first, then one item is added for
// each window count the output can show. If the popup cannot be created, the handle stays 0 and a
// click on the screens button does nothing.
void gui_playback_screens_menu_create(HWND bar) {
    if (g_playback_screens_menu) mg_DestroyMenu(g_playback_screens_menu);
    g_playback_screens_menu = 0;
    MenuItemInfo head{};
    head.typeData = const_cast<char*>("");
    const HMENU popup = mg_CreatePopupMenu(&head);
    if (!popup) return;
    for (int i = 0; i < kScreensRows; i++) {
        const ScreensRow& row = PlaybackScreensTable[i];
        // The check depends on g_CurOutput, so a menu built for one output may lack or offer the
        // wrong counts on another.
        if (!sc_check_split_mode_abi(row.windows, g_CurOutput)) continue;
        MenuItemInfo item{};
        item.type = MFT_MARKTEXT;
        item.state = 0;
        item.id = BTBAR_SCREENS_ITEM + row.windows;
        // Pictures go by the table row and not by the place in the menu, so a skipped row does not
        // shift the pictures of those after it.
        item.bmp1 = Bmp(BTB_SCREENS1 + 2 * i);
        item.bmp2 = Bmp(BTB_SCREENS1 + 2 * i + 1);
        item.typeData = const_cast<char*>(gui_res_caption(kSection, row.key));
        mg_InsertMenuItem(popup, i, TRUE, &item);
    }
    // A popup menu is made with a head item; stripping it gives the menu that mg_TrackPopupMenu
    // can show on its own.
    g_playback_screens_menu = StripPopupHead(popup);
}

void gui_playback_btbar_create_right(HWND bar) {
    for (const SheetCtrl& row : kRight) Make(bar, row);
    gui_playback_screens_menu_create(bar);
}

// Makes the time bar and gives it its tag and cursor colours, which need an existing control.
void gui_playback_btbar_create_timebar(HWND bar) {
    const HWND timebar = Make(bar, kTimeBar);
    if (!gui_window_valid(timebar)) return;
    SetWindowElementColorEx(timebar, WEC_FGC_TIMETAGTRACK_NORMAL, gui_look_pixel(COLOR_TIMEBAR_TAGS));
    mg_SendMessage(timebar, TRACKBAR_SETCURSORCOLOR, gui_look_pixel(COLOR_TIMEBAR_CURSOR), 0);
}

void gui_playback_btbar_create_info(HWND bar) {
    // Must agree with kLegendBk, where the normal group is the one made with the selected
    // background.
    g_playback_state.record_type = PLAY_RECORD_NORMAL;
    int widest = 0;
    // All three groups take the width of the longest caption, so they come out equally wide in any
    // language.
    for (const SheetCtrl& text : kLegendText) {
        const int w = TextWidth(gui_res_caption(kSection, text.key.name));
        if (w > widest) widest = w;
    }
    // The picture sizes are already known here although the pixels are read later, at the first
    // draw.
    const int swatch = static_cast<int>(Bmp(BTB_NORMAL_COLOR)->bmWidth);
    int swatchGap = 0, textGap = 0, first = 0;
    gui_res_rect(kSection, K::normal_color.name, &swatchGap, nullptr, nullptr, nullptr);
    gui_res_rect(kSection, K::normal_text.name, &textGap, nullptr, nullptr, nullptr);
    gui_res_rect(kSection, K::normal_bk.name, &first, nullptr, nullptr, nullptr);
    // Each group also keeps room for the custom group's "more" arrow at its
    // right end, so the arrow stands clear of the widest caption.
    const int arrow = static_cast<int>(Bmp(BTB_CUSTOM_MORE)->bmWidth);
    // With a swatch of 16, a text gap of 4, a swatch gap of 6, a widest caption of 50 and an arrow
    // of 12, a group is 16 + 8 + 6 + 50 + 12 = 92 wide. With the first group at 10 they start at
    // 10, 102 and 194 and end at 286.
    const int group = swatch + 2 * textGap + swatchGap + widest + arrow;
    for (int k = 0; k < 3; k++) {
        const int bkX = first + k * group;
        const int swatchX = bkX + swatchGap;
        int x, y, w, h;
        // The background spans the whole group width, so neighbouring groups touch and no dead
        // strip is left between them.
        if (gui_res_rect(kSection, kLegendBk[k].key.name, &x, &y, &w, &h)) Make(bar, kLegendBk[k], bkX, y, group, h);
        if (gui_res_rect(kSection, kLegendColour[k].key.name, &x, &y, &w, &h))
            Make(bar, kLegendColour[k], swatchX, y, swatch, h);
        // The small screen's legend row is 464 wide: its captions take the
        // small font there, so that the groups, Tags and its switch fit with
        // room between them.
        if (gui_res_rect(kSection, kLegendText[k].key.name, &x, &y, &w, &h))
            gui_use_small_screen_font(Make(bar, kLegendText[k], swatchX + swatch + x, y, widest, h));
    }
    const int groupsEnd = first + 3 * group;
    int x, y, w, h;
    // The arrow ends flush with the last group, in the example above at 286 - 12 = 274.
    // gui_playback_custom_click later reads this control's rect to tell a press on the arrow from
    // one on the rest of the group.
    if (gui_res_rect(kSection, kCustomMore.key.name, &x, &y, &w, &h))
        Make(bar, kCustomMore, groupsEnd - arrow, y);
    // The right-aligned "Tags" keeps the caption gap off its switch.
    int tipRight = groupsEnd;
    // The layout x is the gap after the groups. Without this entry tipRight stays at the end of
    // the groups and the switch moves up to them.
    if (gui_res_rect(kSection, kTagTip.key.name, &x, &y, &w, &h)) {
        gui_use_small_screen_font(Make(bar, kTagTip, groupsEnd + x, y, w, h));
        tipRight = groupsEnd + x + w + textGap;
    }
    CtrlResInfo* info = nullptr;
    if (GetCtrlResInfo(kSection, kTagSwitch.key.name, &info)) {
        const HWND button = Make(bar, kTagSwitch, tipRight);
        if (gui_window_valid(button)) mg_SendMessage(button, BUTTON_SETIMAGE, 0, reinterpret_cast<LPARAM>(Bmp(BTB_TAG_ON)));
        // Set along with the "on" picture, so the first press on the switch turns the tags off.
        g_playback_state.tags_shown = 1;
    }
    for (const SheetCtrl& row : kPeriods) Make(bar, row);
    gui_use_small_screen_font(gui_sheet_ctrl(bar, BTBAR_PERIODS_TIP));
    gui_playback_btbar_create_timebar(bar);
}

// Runs the groups from left to right, then the legend, which ends by making the time bar. The row
// setup comes last, when the controls exist.
void gui_playback_btbar_create(HWND bar) {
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
    // Full screen is left before the bars are switched, so the shifted controls are back in their
    // normal places while this bar is still the current one.
    const HWND page = gui_playback_btbar_page_of(bar);
    if (gui_playback_is_fullscreen(page)) gui_playback_fullscreen_exit(page);
    gui_playback_stop_all(page);
    // Both switches take g_play_mode as the mode being left. The callers therefore set g_play_mode
    // after this step; set earlier, old and new mode would be the same.
    gui_playback_sidebar_switch(g_play_mode, mode, page);
    gui_playback_btbar_switch(g_play_mode, mode, page);
}

}  // namespace

// Unlike the summary and multi switches this starts no playback; it resets the export file type
// and fills the file sidebar's type list.
void gui_playback_to_file_mode(HWND bar) {
    LeaveNormalMode(bar, PLAY_MODE_FILE);
    g_export_filetype = 0;
    gui_export_fill_filetype_combo(gui_playback_bar(gui_playback_btbar_page_of(bar), PLAYBACK_SIDEBAR_FILE), 16387);
    g_play_mode = PLAY_MODE_FILE;
}

void gui_playback_to_summary_mode(HWND bar) {
    LeaveNormalMode(bar, PLAY_MODE_SUMMARY);
    const HWND page = gui_playback_btbar_page_of(bar);
    gui_playback_summary_prepare(page);
    // The mode is set before the start call, which is meant to start the mode now current.
    g_play_mode = PLAY_MODE_SUMMARY;
    gui_playback_start_current_mode(page, 0);
}

// Follows the same order as the summary switch: leave the old mode, prepare the new one, set
// g_play_mode, start.
void gui_playback_to_multi_mode(HWND bar) {
    LeaveNormalMode(bar, PLAY_MODE_MULTI);
    const HWND page = gui_playback_btbar_page_of(bar);
    gui_playback_multi_prepare(page);
    g_play_mode = PLAY_MODE_MULTI;
    gui_playback_start_current_mode(page, 0);
}

// Turns cut mode on or off. Going in, it marks the current window's channel, shows the cut
// controls and keeps the play state in saved_play_state.
void gui_playback_cut_toggle(HWND bar) {
    PlaybackState& s = g_playback_state;
    // A negative index means no window is chosen; window 0 is used then. An index past the last
    // window marks nothing, but the mode still changes.
    const int window = s.current_window < 0 ? 0 : s.current_window;
    if (window < PLAYBACK_WINDOWS) {
        int& mark = s.cut_marks[window];
        // A mark holds the window's channel value, 0 for none. Window 2 with channel 5 gets mark
        // 5.
        mark = mark ? 0 : s.window_chans[window];
    }
    if (s.cut_mode) {
        // This clears the marks of all windows, so the flip above has a lasting effect just on the
        // way in.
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
    // Drawing modes 1 to 3 are ended first, so a mode change does not leave a half-drawn area on
    // the page.
    if (s.drawing_mode >= 1 && s.drawing_mode <= 3) gui_playback_draw_end(gui_playback_btbar_page_of(bar));
    // The cut button itself and its two companions are spared: ending here would clear the marks
    // they are about to use, and the toggle would then see cut mode off and begin it again.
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
    // Any transport button ends cut mode, which also drops the cut marks and hides the cut
    // buttons.
    if (s.cut_mode) gui_playback_cut_end(bar);
    switch (id) {
    case BTBAR_BACKWARD:
    case BTBAR_FORWARD: {
        // The skip has no back-end call: the time is read and nothing more.
        int64_t now = 0;
        gui_ctrl_send(bar, BTBAR_TIMEBAR, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&now));
        break;
    }
    case BTBAR_REVERSE_PAUSE:
    case BTBAR_PAUSE:
        // Both pause buttons share this step; it resets the speed index and leaves play_state as
        // it is.
        s.speed_index = PLAY_SPEED_NONE;
        break;
    case BTBAR_PLAY:
        gui_playback_play_resume(bar);
        break;
    default:  // reverse, slow and fast have no back-end call either
        break;
    }
}

// Handles the button clicks and the choices of the screens menu, which arrive through the same
// command path with ids above BTBAR_SCREENS_ITEM.
void gui_playback_btbar_on_right(HWND bar, int id, int code) {
    if (id == BTBAR_SCREENS && code == BUTTON_N_CLICKED) {
        const HWND button = gui_sheet_ctrl(bar, BTBAR_SCREENS);
        if (!gui_window_valid(button) || !g_playback_screens_menu) return;
        Rect r = WindowRect(button);
        // The button's rect is relative to the bar, while the menu is placed in screen
        // coordinates.
        mg_ClientToScreen(bar, &r.left, &r.top);
        // Bottom-aligned at the button's top-left corner, so the menu opens upwards from the bar.
        mg_TrackPopupMenu(g_playback_screens_menu, TPM_BOTTOMALIGN, r.left, r.top, bar);
    } else if (id == BTBAR_FULLSCR && code == BUTTON_N_CLICKED) {
        gui_playback_fullscreen_enter(bar);
    } else if (id == BTBAR_FULLSCR_EXIT && code == BUTTON_N_CLICKED) {
        // Leaving takes the page, while entering takes the bar.
        gui_playback_fullscreen_exit(gui_playback_btbar_page_of(bar));
    } else if (id > BTBAR_SCREENS_ITEM && id <= BTBAR_SCREENS_ITEM + 64) {
        // Ids in the range that match no row, such as an offset of 3, change nothing.
        for (const ScreensRow& row : PlaybackScreensTable)
            if (BTBAR_SCREENS_ITEM + row.windows == id) gui_playback_set_screen_count(bar, row.windows);
    }
}

// Opens the custom search when exactly one channel is checked; with none or several the page is
// sent a tip instead.
void gui_playback_custom_click(HWND bar) {
    const HWND page = gui_playback_btbar_page_of(bar);
    if (gui_playback_sidebar_chan_get_checked(gui_playback_bar(page, PLAYBACK_SIDEBAR), nullptr) != 1) {
        if (gui_window_valid(page))
            mg_SendNotifyMessage(page, MSG_PLAYBACK_RESULT, PLAYBACK_CODE_CUSTOM_TIP, PLAYBACK_RESULT_PLACEMENT);
        return;
    }
    Point cursor{};
    mg_GetCursorPos(&cursor);
    int x = cursor.x, y = cursor.y;
    // The cursor is in screen coordinates and the arrow's rect in the bar's, so the point is
    // converted before the two are compared.
    mg_ScreenToClient(bar, &x, &y);
    const Rect more = WindowRect(gui_sheet_ctrl(bar, BTBAR_CUSTOM_MORE));
    // With g_playback_custom[0] at 1 a click anywhere on the group opens it; at 0 the click has to
    // land on the arrow. Other values open nothing here.
    if (g_playback_custom[0] == 1 || (g_playback_custom[0] == 0 && PtInRectXY(&more, x, y)))
        gui_playback_custom_open(gui_sheet_ctrl(bar, BTBAR_CUSTOM_BK));
}

// Answers the time bar's own notices. The time is read first because the check for the end of the
// recording needs it.
void gui_playback_timebar_notify(HWND bar, int code) {
    const PlaybackState& s = g_playback_state;
    const HWND timebar = gui_sheet_ctrl(bar, BTBAR_TIMEBAR);
    int64_t now = 0;
    mg_SendMessage(timebar, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&now));
    switch (code) {
    case TRACKBAR_N_DRAGGED:
        gui_playback_timebar_refresh(bar, g_CurOutput, 1, 0);
        break;
    case TRACKBAR_N_VIEWMOVED: {
        const int w = s.current_window;
        // window_chans counts channels from 1 with 0 for an empty window, while the end check
        // counts from 0: a stored 5 is asked about as 4. The zero test must come first, or an
        // empty window would ask about channel -1.
        const bool ended = g_play_mode == PLAY_MODE_NORMAL && w >= 0 && w < PLAYBACK_WINDOWS &&
                           s.window_chans[w] != 0 && gui_playback_end_reached(s.window_chans[w] - 1, now) == 1;
        // The last argument is 1 after a move just when the end was reached; a drag passes 0 and a
        // zoom passes 1.
        gui_playback_timebar_refresh(bar, g_CurOutput, 1, ended ? 1 : 0);
        break;
    }
    case TRACKBAR_N_ZOOMED: {
        gui_playback_timebar_refresh(bar, g_CurOutput, 1, 1);
        const int zoom = static_cast<int>(mg_SendMessage(timebar, TRACKBAR_GETZOOM, 0, 0));
        if (zoom < 0) break;
        // Keeps the slider and its caption in step with a zoom made on the time bar itself. The
        // other direction, slider to time bar, is gui_playback_periods_changed.
        gui_ctrl_send(bar, BTBAR_PERIODS, TRACKBAR_SETPOS, static_cast<WPARAM>(zoom), 0);
        // Guards the table lookup: level 10 reads "period_1d", and a level of 16 or more keeps the
        // old caption.
        if (zoom < kPeriodRows) {
            const char* caption = gui_res_caption_found(kSection, PlaybackPeriodTable[zoom].key);
            if (caption) gui_ctrl_set_text(bar, BTBAR_PERIODS_TIP, caption);
        }
        break;
    }
    default:
        break;
    }
}

// Sorts notices by id range and notice code. A notice with another code than the one expected is
// dropped, except that the right group and the time bar judge the code themselves.
void gui_playback_btbar_on_command(HWND bar, WPARAM wParam) {
    const int id = gui_cmd_id(wParam), code = gui_cmd_code(wParam);
    if ((id >= BTBAR_FILE && id <= BTBAR_MULTI) || (id >= BTBAR_CUT && id <= BTBAR_CUT_EXPORT)) {
        if (code == BUTTON_N_CLICKED) OnLeft(bar, id);
    } else if (id >= BTBAR_BACKWARD && id <= BTBAR_FAST) {
        if (code == BUTTON_N_CLICKED) gui_playback_btbar_on_transport(bar, id);
    } else if ((id >= BTBAR_SCREENS && id <= BTBAR_FULLSCR_EXIT) ||
               (id > BTBAR_SCREENS_ITEM && id <= BTBAR_SCREENS_ITEM + 64)) {
        gui_playback_btbar_on_right(bar, id, code);
    } else if (id == BTBAR_CUSTOM_BK && code == STATIC_N_CLICKED) {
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

// Moves a control by dx and widens it by dw, relative to where it stands now. A control that does
// not exist is skipped, which lets callers walk whole id ranges.
void MoveBy(HWND ctrl, int dx, int dw) {
    if (!gui_window_valid(ctrl)) return;
    const Rect r = WindowRect(ctrl);
    mg_MoveWindow(ctrl, r.left + dx, r.top, r.right - r.left + dw, r.bottom - r.top, TRUE);
}

}  // namespace

namespace {

LRESULT OnCommand(HWND bar, const SheetCmd& cmd) {
    // Puts id and code back into one WPARAM, id in the low 16 bits and code above: id 5 with code
    // 1 becomes 0x10005. gui_playback_btbar_on_command then splits it again.
    gui_playback_btbar_on_command(bar, static_cast<WPARAM>(cmd.id) | static_cast<WPARAM>(cmd.code) << 16);
    return 0;
}

void OnErase(HWND bar, HDC hdc, const Rect* rect) { gui_playback_btbar_erase_bk(hdc, bar, rect); }

// The menu is not a child window of the bar, so it has to be destroyed by hand here.
void OnRelease(HWND) {
    if (g_playback_screens_menu) mg_DestroyMenu(g_playback_screens_menu);
    g_playback_screens_menu = 0;
}

// The pointer over the bar; the default procedure sees it after.
void OnPointer(HWND bar, UINT message, int x, int y, WPARAM) {
    if (message == MSG_MOUSEMOVE)
        gui_playback_btbar_hover(bar, static_cast<LPARAM>((static_cast<uint32_t>(y) & 0xFFFF) << 16 |
                                                          (static_cast<uint32_t>(x) & 0xFFFF)));
}

// A wheel turned over the periods' slider is the slider's alone: it steps
// the zoom, and the page's default handling never sees it.
LRESULT OnWheel(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    if (gui_ctrl_take_wheel(bar, BTBAR_PERIODS, message, wParam, lParam)) return 0;
    return DefaultPageProc(bar, message, wParam, lParam);
}
LRESULT OnWheelBack(HWND bar, WPARAM wParam, LPARAM lParam) { return OnWheel(bar, MSG_WHEELBACK, wParam, lParam); }
LRESULT OnWheelForward(HWND bar, WPARAM wParam, LPARAM lParam) {
    return OnWheel(bar, MSG_WHEELFORWARD, wParam, lParam);
}

// Redraws the time bar on the page's refresh message, with both refresh flags set.
LRESULT OnRefresh(HWND bar, WPARAM, LPARAM) {
    gui_playback_timebar_refresh(bar, g_CurOutput, 1, 1);
    return 0;
}

const SheetMessage kMessages[] = {
    {MSG_WHEELBACK, OnWheelBack}, {MSG_WHEELFORWARD, OnWheelForward}, {MSG_PAGE_REFRESH, OnRefresh}};

// The rows' painting.
void OnPaint(HWND bar, HDC hdc) {
    if (hdc) gui_playback_btbar_paint(hdc, bar);
}

// Every control's and the screen menu's notices go to the bar's command
// step, which tells them apart.
const SheetCommand kCommands[] = {
    {BTBAR_FILE, NOTIFY_ANY, OnCommand, BTBAR_SCREENS_ITEM + 64},
};

// Ties the steps above to the sheet. All commands go through the one kCommands range, so a control
// with an id outside it would never reach gui_playback_btbar_on_command.
const SheetDef kSheet = SheetDef(layout::playbackwin::tab_btbar, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_playback_btbar_bitmaps)
                            .load_bitmaps(gui_playback_btbar_load_bitmaps)
                            .commands(kCommands)
                            .create_controls(gui_playback_btbar_create)
                            .on_release(OnRelease)
                            .on_erase(OnErase)
                            .on_paint(OnPaint)
                            .on_pointer(OnPointer)
                            .messages(kMessages);

}  // namespace

LRESULT gui_playback_btbar_proc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, bar, message, wParam, lParam);
}

// Sizes now, pixels at the bar's first draw.
void gui_playback_btbar_load_bitmaps(void) { gui_sheet_load_pictures(kSheet); }

// Makes sure the pixels are read; the multi-channel bar draws from the same bitmap table.
void gui_playback_btbar_pictures_ready(void) { gui_sheet_pictures_ready(kSheet); }

// Swaps both pairs together: with playing set, pause and reverse are shown; without it, play and
// reverse-pause are.
void gui_playback_transport_show_playing(HWND bar, int playing) {
    gui_playback_btbar_show(bar, BTBAR_PLAY, !playing);
    gui_playback_btbar_show(bar, BTBAR_REVERSE_PAUSE, !playing);
    gui_playback_btbar_show(bar, BTBAR_PAUSE, playing);
    gui_playback_btbar_show(bar, BTBAR_REVERSE, playing);
}

// Shows both start buttons and hides both pauses, then writes the speed text for the current
// state.
void gui_playback_transport_reset(HWND bar) {
    gui_playback_btbar_show(bar, BTBAR_REVERSE, true);
    gui_playback_btbar_show(bar, BTBAR_PLAY, true);
    gui_playback_btbar_show(bar, BTBAR_REVERSE_PAUSE, false);
    gui_playback_btbar_show(bar, BTBAR_PAUSE, false);
    gui_playback_speed_show(BTBAR_SPEED, bar);
}

void gui_playback_speed_show(int id, HWND bar) {
    const HWND ctrl = gui_sheet_ctrl(bar, id);
    if (!gui_window_valid(ctrl)) return;
    const PlaybackState& s = g_playback_state;
    // Custom recordings in normal mode show 1x whatever speed_index holds, in line with
    // gui_playback_legend_select, which disables slow and fast for them.
    const int index =
        g_play_mode == PLAY_MODE_NORMAL && s.record_type == PLAY_RECORD_CUSTOM ? PLAY_SPEED_1X : s.speed_index;
    // Room for seven characters and the terminator, which the speed names must fit. If no name is
    // found the text is blanked.
    char name[8] = "";
    if (gui_playback_speed_name(index, name) != 0) name[0] = '\0';
    mg_SetWindowText(ctrl, name);
    Redraw(ctrl);
}

// Makes the button show the current window count. Nine windows is row 5, so it takes BTB_SCREENS1
// + 10 and its highlighted twin at + 11.
void gui_playback_screens_btn_update(HWND bar) {
    const HWND button = gui_sheet_ctrl(bar, BTBAR_SCREENS);
    if (!gui_window_valid(button)) return;
    // A count found in no row leaves the single-window picture.
    int picture = BTB_SCREENS1;
    for (int i = 0; i < kScreensRows; i++)
        if (PlaybackScreensTable[i].windows == g_playback_state.window_count) picture = BTB_SCREENS1 + 2 * i;
    mg_SendMessage(button, BUTTON_SETIMAGE, 0, reinterpret_cast<LPARAM>(Bmp(picture)));
    SetButtonBitmaps(button, Bmp(picture), Bmp(picture + 1));
    Redraw(button);
}

// Moves the selected background from the old record type to the new one. Types outside 1 to 3 have
// no background and are passed over, so an unset old type is allowed.
void gui_playback_legend_select(int oldType, HWND bar, int newType) {
    // Type 3 maps to BTBAR_NORMAL_BK + 2, so the three background ids must stay consecutive and in
    // the order of the record types.
    auto backOf = [](int type) { return type >= 1 && type <= 3 ? BTBAR_NORMAL_BK + type - 1 : 0; };
    const struct {
        int id;
        int picture;
    } changes[] = {{backOf(oldType), BTB_SWITCH}, {backOf(newType), BTB_SWITCH_SEL}};
    // The old one is changed first; if both types are the same, the group still ends up selected.
    for (const auto& change : changes) {
        const HWND bk = change.id ? gui_sheet_ctrl(bar, change.id) : HWND_INVALID;
        if (!gui_window_valid(bk)) continue;
        mg_SendMessage(bk, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(Bmp(change.picture)), 0);
        Redraw(bk);
    }
    gui_ctrl_enable(bar, BTBAR_SLOW, newType != PLAY_RECORD_CUSTOM);
    gui_ctrl_enable(bar, BTBAR_FAST, newType != PLAY_RECORD_CUSTOM);
}

void gui_playback_btbar_shift_transport(HWND bar, int dx) {
    for (int id = BTBAR_BACKWARD; id <= BTBAR_SPEED; id++) MoveBy(gui_sheet_ctrl(bar, id), dx, 0);
}

// Walks six ids from BTBAR_SCREENS on; ids without a control are skipped by MoveBy.
void gui_playback_btbar_shift_right(HWND bar, int dx) {
    for (int id = BTBAR_SCREENS; id <= BTBAR_SCREENS + 5; id++) MoveBy(gui_sheet_ctrl(bar, id), dx, 0);
}

// The period controls move while the time bar keeps its left edge and grows by dx, so both stay
// aligned with the bar's right end.
void gui_playback_btbar_shift_timebar(HWND bar, int dx) {
    for (int id : {BTBAR_PERIODS_TIP, BTBAR_PERIODS_BG, BTBAR_PERIODS}) MoveBy(gui_sheet_ctrl(bar, id), dx, 0);
    MoveBy(gui_sheet_ctrl(bar, BTBAR_TIMEBAR), 0, dx);
    // The stored rows have to follow the new width: gui_playback_tag_switch repaints by the first
    // one and would otherwise miss the added part.
    g_playback_rows[0].right += dx;
    g_playback_rows[1].right += dx;
}

// Stretches the bar over the whole page width and spreads its controls by the sidebar's width. The
// shifts are relative, so a second call without gui_playback_btbar_layout_normal in between would
// move them twice.
void gui_playback_btbar_layout_full(HWND side, HWND page, HWND bottom) {
    if (!gui_window_valid(bottom) || !gui_window_valid(page)) return;
    Rect client{}, bar = WindowRect(bottom);
    mg_GetClientRect(page, &client);
    const int height = bar.bottom - bar.top;
    mg_MoveWindow(bottom, 0, client.bottom - height, client.right, height, TRUE);
    const Rect s = WindowRect(side);
    const int d = s.right - s.left;
    const HWND barPage = gui_playback_bar(page, PLAYBACK_BTBAR);
    // With a sidebar 300 wide the transport moves 150, which keeps it centred, and the right group
    // and the time bar's right end move 300.
    gui_playback_btbar_shift_transport(barPage, d / 2);
    gui_playback_btbar_shift_right(barPage, d);
    gui_playback_btbar_shift_timebar(barPage, d);
}

void gui_playback_btbar_layout_normal(HWND side, HWND page, HWND bottom) {
    if (!gui_window_valid(bottom) || !gui_window_valid(page)) return;
    Rect client{}, bar = WindowRect(bottom);
    mg_GetClientRect(page, &client);
    const Rect s = WindowRect(side);
    const int d = s.right - s.left;
    const int height = bar.bottom - bar.top;
    mg_MoveWindow(bottom, s.right, client.bottom - height + 1, client.right - d, height, TRUE);
    const HWND barPage = gui_playback_bar(page, PLAYBACK_BTBAR);
    // Both divisions round towards zero, so an odd width returns exactly: 301 moved the controls
    // by 150 and brings them back by 150.
    gui_playback_btbar_shift_transport(barPage, -d / 2);
    gui_playback_btbar_shift_right(barPage, -d);
    gui_playback_btbar_shift_timebar(barPage, -d);
}

// Shows the cut buttons and the time bar's cut markers, highlights the cut button and has the
// video area repainted. It does not touch the marks; the caller sets those.
void gui_playback_cut_begin(HWND bar) {
    gui_playback_btbar_show(bar, BTBAR_CUT_TIME, true);
    gui_playback_btbar_show(bar, BTBAR_CUT_EXPORT, true);
    gui_ctrl_send(bar, BTBAR_TIMEBAR, TRACKBAR_SETCUTMODE, 0, 1);
    const HWND cut = gui_sheet_ctrl(bar, BTBAR_CUT);
    if (gui_window_valid(cut)) mg_SendMessage(cut, BUTTON_SETIMAGE, 0, reinterpret_cast<LPARAM>(Bmp(BTB_CUT_HI)));
    Redraw(cut);
    const HWND page = gui_playback_btbar_page_of(bar);
    Rect area{};
    gui_playback_video_area_rect(page, &area);
    if (gui_window_valid(page)) mg_InvalidateRect(page, &area, TRUE);
    g_playback_state.cut_mode = 1;
}

// Undoes gui_playback_cut_begin step by step and then forgets the marked channels, so the next cut
// starts with none.
void gui_playback_cut_end(HWND bar) {
    gui_playback_btbar_show(bar, BTBAR_CUT_TIME, false);
    gui_playback_btbar_show(bar, BTBAR_CUT_EXPORT, false);
    gui_ctrl_send(bar, BTBAR_TIMEBAR, TRACKBAR_SETCUTMODE, 0, 0);
    const HWND cut = gui_sheet_ctrl(bar, BTBAR_CUT);
    if (gui_window_valid(cut)) mg_SendMessage(cut, BUTTON_SETIMAGE, 0, reinterpret_cast<LPARAM>(Bmp(BTB_CUT)));
    Redraw(cut);
    const HWND page = gui_playback_btbar_page_of(bar);
    Rect area{};
    gui_playback_video_area_rect(page, &area);
    if (gui_window_valid(page)) mg_InvalidateRect(page, &area, TRUE);
    g_playback_state.cut_mode = 0;
    std::memset(g_playback_state.cut_marks, 0, sizeof g_playback_state.cut_marks);
}

void gui_playback_cuttime_at_button(HWND bar) {
    const HWND button = gui_sheet_ctrl(bar, BTBAR_CUT_TIME);
    if (!gui_window_valid(button)) return;
    Rect r = WindowRect(button);
    mg_ClientToScreen(bar, &r.left, &r.top);
    mg_ClientToScreen(bar, &r.right, &r.bottom);
    // The top-right corner of the button becomes the bottom-left corner of the input. The height
    // comes first in the argument list and x last.
    gui_playback_cuttime_open(r.top, bar, r.right);
}

// Exports the marked channels. It needs a ready folder and an idle DVD export before the request
// is made.
void gui_playback_cut_export(HWND bar) {
    int64_t start = 0, end = 0;
    const HWND timebar = gui_sheet_ctrl(bar, BTBAR_TIMEBAR);
    if (gui_window_valid(timebar))
        mg_SendMessage(timebar, TRACKBAR_GETCUTRANGE, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The folder choice is opened just when no folder is ready; a nonzero result ends the export
    // without a message.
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

// Starts playback from the stopped state; in any other play state a press on play does nothing
// here.
void gui_playback_play_resume(HWND bar) {
    if (g_playback_state.play_state == PLAY_STATE_STOPPED) gui_playback_start_current_mode(gui_playback_btbar_page_of(bar), 0);
}

void gui_playback_tag_switch(int id, HWND bar) {
    PlaybackState& s = g_playback_state;
    const HWND button = gui_sheet_ctrl(bar, id);
    s.tags_shown = s.tags_shown ? 0 : 1;
    if (gui_window_valid(button)) {
        mg_SendMessage(button, BUTTON_SETIMAGE, 0, reinterpret_cast<LPARAM>(Bmp(s.tags_shown ? BTB_TAG_ON : BTB_TAG_OFF)));
        Redraw(button);
    }
    // Tags are shown in the first row, so the second is left alone.
    if (gui_window_valid(bar)) mg_InvalidateRect(bar, &g_playback_rows[0], TRUE);
}

void gui_playback_periods_changed(HWND bar, WPARAM wParam) {
    const HWND periods = gui_sheet_ctrl(bar, BTBAR_PERIODS);
    const HWND timebar = gui_sheet_ctrl(bar, BTBAR_TIMEBAR);
    if (!gui_window_valid(periods) || !gui_window_valid(timebar)) return;
    // The low byte of the answer is taken as the level; the slider's range of 0 to 15 fits in it.
    const int position = static_cast<int>(mg_SendMessage(periods, TRACKBAR_GETPOS, 0, 0)) & 0xFF;
    mg_SendMessage(timebar, TRACKBAR_SETSCALE, static_cast<WPARAM>(position), 0);
}

// Clears the page down to the video and the bottom bar: buttons swapped, other bars hidden, then
// the layout, then the time bar's data. An invalid page leaves everything as it was.
void gui_playback_fullscreen_enter(HWND bar) {
    const HWND page = gui_playback_btbar_page_of(bar);
    if (!gui_window_valid(page)) return;
    gui_playback_btbar_show(bar, BTBAR_FULLSCR, false);
    gui_playback_btbar_show(bar, BTBAR_FULLSCR_EXIT, true);
    gui_allwin_topbar_hide(GetMainWindowHandle(page));
    gui_playback_bars_hide(page);
    const HWND side = gui_playback_sheet(page, PLAYBACK_SIDEBAR);
    const HWND bottom = gui_playback_sheet(page, PLAYBACK_BTBAR);
    // The bottom bar is placed before the thumbnail bar, whose layout is given the bottom bar's
    // window.
    gui_playback_btbar_layout_full(side, page, bottom);
    gui_thumbbar_layout_full(bottom, page, gui_playback_sheet(page, PLAYBACK_THUMBBAR));
    // Comes after the layout, because that step has just widened the time bar; the refresh that
    // follows then draws at the new width.
    gui_playback_timemaps_alloc_for_bar(page);
    gui_playback_timebar_refresh(bar, g_CurOutput, 1, 1);
}

// Changes how many windows play at once and brings the sidebar, the screens button and the time
// bar into line. While playback is stopped the choice is ignored.
void gui_playback_set_screen_count(HWND bar, int n) {
    PlaybackState& s = g_playback_state;
    if (s.play_state == PLAY_STATE_STOPPED) return;
    const HWND page = gui_playback_btbar_page_of(bar);
    // Drawing and cut mode are ended before the count changes, since cut marks are kept per window
    // and would no longer fit the new arrangement.
    if (s.drawing_mode >= 1 && s.drawing_mode <= 3) gui_playback_draw_end(page);
    if (s.cut_mode) gui_playback_cut_end(bar);
    Rect area{};
    gui_playback_video_area_rect(page, &area);
    if (gui_window_valid(page)) mg_InvalidateRect(page, &area, TRUE);
    gui_playback_set_window_count(n);
    const HWND sidebar = gui_playback_bar(page, PLAYBACK_SIDEBAR);
    gui_playback_sidebar_calendar_refresh(sidebar);
    // Read after the new count is set, so the checks follow the channels the windows hold from
    // then on.
    gui_playback_sidebar_chan_set_checks(sidebar, s.window_chans);
    s.current_window = 0;
    // The list counts from 0: channel 5 in the first window highlights entry 4, and an empty
    // window passes -1.
    gui_playback_sidebar_chan_hilight(sidebar, s.window_chans[0] - 1);
    gui_playback_screens_btn_update(bar);
    gui_playback_timebar_refresh(bar, g_CurOutput, 1, 1);
}

// Works out the info row and the control row from the layout, each as wide as the bar is now, so
// full screen is covered too.
void gui_playback_btbar_erase_rows(HWND bar, Rect rows[2]) {
    Rect client{};
    mg_GetClientRect(bar, &client);
    const SheetKey* keys[] = {&K::info_area, &K::control_area};
    for (int i = 0; i < 2; i++) {
        int x, y, h;
        rows[i] = Rect{};
        // With x 0, y 40 and h 60 in a client 1000 wide the row is 0, 40, 1000, 100. A row without
        // a layout entry stays empty.
        if (gui_res_rect(kSection, keys[i]->name, &x, &y, nullptr, &h))
            rows[i] = Rect{x, y, x + (client.right - client.left), y + h};
    }
}

// Fills each row in its own colour, in the order that gui_playback_btbar_erase_rows returns them,
// so colours and rows must keep the same order.
void gui_playback_btbar_erase_bk(HDC hdc, HWND bar, const Rect* rect) {
    const bool own = !hdc;
    if (own) hdc = GetClientDC(bar);
    if (!hdc) return;
    // The rect is used as the bar's own coordinates, without the screen conversion that
    // gui_dialog_erase_bk makes.
    if (rect) IncludeClipRect(hdc, rect);
    Rect rows[2];
    gui_playback_btbar_erase_rows(bar, rows);
    const LookColor colours[] = {COLOR_BAR_INFO, COLOR_BAR};
    for (int i = 0; i < 2; i++) {
        if (mg_IsRectEmpty(&rows[i])) continue;  // a row the layout does not have
        SetBrushColor(hdc, gui_look_pixel(colours[i]));
        FillBox(hdc, rows[i].left, rows[i].top, rows[i].right - rows[i].left, rows[i].bottom - rows[i].top);
    }
    // A DC passed in belongs to the caller and is not released.
    if (own) mg_ReleaseDC(hdc);
}

// Fills in the control row's colour alone, without the split into two rows.
void gui_playback_bar_fill(HDC hdc, const Rect* rect, HWND bar) {
    gui_look_fill(hdc, rect, bar, COLOR_BAR);
}
