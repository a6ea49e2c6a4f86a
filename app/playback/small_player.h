// The small player: one short piece of recording in a small window over the
// screen, movable and resizable by the pointer, never smaller than it opened
// and kept within the screen. It draws no video: its video rectangle is the
// key pixel and the back end plays into it.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

enum {
    PLAY_SMALL_FILE = 0,     // a file result item
    PLAY_SMALL_OBJECT = 2,   // a detected object's moment
    PLAY_SMALL_LOG = 3,      // a log entry
    PLAY_SMALL_PATH = 4,     // a file by name
    PLAY_SMALL_MOMENT = 5,   // a moment of the playback page
    PLAYSMALL_CHANINFO_ICON = 16640,
    PLAYSMALL_CHANINFO = 16641,
    PLAYSMALL_AUTO = 16642,
    PLAYSMALL_EXPORT = 16643,
    PLAYSMALL_CLOSE = 16644,
    PLAYSMALL_PLAY = 16645,
    PLAYSMALL_PAUSE = 16646,
    PLAYSMALL_PREV = 16647,
    PLAYSMALL_NEXT = 16648,
    PLAYSMALL_INFO = 16650,
    PLAYSMALL_FULL = 16651,
    PLAYSMALL_TRACKBAR = 4608,
    PLAYSMALL_LAST_ITEM = 98,
    PLAY_STATE_SMALL_PLAYING = 7,
    PLAY_STATE_SMALL_IDLE = 8,
};

// What the openers of kinds 2, 3 and 5 set before opening.
struct PlaySmallRequest {
    int32_t channel;
    int64_t start;
    int64_t end;
};
extern PlaySmallRequest g_play_small_req;

// The open player's state (one at a time: the player is modal).
struct PlaySmallState {
    int32_t kind;
    intptr_t word;        // the opener's, kept and not used
    int32_t item;         // kind 0: the result item 1..98
    int32_t min_w, min_h; // the size it opened with
    int32_t margin;       // height of the strips above and below the video
    int32_t title;        // 1: between the strips' edge and the controls
    int32_t drag;         // 0 none, 1 right, 2 left, 3 bottom, 4 top, 5..8 corners, 9 moving
    int32_t frame_hidden; // while dragging only the video rectangle is shown
    int32_t press_x, press_y;
    Rect move_rect;
    int32_t full;
    Rect saved;           // the window before full screen
    int32_t play_state;   // PLAY_STATE_SMALL_*
    int32_t total;        // seconds of the piece, -1 unknown
    int32_t last_percent;
    int32_t handle;       // of the running playback; valid while playing
};
extern PlaySmallState g_play_small;

// Runs the player as a modal dialog over owner for source kind (0 file
// result, 2 object picture, 3 log result, 5 playback page); word is kept and
// not used, item is the current result item. Returns the dialog result, 0.
int gui_play_small_open(HWND owner, int kind, intptr_t word, int item);
LRESULT gui_play_small_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
// The video rectangle in client coordinates.
void gui_play_small_video_rect(HWND dlg, Rect* rect);
// Clamps a window rectangle into a screen of width x height (moved, size kept).
void gui_play_small_move_clamp(Rect* rect, int width, int height);

// ---- the player's steps, called by its procedure ---------------------------
// What the opener set in g_play_small_req (each pointer may be null).
void gui_play_small_req_get(int32_t* channel, int64_t* start, int64_t* end);
void gui_play_small_on_init(HWND dlg);
void gui_play_small_create_controls(HWND dlg);
// Places the controls round the client rectangle after a resize or a change
// of full screen.
void gui_play_small_layout(HWND dlg, int repaint);
// The piece of the source kind, started; then the caption and time text.
void gui_play_small_first_start(HWND dlg);
// Asks the back end to play request type into the video rectangle (outside
// a drag); 0 when it plays.
int gui_play_small_start(HWND dlg, int type, int output);
void gui_play_small_prev(HWND dlg);
void gui_play_small_next(HWND dlg);
void gui_play_small_on_progress(HWND dlg, int seconds);
void gui_play_small_on_trackbar(HWND dlg, int code);
void gui_play_small_toggle_full(HWND dlg);
// The pointer: a press on the title band or a border starts a move or a
// resize, moves step it, the release ends it; each answers whether the
// pointer was the player's own (false: a control's, to be routed on to it,
// the player's buttons and slider among them). x, y are screen points.
bool gui_play_small_on_press(HWND dlg);
bool gui_play_small_on_move(HWND dlg);
bool gui_play_small_on_release(HWND dlg);
void gui_play_small_move_apply(HWND dlg, int x, int y);
void gui_play_small_move_end(HWND dlg, int x, int y);
void gui_play_small_paint_bk(HWND dlg, HDC hdc, const Rect* rect);
void gui_play_small_on_paint(HWND dlg, HDC hdc);
void gui_play_small_on_close(HWND dlg);
