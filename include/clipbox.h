// "The ClipBox Window": the copy/paste pop-up of the single-line edits, a
// 180x34 top-most main window on a GUI thread of its own. An edit shows it
// with MSG_CLIPBOX_SHOW (wParam the edit, lParam y << 16 | x of the box's
// bottom-left corner); its buttons send the edit SLEDIT_COPY or SLEDIT_PASTE
// and hide it.
#pragma once

#include "edit.h"
#include "message_numbers.h"
#include "mg_types.h"

// CLIPBOX_WIDTH and CLIPBOX_HEIGHT: edit.h (the edit places the box).

// Starts the box's thread: the window, or HWND_INVALID when it was not
// created (the thread has then ended and is joined).
HWND CreateClipBoxWindow(void);
// Closes the box and joins its thread; nothing when none runs.
void DestroyClipBoxWindow(void);
