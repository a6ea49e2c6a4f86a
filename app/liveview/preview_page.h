// The live view page: top-level page 0 of the full-screen window, over the
// video layer. It draws only the outlines of the layout windows and the
// selection frame; its bars are one-page property sheets that it shows and
// hides by pointer position and by mode (normal, or full screen with the top
// bar and the bars hidden). This header is where the other pages and bars
// find the video area, the window rectangles, the selection and the
// full-screen state.
//
// Coordinates: window rectangles, the frame and pointer look-ups are in
// screen coordinates of the current output; bar placements in page client
// coordinates. Window rectangles are those of the four-window layout, the
// only layout whose rectangles the back end gives.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

enum {
    PREVIEW_SIDEBAR_SHEET = 4096,  // page 0 the channel list, page 1 object detection
    PREVIEW_BTBAR_SHEET = 4097,
    PREVIEW_CAMBAR_SHEET = 4098,
    PREVIEW_VOLUME_TAB = 4099,     // the three small tabs of the camera tool bar
    PREVIEW_STRATEGY_TAB = 4100,
    PREVIEW_CAMINFO_TAB = 4101,
    PREVIEW_WARN_BUTTON = 8192,    // the alarm button of the full-screen view
    PREVIEW_CAPPIC_STATIC = 8193,
    PREVIEW_SIDEBAR_OBJDETECT = 1,  // the side bar's object-detection page
    PREVIEW_QUAD_WINDOWS = 4,
    PREVIEW_NO_WINDOW = -1,        // a pointer look-up that found no window
    PREVIEW_NO_CHANNEL = -2,       // a window that shows no channel
    PREVIEW_DRAG_DISTANCE = 8,     // pixels a press must move to become a drag
};

// The left-button press and drag in progress. Reset: all 0, then source -1.
struct PreviewDragState {
    int32_t moved;     // 1 from a press until the pointer has moved 8 pixels, then 0
    int32_t source;    // the window value the press hit, -1 none
    int32_t slot;      // the window index the press hit
    int32_t start_x;   // the press point (screen), moved along by the drag
    int32_t start_y;
};

// Index 0..3 of the selected window in the four-window layout.
extern int32_t g_preview_sel_window;
// Channel 1.. of the selected window; PREVIEW_NO_CHANNEL when it shows none.
extern int32_t g_preview_sel_channel;
// The selection frame now drawn (screen); an empty rectangle: none.
extern Rect g_preview_frame;
// "prevwin_warn_bmp" and "prevwin_warn_hi_bmp": the alarm button's looks.
extern Bitmap g_preview_warn_bitmaps[2];
extern PreviewDragState g_preview_drag;
// 1 from a left press on the page until its release.
extern int32_t g_preview_pressed;
// The window value the last press hit, -1 none.
extern int32_t g_preview_clicked;
// The channel whose window the frame goes round when the page is next
// shown (0 or less: none); the side bar reads it too.
extern int32_t g_preview_frame_channel;
// The window value the camera tool bar is shown for; -1 while hidden.
extern int32_t g_cambar_window;
// 1 until the first showing of the page has entered full screen.
extern int32_t g_preview_first_show;

LRESULT gui_sheet_preview_ctrlwin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// ---- the procedure's steps --------------------------------------------------------
// MSG_INITPAGE: the alarm button's looks, the buttons and the six sheets.
void gui_preview_create(HWND page);
// MSG_PAINT: the window outlines and the selection frame.
void gui_preview_paint(HWND page);
// MSG_SHOWPAGE (shown: 16 shown, else hidden).
void gui_preview_on_showpage(HWND page, LPARAM shown);
// Pointer messages: the press at a page client point, the release at a
// screen point; the move and the double click take the message's point.
void gui_preview_on_lbuttondown(HWND page, int cx, int cy);
void gui_preview_on_lbuttonup(HWND page, int sx, int sy);
void gui_preview_on_mousemove(HWND page, LPARAM point);
void gui_preview_on_dblclk(HWND page, LPARAM point);
// The right button leaves full screen (nothing outside it).
void gui_preview_on_rbuttondown(HWND page);
// Command 8192: the unseen alarms are seen, and the alarm list opens.
void gui_preview_on_alarm_btn(HWND page);
// A press dropped on window value target (slot, screen point x, y): the
// drag tracking, and the exchange worked out on the page's own copy of the
// layouts.
void gui_preview_drag_drop(int target, int slot, int x, int y);

// ---- modes -------------------------------------------------------------------
// The page's side of full screen: bars hidden (the side bar stays while it
// shows object detection), the frame forgotten, the alarm button shown while
// alarms are unseen.
void gui_preview_hide_bars(HWND page);
// The page's side of leaving it: side bar and bottom bar back, frame
// forgotten, alarm button hidden.
void gui_preview_show_bars(HWND page);
// Top bar hidden, bars hidden, the bottom bar laid out for full screen.
void gui_preview_enter_fullscreen(HWND page);
// 1 while the full-screen window's top bar is hidden.
int gui_preview_is_fullscreen(HWND page);

// ---- bars ---------------------------------------------------------------------
// Page 0 of the page's property sheet id (4096..4101); HWND_INVALID when
// the sheet or its page is missing.
HWND gui_preview_sheet_page(HWND page, int sheetId);
// Shows tab 4099, 4100 or 4101 above the screen point (x, y), or hides all
// three (show 0, or another id).
void gui_preview_tab_popup(int tabId, HWND page, int show, int x, int y);
// Hides the camera tool bar (show 0), or shows it for window value v with
// its bottom edge on the window's rectangle (page client coordinates).
void gui_preview_cambar_show(HWND page, int v, int show, int left, int top, int right, int bottom);
// Full screen only: pops the bottom bar up while the page client point lies
// in its rectangle and hides it otherwise. 1 in full screen, else 0.
int gui_preview_btbar_autoshow(HWND page, int x, int y);

// ---- selection frame and windows ---------------------------------------------
// Moves the selection frame to rect (screen; empty: erase it only).
void gui_preview_frame_draw(HWND page, const Rect* rect);
// Forgets the frame and repaints the video area.
void gui_preview_frame_clear(HWND page);
// Rectangle of window 0..3 (screen); the back end's answer, 0 for a null
// rectangle. An unknown index leaves it all 0.
int gui_preview_win_rect(int index, Rect* rect);
// The rectangle of the first window showing channel (above 0); otherwise
// rect is left alone.
void gui_preview_chan_rect(int channel, Rect* rect);
// The channel of window 0 of the first layout that shows one there; 0 when
// none does; -1 when the layouts cannot be read.
int gui_preview_first_channel(int output);
// Channels of windows 0..3 into chans (a window without one keeps the
// caller's value), then every 0 becomes the least of 1..4 not yet held.
// Returns 4.
int gui_preview_get_quad_chans(int32_t chans[4]);
// g_preview_sel_channel from the main output's layout.
void gui_preview_sel_channel_refresh(void);
// The page's client rectangle less the side bar and the bottom bar where
// they are shown (page client coordinates).
void gui_preview_video_area(HWND page, Rect* rect);
// The window of the four-window layout under the screen point: its index
// into *index and, as answer, its window value (the channel it shows, or
// PREVIEW_NO_CHANNEL); PREVIEW_NO_WINDOW (and index -1) when none is there.
int gui_preview_window_at(int x, int y, int* index);
