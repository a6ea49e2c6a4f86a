// The PTZ side bar and its three pages.
//
// The device takes no command from the pad, zoom, focus, iris, the
// switches, patrols or patterns: the side bar keeps the speed and the
// switches, picks the PTZ window's mouse tool, opens the patrol set and
// shows and hides its buttons.
#include "app/liveview/ptz_sidebar.h"

#include <cstdio>
#include <string>

#include "app/frame/draw_helpers.h"
#include "app/frame/message_hints.h"
#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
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
#include "property_sheet.h"
#include "resource.h"
#include "static.h"
#include "window.h"
#include "window_attributes.h"
#include "window_frame.h"
#include "window_show_move.h"

int32_t g_ptz_speed = 4;
int32_t g_ptzbar_camera;
uint8_t g_ptz_auto_set[PTZ_SWITCH_BYTES];
uint8_t g_ptz_light_set[PTZ_SWITCH_BYTES];
uint8_t g_ptz_wiper_set[PTZ_SWITCH_BYTES];
int32_t g_ptz_pattern_recording;

namespace {

constexpr const char* kSection = "ptz_sidebar";
constexpr DWORD kPictureStyle = 0x48000d0au;
constexpr DWORD kNotifyPictureStyle = 0x48004d0au;
constexpr DWORD kTabHeadStyle = 0x48000e71u;
constexpr DWORD kTitleStyle = 0x48000000u;
constexpr DWORD kSpeedStyle = 0x40000a0eu;
constexpr DWORD kPushStyle = 0x48008000u;
constexpr DWORD kPushExStyle = 0x00500000u;
constexpr DWORD kQuickTipStyle = 0x4800006au;
constexpr DWORD kQuickContentStyle = 0x4000c000u;
constexpr DWORD kPlaySheetStyle = 0x08000042u;
constexpr DWORD kAuxStyle = 0x48000a7au;
constexpr DWORD kListStyle = 0x4800000bu;
constexpr DWORD kListExStyle = 0x00500000u;
constexpr DWORD kSubButtonStyle = 0x4800006au;
constexpr DWORD kHiddenSubButtonStyle = 0x4000006au;
constexpr int kPressed = 2;  // a picture button's press notification

// ---- pictures ------------------------------------------------------------------
enum BarPictures {
    kExit, kExitHi, kTop, kTopHi, kLeftTop, kLeftTopHi, kRightTop, kRightTopHi, kLeft, kLeftHi, kAuto, kAutoHi,
    kRight, kRightHi, kLeftBottom, kLeftBottomHi, kRightBottom, kRightBottomHi, kBottom, kBottomHi, kZoomAdd,
    kZoomAddHi, kZoomDuce, kZoomDuceHi, kFocusAdd, kFocusAddHi, kFocusDuce, kFocusDuceHi, kIrisAdd, kIrisAddHi,
    kIrisDuce, kIrisDuceHi, kQuickShow, kQuickShowHi, kQuickHide, kQuickHideHi, kQuickTip, kBarPictureCount,
};
constexpr const char* kBarKeys[kBarPictureCount] = {
    "ptzwin_exit_bmp", "ptzwin_exit_hi_bmp", "ptzwin_top_bmp", "ptzwin_top_hi_bmp", "ptzwin_lefttop_bmp",
    "ptzwin_lefttop_hi_bmp", "ptzwin_righttop_bmp", "ptzwin_righttop_hi_bmp", "ptzwin_left_bmp",
    "ptzwin_left_hi_bmp", "ptzwin_auto_bmp", "ptzwin_auto_hi_bmp", "ptzwin_right_bmp", "ptzwin_right_hi_bmp",
    "ptzwin_leftbottom_bmp", "ptzwin_leftbottom_hi_bmp", "ptzwin_rightbottom_bmp", "ptzwin_rightbottom_hi_bmp",
    "ptzwin_bottom_bmp", "ptzwin_bottom_hi_bmp", "ptzwin_zoomadd_bmp", "ptzwin_zoomadd_hi_bmp",
    "ptzwin_zoomduce_bmp", "ptzwin_zoomduce_hi_bmp", "ptzwin_focusadd_bmp", "ptzwin_focusadd_hi_bmp",
    "ptzwin_focusduce_bmp", "ptzwin_focusduce_hi_bmp", "ptzwin_irisadd_bmp", "ptzwin_irisadd_hi_bmp",
    "ptzwin_irisduce_bmp", "ptzwin_irisduce_hi_bmp", "ptzwin_quickshow_bmp", "ptzwin_quickshow_hi_bmp",
    "ptzwin_quickhide_bmp", "ptzwin_quickhide_hi_bmp", "ptzwin_quicktip_bmp",
};
Bitmap g_barPictures[kBarPictureCount];

enum SpeedPictures { kSpeedScale, kSpeed1, kSpeedDot = kSpeed1 + PTZ_SPEED_MAX, kSpeedPictureCount };
constexpr const char* kSpeedKeys[kSpeedPictureCount] = {
    "speed_bmp", "speed1_bmp", "speed2_bmp", "speed3_bmp", "speed4_bmp",
    "speed5_bmp", "speed6_bmp", "speed7_bmp", "speed_dot_bmp",
};
Bitmap g_speedPictures[kSpeedPictureCount];

enum AuxPictures { kLight, kLightHi, kWiper, kWiperHi, kZoomIn, kZoomInHi, kCenter, kCenterHi, kAuxPictureCount };
constexpr const char* kAuxKeys[kAuxPictureCount] = {"light_bmp",  "light_hi_bmp",  "wiper_bmp",  "wiper_hi_bmp",
                                                    "zoomin_bmp", "zoomin_hi_bmp", "center_bmp", "center_hi_bmp"};
Bitmap g_auxPictures[kAuxPictureCount];

enum PatrolPictures { kSet, kSetHi, kCall, kCallHi, kStop, kStopHi, kPatrolPictureCount };
constexpr const char* kPatrolKeys[kPatrolPictureCount] = {"set_bmp",  "set_hi_bmp",  "call_bmp",
                                                          "call_hi_bmp", "stop_bmp", "stop_hi_bmp"};
Bitmap g_patrolPictures[kPatrolPictureCount];

enum PatternPictures {
    kRecord, kRecordHi, kPatternCall, kPatternCallHi, kPatternStop, kPatternStopHi, kRecording, kPatternPictureCount
};
constexpr const char* kPatternKeys[kPatternPictureCount] = {"record_bmp", "record_hi_bmp", "call_bmp", "call_hi_bmp",
                                                            "stop_bmp",   "stop_hi_bmp",   "recording_bmp"};
Bitmap g_patternPictures[kPatternPictureCount];

// The PTZ window the bar belongs to.
HWND g_barPtzwin = HWND_INVALID;

struct PadRow {
    int id;
    const char* key;
    DWORD style;
    BarPictures normal;
    bool centred;
};
constexpr PadRow kPad[] = {
    {PTZBAR_EXIT, "ptz_sidebar_exit", kPictureStyle, kExit, false},
    {12562, "ptz_sidebar_top", kNotifyPictureStyle, kTop, true},
    {12563, "ptz_sidebar_lefttop", kNotifyPictureStyle, kLeftTop, false},
    {12564, "ptz_sidebar_righttop", kNotifyPictureStyle, kRightTop, false},
    {12565, "ptz_sidebar_left", kNotifyPictureStyle, kLeft, false},
    {PTZBAR_AUTO, "ptz_sidebar_auto", kNotifyPictureStyle, kAuto, true},
    {12567, "ptz_sidebar_right", kNotifyPictureStyle, kRight, false},
    {12568, "ptz_sidebar_leftbottom", kNotifyPictureStyle, kLeftBottom, false},
    {12569, "ptz_sidebar_rightbottom", kNotifyPictureStyle, kRightBottom, false},
    {PTZBAR_BOTTOM, "ptz_sidebar_bottom", kNotifyPictureStyle, kBottom, true},
};
constexpr PadRow kLenses[] = {
    {12572, "ptz_sidebar_zoomduce", kNotifyPictureStyle, kZoomDuce, false},
    {12571, "ptz_sidebar_zoomadd", kNotifyPictureStyle, kZoomAdd, false},
    {12574, "ptz_sidebar_focusduce", kNotifyPictureStyle, kFocusDuce, false},
    {12573, "ptz_sidebar_focusadd", kNotifyPictureStyle, kFocusAdd, false},
    {12576, "ptz_sidebar_irisduce", kNotifyPictureStyle, kIrisDuce, false},
    {12575, "ptz_sidebar_irisadd", kNotifyPictureStyle, kIrisAdd, false},
};
constexpr const char* kTabHeads[] = {"tab_head_auxfunc", "tab_head_patrol", "tab_head_pattern"};
constexpr const char* kKeepWatchKeys[] = {
    "keepwatch_onetouch_patrol", "keepwatch_onetouch_patrol_stop", "keepwatch_patrol", "keepwatch_patrol_stop",
    "keepwatch_preset", "keepwatch_preset_stop", "area_scan", "restore",
};
// Created bottom up: each one its own height higher than the last.
constexpr const char* kQuickContentKeys[] = {"quickcontent3", "quickcontent2", "quickcontent1", "quickcontent"};

void Toggle(uint8_t* set, int camera) {
    if (camera < 1 || camera > PTZ_SWITCH_BYTES * 8) return;
    set[(camera - 1) / 8] = static_cast<uint8_t>(set[(camera - 1) / 8] ^ (1u << ((camera - 1) % 8)));
}

void Show(HWND parent, int id, bool show) {
    const HWND c = gui_ptz_child(parent, id);
    if (gui_ptz_valid(c)) mg_ShowWindow(c, show ? MG_SW_SHOW : MG_SW_HIDE);
}

void Enable(HWND parent, int id, bool enable) {
    const HWND c = gui_ptz_child(parent, id);
    if (gui_ptz_valid(c)) mg_SendMessage(c, MSG_ENABLE, enable ? 1 : 0, 0);
}

HWND Keyed(HWND parent, const char* key, const char* cls, DWORD style, DWORD exStyle, int id, DWORD_PTR data = 0) {
    return gui_create_keyed_ctrl(parent, kSection, key, cls, style, exStyle, id, data);
}

// A button of the layout's x, y and width whose height is its picture's.
HWND SubButton(HWND page, const char* key, int id, DWORD style, DWORD exStyle, Bitmap* normal, Bitmap* hilite) {
    CtrlResInfo* info = nullptr;
    if (!GetCtrlResInfo(kSection, key, &info)) return HWND_INVALID;
    const HWND b = mg_CreateWindowEx("button", info->caption ? info->caption : "", style, exStyle, id, info->x,
                                     info->y, info->w, static_cast<int>(normal->bmHeight), page,
                                     reinterpret_cast<DWORD_PTR>(normal));
    gui_ptz_set_looks(b, normal, hilite);
    return b;
}

// ---- the side bar ----------------------------------------------------------------

void CreatePad(HWND page, const PadRow& row, int clientWidth) {
    Bitmap* normal = &g_barPictures[row.normal];
    Bitmap* hilite = &g_barPictures[row.normal + 1];
    const HWND b = gui_ptz_picture_button(page, kSection, row.key, row.id, row.style, 0, normal, hilite);
    if (!gui_ptz_valid(b) || !row.centred) return;
    const Rect r = gui_ptz_rect_of(b);
    mg_MoveWindow(b, clientWidth / 2 - static_cast<int>(normal->bmWidth) / 2, r.top, r.right - r.left,
                  r.bottom - r.top, FALSE);
}

void CreatePlaySheet(HWND page) {
    CtrlResInfo* info = nullptr;
    if (!GetCtrlResInfo(kSection, "tab_ptzplay", &info)) return;
    const HWND sheet = mg_CreateWindowEx("propsheet", "", kPlaySheetStyle, 0, PTZBAR_PLAY_SHEET, info->x, info->y,
                                         info->w, info->h, page, 0);
    if (!gui_ptz_valid(sheet)) return;
    struct SubPage {
        const char* key;
        WNDPROC proc;
    };
    const SubPage pages[] = {{"tab_auxfunc", gui_ptz_auxpage_proc},
                             {"tab_patrol", gui_ptz_patrolpage_proc},
                             {"tab_pattern", gui_ptz_patternpage_proc}};
    for (const SubPage& p : pages) {
        DialogTemplate tmpl{};
        tmpl.caption = gui_res_caption(kSection, p.key);
        tmpl.dwAddData = reinterpret_cast<DWORD_PTR>(page);
        mg_SendMessage(sheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&tmpl), reinterpret_cast<LPARAM>(p.proc));
    }
    mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
}

void OnCreate(HWND page, HWND ptzwin) {
    g_ptzbar_camera = g_ptz_camera;
    g_barPtzwin = ptzwin;
    gui_load_sheet_bitmaps(kSection, kBarKeys, kBarPictureCount, g_barPictures);
    gui_load_sheet_bitmaps(kSection, kSpeedKeys, kSpeedPictureCount, g_speedPictures);
    Rect client{};
    mg_GetClientRect(page, &client);
    const int cw = client.right - client.left;

    Keyed(page, "ptz_sidebar_title", "static", kTitleStyle, 0x20, PTZBAR_TITLE);
    for (const PadRow& row : kPad) CreatePad(page, row, cw);
    CtrlResInfo* info = nullptr;
    if (GetCtrlResInfo(kSection, "speed", &info))
        mg_CreateWindowEx("static", "", kSpeedStyle, 0x20, PTZBAR_SPEED, info->x, info->y,
                          static_cast<int>(g_speedPictures[kSpeed1].bmWidth),
                          static_cast<int>(g_speedPictures[kSpeed1].bmHeight), page, 0);
    for (int n = 1; n <= PTZ_SPEED_MAX; n++) {
        char key[32];
        std::snprintf(key, sizeof key, "speed_btn%d", n);
        if (!GetCtrlResInfo(kSection, key, &info)) continue;
        Bitmap* dot = &g_speedPictures[kSpeedDot];
        mg_CreateWindowEx("button", info->caption ? info->caption : "", kNotifyPictureStyle, 0,
                          PTZBAR_SPEED_BUTTON + n, info->x, info->y, static_cast<int>(dot->bmWidth),
                          static_cast<int>(dot->bmHeight), page, reinterpret_cast<DWORD_PTR>(dot));
    }
    for (const PadRow& row : kLenses) CreatePad(page, row, cw);
    for (int i = 0; i < 3; i++) {
        const HWND head = Keyed(page, kTabHeads[i], "button", kTabHeadStyle, 0, PTZBAR_TAB_AUXFUNC + i);
        if (gui_ptz_valid(head)) {
            mg_SetWindowText(head, gui_res_caption(kSection, kTabHeads[i]));
            SetWindowBkColor(head, gui_screen_pixel(242, 242, 242));
        }
    }
    CreatePlaySheet(page);
    for (int i = 0; i < 8; i++) Keyed(page, kKeepWatchKeys[i], "button", kPushStyle, kPushExStyle, PTZBAR_KEEPWATCH + i);
    Keyed(page, "quicktip", "button", kQuickTipStyle, 0x20, PTZBAR_QUICKTIP,
          reinterpret_cast<DWORD_PTR>(&g_barPictures[kQuickTip]));
    const HWND show = Keyed(page, "quickshow", "button", kPictureStyle, 0, PTZBAR_QUICKSHOW,
                            reinterpret_cast<DWORD_PTR>(&g_barPictures[kQuickShow]));
    gui_ptz_set_looks(show, &g_barPictures[kQuickShow], &g_barPictures[kQuickShowHi]);
    for (int n = 1; n <= 4; n++) {
        const char* key = kQuickContentKeys[n - 1];
        if (!GetCtrlResInfo(kSection, key, &info)) continue;
        mg_CreateWindowEx("static", info->caption ? info->caption : "", kQuickContentStyle, 0x20,
                          PTZBAR_QUICKCONTENT + 4 - n, info->x, client.bottom - info->h * n, info->w, info->h, page,
                          0);
    }
}

void OnShow(HWND page) {
    Enable(page, PTZBAR_TAB_AUXFUNC, false);
    Enable(page, PTZBAR_TAB_PATROL, true);
    Enable(page, PTZBAR_TAB_PATTERN, true);
    if (g_ptzbar_camera >= 1 && g_ptzbar_camera <= 16) {
        for (int i = 0; i < 6; i++) {
            Show(page, PTZBAR_KEEPWATCH + i, i % 2 == 0);
            Enable(page, PTZBAR_KEEPWATCH + i, false);
        }
    }
    Enable(page, PTZBAR_AREA_SCAN, false);
    Enable(page, PTZBAR_RESTORE, false);
    const HWND speed = gui_ptz_child(page, PTZBAR_SPEED);
    if (gui_ptz_valid(speed) && g_ptz_speed >= 1 && g_ptz_speed <= PTZ_SPEED_MAX) {
        mg_SendMessage(speed, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(&g_speedPictures[kSpeed1 + g_ptz_speed - 1]), 0);
        mg_ShowWindow(speed, MG_SW_SHOW);
    }
}

void PickTab(HWND page, int index) {
    for (int i = 0; i < 3; i++) Enable(page, PTZBAR_TAB_AUXFUNC + i, i != index);
    const HWND sheet = gui_ptz_child(page, PTZBAR_PLAY_SHEET);
    if (gui_ptz_valid(sheet)) mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index), 0);
}

void QuickToggle(HWND page) {
    int total = 0;
    for (const char* key : kQuickContentKeys) {
        int h = 0;
        gui_res_rect(kSection, key, nullptr, nullptr, nullptr, &h);
        total += h;
    }
    const bool open = gui_ptz_shown(gui_ptz_child(page, PTZBAR_QUICKCONTENT));
    const int shift = open ? 0 : total;
    const int ids[] = {PTZBAR_QUICKTIP, PTZBAR_QUICKSHOW};
    const char* keys[] = {"quicktip", "quickshow"};
    for (int i = 0; i < 2; i++) {
        const HWND c = gui_ptz_child(page, ids[i]);
        if (!gui_ptz_valid(c)) continue;
        int y = 0;
        gui_res_rect(kSection, keys[i], nullptr, &y, nullptr, nullptr);
        const Rect r = gui_ptz_rect_of(c);
        mg_MoveWindow(c, r.left, y - shift, r.right - r.left, r.bottom - r.top, TRUE);
    }
    for (int i = 0; i < 4; i++) Show(page, PTZBAR_QUICKCONTENT + i, !open);
    const HWND show = gui_ptz_child(page, PTZBAR_QUICKSHOW);
    if (!gui_ptz_valid(show)) return;
    mg_ShowWindow(show, MG_SW_HIDE);
    if (open) {
        gui_ptz_set_looks(show, &g_barPictures[kQuickShow], &g_barPictures[kQuickShowHi]);
        mg_SetWindowText(show, gui_res_caption(kSection, "quickshow"));
    } else {
        gui_ptz_set_looks(show, &g_barPictures[kQuickHide], &g_barPictures[kQuickHideHi]);
        mg_SetWindowText(show, gui_res_caption(kSection, "quickhide"));
    }
    mg_ShowWindow(show, MG_SW_SHOW);
}

void OnCommand(HWND page, int id, int code) {
    if (id == PTZBAR_EXIT) {
        const HWND sheet = mg_GetParent(page);
        const HWND ptzwin = gui_ptz_valid(sheet) ? mg_GetParent(sheet) : HWND_INVALID;
        if (gui_ptz_valid(ptzwin)) mg_SendMessage(ptzwin, MSG_CLOSE, 0, 0);
    } else if (id == PTZBAR_AUTO) {
        if (code == kPressed) Toggle(g_ptz_auto_set, g_ptzbar_camera);
    } else if (id >= PTZBAR_TAB_AUXFUNC && id <= PTZBAR_TAB_PATTERN) {
        PickTab(page, id - PTZBAR_TAB_AUXFUNC);
    } else if (id == PTZBAR_QUICKSHOW) {
        QuickToggle(page);
    } else if (id > PTZBAR_SPEED_BUTTON && id <= PTZBAR_SPEED_BUTTON + PTZ_SPEED_MAX && code == 0) {
        g_ptz_speed = id - PTZBAR_SPEED_BUTTON;
        const HWND speed = gui_ptz_child(page, PTZBAR_SPEED);
        if (gui_ptz_valid(speed))
            mg_SendMessage(speed, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(&g_speedPictures[kSpeed1 + g_ptz_speed - 1]),
                           0);
    }
    // The pad, zoom, focus, iris and the quick tip have nothing to do.
}

void PaintBar(HWND page, HDC given, const Rect* rect) {
    EraseDC dc(page, given, rect);
    const HDC hdc = dc.hdc();
    if (!hdc) return;
    SetBrushColor(hdc, gui_screen_pixel(245, 245, 245));
    FillBox(hdc, 0, 0, dc.client().right, dc.client().bottom);
    int x, y, w, h;
    if (gui_res_rect(kSection, "divline", &x, &y, &w, &h)) {
        SetBrushColor(hdc, gui_screen_pixel(212, 212, 212));
        FillBox(hdc, x, y, w, h);
    }
    if (gui_res_rect(kSection, "speed", &x, &y, nullptr, nullptr) && g_speedPictures[kSpeedScale].bmBits)
        FillBoxWithBitmapEx(hdc, x, y, 0, 0, &g_speedPictures[kSpeedScale], 0);
    if (gui_res_rect(kSection, "bg_rect", &x, &y, &w, &h)) {
        SetPenColor(hdc, gui_screen_pixel(207, 207, 207));
        Rectangle2(hdc, x, y, x + w, y + h);
    }
}

// ---- the pages ---------------------------------------------------------------------

void CreateAux(HWND page) {
    gui_load_sheet_bitmaps(kSection, kAuxKeys, kAuxPictureCount, g_auxPictures);
    const struct {
        int id;
        const char* key;
        AuxPictures normal;
    } rows[] = {{PTZAUX_LIGHT, "light", kLight}, {PTZAUX_WIPER, "wiper", kWiper},
                {PTZAUX_ZOOMIN, "zoomin", kZoomIn}, {PTZAUX_LOCK, "lock", kCenter}};
    for (const auto& r : rows)
        gui_ptz_picture_button(page, kSection, r.key, r.id, kAuxStyle, 0, &g_auxPictures[r.normal],
                               &g_auxPictures[r.normal + 1]);
}

void CreatePatrol(HWND page) {
    gui_load_sheet_bitmaps(kSection, kPatrolKeys, kPatrolPictureCount, g_patrolPictures);
    Keyed(page, "patrol_no", "combobox", kListStyle, kListExStyle, PTZPATROL_LIST);
    SubButton(page, "patrol_set", PTZPATROL_SET, kSubButtonStyle, 0, &g_patrolPictures[kSet], &g_patrolPictures[kSetHi]);
    SubButton(page, "patrol_call", PTZPATROL_CALL, kSubButtonStyle, 0, &g_patrolPictures[kCall],
              &g_patrolPictures[kCallHi]);
    SubButton(page, "patrol_stop", PTZPATROL_STOP, kHiddenSubButtonStyle, 0, &g_patrolPictures[kStop],
              &g_patrolPictures[kStopHi]);
}

void CreatePattern(HWND page) {
    gui_load_sheet_bitmaps(kSection, kPatternKeys, kPatternPictureCount, g_patternPictures);
    Keyed(page, "pattern_no", "combobox", kListStyle, kListExStyle, PTZPATTERN_LIST);
    SubButton(page, "pattern_record", PTZPATTERN_RECORD, kSubButtonStyle, 0, &g_patternPictures[kRecord],
              &g_patternPictures[kRecordHi]);
    SubButton(page, "pattern_call", PTZPATTERN_CALL, kSubButtonStyle, 0, &g_patternPictures[kPatternCall],
              &g_patternPictures[kPatternCallHi]);
    Keyed(page, "pattern_record_tip", "button", kHiddenSubButtonStyle, 0, PTZPATTERN_RECORD_TIP,
          reinterpret_cast<DWORD_PTR>(&g_patternPictures[kRecording]));
    SubButton(page, "pattern_stop", PTZPATTERN_STOP, kHiddenSubButtonStyle, 0x20, &g_patternPictures[kPatternStop],
              &g_patternPictures[kPatternStopHi]);
}

// The camera's patrols as the list's items, named by "patrol_name".
void FillPatrols(HWND list) {
    mg_SendMessage(list, COMBOBOX_REMOVEALL, 0, 0);
    const int count = g_ptz_ability.patrol_max < PATROL_COUNT ? g_ptz_ability.patrol_max : PATROL_COUNT;
    const char* format = gui_res_caption(kSection, "patrol_name");
    for (int p = 1; p <= count; p++) {
        const std::string name = gui_caption_format(format, {std::to_string(p)}, 64);
        mg_SendMessage(list, COMBOBOX_ADDITEM, static_cast<WPARAM>(p), reinterpret_cast<LPARAM>(name.c_str()));
    }
    mg_SendMessage(list, COMBOBOX_SETSELECTED, count > 0 ? 1 : 0, 0);
}

void ShowPatrol(HWND page) {
    const HWND list = gui_ptz_child(page, PTZPATROL_LIST);
    if (gui_ptz_valid(list)) {
        FillPatrols(list);
        mg_SendMessage(list, MSG_ENABLE, 0, 0);
    }
    Show(page, PTZPATROL_STOP, true);
    Show(page, PTZPATROL_CALL, false);
}

void ShowPattern(HWND page) {
    const HWND list = gui_ptz_child(page, PTZPATTERN_LIST);
    if (gui_ptz_valid(list)) {
        mg_SendMessage(list, COMBOBOX_REMOVEALL, 0, 0);
        mg_SendMessage(list, COMBOBOX_SETSELECTED, 0, 0);
        mg_SendMessage(list, MSG_ENABLE, 0, 0);
    }
    Show(page, PTZPATTERN_RECORD_TIP, g_ptz_pattern_recording != 0);
    Show(page, PTZPATTERN_RECORD, g_ptz_pattern_recording == 0);
    Show(page, PTZPATTERN_STOP, true);
    Show(page, PTZPATTERN_CALL, false);
}

LRESULT SubPageCommon(HWND page, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = true;
    switch (message) {
    case MSG_ERASEBKGND:
        gui_ptz_sidebar_paint_bk(page, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_PAGE_COMMAND:
        return 0;
    default:
        *handled = false;
        return 0;
    }
}

}  // namespace

int gui_ptz_switch_get(const uint8_t* set, int camera) {
    if (!set || camera < 1 || camera > PTZ_SWITCH_BYTES * 8) return 0;
    return (set[(camera - 1) / 8] >> ((camera - 1) % 8)) & 1;
}

int gui_ptz_sidebar_paint_bk(HWND hwnd, HDC hdc, const Rect* rect) {
    gui_fill_client(hdc, rect, hwnd, gui_screen_pixel(255, 255, 255));
    return 0;
}

LRESULT gui_ptz_sidebar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_KEYDOWN:
        if (wParam == 1) mg_SendMessage(mg_GetParent(page), MSG_CLOSE, 0, 0);
        break;
    case MSG_ERASEBKGND:
        PaintBar(page, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_INITPAGE:
        OnCreate(page, static_cast<HWND>(lParam));
        break;
    case MSG_SHOWPAGE:
        if (lParam == PAGE_SHOWN) OnShow(page);
        return 1;
    case MSG_COMMAND:
        OnCommand(page, static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF));
        break;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

LRESULT gui_ptz_auxpage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled;
    const LRESULT r = SubPageCommon(page, message, wParam, lParam, &handled);
    if (handled) return r;
    if (message == MSG_INITPAGE) {
        CreateAux(page);
    } else if (message == MSG_SHOWPAGE) {
        return 1;
    } else if (message == MSG_COMMAND && ((wParam >> 16) & 0xFFFF) == 0) {
        switch (wParam & 0xFFFF) {
        case PTZAUX_LIGHT: Toggle(g_ptz_light_set, g_ptzbar_camera); break;
        case PTZAUX_WIPER: Toggle(g_ptz_wiper_set, g_ptzbar_camera); break;
        case PTZAUX_ZOOMIN: gui_ptzwin_mode_rect(g_barPtzwin); break;
        case PTZAUX_LOCK: gui_ptzwin_mode_click(g_barPtzwin); break;
        default: break;
        }
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

LRESULT gui_ptz_patrolpage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled;
    const LRESULT r = SubPageCommon(page, message, wParam, lParam, &handled);
    if (handled) return r;
    if (message == MSG_INITPAGE) {
        CreatePatrol(page);
    } else if (message == MSG_SHOWPAGE) {
        if (lParam == PAGE_SHOWN) ShowPatrol(page);
        return 1;
    } else if (message == MSG_COMMAND) {
        const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
        const HWND list = gui_ptz_child(page, PTZPATROL_LIST);
        if (id == PTZPATROL_SET) {
            const int patrol = gui_ptz_valid(list) ? static_cast<int>(mg_SendMessage(list, COMBOBOX_GETSELECTED, 0, 0)) : -1;
            gui_patrolset_open(patrol, page);
        } else if (id == PTZPATROL_CALL && code == 0) {
            gui_output_ctx_select(g_CurOutput);
        } else if (id == PTZPATROL_STOP && code == 0) {
            if (gui_ptz_valid(list)) mg_SendMessage(list, MSG_ENABLE, 1, 0);
            Show(page, PTZPATROL_STOP, false);
            gui_output_ctx_select(g_CurOutput);
            Show(page, PTZPATROL_CALL, true);
        }
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

LRESULT gui_ptz_patternpage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled;
    const LRESULT r = SubPageCommon(page, message, wParam, lParam, &handled);
    if (handled) return r;
    if (message == MSG_INITPAGE) {
        CreatePattern(page);
    } else if (message == MSG_SHOWPAGE) {
        if (lParam == PAGE_SHOWN) ShowPattern(page);
        return 1;
    } else if (message == MSG_COMMAND && ((wParam >> 16) & 0xFFFF) == 0) {
        const HWND list = gui_ptz_child(page, PTZPATTERN_LIST);
        switch (wParam & 0xFFFF) {
        case PTZPATTERN_RECORD:
            if (gui_ptz_valid(list)) mg_SendMessage(list, MSG_ENABLE, 0, 0);
            Show(page, PTZPATTERN_RECORD, false);
            Show(page, PTZPATTERN_CALL, false);
            g_ptz_pattern_recording = 1;
            Show(page, PTZPATTERN_STOP, true);
            Show(page, PTZPATTERN_RECORD_TIP, true);
            break;
        case PTZPATTERN_CALL:
            if (gui_ptz_valid(list)) (void)mg_SendMessage(list, COMBOBOX_GETSELECTED, 0, 0);
            break;
        case PTZPATTERN_STOP:
            if (gui_ptz_valid(list)) mg_SendMessage(list, MSG_ENABLE, 1, 0);
            Show(page, PTZPATTERN_STOP, false);
            g_ptz_pattern_recording = 0;
            Show(page, PTZPATTERN_RECORD, true);
            Show(page, PTZPATTERN_CALL, true);
            Show(page, PTZPATTERN_RECORD_TIP, false);
            break;
        default:
            break;
        }
    }
    return DefaultPageProc(page, message, wParam, lParam);
}
