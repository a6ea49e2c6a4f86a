// The time bar's record rows.
#include "app/playback/playback_timebar_rows.h"

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet_looks.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_time_maps.h"
#include "app/playback/tag_add_dialog.h"
#include "app/playback/thumbnail_bar.h"
#include "dc.h"
#include "message.h"
#include "timer.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "paint.h"

// Fills the two strips of the time bar with recorded spans and tags, keeps the maps behind them
// current, and turns pointer moves over them into the thumbnail bar's popup, hover and hiding.
// gui_playback_btbar_init_rows has to run first: painting, invalidating and hit testing all read
// the rectangles it stores here. A refresh goes from the tags to map A, then map B, then
// invalidates the rows. The paint that follows asks the time bar for its view range again, so it
// draws the range in view at that moment.
Rect g_playback_rows[2];
Point g_playback_hover_pt;

namespace {

// A tick is a tenth of a second here: 5 make the half second and 30 the three seconds given with
// the timer ids.
constexpr int kPopupTicks = 5;
constexpr int kHideTicks = 30;

HWND TimeBar(HWND bar) { return gui_sheet_ctrl(bar, BTBAR_TIMEBAR); }

// Both ends are zeroed before the check, so a missing time bar leaves the caller an empty span
// 0..0 beside the false result.
bool Span(HWND bar, int64_t* start, int64_t* end) {
    *start = *end = 0;
    const HWND timebar = TimeBar(bar);
    if (!gui_window_valid(timebar)) return false;
    mg_SendMessage(timebar, TRACKBAR_GETVIEWRANGE, reinterpret_cast<WPARAM>(start), reinterpret_cast<LPARAM>(end));
    return true;
}

void Fill(HDC hdc, const Rect& r, LookColor colour) {
    // Empty or inverted boxes are dropped here, so callers may pass a run without checking its
    // size.
    if (r.right <= r.left || r.bottom <= r.top) return;
    SetBrushColor(hdc, gui_look_pixel(colour));
    FillBox(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

void gui_playback_btbar_init_rows(HWND bar) {
    const HWND timebar = TimeBar(bar);
    if (!gui_window_valid(timebar)) return;
    mg_SendMessage(timebar, TRACKBAR_SETSCALE, 10, 0);
    mg_SendMessage(timebar, TRACKBAR_GETTRACKROWS, reinterpret_cast<WPARAM>(&g_playback_rows[0]),
                   reinterpret_cast<LPARAM>(&g_playback_rows[1]));
    Rect at{};
    mg_GetWindowRect(timebar, &at);
    // The time bar reports the rows relative to itself. Adding its own position moves them into
    // the bottom bar's coordinates: a row at left 5 in a time bar at left 40 ends at 45.
    for (Rect& row : g_playback_rows) {
        row.left += at.left, row.right += at.left;
        row.top += at.top, row.bottom += at.top;
    }
}

void gui_playback_tags_reload(HWND bar) {
    const PlaybackState& s = g_playback_state;
    // Window channels count from 1, with 0 for none, while the loader counts from 0. A window
    // holding 3 loads channel 2; an unsuitable window or another play mode passes -1.
    int channel = 0;
    if (g_play_mode == PLAY_MODE_NORMAL && s.current_window >= 0 && s.current_window < PLAYBACK_WINDOWS)
        channel = s.window_chans[s.current_window];
    else if (g_play_mode == PLAY_MODE_MULTI)
        channel = s.window_chans[0];
    gui_playback_tags_load(channel - 1);
}

int gui_playback_timebar_refresh_maps(HWND bar, int* rowA, int output, int* rowB, int force) {
    if (!rowA || !rowB || (!*rowA && !*rowB)) return -1;
    int64_t start = 0, end = 0;
    if (!Span(bar, &start, &end)) return 0;
    // The margin equals the visible span, so it grows and shrinks with the zoom of the time bar.
    const int64_t margin = end - start;
    if (*rowA) {
        TimeBarRefresh record{};
        record.output = output;
        // The record counts channels from 1, so a window without a channel (-1) becomes 0.
        record.channels[0] = gui_playback_window_chan(-1, g_playback_state.current_window, g_play_mode) + 1;
        record.start = start;
        record.end = end;
        record.map_a = 1;
        record.merge = 1;
        // A reference to the live cache, so the comparison has to come before the refresh, which
        // may move the cached span. With 100..400 cached, a view of 90..300 counts as rebuilt
        // because 90 lies before 100.
        const TimeBarMap& a = g_playback_state.map_a;
        // Row A changes when its map is rebuilt: forced, or the span left
        // the cached one.
        const bool rebuilt = force || start < a.span_start || end > a.span_end;
        if (gui_playback_timemap_refresh(&record, margin, force, nullptr) == 0 && rebuilt) {
            *rowB = 1;
            // Row B is then rebuilt as well, even if its own cache would still cover the span. A
            // failed refresh of map A leaves both flags as the caller set them.
            force = 1;
        }
    }
    if (*rowB) {
        TimeBarRefresh record{};
        record.output = output;
        const HWND page = gui_playback_page_find();
        gui_playback_sidebar_chan_get_checked(gui_playback_bar(page, PLAYBACK_SIDEBAR), record.channels);
        record.start = start;
        record.end = end;
        record.map_a = 0;
        record.merge = 1;
        gui_playback_timemap_refresh(&record, margin, force, nullptr);
    }
    return 0;
}

void gui_playback_timebar_invalidate_rows(HWND bar, int rowA, int rowB) {
    if (!gui_window_valid(bar)) return;
    // No erase is requested, because gui_playback_btbar_paint fills each row with its background
    // before drawing on it.
    if (rowA) mg_InvalidateRect(bar, &g_playback_rows[0], FALSE);
    if (rowB) mg_InvalidateRect(bar, &g_playback_rows[1], FALSE);
}

void gui_playback_timebar_refresh(HWND bar, int output, int rowB, int force) {
    if (g_playback_state.tags_shown) gui_playback_tags_reload(bar);
    int a = 1, b = rowB;
    gui_playback_timebar_refresh_maps(bar, &a, output, &b, force);
    // Row A is redrawn even when its map stayed the same, since the tags lie on it. b may have
    // been raised by the map refresh.
    gui_playback_timebar_invalidate_rows(bar, 1, b);
}

void gui_playback_paint_map(const Rect* row, HDC hdc, int count, const uint8_t* bytes) {
    if (count <= 0 || !bytes || !row) return;
    // Each byte is one pixel column from row->left. With left 100, the bytes 1 1 0 2 give a box
    // 100..102 and an event box 103..104; the 0 leaves the background showing.
    for (int i = 0; i < count;) {
        int k = 1;
        while (i + k < count && bytes[i + k] == bytes[i]) k++;
        const Rect run{row->left + i, row->top, row->left + i + k, row->bottom};
        if (bytes[i] == 1) Fill(hdc, run, COLOR_TIMEBAR_CURSOR);
        else if (bytes[i] == 2) Fill(hdc, run, COLOR_RECORD_EVENT);
        i += k;
    }
}

void gui_playback_paint_maps(HDC hdc, int64_t start, int64_t end) {
    for (int row = 0; row < 2; row++) {
        int count = 0;
        uint8_t* bytes = nullptr;
        gui_playback_timemap_span(row == 0, start, end, &count, &bytes);
        gui_playback_paint_map(&g_playback_rows[row], hdc, count, bytes);
    }
}

void gui_playback_paint_tags(HDC hdc, int64_t f0, int64_t f1, int64_t s0, int64_t s1) {
    const PlaybackState& s = g_playback_state;
    if (!s.tags_shown || !s.tags || s1 == s0) return;
    const Rect& a = g_playback_rows[0];
    for (int i = 0; i < s.tag_count; i++) {
        const int64_t t = s.tags[i].time;
        if (t < f0 || t > f1) continue;
        // Multiplied before dividing, in 64 bits, to keep the fraction. With span 0..1000 and row
        // 10..110, time 500 gives 50 + 10 - 2 = 58, and the five-pixel mark is centred on 60.
        const int x = static_cast<int>((t - s0) * (a.right - a.left) / (s1 - s0) + a.left - 2);
        Fill(hdc, Rect{x, a.top + 2, x + 5, a.bottom - 2}, COLOR_RECORD_TAG);
    }
}

void gui_playback_btbar_paint(HDC hdc, HWND bar) {
    for (const Rect& row : g_playback_rows) Fill(hdc, row, COLOR_BAR_ROWS);
    // A stopped playback shows bare rows.
    if (g_playback_state.play_state == PLAY_STATE_STOPPED) return;
    int64_t start = 0, end = 0;
    if (!Span(bar, &start, &end)) return;
    gui_playback_paint_maps(hdc, start, end);
    gui_playback_paint_tags(hdc, start, end, start, end);
}

void gui_playback_btbar_hover(HWND bar, LPARAM point) {
    const HWND timebar = TimeBar(bar);
    if ((gui_window_valid(timebar) && mg_GetCapture() == timebar) || g_playback_state.cut_mode) return;
    // The halves are sign-extended, so a point left of or above the bar stays negative: 0xFFFE is
    // -2, not 65534.
    const int x = static_cast<int16_t>(point & 0xFFFF), y = static_cast<int16_t>((point >> 16) & 0xFFFF);
    const Rect& a = g_playback_rows[0];
    const Rect& b = g_playback_rows[1];
    const HWND page = gui_window_valid(bar) ? mg_GetParent(mg_GetParent(bar)) : HWND_INVALID;
    const HWND sheet = gui_playback_sheet(page, PLAYBACK_THUMBBAR);
    const HWND thumbs = gui_playback_bar(page, PLAYBACK_THUMBBAR);
    if (!gui_window_valid(thumbs)) return;
    const bool shown = mg_IsWindowVisible(sheet);
    // The test runs from the top of row A to the bottom of row B, so a gap between them counts as
    // on the rows.
    if (x >= a.left && x < a.right && y >= a.top && y < b.bottom) {
        if (IsTimerInstalled(thumbs, THUMBBAR_TIMER_HIDE)) mg_KillTimer(thumbs, THUMBBAR_TIMER_HIDE);
        if (shown) {
            Rect r{};
            mg_GetWindowRect(sheet, &r);
            gui_thumbbar_hover(thumbs, x, (r.bottom - r.top) / 2);
            gui_playback_btbar_hover_tags(x, bar, thumbs);
            return;
        }
        int sx = x, sy = y;
        mg_ClientToScreen(bar, &sx, &sy);
        g_playback_hover_pt = Point{sx, sy};
        // Each further move restarts the wait, so the popup comes only once the pointer rests.
        if (IsTimerInstalled(thumbs, THUMBBAR_TIMER_POPUP))
            ResetTimer(thumbs, THUMBBAR_TIMER_POPUP, kPopupTicks);
        else
            mg_SetTimer(thumbs, THUMBBAR_TIMER_POPUP, kPopupTicks);
    } else if (shown) {
        mg_SetTimer(thumbs, THUMBBAR_TIMER_HIDE, kHideTicks);
    }
}

void gui_playback_btbar_hover_tags(int x, HWND bar, HWND thumbPage) {
    if (!g_playback_state.tags_shown) return;
    int64_t start = 0, end = 0;
    Span(bar, &start, &end);
    const Rect& a = g_playback_rows[0];
    gui_thumbbar_tags_at(thumbPage, start, end, a.right - a.left, x - a.left);
}
