// The exceptions tab of the normal-event frame: per exception type, what the
// exception sets off (audible warning, report to the centre, e-mail, local
// alarm outputs); "all" gives every type one setting. On devices that show
// exceptions on screen it also holds that switch and opens the event
// selection dialog.
#pragma once

#include <cstdint>

#include "backend/records_event.h"
#include "mg_types.h"

enum {
    EXCEPTION_APPLY = 4098,
    EXCEPTION_EVENTHINT = 20464,
    EXCEPTION_EVENTSET = 20465,
    EXCEPTION_TYPE = 20466,
    EXCEPTION_LINK = 20467,
    EXCEPTION_AUDIO = 20468,
    EXCEPTION_UPLOAD = 20469,
    EXCEPTION_EMAIL = 20470,
    EXCEPTION_ALARMOUT = 20471,
    EXCEPTION_OUTPUTS = 20472,
    EXCEPTION_EVENTHINT_TITLE = 20720,
    EXCEPTION_EVENTSET_TITLE = 20721,
    EXCEPTION_TYPE_TITLE = 20722,
    EXCEPTION_TYPE_ALL = 255,
    EXCEPTION_TYPE_BOARD = 43,  // the extension board: an audible warning only
};

// The linkage of each exception type 1..43 (0 unused), as shown and edited.
extern ExceptionLink g_exception_table[EXCEPTION_TYPES + 1];
// The type shown: 1..43, or 255 for every type.
extern int32_t g_exception_type;

LRESULT gui_sheet_exceptionset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The tab's store for the output: with the on-screen display rows, the
// display switch (and the event selection made from the tab); the exception
// table in every case. 0 stored, else the first refusal's code.
int gui_systemmanagewin_exceptionset_base_save(int output, HWND page);
// The exception table from the tab's controls (into every listed type for
// "all"); with cacheOnly nothing more, else stored too. 0, or the store's code.
int gui_systemmanagewin_exceptionset_base_save_exp(int output, HWND page, int cacheOnly);
