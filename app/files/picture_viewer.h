// The picture viewer: one found picture large, fitted into its area in 5 %
// steps, zoomed with the wheel (100 % to 200 % of the fitted size), dragged
// while larger than the area, shown at its actual size, and stepped to the
// previous or next found picture. While open it receives the decoded
// pictures; it gives the receiver back to the result list when it closes.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

struct PicRecvItem;

enum {
    PLAYPIC_CHANINFO_ICON = 16896,
    PLAYPIC_CHANINFO = 16897,
    PLAYPIC_CLOSE = 16898,
    PLAYPIC_PREV = 16899,
    PLAYPIC_ORIGIN = 16900,
    PLAYPIC_NEXT = 16901,
    MSG_VIEWER_PICTURE = 2062,  // a picture arrived: caption and repaint
    PLAYPIC_FIRST_ROUNDS = 5,   // tries to fetch the first picture
    PLAYPIC_JPEG_MAX = 8 << 20, // the largest picture fetched
};

// What the viewer shows. The zoomed size W x H is src's; src's corner the
// offset of the shown part inside the picture scaled to W x H.
struct PlayPicView {
    Rect area;        // the picture area (client coordinates)
    Bitmap picture;   // the received picture's description
    int32_t held;     // 1 while a picture is held
    int32_t fit_w, fit_h;  // the size it got when it arrived: 100 %
    Rect src;         // ox, oy, ox + W, oy + H
    Rect dest;        // where it is drawn, inside the area
    int32_t capturing, pressed;
    Point last;       // the drag's last point
};

// The open viewer (HWND_INVALID none), the shown item (from 1) and its view.
extern HWND g_playpic_win;
extern int32_t g_playpic_index;
extern PlayPicView g_playpic_view;

// Runs the viewer over owner for found item `item`: 0.
int gui_playpic_open(int32_t item, HWND owner);
LRESULT gui_playpic_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
// The receiver installed while the viewer is open.
void gui_playpic_picture_receiver(PicRecvItem* item);
// The caption line of the shown item: "D<channel> <date> <time> Resolution:WxH".
void gui_playpic_caption(HWND dlg);

// The view's steps, on the view alone (the viewer repaints after them).
// A picture of pw x ph arrives: fitted into the area and centred.
void gui_playpic_fit(PlayPicView* view, int pw, int ph);
// One wheel step in (or out) at the point mx, my: whether the view changed.
bool gui_playpic_zoom(PlayPicView* view, bool in, int mx, int my);
// The picture's own size: whether the view changed.
bool gui_playpic_actual_size(PlayPicView* view);
// Moves the shown part by dx, dy, kept inside the picture: whether it moved.
bool gui_playpic_pan(PlayPicView* view, int dx, int dy);
// The item shown after a step back (forward) from `from`: the nearest
// found picture, 0 when there is none before the first (past the found
// count `last`).
int32_t gui_playpic_step(int32_t from, bool forward, int32_t last);
