// Window-system message numbers the list controls use under the names their
// callers know; defined here until the shared list carries them.
#pragma once

#include "message_numbers.h"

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
#ifndef MSG_MOUSEMOVEIN
#define MSG_MOUSEMOVEIN 80
#endif
#ifndef MSG_TIP_QUERY
#define MSG_TIP_QUERY 404
#endif
#ifndef MSG_TIP_GETTEXT
#define MSG_TIP_GETTEXT 405
#endif
