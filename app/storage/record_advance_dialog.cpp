// The advanced record settings dialog.
#include "app/storage/record_advance_dialog.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/storage/layout_keys.h"
#include "app/storage/record_schedule_page.h"
#include "button.h"
#include "combobox.h"
#include "edit.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "window.h"
#include "window_attributes.h"

// Edits one channel's record through a working copy, so that the controls' changes reach the
// caller's record only on OK. Opening stores the caller's pointers and the channel, then ReadWork
// fills g_sechduleadvance_work and gui_sechduleadvance_load adds the expiry text. On OK, TakeDays
// checks the expiry first and can keep the dialog open; WriteWork then copies the whole record
// back and Stored reports it and closes. Closing drops the pointers, so they are valid only while
// the dialog runs.
RecordScheduleConfig* g_sechduleadvance_record;
// Belongs to the caller and may be null. It is written only after a store, so the caller must set
// it to 0 beforehand to tell OK from Cancel.
int32_t* g_sechduleadvance_result;
// Counts from 1; it is a copy of the record page's channel, taken when the dialog opens.
int32_t g_sechduleadvance_chan;
RecordScheduleConfig g_sechduleadvance_work;

namespace {

using K = layout::sechduleadvance;

// The record holds the code on the right, not a time: choosing "preplay_10" stores 2.
const OptionRow kPreRecord[] = {
    {"preplay_0", 0},  {"preplay_5", 1},  {"preplay_10", 2}, {"preplay_15", 3},
    {"preplay_20", 4}, {"preplay_25", 5}, {"preplay_30", 6}, {"preplay_max", 7},
};
// Codes again, in a numbering of their own: 2 is "delay_value_30" here but "preplay_10" above.
const OptionRow kPostRecord[] = {
    {"delay_value_5", 0},   {"delay_value_10", 1},  {"delay_value_30", 2}, {"delay_value_60", 3},
    {"delay_value_120", 4}, {"delay_value_300", 5}, {"delay_value_600", 6},
};
// The dialog offers the main stream only.
const OptionRow kStreams[] = {{"rec_stream_main", 0}};

// The expiry box takes SECHADV_DAYS_DIGITS (4) digits, so values up to 9999 can be typed and
// TakeDays still has to check the upper limit.
const SheetCtrl kRows[] = {
    {K::ok, SECHADV_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, SECHADV_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::audiorecord_title, SECHADV_AUDIO_TITLE, "static", ST_SECTION_TITLE, EX_FRAME},
    gui_field(K::audiorecord, SECHADV_AUDIO, "button", ST_CHECK),
    {K::pretime, SECHADV_PRE_TITLE, "static", ST_SECTION_TITLE, EX_FRAME},
    {K::pretimecombo, SECHADV_PRE, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::posttime, SECHADV_POST_TITLE, "static", ST_SECTION_TITLE, EX_FRAME},
    {K::posttimecombo, SECHADV_POST, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::recstream, SECHADV_STREAM_TITLE, "static", ST_SECTION_TITLE, EX_FRAME},
    {K::recstreamcombo, SECHADV_STREAM, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::days, SECHADV_DAYS_TITLE, "static", ST_SECTION_TITLE, EX_FRAME},
    gui_limited(gui_field(K::dayssledit, SECHADV_DAYS, "sledit", ST_EDIT_DIGITS), SECHADV_DAYS_DIGITS),
};

// The load, read and expiry steps test this along with the record pointer before they touch the
// record.
bool ForChannel() { return g_sechduleadvance_chan >= 1 && g_sechduleadvance_chan <= RECSCHED_CHANNELS; }

// The working copy starts as the channel's record. The device records no
// audio with the schedule: the flag is cleared in both now, and its box
// stays off and disabled, so the copy keeps it cleared.
int ReadWork(RecordScheduleConfig* work) {
    if (!ForChannel() || !g_sechduleadvance_record) return -1;
    // Clearing comes before the copy, so both records get 0. It changes the caller's record as
    // soon as the dialog opens, and Cancel does not bring the old flag back.
    g_sechduleadvance_record->audio = 0;
    *work = *g_sechduleadvance_record;
    return 0;
}

// Replaces the whole record, including fields without a control, which still hold what ReadWork
// copied. It does not check the pointer itself; TakeDays refuses beforehand when there is no
// record.
int WriteWork(const RecordScheduleConfig* work) {
    *g_sechduleadvance_record = *work;
    return 0;
}

// Expiry and audio are left out on purpose of this table: TakeDays handles the first, and ReadWork
// fixes the second at 0.
const SheetBinding kFields[] = {
    {SECHADV_PRE, SHEET_FIELD(RecordScheduleConfig, pre_record), SHOW_ITEM_VALUE, {}, {}, SheetOptions(kPreRecord, "typecfg")},
    {SECHADV_POST, SHEET_FIELD(RecordScheduleConfig, post_record), SHOW_ITEM_VALUE, {}, {}, SheetOptions(kPostRecord, "typecfg")},
    {SECHADV_STREAM, SHEET_FIELD(RecordScheduleConfig, stream), SHOW_ITEM_VALUE, {}, {}, SheetOptions(kStreams, "typecfg")},
};

void gui_sechduleadvance_load(HWND dlg) {
    if (!ForChannel() || !g_sechduleadvance_record) return;
    // Empty means 0 and other text keeps the expiry, which a number binding
    // would refuse: the expiry is the store rule's own field.
    gui_ctrl_set_text(dlg, SECHADV_DAYS, std::to_string(g_sechduleadvance_work.expire_days).c_str());
    gui_ctrl_enable(dlg, SECHADV_AUDIO, false);
    gui_ctrl_enable(dlg, SECHADV_AUDIO_TITLE, false);
}

// The expiry typed: non-zero when the dialog must stay open.
int TakeDays(HWND dlg) {
    if (!ForChannel() || !g_sechduleadvance_record) return -1;
    char text[256] = "";
    gui_ctrl_get_text(dlg, SECHADV_DAYS, text, sizeof text);
    // Text that is not all digits is ignored without a message, and the other settings are still
    // stored.
    if (!gui_str_is_digits(text) && text[0]) return 0;  // not a number: the expiry stays
    const unsigned long days = text[0] ? std::strtoul(text, nullptr, 10) : 0;
    RecordScheduleConfig& work = g_sechduleadvance_work;
    // An unchanged expiry passes before the range check, so a record that already holds more than
    // SECHADV_DAYS_MAX can still be saved with its other settings changed.
    if (days == g_sechduleadvance_record->expire_days) return 0;
    // Reached only when the expiry changes to 0. With 30 stored, an empty box or "0" sets 0 and
    // shows the notice; with 0 stored, the line above has already returned.
    if (days == 0) {
        work.expire_days = 0;
        gui_msgbox_key("expiredtime", dlg, K::SECTION, BOX_INFO);
        return 0;
    }
    // 750 is accepted, while 751 shows the allowed range, puts the focus back in the box and keeps
    // the dialog open with nothing stored.
    if (days > SECHADV_DAYS_MAX) {
        const std::string hint = gui_caption_format(gui_res_caption(K::SECTION, "exceedexpired"),
                                                    {"0", std::to_string(SECHADV_DAYS_MAX)}, 0);
        mg_MessageBox(dlg, hint.c_str(), nullptr, BOX_INFO);
        gui_ctrl_focus(dlg, SECHADV_DAYS);
        return -1;
    }
    work.expire_days = static_cast<uint32_t>(days);
    return 0;
}

// Sets the flag after every store, without comparing old and new values, so an OK with nothing
// edited reports 1 as well.
void Stored(HWND dlg) {
    if (g_sechduleadvance_result) *g_sechduleadvance_result = 1;
    gui_sheet_close(dlg, 0);
}

void OnCancel(HWND dlg, int) {
    // Only the working copy is wiped. The record keeps its values because the controls never write
    // to it directly, and the result flag is left untouched.
    std::memset(&g_sechduleadvance_work, 0, sizeof g_sechduleadvance_work);
    gui_sheet_close(dlg, 0);
}

// Both pointers belong to the caller, so they are dropped here rather than kept past the dialog's
// life; Stored must therefore set the flag before it closes.
void gui_sechduleadvance_on_close(HWND) {
    g_sechduleadvance_record = nullptr;
    g_sechduleadvance_result = nullptr;
}

const SheetCommand kCommands[] = {
    {SECHADV_OK, NOTIFY_ANY, gui_sheet_apply},
    {SECHADV_CANCEL, NOTIFY_ANY, OnCancel},
};

const SheetDef kSheet = SheetDef(K::win_sechduleadvance, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .commands(kCommands)
                            .bindings(kFields)
                            .form_record<ReadWork, WriteWork>(&g_sechduleadvance_work)
                            .before_store(TakeDays)
                            .after_store(Stored)
                            .on_init(gui_sechduleadvance_load)
                            .on_close(gui_sechduleadvance_on_close);

}  // namespace

int gui_sechduleadvance_open(int32_t* result, RecordScheduleConfig* record, HWND owner) {
    // These three must be set before the sheet opens, because ReadWork uses the record and the
    // channel to fill the working copy.
    g_sechduleadvance_result = result;
    g_sechduleadvance_record = record;
    g_sechduleadvance_chan = g_recsched_cur_chan;
    gui_sheet_open(kSheet, gui_sechduleadvance_proc, owner);
    return 0;
}

LRESULT gui_sechduleadvance_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}
