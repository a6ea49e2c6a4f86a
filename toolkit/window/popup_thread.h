// A pop-up main window (clip box, soft keyboard, bubble tip) that runs its
// own message loop on a thread of its own.
#pragma once

#include <pthread.h>

#include "mg_types.h"

// Builds the window on the new thread; HWND_INVALID when it could not.
typedef HWND (*PopupCreateProc)(void);

// Starts a thread that builds the window with create() and dispatches its
// messages (keys through mg_TranslateMessage when translate) until it quits.
// Waits until the window exists; returns it with the thread in *thread, or
// HWND_INVALID with the thread already joined. name, if given, names the thread.
HWND StartPopupThread(pthread_t* thread, PopupCreateProc create, bool translate, const char* name);

// Asks the window to close and joins its thread.
void StopPopupThread(pthread_t thread, HWND hwnd);
