// The background of the application's dialogs: white, with a light line
// above the row of buttons.
#pragma once

#include "mg_types.h"
#include "rect.h"

// The MSG_ERASEBKGND handler of the dialogs: hdc the message's DC (none: the
// dialog's client DC, taken and released here), rect its screen rectangle
// (none: the clip stays as it is).
void gui_dialog_erase_bk(const Rect* rect, HWND dialog, HDC hdc);
// The MSG_ERASEBKGND handler of the small dialogs with a bottom button bar
// (the channel pickers, the camera adding dialogs): the same white and rule,
// its arguments as gui_dialog_erase_bk's.
void gui_dialog_paint_btnbar_bk(const Rect* rect, HWND dialog, HDC hdc);
// The dialog shell's caption bar over a band of a window that has no
// caption of its own (the picture viewer's title band): the toolkit's
// caption picture stretched over the band, so the band reads as every
// captioned dialog's bar.
void gui_dialog_paint_caption(HDC hdc, int x, int y, int w, int h);
