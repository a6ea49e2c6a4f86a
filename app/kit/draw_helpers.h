// Small drawing and geometry routines the sheets share: screen pixels of RGB
// colours, frames, wide lines, polylines and shapes, the schedule colours,
// scaling between the UI resolution and the screen, the normalised geometry
// of the rule editors, and the alarm-output list's mask.
//
// Coordinates are in the current output's UI resolution (GetCurResWandH) or
// its screen pixels (GetScreenExtentEx); shape points are u16 pairs; rule
// editor points are floats from 0.0 to 1.0. A null DC is the screen DC.
#pragma once

#include <cstdint>

#include "app/kit/channel_set.h"
#include "mg_types.h"
#include "rect.h"

// The pixel of an RGB colour (with alpha) in the screen's pixel format.
uint32_t gui_screen_pixel(uint8_t r, uint8_t g, uint8_t b);
uint32_t gui_screen_pixel_alpha(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// ---- drawing ---------------------------------------------------------------
// A list refilled out of sight: while its rows are removed and added nothing
// of it is drawn (its bar would be drawn again for every row), then its
// frame is drawn and it is erased and painted once as a whole. Only the
// drawing waits; a list not shown is left as it is.
class ListFilledUnseen {
public:
    explicit ListFilledUnseen(HWND list);
    ~ListFilledUnseen();
    ListFilledUnseen(const ListFilledUnseen&) = delete;
    ListFilledUnseen& operator=(const ListFilledUnseen&) = delete;

private:
    HWND list_;
    bool shown_;
};

// The DC an erase handler paints on: the one its message gives, or else the
// window's client DC, released when this goes. A rectangle (on the screen
// for a main window, in client coordinates for a control) widens the DC's
// clip to it. client() is the window's client rectangle.
class EraseDC {
public:
    EraseDC(HWND hwnd, HDC given, const Rect* rect);
    ~EraseDC();
    EraseDC(const EraseDC&) = delete;
    EraseDC& operator=(const EraseDC&) = delete;
    HDC hdc() const { return dc_; }
    const Rect& client() const { return client_; }

private:
    HDC dc_;
    bool own_;
    Rect client_{};
};

// The erase handlers' fill: the whole client area in pixel. With no DC the
// window's client DC is taken and released; a rectangle (on the screen for
// a main window, in client coordinates for a control) widens the DC's clip
// to it.
void gui_fill_client(HDC hdc, const Rect* rect, HWND hwnd, uint32_t pixel);
// Where a property sheet's page `index` shows, in the client coordinates of
// `page` (the sheet's parent): false when another page (or none) is active
// or that page is hidden. An erase handler leaves this area out when the
// page shown fills all of it itself right after.
bool gui_shown_sheet_page_area(HWND page, HWND sheet, int index, Rect* out);
// The erase handler of every window over the video (live view, PTZ window,
// playback page and bars): the client area in the transparent key pixel,
// so the video layer shows through.
void gui_playback_fill_transparent(HDC hdc, const Rect* rect, HWND hwnd);
// The control frame of rect in element colour 23 with the corner bits of
// exStyle (bits 0x00F00000 left out); nothing for a null rectangle.
void gui_draw_frame_box(const Rect* rect, DWORD exStyle, HDC hdc);
// A line two pixels wide: the line and a second path one pixel beside it on
// the side of the reference point (refX - 1, refY - 1). Returns 0.
int gui_draw_wide_line(HDC hdc, int x1, int y1, int x2, int y2, int refX, int refY);
// Pen to point 0, lines to points 1..count-1: -1 for fewer than 2 points, else 0.
int gui_draw_polyline_xy(HDC hdc, const int* xs, const int* ys, int count);
// The same over (x, y) pairs.
int gui_draw_polyline_pts(int count, const uint16_t* points, HDC hdc);
// Mode 0: the polyline, closed when closed is non-zero (-1 when it fails);
// other modes: a four-pixel line for two points, else a dot of radius 3 at
// point 0 in RGB 217, 13, 176. 0.
int gui_draw_shape_points(const uint16_t* points, int count, HDC hdc, int mode, int closed);
// The pixel of a record type's colour in the schedule bars.
uint32_t gui_schedule_type_color(int type);

// ---- coordinates ------------------------------------------------------------
// Screen pixels of g_CurOutput to its UI resolution (x and w by width, y and
// h by height; any may be null). Returns the last value computed.
int gui_scale_to_output(int* x, int* y, int* w, int* h);
// The inverse.
int gui_scale_from_output(int* x, int* y, int* w, int* h);
// (x, y) of the window's client area to the screen, x and w down to
// multiples of 8, y and h down to even values, back to client coordinates
// unless keepScreen; negative x and y become 0.
void gui_rect_align_8x2(HWND hwnd, int* x, int* y, int* w, int* h, int keepScreen);
// a and b down to multiples of 8, c and d down to even values.
void gui_coords_align_8x2(uint16_t* a, uint16_t* b, uint16_t* c, uint16_t* d);
// Always -1: no caller gets converted points.
int gui_points_to_float(const uint16_t* points, int count);

// ---- normalised geometry ---------------------------------------------------------
// 1 when both coordinates differ by less than 0.025.
int gui_point_near(float x1, float y1, float x2, float y2);
float gui_point_distance(float x1, float y1, float x2, float y2);
// 1 when (px, py) lies in the box of the two corners, edges included.
int gui_point_in_box(float x1, float y1, float x2, float y2, float px, float py);
struct FloatPoint {
    float x, y;
};
// 1 when segment a-b and segment c-d cross or touch.
int gui_segments_intersect(FloatPoint a, FloatPoint b, FloatPoint c, FloatPoint d);
// {x - a*b/2, y - c, x + a*b/2, y + c} when a, b and c are all positive,
// else the zero rectangle; returns out.
Rect* gui_rect_around_point(int a, Rect* out, int b, int c, int x, int y);
struct FloatBox {
    float x, y, w, h;
};
// The box of a label at a point, kept inside the picture.
void gui_label_rect_norm(float x, float y, FloatBox* out);

// ---- lists -----------------------------------------------------------------------
// The checked rows of an alarm-output list as a mask: bit i for local output
// row i, bit L (the local count) for the one row of all coaxial outputs.
// The channel set and the 16-byte record come back empty.
void gui_alarmout_list_get_mask(HWND list, uint64_t* mask, ChannelSet* channels, uint8_t record[16]);
