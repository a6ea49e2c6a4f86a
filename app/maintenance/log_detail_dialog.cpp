// The log detail dialog.
#include "app/maintenance/log_detail_dialog.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/kit/channel_lists.h"
#include "app/kit/dialog_background.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/log_result_dialog.h"
#include "app/maintenance/log_types.h"
#include "app/storage/smart_test_page.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "container.h"
#include "dialog.h"
#include "outputs.h"
#include "scrolled_window.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Shows one log entry at a time, found by g_logdetail_pos and fetched again on each step.
// gui_logdetail_load turns the result list's 0-based g_log_index into that 1-based position, and
// the previous and next handlers move it and refill the same controls. A disk entry takes its own
// path: its text bytes are first unpacked into g_log_disk_info, from which three rows and the
// attribute list are then written. Other entries fill these rows from their own fields and show
// their text in the scroll box. kSheet binds the controls, commands and handlers that the open
// function and the window procedure share.
static_assert(sizeof(LogDiskInfo) <= LOG_TEXT_SIZE, "a disk entry's text holds its disk");
// Rewritten when a disk entry is shown and left alone by other entries, so it may still hold an
// earlier disk. Check gui_logdetail_is_disk_entry before relying on it.
LogDiskInfo g_log_disk_info;
int32_t g_logdetail_pos;

namespace {

using K = layout::logdetail;

// The id of the label inside the scroll box. gui_logdetail_create adds the label under it and
// ShowTextOrList finds it by the same id, so both must use this constant.
constexpr int kTextBoxStatic = 0;
constexpr uint32_t kDiskEntryCodes[] = {19, 50};

// The six caption-and-value rows make one framed table: its first row has
// the top corners, its last the bottom ones (each caption takes the left).
#define ROW(key, id, style, ex) gui_split_row(gui_field(key, id, "static", style, ex))
// The scroll box and the attribute list both start hidden; ShowTextOrList reveals the one that
// suits the entry.
const SheetCtrl kRows[] = {
    ROW(K::recordtime, LOGDETAIL_TIME, ST_TEXT, EX_FRAME_FIRST_ROW),
    ROW(K::detailtype, LOGDETAIL_TYPE, ST_TEXT_NOTIFY_LINE, EX_FRAME),
    ROW(K::localuser, LOGDETAIL_USER, ST_TEXT, EX_FRAME),
    ROW(K::hostip, LOGDETAIL_HOST, ST_TEXT, EX_FRAME),
    ROW(K::paratype, LOGDETAIL_PARAM, ST_TEXT_NOTIFY_LINE, EX_FRAME),
    ROW(K::camno, LOGDETAIL_OBJECT, ST_TEXT, EX_FRAME_LAST_ROW),
#undef ROW
    {K::description, LOGDETAIL_DESCRIPTION, "static", ST_TEXT, EX_FRAMED},
    gui_field(K::detail, LOGDETAIL_TEXT, "scrollwnd", ST_SCROLL_ROWS & ~STYLE_VISIBLE, EX_FRAME),
    {K::smartlist, LOGDETAIL_SMART, "ListView", ST_LIST_VIEW_SMART_HIDDEN, EX_FRAME, LOOK_PLAIN, {},
     {}, -1, true},
    // Previous and next leaf through the results; OK ends the dialog: its one primary.
    {K::preinfo, LOGDETAIL_PREV, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::nextinfo, LOGDETAIL_NEXT, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::ok, LOGDETAIL_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};

// The caption of key of the dialog's section (127 characters at most).
void SetCaption(HWND dialog, int id, const char* key) {
    char text[128];
    // The caption passes through "%s", so a percent sign in it is shown and not read as a format.
    std::snprintf(text, sizeof text, "%s", gui_res_caption(K::SECTION, key));
    gui_ctrl_set_text(dialog, id, text);
}

// Channel 0 is settled before the label lookup, and a lookup that returns nonzero ends the same
// way, as "N/A".
void gui_logdetail_chan_text(char* out, int32_t channel) {
    char label[16] = "";
    if (channel == 0 || gui_chan_label(channel, label) != 0)
        std::snprintf(out, LOGDETAIL_TEXT_SIZE, "N/A");
    else
        std::snprintf(out, LOGDETAIL_TEXT_SIZE, "%s", label);
}

// kind 0 an input, 1 an output; bits 8 and up of value name the IP camera.
void gui_logdetail_alarmio_text(char* out, uint32_t value, int kind) {
    // The low byte is the number and the rest the camera: 0x0203 is number 3 on camera 2, while
    // 0x0005 has camera 0 and is named as the device's own number 5.
    const int number = static_cast<int>(value & 0xFF);
    const int camera = static_cast<int>(value >> 8);
    if (camera <= 0) {
        gui_alarmio_name(kind, number, out, LOGDETAIL_TEXT_SIZE);
        return;
    }
    IpcChannelParam param{};
    int32_t count = 0;
    sc_if_get_ipc_cfg(&param, &count);
    gui_ipc_alarmio_name(kind, param, number, out, LOGDETAIL_TEXT_SIZE);
}

void DiskText(char* out, int32_t disk) { std::snprintf(out, LOGDETAIL_TEXT_SIZE, "%d", disk); }

bool OneOf(uint32_t v, std::initializer_list<uint32_t> set) {
    for (uint32_t s : set)
        if (v == s) return true;
    return false;
}

// Entries of this kind keep a type in their channel field, not a channel number. Type 0 borrows a
// voice caption, 2 has its own, and any other value falls to trans_type1.
void TransferText(char* out, int32_t type) {
    const char* key = type == 0 ? "voicechan_type1" : type == 2 ? "trans_type2" : "trans_type1";
    std::snprintf(out, LOGDETAIL_TEXT_SIZE, "%s", gui_res_caption(K::SECTION, key));
}

void VoiceText(char* out, int32_t v) {
    // Numbers up to the talk channel count belong to the first caption, and those above it restart
    // from 1 under the second. With a count of 2, v = 2 gives the first caption with 2, and v = 3
    // the second with 1. Without a device ability the count is 0, so any positive number takes the
    // second.
    const int c = g_device_ability ? g_device_ability->talk_chan_count : 0;
    const bool first = v <= c;
    const char* caption = gui_res_caption(K::SECTION, first ? "voicechan_type0" : "voicechan_type1");
    // An empty caption writes nothing, so out keeps what the caller put there; gui_logdetail_fill
    // empties it beforehand.
    if (*caption) std::snprintf(out, LOGDETAIL_TEXT_SIZE, "%s %d", caption, first ? v : v - c);
}

// Minor types are tested before detail codes, so an entry with minor type 92 and code 100 shows
// its disk, not an alarm input. The last branch leaves key alone and relies on the "camno" that
// gui_logdetail_object_text has already set.
void OperationObject(char* out, const LogDetail* e, const char** key) {
    const uint32_t minor = e->minor_type, code = e->detail_code;
    if (OneOf(minor, {92, 130, 106, 107, 108, 142, 143, 144, 153, 154, 155, 156, 768, 769})) {
        DiskText(out, e->disk);
        *key = "harddiskno";
    } else if (minor == 116 || minor == 117) {
        TransferText(out, e->channel);
        *key = "transchan";
    } else if (minor == 124 || minor == 125) {
        VoiceText(out, e->channel);
        *key = "voicechan";
    } else if (minor == 98 || minor == 137) {
        gui_logdetail_alarmio_text(out, e->alarm_out, 1);
        *key = "alarmoutno";
    } else if (OneOf(code, {100, 151, 0x20000025, 0x20000026})) {
        gui_logdetail_alarmio_text(out, e->alarm_in, 0);
        *key = "alarminno";
    } else if (OneOf(code, {101, 0x20000027, 0x20000028})) {
        gui_logdetail_alarmio_text(out, e->alarm_out, 1);
        *key = "alarmoutno";
    } else {
        gui_logdetail_chan_text(out, e->channel);
    }
}

// The precision stops each read at LOG_USER_SIZE bytes, so a stored name needs no terminator. An
// empty local name becomes "N/A", while an empty remote name stays empty.
void gui_logdetail_user_text(char* out, const LogDetail* e) {
    if (e->remote)
        std::snprintf(out, LOGDETAIL_TEXT_SIZE, "%.*s", LOG_USER_SIZE, e->remote_user);
    else
        std::snprintf(out, LOGDETAIL_TEXT_SIZE, "%.*s", LOG_USER_SIZE, e->local_user[0] ? e->local_user : "N/A");
}

// A disk entry keeps the disk as it was when logged in its text; one
// without text shows a zeroed record rather than another entry's disk.
void TakeDiskInfo(const LogDetail& e) {
    g_log_disk_info = LogDiskInfo{};
    // The text holds the record byte for byte, so it is copied whole. The size assertion at the
    // top keeps the copy within LOG_TEXT_SIZE; a longer LogDiskInfo would stop the build.
    if (e.has_text) std::memcpy(&g_log_disk_info, e.text, sizeof g_log_disk_info);
    // The three strings come from raw bytes and may lack an end. Forcing the last byte to 0 limits
    // them to 8, 40 and 20 characters and lets "%s" print them.
    g_log_disk_info.firmware[sizeof g_log_disk_info.firmware - 1] = 0;
    g_log_disk_info.model[sizeof g_log_disk_info.model - 1] = 0;
    g_log_disk_info.serial[sizeof g_log_disk_info.serial - 1] = 0;
}

// The free text in its box, or the disk's attribute list.
void ShowTextOrList(HWND dialog, const LogDetail& e) {
    const bool disk = gui_logdetail_is_disk_entry(&e);
    // Both controls are switched each time, because a step can lead from a disk entry to a text
    // entry and back.
    gui_ctrl_show(dialog, LOGDETAIL_TEXT, !disk);
    gui_ctrl_show(dialog, LOGDETAIL_SMART, disk);
    if (disk) {
        const HWND list = gui_sheet_ctrl(dialog, LOGDETAIL_SMART);
        // The attributes come from the global record, not from e, so TakeDiskInfo must have run
        // for this entry first.
        if (gui_window_valid(list)) gui_hdddetect_smart_fill_list(list, g_log_disk_info.smart);
        return;
    }
    const HWND box = gui_sheet_ctrl(dialog, LOGDETAIL_TEXT);
    if (!gui_window_valid(box)) return;
    // Back to the top, or a new text would open where the previous one had been scrolled to.
    mg_SendMessage(box, SCROLLED_SETCONTPOS, 0, 0);
    const HWND text = static_cast<HWND>(mg_SendMessage(box, SCROLLWND_GETCTRL, kTextBoxStatic, 0));
    int w = 1, h = 1;
    // The logtext rectangle gives the size of one row, and a failed lookup falls back to 1 by 1.
    // The height is then multiplied by the entry's factor: a row 20 high with factor 6 makes a
    // label 120 high. An entry without text keeps the single row, enough for "N/A".
    if (!gui_res_rect(K::SECTION, "logtext", nullptr, nullptr, &w, &h)) w = h = 1;
    if (e.has_text) h *= gui_logdetail_text_factor(&e);
    if (gui_window_valid(text)) mg_MoveWindow(text, 0, 0, w, h, FALSE);
    // The content size follows the label, so the scroll range covers the whole text and shrinks
    // again for a shorter one.
    mg_SendMessage(box, SCROLLED_SETCONTSIZE, static_cast<WPARAM>(w), h);
    if (!gui_window_valid(text)) return;
    // One byte more than the text can hold, for the terminator. The precision below bounds the
    // read when the text fills its field.
    char body[LOG_TEXT_SIZE + 1];
    std::snprintf(body, sizeof body, "%.*s", LOG_TEXT_SIZE, e.has_text ? e.text : "N/A");
    mg_SetWindowText(text, body);
}

void gui_logdetail_fill(HWND dialog) {
    LogDetail e;
    // Positions count from 1 and fetches from 0, so position 1 reads entry 0.
    gui_log_fetch(g_logdetail_pos - 1, &e);
    const bool disk = gui_logdetail_is_disk_entry(&e);
    // This has to come before the rows below, which read the serial, firmware and model from the
    // global record.
    if (disk) TakeDiskInfo(e);
    char value[LOGDETAIL_TEXT_SIZE];
    char time[LOGDETAIL_TEXT_SIZE] = "";
    gui_time64_to_text(time, e.time);
    gui_ctrl_set_text(dialog, LOGDETAIL_TIME, time);
    char major[LOG_CAPTION_SIZE] = "", minor[LOG_CAPTION_SIZE] = "";
    gui_log_major_caption(&e, major);
    gui_log_minor_caption(&e, minor);
    std::snprintf(value, sizeof value, "%s--%s", major, minor);
    gui_ctrl_set_text(dialog, LOGDETAIL_TYPE, value);

    // Three rows serve two purposes: user, host and parameter become serial, firmware and model
    // for a disk entry. Their captions are set on each fill, since the entry shown before may have
    // been of the other kind.
    SetCaption(dialog, LOGDETAIL_USER + LOGDETAIL_CAPTION, disk ? "serial" : e.remote ? "remoteuser" : "localuser");
    if (disk)
        std::snprintf(value, sizeof value, "%s", g_log_disk_info.serial);
    else
        gui_logdetail_user_text(value, &e);
    gui_ctrl_set_text(dialog, LOGDETAIL_USER, value);

    SetCaption(dialog, LOGDETAIL_HOST + LOGDETAIL_CAPTION, disk ? "firmware" : "hostip");
    if (disk)
        std::snprintf(value, sizeof value, "%s", g_log_disk_info.firmware);
    else if (!e.remote)
        std::snprintf(value, sizeof value, "N/A");
    else
        gui_ip_default_text(value);
    gui_ctrl_set_text(dialog, LOGDETAIL_HOST, value);

    SetCaption(dialog, LOGDETAIL_PARAM + LOGDETAIL_CAPTION, disk ? "model" : "paratype");
    char param[LOG_CAPTION_SIZE] = "";
    if (disk)
        std::snprintf(param, sizeof param, "%s", g_log_disk_info.model);
    else
        gui_log_param_caption(&e, param);
    gui_ctrl_set_text(dialog, LOGDETAIL_PARAM, param);

    const char* key = "camno";
    // The buffer still holds the host row's value. Without this, an object that writes nothing,
    // such as a voice channel with an empty caption, would show the host again.
    value[0] = 0;
    gui_logdetail_object_text(value, &e, &key);
    // The key is known only after the object's text has been made, so the caption is set second.
    SetCaption(dialog, LOGDETAIL_OBJECT + LOGDETAIL_CAPTION, key);
    gui_ctrl_set_text(dialog, LOGDETAIL_OBJECT, value);
    ShowTextOrList(dialog, e);
}

void gui_logdetail_prev(HWND dialog, int id) {
    // The check keeps the position at 1 or above even if the command arrives while the button
    // should be disabled.
    if (g_logdetail_pos <= 1) return;
    g_logdetail_pos--;
    gui_logdetail_fill(dialog);
    // One step back always leaves an entry ahead, so Next is enabled without a test. id is the
    // pressed button itself, disabled on reaching position 1.
    gui_ctrl_enable(dialog, LOGDETAIL_NEXT, true);
    if (g_logdetail_pos == 1) gui_ctrl_enable(dialog, id, false);
}

void gui_logdetail_next(HWND dialog, int id) {
    // g_log_total is the last valid position, as positions count from 1. With 5 entries, the step
    // from 4 to 5 is taken and then disables this button.
    if (g_logdetail_pos >= g_log_total) return;
    g_logdetail_pos++;
    gui_logdetail_fill(dialog);
    gui_ctrl_enable(dialog, LOGDETAIL_PREV, true);
    if (g_logdetail_pos == g_log_total) gui_ctrl_enable(dialog, id, false);
}

void gui_logdetail_create(HWND dialog) {
    gui_hdddetect_smart_add_columns(dialog, LOGDETAIL_SMART);
    const HWND box = gui_sheet_ctrl(dialog, LOGDETAIL_TEXT);
    if (!gui_window_valid(box)) return;
    mg_SendMessage(box, SCROLLWND_SETCALLBACK, 0, reinterpret_cast<LPARAM>(gui_default_container_proc));
    // The label starts without a size or text; ShowTextOrList gives it both for each entry.
    CtrlTemplate text{"static", ST_TEXT, 0, 0, 0, 0, kTextBoxStatic, "", 0, EX_NONE};
    mg_SendMessage(box, SCROLLWND_ADDCTRLS, 1, reinterpret_cast<LPARAM>(&text));
    const HWND content = static_cast<HWND>(mg_SendMessage(box, SCROLLWND_GETCTRL, kTextBoxStatic, 0));
    // The label takes the dialog's colour, so it doesn't stand out as a patch within the box.
    if (gui_window_valid(content)) SetWindowBkColor(content, gui_look_pixel(COLOR_DIALOG));
}

// The position of the chosen entry; the step buttons as far as the result goes.
void gui_logdetail_load(HWND dialog) {
    // g_log_index stays on the entry chosen in the list while the steps move the position alone. A
    // result of one entry gives position 1 of 1, and both step buttons are disabled.
    g_logdetail_pos = g_log_index + 1;
    gui_ctrl_enable(dialog, LOGDETAIL_PREV, g_logdetail_pos > 1);
    gui_ctrl_enable(dialog, LOGDETAIL_NEXT, g_logdetail_pos < g_log_total);
    gui_logdetail_fill(dialog);
    gui_ctrl_focus(dialog, LOGDETAIL_OK);
}

const SheetCommand kCommands[] = {
    {LOGDETAIL_OK, NOTIFY_ANY, gui_sheet_close},
    {LOGDETAIL_NEXT, NOTIFY_ANY, gui_logdetail_next},
    {LOGDETAIL_PREV, NOTIFY_ANY, gui_logdetail_prev},
};

// White, with the light rule above the buttons.
void gui_logdetail_erase_bk(HWND dialog, HDC hdc, const Rect* rect) { gui_dialog_erase_bk(rect, dialog, hdc); }

// Opening and message handling must be given this same definition, as the two functions below do.
const SheetDef kSheet = SheetDef(K::win_logdetail, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .on_erase(gui_logdetail_erase_bk)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(gui_logdetail_create)
                            .on_init(gui_logdetail_load);

}  // namespace

int gui_logdetail_open(HWND owner) { return gui_sheet_open(kSheet, gui_logdetail_proc, owner); }

LRESULT gui_logdetail_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}

// The detail code alone decides; the major and minor types play no part.
bool gui_logdetail_is_disk_entry(const LogDetail* entry) {
    for (uint32_t code : kDiskEntryCodes)
        if (entry->detail_code == code) return true;
    return false;
}

// The first matching rule wins, so the order of the tests matters. Code 25 with param_type 8 gives
// 10 rows, not 6, and minor type 36 with param_type 8 gives 2. An entry that matches nothing gets
// one row. ShowTextOrList multiplies the row height by the result.
int gui_logdetail_text_factor(const LogDetail* e) {
    const uint32_t code = e->detail_code;
    if (e->param_type == 4) return 6;
    if (e->minor_type == 165) return 2;
    if (OneOf(code, {25, 0x3000000A, 0x30000014})) return 10;
    if (e->minor_type == 36) return 2;
    if (e->param_type == 2) return 2;
    if (e->param_type == 8) return 6;
    if (OneOf(code, {101, 100, 106})) return 2;
    if (OneOf(code, {0x20000005, 0x2000000A, 135, 0x31000010})) return 6;
    if (OneOf(code, {0x32000003, 68, 70})) return 2;
    return 1;
}

void gui_logdetail_object_text(char* out, const LogDetail* e, const char** key) {
    *key = "camno";
    // A minor type has meaning only within its major type: 36 names a disk under an exception, but
    // has no such rule under an operation. The operation branch is the one that also looks at the
    // detail code. Unknown major types show the channel under "camno".
    switch (e->major_type) {
        case LOG_MAJOR_ALARM:
            if (e->minor_type == 1) {
                gui_logdetail_alarmio_text(out, e->alarm_in, 0);
                *key = "alarminno";
            } else if (e->minor_type == 2) {
                gui_logdetail_alarmio_text(out, e->alarm_out, 1);
                *key = "alarmoutno";
            } else {
                gui_logdetail_chan_text(out, e->channel);
            }
            return;
        case LOG_MAJOR_EXCEPTION:
            if (e->minor_type == 35 || e->minor_type == 36) {
                DiskText(out, e->disk);
                *key = "harddiskno";
            } else {
                gui_logdetail_chan_text(out, e->channel);
            }
            return;
        case LOG_MAJOR_OPERATION: OperationObject(out, e, key); return;
        case LOG_MAJOR_INFORM:
            if (OneOf(e->minor_type, {161, 162, 168, 182})) {
                DiskText(out, e->disk);
                *key = "harddiskno";
            } else {
                gui_logdetail_chan_text(out, e->channel);
            }
            return;
        default: gui_logdetail_chan_text(out, e->channel); return;
    }
}
