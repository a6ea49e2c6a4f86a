// The one auto-closing hint box: a translucent strip of text centred over a
// window, closed by its own timer, by the next hint, or by a press in the
// full-screen window. Also the hint of a refused page entry or action.
#pragma once

#include "mg_types.h"
#include "rect.h"

enum {
    HINTBOX_TIMER = 16400,    // on the hint window
    HINTBOX_TEXT_ID = 16385,  // its text control
    ACCESS_HINT_TICKS = 30,   // 3 s, in 100-ms timer ticks
};

// The open hint window, HWND_INVALID when none.
extern HWND g_hintbox_hwnd;
// The open hint's lifetime in 100-ms ticks; 0 or less: until closed.
extern int g_hintbox_ticks;

// Closes an open hint, then opens one centred in area (parent client
// coordinates; null or empty: the parent's whole client area). With a section,
// keyOrText is a key of it and its caption is the text; without, it is the
// text. A missing key gives an empty, zero-size hint. Returns the window.
HWND gui_hintbox_show(HWND parent, const Rect* area, const char* section, const char* keyOrText, int ticks);
// The same hint standing by target (parent client coordinates), the
// control it speaks of: under it, or over it where the room under it is
// short, centred on it and kept inside the parent's client area.
HWND gui_hintbox_show_by(HWND parent, const Rect& target, const char* section, const char* keyOrText, int ticks);
// The hint of a refused page entry or action (codes -129 "permission" to
// -135 "noavaliabledisk"), 3 s; other codes look up "permission (0x...)".
HWND gui_access_err_hint(HWND parent, int code, const Rect* area);
// The same hint standing by the refused control target (gui_hintbox_show_by).
HWND gui_access_err_hint_by(HWND parent, int code, const Rect& target);
// The same hint on the line of row (parent client coordinates: the last
// thing on a row, such as a tab strip's last head), right after it, where
// it covers nothing of the page under the row; under row as
// gui_hintbox_show_by where the room after it is short.
HWND gui_access_err_hint_after(HWND parent, int code, const Rect& row);
// The hint window's procedure.
LRESULT gui_hintbox_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
