// "The Bubble Tip Window": the toolkit's tooltip, a top-most main window in
// a GUI thread of its own. The desktop asks the control under the pointer
// MSG_TIP_QUERY; on a positive answer it notifies the tip window
// MSG_BUBBLETIP_SHOW, which gets the control's answer to MSG_TIP_GETTEXT and
// shows the tip after its timer's next expiry. The answer is always given
// on the control's own thread: the owner hands a copy over with the request
// (BubbleTipShowFor), or the tip sends the question to the owning thread.
#pragma once

#include <cstdint>

#include "message_numbers.h"
#include "mg_types.h"

#define TIP_TEXT_MAX 256

// Placement flags a control may set in its answer to MSG_TIP_GETTEXT.
#define TIP_PLACE_CENTERED 0x1u  // centred above the control
#define TIP_PLACE_POINTER_X 0x2u  // at the pointer's x, above the control
#define TIP_PLACE_POINTER 0x4u    // at the pointer, above it
#define TIP_PLACE_OTHER 0x8u      // cleared by the statics (as 0: the pointer's x)

// The request of MSG_TIP_GETTEXT (wParam): the control copies at most
// capacity - 1 bytes of its text and a NUL into text and may set the flags;
// it answers the bytes copied.
struct TipTextRequest {
    int32_t capacity;
    uint32_t flags;
    char text[TIP_TEXT_MAX];
};

// Ids of the tip window's child static and timer.
#define IDC_BUBBLETIP_TEXT 9479
#define BUBBLETIP_TIMER_ID 9478
#define BUBBLETIP_TIMER_TICKS 4  // 400 ms

// The tip window's handle; HWND_INVALID while none is recorded.
extern HWND g_BubbleTipWindow;

// Starts the tip's thread and waits until the window exists: its handle, or
// HWND_INVALID when it could not be created (a second one fails).
HWND CreateBubbleTipWindow(void);
// Closes the window made by CreateBubbleTipWindow and joins its thread.
void DestroyBubbleTipWindow(void);

// The mouse routing's side, on every pointer move over a main window's
// client area: entering another control (or none) hides the tip; a control
// entered, or a list view moved in, that answers MSG_TIP_QUERY with more
// than 0 while the soft keyboard is hidden and no popup menu is open gets
// its tip requested. (x, y): the pointer in screen coordinates.
void BubbleTipTrackPointer(HWND control, BOOL entered, int x, int y);
// Requests the tip for anchor at the pointer position (y << 16 | x): on
// the anchor's thread, asks it MSG_TIP_GETTEXT and hands the tip a copy of
// the answer and of its place with the MSG_BUBBLETIP_SHOW it notifies;
// from any other thread, only notifies.
void BubbleTipShowFor(HWND anchor, LPARAM position);
LRESULT BubbleTipWinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
