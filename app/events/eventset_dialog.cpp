// The event selection dialog. Its sheet is not built yet: opening it returns
// at once and the flags keep every event type listed.
#include "app/events/eventset_dialog.h"

#include "app/kit/sheet_looks.h"

uint8_t g_eventset_flags[EVENTSET_FLAG_COUNT];
int32_t g_eventset_pending[4];

int gui_eventset_open(HWND owner, int mode) {
    (void)owner;
    (void)mode;
    return 0;
}

