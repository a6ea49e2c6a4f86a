// The analysis records page: page 0 of the smart analysis page, offered
// where the device analyses records. Five task buttons over the task list;
// the device of this system keeps no tasks, so the list stays empty.
#pragma once

#include <cstdint>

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

// A record task: its channel, whether it may be modified (1), its kind (1
// a level task, 2 a timed task), its level 1..3 and its period (seconds
// since 1970).
struct SmartRecordTask {
    int32_t channel;
    int32_t modifiable;
    int32_t kind;
    int32_t level;
    uint32_t start;
    uint32_t end;
};
enum { SMARTRECORD_TASKS = 32 };
// The page's tasks by list row - 1; null where none (the device keeps none).
extern SmartRecordTask* g_smartanalysis_record_tasks[SMARTRECORD_TASKS];
// The row of the task the modify dialog shows, 1-based.
extern int g_smartanalysis_record_modify_row;

// The task dialogs' controls.
enum {
    SMARTTASK_CANCEL = 2,
    SMARTTASK_OK = 4097,
    SMARTTASK_CHAN_TITLE = 16384,
    SMARTTASK_CHAN = 16385,
    SMARTTASK_LEVEL_TITLE = 16386,
    SMARTTASK_LEVEL = 16387,
};
// The add dialog's trigger and period; the modify dialog's period.
enum {
    SMARTADD_TRIGGER_TITLE = 16388, SMARTADD_TRIGGER = 16389, SMARTADD_TIME_TITLE = 16390,
    SMARTADD_START = 16391, SMARTADD_TIME_LINE = 16392, SMARTADD_END = 16393,
    SMARTMODIFY_TIME_TITLE = 16388, SMARTMODIFY_START = 16389, SMARTMODIFY_TIME_LINE = 16390,
    SMARTMODIFY_END = 16391,
};

// A new task's camera, level, trigger and period; nothing is saved (the
// device keeps no tasks). The end code, 0.
int gui_smartanalysis_record_add_open(HWND owner);
// The task of row (1-based) of the list: its level or its period, OK armed
// by a change; nothing is saved. The end code, 0.
int gui_smartanalysis_record_modify_open(HWND owner, int row);
