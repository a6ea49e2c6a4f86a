// The bad-sector test page: page 17 of the maintenance page, the second of
// its disk tools. A disk and a kind of test (the whole disk or its key
// area), the test started, paused, resumed and cancelled, and followed every
// five seconds on a block map with its state, progress and error count; the
// bad sectors found are listed on request.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

enum BadSectorId {
    BAD_DISK = 21888,          // caption 22144
    BAD_WHOLE = 21889,
    BAD_KEY_AREA = 21890,
    BAD_DETECT = 21891,
    BAD_PAUSE = 21892,
    BAD_RESUME = 21893,        // in the pause button's place
    BAD_CANCEL = 21894,
    BAD_ERRORS = 21895,
    BAD_CAPACITY = 21896,
    BAD_BLOCK_SIZE = 21897,
    BAD_ERROR_COUNT = 21898,
    BAD_SWATCH_GOOD = 21899,
    BAD_SWATCH_BAD = 21900,
    BAD_SWATCH_SHIELDED = 21901,
    BAD_PROGRESS = 21905,
    BAD_STATE = 21906,
    BAD_POLL_TIMER = 8194,
};

extern const SheetDef g_hdddetect_bad_sheet;
LRESULT gui_sheet_systemmaintenance_hdddetect_bad_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
