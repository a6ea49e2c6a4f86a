// The handles of the soft keyboard and the pop-up windows ("Soft Key Window",
// "The ClipBox Window", "The Bubble Tip Window"): 0 and HWND_INVALID until
// their threads create them.
#include "message.h"
#include "toolkit/window/startup_steps.h"

HWND g_ImeWindow = 0;
HWND g_ClipBoxWindow = HWND_INVALID;
HWND g_BubbleTipWindow = HWND_INVALID;
