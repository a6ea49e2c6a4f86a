// The display settings page's Apply: its controls into the time, GUI and
// video-output records, the refusals, the reboot question, the stores in
// the order time, GUI, video output, and what the running system does with
// the result (language switch, reboot, resolution confirmation).
#include <cstdio>
#include <cstring>

#include "app/frame/all_window.h"
#include "app/frame/resolution_confirm.h"
#include "app/frame/shutdown_progress.h"
#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/settings/displayset_page.h"
#include "app/settings/layout_keys.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "cursor.h"
#include "etc_file.h"
#include "idle_timeout.h"
#include "input_event.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "resource.h"
#include "text.h"
#include "trackbar.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"

// Runs Apply on working copies of the records: before_store settles the mouse pair, write runs the
// save, and after_store acts on the result, with g_reboot_needed carrying the reboot decision
// between the last two. The Read helpers lay form values and direct control reads over a copy of
// g_vout_cfg, which goes to the back end only once the refusals are passed. Clock changes are
// judged against g_shown_time, and after_save's decisions against g_displayset_vout_loaded. The
// homologous switch takes a shorter road through save_quiet, which stores the form itself. Each
// back-end call needs gui_output_ctx_select just before it.
int32_t g_displayset_new_language;

namespace {

using K = layout::displayset;
using C = layout::commons;

constexpr int kBusyCursor = 12;
// Bits of display_flags: one control serves both VGA and HDMI, the video standard takes effect by
// reboot, the page has output switches, the page has an encode mode.
constexpr uint32_t kOneResolution = 1u << 0, kStandardReboots = 1u << 1, kOutputSwitches = 1u << 2,
                   kEncodeMode = 1u << 6;
constexpr uint32_t kTransparencyRow = 1u << 6;    // GUI flags
constexpr uint32_t kRebootLanguage = 1u << 24;    // feature flags
// While SystemInfo.language has this value, ReadDst leaves the daylight-saving block as it was
// read.
constexpr int kLanguageChinese = 2;

// Without an ability record the flags and counts read as 0, so the optional rows are treated as
// absent and their fields stay out of the records.
uint32_t DisplayFlags() { return g_device_ability ? g_device_ability->display_flags : 0; }
uint32_t GuiFlags() { return g_device_ability ? g_device_ability->gui_flags : 0; }
bool RebootsForLanguage() { return g_device_ability && (g_device_ability->feature_flags & kRebootLanguage); }
int MainOutputs() { return g_device_ability ? g_device_ability->main_vout_count : 0; }
int Hdmi2Outputs() { return g_device_ability ? g_device_ability->hdmi2_count : 0; }

// Asked before a control is read directly or its form value is used, because a device may lack the
// control.
bool Exists(HWND page, int id) { return gui_window_valid(gui_sheet_ctrl(page, id)); }
// Outputs count from 1 and the array from 0, so output 3 is resolution[2]. An output of 0 would
// index before the array, which is why callers test mainOutput first.
uint32_t& Code(VoutCfg& cfg, int output) { return cfg.resolution[output - 1].code; }
int g_reboot_needed;  // the Apply under way's

void Log(const char* line) { std::printf("%s", line); }

// ---- the stored form into the records ------------------------------------------------------
// The kit has stored the controls into g_displayset_form (a list with
// nothing chosen, or a control the device lacks, keeps the value read).

const DisplaysetForm& Form() { return g_displayset_form; }

// Takes off the 1 that the list's value carries: a form value of 1 is looked up as language id 0.
int FormLanguage() { return LanguageIdToCode(Form().language - 1); }

// The date format into the copy; the zone, date and time into time; the
// zone's index.
int ReadTime(HWND page, VoutCfg* copy, TimeCfg* time) {
    // Goes into the copy only; g_date_format follows in after_save, from the record read back.
    copy->date_format = static_cast<uint8_t>(Form().dateFormat);
    const int zone = Form().zone;
    // A row outside the table leaves the zone fields as the caller's record had them, but the row
    // is still returned for TimeChanged to compare.
    if (zone >= 0 && zone < TIMEZONE_ROWS) {
        time->zone_code = g_timezone_table[zone].hours;
        time->zone_value = static_cast<uint8_t>(g_timezone_table[zone].minutes);
    }
    // A missing box reads as -1 in every field.
    const bool dateBox = Exists(page, DISPLAYSET_DATE), timeBox = Exists(page, DISPLAYSET_TIME);
    time->year = dateBox ? static_cast<int32_t>(gui_ctrl_send(page, DISPLAYSET_DATE, COMBOBOX_GETYEAR, 0, 0)) : -1;
    time->month = dateBox ? static_cast<int32_t>(gui_ctrl_send(page, DISPLAYSET_DATE, COMBOBOX_GETMONTH, 0, 0)) : -1;
    time->day = dateBox ? static_cast<int32_t>(gui_ctrl_send(page, DISPLAYSET_DATE, COMBOBOX_GETDAY, 0, 0)) : -1;
    time->hour = timeBox ? static_cast<int32_t>(gui_ctrl_send(page, DISPLAYSET_TIME, COMBOBOX_GETFIELD, 1, 0)) : -1;
    time->minute = timeBox ? static_cast<int32_t>(gui_ctrl_send(page, DISPLAYSET_TIME, COMBOBOX_GETFIELD, 2, 0)) : -1;
    time->second = timeBox ? static_cast<int32_t>(gui_ctrl_send(page, DISPLAYSET_TIME, COMBOBOX_GETFIELD, 3, 0)) : -1;
    return zone;
}

// The date and time as the page showed them after its load: a box shows a
// record it cannot hold (a device clock at zero) as its nearest date, so an
// Apply compares with what the user saw, not with the record.
TimeCfg g_shown_time;

// A difference in one field or in the zone row is enough. If the boxes still read the noted
// 10:05:30 and the row is the same, the result is false and the clock is not set back to the noted
// time. The zone row is compared with g_timezone_index, so that must be updated only after this
// call.
bool TimeChanged(const TimeCfg& time, int zone) {
    const TimeCfg& was = g_shown_time;
    return time.year != was.year || time.month != was.month || time.day != was.day || time.hour != was.hour ||
           time.minute != was.minute || time.second != was.second || zone != g_timezone_index;
}

// Operation password (the administrator's alone), wizard, device name and
// number, lock time.
void ReadSettings(int output, VoutCfg* copy, GuiCfg* gui) {
    const DisplaysetForm& f = Form();
    // For other users the copy keeps the password switch it was read with, whatever the form
    // holds.
    if (gui_login_user_get(output) == 0) copy->operation_passwd = f.opPasswd ? 1 : 0;
    gui->startup_wizard = f.wizard ? 1 : 0;
    // Copies the whole fixed array; the form declares its field with the record's own size, so the
    // two always match.
    std::memcpy(copy->device_name, f.deviceName, sizeof copy->device_name);
    copy->device_number = f.deviceNumber;
    gui_vout_display_set_u16(copy, 1, VOUT_DISPLAY_LOCKTIME, static_cast<uint16_t>(f.lockTime));
}

// The main output's new resolution against the copy's, then every
// resolution selection into the copy. withFlags: the two reload flags.
void ReadResolutions(VoutCfg* copy, bool withFlags) {
    const bool one = (DisplayFlags() & kOneResolution) != 0;
    // A single control's code belongs to output 3 when that is the main output, otherwise to
    // output 2. With separate controls, VGA is output 3 and HDMI output 2.
    const int vgaOutput = one ? (g_MainOutput == 3 ? 3 : 2) : 3;
    const int vga = Form().resVga;
    const int hdmi = one ? 0 : Form().resHdmi;
    // A mainOutput of 0 means the main output's resolution is not chosen by these two controls, so
    // no reload flag is raised here. Output 4 is such a case, and the save handles its control
    // itself.
    int mainOutput = 0, fresh = 0;
    if (one) mainOutput = vgaOutput, fresh = vga;
    else if (g_MainOutput == 3) mainOutput = 3, fresh = vga;
    else if (g_MainOutput == 2) mainOutput = 2, fresh = hdmi;
    // Has to come before the codes are written below, since the old code is read from the same
    // copy. The flags are only raised here; the save clears them beforehand.
    if (withFlags && mainOutput) {
        const int old = static_cast<int>(Code(*copy, mainOutput));
        if (fresh != old) {
            if (gui_sheet_systemmanage_displayset_res_class_differs(old, fresh)) g_res_reload_cfg = 1;
            if (gui_sheet_systemmanage_displayset_res_small_differs(fresh, old)) g_res_reload_bitmaps = 1;
        }
    }
    Code(*copy, vgaOutput) = static_cast<uint32_t>(vga);
    if (!one) Code(*copy, 2) = static_cast<uint32_t>(hdmi);
}

// Encode mode, brightness, transparency, main and video output switches.
struct OutputChanges {
    // What the save should make visible at once if no reboot follows.
    bool transparency = false, mainOutput = false;
};
// rebootNeeded may be null: save_quiet passes null because its caller reboots after a successful
// store anyway.
OutputChanges ReadOutputs(HWND page, VoutCfg* copy, int* rebootNeeded) {
    OutputChanges changes;
    if (DisplayFlags() & kEncodeMode) {
        const int mode = Form().encodeMode;
        // Compared with the shared record, which still holds the mode in use before this save.
        if (mode != g_vout_cfg.encode_mode && rebootNeeded) *rebootNeeded = 1;
        copy->encode_mode = static_cast<uint8_t>(mode);
    }
    if (MainOutputs() > 0 && Exists(page, DISPLAYSET_BRIGHTNESS))
        gui_vout_display_set_u16(copy, 1, VOUT_DISPLAY_BRIGHTNESS, static_cast<uint16_t>(Form().brightness));
    if (GuiFlags() & kTransparencyRow) {
        const int was = gui_vout_display_u8(*copy, 1, VOUT_DISPLAY_TRANSPARENCY);
        // A missing control falls back to the old value, so it neither counts as a change nor
        // alters the record.
        const int now = Exists(page, DISPLAYSET_TRANSPARENCY) ? Form().transparency : was;
        if (now != was) {
            changes.transparency = true;
            gui_vout_display_set_u8(copy, 1, VOUT_DISPLAY_TRANSPARENCY, static_cast<uint8_t>(now));
        }
    }
    if (DisplayFlags() & kOutputSwitches) {
        const int on = g_displayset_switch_state[SWITCH_MAINOUT];
        // Read before the new switch value overwrites it below.
        const bool was = gui_vout_display_u8(*copy, 1, VOUT_DISPLAY_SWITCH) != 0;
        // Output 1 is busy when it is the main or auxiliary output and its mode is not 0. The new
        // switch value is still stored then, but no repaint is asked for.
        const bool busy = (g_MainOutput == 1 || g_AuxOutput == 1) && gui_output_mode_get(1) != 0;
        if ((on != 0) != was && !busy) changes.mainOutput = true;
        gui_vout_display_set_u8(copy, 1, VOUT_DISPLAY_SWITCH, static_cast<uint8_t>(on));
        // The second switch belongs to output 2's display record, so it is written only on a
        // device with at least two main outputs.
        if (MainOutputs() >= 2)
            gui_vout_display_set_u8(copy, 2, VOUT_DISPLAY_SWITCH,
                                    static_cast<uint8_t>(g_displayset_switch_state[SWITCH_VIDEOOUT]));
    }
    return changes;
}

// The daylight-saving switch and mode; the rule's fields when it is on and
// set by hand (with the bias unless quiet).
void ReadDst(HWND page, VoutCfg* copy, bool withBias) {
    if (SystemInfo.language == kLanguageChinese) return;
    uint8_t* dst = copy->daylight_saving;
    const DisplaysetForm& f = Form();
    // The mode comes from the radio button itself, because the form has no field for it.
    const bool on = f.dstOn != 0, automatic = gui_ctrl_checked(page, DISPLAYSET_DST_AUTO);
    dst[DST_ON] = on ? 1 : 0;
    dst[DST_AUTO] = automatic ? 1 : 0;
    // The rule's fields in the copy stay untouched here, so a rule set by hand outlives a switch
    // to off or automatic.
    if (!on || automatic) return;
    // Each row ends with the block's index of its month; turn, weekday and hour follow at +1, +2
    // and +3. The start month is at 2, so the start hour is at 5; the end month is at 6, so the
    // end hour is at 9.
    const int ends[2][5] = {
        {DISPLAYSET_DST_START_MONTH, DISPLAYSET_DST_START_TURN, DISPLAYSET_DST_START_WEEK, DISPLAYSET_DST_START_HOUR,
         DST_START_MONTH},
        {DISPLAYSET_DST_END_MONTH, DISPLAYSET_DST_END_TURN, DISPLAYSET_DST_END_WEEK, DISPLAYSET_DST_END_HOUR,
         DST_END_MONTH},
    };
    const int32_t rule[2][3] = {{f.dstStartMonth, f.dstStartTurn, f.dstStartWeekday},
                                {f.dstEndMonth, f.dstEndTurn, f.dstEndWeekday}};
    for (int e = 0; e < 2; e++) {
        const auto& end = ends[e];
        const int at = end[4];
        dst[at] = static_cast<uint8_t>(rule[e][0]);
        dst[at + 1] = static_cast<uint8_t>(rule[e][1]);
        // The list shows Sunday last (7); the record counts it as day 0.
        dst[at + 2] = static_cast<uint8_t>(rule[e][2] % 7);
        // The hour is not in the form and is read from its spin box. A missing box gives -1, which
        // the range test below turns into keeping the stored hour.
        const int hour = Exists(page, end[3]) ? static_cast<int>(gui_ctrl_send(page, end[3], COMBOBOX_GETSPINVALUE, 0, 0)) : -1;
        if (hour >= 0 && hour <= 23) dst[at + 3] = static_cast<uint8_t>(hour);
    }
    if (withBias) {
        const int bias = f.dstBias;
        // Turns the row back into minutes: row 0 is 30 and row 3 is 120. A row outside 0 to 3
        // keeps the stored bias.
        if (bias >= 0 && bias <= 3) copy->dst_bias = (bias + 1) * 30;
    }
}

void RepaintTop() { mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_REDRAW_TOP, 1, 0); }

}  // namespace

// Must run after the page's boxes are filled. It reads them through ReadTime just as the save
// does, so a missing box is -1 on both sides and compares as unchanged; the video-output record is
// only there to satisfy the call.
void gui_sheet_systemmanage_displayset_note_shown_time(HWND page) {
    VoutCfg unused{};
    TimeCfg shown{};
    ReadTime(page, &unused, &shown);
    g_shown_time = shown;
}

// True when exactly one of the codes lies in the pair 127 and 128, or exactly one in 131 and 132.
// So 127 to 128 gives 0, 127 to 131 gives 1, and 103 to 104 gives 0. Swapping the arguments does
// not change the result.
int gui_sheet_systemmanage_displayset_res_class_differs(int oldCode, int newCode) {
    auto in = [](int code, int a, int b) { return code == a || code == b; };
    return in(oldCode, 127, 128) != in(newCode, 127, 128) || in(oldCode, 131, 132) != in(newCode, 131, 132) ? 1 : 0;
}

// True when exactly one of the codes is 103, 104 or 107: 103 to 107 gives 0, 104 to 127 gives 1.
// This one takes the new code first, though the result is the same either way.
int gui_sheet_systemmanage_displayset_res_small_differs(int newCode, int oldCode) {
    auto small = [](int code) { return code == 103 || code == 104 || code == 107; };
    return small(newCode) != small(oldCode) ? 1 : 0;
}

// The kit's Apply: the fields stored into the page's form, the mouse pair
// taken, the save (its refusals reported by the save itself, the back end's
// codes by save_err), Apply off, the after-save steps and the refreshes.
void gui_sheet_systemmanage_displayset_apply(HWND page, int) { gui_sheet_apply(page); }

// Apply's first steps: the toolkit's mouse pair taken as the page's.
int gui_sheet_systemmanage_displayset_before_store(HWND) {
    SetCursorEx(GetSystemCursor(kBusyCursor), FALSE);
    int scale = 0, threshold = 0;
    GetMouseSpeed(&scale, &threshold);
    const bool valid = IsValidMouseSpeed(scale, threshold) != 0;
    // An unusable pair is replaced by 2 and 3 for the page's own state, but that fallback is not
    // sent to the toolkit: SetMouseSpeed below runs only for a valid pair.
    if (!valid) scale = 2, threshold = 3;
    if (scale != g_displayset_mouse_pair[0] || threshold != g_displayset_mouse_pair[1]) {
        g_displayset_mouse_pair[0] = scale;
        g_displayset_mouse_pair[1] = threshold;
        if (valid) SetMouseSpeed(scale, threshold);
    }
    SetCursorEx(GetSystemCursor(0), FALSE);
    return 0;
}

// The stored form into the three records, asking and refusing on the way.
int gui_sheet_systemmanage_displayset_write(HWND page, const DisplaysetForm*) {
    // Cleared for each Apply because the save only ever raises it; a 1 left from an earlier Apply
    // would cause a needless reboot question.
    g_reboot_needed = 0;
    return gui_sheet_systemmanage_displayset_save(page, g_CurOutput, &g_reboot_needed);
}

void gui_sheet_systemmanage_displayset_after_store(HWND page) {
    gui_sheet_systemmanage_displayset_after_save(page, g_CurOutput, g_reboot_needed);
    // after_save may have closed every window for a language or resolution change, so the page
    // must be checked before its controls are touched.
    if (!mg_IsWindow(page)) return;
    // The refreshes below write to controls, and without the hold those changes would arm Apply
    // again right after the save.
    gui_sheet_systemmanage_displayset_hold_changes(page, true);
    gui_sheet_systemmanage_displayset_refresh_dst(page);
    gui_sheet_systemmanage_displayset_refresh_resolution(page);
    gui_sheet_systemmanage_displayset_hold_changes(page, false);
}

// Returns 0 once stored, DISPLAYSET_REFUSED when the user was told why or declined the reboot, -1
// for a null rebootNeeded, and otherwise the back end's code. The caller must clear *rebootNeeded,
// as it is only raised here.
int gui_sheet_systemmanage_displayset_save(HWND page, int output, int* rebootNeeded) {
    if (!rebootNeeded) return -1;
    Log("\n gui_sheet_systemmanage_displayset_save start \n");
    TimeCfg time{};
    GuiCfg gui{};
    gui_output_ctx_select(output);
    // The time and GUI records are read afresh so that fields the page does not edit go back with
    // their current values.
    sc_if_get_time_cfg(&time);
    gui_output_ctx_select(output);
    sc_if_get_gui_cfg(&gui);
    Log("\n get time & gui cfg ok \n");
    VoutCfg copy = g_vout_cfg;
    // Kept unedited because ReadResolutions overwrites the codes in copy, while the checks after
    // it still need the old ones.
    const VoutCfg asRead = g_vout_cfg;

    const int language = FormLanguage();
    // The language cannot change while the auxiliary output's mode is not 0. This refusal comes
    // before the first store, so nothing has been written yet.
    if (gui_output_mode_get(g_AuxOutput) != 0 && language != copy.language) {
        gui_msgbox_key(K::language_change_hint.name, page, K::SECTION, BOX_WARNING);
        return DISPLAYSET_REFUSED;
    }
    // Held for after_save, which asks about the reboot on devices that change language that way.
    if (RebootsForLanguage()) g_displayset_new_language = language;
    copy.language = language;

    const int zone = ReadTime(page, &copy, &time);
    if (TimeChanged(time, zone)) {
        g_timezone_index = zone;
        Log("\n ==== set time start === \n");
        gui_output_ctx_select(output);
        const int answer = sc_if_set_time_cfg(&time);
        Log("\n ==== sc_if_set_time_cfg ok === \n");
        // A failed clock store ends the save before the GUI and video-output records are sent;
        // save_err then reports the code.
        if (answer != 0) return answer;
        g_displayset_time = time;
        // Moves the baseline on, so that a second Apply with untouched boxes does not set the
        // clock again.
        g_shown_time = time;
    }

    ReadSettings(output, &copy, &gui);
    const uint32_t homologous = static_cast<uint32_t>(g_displayset_switch_state[SWITCH_HOMOLOGOUS]);
    // Compared with the GUI record just read, before the new value replaces it.
    if (gui.homologous_output != homologous) *rebootNeeded = 1;
    gui.homologous_output = homologous;

    // Cleared here because the steps below only raise them, first for the main output and then for
    // the second HDMI output.
    g_res_reload_cfg = 0;
    g_res_reload_bitmaps = 0;
    ReadResolutions(&copy, true);
    // A busy output keeps its resolution (compared with the codes as read).
    if (!(DisplayFlags() & kOneResolution) && g_AuxOutput == 3 && gui_output_mode_get(3) != 0 &&
        Code(copy, 3) != asRead.resolution[2].code) {
        gui_msgbox_key(K::resolution_vga_hint.name, page, K::SECTION, BOX_WARNING);
        return DISPLAYSET_REFUSED;
    }
    if (Hdmi2Outputs() > 0) {
        const int old = static_cast<int>(asRead.resolution[3].code);
        // Without the control the old code is used, so there is no change to refuse and the code
        // is written back as it was.
        const int hdmi2 = Exists(page, DISPLAYSET_RES_HDMI2) ? Form().resHdmi2 : old;
        if (hdmi2 != old) {
            if (gui_output_mode_get(g_AuxOutput) != 0) {
                gui_msgbox_key(K::resolution_hdmi2_hint.name, page, K::SECTION, BOX_WARNING);
                return DISPLAYSET_REFUSED;
            }
            if (gui_sheet_systemmanage_displayset_res_class_differs(old, hdmi2)) g_res_reload_cfg = 1;
            if (gui_sheet_systemmanage_displayset_res_small_differs(hdmi2, old)) g_res_reload_bitmaps = 1;
        }
        copy.resolution[3].code = static_cast<uint32_t>(hdmi2);
    }

    const OutputChanges changes = ReadOutputs(page, &copy, rebootNeeded);

    Log("\n ==== sc_if_set_gui_cfg start  === \n");
    gui_output_ctx_select(output);
    sc_if_set_gui_cfg(&gui);
    Log("\n ==== sc_if_set_gui_cfg ok  === \n");

    if ((DisplayFlags() & kStandardReboots) && MainOutputs() > 0 && g_displayset_vout_loaded.display[1].video_standard)
        *rebootNeeded = 1;
    // One question covers every cause collected so far. A no leaves the video-output record
    // unsent.
    if (*rebootNeeded && !gui_ask_param_reboot(K::SECTION, page)) return DISPLAYSET_REFUSED;

    ReadDst(page, &copy, true);

    Log("\n ==== sc_if_set_vout_cfg start  === \n");
    gui_output_ctx_select(output);
    const int answer = sc_if_set_vout_cfg(&copy);
    Log("\n ==== sc_if_set_vout_cfg ok  === \n");

    // Needs g_vout_cfg as it was before this save, so it must stay ahead of the VoutCfgStore
    // below.
    if (gui_login_user_get(output) == 0 && copy.operation_passwd != g_vout_cfg.operation_passwd)
        g_logged_out[gui_output_slot(g_MainOutput)] = copy.operation_passwd ? 1 : 0;
    // The immediate effects are left out when a reboot is coming anyway.
    if (*rebootNeeded == 0) {
        if (changes.transparency && (GuiFlags() & kTransparencyRow))
            RefreshMenuAlpha(gui_vout_display_u8(copy, 1, VOUT_DISPLAY_TRANSPARENCY));
        if (changes.mainOutput && (DisplayFlags() & kOutputSwitches)) RepaintTop();
    }
    // The shared record is taken from what the back end now holds rather than from what was sent.
    // This also happens when the store failed, and the store's answer is still what is returned.
    VoutCfg reread{};
    gui_output_ctx_select(output);
    sc_if_get_vout_cfg(&reread);
    VoutCfgStore(reread);
    return answer;
}

void gui_sheet_systemmanage_displayset_save_err(HWND page, int code) {
    switch (code) {
        case DISPLAYSET_ERR_NAME:
            gui_msgbox_name_hint(K::SECTION, K::devicename.name, page);
            SetFocusChild(gui_sheet_ctrl(page, DISPLAYSET_DEVICENAME));
            break;
        case DISPLAYSET_ERR_NUMBER:
            // Both branches give the range 1 to 255; the right-to-left one on a CVBS output passes
            // the bounds as ready text.
            if (gui_lang_is_rtl() && IsCvbsOutput(g_CurOutput))
                gui_msgbox_exceed_range(K::SECTION, page, K::devicenum.name, "255    ", "1");
            else
                gui_msgbox_range_hint(255, K::SECTION, K::devicenum.name, page, 1);
            SetFocusChild(gui_sheet_ctrl(page, DISPLAYSET_DEVICENUM));
            break;
        case DISPLAYSET_ERR_SAMEMONTH:
            gui_msgbox_key(K::samemonth.name, page, K::SECTION, MB_ICONINFORMATION);
            SetFocusChild(gui_sheet_ctrl(page, DISPLAYSET_DST_START_MONTH));
            break;
        case DISPLAYSET_ERR_RESOLUTION:
            gui_msgbox_key(K::err_not_sup_resolution.name, page, K::SECTION, MB_ICONINFORMATION);
            break;
        // Silent, because the save has already shown its own message or the user declined the
        // reboot.
        case DISPLAYSET_REFUSED:
            break;
        default:
            gui_msgbox_fmt_int(C::SECTION, C::savefailed_code.name, page, code);
            break;
    }
}

// Compares the stored record with g_displayset_vout_loaded to choose between a language switch, a
// reboot and a resolution confirmation. Always returns 0.
int gui_sheet_systemmanage_displayset_after_save(HWND page, int output, int rebootNeeded) {
    VoutCfg now{};
    gui_output_ctx_select(output);
    sc_if_get_vout_cfg(&now);
    VoutCfgStore(now);
    g_date_format = now.date_format;
    const VoutCfg& loaded = g_displayset_vout_loaded;
    if (RebootsForLanguage()) {
        if (g_displayset_new_language != loaded.language) {
            const bool yes = gui_ask_param_reboot(K::SECTION, page) != 0;
            now.language = yes ? g_displayset_new_language : loaded.language;
            VoutCfgStore(now);
            if (yes) rebootNeeded = 1;
        }
    } else if (now.language != loaded.language) {
        // The new language at once: every window closes, and the logout road
        // brings the login back in that language.
        SetCursorEx(GetSystemCursor(kBusyCursor), FALSE);
        // Set before the windows close, so that the login that comes back already uses the new
        // language.
        SystemInfo.language = now.language;
        g_lang_switching = 1;
        CloseAllWinsByChangeLang();
        SetLangSwitchState(1);
    }
    // The resolution confirmation and repaints below are for a system that keeps running, so a
    // reboot skips them and leaves the loaded record as it was.
    if (rebootNeeded) {
        gui_shutdownhint_open(page, SHUTDOWN_MODE_REBOOT);
        return 0;
    }
    const bool one = (DisplayFlags() & kOneResolution) != 0;
    int mainOutput = 0;
    // The same choice as in ReadResolutions, with output 4 added when the device has a second HDMI
    // output. A result of 0 skips the comparison below.
    if (one) mainOutput = g_MainOutput == 3 ? 3 : 2;
    else if (g_MainOutput == 3 || g_MainOutput == 2) mainOutput = g_MainOutput;
    else if (g_MainOutput == 4 && Hdmi2Outputs() > 0) mainOutput = 4;
    VoutCfg held = g_vout_cfg;
    // Code takes a record it may change, and loaded is const, so a copy is needed to read through
    // it.
    VoutCfg before = loaded;
    // Only a new code on the main output leads to a confirmation; a change on another output
    // passes without one.
    if (mainOutput && Code(held, mainOutput) != Code(before, mainOutput)) {
        g_resolution_confirm_pending = 1;
        gui_lang_switch_close_all();
        gui_output_sizes_init();
    }
    if (!(DisplayFlags() & kStandardReboots) && MainOutputs() > 0 &&
        g_vout_cfg.display[1].video_standard != loaded.display[1].video_standard)
        RepaintTop();
    gui_output_sizes_init();
    // Must come last: loaded refers to this same record, so moving it earlier would make the
    // comparisons above find no difference.
    g_displayset_vout_loaded = g_vout_cfg;
    return 0;
}

void gui_sheet_systemmanage_displayset_refresh_dst(HWND page) {
    const uint8_t* dst = g_vout_cfg.daylight_saving;
    // Only an automatic rule has to be shown from the record; one set by hand is already what the
    // controls hold.
    if (!dst[DST_ON] || !dst[DST_AUTO]) return;
    gui_ctrl_set_check(page, DISPLAYSET_DST_ENABLE, true);
    const int ends[2][5] = {
        {DISPLAYSET_DST_START_MONTH, DISPLAYSET_DST_START_TURN, DISPLAYSET_DST_START_WEEK, DISPLAYSET_DST_START_HOUR,
         DST_START_MONTH},
        {DISPLAYSET_DST_END_MONTH, DISPLAYSET_DST_END_TURN, DISPLAYSET_DST_END_WEEK, DISPLAYSET_DST_END_HOUR,
         DST_END_MONTH},
    };
    for (const auto& end : ends) {
        const int at = end[4];
        gui_ctrl_select(page, end[0], dst[at]);
        gui_ctrl_select(page, end[1], dst[at + 1]);
        // Reverses the % 7 in ReadDst: the record's 0 is Sunday, which the list holds as 7.
        gui_ctrl_select(page, end[2], dst[at + 2] == 0 ? 7 : dst[at + 2]);
        gui_ctrl_send(page, end[3], COMBOBOX_SETSPINVALUE, dst[at + 3], 0);
    }
}

void gui_sheet_systemmanage_displayset_refresh_resolution(HWND page) {
    gui_sheet_systemmanage_displayset_show_resolution(page, true);
}

void gui_sheet_systemmanage_displayset_on_homologous(int command, HWND page, int output) {
    // Button notifications other than code 0, the click, are ignored.
    if (command != 0) return;
    if (gui_msgbox_ask_key(C::param_reboot.name, page, C::SECTION) != IDYES) return;
    // The switch is flipped before the save because save_quiet takes the new value from
    // g_displayset_switch_state.
    gui_sheet_systemmanage_displayset_show_switch(page, DISPLAYSET_HOMOLOGOUS,
                                                  !g_displayset_switch_state[SWITCH_HOMOLOGOUS]);
    if (gui_sheet_systemmanage_displayset_save_quiet(page, output) == 0)
        gui_shutdownhint_open(page, SHUTDOWN_MODE_REBOOT);
    if (mg_IsWindow(page)) gui_sheet_arm_apply(g_displayset_sheet, page, 1);
}

// Differs from the save in that it starts from a freshly read video-output record, shows no
// busy-output refusals and asks no reboot question; its caller has already asked. The result is
// DISPLAYSET_REFUSED or the back end's answer for the video-output record.
int gui_sheet_systemmanage_displayset_save_quiet(HWND page, int output) {
    TimeCfg time{};
    GuiCfg gui{};
    VoutCfg copy{};
    gui_output_ctx_select(output);
    sc_if_get_time_cfg(&time);
    gui_output_ctx_select(output);
    sc_if_get_gui_cfg(&gui);
    gui_output_ctx_select(output);
    sc_if_get_vout_cfg(&copy);
    // The switch stores the controls itself (no Apply ran).
    if (gui_sheet_store(g_displayset_sheet, page, &g_displayset_form) != 0) return DISPLAYSET_REFUSED;
    const int language = FormLanguage();
    if (RebootsForLanguage()) g_displayset_new_language = language;
    copy.language = language;
    const int zone = ReadTime(page, &copy, &time);
    if (TimeChanged(time, zone)) {
        g_timezone_index = zone;
        gui_output_ctx_select(output);
        sc_if_set_time_cfg(&time);
    }
    ReadSettings(output, &copy, &gui);
    gui.homologous_output = static_cast<uint32_t>(g_displayset_switch_state[SWITCH_HOMOLOGOUS]);
    // The reload flags are left alone, since a successful store here is followed by a reboot.
    ReadResolutions(&copy, false);
    if (Hdmi2Outputs() > 0 && Exists(page, DISPLAYSET_RES_HDMI2))
        copy.resolution[3].code = static_cast<uint32_t>(Form().resHdmi2);
    ReadOutputs(page, &copy, nullptr);
    gui_output_ctx_select(output);
    sc_if_set_gui_cfg(&gui);
    ReadDst(page, &copy, false);
    gui_output_ctx_select(output);
    // Only a 0 here makes the caller open the reboot window.
    return sc_if_set_vout_cfg(&copy);
}
