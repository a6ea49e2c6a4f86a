// The display settings page: page 0 of the system management page. It edits
// the time, GUI and video-output records; Apply and what follows it are in
// displayset_save.cpp.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "backend/records_device.h"
#include "bitmap.h"
#include "mg_types.h"

enum DisplaysetId {
    DISPLAYSET_APPLY = 4098,
    DISPLAYSET_LANGUAGE = 20240,
    DISPLAYSET_TIMEZONE = 20241,
    DISPLAYSET_DATEFORMAT = 20242,
    DISPLAYSET_DATE = 20243,
    DISPLAYSET_TIME = 20244,
    DISPLAYSET_WIZARD = 20245,
    DISPLAYSET_OPPASSWD = 20246,
    DISPLAYSET_DEVICENAME = 20247,
    DISPLAYSET_DEVICENUM = 20248,
    DISPLAYSET_LOCKTIME = 20249,
    DISPLAYSET_OUTPUTMODE = 20250,
    DISPLAYSET_HOMOLOGOUS = 20251,
    DISPLAYSET_RES_VGA = 20252,  // also the one control of VGA and HDMI
    DISPLAYSET_RES_HDMI2 = 20253,
    DISPLAYSET_MOUSESPEED = 20254,
    DISPLAYSET_BRIGHTNESS = 20255,
    DISPLAYSET_TRANSPARENCY = 20256,
    DISPLAYSET_MAINOUT = 20258,
    DISPLAYSET_VIDEOOUT = 20259,
    DISPLAYSET_ENCMODE = 20260,
    DISPLAYSET_DST_ENABLE = 20261,
    DISPLAYSET_DST_AUTO = 20262,
    DISPLAYSET_DST_MANUAL = 20263,
    DISPLAYSET_DST_START_MONTH = 20264,
    DISPLAYSET_DST_START_TURN = 20265,
    DISPLAYSET_DST_START_WEEK = 20266,
    DISPLAYSET_DST_START_HOUR = 20267,
    DISPLAYSET_DST_START_MINUTE = 20268,
    DISPLAYSET_DST_END_MONTH = 20269,
    DISPLAYSET_DST_END_TURN = 20270,
    DISPLAYSET_DST_END_WEEK = 20271,
    DISPLAYSET_DST_END_HOUR = 20272,
    DISPLAYSET_DST_END_MINUTE = 20273,
    DISPLAYSET_DST_BIAS = 20274,
    DISPLAYSET_RES_HDMI = 20304,
    DISPLAYSET_MOUSE_FAST = 20305,
    DISPLAYSET_MOUSE_SLOW = 20306,
    DISPLAYSET_TITLE = SHEET_CAPTION_ID,  // a field's caption: gui_caption_id(its id)
};

// Where the page's fields live in the video-output record: output 1's
// display record holds the menu transparency, the lock time, the
// brightness and the main output's switch, output 2's the video output's;
// the daylight-saving block its fields in order.
enum {
    VOUT_DISPLAY_TRANSPARENCY = 1,  // 8-bit
    VOUT_DISPLAY_LOCKTIME = 2,      // 16-bit
    VOUT_DISPLAY_BRIGHTNESS = 4,    // 16-bit
    VOUT_DISPLAY_SWITCH = 6,        // 8-bit
    DST_ON = 0,
    DST_AUTO,
    DST_START_MONTH,
    DST_START_TURN,
    DST_START_WEEKDAY,
    DST_START_HOUR,
    DST_END_MONTH,
    DST_END_TURN,
    DST_END_WEEKDAY,
    DST_END_HOUR,
};
uint8_t gui_vout_display_u8(const VoutCfg& cfg, int output, int offset);
uint16_t gui_vout_display_u16(const VoutCfg& cfg, int output, int offset);
void gui_vout_display_set_u8(VoutCfg* cfg, int output, int offset, uint8_t value);
void gui_vout_display_set_u16(VoutCfg* cfg, int output, int offset, uint16_t value);

// The page's form: the values its bound controls show, as they show them.
// Read at every show from the video-output and GUI records (after the
// page state), stored from the controls by Apply and then handed to the
// time, GUI and video-output records in that order.
struct DisplaysetForm {
    int32_t language;    // the language list's value: LanguageCodeToId (code) + 1
    int32_t zone;        // the time zone's row (g_timezone_index)
    int32_t dateFormat;
    int32_t wizard;      // GuiCfg's wizard switch
    int32_t opPasswd;
    char deviceName[sizeof(VoutCfg::device_name)];
    int32_t deviceNumber;
    int32_t lockTime;    // 65535 "never" for the record's 0
    int32_t resVga;      // one control: the main output's code; else output 3's
    int32_t resHdmi;     // output 2's
    int32_t resHdmi2;    // output 4's
    int32_t mousePos;    // the trackbar's place of g_displayset_mouse_pair
    int32_t brightness, transparency, encodeMode;
    int32_t dstOn;       // the mode's radio buttons are the page's (a disabled one keeps its check)
    // The rule's start and end: month, week of the month, weekday (Sunday 7, the record's 0).
    int32_t dstStartMonth, dstStartTurn, dstStartWeekday;
    int32_t dstEndMonth, dstEndTurn, dstEndWeekday;
    int32_t dstBias;     // the bias row: minutes / 30 - 1, 0 below 30
};
extern DisplaysetForm g_displayset_form;

// Page state, kept across visits.
extern VoutCfg g_displayset_vout_loaded;  // read when last shown or saved
extern TimeCfg g_displayset_time;         // the page's time
extern int32_t g_displayset_mouse_pair[2];  // (scale, threshold)
enum { SWITCH_HOMOLOGOUS, SWITCH_MAINOUT, SWITCH_VIDEOOUT };
extern int32_t g_displayset_switch_state[3];
// The switch pictures and the mouse speed trackbar's.
enum { DISPLAYSET_BMP_ON, DISPLAYSET_BMP_OFF, DISPLAYSET_BMP_GROOVE, DISPLAYSET_BMP_THUMB, DISPLAYSET_BMP_SCALE,
       DISPLAYSET_BITMAPS };
extern Bitmap g_displayset_bitmaps[DISPLAYSET_BITMAPS];
// The switch pictures (on, off) and the mouse-speed slider's (groove, thumb,
// scale): views into the page's one table.
inline Bitmap* const g_displayset_switch_bitmaps = &g_displayset_bitmaps[DISPLAYSET_BMP_ON];
inline Bitmap* const g_displayset_mousespeed_bitmaps = &g_displayset_bitmaps[DISPLAYSET_BMP_GROOVE];
// The daylight-saving switch and mode of the last handler call.
extern int32_t g_displayset_dst_enabled, g_displayset_dst_auto;

extern const SheetDef g_displayset_sheet;
// MSG_INITPAGE: the pictures loaded, the switch states cleared, the controls made.
LRESULT gui_sheet_systemmanage_displayset_init(HWND page, WPARAM wParam, LPARAM lParam);
LRESULT gui_sheet_systemmanage_displayset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The fills the wizard's time page shares.
void gui_sheet_systemmanage_displayset_fill_timezone(int id, HWND dialog);
void gui_sheet_systemmanage_displayset_fill_dateformat(int id, HWND dialog);
void gui_sheet_systemmanage_displayset_fill_resolution(int id, HWND dialog);

// Show steps (for g_CurOutput): read the records into the page state, then
// show them in the controls (the form read, its lists filled, its fields
// loaded, then what no field holds).
void gui_sheet_systemmanage_displayset_reload(int output);
void gui_sheet_systemmanage_displayset_load(HWND page, int output);
void gui_sheet_systemmanage_displayset_dst_enable_ctrls(HWND page, int automatic, int enabled);
// The resolution rows' captions; with lists, also their lists and
// selections from g_vout_cfg.
void gui_sheet_systemmanage_displayset_show_resolution(HWND page, bool lists);
// The date text of g_displayset_time-like values in g_date_format.
void gui_sheet_systemmanage_displayset_show_date(HWND page, int year, int month, int day);
// Controls refreshed between hold true and false arm no Apply; the release
// shows the device name and number as stored.
void gui_sheet_systemmanage_displayset_hold_changes(HWND page, bool hold);
// The switch button's picture and state (1 on).
void gui_sheet_systemmanage_displayset_show_switch(HWND page, int id, int on);

// ---- Apply and save (displayset_save.cpp) ----------------------------------------------
enum {
    DISPLAYSET_REFUSED = 0x200226,     // the save has told the user why it stopped
    DISPLAYSET_ERR_NAME = 0x200005,
    DISPLAYSET_ERR_NUMBER = 0x2000CB,
    DISPLAYSET_ERR_SAMEMONTH = 0x2000CC,
    DISPLAYSET_ERR_RESOLUTION = 0x2000EB,
};
extern int32_t g_displayset_new_language;
// Apply is the kit's (gui_sheet_apply): the fields stored into
// g_displayset_form, then these steps of the page's definition: the mouse
// pair taken, the save (a refusal it has reported is DISPLAYSET_REFUSED,
// the back end's codes go to save_err), and after a save the after-save
// steps and the refreshes.
void gui_sheet_systemmanage_displayset_apply(HWND page, int output);
int gui_sheet_systemmanage_displayset_before_store(HWND page);
int gui_sheet_systemmanage_displayset_write(HWND page, const DisplaysetForm* form);
void gui_sheet_systemmanage_displayset_after_store(HWND page);
int gui_sheet_systemmanage_displayset_save(HWND page, int output, int* rebootNeeded);
void gui_sheet_systemmanage_displayset_save_err(HWND page, int code);
int gui_sheet_systemmanage_displayset_after_save(HWND page, int output, int rebootNeeded);
void gui_sheet_systemmanage_displayset_refresh_dst(HWND page);
void gui_sheet_systemmanage_displayset_refresh_resolution(HWND page);
void gui_sheet_systemmanage_displayset_on_homologous(int command, HWND page, int output);
int gui_sheet_systemmanage_displayset_save_quiet(HWND page, int output);
// Takes the date and time the loaded page shows as the ones an Apply
// compares with: only a change the user made sets the clock.
void gui_sheet_systemmanage_displayset_note_shown_time(HWND page);
int gui_sheet_systemmanage_displayset_res_class_differs(int oldCode, int newCode);
int gui_sheet_systemmanage_displayset_res_small_differs(int newCode, int oldCode);
