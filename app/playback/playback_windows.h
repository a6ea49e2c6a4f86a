// The playback page's video area and its windows: geometry and hit tests,
// the selection frames, cut marks and window marks drawn over the video,
// the pointer handlers, and leaving full screen.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

// The picture drawn centred in every cut-marked window.
extern Bitmap g_playback_cut_bmp;

// The video area in page client coordinates: the whole page in full
// screen, else right of the mode's side bar and above its bottom bar.
void gui_playback_video_area_rect(HWND page, Rect* out);
// 1 in full screen: never in modes 1 and 3; else the page is as wide as the
// normal bottom bar.
int gui_playback_is_fullscreen(HWND page);
// Window's rectangle in page client coordinates; empty when it has none.
void gui_playback_window_rect(Rect* out, int window, HWND page);
// The window under (x, y) (its rectangle into out, may be null), or -1.
int gui_playback_window_hit_test(HWND page, int x, int y, Rect* out);
// Makes window new the current one: frames, time bar or rows follow.
void gui_playback_select_window(HWND page, int oldWindow, int newWindow, int output);
// Redraws the frames of the old and the new current window.
void gui_playback_select_frame_move(HWND page, const Rect* newRect, const Rect* oldRect);
// The paint steps of the page, and its MSG_PAINT painter (between the kit's begin and end).
void gui_playback_paint_frames(HWND page, HDC hdc);
void gui_playback_paint_cut_marks(HDC hdc, HWND page);
void gui_playback_paint_marks(HDC hdc, HWND page);
void gui_sheet_playback_paint(HWND page, HDC hdc);
// The redraws the bars over the video ask for on the page, clipped to rect
// (bar client coordinates) or to the bar.
void gui_playback_bar_redraw_frames(HWND page, const Rect* rect, HWND bar);
void gui_playback_bar_redraw_areas(HWND page, const Rect* rect, HWND bar);
void gui_playback_bar_redraw_marks(HWND page, const Rect* rect, HWND bar);
// Unmarks every marked window and invalidates it.
void gui_playback_clear_marks(HWND page);
void gui_playback_fullscreen_exit(HWND page);
// Full screen: the bottom bar shows while the pointer is at the bottom edge.
void gui_playback_fullscreen_autobar(HWND page, LPARAM point);
// Asks the back end to show window alone (it cannot: nothing changes).
int gui_playback_single_view(int window, int chanIndex);
// Toggles the cut mark of window 0..15.
void gui_playback_cut_mark_toggle(int window);

// The page's pointer messages; point is y << 16 | x in page coordinates.
void gui_sheet_playback_on_lbuttondown(HWND page, LPARAM point);
void gui_sheet_playback_on_lbuttonup(HWND page, LPARAM point);
void gui_sheet_playback_on_dblclick(HWND page, LPARAM point);
void gui_sheet_playback_on_mousemove(HWND page, LPARAM point);
void gui_sheet_playback_on_rbuttondown(HWND page, LPARAM point);
void gui_sheet_playback_on_rdblclick(HWND page, LPARAM point);
