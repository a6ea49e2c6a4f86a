// The day/night switch, wide dynamic range and noise reduction sections of
// the picture settings page: each offered only where the camera's picture
// ability says so.
#include <cstring>
#include <iterator>

#include "app/camera/layout_keys.h"
#include "app/camera/picture_page.h"
#include "app/camera/picture_sections.h"
#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/widgets/slider_group.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "message.h"
#include "outputs.h"
#include "paint.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::cameraset_displayset;

// Runs three sections of a settings page, each described by a SheetDef that ties control rows,
// record fields and notification handlers together, all working on the shared g_displayset_record.
// A refresh function sets slider ranges, loads the controls from the record, then shows or hides
// rows by the stored mode and the camera's ability. A user's change goes through the command table
// to a handler, which updates dependent rows, writes its own field into the record and arms Apply.
// Handlers return early while gui_sheet_loading is true, so filling the controls is not taken for
// an edit.
const SheetPicture kSliderKeys[] = {K::cameraset_trackbar_bmp,       K::cameraset_trackbar_dis_bmp,
                                    K::cameraset_trackbar_scale_bmp, K::cameraset_trackbar_dis_scale_bmp,
                                    K::cameraset_trackbar_slider_bmp, K::cameraset_trackbar_dis_slider_bmp};
// Each section has its own slider faces: the array named in a sheet's bitmaps() call must be the
// one its create function hands to CreateRangeCaptions.
Bitmap g_daynight_faces[SLIDER_FACES];
Bitmap g_wdr_faces[SLIDER_FACES];
Bitmap g_dnr_faces[SLIDER_FACES];
constexpr SheetFaces kFaces{SLIDER_FACE_BODY, SLIDER_FACE_SCALE, SLIDER_FACE_THUMB};

constexpr int kSwitchMin = 5, kSwitchMax = 120;  // seconds
constexpr int kLevelMax = 100;

// The numbers are those gui_displayset_daynight_rows compares: 2 brings up sensitivity and switch
// time, 3 the schedule, 4 the alarm status. The order matters too, since FillByPosition matches
// rows with the camera's list by index, and a reordered table would drop the wrong options.
const OptionRow kDayNightModes[] = {{"switch_day", 0},      {"switch_night", 1},   {"switch_auto", 2},
                                    {"switch_schedule", 3}, {"switch_alarmTri", 4}};
const OptionRow kSensitivities[] = {{"sensitivity_0", 0}, {"sensitivity_1", 1}, {"sensitivity_2", 2},
                                    {"sensitivity_3", 3}, {"sensitivity_4", 4}, {"sensitivity_5", 5},
                                    {"sensitivity_6", 6}, {"sensitivity_7", 7}};
const OptionRow kAlarmStates[] = {{"status_day", 0}, {"status_night", 1}};
const OptionRow kWdrModes[] = {{"wdr_disable", 0}, {"wdr_enable", 1}, {"wdr_auto", 2}};
const OptionRow kDnrModes[] = {{"dnr_close", 0}, {"dnr_normal", 1}, {"dnr_expert", 2}};

// An option whose caption is missing from the resources is left out instead of being added without
// text. The row's own value goes along with the item, so dropped rows do not renumber the rest.
void Add(HWND combo, const OptionRow& row) {
    if (const char* caption = gui_res_caption_found(OPTION_CAPTION_SECTION, row.key))
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(row.value), reinterpret_cast<LPARAM>(caption));
}
// The rows the camera's option list keeps (by position), all when it does not say.
template <size_t N>
void FillByPosition(HWND combo, const OptionRow (&table)[N]) {
    OptionListEntry list[OPTION_LIST_LONG] = {};
    // The output is selected before the query, which takes no output argument of its own.
    gui_output_ctx_select(g_CurOutput);
    const bool known = sc_get_image_option_list(list) == 0;
    // A -1 drops the row at that position: with list[3].value at -1 the day/night list loses
    // switch_schedule and keeps the others. When the query fails, the first test lets every row
    // through to Add.
    for (size_t i = 0; i < N; i++)
        if (!known || list[i].value != -1) Add(combo, table[i]);
}
void FillDayNightModes(HWND, HWND combo) { FillByPosition(combo, kDayNightModes); }
void FillWdrModes(HWND, HWND combo) { FillByPosition(combo, kWdrModes); }
void FillDnrModes(HWND, HWND combo) { FillByPosition(combo, kDnrModes); }

int Selected(HWND section, int id) { return static_cast<int>(gui_ctrl_send(section, id, COMBOBOX_GETSELECTED, 0, 0)); }
int Position(HWND section, int id) { return static_cast<int>(gui_ctrl_send(section, id, TRACKBAR_GETPOS, 0, 0)); }

// The number shown is read back from the trackbar, not copied from the argument, so the field
// shows what the slider really took. The value field's id has to be the slider's id plus
// SLIDER_VALUE.
void SetSlider(HWND section, int id, int value) {
    gui_ctrl_send(section, id, TRACKBAR_SETPOS, static_cast<WPARAM>(value), 0);
    gui_ctrl_set_int_text(section, id + SLIDER_VALUE, Position(section, id));
}

// A level row: its slider group and its value field.
void ShowLevel(HWND section, int id, bool shown) {
    gui_slider_show_group(shown ? MG_SW_SHOW : MG_SW_HIDE, section, id);
    gui_ctrl_show(section, id + SLIDER_VALUE, shown);
}

// The value field of each slider stands right of its maximum caption.
void CreateRangeCaptions(HWND section, const SheetCtrl* rows, int count, const Bitmap* faces) {
    for (int i = 0; i < count; i++) {
        const SheetCtrl& row = rows[i];
        // Captions, lists and value fields are passed over. The null test comes first because
        // strcmp must not be given a null pointer.
        if (!row.cls || std::strcmp(row.cls, "trackbar") != 0) continue;
        const int x = gui_slider_create_range_captions(section, row, faces);
        const HWND value = gui_sheet_ctrl(section, row.id + SLIDER_VALUE);
        if (!x || !gui_window_valid(value)) continue;
        Rect r{};
        mg_GetWindowRect(value, &r);
        mg_MoveWindow(value, x, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
}

// A control's notification stores its own field, not its neighbours'.
void Store(const SheetDef& def, HWND section, int id) {
    // Writes the one field bound to this id in the sheet's bindings. An id without a binding, such
    // as the two schedule times, has to be stored by its own handler.
    gui_sheet_store_field(def, section, id, &g_displayset_record);
    gui_displayset_arm_apply(section);
}

// A number edited in a value field goes onto its slider and into its field.
LRESULT ReadBack(const SheetDef& def, HWND section, const SheetCmd& cmd) {
    if (!gui_slider_value_edited(cmd.code) || gui_sheet_loading(section)) return 0;
    // The field's id leads back to its slider, so value ids must keep the distance SLIDER_VALUE
    // from their sliders.
    const int slider = cmd.id - SLIDER_VALUE;
    // The number goes onto the slider first and the result back into the field, so the user sees
    // the same number that Store then takes from the slider.
    gui_ctrl_set_int_text(section, cmd.id, gui_slider_value_read_back(section, slider));
    Store(def, section, slider);
    return 0;
}

#define CAPTION(key, id) {K::key, id, "static", ST_TEXT, EX_FRAME}
// The day/night section's controls are framed on two sides, the others' all round.
#define LIST(key, id, ex) gui_field(K::key, id, "combobox", ST_COMBO_LIST, ex)
#define VALUE(key, id, ex) gui_field(K::key, id, "sledit", ST_EDIT_DIGITS_READONLY_HIDDEN, ex)
// Expands to two rows, the caption and the trackbar, so one use takes two places in a row table.
#define SLIDER(key, caption, id, lo, hi, ex)                                                               \
    CAPTION(caption, (id) + SLIDER_CAPTION),                                                                \
        {K::key, id, "trackbar", ST_SLIDER, ex, LOOK_PLAIN, kFaces, {lo, hi}, -1, true}

// ---- day/night ----------------------------------------------------------------------------
const SheetCtrl kDayNightRows[] = {
    CAPTION(day_night_option_static, DAYNIGHT_MODE + SLIDER_CAPTION), LIST(day_night_option, DAYNIGHT_MODE, EX_FRAME_SIDES),
    CAPTION(sensitivity_option_static, DAYNIGHT_SENSITIVITY + SLIDER_CAPTION),
    LIST(sensitivity_option, DAYNIGHT_SENSITIVITY, EX_FRAME_SIDES),
    SLIDER(switch_time, switch_time_staic, DAYNIGHT_SWITCH_TIME, kSwitchMin, kSwitchMax, EX_FRAMED_SIDES),
    VALUE(switch_time_spin, DAYNIGHT_SWITCH_VALUE, EX_FRAME_SIDES),
    CAPTION(start_time_static, DAYNIGHT_START + SLIDER_CAPTION),
    gui_field(K::start_time, DAYNIGHT_START, "combobox", ST_COMBO_TIME, EX_FRAME_SIDES),
    CAPTION(end_time_static, DAYNIGHT_END + SLIDER_CAPTION),
    gui_field(K::end_time, DAYNIGHT_END, "combobox", ST_COMBO_TIME, EX_FRAME_SIDES),
    CAPTION(status_static, DAYNIGHT_STATUS + SLIDER_CAPTION), LIST(status, DAYNIGHT_STATUS, EX_FRAME_SIDES),
};
// The start and end times have no entry because each spans three fields of the record:
// gui_displayset_daynight_refresh shows them with SetTime, and the two schedule handlers store
// them.
const SheetBinding kDayNightFields[] = {
    {DAYNIGHT_MODE, SHEET_FIELD(CameraChannelConfig, daynight_mode), SHOW_ITEM_VALUE, {}, {}, FillDayNightModes},
    {DAYNIGHT_SENSITIVITY, SHEET_FIELD(CameraChannelConfig, daynight_sensitivity), SHOW_ITEM_VALUE, {}, {},
     SheetOptions(kSensitivities, OPTION_CAPTION_SECTION)},
    {DAYNIGHT_SWITCH_TIME, SHEET_FIELD(CameraChannelConfig, switch_time), SHOW_POSITION},
    {DAYNIGHT_STATUS, SHEET_FIELD(CameraChannelConfig, alarm_status), SHOW_ITEM_VALUE, {}, {},
     SheetOptions(kAlarmStates, OPTION_CAPTION_SECTION)},
};
// Declared ahead because the handlers below name the sheet, while the sheet's definition names the
// table of those handlers. Without extern this line would itself be a definition.
extern const SheetDef kDayNightSheet;

void CreateDayNight(HWND section) {
    CreateRangeCaptions(section, kDayNightRows, static_cast<int>(std::size(kDayNightRows)), g_daynight_faces);
    for (int id : {DAYNIGHT_START, DAYNIGHT_END}) {
        // A time box has three number fields, counted from 1 as in SetTime and GetTime: hours to
        // 23, minutes and seconds to 59. These limits let the schedule handlers narrow the parts
        // to uint8_t without loss.
        gui_ctrl_send(section, id, COMBOBOX_SETFIELDCOUNT, 3, 0);
        gui_ctrl_send(section, id, COMBOBOX_SETFIELD1RANGE, 0, 23);
        gui_ctrl_send(section, id, COMBOBOX_SETFIELD2RANGE, 0, 59);
        gui_ctrl_send(section, id, COMBOBOX_SETFIELD3RANGE, 0, 59);
    }
}

// Makes two times comparable as single numbers: 18:30:05 gives 64800 + 1800 + 5 = 66605. The
// largest, 23:59:59, is 86399, so with the handlers' order check a schedule cannot run over
// midnight.
int Seconds(int h, int m, int s) { return h * 3600 + m * 60 + s; }
void SetTime(HWND section, int id, int h, int m, int s) {
    gui_ctrl_send(section, id, COMBOBOX_SETFIELD, 1, h);
    gui_ctrl_send(section, id, COMBOBOX_SETFIELD, 2, m);
    gui_ctrl_send(section, id, COMBOBOX_SETFIELD, 3, s);
}
void GetTime(HWND section, int id, int* h, int* m, int* s) {
    *h = static_cast<int>(gui_ctrl_send(section, id, COMBOBOX_GETFIELD, 1, 0));
    *m = static_cast<int>(gui_ctrl_send(section, id, COMBOBOX_GETFIELD, 2, 0));
    *s = static_cast<int>(gui_ctrl_send(section, id, COMBOBOX_GETFIELD, 3, 0));
}

// The rows follow the list's new selection, not the record, which Store updates afterwards. Store
// takes the mode alone, so the settings behind rows that were just hidden stay in the record.
void OnDayNightMode(HWND section, int) {
    if (gui_sheet_loading(section)) return;
    gui_displayset_daynight_rows(section, Selected(section, DAYNIGHT_MODE));
    Store(kDayNightSheet, section, DAYNIGHT_MODE);
}
void OnDayNightChoice(HWND section, int id) {
    if (!gui_sheet_loading(section)) Store(kDayNightSheet, section, id);
}
LRESULT OnSwitchTime(HWND section, const SheetCmd& cmd) {
    if (cmd.code == TRACKBAR_N_CHANGED || gui_sheet_loading(section)) return 0;
    gui_ctrl_set_int_text(section, DAYNIGHT_SWITCH_VALUE, Position(section, DAYNIGHT_SWITCH_TIME));
    // While the thumb moves just the number follows it; the record and Apply wait for the release
    // or a step, so a drag does not store each position it passes.
    if (cmd.code == TRACKBAR_N_RELEASED || cmd.code == TRACKBAR_N_STEPPED)
        Store(kDayNightSheet, section, DAYNIGHT_SWITCH_TIME);
    return 0;
}
LRESULT OnSwitchValue(HWND section, const SheetCmd& cmd) { return ReadBack(kDayNightSheet, section, cmd); }

// A schedule may not end before it starts: the refused field shows the stored time again.
void OnScheduleStart(HWND section, int) {
    if (gui_sheet_loading(section)) return;
    CameraChannelConfig& r = g_displayset_record;
    int h, m, s;
    GetTime(section, DAYNIGHT_START, &h, &m, &s);
    // Equal times pass, but with an end of 18:00:00 (64800) a start of 18:00:01 (64801) is
    // refused. The check uses the stored end, so to move a schedule from 08:00-10:00 to
    // 12:00-14:00 the end has to be changed first.
    if (Seconds(r.sched_end_hour, r.sched_end_min, r.sched_end_sec) < Seconds(h, m, s)) {
        gui_msgbox_key(layout::commons::daynight_schedule_time_err.name, section, layout::commons::SECTION, 16);
        // The record has not been touched yet, so it still holds the last accepted start to put
        // back.
        SetTime(section, DAYNIGHT_START, r.sched_start_hour, r.sched_start_min, r.sched_start_sec);
        return;
    }
    r.sched_start_hour = static_cast<uint8_t>(h), r.sched_start_min = static_cast<uint8_t>(m);
    r.sched_start_sec = static_cast<uint8_t>(s);
    // Apply is armed directly because Store works through the sheet's bindings, and the times have
    // none.
    gui_displayset_arm_apply(section);
}
void OnScheduleEnd(HWND section, int) {
    if (gui_sheet_loading(section)) return;
    CameraChannelConfig& r = g_displayset_record;
    int h, m, s;
    GetTime(section, DAYNIGHT_END, &h, &m, &s);
    // The mirror of the start check, made against the stored start: with a start of 08:00:00
    // (28800), an end of 07:59:59 (28799) is refused and 08:00:00 itself is taken.
    if (Seconds(h, m, s) < Seconds(r.sched_start_hour, r.sched_start_min, r.sched_start_sec)) {
        gui_msgbox_key(layout::commons::daynight_schedule_time_err.name, section, layout::commons::SECTION, 16);
        SetTime(section, DAYNIGHT_END, r.sched_end_hour, r.sched_end_min, r.sched_end_sec);
        return;
    }
    r.sched_end_hour = static_cast<uint8_t>(h), r.sched_end_min = static_cast<uint8_t>(m);
    r.sched_end_sec = static_cast<uint8_t>(s);
    gui_displayset_arm_apply(section);
}

// List boxes are answered for a selection alone; sliders and value fields pass on any
// notification, and their handlers sort out the codes.
const SheetCommand kDayNightCommands[] = {
    {DAYNIGHT_MODE, COMBOBOX_N_SELECTED, OnDayNightMode},
    {DAYNIGHT_SENSITIVITY, COMBOBOX_N_SELECTED, OnDayNightChoice},
    {DAYNIGHT_SWITCH_TIME, NOTIFY_ANY, OnSwitchTime},
    {DAYNIGHT_SWITCH_VALUE, NOTIFY_ANY, OnSwitchValue},
    {DAYNIGHT_START, COMBOBOX_N_SELECTED, OnScheduleStart},
    {DAYNIGHT_END, COMBOBOX_N_SELECTED, OnScheduleEnd},
    {DAYNIGHT_STATUS, COMBOBOX_N_SELECTED, OnDayNightChoice},
};
const SheetDef kDayNightSheet = SheetDef(K::tab_daynight_swich, SHEET_PAGE, SHEET_AT_LAYOUT)
                                    .painted(BACK_PAGE)
                                    .bitmaps(kSliderKeys, g_daynight_faces)
                                    .rows(kDayNightRows)
                                    .commands(kDayNightCommands)
                                    .bindings(kDayNightFields, &g_displayset_record)
                                    .create_controls(CreateDayNight).showpage_answer(0);

// ---- wide dynamic range ------------------------------------------------------------------------
const SheetCtrl kWdrRows[] = {
    CAPTION(wide_dynamic_enable_static, WDR_MODE + SLIDER_CAPTION), LIST(wide_dynamic_enable, WDR_MODE, EX_FRAME),
    SLIDER(wide_dynamic, wide_dynamic_static, WDR_LEVEL, 0, 255, EX_FRAMED),
    VALUE(wide_dynamic_spin, WDR_VALUE, EX_FRAME),
};
const SheetBinding kWdrFields[] = {
    {WDR_MODE, SHEET_FIELD(CameraChannelConfig, wdr_mode), SHOW_ITEM_VALUE, {}, {}, FillWdrModes},
    {WDR_LEVEL, SHEET_FIELD(CameraChannelConfig, wdr_level), SHOW_POSITION},
};
extern const SheetDef kWdrSheet;

void CreateWdr(HWND section) {
    CreateRangeCaptions(section, kWdrRows, static_cast<int>(std::size(kWdrRows)), g_wdr_faces);
}

// Wide dynamic range needs a shutter of 1/25 s or faster.
constexpr uint32_t kLongestWdrExposure = 40000;

void OnWdrMode(HWND section, int) {
    if (gui_sheet_loading(section)) return;
    int m = Selected(section, WDR_MODE);
    // The exposure counts in microseconds: 1/25 s is 40000. Exactly 40000 still passes, 40001
    // sends the list back to mode 0. Switching to mode 0 is not checked, so a long exposure cannot
    // block it.
    if (m != 0 && g_displayset_record.exposure_time > kLongestWdrExposure) {
        gui_msgbox_key(layout::commons::exposure_time_err.name, section, layout::commons::SECTION, 16);
        gui_ctrl_send(section, WDR_MODE, COMBOBOX_SETSELECTED, 0, 0);
        // m has to follow the list back to 0, or the branch below would bring up the level for a
        // mode that was just refused.
        m = 0;
    }
    if (m == 0) {
        // The slider is set to 0 before it is hidden, because choosing a mode again later shows
        // the row without setting a position. The Store at the end is given the mode's id, not the
        // level's.
        SetSlider(section, WDR_LEVEL, 0);
        ShowLevel(section, WDR_LEVEL, false);
    } else {
        // A maximum of 0 in the camera's ability means there is no level to adjust, so the mode
        // can be chosen while the slider stays hidden.
        ShowLevel(section, WDR_LEVEL, g_image_ability.wdr.max != 0);
    }
    gui_show_labeled_ctrl(MG_SW_SHOW, section, WDR_MODE);
    Store(kWdrSheet, section, WDR_MODE);
}
LRESULT OnWdrLevel(HWND section, const SheetCmd& cmd) {
    if (cmd.code == TRACKBAR_N_CHANGED || gui_sheet_loading(section)) return 0;
    gui_ctrl_set_int_text(section, WDR_VALUE, Position(section, WDR_LEVEL));
    if (cmd.code == TRACKBAR_N_RELEASED || cmd.code == TRACKBAR_N_STEPPED) Store(kWdrSheet, section, WDR_LEVEL);
    return 0;
}

const SheetCommand kWdrCommands[] = {
    {WDR_MODE, COMBOBOX_N_SELECTED, OnWdrMode},
    {WDR_LEVEL, NOTIFY_ANY, OnWdrLevel},
};
const SheetDef kWdrSheet = SheetDef(K::tab_bkcolor, SHEET_PAGE, SHEET_AT_LAYOUT)
                               .painted(BACK_PAGE)
                               .bitmaps(kSliderKeys, g_wdr_faces)
                               .rows(kWdrRows)
                               .commands(kWdrCommands)
                               .bindings(kWdrFields, &g_displayset_record)
                               .create_controls(CreateWdr).showpage_answer(0);

// ---- noise reduction -----------------------------------------------------------------------------
const SheetCtrl kDnrRows[] = {
    CAPTION(dnr_option_static, DNR_MODE + SLIDER_CAPTION), LIST(dnr_option, DNR_MODE, EX_FRAME),
    SLIDER(normal_dnr_level, normal_dnr_level_static, DNR_NORMAL, 0, kLevelMax, EX_FRAMED),
    VALUE(wide_dynamic_spin, DNR_NORMAL + SLIDER_VALUE, EX_FRAME),
    SLIDER(time_dnr_level, time_dnr_level_static, DNR_TIME, 0, kLevelMax, EX_FRAMED),
    VALUE(time_dnr_level_spin, DNR_TIME + SLIDER_VALUE, EX_FRAME),
    SLIDER(space_dnr_level, space_dnr_level_static, DNR_SPACE, 0, kLevelMax, EX_FRAMED),
    VALUE(space_dnr_level_spin, DNR_SPACE + SLIDER_VALUE, EX_FRAME),
};
const SheetBinding kDnrFields[] = {
    {DNR_MODE, SHEET_FIELD(CameraChannelConfig, dnr_mode), SHOW_ITEM_VALUE, {}, {}, FillDnrModes},
    {DNR_NORMAL, SHEET_FIELD(CameraChannelConfig, dnr_normal_level), SHOW_POSITION, {0, kLevelMax}},
    {DNR_TIME, SHEET_FIELD(CameraChannelConfig, dnr_time_level), SHOW_POSITION, {0, kLevelMax}},
    {DNR_SPACE, SHEET_FIELD(CameraChannelConfig, dnr_space_level), SHOW_POSITION, {0, kLevelMax}},
};
extern const SheetDef kDnrSheet;
// Lets the refresh treat the three levels alike. A level added to the rows belongs here too, or it
// would miss its range and number there.
const int kDnrLevels[] = {DNR_NORMAL, DNR_TIME, DNR_SPACE};

void CreateDnr(HWND section) {
    CreateRangeCaptions(section, kDnrRows, static_cast<int>(std::size(kDnrRows)), g_dnr_faces);
}

void DnrRows(HWND section, int mode) {
    // A mode outside 0 to 2 leaves the rows as they stand. Mode 0 passes and hides all three
    // levels, as no comparison below holds for it.
    if (mode < 0 || mode > 2) return;
    ShowLevel(section, DNR_NORMAL, mode == 1);
    ShowLevel(section, DNR_TIME, mode == 2);
    ShowLevel(section, DNR_SPACE, mode == 2);
}

void OnDnrMode(HWND section, int) {
    if (gui_sheet_loading(section)) return;
    DnrRows(section, Selected(section, DNR_MODE));
    Store(kDnrSheet, section, DNR_MODE);
}
// One handler serves the three sliders: the id in the command picks the slider, its value field
// and the record field to store.
LRESULT OnDnrLevel(HWND section, const SheetCmd& cmd) {
    if (cmd.code == TRACKBAR_N_CHANGED || gui_sheet_loading(section)) return 0;
    gui_ctrl_set_int_text(section, cmd.id + SLIDER_VALUE, Position(section, cmd.id));
    if (cmd.code == TRACKBAR_N_RELEASED || cmd.code == TRACKBAR_N_STEPPED) Store(kDnrSheet, section, cmd.id);
    return 0;
}
LRESULT OnDnrValue(HWND section, const SheetCmd& cmd) { return ReadBack(kDnrSheet, section, cmd); }

const SheetCommand kDnrCommands[] = {
    {DNR_MODE, COMBOBOX_N_SELECTED, OnDnrMode},
    {DNR_NORMAL, NOTIFY_ANY, OnDnrLevel},
    {DNR_TIME, NOTIFY_ANY, OnDnrLevel},
    {DNR_SPACE, NOTIFY_ANY, OnDnrLevel},
    {DNR_NORMAL + SLIDER_VALUE, NOTIFY_ANY, OnDnrValue},
    {DNR_TIME + SLIDER_VALUE, NOTIFY_ANY, OnDnrValue},
    {DNR_SPACE + SLIDER_VALUE, NOTIFY_ANY, OnDnrValue},
};
const SheetDef kDnrSheet = SheetDef(K::tab_image_enhance, SHEET_PAGE, SHEET_AT_LAYOUT)
                               .painted(BACK_PAGE)
                               .bitmaps(kSliderKeys, g_dnr_faces)
                               .rows(kDnrRows)
                               .commands(kDnrCommands)
                               .bindings(kDnrFields, &g_displayset_record)
                               .create_controls(CreateDnr).showpage_answer(0);
#undef CAPTION
#undef LIST
#undef VALUE
#undef SLIDER

}  // namespace

const SheetDef& gui_displayset_daynight_def(void) { return kDayNightSheet; }
LRESULT gui_displayset_daynight_proc(HWND section, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kDayNightSheet, section, message, wParam, lParam);
}
const SheetDef& gui_displayset_wdr_def(void) { return kWdrSheet; }
LRESULT gui_displayset_wdr_proc(HWND section, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kWdrSheet, section, message, wParam, lParam);
}
const SheetDef& gui_displayset_dnr_def(void) { return kDnrSheet; }
LRESULT gui_displayset_dnr_proc(HWND section, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kDnrSheet, section, message, wParam, lParam);
}

// Takes the mode as an argument so that OnDayNightMode can pass the fresh selection and the
// refresh the stored mode. Rows of other modes are hidden in the same pass; 0, 1 and -1 match no
// comparison and hide them all. The mode list itself is not touched.
void gui_displayset_daynight_rows(HWND section, int mode) {
    const int sw = MG_SW_SHOW, hide = MG_SW_HIDE;
    gui_show_labeled_ctrl(mode == 2 ? sw : hide, section, DAYNIGHT_SENSITIVITY);
    gui_slider_show_group(mode == 2 ? sw : hide, section, DAYNIGHT_SWITCH_TIME);
    gui_ctrl_show(section, DAYNIGHT_SWITCH_VALUE, mode == 2);
    gui_show_labeled_ctrl(mode == 3 ? sw : hide, section, DAYNIGHT_START);
    gui_show_labeled_ctrl(mode == 3 ? sw : hide, section, DAYNIGHT_END);
    gui_show_labeled_ctrl(mode == 4 ? sw : hide, section, DAYNIGHT_STATUS);
}

void gui_displayset_daynight_refresh(HWND section) {
    if (!gui_window_valid(section)) return;
    gui_slider_set_range_text(section, DAYNIGHT_SWITCH_TIME, kSwitchMin, kSwitchMax);
    // Loading comes before the steps below: the number field reads the slider's new position, and
    // the schedule boxes, which have no binding, are filled by hand.
    gui_sheet_load_form(kDayNightSheet, section);
    const CameraChannelConfig& r = g_displayset_record;
    gui_displayset_daynight_rows(section, r.daynight_mode);
    gui_ctrl_set_int_text(section, DAYNIGHT_SWITCH_VALUE, Position(section, DAYNIGHT_SWITCH_TIME));
    SetTime(section, DAYNIGHT_START, r.sched_start_hour, r.sched_start_min, r.sched_start_sec);
    SetTime(section, DAYNIGHT_END, r.sched_end_hour, r.sched_end_min, r.sched_end_sec);
    if (g_image_ability.daynight_supported == 1) {
        gui_show_labeled_ctrl(MG_SW_SHOW, section, DAYNIGHT_MODE);
    } else {
        gui_show_labeled_ctrl(MG_SW_HIDE, section, DAYNIGHT_MODE);
        // -1 is no mode: it hides the dependent rows that the stored mode may have brought up a
        // few steps earlier. Any ability value other than 1 counts as unsupported.
        gui_displayset_daynight_rows(section, -1);
    }
    if (gui_displayset_section_open(SECTION_DAYNIGHT))
        gui_displayset_layout_round(gui_displayset_page_of(section), SECTION_DAYNIGHT);
}

void gui_displayset_wdr_refresh(HWND section) {
    if (!gui_window_valid(section)) return;
    const ImageAbilityEntry& a = g_image_ability.wdr;
    // The camera's own range is set before the form is loaded, so that the stored level lands on
    // the right scale and not on the 0 to 255 given in the row.
    gui_ctrl_send(section, WDR_LEVEL, TRACKBAR_SETRANGE, a.min, a.max);
    gui_slider_set_range_text(section, WDR_LEVEL, a.min, a.max);
    gui_sheet_load_form(kWdrSheet, section);
    const CameraChannelConfig& r = g_displayset_record;
    const bool supported = a.supported == 1;
    // The level needs support, a mode other than 0 and a maximum other than 0. With support and
    // mode 1 but a maximum of 0, the mode list shows and the slider does not, the same choice
    // OnWdrMode makes after a change.
    const bool level = supported && r.wdr_mode != 0 && a.max != 0;
    gui_show_labeled_ctrl(supported ? MG_SW_SHOW : MG_SW_HIDE, section, WDR_MODE);
    ShowLevel(section, WDR_LEVEL, level);
    // Written even for a hidden row, because OnWdrMode later shows the level without setting its
    // number.
    gui_ctrl_set_int_text(section, WDR_VALUE, Position(section, WDR_LEVEL));
    if (gui_displayset_section_open(SECTION_WDR))
        gui_displayset_layout_round(gui_displayset_page_of(section), SECTION_WDR);
}

void gui_displayset_dnr_refresh(HWND section) {
    if (!gui_window_valid(section)) return;
    for (int id : kDnrLevels) {
        gui_ctrl_send(section, id, TRACKBAR_SETRANGE, 0, kLevelMax);
        gui_ctrl_send(section, id + SLIDER_VALUE, COMBOBOX_SETSPINRANGE, 0, kLevelMax);
    }
    gui_sheet_load_form(kDnrSheet, section);
    const CameraChannelConfig& r = g_displayset_record;
    DnrRows(section, r.dnr_mode);
    gui_show_labeled_ctrl(MG_SW_SHOW, section, DNR_MODE);
    // Hidden levels get their numbers too: a later change of mode goes through DnrRows, which
    // shows rows but writes no numbers.
    for (int id : kDnrLevels) gui_ctrl_set_int_text(section, id + SLIDER_VALUE, Position(section, id));
    // Comes after DnrRows to have the last word: a stored mode of 2 on a camera without support
    // would otherwise leave the time and space levels on the page.
    if (g_image_ability.dnr_supported != 1) {
        gui_show_labeled_ctrl(MG_SW_HIDE, section, DNR_MODE);
        for (int id : kDnrLevels) ShowLevel(section, id, false);
    }
    if (gui_displayset_section_open(SECTION_DNR))
        gui_displayset_layout_round(gui_displayset_page_of(section), SECTION_DNR);
}
