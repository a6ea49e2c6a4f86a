// One-touch configuration: a dialog asks for the new array's name, then a
// progress window runs while a worker has the controller build the array.
#pragma once

#include "app/kit/sheet_key.h"
#include <cstdint>

#include "mg_types.h"

enum {
    ONECFG_NAME = 19888,
    ONECFG_NAME_TITLE = gui_caption_id(ONECFG_NAME),
    ONECFG_OK = 19889,
    ONECFG_CANCEL = 19890,
    ONECFGING_TEXT = 19904,
    ONECFGING_PROG = 8198,
    ONECFGING_TIMER = 8198,
    ONECFG_NAME_MAX = 11,  // characters that can be typed
};
// The worker's word to its window: the array is built (or refused).
constexpr UINT MSG_ONETOUCH_DONE = 2063;

// The name of the one-touch request (up to 12 bytes of the typed name).
extern char g_onetouch_array_name[17];
// The progress window while it runs, HWND_INVALID otherwise.
extern HWND g_onecfging_win;

// Runs the one-touch dialog (and the progress window on OK).
int gui_array_onecfg_open(HWND owner);
// Runs the progress window and its worker until the worker is done.
int gui_array_onecfging_open(HWND owner);
// Waits for a worker that outlived its window; nothing when none runs.
void gui_array_onecfging_join(void);
