// The advanced record settings dialog.
#include "app/storage/record_advance_dialog.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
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

RecordScheduleConfig* g_sechduleadvance_record;
int32_t* g_sechduleadvance_result;
int32_t g_sechduleadvance_chan;
RecordScheduleConfig g_sechduleadvance_work;

namespace {

using K = layout::sechduleadvance;

constexpr DWORD kInfoBox = 0x40;

const OptionRow kPreRecord[] = {
    {"preplay_0", 0},  {"preplay_5", 1},  {"preplay_10", 2}, {"preplay_15", 3},
    {"preplay_20", 4}, {"preplay_25", 5}, {"preplay_30", 6}, {"preplay_max", 7},
};
const OptionRow kPostRecord[] = {
    {"delay_value_5", 0},   {"delay_value_10", 1},  {"delay_value_30", 2}, {"delay_value_60", 3},
    {"delay_value_120", 4}, {"delay_value_300", 5}, {"delay_value_600", 6},
};
// The dialog offers the main stream only.
const OptionRow kStreams[] = {{"rec_stream_main", 0}};

const SheetCtrl kRows[] = {
    {K::ok, SECHADV_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, SECHADV_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::audiorecord_title, SECHADV_AUDIO_TITLE, "static", ST_SECTION_TITLE, EX_FRAME},
    {K::audiorecord, SECHADV_AUDIO, "button", ST_CHECK, EX_FRAME, LOOK_PLAIN, {}, {}, -1, true},
    {K::pretime, SECHADV_PRE_TITLE, "static", ST_SECTION_TITLE, EX_FRAME},
    {K::pretimecombo, SECHADV_PRE, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::posttime, SECHADV_POST_TITLE, "static", ST_SECTION_TITLE, EX_FRAME},
    {K::posttimecombo, SECHADV_POST, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::recstream, SECHADV_STREAM_TITLE, "static", ST_SECTION_TITLE, EX_FRAME},
    {K::recstreamcombo, SECHADV_STREAM, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::days, SECHADV_DAYS_TITLE, "static", ST_SECTION_TITLE, EX_FRAME},
    {K::dayssledit, SECHADV_DAYS, "sledit", ST_EDIT_DIGITS, EX_FRAME, LOOK_PLAIN, {}, {}, -1, true},
};

bool ForChannel() { return g_sechduleadvance_chan >= 1 && g_sechduleadvance_chan <= RECSCHED_CHANNELS; }

LRESULT Send(HWND dlg, int id, UINT message, WPARAM w = 0, LPARAM l = 0) {
    return mg_SendDlgItemMessage(dlg, id, message, w, l);
}

template <size_t N>
void Fill(HWND dlg, int id, const OptionRow (&rows)[N], uint32_t selected) {
    Send(dlg, id, COMBOBOX_REMOVEALL);
    for (const OptionRow& row : rows)
        Send(dlg, id, COMBOBOX_ADDITEM, static_cast<WPARAM>(row.value),
             reinterpret_cast<LPARAM>(gui_res_caption("typecfg", row.key)));
    Send(dlg, id, COMBOBOX_SETSELECTED, static_cast<WPARAM>(selected));
}

// The chosen value; a list with nothing chosen keeps the record's value.
uint32_t Chosen(HWND dlg, int id, uint32_t kept) {
    const LRESULT value = Send(dlg, id, COMBOBOX_GETSELECTED);
    return value < 0 ? kept : static_cast<uint32_t>(value);
}

void gui_sechduleadvance_load(HWND dlg) {
    if (!ForChannel() || !g_sechduleadvance_record) return;
    g_sechduleadvance_work = *g_sechduleadvance_record;
    const RecordScheduleConfig& work = g_sechduleadvance_work;
    Fill(dlg, SECHADV_PRE, kPreRecord, work.pre_record);
    Fill(dlg, SECHADV_POST, kPostRecord, work.post_record);
    Send(dlg, SECHADV_DAYS, SLEDIT_SETMAXLEN, SECHADV_DAYS_DIGITS);
    mg_SetWindowText(gui_sheet_ctrl(dlg, SECHADV_DAYS), std::to_string(work.expire_days).c_str());
    // The device records no audio with the schedule: the box stays off and
    // the channel's flag is cleared now.
    Send(dlg, SECHADV_AUDIO, BUTTON_SETCHECK, 0);
    Send(dlg, SECHADV_AUDIO, MSG_ENABLE, 0);
    Send(dlg, SECHADV_AUDIO_TITLE, MSG_ENABLE, 0);
    g_sechduleadvance_record->audio = 0;
    Fill(dlg, SECHADV_STREAM, kStreams, work.stream);
}

// The expiry typed: false when the dialog must stay open.
bool TakeDays(HWND dlg) {
    char text[256] = "";
    mg_GetWindowText(gui_sheet_ctrl(dlg, SECHADV_DAYS), text, sizeof text);
    if (!gui_str_is_digits(text) && text[0]) return true;  // not a number: the expiry stays
    const unsigned long days = text[0] ? std::strtoul(text, nullptr, 10) : 0;
    RecordScheduleConfig& work = g_sechduleadvance_work;
    if (days == work.expire_days) return true;
    if (days == 0) {
        work.expire_days = 0;
        gui_msgbox_key("expiredtime", dlg, K::SECTION, kInfoBox);
        return true;
    }
    if (days > SECHADV_DAYS_MAX) {
        const std::string hint = gui_caption_format(gui_res_caption(K::SECTION, "exceedexpired"),
                                                    {"0", std::to_string(SECHADV_DAYS_MAX)}, 0);
        mg_MessageBox(dlg, hint.c_str(), nullptr, kInfoBox);
        SetFocusChild(gui_sheet_ctrl(dlg, SECHADV_DAYS));
        return false;
    }
    work.expire_days = static_cast<uint32_t>(days);
    return true;
}

void OnOk(HWND dlg, int) {
    if (!ForChannel() || !g_sechduleadvance_record) return;
    RecordScheduleConfig& work = g_sechduleadvance_work;
    work.pre_record = Chosen(dlg, SECHADV_PRE, work.pre_record);
    work.post_record = Chosen(dlg, SECHADV_POST, work.post_record);
    if (!TakeDays(dlg)) return;
    work.audio = Send(dlg, SECHADV_AUDIO, BUTTON_GETCHECK) == BST_CHECKED ? 1 : 0;
    work.stream = static_cast<uint8_t>(Chosen(dlg, SECHADV_STREAM, work.stream));
    *g_sechduleadvance_record = work;
    if (g_sechduleadvance_result) *g_sechduleadvance_result = 1;
    gui_sheet_close(dlg, 0);
}

void OnCancel(HWND dlg, int) {
    std::memset(&g_sechduleadvance_work, 0, sizeof g_sechduleadvance_work);
    gui_sheet_close(dlg, 0);
}

void gui_sechduleadvance_on_close(HWND) {
    g_sechduleadvance_record = nullptr;
    g_sechduleadvance_result = nullptr;
}

const SheetCommand kCommands[] = {
    {SECHADV_OK, NOTIFY_ANY, OnOk},
    {SECHADV_CANCEL, NOTIFY_ANY, OnCancel},
};

const SheetDef kSheet = SheetDef(K::win_sechduleadvance, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_SHEET_HOSTED)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .commands(kCommands)
                            .on_init(gui_sechduleadvance_load)
                            .on_close(gui_sechduleadvance_on_close);

}  // namespace

int gui_sechduleadvance_open(int32_t* result, RecordScheduleConfig* record, HWND owner) {
    g_sechduleadvance_result = result;
    g_sechduleadvance_record = record;
    g_sechduleadvance_chan = g_recsched_cur_chan;
    gui_sheet_open(kSheet, gui_sechduleadvance_proc, owner);
    return 0;
}

LRESULT gui_sechduleadvance_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}
