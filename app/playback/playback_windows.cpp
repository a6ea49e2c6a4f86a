// The playback windows over the video: where they are, what the page draws
// over them, and what the pointer does to them.
#include "app/playback/playback_windows.h"

#include "app/frame/all_window.h"
#include "app/kit/app_messages.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/hint_box.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_btbar_multi.h"
#include "app/playback/playback_page.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_starts.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_time_maps.h"
#include "app/playback/playback_timebar_rows.h"
#include "app/playback/playback_toolbars.h"
#include "app/playback/playback_window_layout.h"
#include "app/playback/smart_search_areas.h"
#include "app/playback/thumbnail_bar.h"
#include "cursor.h"
#include "dc.h"
#include "draw.h"
#include "gal.h"
#include "memdc.h"
#include "menu.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"
#include "paint.h"

// Works out where the playback windows lie on the page, paints marks and frames over the video,
// and turns pointer messages into selections, cut marks, drawing steps or full-screen changes.
// Window rectangles are not stored: gui_playback_window_rect computes them from the mode, the
// window count and the bars whenever painting or a handler needs one, so they follow a change of
// layout by themselves. The handlers find the window under the point, then act by drawing_mode,
// cut_mode and g_play_mode. A left press records its channel in g_playback_state and the release
// compares against it, so the two depend on that order.
Bitmap g_playback_cut_bmp;

namespace {

// How long, in timer ticks, a first right press in full screen waits for the second one that
// leaves it.
constexpr int kFullscreenTicks = 30;
constexpr int kCursorArrow = 0;
constexpr int kCursorDraw = 2;

// The int16_t cast keeps the sign: a low word of 0xFFFF becomes -1 and not 65535, so a point left
// of the page stays left of it in the hit tests.
int PointX(LPARAM p) { return static_cast<int16_t>(p & 0xFFFF); }
int PointY(LPARAM p) { return static_cast<int16_t>((p >> 16) & 0xFFFF); }

bool Empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }
// Right and bottom are exclusive. Of two windows that meet at x = 960, only the one starting there
// contains 960, so a shared edge never hits both.
bool Contains(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

bool Visible(HWND hwnd) { return gui_window_valid(hwnd) && mg_IsWindowVisible(hwnd); }

// A sheet's rectangle in the page; zero when it is missing.
Rect SheetRect(HWND page, int id) {
    Rect r{};
    const HWND sheet = gui_playback_sheet(page, id);
    if (gui_window_valid(sheet)) mg_GetWindowRect(sheet, &r);
    return r;
}

// The windows of the current mode: the state's count, the multi-channel
// bar's, or none.
int WindowCount(HWND page) {
    // Summary and file mode keep the 0, so the loops over windows do nothing in them.
    int n = 0;
    if (g_play_mode == PLAY_MODE_NORMAL) n = g_playback_state.window_count;
    else if (g_play_mode == PLAY_MODE_MULTI) n = gui_playback_multi_count(gui_playback_bar(page, PLAYBACK_BTBAR_MULTI), nullptr);
    // Callers use the count as the bound for indexing window_marks, so a number from the state or
    // the multi-channel bar is held to 0..PLAYBACK_MAX_WINDOWS.
    return n < 0 ? 0 : n > PLAYBACK_MAX_WINDOWS ? PLAYBACK_MAX_WINDOWS : n;
}

// The 0-based channel of a window for a press or release: modes other than
// 0 and 1 count as channel 0.
int PressChannel(int window) {
    if (g_play_mode == PLAY_MODE_NORMAL || g_play_mode == PLAY_MODE_MULTI)
        return gui_playback_window_chan(-1, window, g_play_mode);
    return 0;
}

// A Rect excludes its right and bottom, while the drawn corner is part of the outline, hence the -
// 1: a window from 0 to 100 is outlined from 0 to 99 and does not touch its neighbour's first
// column. Empty rectangles are skipped, so callers may pass a window that has no place.
void Outline(HDC hdc, const Rect& r, uint32_t pixel) {
    if (Empty(r)) return;
    SetPenColor(hdc, pixel);
    mg_Rectangle(hdc, r.left, r.top, r.right - 1, r.bottom - 1);
}

// A translucent fill: a one-pixel picture with its alpha, stretched.
void Shade(HDC hdc, const Rect& r) {
    Bitmap shade{};
    if (Empty(r) || !InitBitmap(hdc, 1, 1, 0, nullptr, &shade)) return;
    // The pixel value is looked up for this DC because the one-pixel picture was made in the DC's
    // format.
    SetPixelInBitmap(&shade, 0, 0, gui_look_dc_pixel(hdc, COLOR_WINDOW_SHADE));
    shade.bmType |= BMP_TYPE_ALPHACHANNEL;
    // Alpha runs from 0 to 255, so 200 lets a bit more than a fifth of the video show through.
    shade.bmAlpha = 200;
    FillBoxWithBitmapEx(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, &shade, 0);
    UnloadBitmap(&shade);
}

void CloseHint() {
    if (gui_window_valid(g_hintbox_hwnd)) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
}

// The page's client DC clipped to rect of bar (or to the whole bar) for the
// redraw requests of the bars over the video.
HDC BarClippedDC(HWND page, const Rect* rect, HWND bar) {
    // A hidden bar gives no DC, and the redraw functions then skip both the painting and the
    // release. When a DC is returned, the caller has to release it.
    if (!gui_window_valid(page) || !Visible(bar)) return 0;
    Rect clip{};
    if (rect) {
        clip = *rect;
        mg_ClientToScreen(bar, &clip.left, &clip.top);
        mg_ClientToScreen(bar, &clip.right, &clip.bottom);
    } else {
        mg_GetClientRect(bar, &clip);
        mg_ClientToScreen(bar, &clip.left, &clip.top);
        mg_ClientToScreen(bar, &clip.right, &clip.bottom);
    }
    // Bar and page have different origins, so the corners go through screen coordinates: bar
    // client to screen above, screen to page client here.
    mg_ScreenToClient(page, &clip.left, &clip.top);
    mg_ScreenToClient(page, &clip.right, &clip.bottom);
    HDC hdc = GetClientDC(page);
    if (hdc) SelectClipRect(hdc, &clip);
    return hdc;
}

}  // namespace

// The bars' current rectangles decide the area, so it is right only after they have been laid out.
// Multi-channel mode uses the normal pair of bars here; its own bar lies over the video and is
// left out by the hit test instead.
void gui_playback_video_area_rect(HWND page, Rect* out) {
    if (!out) return;
    *out = Rect{};
    mg_GetClientRect(page, out);
    if (gui_playback_is_fullscreen(page)) return;
    int side = PLAYBACK_SIDEBAR, bottom = PLAYBACK_BTBAR;
    if (g_play_mode == PLAY_MODE_FILE) side = PLAYBACK_SIDEBAR_FILE, bottom = PLAYBACK_BTBAR_FILE;
    else if (g_play_mode == PLAY_MODE_SUMMARY) side = PLAYBACK_SIDEBAR_MULTI, bottom = PLAYBACK_BTBAR_SUMMARY;
    out->left = SheetRect(page, side).right;
    out->top = 0;
    // A missing bottom bar has a zero rectangle, which makes bottom 0 and the area empty, so no
    // point hits it.
    out->bottom = SheetRect(page, bottom).top;
}

// No flag records full screen; it is read from the widths. A page 1920 wide with a bar 1920 wide
// is in full screen, with a bar 1600 wide it is not. Code that changes the bar's width therefore
// also changes this answer for the paint and pointer code.
int gui_playback_is_fullscreen(HWND page) {
    if (g_play_mode == PLAY_MODE_MULTI || g_play_mode == PLAY_MODE_FILE) return 0;
    if (!gui_window_valid(page)) return 0;
    Rect client{};
    mg_GetClientRect(page, &client);
    const Rect bar = SheetRect(page, PLAYBACK_BTBAR);
    return client.right - client.left == bar.right - bar.left;
}

// Every way out before the last line leaves the rectangle empty, and callers test for that instead
// of a return value. In single view only the window that shows single_channel gets a rectangle,
// and it is the whole video area.
void gui_playback_window_rect(Rect* out, int window, HWND page) {
    if (!out) return;
    *out = Rect{};
    const PlaybackState& s = g_playback_state;
    if (s.single_view) {
        int shown = -1;
        gui_playback_chan_window(s.single_channel, &shown);
        if (shown != window) return;
    }
    // The back end would keep the windows in the output's UI resolution:
    // the video area goes there, is laid out, and comes back.
    Rect area{};
    gui_playback_video_area_rect(page, &area);
    mg_ClientToScreen(page, &area.left, &area.top);
    mg_ClientToScreen(page, &area.right, &area.bottom);
    int x = area.left, y = area.top, w = area.right - area.left, h = area.bottom - area.top;
    gui_scale_to_output(&x, &y, &w, &h);
    const Rect ui{x, y, x + w, y + h};
    Rect r{};
    // The layout divides the area in output units. For six windows over 1920 x 1080, window 4 is
    // in the bottom row, second column: x 640 to 1280, y 720 to 1080. A window at or past the
    // count has no cell and returns empty.
    if (s.single_view) r = ui;
    else if (!gui_playback_layout_window(WindowCount(page), window, &ui, &r)) return;
    x = r.left, y = r.top, w = r.right - r.left, h = r.bottom - r.top;
    gui_scale_from_output(&x, &y, &w, &h);
    Rect screen{x, y, x + w, y + h};
    mg_ScreenToClient(page, &screen.left, &screen.top);
    mg_ScreenToClient(page, &screen.right, &screen.bottom);
    *out = screen;
}

// The result can be as high as PLAYBACK_MAX_WINDOWS - 1, so callers that index per-window arrays
// check it against PLAYBACK_WINDOWS themselves.
int gui_playback_window_hit_test(HWND page, int x, int y, Rect* out) {
    const int count = WindowCount(page);
    Rect excluded{};
    // The multi-channel bar covers part of the windows, so points on it must not count as hits on
    // the window below. While it is hidden the excluded rectangle stays empty and excludes
    // nothing.
    if (g_play_mode == PLAY_MODE_MULTI) {
        const HWND sheet = gui_playback_sheet(page, PLAYBACK_BTBAR_MULTI);
        if (Visible(sheet)) mg_GetWindowRect(sheet, &excluded);
    }
    if (g_playback_state.single_view) {
        Rect area{};
        gui_playback_video_area_rect(page, &area);
        if (!Contains(area, x, y) || Contains(excluded, x, y)) return -1;
        if (out) *out = area;
        return gui_playback_chan_window(g_playback_state.single_channel, nullptr);
    }
    for (int i = 0; i < count; i++) {
        Rect r{};
        gui_playback_window_rect(&r, i, page);
        if (Contains(r, x, y) && !Contains(excluded, x, y)) {
            if (out) *out = r;
            return i;
        }
    }
    return -1;
}

// Draws straight onto the page without waiting for a paint message. A single view or a lone window
// has no frame, the same rule gui_playback_paint_frames follows, so nothing is drawn here that the
// next paint would leave out.
void gui_playback_select_frame_move(HWND page, const Rect* newRect, const Rect* oldRect) {
    if (g_playback_state.single_view) return;
    if (g_play_mode == PLAY_MODE_NORMAL && g_playback_state.window_count < 2) return;
    HDC hdc = GetClientDC(page);
    if (!hdc) return;
    // The old frame goes grey first, so the highlighted one stays whole wherever the two might
    // touch.
    if (oldRect) Outline(hdc, *oldRect, gui_look_pixel(COLOR_BAR));
    if (newRect) Outline(hdc, *newRect, gui_look_pixel(COLOR_WINDOW_FRAME));
    mg_ReleaseDC(hdc);
}

// Neither window is range-checked: one outside the layout gets an empty rectangle and its outline
// is skipped. The side bar's channel highlight is not updated here; the caller does that, as
// gui_sheet_playback_on_lbuttonup shows.
void gui_playback_select_window(HWND page, int oldWindow, int newWindow, int output) {
    if (oldWindow == newWindow) return;
    Rect newRect{}, oldRect{};
    gui_playback_window_rect(&newRect, newWindow, page);
    gui_playback_window_rect(&oldRect, oldWindow, page);
    gui_playback_select_frame_move(page, &newRect, &oldRect);
    // Later paints and the drawing cursor read current_window, so it has to change together with
    // the frames just drawn.
    g_playback_state.current_window = newWindow;
    if (g_play_mode == PLAY_MODE_NORMAL)
        gui_playback_timebar_refresh(gui_playback_bar(page, PLAYBACK_BTBAR), output, 0, 1);
    else if (g_play_mode == PLAY_MODE_MULTI)
        gui_playback_multi_invalidate_rows(gui_playback_bar(page, PLAYBACK_BTBAR_MULTI), 0);
}

void gui_playback_paint_cut_marks(HDC hdc, HWND page) {
    const PlaybackState& s = g_playback_state;
    if (g_play_mode != PLAY_MODE_NORMAL || !s.cut_mode) return;
    const Bitmap& bmp = g_playback_cut_bmp;
    // Goes over all mark slots and not just the windows on screen; a mark beyond the current count
    // gets an empty rectangle and is passed over below.
    for (int i = 0; i < PLAYBACK_WINDOWS; i++) {
        if (!s.cut_marks[i]) continue;
        Rect r{};
        gui_playback_window_rect(&r, i, page);
        if (Empty(r) || !bmp.bmBits) continue;
        // The cast keeps the subtraction signed, so a picture wider than its window gets a
        // negative offset and is still centred. In a window 960 wide, a picture 64 wide starts 448
        // from the left.
        const int x = r.left + (r.right - r.left - static_cast<int>(bmp.bmWidth)) / 2;
        const int y = r.top + (r.bottom - r.top - static_cast<int>(bmp.bmHeight)) / 2;
        FillBoxWithBitmapEx(hdc, x, y, 0, 0, &bmp, 0);
    }
}

void gui_playback_paint_marks(HDC hdc, HWND page) {
    const int count = WindowCount(page);
    for (int i = 0; i < count; i++) {
        if (g_playback_state.window_marks[i] != 1) continue;
        Rect r{};
        gui_playback_window_rect(&r, i, page);
        Shade(hdc, r);
    }
}

// The conditions match those for moving a frame: playback running, no single view, and at least
// two windows in normal mode. Summary and file mode have no window grid to frame.
void gui_playback_paint_frames(HWND page, HDC hdc) {
    const PlaybackState& s = g_playback_state;
    if (s.play_state == PLAY_STATE_STOPPED || s.single_view) return;
    if (g_play_mode == PLAY_MODE_SUMMARY || g_play_mode == PLAY_MODE_FILE) return;
    if (g_play_mode == PLAY_MODE_NORMAL && s.window_count < 2) return;
    const int count = WindowCount(page);
    const uint32_t grey = gui_look_pixel(COLOR_BAR);
    for (int i = 0; i < count; i++) {
        if (i == s.current_window) continue;
        Rect r{};
        gui_playback_window_rect(&r, i, page);
        Outline(hdc, r, grey);
    }
    // The current window is left out of the loop and outlined last, so no grey frame is painted
    // over its highlight.
    Rect current{};
    gui_playback_window_rect(&current, s.current_window, page);
    Outline(hdc, current, gui_look_pixel(COLOR_WINDOW_FRAME));
}

// The order is the stacking: the shade of a marked window falls over the search areas and cut
// pictures, and the frames come last so that the shade does not dim them.
void gui_sheet_playback_paint(HWND page, HDC hdc) {
    if (!hdc) return;
    gui_playback_paint_areas(page, hdc);
    gui_playback_paint_cut_marks(hdc, page);
    gui_playback_paint_marks(hdc, page);
    gui_playback_paint_frames(page, hdc);
}

void gui_playback_bar_redraw_frames(HWND page, const Rect* rect, HWND bar) {
    // The painter still runs over all windows; the clip set on the DC confines what reaches the
    // page to the part the bar asked for.
    if (HDC hdc = BarClippedDC(page, rect, bar)) {
        gui_playback_paint_frames(page, hdc);
        mg_ReleaseDC(hdc);
    }
}

void gui_playback_bar_redraw_areas(HWND page, const Rect* rect, HWND bar) {
    if (HDC hdc = BarClippedDC(page, rect, bar)) {
        gui_playback_paint_areas(page, hdc);
        mg_ReleaseDC(hdc);
    }
}

void gui_playback_bar_redraw_marks(HWND page, const Rect* rect, HWND bar) {
    if (HDC hdc = BarClippedDC(page, rect, bar)) {
        gui_playback_paint_marks(hdc, page);
        mg_ReleaseDC(hdc);
    }
}

void gui_playback_clear_marks(HWND page) {
    const int count = WindowCount(page);
    for (int i = 0; i < count; i++) {
        if (!g_playback_state.window_marks[i]) continue;
        g_playback_state.window_marks[i] = 0;
        Rect r{};
        gui_playback_window_rect(&r, i, page);
        // Erasing is asked for because the translucent shade can't be taken off by drawing; the
        // area has to be repainted without it.
        if (gui_window_valid(page)) mg_InvalidateRect(page, &r, TRUE);
    }
}

// The steps depend on each other. The effect flags go before the bars are shown, the bottom bar is
// laid out before the thumbnail bar that is given it, and the time maps are allocated before the
// refresh that uses them. Once the bottom bar is narrower than the page again,
// gui_playback_is_fullscreen answers 0.
void gui_playback_fullscreen_exit(HWND page) {
    if (!gui_window_valid(page)) return;
    gui_allwin_topbar_show(GetMainWindowHandle(page));
    const HWND side = gui_playback_sheet(page, PLAYBACK_SIDEBAR);
    const HWND bottom = gui_playback_sheet(page, PLAYBACK_BTBAR);
    // The bar comes back at once, without the effect full screen gave it.
    ExcludeWindowEffectFlags(bottom, PLAYBACK_BTBAR_FULLSCR_EFFECTS);
    gui_playback_bars_show(page);
    gui_playback_btbar_layout_normal(side, page, bottom);
    gui_thumbbar_layout_normal(bottom, page, side, gui_playback_sheet(page, PLAYBACK_THUMBBAR));
    const HWND bar = gui_playback_bar(page, PLAYBACK_BTBAR);
    mg_ShowWindow(gui_sheet_ctrl(bar, BTBAR_FULLSCR), MG_SW_SHOW);
    mg_ShowWindow(gui_sheet_ctrl(bar, BTBAR_FULLSCR_EXIT), MG_SW_HIDE);
    gui_playback_timemaps_alloc_for_bar(page);
    if (g_playback_state.tags_shown) gui_playback_tags_reload(bar);
    int rowA = 1, rowB = 1;
    gui_playback_timebar_refresh_maps(bar, &rowA, g_CurOutput, &rowB, 1);
    gui_playback_timebar_invalidate_rows(bar, 1, 1);
}

// Opening and closing use different zones, so the bar does not flicker at its edge: a hidden bar
// opens only from a thin strip, but once shown it stays while the pointer is anywhere on it or on
// the thumbnail bar.
void gui_playback_fullscreen_autobar(HWND page, LPARAM point) {
    const int x = PointX(point), y = PointY(point);
    const HWND bar = gui_playback_sheet(page, PLAYBACK_BTBAR);
    const HWND thumbs = gui_playback_sheet(page, PLAYBACK_THUMBBAR);
    if (!gui_window_valid(bar)) return;
    Rect r{};
    mg_GetWindowRect(bar, &r);
    if (mg_IsWindowVisible(bar)) {
        if (Contains(r, x, y)) return;
        if (Visible(thumbs)) {
            Rect t{};
            mg_GetWindowRect(thumbs, &t);
            if (Contains(t, x, y)) return;
        }
        mg_ShowWindow(bar, MG_SW_HIDE);
        if (Visible(thumbs)) mg_ShowWindow(thumbs, MG_SW_HIDE);
        return;
    }
    // The strip is the lowest tenth of the bar's own rectangle, which it keeps while hidden. A bar
    // from 1000 to 1080 opens at y 1072 to 1079.
    if (x >= r.left && x < r.right && y >= r.bottom - (r.bottom - r.top) / 10 && y < r.bottom) {
        mg_ShowWindow(bar, MG_SW_SHOW);
        mg_ShowWindow(gui_playback_sheet(page, PLAYBACK_TOOLBAR), MG_SW_HIDE);
        mg_ShowWindow(gui_playback_sheet(page, PLAYBACK_TOOLBAR_EX), MG_SW_HIDE);
    }
}

int gui_playback_single_view(int window, int chanIndex) {
    // The back end would show window + 1 alone and answer 0; it has no such
    // operation, so the view stays as it is.
    return -1;
}

void gui_playback_cut_mark_toggle(int window) {
    if (window < 0 || window >= PLAYBACK_WINDOWS) return;
    int& mark = g_playback_state.cut_marks[window];
    // A mark holds the window's 1-based channel and not just 1. With channel 5 in the window, the
    // first toggle stores 5 and the second 0. A window whose channel is 0 stays unmarked.
    mark = mark ? 0 : g_playback_state.window_chans[window];
}

// A press only prepares a selection; the release completes it. While something is being drawn the
// press goes to the drawing alone, and in cut mode it toggles a mark instead.
void gui_sheet_playback_on_lbuttondown(HWND page, LPARAM point) {
    PlaybackState& s = g_playback_state;
    const int x = PointX(point), y = PointY(point);
    CloseHint();
    const HWND thumbs = gui_playback_sheet(page, PLAYBACK_THUMBBAR);
    if (Visible(thumbs)) {
        Rect t{};
        mg_GetWindowRect(thumbs, &t);
        // The thumbnail bar tests in its own coordinates, hence the subtraction. A press it takes
        // ends here; one beside it hides the bar and still goes on to the window below.
        if (gui_thumbbar_hit_test(thumbs, x - t.left, y - t.top)) return;
        gui_thumbbar_hide(thumbs);
    }
    const int window = gui_playback_window_hit_test(page, x, y, nullptr);
    if (window < 0 || window >= PLAYBACK_WINDOWS) return;
    const int channel = PressChannel(window);
    if (channel < 0) return;
    Rect r{};
    gui_playback_window_rect(&r, window, page);
    if (Empty(r)) return;
    if ((s.drawing_mode == 1 || s.drawing_mode == 2) && Contains(r, x, y)) {
        gui_playback_draw_add_vertex(g_CurOutput, page, x, y, window, &r);
    } else if (s.drawing_mode == 3 && Contains(r, x, y)) {
        gui_playback_grid_press(page, x, y);
    }
    if (s.drawing_mode != 0) return;
    if (!s.cut_mode) {
        // Compared on release, so that a press dragged onto another channel's window selects
        // nothing.
        s.pressed_channel = channel;
    } else if (g_play_mode == PLAY_MODE_NORMAL) {
        gui_playback_cut_mark_toggle(window);
        // Toggling only changes the state; the repaint draws the picture or, through the erase,
        // removes it.
        mg_InvalidateRect(page, &r, TRUE);
    }
}

void gui_sheet_playback_on_lbuttonup(HWND page, LPARAM point) {
    PlaybackState& s = g_playback_state;
    const int x = PointX(point), y = PointY(point);
    if (s.drawing_mode == 1 || s.drawing_mode == 2) return;
    if (s.drawing_mode == 3) {
        gui_playback_grid_release(x, y, page);
        return;
    }
    const int pressed = s.pressed_channel;
    // Cleared before the checks that may return early, so a release outside the windows can't
    // leave a channel behind for a later one to match.
    s.pressed_channel = -1;
    const int window = gui_playback_window_hit_test(page, x, y, nullptr);
    if (window < 0 || window >= PLAYBACK_WINDOWS) return;
    const int channel = PressChannel(window);
    if (channel < 0 || channel != pressed) return;
    if (window == s.current_window) return;
    gui_playback_select_window(page, s.current_window, window, g_CurOutput);
    if (g_play_mode == PLAY_MODE_NORMAL)
        gui_playback_sidebar_chan_hilight(gui_playback_bar(page, PLAYBACK_SIDEBAR), s.window_chans[window] - 1);
}

void gui_sheet_playback_on_dblclick(HWND page, LPARAM point) {
    const PlaybackState& s = g_playback_state;
    const int x = PointX(point), y = PointY(point);
    Rect area{};
    gui_playback_video_area_rect(page, &area);
    // Points on the bars fall outside the area in normal layout and are dropped here.
    if (s.play_state == PLAY_STATE_STOPPED || !Contains(area, x, y)) return;
    if (g_play_mode == PLAY_MODE_FILE) return;
    if (g_play_mode == PLAY_MODE_SUMMARY) {
        gui_playback_summary_dblclick(page);
        return;
    }
    // In these modes each press already works on the drawing, so a double click must not also
    // change the view.
    if (s.drawing_mode >= 1 && s.drawing_mode <= 3) return;
    const HWND toolbar = gui_playback_sheet(page, PLAYBACK_TOOLBAR);
    if (Visible(toolbar)) {
        Rect t{};
        mg_GetWindowRect(toolbar, &t);
        // Two quick clicks on a tool bar button are meant for the bar and not for the window under
        // it.
        if (Contains(t, x, y)) return;
    }
    if (!s.single_view) {
        const int window = gui_playback_window_hit_test(page, x, y, nullptr);
        if (window < 0) return;
        const int channel = gui_playback_window_chan(-1, window, g_play_mode);
        if (channel < 0) return;
        gui_playback_single_view(window, channel);
    }
    if (s.play_state != PLAY_STATE_STOPPED && !s.cut_mode) gui_playback_toolbar_popup(page, x, y);
    mg_InvalidateRect(page, &area, TRUE);
}

void gui_sheet_playback_on_mousemove(HWND page, LPARAM point) {
    const PlaybackState& s = g_playback_state;
    const int x = PointX(point), y = PointY(point);
    if (s.drawing_mode >= 1 && s.drawing_mode <= 3) {
        Rect r{};
        gui_playback_window_rect(&r, s.current_window, page);
        // The drawing cursor shows only inside the current window. The drag below is passed on
        // even outside it, so the grid also learns of a pointer that has left.
        SetCursorEx(GetSystemCursor(Contains(r, x, y) ? kCursorDraw : kCursorArrow), FALSE);
        if (s.drawing_mode == 3) gui_playback_grid_drag(x, y, page);
        return;
    }
    // While a popup menu is open, moves must not bring up bars beside it.
    if (GetMenuPopup()) return;
    if (gui_playback_is_fullscreen(page)) gui_playback_fullscreen_autobar(page, point);
    if (s.play_state != PLAY_STATE_STOPPED && !s.cut_mode && !Visible(gui_playback_sheet(page, PLAYBACK_THUMBBAR)))
        gui_playback_toolbar_popup(page, x, y);
}

// Leaving full screen takes two right presses. The first starts the timer and notifies the page; a
// second one while the timer is still installed ends full screen. If the timer is gone by then,
// the press counts as a first one again.
void gui_sheet_playback_on_rbuttondown(HWND page, LPARAM point) {
    const PlaybackState& s = g_playback_state;
    if (s.drawing_mode >= 1 && s.drawing_mode <= 3) {
        gui_playback_draw_end(page);
        return;
    }
    if (!gui_playback_is_fullscreen(page)) return;
    if (IsTimerInstalled(page, PLAYBACK_TIMER_FULLSCR)) {
        mg_KillTimer(page, PLAYBACK_TIMER_FULLSCR);
        gui_playback_fullscreen_exit(page);
        CloseHint();
        return;
    }
    mg_SetTimer(page, PLAYBACK_TIMER_FULLSCR, kFullscreenTicks);
    // The low word carries the waiting time. The high word is PLAYBACK_WINDOWS, one past the last
    // window index the handlers accept, so it can't be mistaken for a real window.
    mg_SendNotifyMessage(page, MSG_PLAYBACK_RESULT, PLAYBACK_CODE_EXIT_FULLSCR,
                         (PLAYBACK_WINDOWS << 16) | kFullscreenTicks);
}

// A fast second press arrives as a double click, so this path leaves full screen too, without
// needing the timer to be running.
void gui_sheet_playback_on_rdblclick(HWND page, LPARAM point) {
    if (!gui_playback_is_fullscreen(page)) return;
    // Stopped first, so the wait begun by the first press does not outlast full screen.
    if (IsTimerInstalled(page, PLAYBACK_TIMER_FULLSCR)) mg_KillTimer(page, PLAYBACK_TIMER_FULLSCR);
    CloseHint();
    gui_playback_fullscreen_exit(page);
}
