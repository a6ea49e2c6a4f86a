// The alarm output edit dialog: number, name and hold delay of one output,
// its status and manual trigger, its arming schedule; a cache of the edits
// of every output switched away from, stored with the current one on apply.
#include <cstring>

#include "app/events/alarm_io.h"
#include "app/events/alarmout_page.h"
#include "app/events/layout_keys.h"
#include "app/frame/shutdown_progress.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/widgets/schedule_tab.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "edit.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "property_sheet.h"
#include "window.h"

// Edits one alarm output at a time in a modal dialog, on a working copy of its record and holiday
// row held in the globals below. Opening sets the 1-based number, then init allocates the cache
// and reads that output. Choosing another number takes the controls into the working copy, puts
// the copy in the cache, and loads the next output from its cache entry or, without one, from the
// back end. Apply sends the working copy's record and then the cached ones. Closing frees the
// cache, and edits not applied go with it.
AlarmOutRecord g_alarmout_cfg;
TimeSegment g_alarmout_holiday[SCHEDULE_SPANS];
int32_t g_alarmout_no;
AlarmOutCacheEntry* g_alarmout_cache[ALARMOUT_CACHE_ENTRIES];

namespace {

using K = layout::alarmoutedit;

constexpr int kYes = 6;
constexpr int kRebootMode = 1;
constexpr int kSmallRatio = 5;
constexpr int kManualMax = 256;  // outputs a manual trigger reaches

// Works on g_alarmout_cache itself, so the entries found through it are the ones the apply loop
// walks.
AlarmIoCache<AlarmOutCacheEntry, ALARMOUT_CACHE_ENTRIES> g_cache{g_alarmout_cache};
bool g_triggered;  // the manual trigger is on for the current output

// A record's delay is matched with the value on the right: a delay of 3 shows the delay_value_60
// caption. The list page takes its text from the same table.
const OptionRow kDelays[ALARMOUT_DELAYS] = {
    {"delay_value_5", 0},   {"delay_value_10", 1},  {"delay_value_30", 2},  {"delay_value_60", 3},
    {"delay_value_120", 4}, {"delay_value_300", 5}, {"delay_value_600", 6}, {"delay_value_manual", 7},
};

const SheetCtrl kRows[] = {
    {K::output_apply, ALARMOUT_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    // The small screen's captions take half their rows: its rows are narrow.
    gui_split_row({K::outputnum, ALARMOUT_NUMBER, "combobox", ST_COMBO_LIST, EX_FRAME}, kSmallRatio),
    gui_split_row({K::outputname, ALARMOUT_NAME, "sledit", ST_EDIT, EX_FRAME_SIDES}, kSmallRatio),
    gui_split_row({K::delay, ALARMOUT_DELAY, "combobox", ST_COMBO_LIST, EX_FRAME_SIDES}, kSmallRatio),
    gui_split_row({K::alarmout_status, ALARMOUT_STATUS, "static", ST_FIELD_FRAMED_TEXT, EX_FRAME_SIDES}, kSmallRatio),
    {K::alarmout_prop, ALARMOUT_SHEET, "propsheet", ST_TABS_SCROLLING, EX_NONE},
    {K::output_manual, ALARMOUT_MANUAL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::output_copy, ALARMOUT_COPY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

// The schedule has no binding here, as ScheduleToTab and ScheduleFromTab carry it. Nor has the
// number box, which chooses the record and is no part of it.
const SheetBinding kFields[] = {
    {ALARMOUT_NAME, SHEET_FIELD(AlarmOutRecord, name), SHOW_TEXT, {0, ALARMOUT_NAME_MAX}},
    {ALARMOUT_DELAY, SHEET_FIELD(AlarmOutRecord, delay), SHOW_ITEM_VALUE, {}, {}, SheetOptions(kDelays, K::SECTION)},
};

HWND SchedulePage(HWND dialog) {
    if (!gui_window_valid(dialog)) return HWND_INVALID;
    const auto inner = static_cast<HWND>(gui_ctrl_send(dialog, ALARMOUT_SHEET, PROPSHEET_GETPAGE, 0, 0));
    return gui_window_valid(inner) ? inner : HWND_INVALID;
}

// The week goes to the tab's own state first, which needs no page window; the page is then
// repainted if there is one.
void ScheduleToTab(HWND dialog) {
    ScheduleWeek week;
    gui_schedule_week_from_spans(&week, g_alarmout_cfg.schedule, g_alarmout_holiday);
    gui_scheduletab_load(&week);
    const HWND page = SchedulePage(dialog);
    if (gui_window_valid(page)) mg_InvalidateRect(page, nullptr, TRUE);
}

// Overwrites the schedule and holiday row of the working copy, so it has to run before the copy is
// cached or stored.
void ScheduleFromTab() {
    ScheduleWeek week{};
    gui_scheduletab_save(&week);
    gui_schedule_week_to_spans(&week, g_alarmout_cfg.schedule, g_alarmout_holiday);
}

// The status and the manual button: closed, or triggered by hand.
void ShowTrigger(HWND dialog, bool on) {
    // Opening and switching pass false, so a trigger shown for one output is not carried over to
    // the next.
    g_triggered = on;
    gui_ctrl_set_text(dialog, ALARMOUT_STATUS, gui_res_caption(K::SECTION, on ? "output_on" : "output_close"));
    gui_ctrl_set_text(dialog, ALARMOUT_MANUAL,
                      gui_res_caption(K::SECTION, on ? "output_manual_clean" : "output_manual"));
}

// Declared ahead because Load and ReadFields use the sheet, while its definition at the end needs
// the handlers that call them.
extern const SheetDef kSheet;

// Reads number's record and holiday row into the working copy (zeroed
// first); the record read's code.
int ReadRecord(int number) {
    std::memset(&g_alarmout_cfg, 0, sizeof g_alarmout_cfg);
    std::memset(g_alarmout_holiday, 0, sizeof g_alarmout_holiday);
    // With no output chosen the zeroed copy is the answer, and it counts as success.
    if (number <= 0) return 0;
    gui_output_ctx_select(g_CurOutput);
    const int read = sc_if_get_alarmout_cfg_by_number(number, &g_alarmout_cfg);
    // A failed read may have filled part of the record; clearing it again keeps such a mixture out
    // of the controls.
    if (read != 0) std::memset(&g_alarmout_cfg, 0, sizeof g_alarmout_cfg);
    AlarmHolidayReply holiday{};
    gui_output_ctx_select(g_CurOutput);
    // If this read fails the holiday row stays zeroed, and the return value still speaks for the
    // record alone.
    if (sc_if_get_alarm_holiday(ALARMIO_OUTPUTS, number, &holiday) == 0)
        std::memcpy(g_alarmout_holiday, holiday.spans, sizeof g_alarmout_holiday);
    return read;
}

// Loads number into the dialog: from its cache entry, else from the back
// end; the read's code (its failure leaves a zeroed record shown).
int Load(HWND dialog, int number) {
    int result = 0;
    // Unsaved edits win over the stored record, so coming back to an output shows what was last
    // entered there.
    if (const AlarmOutCacheEntry* e = g_cache.Find(number, false)) {
        g_alarmout_cfg = e->record;
        std::memcpy(g_alarmout_holiday, e->holiday, sizeof g_alarmout_holiday);
    } else {
        result = ReadRecord(number);
    }
    ScheduleToTab(dialog);
    gui_sheet_load(kSheet, dialog, &g_alarmout_cfg);
    return result;
}

// The controls into the working record; -1 when a field was refused (its
// hint shown).
int ReadFields(HWND dialog) {
    // The fields go first: a refusal returns before the schedule is taken from the tab. The save
    // turns this -1 into -2, which keeps ReportStore from adding a second message.
    if (gui_sheet_store(kSheet, dialog, &g_alarmout_cfg) != 0) return -1;
    ScheduleFromTab();
    return 0;
}

// Answers a save's nonzero code: a refused name gets its hint and the focus, the reboot code asks
// whether to restart, and other codes are shown as a number.
void ReportStore(HWND dialog, int result) {
    if (result == ALARMOUT_ERR_NAME) {
        gui_msgbox_name_hint(K::SECTION, "outputname", dialog);
        gui_ctrl_focus(dialog, ALARMOUT_NAME);
    } else if (result == ALARMOUT_ERR_REBOOT) {
        if (gui_msgbox_ask_key("reboothint", dialog, K::SECTION) == kYes)
            gui_shutdownhint_open(dialog, kRebootMode);
        else
            gui_ctrl_enable(dialog, ALARMOUT_APPLY, true);
    } else if (result != -2) {  // -2: a field's own hint was shown
        gui_msgbox_fmt_int("commons", "savefailed_code", dialog, result);
    }
}

void gui_alarmoutedit_create_controls(HWND dialog) {
    gui_sheet_create_rows(dialog);
    gui_sheet_add_page(gui_sheet_ctrl(dialog, ALARMOUT_SHEET),
                       SheetDef(K::alarmoutedit_tab_time, SHEET_PAGE, SHEET_AT_LAYOUT), gui_scheduletab_proc,
                       static_cast<DWORD_PTR>(dialog));
    const int count = gui_alarmio_count(ALARMIO_OUTPUTS);
    for (int number = 1; number <= count; number++) {
        char text[128] = "";
        gui_alarmio_name(ALARMIO_OUTPUTS, number, text, sizeof text);
        // The item's value is the 1-based number; init selects by it, and OnNumber hands it on as
        // the output to switch to.
        gui_ctrl_send(dialog, ALARMOUT_NUMBER, COMBOBOX_ADDITEM, static_cast<WPARAM>(number),
                      reinterpret_cast<LPARAM>(text));
    }
}

// The order matters: the working copy must be read before the schedule tab and the fields are
// loaded from it.
void gui_alarmoutedit_init(HWND dialog) {
    gui_ctrl_send(dialog, ALARMOUT_SHEET, PROPSHEET_SETACTIVEINDEX, 0, 0);
    g_cache.Alloc();
    gui_ctrl_select(dialog, ALARMOUT_NUMBER, g_alarmout_no);
    g_scheduletab_newtype = 0;
    g_scheduletab_mode = 0;
    // Read straight from the back end, as no edits have been kept yet. After a failure the message
    // is shown and the dialog goes on with a zeroed record.
    if (ReadRecord(g_alarmout_no) != 0) gui_msgbox_key("getalarmhint", dialog, "commons", BOX_ERROR);
    ShowTrigger(dialog, false);
    ScheduleToTab(dialog);
    gui_scheduletab_hide_holiday(SchedulePage(dialog));
    gui_sheet_load(kSheet, dialog, &g_alarmout_cfg);
    // Apply stays on from the start: it also stores the schedule page,
    // whose changes tell the dialog nothing.
    gui_ctrl_enable(dialog, ALARMOUT_APPLY, true);
}

void gui_alarmoutedit_on_release(HWND) { g_cache.Free(); }

void OnNumber(HWND dialog, int) { gui_alarmoutedit_change(dialog, gui_ctrl_selected(dialog, ALARMOUT_NUMBER)); }

// The back end has no call that sets an output off by hand: the trigger
// shows its state, and a second press clears it.
void OnManual(HWND dialog, int) {
    // Acts for outputs 1 to 256; with 0 or 257 the status and the button stay as they are.
    if (g_alarmout_no < 1 || g_alarmout_no > kManualMax) return;
    ShowTrigger(dialog, !g_triggered);
}

void OnApply(HWND dialog, int) {
    const int result = gui_alarmoutedit_save(dialog, 0);
    if (result) {
        ReportStore(dialog, result);
        return;
    }
    gui_ctrl_enable(dialog, ALARMOUT_APPLY, true);
}

const SheetCommand kCommands[] = {
    {ALARMOUT_NUMBER, COMBOBOX_N_SELECTED, OnNumber},
    {ALARMOUT_NAME, NOTIFY_ANY_CHANGE},
    {ALARMOUT_DELAY, NOTIFY_ANY_CHANGE},
    {ALARMOUT_COPY, BUTTON_N_CLICKED},
    {ALARMOUT_MANUAL, BUTTON_N_CLICKED, OnManual},
    {ALARMOUT_APPLY, BUTTON_N_CLICKED, OnApply},
};

const SheetKeyRow kKeys[] = {{SHEET_KEY_ESC, KEY_CLOSES}};

const SheetDef kSheet = SheetDef(K::win_alarmoutedit, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_DIALOG, EX_FRAME)
                            .on_erase(gui_alarm_dialog_erase_bk)
                            .apply_button(ALARMOUT_APPLY)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .create_controls(gui_alarmoutedit_create_controls)
                            .on_init(gui_alarmoutedit_init)
                            .on_release(gui_alarmoutedit_on_release)
                            .keys(kKeys);

}  // namespace

void gui_alarmout_delay_text(uint32_t delay, char* out, int size) {
    gui_option_caption(kDelays, ALARMOUT_DELAYS, K::SECTION, static_cast<int>(delay), out, size);
}

// row counts from 0 and outputs from 1, so row 0 edits output 1. The number must be set before the
// sheet opens, because init reads that output's record.
int gui_alarmoutedit_open(HWND owner, int row) {
    g_alarmout_no = row + 1;
    gui_sheet_open(kSheet, gui_alarmoutedit_proc, owner);
    return 0;
}

LRESULT gui_alarmoutedit_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}

int gui_alarmoutedit_save(HWND dialog, int cache) {
    // Both kinds of save begin with the controls, so a refused field stops a switch as well as an
    // apply before anything is cached or stored.
    if (ReadFields(dialog) != 0) return -2;
    if (cache) {
        // Without an entry the edits are not kept, but 0 is still returned and the switch goes on.
        if (AlarmOutCacheEntry* e = g_cache.Find(g_alarmout_no, true)) {
            e->record = g_alarmout_cfg;
            std::memcpy(e->holiday, g_alarmout_holiday, sizeof e->holiday);
        }
        return 0;
    }
    // The current output first, then every cached one; a refusal is
    // reported, the outputs after it are still stored.
    gui_output_ctx_select(g_CurOutput);
    // With no output chosen there is nothing current to store, and result starts as success for
    // the loop.
    int result = g_alarmout_no > 0 ? sc_if_set_alarmout_cfg(g_alarmout_no, &g_alarmout_cfg) : 0;
    for (auto* e : g_alarmout_cache) {
        // index counts from 0, so index 2 is output 3. The current output's own entry is skipped
        // because it is older than the working copy just stored and would overwrite it.
        if (!e || !e->used || static_cast<int>(e->index) + 1 == g_alarmout_no) continue;
        const int stored = sc_if_set_alarmout_cfg(static_cast<int>(e->index) + 1, &e->record);
        // Keeps the first failure: if output 2 is stored, output 3 is refused and output 5 is
        // refused with another code, the code of output 3 is returned.
        if (result == 0) result = stored;
    }
    gui_output_ctx_select(g_CurOutput);
    // One refusal keeps the whole cache, so the next apply sends the cached records again,
    // including those already stored.
    if (result == 0) g_cache.Clear();
    return result;
}

int gui_alarmoutedit_change(HWND dialog, int number) {
    const int count = gui_alarmio_count(ALARMIO_OUTPUTS);
    // A number is refused when it lies beyond both limits; being within either one is enough to go
    // on.
    if (number - 1 >= count && number - 1 >= ALARMIO_ANALOG_NUMBERS) {
        gui_msgbox_key("alarmout_not_sup", dialog, "commons", BOX_INFO);
        gui_ctrl_select(dialog, ALARMOUT_NUMBER, g_alarmout_no);
        return -1;
    }
    if (number != g_alarmout_no) {
        // The edits are kept under the old number, so this must come before g_alarmout_no changes.
        // If a field is refused, the box goes back to the old output and nothing is loaded.
        const int kept = gui_alarmoutedit_save(dialog, 1);
        if (kept) {
            ReportStore(dialog, kept);
            gui_ctrl_select(dialog, ALARMOUT_NUMBER, g_alarmout_no);
            return kept;
        }
        g_alarmout_no = number;
        gui_ctrl_select(dialog, ALARMOUT_NUMBER, number);
        if (Load(dialog, number) != 0) {
            gui_msgbox_key("getalarmhint", dialog, "commons", BOX_ERROR);
            ShowTrigger(dialog, false);
            gui_ctrl_enable(dialog, ALARMOUT_APPLY, true);
            return -1;
        }
    }
    // Also reached when the current number is chosen again: the fields then stay as edited, but a
    // manual trigger is shown as cleared.
    ShowTrigger(dialog, false);
    gui_ctrl_enable(dialog, ALARMOUT_APPLY, true);
    return 0;
}
