// The display settings page: its controls, how the time, GUI and video
// output records fill them, and what each control does when changed.
#include "app/settings/displayset_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "app/frame/all_window.h"
#include "app/frame/resolution_confirm.h"
#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/settings/layout_keys.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "control_helpers.h"
#include "dc.h"
#include "edit.h"
#include "font.h"
#include "input_event.h"
#include "listbox.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "rect.h"
#include "resource.h"
#include "text.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

DisplaysetForm g_displayset_form;
VoutCfg g_displayset_vout_loaded;
TimeCfg g_displayset_time;
int32_t g_displayset_mouse_pair[2];
int32_t g_displayset_switch_state[3];
Bitmap g_displayset_bitmaps[DISPLAYSET_BITMAPS];
int32_t g_displayset_dst_enabled, g_displayset_dst_auto;

namespace {

using K = layout::displayset;
using C = layout::commons;

constexpr int kLanguageChinese = 2;
// Display flags of the device ability record.
constexpr uint32_t kOneResolution = 1u << 0, kOutputSwitches = 1u << 2, kVgaHdmi2Wording = 1u << 3,
                   kOutputMode = 1u << 4, kEncodeMode = 1u << 6, kResolutionAsLaidOut = 1u << 7,
                   kLcdWording = 1u << 9;
constexpr uint32_t kTransparencyRow = 1u << 6;  // GUI flags
constexpr int kNeverLocks = 65535;

GuiCfg g_displayset_gui_shown;  // the GUI record as last shown

const SheetPicture kPictureKeys[DISPLAYSET_BITMAPS] = {K::switch_on_bmp, K::switch_off_bmp, K::mousespeed_trackbar_bmp,
                                                       K::mousespeed_trackbar_slider_bmp,
                                                       K::mousespeed_trackbar_scale_bmp};
constexpr SheetFaces kSlider{DISPLAYSET_BMP_GROOVE, DISPLAYSET_BMP_SCALE, DISPLAYSET_BMP_THUMB};
constexpr SheetFaces kSwitch{DISPLAYSET_BMP_OFF};

// The homologous switch is a picture button, as large as its picture; the
// output switches are check boxes that carry the switch pictures and draw
// the check glyph: they take their keys' rows, which hold the glyph whole
// and centred on the row (a picture's height cut it on the small screen).
constexpr SheetCtrl Switch(SheetKey key, int id, DWORD style = ST_PICTURE_TEXT_BUTTON) {
    return {key, id, "button", style, EX_FRAME, LOOK_PLAIN, kSwitch, {}, static_cast<int8_t>(style == ST_CHECK ? -1 : PLACE_FACE_SIZE),
            true};
}
// The mouse speed's slider takes the page's pictures; the brightness is the
// class's own.
constexpr SheetCtrl Slider(SheetKey key, int id, int max, DWORD ex, SheetFaces faces = kSlider) {
    return {key, id, "trackbar", ST_SLIDER, ex, LOOK_PLAIN, faces, {0, max}, -1, true};
}

// In creation order. A row the device lacks is removed when the page is
// built and the rows below it move up (gui_sheet_systemmanage_displayset_create).
const SheetCtrl kRows[] = {
    {K::base_apply, DISPLAYSET_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_field_row(K::devicename_title, gui_field(K::devicename, DISPLAYSET_DEVICENAME, "sledit", ST_EDIT), EX_FRAME),
    gui_field_row(K::devicenum_title, gui_limited(gui_field(K::devicenum, DISPLAYSET_DEVICENUM, "sledit", ST_EDIT_DIGITS), 3),
                  EX_FRAME),
    gui_field_row(K::language_title, gui_field(K::language, DISPLAYSET_LANGUAGE, "combobox", ST_COMBO_LIST), EX_FRAME),
    gui_field_row(K::timezone_title, gui_field(K::timezone, DISPLAYSET_TIMEZONE, "combobox", ST_COMBO_LIST), EX_FRAME),
    gui_field_row(K::dateformat_title, gui_field(K::dateformat, DISPLAYSET_DATEFORMAT, "combobox", ST_COMBO_LIST), EX_FRAME),
    gui_field_row(K::systemdate_title, gui_field(K::systemdate, DISPLAYSET_DATE, "combobox", ST_COMBO_DATE), EX_FRAME),
    gui_field_row(K::systemtime_title, gui_field(K::systemtime, DISPLAYSET_TIME, "combobox", ST_COMBO_TIME), EX_FRAME),
    gui_field_row(K::locktime_title, gui_field(K::locktime, DISPLAYSET_LOCKTIME, "combobox", ST_COMBO_LIST), EX_FRAME),
    gui_field_row(K::outputmode_title, gui_field(K::outputmode, DISPLAYSET_OUTPUTMODE, "combobox", ST_COMBO_LIST), EX_FRAME),
    gui_field_row(K::enablewizard_title, {K::enablewizard, DISPLAYSET_WIZARD, "button", ST_CHECK, EX_FRAME}, EX_FRAME),
    gui_field_row(K::operationpasswd_title, {K::operationpasswd, DISPLAYSET_OPPASSWD, "button", ST_CHECK, EX_FRAME}, EX_FRAME),
    gui_field_row(K::homologous_output_title, Switch(K::homologous_output, DISPLAYSET_HOMOLOGOUS), EX_FRAME),
    gui_field_row(K::resolution_vga_title, gui_field(K::resolution_vga, DISPLAYSET_RES_VGA, "combobox", ST_COMBO_LIST), EX_FRAME),
    gui_field_row(K::resolution_hdmi_title, gui_field(K::resolution_hdmi, DISPLAYSET_RES_HDMI, "combobox", ST_COMBO_LIST), EX_FRAME),
    gui_field_row(K::resolution_hdmi2_title, gui_field(K::resolution_hdmi2, DISPLAYSET_RES_HDMI2, "combobox", ST_COMBO_LIST)),
    gui_field_row(K::mousespeed_title, Slider(K::mousespeed, DISPLAYSET_MOUSESPEED, 3, EX_FRAMED), EX_FRAME),
    {K::mousespeed_slow, DISPLAYSET_MOUSE_SLOW, "static", ST_FIELD_TITLE, EX_FRAME},
    {K::mousespeed_fast, DISPLAYSET_MOUSE_FAST, "static", ST_FIELD_TITLE_RIGHT, EX_FRAME},
    gui_field_row(K::brightness_title, Slider(K::brightness, DISPLAYSET_BRIGHTNESS, 9, EX_FRAME, SheetFaces{}), EX_FRAME),
    gui_field_row(K::contrast_title, gui_field(K::contrast, DISPLAYSET_TRANSPARENCY, "combobox", ST_COMBO_LIST), EX_FRAME),
    gui_field_row(K::mainout_title, Switch(K::mainout, DISPLAYSET_MAINOUT, ST_CHECK), EX_FRAME),
    gui_field_row(K::videoout_title, Switch(K::videoout, DISPLAYSET_VIDEOOUT, ST_CHECK), EX_FRAME),
    gui_field_row(K::encmode_title, gui_field(K::encmode, DISPLAYSET_ENCMODE, "combobox", ST_COMBO_LIST), EX_FRAME),
    gui_field_row(K::dst_enable_title, {K::dst_enable, DISPLAYSET_DST_ENABLE, "button", ST_CHECK, EX_FRAME}, EX_FRAME),
    gui_field_row(K::dst_mode_title, {K::dst_auto_mode, DISPLAYSET_DST_AUTO, "button", ST_RADIO, EX_FRAME}, EX_FRAME),
    {K::dst_manual_mode, DISPLAYSET_DST_MANUAL, "button", ST_RADIO, EX_FRAME},
    gui_field_row(K::dst_start_title, gui_field(K::dst_start_month, DISPLAYSET_DST_START_MONTH, "combobox", ST_COMBO_LIST), EX_FRAME),
    gui_field(K::dst_start_turn, DISPLAYSET_DST_START_TURN, "combobox", ST_COMBO_LIST),
    gui_field(K::dst_start_week, DISPLAYSET_DST_START_WEEK, "combobox", ST_COMBO_LIST),
    gui_field(K::dst_start_hour, DISPLAYSET_DST_START_HOUR, "combobox", ST_COMBO_SPIN),
    {K::dst_start_minute, DISPLAYSET_DST_START_MINUTE, "static", ST_TEXT_VCENTER, EX_FRAMED},
    gui_field_row(K::dst_end_title, gui_field(K::dst_end_month, DISPLAYSET_DST_END_MONTH, "combobox", ST_COMBO_LIST), EX_FRAME),
    gui_field(K::dst_end_turn, DISPLAYSET_DST_END_TURN, "combobox", ST_COMBO_LIST),
    gui_field(K::dst_end_week, DISPLAYSET_DST_END_WEEK, "combobox", ST_COMBO_LIST),
    gui_field(K::dst_end_hour, DISPLAYSET_DST_END_HOUR, "combobox", ST_COMBO_SPIN),
    {K::dst_end_minute, DISPLAYSET_DST_END_MINUTE, "static", ST_TEXT_VCENTER, EX_FRAMED},
    gui_field_row(K::dstbias_title, gui_field(K::dstbias, DISPLAYSET_DST_BIAS, "combobox", ST_COMBO_LIST), EX_FRAME),
};
// In the places of the separate VGA and HDMI rows and of the second HDMI
// row, for the devices that name them so.
const SheetCtrl kOneResolutionRows[] = {
    gui_field_row(K::resolution_title, gui_field(K::resolution, DISPLAYSET_RES_VGA, "combobox", ST_COMBO_LIST), EX_FRAME),
};
const SheetCtrl kVgaHdmi2Rows[] = {
    gui_field_row(K::resolution_vga_hdmi2_title, gui_field(K::resolution_vga_hdmi2, DISPLAYSET_RES_HDMI2, "combobox", ST_COMBO_LIST)),
};

// ---- option tables --------------------------------------------------------------------------
const OptionRow kDateFormats[] = {{"datetype0", 0}, {"datetype1", 1}, {"datetype2", 2}};
const OptionRow kLockTimes[] = {{"idletime_1", 1},  {"idletime_2", 2},  {"idletime_5", 3},        {"idletime_10", 4},
                                {"idletime_20", 5}, {"idletime_30", 6}, {"idletime_never", 65535}};
const OptionRow kTransparencies[] = {
    {"transparent_11", 0}, {"transparent_31", 1}, {"transparent_13", 2}, {"transparent_no", 7}};
const OptionRow kEncodeModes[] = {{"encode_mode_noreal", 0}, {"encode_mode_real", 1}};
const OptionRow kMonths[] = {{"Jan", 1}, {"Feb", 2}, {"Mar", 3}, {"Apr", 4},  {"May", 5},  {"June", 6},
                             {"July", 7}, {"Aug", 8}, {"Sep", 9}, {"Oct", 10}, {"Nov", 11}, {"Dec", 12}};
const OptionRow kWeeks[] = {{"1st", 1}, {"2nd", 2}, {"3rd", 3}, {"4th", 4}, {"last", 5}};
const OptionRow kWeekdays[] = {{"mon", 1}, {"tue", 2}, {"wed", 3}, {"thu", 4}, {"fri", 5}, {"sat", 6}, {"sun", 7}};
const OptionRow kBiases[] = {{"bias_30", 0}, {"bias_60", 1}, {"bias_90", 2}, {"bias_120", 3}};

// Lists the device or the record decides (filled after the form is read).
void FillLanguage(HWND page, HWND combo);
void FillZones(HWND page, HWND) { gui_sheet_systemmanage_displayset_fill_timezone(DISPLAYSET_TIMEZONE, page); }
void FillVga(HWND page, HWND) { gui_sheet_systemmanage_displayset_fill_resolution(DISPLAYSET_RES_VGA, page); }
void FillHdmi(HWND page, HWND) { gui_sheet_systemmanage_displayset_fill_resolution(DISPLAYSET_RES_HDMI, page); }
void FillHdmi2(HWND page, HWND) { gui_sheet_systemmanage_displayset_fill_resolution(DISPLAYSET_RES_HDMI2, page); }

using F = DisplaysetForm;
// The device numbers the device takes: it refuses others itself (the page
// hands over what it shows), and the page refuses no number at all with them.
constexpr int kDeviceNumberMax = 255;
constexpr SheetOptions kMonthRows{kMonths, C::SECTION}, kWeekRows{kWeeks, C::SECTION},
    kWeekdayRows{kWeekdays, C::SECTION};
// Every value of the page but the date, the time, the daylight-saving
// hours and mode, and the switches (their own controls, by the page's steps). A
// control the device lacks keeps its field; a list with nothing chosen too.
const SheetBinding kFields[] = {
    {DISPLAYSET_DEVICENAME, SHEET_FIELD(F, deviceName), SHOW_TEXT},
    gui_device_judges({DISPLAYSET_DEVICENUM, SHEET_FIELD(F, deviceNumber), SHOW_NUMBER, {1, kDeviceNumberMax}}),
    {DISPLAYSET_LANGUAGE, SHEET_FIELD(F, language), SHOW_ITEM_VALUE, {}, {}, FillLanguage},
    {DISPLAYSET_TIMEZONE, SHEET_FIELD(F, zone), SHOW_ITEM_VALUE, {}, {}, FillZones},
    {DISPLAYSET_DATEFORMAT, SHEET_FIELD(F, dateFormat), SHOW_ITEM_VALUE, {}, {},
     SheetOptions(kDateFormats, K::SECTION)},
    {DISPLAYSET_WIZARD, SHEET_FIELD(F, wizard), SHOW_CHECK},
    {DISPLAYSET_OPPASSWD, SHEET_FIELD(F, opPasswd), SHOW_CHECK},
    {DISPLAYSET_LOCKTIME, SHEET_FIELD(F, lockTime), SHOW_ITEM_VALUE, {}, {}, SheetOptions(kLockTimes, K::SECTION)},
    {DISPLAYSET_RES_VGA, SHEET_FIELD(F, resVga), SHOW_ITEM_VALUE, {}, {}, FillVga},
    {DISPLAYSET_RES_HDMI, SHEET_FIELD(F, resHdmi), SHOW_ITEM_VALUE, {}, {}, FillHdmi},
    {DISPLAYSET_RES_HDMI2, SHEET_FIELD(F, resHdmi2), SHOW_ITEM_VALUE, {}, {}, FillHdmi2},
    {DISPLAYSET_MOUSESPEED, SHEET_FIELD(F, mousePos), SHOW_POSITION, {0, 3}},
    {DISPLAYSET_BRIGHTNESS, SHEET_FIELD(F, brightness), SHOW_POSITION, {0, 9}},
    {DISPLAYSET_TRANSPARENCY, SHEET_FIELD(F, transparency), SHOW_ITEM_VALUE, {}, {},
     SheetOptions(kTransparencies, K::SECTION)},
    {DISPLAYSET_ENCMODE, SHEET_FIELD(F, encodeMode), SHOW_ITEM_VALUE, {}, {},
     SheetOptions(kEncodeModes, K::SECTION)},
    {DISPLAYSET_DST_ENABLE, SHEET_FIELD(F, dstOn), SHOW_CHECK},
    {DISPLAYSET_DST_START_MONTH, SHEET_FIELD(F, dstStartMonth), SHOW_ITEM_VALUE, {}, {}, kMonthRows},
    {DISPLAYSET_DST_START_TURN, SHEET_FIELD(F, dstStartTurn), SHOW_ITEM_VALUE, {}, {}, kWeekRows},
    {DISPLAYSET_DST_START_WEEK, SHEET_FIELD(F, dstStartWeekday), SHOW_ITEM_VALUE, {}, {}, kWeekdayRows},
    {DISPLAYSET_DST_END_MONTH, SHEET_FIELD(F, dstEndMonth), SHOW_ITEM_VALUE, {}, {}, kMonthRows},
    {DISPLAYSET_DST_END_TURN, SHEET_FIELD(F, dstEndTurn), SHOW_ITEM_VALUE, {}, {}, kWeekRows},
    {DISPLAYSET_DST_END_WEEK, SHEET_FIELD(F, dstEndWeekday), SHOW_ITEM_VALUE, {}, {}, kWeekdayRows},
    {DISPLAYSET_DST_BIAS, SHEET_FIELD(F, dstBias), SHOW_ITEM_VALUE, {}, {}, SheetOptions(kBiases, C::SECTION)},
};

// The device name and number as the video-output record holds them, shown
// again after a save.
const SheetBinding kStoredNameFields[] = {
    {DISPLAYSET_DEVICENAME, SHEET_FIELD(VoutCfg, device_name), SHOW_TEXT},
    gui_device_judges({DISPLAYSET_DEVICENUM, SHEET_FIELD(VoutCfg, device_number), SHOW_NUMBER, {1, kDeviceNumberMax}}),
};
const SheetDef kStoredName = SheetDef(K::base_apply, SHEET_PAGE, SHEET_AT_LAYOUT).bindings(kStoredNameFields);

// While the page shows loaded values (its fields, and what its steps show
// as loads of the kit), the notifications of its controls are not a user's
// changes.
void ArmApply(HWND page) {
    if (!gui_sheet_loading(page)) gui_sheet_arm_apply(g_displayset_sheet, page, 1);
}

uint32_t DisplayFlags() { return g_device_ability ? g_device_ability->display_flags : 0; }
uint32_t GuiFlags() { return g_device_ability ? g_device_ability->gui_flags : 0; }
int MainOutputs() { return g_device_ability ? g_device_ability->main_vout_count : 0; }
int Hdmi2Outputs() { return g_device_ability ? g_device_ability->hdmi2_count : 0; }
bool HasDst() { return SystemInfo.language != kLanguageChinese; }

// The mouse speed's trackbar position of a scale, and the pair of a position.
int MousePosition(int scale) {
    switch (scale) {
        case 1: return 0;
        case 3: return 1;
        case 4: return 2;
        case 6: return 3;
        default: return 0;
    }
}
const int kMousePairs[4][2] = {{1, 0}, {3, 5}, {4, 7}, {6, 10}};

// The code of the main output's resolution in cfg: output 3 when it is the
// main output with one control, else output 2.
uint32_t& ResolutionCode(VoutCfg& cfg, int output) { return cfg.resolution[output - 1].code; }

// ---- building -------------------------------------------------------------------------------

void Destroy(HWND page, int id) {
    for (int pass = 0; pass < 2; pass++) {
        const HWND control = gui_sheet_ctrl(page, id);
        if (gui_window_valid(control)) mg_DestroyWindow(control);
    }
}

void MoveUp(HWND page, int id, int by) {
    if (by) gui_ctrl_move_by(page, id, 0, -by, false);
}

int KeyTop(const SheetKey& key) {
    int y = 0;
    gui_res_rect(key.section, key.name, nullptr, &y, nullptr, nullptr);
    return y;
}

// A row of the page: its controls (values and captions) and whether the
// device has it.
struct Row {
    int ids[12];
    int count;
    bool present;
};

// Rows the device lacks go; those after them in the list move up by one
// row pitch per missing row.
void Compact(HWND page, Row* rows, int count, int valuePitch, int captionPitch) {
    int missing = 0;
    for (int r = 0; r < count; r++) {
        Row& row = rows[r];
        for (int i = 0; i < row.count; i++) {
            const int id = row.ids[i];
            if (!row.present) {
                Destroy(page, id);
                continue;
            }
            const bool caption = id >= gui_caption_id(DISPLAYSET_LANGUAGE);
            MoveUp(page, id, missing * (caption ? captionPitch : valuePitch));
        }
        if (!row.present) missing++;
    }
}

// The slow label starts where the row's value does (the page's value
// column) and is as wide as its text; the trackbar starts a gap after it and
// keeps its right edge; the fast label starts the same gap after the
// trackbar and is as wide as its text. The thumb at either end comes within
// two pixels of the trackbar's edge, so each caption keeps the same room
// off the thumb and the track's end (a caption one and a half texts wide,
// its text to the right, stood half a word off the track).
void PlaceMouseLabels(HWND page) {
    Rect r{};
    if (!gui_ctrl_rect(page, DISPLAYSET_MOUSESPEED, &r)) return;
    int gap = 0;
    gui_res_rect(K::mousespeed_gap.section, K::mousespeed_gap.name, nullptr, nullptr, &gap, nullptr);
    const HWND slow = gui_sheet_ctrl(page, DISPLAYSET_MOUSE_SLOW);
    Rect s{};
    if (gui_window_valid(slow) && gui_ctrl_rect(page, DISPLAYSET_MOUSE_SLOW, &s)) {
        const int width = gui_window_text_width(slow);
        mg_MoveWindow(slow, s.left, r.top, width, r.bottom - r.top, FALSE);
        r.left = s.left + width + gap;
        gui_ctrl_move(page, DISPLAYSET_MOUSESPEED, r.left, r.top, r.right - r.left, r.bottom - r.top, false);
    }
    // The fast label's text is set to its right, and a right-set line ends
    // two pixels short of its box: the box takes them too.
    constexpr int kRightSetMargin = 2;
    if (const HWND fast = gui_sheet_ctrl(page, DISPLAYSET_MOUSE_FAST); gui_window_valid(fast))
        mg_MoveWindow(fast, r.right + gap - kRightSetMargin, r.top, gui_window_text_width(fast) + kRightSetMargin,
                      r.bottom - r.top, FALSE);
}

bool InRows(const Row* rows, int count, int id) {
    for (int r = 0; r < count; r++)
        for (int i = 0; i < rows[r].count; i++)
            if (rows[r].ids[i] == id) return true;
    return false;
}

// The small screen's rows that need the page's width span it under both
// columns, from where the longer column ends.
void PlaceRowsUnderColumns(HWND page, const Row* rows, int count) {
    int bottom = 0, top = -1;
    for (const SheetCtrl& row : kRows) {
        if (row.id == DISPLAYSET_APPLY) continue;
        for (int id : {row.labelId, row.id}) {
            const HWND c = id ? gui_sheet_ctrl(page, id) : HWND_INVALID;
            Rect r{};
            if (!gui_window_valid(c) || !mg_GetWindowRect(c, &r)) continue;
            if (InRows(rows, count, id))
                top = top < 0 ? r.top : std::min(top, r.top);
            else
                bottom = std::max(bottom, r.bottom);
        }
    }
    if (top < 0) return;
    const int by = top - (bottom + 1);
    for (int r = 0; r < count; r++)
        for (int i = 0; i < rows[r].count; i++) MoveUp(page, rows[r].ids[i], by);
}

// The small screen's rows take its small font: rows 23 pixels apart, in
// two columns and under them, hold the page there. A combo box draws its
// value in its window font, not by the style: it gets the font as well.
void UseSmallFont(HWND ctrl, const char* cls) {
    if (!gui_window_valid(ctrl)) return;
    IncludeWindowExStyle(ctrl, EXSTYLE_USEFONT13);
    if (std::strcmp(cls, "combobox") == 0) SetWindowFont(ctrl, g_SysLogFont[13]);
}

// A row's title first, then its field.
void UseSmallFonts(HWND page, const SheetCtrl& row) {
    if (row.labelId) UseSmallFont(gui_sheet_ctrl(page, row.labelId), "static");
    UseSmallFont(gui_sheet_ctrl(page, row.id), row.cls);
}

void UseSmallFonts(HWND page) {
    for (const SheetCtrl& row : kRows)
        if (row.id != DISPLAYSET_APPLY) UseSmallFonts(page, row);
    for (const SheetCtrl& row : kOneResolutionRows) UseSmallFonts(page, row);
    for (const SheetCtrl& row : kVgaHdmi2Rows) UseSmallFonts(page, row);
}

void gui_sheet_systemmanage_displayset_create(HWND page) {
    std::memset(g_displayset_switch_state, 0, sizeof g_displayset_switch_state);
    const uint32_t flags = DisplayFlags();
    if (flags & kOneResolution) {
        Destroy(page, DISPLAYSET_RES_VGA);
        Destroy(page, gui_caption_id(DISPLAYSET_RES_VGA));
        for (const SheetCtrl& row : kOneResolutionRows) gui_sheet_create_row(page, row, g_displayset_bitmaps);
    }
    if (Hdmi2Outputs() > 0 && (flags & kVgaHdmi2Wording)) {
        Destroy(page, DISPLAYSET_RES_HDMI2);
        Destroy(page, gui_caption_id(DISPLAYSET_RES_HDMI2));
        for (const SheetCtrl& row : kVgaHdmi2Rows) gui_sheet_create_row(page, row, g_displayset_bitmaps);
    }
    // Two rows next to each other on both screens give the row pitch.
    const int valuePitch = KeyTop(K::dateformat) - KeyTop(K::timezone);
    const int captionPitch = KeyTop(K::dateformat_title) - KeyTop(K::timezone_title);
    const int t = DISPLAYSET_TITLE;
    const bool dst = HasDst();
    // The rows a device may lack, and the rows that move with them.
    const Row outputMode{{DISPLAYSET_OUTPUTMODE, DISPLAYSET_OUTPUTMODE + t}, 2, (flags & kOutputMode) != 0};
    const Row wizard{{DISPLAYSET_WIZARD, DISPLAYSET_WIZARD + t}, 2, true};
    const Row opPassword{{DISPLAYSET_OPPASSWD, DISPLAYSET_OPPASSWD + t}, 2, true};
    const Row vga{{DISPLAYSET_RES_VGA, DISPLAYSET_RES_VGA + t}, 2, true};
    const Row hdmi{{DISPLAYSET_RES_HDMI, DISPLAYSET_RES_HDMI + t}, 2, !(flags & kOneResolution)};
    const Row hdmi2{{DISPLAYSET_RES_HDMI2, DISPLAYSET_RES_HDMI2 + t}, 2, Hdmi2Outputs() > 0};
    const Row mouse{
        {DISPLAYSET_MOUSESPEED, DISPLAYSET_MOUSESPEED + t, DISPLAYSET_MOUSE_SLOW, DISPLAYSET_MOUSE_FAST}, 4, true};
    const Row brightness{{DISPLAYSET_BRIGHTNESS, DISPLAYSET_BRIGHTNESS + t}, 2, MainOutputs() > 0};
    const Row transparency{{DISPLAYSET_TRANSPARENCY, DISPLAYSET_TRANSPARENCY + t}, 2,
                           (GuiFlags() & kTransparencyRow) != 0};
    const Row mainOut{{DISPLAYSET_MAINOUT, DISPLAYSET_MAINOUT + t}, 2, (flags & kOutputSwitches) != 0};
    const Row videoOut{{DISPLAYSET_VIDEOOUT, DISPLAYSET_VIDEOOUT + t}, 2,
                       (flags & kOutputSwitches) && MainOutputs() >= 2};
    const Row encMode{{DISPLAYSET_ENCMODE, DISPLAYSET_ENCMODE + t}, 2, (flags & kEncodeMode) != 0};
    const Row dstEnable{{DISPLAYSET_DST_ENABLE, DISPLAYSET_DST_ENABLE + t}, 2, dst};
    const Row dstMode{{DISPLAYSET_DST_AUTO, DISPLAYSET_DST_MANUAL, DISPLAYSET_DST_AUTO + t}, 3, dst};
    const Row dstStart{{DISPLAYSET_DST_START_MONTH, DISPLAYSET_DST_START_TURN, DISPLAYSET_DST_START_WEEK,
                        DISPLAYSET_DST_START_HOUR, DISPLAYSET_DST_START_MINUTE, DISPLAYSET_DST_START_MONTH + t},
                       6, dst};
    const Row dstEnd{{DISPLAYSET_DST_END_MONTH, DISPLAYSET_DST_END_TURN, DISPLAYSET_DST_END_WEEK,
                      DISPLAYSET_DST_END_HOUR, DISPLAYSET_DST_END_MINUTE, DISPLAYSET_DST_END_MONTH + t},
                     6, dst};
    const Row bias{{DISPLAYSET_DST_BIAS, DISPLAYSET_DST_BIAS + t}, 2, dst};
    if (IsCvbsOutput(g_CurOutput)) {
        // The name, time zone, date format and date across the page; two columns
        // of the rows with short values (the right one with short titles
        // too); under them the rows that need the page's width, and two
        // pairs of short rows side by side (daylight saving's mode and bias,
        // homologous output and operation password).
        UseSmallFonts(page);
        const Row modeBias{{DISPLAYSET_DST_AUTO, DISPLAYSET_DST_MANUAL, DISPLAYSET_DST_AUTO + t, DISPLAYSET_DST_BIAS,
                            DISPLAYSET_DST_BIAS + t},
                           5, dst};
        const Row homologousPassword{
            {DISPLAYSET_HOMOLOGOUS, DISPLAYSET_HOMOLOGOUS + t, DISPLAYSET_OPPASSWD, DISPLAYSET_OPPASSWD + t}, 4, true};
        Row left[] = {outputMode};
        Row right[] = {wizard, mainOut, videoOut, brightness, dstEnable};
        Row under[] = {modeBias, dstStart, dstEnd, homologousPassword, vga, hdmi, hdmi2, mouse, encMode, transparency};
        const int underCount = static_cast<int>(sizeof under / sizeof under[0]);
        Compact(page, left, 1, valuePitch, captionPitch);
        Compact(page, right, static_cast<int>(sizeof right / sizeof right[0]), valuePitch, captionPitch);
        Compact(page, under, underCount, valuePitch, captionPitch);
        PlaceRowsUnderColumns(page, under, underCount);
    } else {
        Row left[] = {outputMode, wizard, opPassword};
        Row right[] = {hdmi, hdmi2, mouse, brightness, transparency, mainOut, videoOut, encMode, dstEnable, dstMode,
                       dstStart, dstEnd, bias};
        Compact(page, left, 3, valuePitch, captionPitch);
        Compact(page, right, static_cast<int>(sizeof right / sizeof right[0]), valuePitch, captionPitch);
    }
    PlaceMouseLabels(page);
    // The daylight-saving hours take horizontal arrows where the time boxes do.
    if (g_device_ability && g_device_ability->lcd_present)
        for (int id : {DISPLAYSET_TIME, DISPLAYSET_DST_START_HOUR, DISPLAYSET_DST_END_HOUR})
            if (const HWND box = gui_sheet_ctrl(page, id); gui_window_valid(box)) IncludeWindowStyle(box, CBS_SPINHORZ);
}

// ---- change handlers --------------------------------------------------------------------------

void ReselectLoadedResolutions(HWND page) {
    if (DisplayFlags() & kOneResolution) {
        gui_ctrl_select(page, DISPLAYSET_RES_VGA,
                        static_cast<int>(ResolutionCode(g_displayset_vout_loaded, g_MainOutput == 3 ? 3 : 2)));
    } else {
        gui_ctrl_select(page, DISPLAYSET_RES_VGA, static_cast<int>(ResolutionCode(g_displayset_vout_loaded, 3)));
        gui_ctrl_select(page, DISPLAYSET_RES_HDMI, static_cast<int>(ResolutionCode(g_displayset_vout_loaded, 2)));
    }
}

// With the ability to reboot for a language, a new language keeps the main
// resolutions as loaded (both change only after the reboot).
void OnLanguage(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    constexpr uint32_t kRebootLanguage = 1u << 24;
    if (g_device_ability && (g_device_ability->feature_flags & kRebootLanguage)) {
        const int value = gui_ctrl_selected(page, DISPLAYSET_LANGUAGE);
        const bool changed = LanguageIdToCode(value - 1) != g_displayset_vout_loaded.language;
        const bool one = (DisplayFlags() & kOneResolution) != 0;
        gui_enable_labeled_ctrl(page, changed ? 0 : 1, DISPLAYSET_RES_VGA);
        if (!one) gui_enable_labeled_ctrl(page, changed ? 0 : 1, DISPLAYSET_RES_HDMI);
        if (changed) ReselectLoadedResolutions(page);
    }
    ArmApply(page);
}

// The date and time of the chosen zone, shown at once; the zone the other
// pages use changes only when the page is saved.
void OnTimezone(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    const int zone = gui_ctrl_selected(page, DISPLAYSET_TIMEZONE);
    if (zone >= 0) {
        TimeCfg now{};
        gui_output_ctx_select(g_CurOutput);
        sc_if_get_time_cfg(&now);
        int32_t dt[6] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
        gui_timezone_convert(zone, g_timezone_index, dt);
        gui_sheet_systemmanage_displayset_show_date(page, dt[0], dt[1], dt[2]);
        gui_ctrl_send(page, DISPLAYSET_TIME, COMBOBOX_SETFIELD, 1, dt[3]);
        gui_ctrl_send(page, DISPLAYSET_TIME, COMBOBOX_SETFIELD, 2, dt[4]);
        gui_ctrl_send(page, DISPLAYSET_TIME, COMBOBOX_SETFIELD, 3, dt[5]);
    }
    ArmApply(page);
}

// A new date order shows at once in every date of the system.
void OnDateFormat(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    const int year = static_cast<int>(gui_ctrl_send(page, DISPLAYSET_DATE, COMBOBOX_GETYEAR, 0, 0));
    const int month = static_cast<int>(gui_ctrl_send(page, DISPLAYSET_DATE, COMBOBOX_GETMONTH, 0, 0));
    const int day = static_cast<int>(gui_ctrl_send(page, DISPLAYSET_DATE, COMBOBOX_GETDAY, 0, 0));
    g_date_format = static_cast<uint8_t>(gui_ctrl_selected(page, DISPLAYSET_DATEFORMAT));
    gui_sheet_systemmanage_displayset_show_date(page, year, month, day);
    ArmApply(page);
}

// Switching the operation password off asks first.
void OnOperationPassword(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    if (!gui_ctrl_checked(page, DISPLAYSET_OPPASSWD) &&
        gui_msgbox_ask_key(K::password_security_hint.name, page, K::SECTION) != IDYES) {
        gui_ctrl_set_check(page, DISPLAYSET_OPPASSWD, true);
        return;
    }
    ArmApply(page);
}

void OnHomologous(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    gui_sheet_systemmanage_displayset_on_homologous(0, page, g_CurOutput);
}

void OnMouseSpeed(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    const int pos = static_cast<int>(gui_ctrl_send(page, DISPLAYSET_MOUSESPEED, TRACKBAR_GETPOS, 0, 0));
    if (pos >= 0 && pos < 4) SetMouseSpeed(kMousePairs[pos][0], kMousePairs[pos][1]);
}

void OnOutputSwitch(HWND page, int id) {
    if (gui_sheet_loading(page)) return;
    const int slot = id == DISPLAYSET_MAINOUT ? SWITCH_MAINOUT : SWITCH_VIDEOOUT;
    gui_sheet_systemmanage_displayset_show_switch(page, id, !g_displayset_switch_state[slot]);
    ArmApply(page);
}

void OnDstSwitch(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    g_displayset_dst_enabled = gui_ctrl_checked(page, DISPLAYSET_DST_ENABLE);
    gui_sheet_systemmanage_displayset_dst_enable_ctrls(page, g_displayset_dst_auto, g_displayset_dst_enabled);
    ArmApply(page);
}

// The two modes are one choice: the mode clicked is the one chosen, also
// when it was chosen already (each button turns its own check over).
void OnDstMode(HWND page, int id) {
    if (gui_sheet_loading(page)) return;
    const int automatic = id == DISPLAYSET_DST_AUTO;
    const bool changed = automatic != g_displayset_dst_auto;
    g_displayset_dst_auto = automatic;
    gui_sheet_systemmanage_displayset_dst_enable_ctrls(page, g_displayset_dst_auto, g_displayset_dst_enabled);
    if (changed) ArmApply(page);
}

void Arm(HWND page, int) { ArmApply(page); }

// An edit changes under the user's hands only while it has the focus (the
// page's own loads set its text without).
void OnTyped(HWND page, int id) {
    const HWND edit = gui_sheet_ctrl(page, id);
    if (gui_window_valid(edit) && GetFocusChild(page) == edit) ArmApply(page);
}

// ---- the form's read and Apply ---------------------------------------------------------------

// The show's reads: the page state, then the video-output and GUI records
// as the controls show them.
int ReadForm(DisplaysetForm* f) {
    gui_sheet_systemmanage_displayset_reload(g_CurOutput);
    GuiCfg gui{};
    VoutCfg vout{};
    gui_output_ctx_select(g_CurOutput);
    const int answer = sc_if_get_vout_cfg(&vout);
    VoutCfgStore(vout);
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_gui_cfg(&gui);
    g_displayset_gui_shown = gui;
    *f = DisplaysetForm{};
    f->language = LanguageCodeToId(vout.language) + 1;
    f->zone = g_timezone_index;
    f->dateFormat = vout.date_format;
    g_date_format = vout.date_format;
    f->wizard = gui.startup_wizard != 0;
    f->opPasswd = vout.operation_passwd != 0;
    std::memcpy(f->deviceName, vout.device_name, sizeof f->deviceName);
    f->deviceNumber = vout.device_number;
    const int lock = gui_vout_display_u16(vout, 1, VOUT_DISPLAY_LOCKTIME);
    f->lockTime = lock == 0 ? kNeverLocks : lock;
    const bool one = (DisplayFlags() & kOneResolution) != 0;
    f->resVga = static_cast<int32_t>(ResolutionCode(vout, one && g_MainOutput != 3 ? 2 : 3));
    f->resHdmi = static_cast<int32_t>(ResolutionCode(vout, 2));
    f->resHdmi2 = static_cast<int32_t>(ResolutionCode(vout, 4));
    f->mousePos = MousePosition(g_displayset_mouse_pair[0]);
    f->brightness = gui_vout_display_u16(vout, 1, VOUT_DISPLAY_BRIGHTNESS);
    f->transparency = gui_vout_display_u8(vout, 1, VOUT_DISPLAY_TRANSPARENCY);
    f->encodeMode = vout.encode_mode;
    const uint8_t* dst = vout.daylight_saving;
    f->dstOn = dst[DST_ON] != 0;
    f->dstStartMonth = dst[DST_START_MONTH];
    f->dstStartTurn = dst[DST_START_TURN];
    f->dstStartWeekday = dst[DST_START_WEEKDAY] == 0 ? 7 : dst[DST_START_WEEKDAY];
    f->dstEndMonth = dst[DST_END_MONTH];
    f->dstEndTurn = dst[DST_END_TURN];
    f->dstEndWeekday = dst[DST_END_WEEKDAY] == 0 ? 7 : dst[DST_END_WEEKDAY];
    f->dstBias = vout.dst_bias >= 30 ? vout.dst_bias / 30 - 1 : 0;
    if (HasDst()) {
        g_displayset_dst_auto = dst[DST_AUTO] != 0;
        g_displayset_dst_enabled = f->dstOn;
    }
    return answer;
}

// The language list holds the record's language alone: Chinese by its
// name, any other language as English.
void FillLanguage(HWND, HWND combo) {
    const bool chinese = g_vout_cfg.language == kLanguageChinese;
    const SheetKey& key = chinese ? K::lang_simp_cn : K::lang_english;
    const int value = LanguageCodeToId(g_vout_cfg.language) + 1;
    mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(value),
                   reinterpret_cast<LPARAM>(gui_res_caption(key.section, key.name)));
}

const SheetCommand kCommands[] = {
    {DISPLAYSET_APPLY, NOTIFY_ANY, gui_sheet_apply},
    {DISPLAYSET_LANGUAGE, COMBOBOX_N_SELECTED, OnLanguage},
    {DISPLAYSET_TIMEZONE, COMBOBOX_N_SELECTED, OnTimezone},
    {DISPLAYSET_DATEFORMAT, COMBOBOX_N_SELECTED, OnDateFormat},
    {DISPLAYSET_DATE, COMBOBOX_N_SELECTED, Arm},
    {DISPLAYSET_TIME, COMBOBOX_N_SELECTED, Arm},
    {DISPLAYSET_WIZARD, NOTIFY_ANY_CHANGE, Arm},
    {DISPLAYSET_OPPASSWD, BUTTON_N_CLICKED, OnOperationPassword},
    {DISPLAYSET_DEVICENAME, NOTIFY_ANY, OnTyped},
    {DISPLAYSET_DEVICENUM, NOTIFY_ANY, OnTyped},
    {DISPLAYSET_LOCKTIME, NOTIFY_ANY_CHANGE, Arm},
    {DISPLAYSET_OUTPUTMODE, NOTIFY_ANY_CHANGE, Arm},
    {DISPLAYSET_RES_VGA, NOTIFY_ANY_CHANGE, Arm},
    {DISPLAYSET_RES_HDMI2, NOTIFY_ANY_CHANGE, Arm},
    {DISPLAYSET_TRANSPARENCY, NOTIFY_ANY_CHANGE, Arm},
    {DISPLAYSET_DST_START_MONTH, NOTIFY_ANY_CHANGE, Arm, DISPLAYSET_DST_START_HOUR},
    {DISPLAYSET_DST_END_MONTH, NOTIFY_ANY_CHANGE, Arm, DISPLAYSET_DST_END_HOUR},
    {DISPLAYSET_DST_BIAS, NOTIFY_ANY_CHANGE, Arm},
    {DISPLAYSET_RES_HDMI, NOTIFY_ANY_CHANGE, Arm},
    {DISPLAYSET_HOMOLOGOUS, BUTTON_N_CLICKED, OnHomologous},
    {DISPLAYSET_MOUSESPEED, TRACKBAR_N_CHANGED, OnMouseSpeed},
    {DISPLAYSET_MOUSESPEED, TRACKBAR_N_DRAGGED, Arm},
    {DISPLAYSET_MOUSESPEED, TRACKBAR_N_STEPPED, Arm},
    {DISPLAYSET_BRIGHTNESS, NOTIFY_ANY_CHANGE, Arm},
    {DISPLAYSET_MAINOUT, BUTTON_N_CLICKED, OnOutputSwitch},
    {DISPLAYSET_VIDEOOUT, BUTTON_N_CLICKED, OnOutputSwitch},
    {DISPLAYSET_DST_ENABLE, NOTIFY_ANY, OnDstSwitch},
    {DISPLAYSET_DST_AUTO, BUTTON_N_CLICKED, OnDstMode, DISPLAYSET_DST_MANUAL},
};

// What no field holds: the date and time, the password's enabling, the
// switches, the resolution captions, the daylight-saving hours and mode.
void ShowRest(HWND page, int output);

// The kit has read the form, filled the lists and loaded the fields.
void OnShow(HWND page) {
    gui_sheet_loading_begin(page);
    ShowRest(page, g_CurOutput);
    gui_sheet_arm_apply(g_displayset_sheet, page, 0);
    gui_sheet_loading_end(page);
}

}  // namespace

const SheetDef g_displayset_sheet = SheetDef(K::base_apply, SHEET_PAGE, SHEET_AT_LAYOUT)
                                        .page_keys()
                                        .painted(BACK_PAGE)
                                        .apply_button(DISPLAYSET_APPLY)
                                        .bitmaps(kPictureKeys, g_displayset_bitmaps)
                                        .rows(kRows)
                                        .commands(kCommands)
                                        .bindings(kFields)
                                        .form_record<ReadForm>(&g_displayset_form)
                                        .options_after_read()
                                        .before_store(gui_sheet_systemmanage_displayset_before_store)
                                        .write_asking<gui_sheet_systemmanage_displayset_write>()
                                        .store_failed(gui_sheet_systemmanage_displayset_save_err)
                                        .after_store(gui_sheet_systemmanage_displayset_after_store)
                                        .create_controls(gui_sheet_systemmanage_displayset_create)
                                        .on_show(OnShow)
                                        // Once the queue has brought the loads, the date and
                                        // time as shown are what an Apply compares with.
                                        .on_loaded(gui_sheet_systemmanage_displayset_note_shown_time)
                                        .showpage_answer(0);

LRESULT gui_sheet_systemmanage_displayset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_INITPAGE) return gui_sheet_systemmanage_displayset_init(page, wParam, lParam);
    return gui_sheet_proc(g_displayset_sheet, page, message, wParam, lParam);
}

LRESULT gui_sheet_systemmanage_displayset_init(HWND page, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_displayset_sheet, page, MSG_INITPAGE, wParam, lParam);
}

void gui_sheet_systemmanage_displayset_hold_changes(HWND page, bool hold) {
    if (hold) {
        gui_sheet_loading_begin(page);
        return;
    }
    gui_sheet_load(kStoredName, page, &g_vout_cfg);
    gui_sheet_loading_end(page);
}

// ---- the display record's fields --------------------------------------------------------------

uint8_t gui_vout_display_u8(const VoutCfg& cfg, int output, int offset) {
    if (output < 0 || output > 3 || offset < 1 || offset > 31) return 0;
    return cfg.display[output].data[offset - 1];
}

uint16_t gui_vout_display_u16(const VoutCfg& cfg, int output, int offset) {
    if (output < 0 || output > 3 || offset < 1 || offset > 30) return 0;
    uint16_t v;
    std::memcpy(&v, &cfg.display[output].data[offset - 1], sizeof v);
    return v;
}

void gui_vout_display_set_u8(VoutCfg* cfg, int output, int offset, uint8_t value) {
    if (!cfg || output < 0 || output > 3 || offset < 1 || offset > 31) return;
    cfg->display[output].data[offset - 1] = value;
}

void gui_vout_display_set_u16(VoutCfg* cfg, int output, int offset, uint16_t value) {
    if (!cfg || output < 0 || output > 3 || offset < 1 || offset > 30) return;
    std::memcpy(&cfg->display[output].data[offset - 1], &value, sizeof value);
}

// ---- fills --------------------------------------------------------------------------------------

void gui_sheet_systemmanage_displayset_fill_timezone(int id, HWND dialog) {
    const HWND combo = gui_sheet_ctrl(dialog, id);
    if (!gui_window_valid(combo)) return;
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    for (int n = 1; n <= TIMEZONE_ROWS; n++) {
        char key[16];
        std::snprintf(key, sizeof key, "timezone%d", n);
        if (const char* caption = gui_res_caption_found(K::SECTION, key))
            mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(n - 1), reinterpret_cast<LPARAM>(caption));
    }
}

void gui_sheet_systemmanage_displayset_fill_dateformat(int id, HWND dialog) {
    gui_ctrl_fill(dialog, id, SheetOptions(kDateFormats, K::SECTION));
}

void gui_sheet_systemmanage_displayset_fill_resolution(int id, HWND dialog) {
    const HWND combo = gui_sheet_ctrl(dialog, id);
    if (!gui_window_valid(combo)) return;
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    if (id == DISPLAYSET_RES_HDMI2) return;
    auto* list = new ResolutionList{};
    for (OptionListEntry& e : list->entry) e.value = -1;
    const int answer = id == DISPLAYSET_RES_HDMI ? sc_get_hdmi_resolution_list(list)
                                                 : sc_get_vout_resolution_list(list, VOUT_KIND_VGA);
    if (answer != -1)
        for (const OptionListEntry& e : list->entry)
            if (e.value != -1)
                mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(e.value), reinterpret_cast<LPARAM>(e.text));
    delete list;
}

// ---- showing ----------------------------------------------------------------------------------

void gui_sheet_systemmanage_displayset_reload(int output) {
    VoutCfg vout{};
    gui_output_ctx_select(output);
    sc_if_get_vout_cfg(&vout);
    VoutCfgStore(vout);
    g_displayset_vout_loaded = vout;
    g_date_format = vout.date_format;
    g_displayset_time = TimeCfg{};
    gui_output_ctx_select(output);
    sc_if_get_time_cfg(&g_displayset_time);
    gui_timezone_set_index(g_displayset_time);
    g_displayset_mouse_pair[0] = vout.mouse_speed[0];
    g_displayset_mouse_pair[1] = vout.mouse_speed[1];
    g_resolution_confirm_pending = 0;
    g_resolution_restore[1] = ResolutionCode(vout, 3);
    g_resolution_restore[0] = ResolutionCode(vout, 2);
    if (Hdmi2Outputs() > 0) g_resolution_restore[2] = ResolutionCode(vout, 4);
}

void gui_sheet_systemmanage_displayset_show_date(HWND page, int year, int month, int day) {
    char text[32] = "";
    gui_date_to_text(text, year, month, day);
    gui_ctrl_send(page, DISPLAYSET_DATE, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void gui_sheet_systemmanage_displayset_show_switch(HWND page, int id, int on) {
    const int slot = id == DISPLAYSET_HOMOLOGOUS ? SWITCH_HOMOLOGOUS : id == DISPLAYSET_MAINOUT ? SWITCH_MAINOUT
                                                                                               : SWITCH_VIDEOOUT;
    g_displayset_switch_state[slot] = on ? 1 : 0;
    const HWND button = gui_sheet_ctrl(page, id);
    if (!gui_window_valid(button)) return;
    Bitmap* face = &g_displayset_switch_bitmaps[on ? 0 : 1];
    // The output switches are check boxes: their check is the state the save reads.
    if (id != DISPLAYSET_HOMOLOGOUS) gui_ctrl_set_check(page, id, on != 0);
    SetWindowAdditionalData(button, reinterpret_cast<DWORD_PTR>(face));
    for (int state = 1; state <= 3; state++) SetWindowStateBitmap(button, face, 0, state);
    mg_InvalidateRect(button, nullptr, TRUE);
}

void gui_sheet_systemmanage_displayset_show_resolution(HWND page, bool lists) {
    const uint32_t flags = DisplayFlags();
    const bool lcd = (flags & kLcdWording) != 0;
    auto caption = [&](int id, const SheetKey& key) {
        gui_ctrl_set_text(page, gui_caption_id(id), gui_res_caption(key.section, key.name));
    };
    if (flags & kOneResolution) {
        if (lcd) caption(DISPLAYSET_RES_VGA, K::resolution_lcd);
        if (!lists) return;
        gui_sheet_systemmanage_displayset_fill_resolution(DISPLAYSET_RES_VGA, page);
        gui_ctrl_select(page, DISPLAYSET_RES_VGA,
                        static_cast<int>(ResolutionCode(g_vout_cfg, g_MainOutput == 3 ? 3 : 2)));
    } else {
        if (!(flags & kResolutionAsLaidOut)) {
            caption(DISPLAYSET_RES_VGA, lcd ? K::resolution_vgalcd : K::resolution_vga);
            caption(DISPLAYSET_RES_HDMI, lcd ? K::resolution_hdmi1 : K::resolution_hdmi);
        }
        if (!lists) return;
        gui_sheet_systemmanage_displayset_fill_resolution(DISPLAYSET_RES_VGA, page);
        gui_ctrl_select(page, DISPLAYSET_RES_VGA, static_cast<int>(ResolutionCode(g_vout_cfg, 3)));
        gui_sheet_systemmanage_displayset_fill_resolution(DISPLAYSET_RES_HDMI, page);
        gui_ctrl_select(page, DISPLAYSET_RES_HDMI, static_cast<int>(ResolutionCode(g_vout_cfg, 2)));
    }
    if (Hdmi2Outputs() > 0) {
        gui_sheet_systemmanage_displayset_fill_resolution(DISPLAYSET_RES_HDMI2, page);
        gui_ctrl_select(page, DISPLAYSET_RES_HDMI2, static_cast<int>(ResolutionCode(g_vout_cfg, 4)));
    }
}

void gui_sheet_systemmanage_displayset_dst_enable_ctrls(HWND page, int automatic, int enabled) {
    gui_ctrl_set_check(page, DISPLAYSET_DST_ENABLE, enabled != 0);
    if (!enabled) {
        for (int id = DISPLAYSET_DST_AUTO; id <= DISPLAYSET_DST_BIAS; id++) gui_ctrl_enable(page, id, false);
        return;
    }
    gui_ctrl_enable(page, DISPLAYSET_DST_AUTO, true);
    gui_ctrl_enable(page, DISPLAYSET_DST_MANUAL, true);
    gui_ctrl_set_check(page, DISPLAYSET_DST_AUTO, automatic != 0);
    gui_ctrl_set_check(page, DISPLAYSET_DST_MANUAL, automatic == 0);
    for (int id = DISPLAYSET_DST_START_MONTH; id <= DISPLAYSET_DST_BIAS; id++)
        gui_ctrl_enable(page, id, automatic == 0);
}

void gui_sheet_systemmanage_displayset_load(HWND page, int output) {
    gui_sheet_loading_begin(page);
    gui_sheet_load_form(g_displayset_sheet, page);
    ShowRest(page, output);
    // Last: what the fills queued meanwhile arms no Apply.
    gui_sheet_loading_end(page);
}

namespace {

void ShowRest(HWND page, int output) {
    gui_sheet_systemmanage_displayset_show_date(page, g_displayset_time.year, g_displayset_time.month,
                                                g_displayset_time.day);
    gui_ctrl_send(page, DISPLAYSET_TIME, COMBOBOX_SETFIELDCOUNT, 3, 0);
    gui_ctrl_send(page, DISPLAYSET_TIME, COMBOBOX_SETFIELD1RANGE, 0, 23);
    gui_ctrl_send(page, DISPLAYSET_TIME, COMBOBOX_SETFIELD2RANGE, 0, 59);
    gui_ctrl_send(page, DISPLAYSET_TIME, COMBOBOX_SETFIELD3RANGE, 0, 59);
    gui_ctrl_send(page, DISPLAYSET_TIME, COMBOBOX_SETFIELD, 1, g_displayset_time.hour);
    gui_ctrl_send(page, DISPLAYSET_TIME, COMBOBOX_SETFIELD, 2, g_displayset_time.minute);
    gui_ctrl_send(page, DISPLAYSET_TIME, COMBOBOX_SETFIELD, 3, g_displayset_time.second);
    gui_enable_labeled_ctrl(page, gui_login_user_get(output) == 0 ? 1 : 0, DISPLAYSET_OPPASSWD);

    const VoutCfg& vout = g_vout_cfg;
    if (DisplayFlags() & kLcdWording)
        gui_ctrl_set_text(page, gui_caption_id(DISPLAYSET_HOMOLOGOUS), gui_res_caption(K::SECTION, "homologous_output_lcd"));
    gui_sheet_systemmanage_displayset_show_switch(page, DISPLAYSET_HOMOLOGOUS,
                                                  g_displayset_gui_shown.homologous_output != 0);
    gui_sheet_systemmanage_displayset_show_resolution(page, false);
    if (gui_window_valid(gui_sheet_ctrl(page, DISPLAYSET_MAINOUT)))
        gui_sheet_systemmanage_displayset_show_switch(page, DISPLAYSET_MAINOUT,
                                                      gui_vout_display_u8(vout, 1, VOUT_DISPLAY_SWITCH) != 0);
    if (gui_window_valid(gui_sheet_ctrl(page, DISPLAYSET_VIDEOOUT)))
        gui_sheet_systemmanage_displayset_show_switch(page, DISPLAYSET_VIDEOOUT,
                                                      gui_vout_display_u8(vout, 2, VOUT_DISPLAY_SWITCH) != 0);

    if (HasDst()) {
        const uint8_t* dst = vout.daylight_saving;
        gui_ctrl_set_check(page, DISPLAYSET_DST_AUTO, g_displayset_dst_auto);
        gui_ctrl_set_check(page, DISPLAYSET_DST_MANUAL, !g_displayset_dst_auto);
        for (int id : {DISPLAYSET_DST_START_HOUR, DISPLAYSET_DST_END_HOUR}) {
            const int at = (id == DISPLAYSET_DST_START_HOUR ? DST_START_MONTH : DST_END_MONTH) + 3;
            gui_ctrl_send(page, id, COMBOBOX_SETSPINRANGE, 0, 23);
            gui_ctrl_send(page, id, COMBOBOX_SETSPINVALUE, dst[at], 0);
        }
        gui_sheet_systemmanage_displayset_dst_enable_ctrls(page, g_displayset_dst_auto, g_displayset_dst_enabled);
    }
}

}  // namespace
