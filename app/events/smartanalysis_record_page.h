// The analysis records page: page 0 of the smart analysis page, offered
// where the device analyses records. Five task buttons over the task list;
// the device of this system keeps no tasks, so the list stays empty.
#pragma once

#include "mg_types.h"

struct SheetDef;

enum {
    SMARTRECORD_ADD = 20480,
    SMARTRECORD_DELETE = 20481,
    SMARTRECORD_RUN = 20482,
    SMARTRECORD_PAUSE = 20483,
    SMARTRECORD_SETTING = 20484,
    SMARTRECORD_LIST = 20485,
};

// The page window while shown, HWND_INVALID otherwise.
extern HWND g_smartanalysis_record_page;

const SheetDef& gui_smartanalysis_record_page_def(void);
LRESULT gui_sheet_smartanalysis_record_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
