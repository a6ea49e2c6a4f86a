// The shared backgrounds by name, for a window that is not a sheet (a
// sheet says painted_fill with the role instead). Each fills the whole
// client area (hdc 0: the window's client DC), its clip widened to rect
// when one is given.
#pragma once

#include "mg_types.h"
#include "rect.h"

// White: the event and alarm dialogs.
void gui_eventset_paint_bk(HDC hdc, HWND hwnd, const Rect* rect);
// The settings pages' white: the PTZ side bar's pages, the schedule tab. 0.
int gui_ptz_sidebar_paint_bk(HWND hwnd, HDC hdc, const Rect* rect);
// The bottom bars' colour: the live view's bar and the playback's file bar.
void gui_preview_btbar_paint_bk(HDC hdc, const Rect* rect, HWND hwnd);
// The panel colour of the side bars' pages.
void gui_playback_sidebar_paint_bk(HDC hdc, const Rect* rect, HWND hwnd);
// The dialogs' white framed in the grid-line colour (BACK_DIALOG_FRAMED):
// the search conditions window and the user rights dialog.
void gui_searchwin_paint_bk(HWND sheet, HDC hdc, const Rect* rect);
