// The modify dialog of the analysis records page.
#include <cstdio>
#include <ctime>
#include <initializer_list>

#include "crt_time.h"

#include "app/events/layout_keys.h"
#include "app/events/smartanalysis_record_page.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "combobox.h"

// Shows one existing task and lets either its level or its period be changed in the boxes. The
// opener stores the row in this global, ReadTask copies that row's task into g_shown_task, and
// ShowTask then reveals the controls that fit the task's kind. OK stays disabled until a box
// reports a selection. Both buttons only close the dialog, so the page's own task is never
// written.
int g_smartanalysis_record_modify_row;

namespace {

using K = layout::smartanalysis_record_modify;
using R = layout::smartanalysis_record;

// The kind decides which group of controls appears. A task of another kind, such as the all-zero
// one, shows neither group.
enum : int32_t { kLevelTask = 1, kTimedTask = 2 };

// A copy, not a pointer into the page's table, so that edits in the bound level box can't reach
// the page's task.
SmartRecordTask g_shown_task;

const OptionRow kLevels[] = {{"task_high", 1}, {"task_middle", 2}, {"task_low", 3}};

// The level and period rows are created hidden and share the dialog; ShowTask reveals at most one
// of the two groups.
const SheetCtrl kRows[] = {
    {K::chan_title, SMARTTASK_CHAN_TITLE, "static", ST_TEXT_RIGHT, EX_TRANSPARENT},
    gui_field(K::chan, SMARTTASK_CHAN, "static", ST_TEXT, EX_TEXT_MARKED),
    {K::level_title, SMARTTASK_LEVEL_TITLE, "static", ST_CHILD_HIDDEN | SS_RIGHT, EX_TRANSPARENT},
    gui_field(K::level, SMARTTASK_LEVEL, "combobox", ST_COMBO_LIST_HIDDEN, EX_FRAME),
    {K::time_title, SMARTMODIFY_TIME_TITLE, "static", ST_CHILD_HIDDEN | SS_RIGHT, EX_TRANSPARENT},
    gui_field(K::start_time, SMARTMODIFY_START, "combobox", ST_COMBO_DATETIME_HIDDEN, EX_FRAME),
    {K::time_line, SMARTMODIFY_TIME_LINE, "static", ST_CHILD_HIDDEN | SS_CENTER, EX_TRANSPARENT},
    gui_field(K::end_time, SMARTMODIFY_END, "combobox", ST_COMBO_DATETIME_HIDDEN, EX_FRAME),
    {K::ok, SMARTTASK_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, SMARTTASK_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

const SheetBinding kFields[] = {
    {SMARTTASK_LEVEL, SHEET_FIELD(SmartRecordTask, level), SHOW_ITEM_VALUE, {}, {}, {kLevels, R::SECTION}},
};

// The row's task when the page has one, else a task of zeros.
int ReadTask(SmartRecordTask* task) {
    // Rows count from 1: row 1 reads entry 0 and row 32 reads entry 31. Row 0, row 33 or an empty
    // entry gives a task of zeros instead of a read outside the table.
    const int row = g_smartanalysis_record_modify_row;
    const SmartRecordTask* source =
        row >= 1 && row <= SMARTRECORD_TASKS ? g_smartanalysis_record_tasks[row - 1] : nullptr;
    *task = source ? *source : SmartRecordTask{};
    return 0;
}

// A time through the calendar and back, as the date-time boxes take it.
uint32_t Calendar(uint32_t seconds) {
    // Widened to 64 bits for the calendar call, then narrowed again on return because the boxes
    // take 32-bit seconds.
    const int64_t t = seconds;
    const struct tm* broken = _gmtime64(&t);
    struct tm parts = broken ? *broken : tm{};
    parts.tm_isdst = -1;
    return static_cast<uint32_t>(_mktime64(&parts));
}

// Runs once the record is loaded. The channel is printed as stored, so 3 reads "D3", and the
// buffer has room for any 32-bit number with its sign.
void ShowTask(HWND dialog) {
    char text[24];
    std::snprintf(text, sizeof text, "D%d", g_shown_task.channel);
    gui_ctrl_set_text(dialog, SMARTTASK_CHAN, text);
    const bool level = g_shown_task.kind == kLevelTask, timed = g_shown_task.kind == kTimedTask;
    for (int id : {SMARTTASK_LEVEL_TITLE, SMARTTASK_LEVEL}) gui_ctrl_show(dialog, id, level);
    for (int id : {SMARTMODIFY_TIME_TITLE, SMARTMODIFY_START, SMARTMODIFY_TIME_LINE, SMARTMODIFY_END})
        gui_ctrl_show(dialog, id, timed);
    // The period boxes get times only for a timed task; for others they stay hidden and unset.
    if (timed) {
        gui_ctrl_send(dialog, SMARTMODIFY_START, COMBOBOX_SETTIME, Calendar(g_shown_task.start), 0);
        gui_ctrl_send(dialog, SMARTMODIFY_END, COMBOBOX_SETTIME, Calendar(g_shown_task.end), 0);
    }
    // There is nothing to confirm yet, so OK waits for ArmOk.
    gui_ctrl_enable(dialog, SMARTTASK_OK, false);
}

// The new choice is not compared with the task: any selection reported by one of the three boxes
// enables OK, and nothing disables it again while the dialog is open.
void ArmOk(HWND dialog, int) { gui_ctrl_enable(dialog, SMARTTASK_OK, true); }

const SheetCommand kCommands[] = {
    {SMARTTASK_CANCEL, 0, gui_sheet_close},
    {SMARTTASK_OK, NOTIFY_ANY, gui_sheet_close},
    {SMARTTASK_LEVEL, COMBOBOX_N_SELECTED, ArmOk},
    {SMARTMODIFY_START, COMBOBOX_N_SELECTED, ArmOk},
    {SMARTMODIFY_END, COMBOBOX_N_SELECTED, ArmOk},
};

const SheetDef kSheet = SheetDef(K::record_modify_win, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_FRAME)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .bindings(kFields)
                            .form_record<ReadTask>(&g_shown_task)
                            .commands(kCommands)
                            .on_init(ShowTask);

LRESULT Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}

}  // namespace

int gui_smartanalysis_record_modify_open(HWND owner, int row) {
    // Must be set before the sheet opens, because ReadTask has no row parameter and takes it from
    // here.
    g_smartanalysis_record_modify_row = row;
    gui_sheet_open(kSheet, Proc, owner);
    return 0;
}
