// Window-system message numbers the controls (lists, buttons) use under the
// names their callers know; defined here until the shared list carries them.
#pragma once

#include "message_numbers.h"

// One whole character (the key-char message).
#ifndef MSG_INPUTCHAR
#define MSG_INPUTCHAR 22
#endif
#ifndef MSG_CALCCLIENTRECT
#define MSG_CALCCLIENTRECT 38
#endif
#ifndef MSG_OPENIME
#define MSG_OPENIME 40
#endif
#ifndef MSG_SMOOTHSCROLL
#define MSG_SMOOTHSCROLL 69
#endif
// The window system posts it with first parameter 1 to the control the mouse
// enters and 0 to the one it leaves.
#ifndef MSG_MOUSEMOVEIN
#define MSG_MOUSEMOVEIN 80
#endif
#ifndef MSG_TIP_QUERY
#define MSG_TIP_QUERY 404
#endif
#ifndef MSG_TIP_GETTEXT
#define MSG_TIP_GETTEXT 405
#endif
