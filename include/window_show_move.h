// Showing, hiding, moving and scrolling windows.
#pragma once

#include "mg_types.h"
#include "rect.h"

// Show commands of mg_ShowWindow.
#define MG_SW_HIDE 0
#define MG_SW_SHOW 16        // show
#define MG_SW_SHOWRAISE 256  // show, raise and activate

// The "combobox" message that hands out its parts: wParam receives the edit
// part, lParam the drop-down part (null addresses are skipped).
#define CB_GETCHILDREN 61810

// Marks the window as the effect window (show = 1 showing, 0 hiding); a
// window hidden with a hide effect is repainted at once into the effect
// buffer. The desktop, 0, -1 and dead handles are ignored.
void BeginWindowEffect(HWND hwnd, int show);

// 1 when handled; 0 for the desktop, a bad handle, a full-screen main window,
// or a top-level control with a command other than hide and show.
int mg_ShowWindow(HWND hwnd, int cmd);
// 1 when the rectangle changed; 0 for a bad handle or an unchanged rectangle.
// Main windows: screen coordinates; controls: the parent's client coordinates.
int mg_MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Shifts the children by (dx, dy) and moves the pixels of the scrolled
// rectangle (client coordinates; null: the client area); with a clip
// rectangle only the children wholly inside it move. The uncovered part is
// invalidated.
void mg_ScrollWindow(HWND hwnd, int dx, int dy, const Rect* scroll, const Rect* clip);

// What mg_ScrollWindow hands the desktop (request MSG_DESKTOP_SCROLL_WINDOW).
struct ScrollWindowInfo {
    int32_t dx;
    int32_t dy;
    const Rect* scroll;  // client coordinates
    const Rect* clip;    // or null
};

// The window and every window inside it forget the pointer: the child each
// was last told the pointer is over is told it left (MSG_MOUSELEAVE 0), and
// none is remembered, as in a window made anew. For a window hidden to be
// shown again later instead of made again.
void ForgetPointerWithin(HWND hwnd);
