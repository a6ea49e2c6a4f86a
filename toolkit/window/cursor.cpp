// Cursors and the cursor lock.
//
// Least form until cursors are built: the lock exists, no cursor is loaded
// and the pointer position is not kept.
#include "toolkit/window/startup_steps.h"

pthread_mutex_t g_CursorLock = PTHREAD_MUTEX_INITIALIZER;

int LoadSystemCursors(void) { return 1; }

void FreeSystemCursors(void) {}

HCURSOR SetCursorEx(HCURSOR cursor, BOOL setDefault) { return 0; }

void mg_SetCursorPos(int x, int y) {}
