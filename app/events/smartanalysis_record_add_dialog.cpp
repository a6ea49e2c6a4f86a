// The add dialog of the analysis records page.
#include <ctime>

#include "crt_time.h"

#include "app/events/layout_keys.h"
#include "app/events/smartanalysis_record_page.h"
#include "app/kit/channel_lists.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "outputs.h"

namespace {

using K = layout::smartanalysis_record_add;
using R = layout::smartanalysis_record;

// Offers a form for a new task: channel, level, trigger and period. The first three are bound to
// the fields of one static record, filled with defaults by ReadNewTask and with a channel by
// FillChannels. The period is not part of the record, so ShowPeriod sets its two boxes directly
// when the dialog opens. OK and Cancel both just close the dialog, and nothing reads the record
// afterwards.
struct NewTask {
    int32_t channel;
    int32_t level;
    int32_t trigger;
};
NewTask g_new_task;

// Each row pairs a caption key, looked up in the records page's section, with the number stored in
// the record.
const OptionRow kLevels[] = {{"task_high", 1}, {"task_middle", 2}, {"task_low", 3}};
const OptionRow kTriggers[] = {{"task_auto", 1}, {"task_manual", 2}};

const SheetCtrl kRows[] = {
    {K::chan_title, SMARTTASK_CHAN_TITLE, "static", ST_TEXT_RIGHT, EX_TRANSPARENT},
    gui_field(K::chan, SMARTTASK_CHAN, "combobox", ST_COMBO_LIST, EX_COMBO_EDITABLE),
    {K::level_title, SMARTTASK_LEVEL_TITLE, "static", ST_TEXT_RIGHT, EX_TRANSPARENT},
    gui_field(K::level, SMARTTASK_LEVEL, "combobox", ST_COMBO_LIST_DISABLED, EX_FRAME),
    {K::trigger_type_title, SMARTADD_TRIGGER_TITLE, "static", ST_TEXT_RIGHT, EX_TRANSPARENT},
    gui_field(K::trigger_type, SMARTADD_TRIGGER, "combobox", ST_COMBO_LIST_DISABLED, EX_FRAME),
    {K::time_title, SMARTADD_TIME_TITLE, "static", ST_TEXT_RIGHT, EX_TRANSPARENT},
    gui_field(K::start_time, SMARTADD_START, "combobox", ST_COMBO_DATETIME, EX_FRAME),
    {K::time_line, SMARTADD_TIME_LINE, "static", ST_TEXT_CENTRED, EX_TRANSPARENT},
    gui_field(K::end_time, SMARTADD_END, "combobox", ST_COMBO_DATETIME, EX_FRAME),
    {K::ok, SMARTTASK_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, SMARTTASK_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

// Every channel; the first listed is chosen.
void FillChannels(HWND dialog, HWND) { g_new_task.channel = gui_chan_combo_fill(dialog, SMARTTASK_CHAN, 11); }

// The boxes show the row whose value equals the field, not the row at that position, so the
// numbers in the option tables must match what ReadNewTask writes.
const SheetBinding kFields[] = {
    {SMARTTASK_CHAN, SHEET_FIELD(NewTask, channel), SHOW_ITEM_VALUE, {}, {}, SheetOptions(FillChannels)},
    {SMARTTASK_LEVEL, SHEET_FIELD(NewTask, level), SHOW_ITEM_VALUE, {}, {}, {kLevels, R::SECTION}},
    {SMARTADD_TRIGGER, SHEET_FIELD(NewTask, trigger), SHOW_ITEM_VALUE, {}, {}, {kTriggers, R::SECTION}},
};

// Starts with level 1 (task_high) and trigger 2 (task_manual). The channel is left alone because
// FillChannels supplies it. Returning 0 reports success.
int ReadNewTask(NewTask* task) {
    task->level = 1;
    task->trigger = 2;
    return 0;
}

// Today from midnight to the device's time of day (its clock as the back
// end gives it).
void ShowPeriod(HWND dialog) {
    const int64_t now = _time64(nullptr);
    const struct tm* broken = _gmtime64(&now);
    struct tm day = broken ? *broken : tm{};
    // Only the time of day is cleared; the date fields stay, so the first conversion gives
    // midnight of that date.
    day.tm_hour = day.tm_min = day.tm_sec = 0;
    day.tm_isdst = -1;
    const int64_t start = _mktime64(&day);
    // The current output is selected before the back end is asked for the time settings.
    gui_output_ctx_select(g_CurOutput);
    TimeCfg cfg{};
    sc_if_get_time_cfg(&cfg);
    // The same date is used again with only the time of day replaced. A device clock of 14:30:05
    // gives a period from 00:00:00 to 14:30:05 of one day.
    day.tm_hour = cfg.hour;
    day.tm_min = cfg.minute;
    day.tm_sec = cfg.second;
    const int64_t end = _mktime64(&day);
    // The time boxes take their seconds as an unsigned 32-bit number in the message's first
    // parameter.
    gui_ctrl_send(dialog, SMARTADD_START, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(start)), 0);
    gui_ctrl_send(dialog, SMARTADD_END, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(end)), 0);
}

// Cancel answers notification code 0 only, while OK answers any code.
const SheetCommand kCommands[] = {
    {SMARTTASK_CANCEL, 0, gui_sheet_close},
    {SMARTTASK_OK, NOTIFY_ANY, gui_sheet_close},
};

const SheetDef kSheet = SheetDef(K::record_add_win, SHEET_MODAL, SHEET_AT_LAYOUT)
                            .styled(ST_DIALOG, EX_FRAME)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .bindings(kFields)
                            .form_record<ReadNewTask>(&g_new_task)
                            .commands(kCommands)
                            .on_init(ShowPeriod);

LRESULT Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}

}  // namespace

// The caller gets 0 whichever button closed the dialog, so the result can't be used to tell OK
// from Cancel.
int gui_smartanalysis_record_add_open(HWND owner) {
    gui_sheet_open(kSheet, Proc, owner);
    return 0;
}
