// The multi-channel mode's bottom bar: its controls, commands, time bar
// notifications and the painting of its two record rows.
#include "app/playback/playback_btbar_multi.h"

#include <algorithm>
#include <initializer_list>

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_bar_steps.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_page.h"
#include "app/playback/playback_sidebar_multi.h"
#include "app/playback/playback_starts.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_time_maps.h"
#include "app/playback/playback_timebar_rows.h"
#include "button.h"
#include "dc.h"
#include "element_colors.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "resource.h"
#include "static.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using K = layout::playback_btbar_multi;
constexpr const char* kSection = K::SECTION;
// The highest zoom level. It sizes kPeriodKeys, ends the range of the zoom slider and guards the
// caption lookup in gui_playback_multi_timebar_notify, so the three stay in step.
constexpr int kLastZoom = 15;

// The zoom periods by zoom level; their captions are the normal bar's.
constexpr const char* kPeriodKeys[kLastZoom + 1] = {
    "period_5m", "period_10m", "period_20m", "period_1h", "period_2h",  "period_4h", "period_8h", "period_12h",
    "period_16h", "period_20h", "period_1d", "period_2d", "period_4d", "period_1w", "period_2w", "period_4w",
};

// The bar's pictures are the normal bar's. A button: its picture as normal
// and pressed face, the highlighted twin under the pointer; the play and
// pause buttons over the play circle.
constexpr SheetFaces Faces(int normal, int back = -1) {
    // The casts are needed because braces refuse to narrow an int parameter to int8_t; the bitmap
    // numbers stay below 68, so they fit. Faces(BTB_PLAY, BTB_PLAYCIRCLE) gives 23, 24, 23 with 31
    // behind, and the default back of -1 means no picture behind.
    return {static_cast<int8_t>(normal), static_cast<int8_t>(normal + 1), static_cast<int8_t>(normal),
            static_cast<int8_t>(back)};
}
// These buttons have no highlighted twin, hence the -1 in the hover place. Their captions come on
// top of one shared face, so the three counts differ only in text.
constexpr SheetFaces kCountFaces{BTB_MULTI_BK, -1, BTB_MULTI_BK_DIS};

// The face numbers index g_playback_btbar_bitmaps, the normal bar's array, so a change to the
// BtbarBitmap order reaches this bar as well. The create step walks the table from top to bottom,
// which puts periods_bg in place before the slider that stands on it.
const SheetCtrl kRows[] = {
    // the left group
    {K::l_back, BTBAR_BACK, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_BACK)},
    {K::l_cut, BTBAR_CUT, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_CUT)},
    {K::l_cut_time, BTBAR_CUT_TIME, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, Faces(BTB_CUT_TIME)},
    {K::l_cut_export, BTBAR_CUT_EXPORT, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, Faces(BTB_CUT_EXPORT)},
    {K::l_divider, BTBAR_DIVIDER, "static", ST_PICTURE_REAL, EX_TRANSPARENT, LOOK_PLAIN, {BTB_DIVIDER}},
    // the transport
    {K::m_backward, BTBAR_BACKWARD, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_BACKWARD)},
    {K::m_forward, BTBAR_FORWARD, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_FORWARD)},
    {K::m_reverse, BTBAR_REVERSE, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_REVERSE)},
    {K::m_reverse_pause, BTBAR_REVERSE_PAUSE, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN,
     Faces(BTB_REVERSE_PAUSE)},
    {K::m_play, BTBAR_PLAY, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_PLAY, BTB_PLAYCIRCLE)},
    {K::m_pause, BTBAR_PAUSE, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, Faces(BTB_PAUSE, BTB_PLAYCIRCLE)},
    {K::m_slow, BTBAR_SLOW, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_SLOW)},
    {K::m_fast, BTBAR_FAST, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BTB_FAST)},
    {K::m_speed, BTBAR_SPEED, "static", ST_TEXT_CENTRED_LINE, EX_TRANSPARENT, LOOK_BAR_SPEED},
    // the window counts
    {K::r_multi_4, BTBAR_MULTI_4, "button", ST_FACE_BUTTON, EX_NONE, LOOK_CHOSEN_ON_ACCENT, kCountFaces},
    {K::r_multi_9, BTBAR_MULTI_9, "button", ST_FACE_BUTTON, EX_NONE, LOOK_CHOSEN_ON_ACCENT, kCountFaces},
    {K::r_multi_16, BTBAR_MULTI_16, "button", ST_FACE_BUTTON, EX_NONE, LOOK_CHOSEN_ON_ACCENT, kCountFaces},
    // tags and zoom
    {K::tag_tip, BTBAR_TAG_TIP, "static", ST_TEXT_RIGHT_LINE, EX_TRANSPARENT, LOOK_BAR_TEXT},
    {K::tag_switch, BTBAR_TAG_SWITCH, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, {BTB_TAG_ON}},
    {K::periods_tip, BTBAR_PERIODS_TIP, "static", ST_TEXT_RIGHT, EX_TRANSPARENT, LOOK_BAR_TEXT},
    // The slider stands on it: the pointer goes through to the slider.
    gui_backdrop({K::periods_bg, BTBAR_PERIODS_BG, "static", ST_PICTURE, EX_TRANSPARENT, LOOK_PLAIN, {BTB_PERIODS_BK}}),
    {K::periods, BTBAR_PERIODS, "trackbar", ST_SLIDER, EX_TRANSPARENT, LOOK_PLAIN, {}, {0, kLastZoom}, -1, true},
    gui_field(K::progress, BTBAR_TIMEBAR, "trackbar", ST_TIMEBAR, EX_TIMEBAR),
};

// Fetches the visible time range through the two pointers. Both are zeroed first, so they are
// defined even when the result is false. True means only that the time bar exists, not that the
// range is non-empty; users of the range still have to check that.
bool Span(HWND bar, int64_t* start, int64_t* end) {
    *start = *end = 0;
    const HWND timebar = gui_sheet_ctrl(bar, BTBAR_TIMEBAR);
    if (!gui_window_valid(timebar)) return false;
    mg_SendMessage(timebar, TRACKBAR_GETVIEWRANGE, reinterpret_cast<WPARAM>(start), reinterpret_cast<LPARAM>(end));
    return true;
}

// The slice of map B for s0..s1 on row, placed by the visible span t0..t1.
void PaintSlice(HDC hdc, const Rect& row, int64_t s0, int64_t s1, int64_t t0, int64_t t1) {
    // Drops a slice that clipping has left empty, and a view without length, which would otherwise
    // divide by zero below.
    if (s0 >= s1 || t1 <= t0) return;
    int count = 0;
    uint8_t* bytes = nullptr;
    gui_playback_timemap_span(0, s0, s1, &count, &bytes);
    const int64_t width = row.right - row.left;
    // Only the left edge is computed; s1 reaches the painter just through the bytes fetched for
    // the span. With a row from 100 to 1100, a view of 3600..7200 and s0 = 4500, the edge is 100 +
    // 900 * 1000 / 3600 = 350. Multiplying before dividing keeps the precision, and the 64-bit
    // width keeps the product from overflowing an int.
    const Rect at{static_cast<int>(row.left + (s0 - t0) * width / (t1 - t0)), row.top, row.right, row.bottom};
    gui_playback_paint_map(&at, hdc, count, bytes);
}

void ReadTime(HWND bar) {
    int64_t now = 0;
    gui_ctrl_send(bar, BTBAR_TIMEBAR, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&now));
}

void CutToggle(HWND bar) {
    PlaybackState& s = g_playback_state;
    if (s.cut_mode) {
        gui_playback_cut_end(bar);
        return;
    }
    gui_playback_cut_begin(bar);
    // Saved after gui_playback_cut_begin has returned, so what is kept is the play state as that
    // step leaves it.
    s.saved_play_state = s.play_state;
    s.speed_index = PLAY_SPEED_NONE;
}

}  // namespace

// Makes the controls, then adjusts those that need more than their table row gives: small-screen
// fonts, the tag flag and the time bar's colours and scale.
void gui_playback_btbar_multi_create(HWND bar) {
    for (const SheetCtrl& row : kRows) gui_sheet_create_row(bar, row, g_playback_btbar_bitmaps);
    // The small screen's counts share a 464-pixel row: their captions take
    // the small font there, clear of their faces' edges.
    // So do the tags' and the zoom's captions, as on the normal bar.
    const int smallFont[] = {BTBAR_MULTI_4, BTBAR_MULTI_9, BTBAR_MULTI_16, BTBAR_TAG_TIP, BTBAR_PERIODS_TIP};
    for (const int id : smallFont) gui_use_small_screen_font(gui_sheet_ctrl(bar, id));
    // The tag switch is created with its "on" picture, so the shared flag has to say the same; it
    // also decides whether a moved time bar reloads the tags.
    if (gui_window_valid(gui_sheet_ctrl(bar, BTBAR_TAG_SWITCH))) g_playback_state.tags_shown = 1;
    const HWND timebar = gui_sheet_ctrl(bar, BTBAR_TIMEBAR);
    // Everything below sets up the time bar alone, so without one there is nothing left to do.
    if (!gui_window_valid(timebar)) return;
    SetWindowElementColorEx(timebar, WEC_FGC_TIMETAGTRACK_NORMAL, gui_look_pixel(COLOR_TIMEBAR_TAGS));
    mg_SendMessage(timebar, TRACKBAR_SETCURSORCOLOR, gui_look_pixel(COLOR_TIMEBAR_CURSOR), 0);
    mg_SendMessage(timebar, TRACKBAR_SETSCALE, 0, 0);
    // The zoom again once every control stands: the rows are laid out then.
    mg_SendMessage(timebar, TRACKBAR_SETSCALE, 0, 0);
}

// Both sliders are handled before the click test, since their notifications carry trackbar codes
// and would be dropped by it. Everything past that test is a plain button click.
void gui_playback_btbar_multi_on_command(HWND bar, WPARAM wParam) {
    const int id = gui_cmd_id(wParam), code = gui_cmd_code(wParam);
    if (id == BTBAR_TIMEBAR) {
        gui_playback_multi_timebar_notify(bar, code);
        return;
    }
    if (id == BTBAR_PERIODS) {
        if (code == TRACKBAR_N_CHANGED) gui_playback_periods_changed(bar, wParam);
        return;
    }
    if (code != BUTTON_N_CLICKED) return;
    PlaybackState& s = g_playback_state;
    switch (id) {
    case BTBAR_BACK: gui_playback_multi_to_normal(gui_playback_btbar_page_of(bar)); break;
    case BTBAR_CUT: CutToggle(bar); break;
    case BTBAR_CUT_TIME: gui_playback_cuttime_at_button(bar); break;
    case BTBAR_CUT_EXPORT: gui_playback_cut_export(bar); break;
    case BTBAR_BACKWARD:
    case BTBAR_FORWARD: ReadTime(bar); break;  // the skip has no back-end call
    case BTBAR_REVERSE_PAUSE:
    case BTBAR_PAUSE: s.speed_index = PLAY_SPEED_NONE; break;
    case BTBAR_PLAY: gui_playback_play_resume(bar); break;
    case BTBAR_MULTI_4:
    case BTBAR_MULTI_9:
    case BTBAR_MULTI_16: gui_playback_multi_set_count(bar, id); break;
    case BTBAR_TAG_SWITCH: gui_playback_tag_switch(id, bar); break;
    default: break;  // reverse, slow and fast have no back-end call
    }
}

// Playback stops first, while g_play_mode still names the mode being left. The two switches also
// need that old value, and the start needs the new one, so the assignment has to stay between
// them.
void gui_playback_multi_to_normal(HWND page) {
    gui_playback_stop_all(page);
    gui_playback_sidebar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
    gui_playback_btbar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
    g_play_mode = PLAY_MODE_NORMAL;
    gui_playback_start_current_mode(page, 1);
}

// The chosen count is kept nowhere but in the buttons: the chosen one is disabled and the other
// two enabled, and gui_playback_multi_count reads it back from there. A disabled button also takes
// no second click. The buttons are set before playback restarts, so a count asked for during the
// start is already the new one.
void gui_playback_multi_set_count(HWND bar, int id) {
    for (int other : {BTBAR_MULTI_4, BTBAR_MULTI_9, BTBAR_MULTI_16}) {
        gui_ctrl_send(bar, other, MSG_ENABLE, other == id ? 0 : 1, 0);
    }
    const HWND page = gui_playback_btbar_page_of(bar);
    gui_playback_stop_all(page);
    gui_playback_start_current_mode(page, 0);
}

// A release only reads the time. Dragging, zooming and moving the view all change the visible
// range, so they share the refresh after the switch; other codes end here.
void gui_playback_multi_timebar_notify(HWND bar, int code) {
    switch (code) {
    case TRACKBAR_N_RELEASED:
        ReadTime(bar);
        return;
    case TRACKBAR_N_DRAGGED:
    case TRACKBAR_N_ZOOMED:
    case TRACKBAR_N_VIEWMOVED:
        break;
    default:
        return;
    }
    // Only a zoom forces the refresh. The map is renewed before the rows are invalidated, so the
    // repaint finds the new data.
    gui_playback_multi_refresh_map(bar, g_CurOutput, code == TRACKBAR_N_ZOOMED ? 1 : 0);
    if (g_playback_state.tags_shown) gui_playback_tags_reload(bar);
    gui_playback_multi_invalidate_rows(bar, 1);
    if (code != TRACKBAR_N_ZOOMED) return;
    const int zoom = static_cast<int>(mg_SendMessage(gui_sheet_ctrl(bar, BTBAR_TIMEBAR), TRACKBAR_GETZOOM, 0, 0));
    // A negative answer is no zoom level: the slider and its caption keep their last state.
    if (zoom < 0) return;
    gui_ctrl_send(bar, BTBAR_PERIODS, TRACKBAR_SETPOS, static_cast<WPARAM>(zoom), 0);
    // The slider is given the level in any case, but the table ends at kLastZoom, so a higher
    // level must not index it. Level 3, for example, finds "period_1h"; when the resource has no
    // such caption the old text stays.
    if (zoom <= kLastZoom) {
        const char* caption = gui_res_caption_found("playback_btbar", kPeriodKeys[zoom]);
        if (caption) gui_ctrl_set_text(bar, BTBAR_PERIODS_TIP, caption);
    }
}

// Fills the two background rows. A null hdc makes it take a client DC of its own, and only that
// one is released at the end; a DC passed in stays the caller's. A null rect means no clipping.
void gui_playback_btbar_multi_erase_bk(HDC hdc, HWND bar, const Rect* rect) {
    const bool own = !hdc;
    if (own) hdc = GetClientDC(bar);
    if (!hdc) return;
    if (rect) IncludeClipRect(hdc, rect);
    Rect client{};
    mg_GetClientRect(bar, &client);
    const struct {
        const SheetKey& key;
        LookColor colour;
    } rows[] = {{K::info_area, COLOR_BAR_INFO}, {K::control_area, COLOR_BAR}};
    for (const auto& row : rows) {
        int x, y, h;
        // The width is not asked for, because each row is filled across the client width whatever
        // the layout says. A row absent from the layout is skipped.
        if (!gui_res_rect(kSection, row.key.name, &x, &y, nullptr, &h)) continue;
        SetBrushColor(hdc, gui_look_pixel(row.colour));
        FillBox(hdc, x, y, client.right - client.left, h);
    }
    if (own) mg_ReleaseDC(hdc);
}

// The rows are filled first, so they show as empty tracks even when there is no time bar to give a
// range. Row 1 then takes the cut span, row 0 the current window's segment, and the tags come
// last, over the maps.
void gui_playback_btbar_multi_paint(HWND bar, HDC hdc) {
    SetBrushColor(hdc, gui_look_pixel(COLOR_BAR_ROWS));
    for (const Rect& row : g_playback_rows) {
        if (row.right > row.left && row.bottom > row.top)
            FillBox(hdc, row.left, row.top, row.right - row.left, row.bottom - row.top);
    }
    int64_t t0 = 0, t1 = 0;
    if (!Span(bar, &t0, &t1)) return;
    const PlaybackState& s = g_playback_state;
    // Clips the span to the view: a cut of 100..500 seen through 200..400 leaves 200..400. Spans
    // that do not overlap give s0 >= s1, which PaintSlice discards.
    int64_t s0 = std::max(s.cut_span[0], t0), s1 = std::min(s.cut_span[1], t1);
    PaintSlice(hdc, g_playback_rows[1], s0, s1, t0, t1);
    const int w = s.current_window;
    // With current_window outside the segments, s0 and s1 keep the cut span from above, so row 0
    // and the tags are then drawn for that span.
    if (w >= 0 && w < PLAYBACK_SEGMENTS) {
        s0 = std::max<int64_t>(s.segments[w].start, t0);
        s1 = std::min<int64_t>(s.segments[w].end, t1);
    }
    PaintSlice(hdc, g_playback_rows[0], s0, s1, t0, t1);
    gui_playback_paint_tags(hdc, s0, s1, t0, t1);
}

namespace {

// Packs id and code back into one wParam, the form that gui_playback_btbar_multi_on_command takes
// apart and hands on to gui_playback_periods_changed. Id 16446 with code 2 becomes 0x0002403E; the
// ids must fit in the low 16 bits.
LRESULT OnCommand(HWND bar, const SheetCmd& cmd) {
    gui_playback_btbar_multi_on_command(bar, static_cast<WPARAM>(cmd.id) | static_cast<WPARAM>(cmd.code) << 16);
    return 0;
}

// The normal bar's pictures, which this bar's buttons show, may wait for
// their first draw still.
void OnErase(HWND bar, HDC hdc, const Rect* rect) {
    gui_playback_btbar_pictures_ready();
    gui_playback_btbar_multi_erase_bk(hdc, bar, rect);
}

void OnPaint(HWND bar, HDC hdc) {
    gui_playback_btbar_pictures_ready();
    // The painter needs a DC for its fills, so a call without one only gets the pictures ready.
    if (hdc) gui_playback_btbar_multi_paint(bar, hdc);
}

// Every control's notices go to the bar's command step, which tells them apart.
const SheetCommand kCommands[] = {
    {BTBAR_FILE, NOTIFY_ANY, OnCommand, BTBAR_TIMEBAR},
};

// Unlike the file bar, this sheet names no bitmaps of its own, as the create step uses the normal
// bar's, and it has an erase step instead of a single fill because its background has two colours.
const SheetDef kSheet = SheetDef(layout::playbackwin::tab_btbar_multi, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .create_controls(gui_playback_btbar_multi_create)
                            .on_erase(OnErase)
                            .on_paint(OnPaint);

}  // namespace

LRESULT gui_playback_btbar_multi_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

// Works the count out from which button is disabled, as gui_playback_multi_set_count leaves them:
// 16 disabled gives 16; otherwise 9 still enabled gives 4, and 9 disabled gives 9. A missing
// button counts as disabled, so a bar without its buttons reports 16. With all three enabled the
// answer is 4. The count pointer may be null.
int gui_playback_multi_count(HWND bar, int* count) {
    const auto enabled = [bar](int id) {
        const HWND button = gui_sheet_ctrl(bar, id);
        return gui_window_valid(button) && mg_IsWindowEnabled(button);
    };
    int n = 9;
    if (!enabled(BTBAR_MULTI_16)) n = 16;
    else if (enabled(BTBAR_MULTI_9)) n = 4;
    if (count) *count = n;
    return n;
}

// Asks for the record map of the visible range, for one output and the single channel chosen in
// the multi-channel side bar. Without a time bar there is no range, and nothing is requested.
void gui_playback_multi_refresh_map(HWND bar, int output, int force) {
    int64_t start = 0, end = 0;
    if (!Span(bar, &start, &end)) return;
    // The braces zero the whole record, so the channel entries after the first, which is the only
    // one filled in, hold 0.
    TimeBarRefresh record{};
    record.output = output;
    const HWND page = gui_playback_btbar_page_of(bar);
    gui_playback_sidebar_multi_chan_get(gui_playback_bar(page, PLAYBACK_SIDEBAR_MULTI), &record.channels[0]);
    record.start = start;
    record.end = end;
    record.map_a = 0;
    record.merge = 0;
    gui_playback_timemap_refresh(&record, end - start, force, nullptr);
}

// Row 0 is always invalidated, row 1 only for a nonzero rowB. FALSE leaves out the background
// erase: gui_playback_btbar_multi_paint fills both rows itself before drawing on them.
void gui_playback_multi_invalidate_rows(HWND bar, int rowB) {
    if (!gui_window_valid(bar)) return;
    mg_InvalidateRect(bar, &g_playback_rows[0], FALSE);
    if (rowB) mg_InvalidateRect(bar, &g_playback_rows[1], FALSE);
}
