// The alarm input edit dialog: number, name, contact type and arming of
// one input, its arming schedule and linked actions; a cache of the edits
// of every input switched away from, stored with the current one on apply.
#include <cstring>
#include <memory>

#include "app/events/alarm_io.h"
#include "app/events/alarmin_page.h"
#include "app/events/layout_keys.h"
#include "app/events/linkage_tab.h"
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
#include "window_attributes.h"

// Edits one alarm input at a time in a global working record that the fields, the schedule tab and
// the linkage tab are filled from and read back into. Opening sets the input's number, and the
// init step then reads its record and shows it. Choosing another number first parks the current
// edits in the cache, then loads the new input from its cache entry or the back end. Apply reads
// the controls again and sends the current record, followed by the other cached ones. The number,
// the record and the controls must therefore change together, in that order.
AlarmInRecord g_alarmin_cfg;
TimeSegment g_alarmin_holiday[SCHEDULE_SPANS];
int32_t g_alarmin_no;
AlarmInCacheEntry* g_alarmin_cache[ALARMIN_CACHE_ENTRIES];

namespace {

using K = layout::alarminedit;

constexpr int kYes = 6;
constexpr int kRebootMode = 1;
constexpr int kSmallRatio = 5;

const SheetCtrl kRows[] = {
    {K::input_apply, ALARMIN_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    // The small screen's captions take half their rows: its rows are narrow.
    gui_split_row({K::inputnum, ALARMIN_NUMBER, "combobox", ST_COMBO_LIST, EX_FRAME}, kSmallRatio),
    gui_split_row({K::inputname, ALARMIN_NAME, "sledit", ST_EDIT, EX_FRAME}, kSmallRatio),
    gui_split_row({K::inputtype, ALARMIN_TYPE, "combobox", ST_COMBO_LIST, EX_FRAME}, kSmallRatio),
    gui_split_row({K::inputhandle, ALARMIN_ARMED, "button", ST_CHECK, EX_FRAME}, kSmallRatio),
    {K::rule_sheet, ALARMIN_SHEET, "propsheet", ST_TABS_SCROLLING, EX_NONE},
    {K::input_copy, ALARMIN_COPY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

const OptionRow kTypes[] = {{"normallyopen", 0}, {"normallyclose", 1}};

const SheetBinding kFields[] = {
    {ALARMIN_NAME, SHEET_FIELD(AlarmInRecord, name), SHOW_TEXT, {0, ALARMIN_NAME_MAX}},
    {ALARMIN_TYPE, SHEET_FIELD(AlarmInRecord, type), SHOW_ITEM_VALUE, {}, {}, SheetOptions(kTypes, K::SECTION)},
    {ALARMIN_ARMED, SHEET_FIELD(AlarmInRecord, armed), SHOW_CHECK},
};

// The cache holds a reference to the global pointer array, so gui_alarminedit_save can walk
// g_alarmin_cache directly and sees the same entries, or nulls once the cache is freed.
AlarmIoCache<AlarmInCacheEntry, ALARMIN_CACHE_ENTRIES> g_cache{g_alarmin_cache};

// Page 0 is the schedule and page 1 the linkage, in the order gui_alarminedit_create_controls adds
// them. Callers must check the result, since a missing sheet or page gives HWND_INVALID.
HWND InnerPage(HWND dialog, int index) {
    if (!gui_window_valid(dialog)) return HWND_INVALID;
    const auto inner = static_cast<HWND>(gui_ctrl_send(dialog, ALARMIN_SHEET, PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
    return gui_window_valid(inner) ? inner : HWND_INVALID;
}

void ScheduleToTab() {
    ScheduleWeek week;
    gui_schedule_week_from_spans(&week, g_alarmin_cfg.schedule, g_alarmin_holiday);
    gui_scheduletab_load(&week);
}

void ScheduleFromTab() {
    ScheduleWeek week{};
    gui_scheduletab_save(&week);
    gui_schedule_week_to_spans(&week, g_alarmin_cfg.schedule, g_alarmin_holiday);
}

// Hands out addresses inside g_alarmin_cfg, and the binding is made once, when the controls are
// created. Loading an input must therefore overwrite that record in place; a separate record would
// leave the linkage tab on the old data.
LinkageSource Source() {
    LinkageSource s{&g_alarmin_cfg.linkage, &g_alarmin_cfg.trigger, {}};
    for (int i = 0; i < PTZ_LINK_ARRAYS; i++) s.ptz[i] = &g_alarmin_cfg.ptz[i];
    return s;
}

// Declared ahead because ShowFields and ReadFields need the sheet, while its definition needs the
// handlers that follow them.
extern const SheetDef kSheet;

// The fields of the working record into the controls; an analog input has
// no contact type of its own: type 0 shown, the type not offered.
void ShowFields(HWND dialog) {
    gui_sheet_load(kSheet, dialog, &g_alarmin_cfg);
    const bool analog = gui_alarmin_is_analog(g_alarmin_no);
    // Must come after gui_sheet_load, which has just shown the type held in the record.
    if (analog) gui_ctrl_select(dialog, ALARMIN_TYPE, 0);
    gui_ctrl_enable(dialog, ALARMIN_TYPE, !analog);
    gui_ctrl_enable(dialog, ALARMIN_TYPE + 256, !analog);
}

void ShowPages(HWND dialog) {
    // The schedule goes to the tab's own state rather than to a window, so the page, if there is
    // one, is repainted afterwards to show it.
    ScheduleToTab();
    const HWND schedule = InnerPage(dialog, 0);
    if (gui_window_valid(schedule)) mg_InvalidateRect(schedule, nullptr, TRUE);
    gui_linkage_load();
    const HWND linkage = InnerPage(dialog, 1);
    if (gui_window_valid(linkage)) gui_linkage_fill(linkage, g_CurOutput);
}

// Reads number's record into the working copy (zeroed first); the read's code.
int ReadRecord(int number) {
    std::memset(&g_alarmin_cfg, 0, sizeof g_alarmin_cfg);
    std::memset(g_alarmin_holiday, 0, sizeof g_alarmin_holiday);
    // A number of 0 or less counts as a successful read of an empty record, with no back-end call.
    if (number <= 0) return 0;
    auto reply = std::make_unique<AlarmInReply>();
    gui_output_ctx_select(g_CurOutput);
    const int read = sc_if_get_alarmin_cfg(number, reply.get());
    if (read == 0) g_alarmin_cfg = reply->record;
    AlarmHolidayReply holiday{};
    gui_output_ctx_select(g_CurOutput);
    // A failed holiday read is not reported: the spans stay zero and the return value speaks for
    // the input's record alone.
    if (sc_if_get_alarm_holiday(ALARMIO_INPUTS, number, &holiday) == 0)
        std::memcpy(g_alarmin_holiday, holiday.spans, sizeof g_alarmin_holiday);
    return read;
}

// Loads number into the dialog: from its cache entry, else from the back
// end; the read's code (its failure leaves a zeroed record shown).
int Load(HWND dialog, int number) {
    int result = 0;
    const AlarmInCacheEntry* e = g_cache.Find(number, false);
    // The cache goes before the back end because it holds edits not yet applied; reading the
    // device here would lose them from view.
    if (e) {
        g_alarmin_cfg = e->record;
        std::memcpy(g_alarmin_holiday, e->holiday, sizeof g_alarmin_holiday);
    } else {
        result = ReadRecord(number);
    }
    ShowPages(dialog);
    ShowFields(dialog);
    return result;
}

// The controls into the working record; -1 when a field was refused (its
// hint shown).
int ReadFields(HWND dialog) {
    // An analog input shows type 0 whatever its record says, and storing the sheet would write
    // that 0 back. A record of type 1 is thus kept at 1 through an edit.
    const uint8_t type = g_alarmin_cfg.type;
    // A refused field stops here, before the linkage and schedule tabs are read.
    if (gui_sheet_store(kSheet, dialog, &g_alarmin_cfg) != 0) return -1;
    if (gui_alarmin_is_analog(g_alarmin_no)) g_alarmin_cfg.type = type;
    gui_linkage_save();
    ScheduleFromTab();
    return 0;
}

void ReportStore(HWND dialog, int result) {
    if (result == ALARMIN_ERR_NAME) {
        gui_msgbox_name_hint(K::SECTION, "inputname", dialog);
        gui_ctrl_focus(dialog, ALARMIN_NAME);
    } else if (result == ALARMIN_ERR_REBOOT) {
        // Yes moves on to the shutdown progress in reboot mode; any other answer leaves the dialog
        // usable, with Apply on.
        if (gui_msgbox_ask_key("reboothint", dialog, K::SECTION) == kYes)
            gui_shutdownhint_open(dialog, kRebootMode);
        else
            gui_ctrl_enable(dialog, ALARMIN_APPLY, true);
    } else if (result != -2) {  // -2: a field's own hint was shown
        gui_msgbox_fmt_int("commons", "savefailed_code", dialog, result);
    }
}

void gui_alarminedit_create_controls(HWND dialog) {
    // The kind and the binding are set before the linkage page is added, so that page starts with
    // its source in place.
    g_linkage_event_kind = LINK_KIND_ALARMIN;
    gui_linkage_bind(LINK_KIND_ALARMIN, Source());
    gui_sheet_create_rows(dialog);
    const HWND sheet = gui_sheet_ctrl(dialog, ALARMIN_SHEET);
    gui_sheet_add_page(sheet, SheetDef(K::alarminedit_tab_time, SHEET_PAGE, SHEET_AT_LAYOUT), gui_scheduletab_proc,
                       static_cast<DWORD_PTR>(dialog));
    gui_sheet_add_page(sheet, SheetDef(K::alarminedit_tab_rule, SHEET_PAGE, SHEET_AT_LAYOUT), gui_linkage_proc,
                       static_cast<DWORD_PTR>(dialog));
    const int count = gui_alarmin_count();
    for (int number = 1; number <= count; number++) {
        char text[128] = "";
        gui_alarmio_name(0, number, text, sizeof text);
        // The item's value is the input's number, counted from 1, which is what OnNumber later
        // reads back as the selection.
        gui_ctrl_send(dialog, ALARMIN_NUMBER, COMBOBOX_ADDITEM, static_cast<WPARAM>(number), reinterpret_cast<LPARAM>(text));
    }
}

void gui_alarminedit_init(HWND dialog) {
    gui_ctrl_send(dialog, ALARMIN_SHEET, PROPSHEET_SETACTIVEINDEX, 0, 0);
    // The cache starts empty at each opening, which is why the record below is read straight from
    // the back end and not through Load.
    g_cache.Alloc();
    gui_ctrl_select(dialog, ALARMIN_NUMBER, g_alarmin_no);
    g_scheduletab_newtype = 0;
    g_scheduletab_mode = 0;
    // A failed read does not close the dialog; it goes on with the zeroed record.
    if (ReadRecord(g_alarmin_no) != 0) gui_msgbox_key("getalarmhint", dialog, "commons", BOX_ERROR);
    ShowPages(dialog);
    gui_scheduletab_hide_holiday(InnerPage(dialog, 0));
    ShowFields(dialog);
    // Apply stays on from the start: it also stores the schedule and the
    // linkage pages, whose changes tell the dialog nothing.
    gui_ctrl_enable(dialog, ALARMIN_APPLY, true);
}

// Edits still in the cache at this point are dropped, so closing without Apply discards them.
void gui_alarminedit_on_release(HWND) { g_cache.Free(); }

void OnNumber(HWND dialog, int) {
    gui_alarminedit_change(dialog, gui_ctrl_selected(dialog, ALARMIN_NUMBER));
}

void OnApply(HWND dialog, int) {
    const int result = gui_alarminedit_save(dialog, 0);
    if (result) {
        ReportStore(dialog, result);
        return;
    }
    gui_ctrl_enable(dialog, ALARMIN_APPLY, true);
}

const SheetCommand kCommands[] = {
    {ALARMIN_NUMBER, COMBOBOX_N_SELECTED, OnNumber},
    {ALARMIN_NAME, NOTIFY_ANY_CHANGE},
    {ALARMIN_TYPE, NOTIFY_ANY_CHANGE},
    {ALARMIN_ARMED, NOTIFY_ANY_CHANGE},
    {ALARMIN_COPY, BUTTON_N_CLICKED},
    {ALARMIN_APPLY, BUTTON_N_CLICKED, OnApply},
};

const SheetKeyRow kKeys[] = {{SHEET_KEY_ESC, KEY_CLOSES}};

const SheetDef kSheet = SheetDef(K::win_alarminedit, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_DIALOG, EX_FRAME)
                            .on_erase(gui_alarm_dialog_erase_bk)
                            .apply_button(ALARMIN_APPLY)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .create_controls(gui_alarminedit_create_controls)
                            .on_init(gui_alarminedit_init)
                            .on_release(gui_alarminedit_on_release)
                            .keys(kKeys);

}  // namespace

int gui_alarminedit_open(HWND owner, int row) {
    // Rows count from 0 and inputs from 1. The number is set before the sheet opens because the
    // init step reads it.
    g_alarmin_no = row + 1;
    gui_sheet_open(kSheet, gui_alarminedit_proc, owner);
    return 0;
}

LRESULT gui_alarminedit_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}

// A non-zero cache keeps the edits in memory and sends nothing; zero sends them to the back end.
// Either way the controls are read first, and -2 means a field was refused and nothing was kept or
// sent.
int gui_alarminedit_save(HWND dialog, int cache) {
    if (ReadFields(dialog) != 0) return -2;
    if (cache) {
        // An input visited before gets its old entry overwritten, so it never takes a second slot.
        // Without a free entry the result is still 0 and the switch goes on.
        AlarmInCacheEntry* e = g_cache.Find(g_alarmin_no, true);
        if (e) {
            e->record = g_alarmin_cfg;
            std::memcpy(e->holiday, g_alarmin_holiday, sizeof e->holiday);
        }
        return 0;
    }
    // The current input first, then every cached one; a refusal is
    // reported, the inputs after it are still stored.
    gui_output_ctx_select(g_CurOutput);
    int result = g_alarmin_no > 0 ? sc_if_set_alarmin_cfg(g_alarmin_no, &g_alarmin_cfg) : 0;
    for (auto* e : g_alarmin_cache) {
        // The current input may have an older entry: edit 3, go to 4, return to 3 and edit again,
        // and the entry with index 2 holds the first edit. Sending it would undo the record just
        // stored from the controls.
        if (!e || !e->used || static_cast<int>(e->index) + 1 == g_alarmin_no) continue;
        const int stored = sc_if_set_alarmin_cfg(static_cast<int>(e->index) + 1, &e->record);
        // The first failure is the one reported: codes 0, -5, -7 give -5.
        if (result == 0) result = stored;
    }
    gui_output_ctx_select(g_CurOutput);
    // After any failure the entries stay, so the next Apply sends them again.
    if (result == 0) g_cache.Clear();
    return result;
}

int gui_alarminedit_change(HWND dialog, int number) {
    const int count = gui_alarmin_count();
    if (number - 1 >= count && number - 1 >= 256) {
        gui_msgbox_key("alarmin_not_sup", dialog, "commons", BOX_INFO);
        // The box already shows the refused number, so it is set back to the input still being
        // edited.
        gui_ctrl_select(dialog, ALARMIN_NUMBER, g_alarmin_no);
        return -1;
    }
    // Choosing the same number again skips both the parking and the load, leaving unsaved edits in
    // the controls untouched.
    if (number != g_alarmin_no) {
        // Must run before g_alarmin_no changes, because the edits are filed under that number.
        const int kept = gui_alarminedit_save(dialog, 1);
        if (kept) {
            ReportStore(dialog, kept);
            gui_ctrl_select(dialog, ALARMIN_NUMBER, g_alarmin_no);
            return kept;
        }
        // Set before Load, since ShowFields looks at g_alarmin_no to decide whether the contact
        // type is offered.
        g_alarmin_no = number;
        gui_ctrl_select(dialog, ALARMIN_NUMBER, number);
        // On failure the dialog stays on the new number with a zeroed record; the previous input's
        // edits were already parked.
        if (Load(dialog, number) != 0) {
            gui_msgbox_key("getalarmhint", dialog, "commons", BOX_ERROR);
            gui_ctrl_enable(dialog, ALARMIN_APPLY, true);
            return -1;
        }
    }
    gui_ctrl_enable(dialog, ALARMIN_APPLY, true);
    return 0;
}
