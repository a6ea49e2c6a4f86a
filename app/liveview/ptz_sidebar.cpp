// The PTZ side bar and its three pages.
//
// The device takes no command from the pad, zoom, focus, iris, the
// switches, patrols or patterns: the side bar keeps the speed and the
// switches, picks the PTZ window's mouse tool, opens the patrol set and
// shows and hides its buttons.
#include "app/liveview/ptz_sidebar.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/layout_keys.h"
#include "app/liveview/patrol_store.h"
#include "app/liveview/ptz_patrolset.h"
#include "app/liveview/ptz_shared.h"
#include "app/liveview/ptz_window.h"
#include "backend/records_camera.h"
#include "bitmap.h"
#include "combobox.h"
#include "dc.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "property_sheet.h"
#include "resource.h"
#include "static.h"
#include "window.h"
#include "window_attributes.h"
#include "window_frame.h"
#include "window_show_move.h"

// Builds the bar and its pages from tables: rows give each control's layout key, id, style and
// pictures, and sheet definitions join the rows to their handlers. Four window procedures pass
// messages to gui_sheet_proc with the matching definition. OnInitPage stores the camera and the
// PTZ window, CreateControls sizes the controls and adds the pages, and button handlers then
// change the globals below. OnShow and ShowPattern set the controls from those globals. Picture
// indexes and control ids are computed by adding offsets, so the order of both matters.
int32_t g_ptz_speed = 4;
// Zero until OnInitPage runs, and zero is no camera: Toggle ignores it and OnShow leaves the
// keep-watch buttons as they were made.
int32_t g_ptzbar_camera;
// Twelve bytes hold one bit for each of 96 cameras. They start as zero, so every switch is off at
// first. Toggle flips the bits and gui_ptz_switch_get reads them.
uint8_t g_ptz_auto_set[PTZ_SWITCH_BYTES];
uint8_t g_ptz_light_set[PTZ_SWITCH_BYTES];
uint8_t g_ptz_wiper_set[PTZ_SWITCH_BYTES];
// Kept outside the page's controls so that ShowPattern can bring back the recording look when the
// page is shown again.
int32_t g_ptz_pattern_recording;

namespace {

using K = layout::ptz_sidebar;
constexpr const char* kSection = K::SECTION;

// ---- pictures ------------------------------------------------------------------
enum BarPictures {
    // Each highlighted picture must directly follow its normal one, because Faces takes normal + 1
    // as the highlight: kTop is 2, so kTopHi must be 3.
    kExit, kExitHi, kTop, kTopHi, kLeftTop, kLeftTopHi, kRightTop, kRightTopHi, kLeft, kLeftHi, kAuto, kAutoHi,
    kRight, kRightHi, kLeftBottom, kLeftBottomHi, kRightBottom, kRightBottomHi, kBottom, kBottomHi, kZoomAdd,
    kZoomAddHi, kZoomDuce, kZoomDuceHi, kFocusAdd, kFocusAddHi, kFocusDuce, kFocusDuceHi, kIrisAdd, kIrisAddHi,
    kIrisDuce, kIrisDuceHi, kQuickShow, kQuickShowHi, kQuickHide, kQuickHideHi, kQuickTip,
    // the speed scale and the speeds' pictures
    kSpeedScale, kSpeed1, kSpeedDot = kSpeed1 + PTZ_SPEED_MAX, kBarPictureCount,
};
// Same order as BarPictures, entry for entry. A key put in or taken out of the middle shifts every
// later picture to the wrong control, and a key too few still compiles, leaving the last entry
// empty.
const SheetPicture kBarKeys[kBarPictureCount] = {
    K::ptzwin_exit_bmp, K::ptzwin_exit_hi_bmp, K::ptzwin_top_bmp, K::ptzwin_top_hi_bmp, K::ptzwin_lefttop_bmp,
    K::ptzwin_lefttop_hi_bmp, K::ptzwin_righttop_bmp, K::ptzwin_righttop_hi_bmp, K::ptzwin_left_bmp,
    K::ptzwin_left_hi_bmp, K::ptzwin_auto_bmp, K::ptzwin_auto_hi_bmp, K::ptzwin_right_bmp, K::ptzwin_right_hi_bmp,
    K::ptzwin_leftbottom_bmp, K::ptzwin_leftbottom_hi_bmp, K::ptzwin_rightbottom_bmp, K::ptzwin_rightbottom_hi_bmp,
    K::ptzwin_bottom_bmp, K::ptzwin_bottom_hi_bmp, K::ptzwin_zoomadd_bmp, K::ptzwin_zoomadd_hi_bmp,
    K::ptzwin_zoomduce_bmp, K::ptzwin_zoomduce_hi_bmp, K::ptzwin_focusadd_bmp, K::ptzwin_focusadd_hi_bmp,
    K::ptzwin_focusduce_bmp, K::ptzwin_focusduce_hi_bmp, K::ptzwin_irisadd_bmp, K::ptzwin_irisadd_hi_bmp,
    K::ptzwin_irisduce_bmp, K::ptzwin_irisduce_hi_bmp, K::ptzwin_quickshow_bmp, K::ptzwin_quickshow_hi_bmp,
    K::ptzwin_quickhide_bmp, K::ptzwin_quickhide_hi_bmp, K::ptzwin_quicktip_bmp,
    K::speed_bmp, K::speed1_bmp, K::speed2_bmp, K::speed3_bmp, K::speed4_bmp, K::speed5_bmp, K::speed6_bmp,
    K::speed7_bmp, K::speed_dot_bmp,
};
// Static storage matters here: the address of an entry is handed to controls as additional data or
// as an image, so it must stay valid while the windows live.
Bitmap g_barPictures[kBarPictureCount];

// Normal and highlighted pictures alternate here too, since Aux builds its faces with the same
// normal + 1 rule.
enum AuxPictures { kLight, kLightHi, kWiper, kWiperHi, kZoomIn, kZoomInHi, kCenter, kCenterHi, kAuxPictureCount };
const SheetPicture kAuxKeys[kAuxPictureCount] = {K::light_bmp,  K::light_hi_bmp,  K::wiper_bmp,  K::wiper_hi_bmp,
                                                 K::zoomin_bmp, K::zoomin_hi_bmp, K::center_bmp, K::center_hi_bmp};
Bitmap g_auxPictures[kAuxPictureCount];

// In pairs for Tool, which passes the normal index to Faces.
enum PatrolPictures { kSet, kSetHi, kCall, kCallHi, kStop, kStopHi, kPatrolPictureCount };
// Must follow the order of PatrolPictures, since a row's face number is an index into this table.
const SheetPicture kPatrolKeys[kPatrolPictureCount] = {K::set_bmp,     K::set_hi_bmp, K::call_bmp,
                                                       K::call_hi_bmp, K::stop_bmp,   K::stop_hi_bmp};
Bitmap g_patrolPictures[kPatrolPictureCount];

enum PatternPictures {
    // kRecording has no highlighted partner and so stands after the pairs. It must not be given to
    // Faces, which would take the next index, already past the last picture.
    kRecord, kRecordHi, kPatternCall, kPatternCallHi, kPatternStop, kPatternStopHi, kRecording, kPatternPictureCount
};
// The call and stop keys are the patrol page's as well, but their pictures go into this page's own
// array, so neither page depends on the other's pictures.
const SheetPicture kPatternKeys[kPatternPictureCount] = {K::record_bmp, K::record_hi_bmp, K::call_bmp, K::call_hi_bmp,
                                                         K::stop_bmp,   K::stop_hi_bmp,   K::recording_bmp};
Bitmap g_patternPictures[kPatternPictureCount];

// The PTZ window the bar belongs to.
HWND g_barPtzwin = HWND_INVALID;

// ---- the side bar's table ------------------------------------------------------------
// A picture button: its normal picture (also its additional data), its
// highlighted one, pressed as normal; sized by the picture.
constexpr SheetFaces Faces(int normal) {
    // Faces(kTop) gives 2, 3, 2: normal, highlighted, pressed. The indexes are stored in 8 bits,
    // so a picture table may not grow past index 127; the bar's last is 45.
    return {static_cast<int8_t>(normal), static_cast<int8_t>(normal + 1), static_cast<int8_t>(normal)};
}
// PLACE_FACE_SIZE takes the control's size from its picture, so the layout key matters for the
// position only.
constexpr SheetCtrl Pad(SheetKey key, int id, DWORD style, int normal) {
    return {key, id, "button", style, EX_NONE, LOOK_PLAIN, Faces(normal), {}, PLACE_FACE_SIZE};
}
// Text buttons without faces. OnShow disables them, so they need no entry in kCommands.
constexpr SheetCtrl KeepWatch(SheetKey key, int id) { return {key, id, "button", ST_PUSH_FIT, EX_FRAME_SIDES}; }

// The ids must keep their runs, because handlers reach controls by adding to a base: the tab
// heads, the six keep-watch buttons, the speed dots and the four quick contents. The speed picture
// and the base of the dots share the number 12864; the dots start one above it, so no two controls
// collide.
const SheetCtrl kRows[] = {
    {K::ptz_sidebar_title, PTZBAR_TITLE, "static", ST_TEXT, EX_TRANSPARENT},
    Pad(K::ptz_sidebar_exit, PTZBAR_EXIT, ST_PICTURE_BUTTON, kExit),
    Pad(K::ptz_sidebar_top, PTZBAR_TOP, ST_PICTURE_BUTTON_NOTIFY, kTop),
    Pad(K::ptz_sidebar_lefttop, 12563, ST_PICTURE_BUTTON_NOTIFY, kLeftTop),
    Pad(K::ptz_sidebar_righttop, 12564, ST_PICTURE_BUTTON_NOTIFY, kRightTop),
    Pad(K::ptz_sidebar_left, 12565, ST_PICTURE_BUTTON_NOTIFY, kLeft),
    Pad(K::ptz_sidebar_auto, PTZBAR_AUTO, ST_PICTURE_BUTTON_NOTIFY, kAuto),
    Pad(K::ptz_sidebar_right, 12567, ST_PICTURE_BUTTON_NOTIFY, kRight),
    Pad(K::ptz_sidebar_leftbottom, 12568, ST_PICTURE_BUTTON_NOTIFY, kLeftBottom),
    Pad(K::ptz_sidebar_rightbottom, 12569, ST_PICTURE_BUTTON_NOTIFY, kRightBottom),
    Pad(K::ptz_sidebar_bottom, PTZBAR_BOTTOM, ST_PICTURE_BUTTON_NOTIFY, kBottom),
    // The speed picture and the seven speed dots are sized when they are
    // made; the dots stand on the picture, so the pointer goes through it.
    gui_backdrop(gui_field(K::speed, PTZBAR_SPEED, "static", ST_PICTURE_REAL_HIDDEN, EX_TRANSPARENT)),
    {K::speed_btn1, PTZBAR_SPEED_BUTTON + 1, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE},
    {K::speed_btn2, PTZBAR_SPEED_BUTTON + 2, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE},
    {K::speed_btn3, PTZBAR_SPEED_BUTTON + 3, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE},
    {K::speed_btn4, PTZBAR_SPEED_BUTTON + 4, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE},
    {K::speed_btn5, PTZBAR_SPEED_BUTTON + 5, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE},
    {K::speed_btn6, PTZBAR_SPEED_BUTTON + 6, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE},
    {K::speed_btn7, PTZBAR_SPEED_BUTTON + 7, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE},
    Pad(K::ptz_sidebar_zoomduce, 12572, ST_PICTURE_BUTTON_NOTIFY, kZoomDuce),
    Pad(K::ptz_sidebar_zoomadd, PTZBAR_ZOOMADD, ST_PICTURE_BUTTON_NOTIFY, kZoomAdd),
    Pad(K::ptz_sidebar_focusduce, 12574, ST_PICTURE_BUTTON_NOTIFY, kFocusDuce),
    Pad(K::ptz_sidebar_focusadd, 12573, ST_PICTURE_BUTTON_NOTIFY, kFocusAdd),
    Pad(K::ptz_sidebar_irisduce, PTZBAR_IRISDUCE, ST_PICTURE_BUTTON_NOTIFY, kIrisDuce),
    Pad(K::ptz_sidebar_irisadd, 12575, ST_PICTURE_BUTTON_NOTIFY, kIrisAdd),
    {K::tab_head_auxfunc, PTZBAR_TAB_AUXFUNC, "button", ST_TAB_HEAD, EX_NONE, LOOK_TAB},
    {K::tab_head_patrol, PTZBAR_TAB_PATROL, "button", ST_TAB_HEAD, EX_NONE, LOOK_TAB},
    {K::tab_head_pattern, PTZBAR_TAB_PATTERN, "button", ST_TAB_HEAD, EX_NONE, LOOK_TAB},
    gui_field(K::tab_ptzplay, PTZBAR_PLAY_SHEET, "propsheet", ST_TABS_SCROLLING_PLAIN, EX_NONE),
    KeepWatch(K::keepwatch_onetouch_patrol, PTZBAR_KEEPWATCH),
    KeepWatch(K::keepwatch_onetouch_patrol_stop, PTZBAR_KEEPWATCH + 1),
    KeepWatch(K::keepwatch_patrol, PTZBAR_KEEPWATCH + 2),
    KeepWatch(K::keepwatch_patrol_stop, PTZBAR_KEEPWATCH + 3),
    KeepWatch(K::keepwatch_preset, PTZBAR_KEEPWATCH + 4),
    KeepWatch(K::keepwatch_preset_stop, PTZBAR_KEEPWATCH + 5),
    KeepWatch(K::area_scan, PTZBAR_AREA_SCAN),
    KeepWatch(K::restore, PTZBAR_RESTORE),
    {K::quicktip, PTZBAR_QUICKTIP, "button", ST_PICTURE_TOOL, EX_TRANSPARENT},
    {K::quickshow, PTZBAR_QUICKSHOW, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN, Faces(kQuickShow)},
    // Stacked up from the bottom when they are made.
    {K::quickcontent3, PTZBAR_QUICKCONTENT + 3, "static", ST_TEXT_ON_VIDEO_HIDDEN, EX_TRANSPARENT},
    {K::quickcontent2, PTZBAR_QUICKCONTENT + 2, "static", ST_TEXT_ON_VIDEO_HIDDEN, EX_TRANSPARENT},
    {K::quickcontent1, PTZBAR_QUICKCONTENT + 1, "static", ST_TEXT_ON_VIDEO_HIDDEN, EX_TRANSPARENT},
    {K::quickcontent, PTZBAR_QUICKCONTENT, "static", ST_TEXT_ON_VIDEO_HIDDEN, EX_TRANSPARENT},
};

// Created bottom up: each one its own height higher than the last.
constexpr SheetKey kQuickContentKeys[] = {K::quickcontent3, K::quickcontent2, K::quickcontent1, K::quickcontent};

// Flips one camera's bit and leaves the others alone. Cameras count from 1 and bits from 0: camera
// 10 becomes 9, which is byte 1, bit 1, so set[1] is XORed with 0x02. Numbers outside 1..96 are
// dropped before they can index past the 12 bytes.
void Toggle(uint8_t* set, int camera) {
    if (camera < 1 || camera > PTZ_SWITCH_BYTES * 8) return;
    set[(camera - 1) / 8] = static_cast<uint8_t>(set[(camera - 1) / 8] ^ (1u << ((camera - 1) % 8)));
}

// A control at its place with the size given (kept when 0).
void Resize(HWND control, int w, int h) {
    // A missing control is passed over, so callers need not test the handle first.
    if (!gui_window_valid(control)) return;
    const Rect r = gui_ptz_rect_of(control);
    // Zero keeps the present width or height, so a picture with no size cannot shrink the control
    // to nothing. The last argument asks for no repaint.
    mg_MoveWindow(control, r.left, r.top, w ? w : r.right - r.left, h ? h : r.bottom - r.top, FALSE);
}

// The small screen's bar, a column of 200 pixels, holds its captions in
// that screen's small font: every control of a table but the title.
template <size_t N>
void UseSmallFont(HWND page, const SheetCtrl (&rows)[N]) {
    // Other outputs keep the font the styles give, so nothing is touched there. The table length
    // is deduced from the array, which means a row added to a table is covered without a change
    // here.
    if (!IsCvbsOutput(g_CurOutput)) return;
    for (const SheetCtrl& row : rows) {
        const HWND c = gui_sheet_ctrl(page, row.id);
        if (row.id != PTZBAR_TITLE && gui_window_valid(c)) IncludeWindowExStyle(c, EXSTYLE_USEFONT13);
    }
}

int Width(const Bitmap& b) { return static_cast<int>(b.bmWidth); }
int Height(const Bitmap& b) { return static_cast<int>(b.bmHeight); }

// ---- the side bar ----------------------------------------------------------------

void AddSubPages(HWND page);

// The pad's middle column stands centred; the speed picture and dots take
// their pictures' size (the dots their picture as additional data only);
// the quick contents stack up from the bottom; the play pages go in.
void CreateControls(HWND page) {
    // The client rectangle is needed twice: its width centres the pad's middle column and its
    // bottom edge anchors the quick contents.
    Rect client{};
    mg_GetClientRect(page, &client);
    const int cw = client.right - client.left;
    for (const int id : {static_cast<int>(PTZBAR_TOP), static_cast<int>(PTZBAR_AUTO), static_cast<int>(PTZBAR_BOTTOM)}) {
        const HWND b = gui_sheet_ctrl(page, id);
        if (!gui_window_valid(b)) continue;
        const Rect r = gui_ptz_rect_of(b);
        // Only x changes; y and the size come from where the row was placed. In a client 200 wide,
        // a button 50 wide goes to 100 - 25 = 75.
        mg_MoveWindow(b, cw / 2 - (r.right - r.left) / 2, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
    // The first speed's picture gives the size for all seven, because OnShow and OnSpeed later
    // change the image without resizing the control.
    Resize(gui_sheet_ctrl(page, PTZBAR_SPEED), Width(g_barPictures[kSpeed1]), Height(g_barPictures[kSpeed1]));
    Bitmap* dot = &g_barPictures[kSpeedDot];
    // The dots are ids 12865 to 12871, for speeds 1 to 7, and all share one picture. The loop
    // starts at 1 because offset 0 is the speed picture itself.
    for (int n = 1; n <= PTZ_SPEED_MAX; n++) {
        const HWND b = gui_sheet_ctrl(page, PTZBAR_SPEED_BUTTON + n);
        if (!gui_window_valid(b)) continue;
        SetWindowAdditionalData(b, reinterpret_cast<DWORD_PTR>(dot));
        Resize(b, Width(*dot), Height(*dot));
    }
    const HWND tip = gui_sheet_ctrl(page, PTZBAR_QUICKTIP);
    // Its row lists no faces, so the picture is attached by hand as additional data.
    if (gui_window_valid(tip)) SetWindowAdditionalData(tip, reinterpret_cast<DWORD_PTR>(&g_barPictures[kQuickTip]));
    for (int n = 1; n <= 4; n++) {
        // Counts down through the ids as n counts up: n = 1 takes offset 3, the bottom line, and n
        // = 4 takes offset 0, the top one.
        const HWND c = gui_sheet_ctrl(page, PTZBAR_QUICKCONTENT + 4 - n);
        if (!gui_window_valid(c)) continue;
        const Rect r = gui_ptz_rect_of(c);
        const int h = r.bottom - r.top;
        mg_MoveWindow(c, r.left, client.bottom - h * n, r.right - r.left, h, FALSE);
    }
    UseSmallFont(page, kRows);
    // Comes last, once the bar's own controls exist, because the pages go into the play sheet,
    // which is one of them.
    AddSubPages(page);
}

// Puts the bar into its starting look: first tab head chosen, keep-watch, area scan and restore
// disabled, and the speed picture matched to g_ptz_speed.
void OnShow(HWND page) {
    for (int i = 0; i < 3; i++) gui_ctrl_choose(page, PTZBAR_TAB_AUXFUNC + i, i == 0);
    // For other camera numbers these six buttons keep the state they were created with.
    if (g_ptzbar_camera >= 1 && g_ptzbar_camera <= 16) {
        for (int i = 0; i < 6; i++) {
            // Starts and stops alternate, so the even offsets, the starts, are shown and the odd
            // ones, the stops, hidden.
            gui_ctrl_show(page, PTZBAR_KEEPWATCH + i, i % 2 == 0);
            gui_ctrl_enable(page, PTZBAR_KEEPWATCH + i, false);
        }
    }
    gui_ctrl_enable(page, PTZBAR_AREA_SCAN, false);
    gui_ctrl_enable(page, PTZBAR_RESTORE, false);
    const HWND speed = gui_sheet_ctrl(page, PTZBAR_SPEED);
    // The range test guards the picture index: speed 4 picks kSpeed1 + 3, while 0 or 8 would pick
    // the scale or the dot. The control is created hidden and is shown only after it has its
    // image.
    if (gui_window_valid(speed) && g_ptz_speed >= 1 && g_ptz_speed <= PTZ_SPEED_MAX) {
        mg_SendMessage(speed, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(&g_barPictures[kSpeed1 + g_ptz_speed - 1]), 0);
        mg_ShowWindow(speed, MG_SW_SHOW);
    }
}

void PickTab(HWND page, int id) {
    // The tab ids run in the order in which AddSubPages adds the pages, so the offset is also the
    // page index: 12578 - 12577 = 1, the patrol page. Changing either order alone would open the
    // wrong page.
    const int index = id - PTZBAR_TAB_AUXFUNC;
    for (int i = 0; i < 3; i++) gui_ctrl_choose(page, PTZBAR_TAB_AUXFUNC + i, i == index);
    gui_ctrl_send(page, PTZBAR_PLAY_SHEET, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index), 0);
}

// Opens or closes the quick contents and moves the tip and the show button up or down to make
// room. There is no separate flag: the visibility of the first content line is the state.
void QuickToggle(HWND page, int) {
    int total = 0;
    for (const SheetKey& key : kQuickContentKeys) {
        int h = 0;
        gui_res_rect(kSection, key.name, nullptr, nullptr, nullptr, &h);
        total += h;
    }
    // Must be read before the loop below shows or hides the lines, as it decides the shift, the
    // visibility and the button's new look.
    const bool open = gui_ptz_shown(gui_sheet_ctrl(page, PTZBAR_QUICKCONTENT));
    const int shift = open ? 0 : total;
    const int ids[] = {PTZBAR_QUICKTIP, PTZBAR_QUICKSHOW};
    const SheetKey keys[] = {K::quicktip, K::quickshow};
    for (int i = 0; i < 2; i++) {
        const HWND c = gui_sheet_ctrl(page, ids[i]);
        if (!gui_window_valid(c)) continue;
        int y = 0;
        gui_res_rect(kSection, keys[i].name, nullptr, &y, nullptr, nullptr);
        const Rect r = gui_ptz_rect_of(c);
        // The new y starts from the layout's value, not from the present place, so repeated
        // toggles cannot drift. With four lines of 20 and a layout y of 500, opening gives 420 and
        // closing gives 500 again.
        mg_MoveWindow(c, r.left, y - shift, r.right - r.left, r.bottom - r.top, TRUE);
    }
    for (int i = 0; i < 4; i++) gui_ctrl_show(page, PTZBAR_QUICKCONTENT + i, !open);
    const HWND show = gui_sheet_ctrl(page, PTZBAR_QUICKSHOW);
    if (!gui_window_valid(show)) return;
    // The button is hidden while its pictures and caption change and shown again at the end, so
    // the new look appears in one step.
    mg_ShowWindow(show, MG_SW_HIDE);
    if (open) {
        // The look offers the next action: after closing it is "quickshow" again, after opening
        // "quickhide".
        gui_ptz_set_looks(show, &g_barPictures[kQuickShow], &g_barPictures[kQuickShowHi]);
        mg_SetWindowText(show, gui_res_caption(kSection, K::quickshow.name));
    } else {
        gui_ptz_set_looks(show, &g_barPictures[kQuickHide], &g_barPictures[kQuickHideHi]);
        mg_SetWindowText(show, gui_res_caption(kSection, K::quickhide.name));
    }
    mg_ShowWindow(show, MG_SW_SHOW);
}

// Climbs two levels, from the page to the sheet that holds it and on to that sheet's parent,
// testing each handle before using it. The close may destroy the page, so no use of it should
// follow the send.
void OnExit(HWND page, int) {
    const HWND sheet = mg_GetParent(page);
    const HWND ptzwin = gui_window_valid(sheet) ? mg_GetParent(sheet) : HWND_INVALID;
    if (gui_window_valid(ptzwin)) mg_SendMessage(ptzwin, MSG_CLOSE, 0, 0);
}

// Flips the auto bit of the bar's camera; the window handle and id are not needed.
void OnAuto(HWND, int) { Toggle(g_ptz_auto_set, g_ptzbar_camera); }

void OnSpeed(HWND page, int id) {
    // The id carries the speed: 12870 - 12864 = 6, shown with picture kSpeed1 + 5. The command row
    // admits only the ids of speeds 1 to 7, so no range test is needed here. The speed is stored
    // even if the picture control is missing.
    g_ptz_speed = id - PTZBAR_SPEED_BUTTON;
    const HWND speed = gui_sheet_ctrl(page, PTZBAR_SPEED);
    if (gui_window_valid(speed))
        mg_SendMessage(speed, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(&g_barPictures[kSpeed1 + g_ptz_speed - 1]), 0);
}

// The pad, zoom, focus, iris and the quick tip have nothing to do.
const SheetCommand kCommands[] = {
    {PTZBAR_EXIT, NOTIFY_ANY, OnExit},
    {PTZBAR_AUTO, BUTTON_N_PUSHED, OnAuto},
    {PTZBAR_TAB_AUXFUNC, NOTIFY_ANY, PickTab, PTZBAR_TAB_PATTERN},
    {PTZBAR_QUICKSHOW, NOTIFY_ANY, QuickToggle},
    {PTZBAR_SPEED_BUTTON + 1, BUTTON_N_CLICKED, OnSpeed, PTZBAR_SPEED_BUTTON + PTZ_SPEED_MAX},
};

// Paints from back to front: the bar colour over the whole client area, then the divider, the
// speed scale and the outline. The fill must come first or it would cover the rest.
void PaintBar(HWND page, HDC given, const Rect* rect) {
    EraseDC dc(page, given, rect);
    const HDC hdc = dc.hdc();
    if (!hdc) return;
    SetBrushColor(hdc, gui_look_pixel(COLOR_PTZ_BAR));
    FillBox(hdc, 0, 0, dc.client().right, dc.client().bottom);
    int x, y, w, h;
    // The four numbers have no starting value, so they are used only where the layout lookup
    // succeeds; a key that is not found leaves its part unpainted.
    if (gui_res_rect(kSection, K::divline.name, &x, &y, &w, &h)) {
        SetBrushColor(hdc, gui_look_pixel(COLOR_PTZ_DIVIDER));
        FillBox(hdc, x, y, w, h);
    }
    // The scale is part of the background, not a control, so it stays in view behind the speed
    // picture. A picture without pixel data is skipped.
    if (gui_res_rect(kSection, K::speed.name, &x, &y, nullptr, nullptr) && g_barPictures[kSpeedScale].bmBits)
        FillBoxWithBitmapEx(hdc, x, y, 0, 0, &g_barPictures[kSpeedScale], 0);
    if (gui_res_rect(kSection, K::bg_rect.name, &x, &y, &w, &h)) {
        SetPenColor(hdc, gui_look_pixel(COLOR_PTZ_OUTLINE));
        // The layout gives a width and height but Rectangle2 takes two corners: x 10 and width 180
        // make a right edge of 190.
        Rectangle2(hdc, x, y, x + w, y + h);
    }
}

// Esc closes the PTZ window; the key still goes on to the page's own handling.
int OnBarEsc(HWND page, int) {
    mg_SendMessage(mg_GetParent(page), MSG_CLOSE, 0, 0);
    return 1;
}
const SheetKeyRow kBarKeyRows[] = {{SHEET_KEY_ESC, KEY_ASKS, nullptr, OnBarEsc}};

// The camera and the PTZ window the bar works for, from the opener.
void OnInitPage(HWND, LPARAM param) {
    // A copy, so the switches go on addressing the camera the bar was made for even if
    // g_ptz_camera changes afterwards.
    g_ptzbar_camera = g_ptz_camera;
    g_barPtzwin = static_cast<HWND>(param);
}

// The hooks depend on each other: OnInitPage must set the camera before OnShow tests it, and
// CreateControls needs both the rows and the loaded pictures, whose sizes it reads.
const SheetDef kBar = SheetDef(layout::ptzwin::ptzwin_tab_sidebar, SHEET_PAGE, SHEET_AT_LAYOUT)
                          .bitmaps(kBarKeys, g_barPictures)
                          .rows(kRows)
                          .commands(kCommands)
                          .create_controls(CreateControls)
                          .on_erase(PaintBar)
                          .before_rows(OnInitPage)
                          .on_show(OnShow)
                          .keys(kBarKeyRows);

// ---- the pages ---------------------------------------------------------------------

constexpr SheetCtrl Aux(SheetKey key, int id, int normal) {
    return {key, id, "button", ST_AUX_BUTTON, EX_NONE, LOOK_FACE_DARK_TEXT, Faces(normal), {}, PLACE_FACE_SIZE};
}
// The lock button wears the kCenter pictures, and its handler OnLock starts the PTZ window's click
// mode.
const SheetCtrl kAuxRows[] = {
    Aux(K::light, PTZAUX_LIGHT, kLight),
    Aux(K::wiper, PTZAUX_WIPER, kWiper),
    Aux(K::zoomin, PTZAUX_ZOOMIN, kZoomIn),
    Aux(K::lock, PTZAUX_LOCK, kCenter),
};

// Patrol and pattern tools: the key's x, y and width, their picture's height.
constexpr SheetCtrl Tool(SheetKey key, int id, DWORD style, DWORD ex, int normal) {
    return {key, id, "button", style, ex, LOOK_PLAIN, Faces(normal), {}, PLACE_FACE_HEIGHT};
}
const SheetCtrl kPatrolRows[] = {
    gui_field(K::patrol_no, PTZPATROL_LIST, "combobox", ST_COMBO_LIST, EX_FRAME_SIDES),
    Tool(K::patrol_set, PTZPATROL_SET, ST_PICTURE_TOOL, EX_NONE, kSet),
    Tool(K::patrol_call, PTZPATROL_CALL, ST_PICTURE_TOOL, EX_NONE, kCall),
    Tool(K::patrol_stop, PTZPATROL_STOP, ST_PICTURE_TOOL_HIDDEN, EX_NONE, kStop),
};
// The record button and the recording tip take turns: ShowPattern shows exactly one of them, and
// the record and stop handlers swap them.
const SheetCtrl kPatternRows[] = {
    gui_field(K::pattern_no, PTZPATTERN_LIST, "combobox", ST_COMBO_LIST, EX_FRAME_SIDES),
    Tool(K::pattern_record, PTZPATTERN_RECORD, ST_PICTURE_TOOL, EX_NONE, kRecord),
    Tool(K::pattern_call, PTZPATTERN_CALL, ST_PICTURE_TOOL, EX_NONE, kPatternCall),
    // Its picture is its additional data only.
    {K::pattern_record_tip, PTZPATTERN_RECORD_TIP, "button", ST_PICTURE_TOOL_HIDDEN, EX_NONE},
    Tool(K::pattern_stop, PTZPATTERN_STOP, ST_PICTURE_TOOL_HIDDEN, EX_TRANSPARENT, kPatternStop),
};

void CreateAux(HWND page) { UseSmallFont(page, kAuxRows); }
void CreatePatrol(HWND page) { UseSmallFont(page, kPatrolRows); }

void CreatePattern(HWND page) {
    UseSmallFont(page, kPatternRows);
    const HWND tip = gui_sheet_ctrl(page, PTZPATTERN_RECORD_TIP);
    // The tip has no faces in its row, so without this line it would have no picture.
    if (gui_window_valid(tip)) SetWindowAdditionalData(tip, reinterpret_cast<DWORD_PTR>(&g_patternPictures[kRecording]));
}

// The camera's patrols as the list's items, named by "patrol_name".
void FillPatrols(HWND list) {
    // Emptied first, as this runs each time the page is shown and the patrols would otherwise be
    // listed again.
    mg_SendMessage(list, COMBOBOX_REMOVEALL, 0, 0);
    // The smaller of the device's limit and PATROL_COUNT. A limit of zero or less adds no items,
    // and the selection below is then 0 instead of 1.
    const int count = g_ptz_ability.patrol_max < PATROL_COUNT ? g_ptz_ability.patrol_max : PATROL_COUNT;
    const char* format = gui_res_caption(kSection, K::patrol_name.name);
    for (int p = 1; p <= count; p++) {
        const std::string name = gui_caption_format(format, {std::to_string(p)}, 64);
        mg_SendMessage(list, COMBOBOX_ADDITEM, static_cast<WPARAM>(p), reinterpret_cast<LPARAM>(name.c_str()));
    }
    mg_SendMessage(list, COMBOBOX_SETSELECTED, count > 0 ? 1 : 0, 0);
}

// Opens with the list disabled, stop shown and call hidden; OnPatrolStop reverses all three.
void ShowPatrol(HWND page) {
    const HWND list = gui_sheet_ctrl(page, PTZPATROL_LIST);
    if (gui_window_valid(list)) {
        FillPatrols(list);
        mg_SendMessage(list, MSG_ENABLE, 0, 0);
    }
    gui_ctrl_show(page, PTZPATROL_STOP, true);
    gui_ctrl_show(page, PTZPATROL_CALL, false);
}

// The list is left empty and disabled, while the choice between record button and recording tip
// follows g_ptz_pattern_recording, so a page shown again during a recording still looks like one.
void ShowPattern(HWND page) {
    const HWND list = gui_sheet_ctrl(page, PTZPATTERN_LIST);
    if (gui_window_valid(list)) {
        mg_SendMessage(list, COMBOBOX_REMOVEALL, 0, 0);
        mg_SendMessage(list, COMBOBOX_SETSELECTED, 0, 0);
        mg_SendMessage(list, MSG_ENABLE, 0, 0);
    }
    gui_ctrl_show(page, PTZPATTERN_RECORD_TIP, g_ptz_pattern_recording != 0);
    gui_ctrl_show(page, PTZPATTERN_RECORD, g_ptz_pattern_recording == 0);
    gui_ctrl_show(page, PTZPATTERN_STOP, true);
    gui_ctrl_show(page, PTZPATTERN_CALL, false);
}

void OnLight(HWND, int) { Toggle(g_ptz_light_set, g_ptzbar_camera); }
void OnWiper(HWND, int) { Toggle(g_ptz_wiper_set, g_ptzbar_camera); }
// The mouse tools belong to the PTZ window and not to this page, hence the handle OnInitPage kept.
void OnZoomIn(HWND, int) { gui_ptzwin_mode_rect(g_barPtzwin); }
void OnLock(HWND, int) { gui_ptzwin_mode_click(g_barPtzwin); }

const SheetCommand kAuxCommands[] = {
    {PTZAUX_LIGHT, BUTTON_N_CLICKED, OnLight},
    {PTZAUX_WIPER, BUTTON_N_CLICKED, OnWiper},
    {PTZAUX_ZOOMIN, BUTTON_N_CLICKED, OnZoomIn},
    {PTZAUX_LOCK, BUTTON_N_CLICKED, OnLock},
};

void OnPatrolSet(HWND page, int) {
    // The selection is read at the moment of the press. Right after the page is shown it is the
    // one FillPatrols made.
    gui_patrolset_open(gui_ctrl_selected(page, PTZPATROL_LIST), page);
}
void OnPatrolCall(HWND, int) { gui_output_ctx_select(g_CurOutput); }
// Frees the list and puts the call button in the place of stop, the reverse of what ShowPatrol
// sets up.
void OnPatrolStop(HWND page, int) {
    gui_ctrl_enable(page, PTZPATROL_LIST, true);
    gui_ctrl_show(page, PTZPATROL_STOP, false);
    gui_output_ctx_select(g_CurOutput);
    gui_ctrl_show(page, PTZPATROL_CALL, true);
}

const SheetCommand kPatrolCommands[] = {
    {PTZPATROL_SET, NOTIFY_ANY, OnPatrolSet},
    {PTZPATROL_CALL, BUTTON_N_CLICKED, OnPatrolCall},
    {PTZPATROL_STOP, BUTTON_N_CLICKED, OnPatrolStop},
};

// The list is disabled so that the pattern number cannot change during a recording. The flag is
// set along with the controls, because ShowPattern relies on it to rebuild this state.
void OnPatternRecord(HWND page, int) {
    gui_ctrl_enable(page, PTZPATTERN_LIST, false);
    gui_ctrl_show(page, PTZPATTERN_RECORD, false);
    gui_ctrl_show(page, PTZPATTERN_CALL, false);
    g_ptz_pattern_recording = 1;
    gui_ctrl_show(page, PTZPATTERN_STOP, true);
    gui_ctrl_show(page, PTZPATTERN_RECORD_TIP, true);
}
void OnPatternCall(HWND page, int) {
    (void)gui_ctrl_selected(page, PTZPATTERN_LIST);
}
// Undoes OnPatternRecord step by step and also brings in the call button, which ShowPattern and
// OnPatternRecord both hide.
void OnPatternStop(HWND page, int) {
    gui_ctrl_enable(page, PTZPATTERN_LIST, true);
    gui_ctrl_show(page, PTZPATTERN_STOP, false);
    g_ptz_pattern_recording = 0;
    gui_ctrl_show(page, PTZPATTERN_RECORD, true);
    gui_ctrl_show(page, PTZPATTERN_CALL, true);
    gui_ctrl_show(page, PTZPATTERN_RECORD_TIP, false);
}

const SheetCommand kPatternCommands[] = {
    {PTZPATTERN_RECORD, BUTTON_N_CLICKED, OnPatternRecord},
    {PTZPATTERN_CALL, BUTTON_N_CLICKED, OnPatternCall},
    {PTZPATTERN_STOP, BUTTON_N_CLICKED, OnPatternStop},
};


// Has no show handler, unlike the other two pages: its buttons look the same whatever the switches
// hold.
const SheetDef kAuxPage = SheetDef(K::tab_auxfunc, SHEET_PAGE, SHEET_AT_LAYOUT)
                              .bitmaps(kAuxKeys, g_auxPictures)
                              .rows(kAuxRows)
                              .commands(kAuxCommands)
                              .create_controls(CreateAux)
                              .painted_fill(COLOR_PAGE);
const SheetDef kPatrolPage = SheetDef(K::tab_patrol, SHEET_PAGE, SHEET_AT_LAYOUT)
                                 .bitmaps(kPatrolKeys, g_patrolPictures)
                                 .rows(kPatrolRows)
                                 .commands(kPatrolCommands)
                                 .create_controls(CreatePatrol)
                                 .painted_fill(COLOR_PAGE)
                                 .on_show(ShowPatrol);
const SheetDef kPatternPage = SheetDef(K::tab_pattern, SHEET_PAGE, SHEET_AT_LAYOUT)
                                  .bitmaps(kPatternKeys, g_patternPictures)
                                  .rows(kPatternRows)
                                  .commands(kPatternCommands)
                                  .create_controls(CreatePattern)
                                  .painted_fill(COLOR_PAGE)
                                  .on_show(ShowPattern);

// Declared early for CreateControls but defined here, since it needs the three page definitions
// above.
void AddSubPages(HWND page) {
    const HWND sheet = gui_sheet_ctrl(page, PTZBAR_PLAY_SHEET);
    if (!gui_window_valid(sheet)) return;
    const DWORD_PTR bar = reinterpret_cast<DWORD_PTR>(page);
    // The order of these calls fixes the page indexes 0, 1 and 2 that PickTab sends.
    gui_sheet_add_page(sheet, kAuxPage, gui_ptz_auxpage_proc, bar);
    gui_sheet_add_page(sheet, kPatrolPage, gui_ptz_patrolpage_proc, bar);
    gui_sheet_add_page(sheet, kPatternPage, gui_ptz_patternpage_proc, bar);
    // Page 0 matches the tab head that OnShow marks as chosen.
    mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
}

}  // namespace

// Uses the same mapping as Toggle, and the two must change together: for camera 10, set[1] is
// shifted right by 1 and masked to one bit. A null set or a camera outside 1..96 reads as off.
int gui_ptz_switch_get(const uint8_t* set, int camera) {
    if (!set || camera < 1 || camera > PTZ_SWITCH_BYTES * 8) return 0;
    return (set[(camera - 1) / 8] >> ((camera - 1) % 8)) & 1;
}

// A window procedure has no parameter for a sheet definition, so each page gets a procedure of its
// own that names one.
LRESULT gui_ptz_sidebar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kBar, page, message, wParam, lParam);
}

LRESULT gui_ptz_auxpage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kAuxPage, page, message, wParam, lParam);
}

LRESULT gui_ptz_patrolpage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kPatrolPage, page, message, wParam, lParam);
}

LRESULT gui_ptz_patternpage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kPatternPage, page, message, wParam, lParam);
}
