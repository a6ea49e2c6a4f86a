// The PTZ window.
//
// The device steers no camera through this window except by the drag
// direction: a mode-0 drag hands its direction and the side bar's speed to
// the back end as it changes, and direction 0 when it ends. The other
// gestures and buttons only keep their state and give their feedback.
#include "app/liveview/ptz_window.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdlib>

#include "app/frame/app_messages.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/hint_box.h"
#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
#include "app/liveview/ptz_frame_popup.h"
#include "app/liveview/ptz_pointset.h"
#include "app/liveview/ptz_presets.h"
#include "app/liveview/ptz_shared.h"
#include "app/liveview/ptz_sidebar.h"
#include "app/liveview/ptz_tip.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "cursor.h"
#include "dc.h"
#include "dialog.h"
#include "gal.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "property_sheet.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"
#include "window_frame.h"
#include "window_show_move.h"

int32_t g_ptz_camera;
PtzMouseState g_ptz_mouse;
int32_t g_ptz_voice = 1;
int32_t g_ptz_preset_gap = 10, g_ptz_preset_width = 236, g_ptz_preset_height = 136;
Bitmap g_ptzwin_bitmaps[PTZ_BITMAPS];
PtzAbility g_ptz_ability{-1, -1, -1};
HWND g_ptzwin_hwnd = HWND_INVALID;

namespace {

constexpr const char* kSection = "ptzwin";
constexpr DWORD kButtonStyle = 0x48000d0au;       // a picture button
constexpr DWORD kRepeatButtonStyle = 0x48004d0au;  // one that notifies presses too
constexpr DWORD kResultStyle = 0x40008000u;       // never shown: it places the result hint
constexpr DWORD kSheetStyle = 0x08000040u;        // visible, no tab row
constexpr float kAxisSlope = 3.732f;              // tan 75 degrees
constexpr int kCursorNormal = 0, kCursorZoom = 9, kCursorMove = 10;
constexpr WPARAM kSoftKeyboardUp = 6;

enum Pictures {
    kFocusAdd, kFocusAddHi, kFocusDuce, kFocusDuceHi, kPresetSet, kPresetSetHi, kPresetShow, kPresetShowHi,
    kPresetHide, kPresetHideHi, kVoiceOn, kVoiceOnHi, kVoiceOff, kVoiceOffHi,
};
constexpr const char* kBitmapKeys[PTZ_BITMAPS] = {
    "ptzwin_prefocusadd_bmp",  "ptzwin_prefocusadd_hi_bmp", "ptzwin_prefocusduce_bmp",
    "ptzwin_prefocusduce_hi_bmp", "ptzwin_preset_set_bmp", "ptzwin_preset_set_hi_bmp",
    "ptzwin_preset_show_bmp",  "ptzwin_preset_show_hi_bmp", "ptzwin_preset_hide_bmp",
    "ptzwin_preset_hide_hi_bmp", "ptzwin_preset_voice_on_bmp", "ptzwin_preset_voice_on_hi_bmp",
    "ptzwin_preset_voice_off_bmp", "ptzwin_preset_voice_off_hi_bmp",
};

struct ButtonRow {
    int id;
    const char* key;
    DWORD style;
    Pictures normal, hilite;
};
constexpr ButtonRow kButtons[] = {
    {PTZWIN_VOICE, "ptz_preview_voice_on", kButtonStyle, kVoiceOn, kVoiceOnHi},
    {PTZWIN_FOCUSADD, "ptz_preview_focusadd", kRepeatButtonStyle, kFocusAdd, kFocusAddHi},
    {PTZWIN_FOCUSDUCE, "ptz_preview_focusduce", kRepeatButtonStyle, kFocusDuce, kFocusDuceHi},
    {PTZWIN_PRESET, "ptz_preview_preset", kButtonStyle, kPresetSet, kPresetSetHi},
    {PTZWIN_PRESETSHOW, "ptz_preview_presetshow", kButtonStyle, kPresetShow, kPresetShowHi},
};

struct SheetRow {
    int id;
    const char* key;
    WNDPROC proc;
};
const SheetRow kSheets[] = {
    {PTZWIN_SIDEBAR_SHEET, "ptzwin_tab_sidebar", gui_ptz_sidebar_proc},
    {PTZWIN_PRESET_SHEET, "ptzwin_tab_preset", gui_ptz_preset_proc},
    {PTZWIN_POINTSET_SHEET, "ptzwin_tab_pointset", gui_ptz_pointset_proc},
};

// The controls that move with the preset strip.
constexpr int kMovers[] = {PTZWIN_FOCUSADD, PTZWIN_FOCUSDUCE, PTZWIN_PRESET, PTZWIN_PRESETSHOW, PTZWIN_PRESETRESULT};
constexpr const char* kMoverKeys[] = {"ptz_preview_focusadd", "ptz_preview_focusduce", "ptz_preview_preset",
                                      "ptz_preview_presetshow", "ptz_preview_presetresult"};

void SetCursorTo(int index) { SetCursorEx(GetSystemCursor(index), FALSE); }

bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

int LayoutY(const char* key) {
    int y = 0;
    gui_res_rect(kSection, key, nullptr, &y, nullptr, nullptr);
    return y;
}

// The direction goes to the camera whenever it changes.
void SendDirection(int direction) {
    if (g_ptz_mouse.direction == direction) return;
    g_ptz_mouse.direction = direction;
    gui_output_ctx_select(g_CurOutput);
    (void)sc_ptz_direction(g_ptz_camera, direction, g_ptz_speed);
}

// ---- creation ----------------------------------------------------------------

void CreateControls(HWND hwnd) {
    for (const ButtonRow& b : kButtons)
        gui_ptz_picture_button(hwnd, kSection, b.key, b.id, b.style, 0, &g_ptzwin_bitmaps[b.normal],
                               &g_ptzwin_bitmaps[b.hilite]);
    gui_create_keyed_ctrl(hwnd, kSection, "ptz_preview_presetresult", "static", kResultStyle, 0, PTZWIN_PRESETRESULT);
    for (const SheetRow& s : kSheets) {
        CtrlResInfo* info = nullptr;
        if (!GetCtrlResInfo(kSection, s.key, &info)) continue;
        const HWND sheet = mg_CreateWindowEx("propsheet", info->caption ? info->caption : "", kSheetStyle, 0, s.id,
                                             info->x, info->y, info->w, info->h, hwnd, 0);
        if (!gui_ptz_valid(sheet)) continue;
        DialogTemplate page{};
        page.caption = "";
        page.dwAddData = reinterpret_cast<DWORD_PTR>(hwnd);
        mg_SendMessage(sheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&page), reinterpret_cast<LPARAM>(s.proc));
        mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
        if (s.id == PTZWIN_POINTSET_SHEET) mg_ShowWindow(sheet, MG_SW_HIDE);
    }
}

// The button's pictures and caption change while it is hidden, so that it
// repaints once in its new look.
void Relook(HWND button, Pictures normal, Pictures hilite, const char* captionKey) {
    if (!gui_ptz_valid(button)) return;
    mg_ShowWindow(button, MG_SW_HIDE);
    gui_ptz_set_looks(button, &g_ptzwin_bitmaps[normal], &g_ptzwin_bitmaps[hilite]);
    mg_SetWindowText(button, gui_res_caption(kSection, captionKey));
    mg_ShowWindow(button, MG_SW_SHOW);
}

void VoiceLook(HWND hwnd, int off) {
    const HWND voice = gui_ptz_child(hwnd, PTZWIN_VOICE);
    if (off)
        Relook(voice, kVoiceOff, kVoiceOffHi, "ptz_preview_voice_off");
    else
        Relook(voice, kVoiceOn, kVoiceOnHi, "ptz_preview_voice_on");
}

// The point set's top follows the preset button's.
void PlacePointSet(HWND hwnd) {
    const HWND sheet = gui_ptz_child(hwnd, PTZWIN_POINTSET_SHEET);
    const HWND preset = gui_ptz_child(hwnd, PTZWIN_PRESET);
    if (!gui_ptz_valid(sheet) || !gui_ptz_valid(preset)) return;
    const Rect r = gui_ptz_rect_of(sheet), p = gui_ptz_rect_of(preset);
    mg_MoveWindow(sheet, r.left, p.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void OnInit(HWND hwnd, int camera) {
    g_ptzwin_hwnd = hwnd;
    g_ptz_camera = camera;
    g_ptz_speed = 4;
    SetWindowBkColor(hwnd, SysPixelIndex[0]);
    g_ptz_voice = 1;
    g_ptz_mouse.direction_drag = 0;
    g_ptz_mouse.mode = PTZ_MODE_DRAG;
    gui_ptzwin_gesture_reset();
    // The camera's bounds come first: the pages fill their lists from them.
    PtzAbility ability{};
    gui_output_ctx_select(g_CurOutput);
    if (sc_get_ptz_abi(camera, &ability) != 0) ability = PtzAbility{-1, -1, -1};
    g_ptz_ability = ability;
    gui_load_sheet_bitmaps(kSection, kBitmapKeys, PTZ_BITMAPS, g_ptzwin_bitmaps);
    int gap = 0, w = 0, h = 0;
    if (gui_res_rect(kSection, "ptzwin_preset_pic", &gap, nullptr, &w, &h)) {
        g_ptz_preset_gap = gap;
        g_ptz_preset_width = w;
        g_ptz_preset_height = h;
    } else {
        g_ptz_preset_gap = 10;
        g_ptz_preset_width = 236;
        g_ptz_preset_height = 136;
    }
    gui_sheet_modal_enter();
    CreateControls(hwnd);
    g_ptztip_hwnd = gui_ptztip_open(hwnd);
    mg_PostMessage(hwnd, MSG_PTZ_SHOWTIP, 0, 0);
    VoiceLook(hwnd, 1);
    g_ptz_voice = 1;
    const HWND presets = gui_ptz_child(hwnd, PTZWIN_PRESET_SHEET);
    if (gui_ptz_valid(presets)) mg_ShowWindow(presets, MG_SW_HIDE);
    PlacePointSet(hwnd);
}

// ---- gestures --------------------------------------------------------------------

// The point of a pointer message when it passes the gate: in the video
// area and on none of the window's own controls.
bool Gate(HWND hwnd, LPARAM lParam, int* x, int* y) {
    *x = gui_ptz_point_x(lParam);
    *y = gui_ptz_point_y(lParam);
    Rect area{};
    gui_ptzwin_video_area(&area);
    if (!Inside(area, *x, *y)) return false;
    for (int id : {PTZWIN_VOICE, PTZWIN_FOCUSADD, PTZWIN_FOCUSDUCE, PTZWIN_PRESET, PTZWIN_PRESETSHOW}) {
        const HWND c = gui_ptz_child(hwnd, id);
        if (gui_ptz_valid(c) && Inside(gui_ptz_rect_of(c), *x, *y)) return false;
    }
    for (int id : {PTZWIN_PRESET_SHEET, PTZWIN_POINTSET_SHEET}) {
        const HWND c = gui_ptz_child(hwnd, id);
        if (gui_ptz_shown(c) && Inside(gui_ptz_rect_of(c), *x, *y)) return false;
    }
    return true;
}

// A negative answer is the desktop's "no soft keyboard at all".
bool SoftKeyboardUp() { return GetIMEStatus(static_cast<int>(kSoftKeyboardUp)) > 0; }

void InvalidateArea(HWND hwnd) {
    Rect area{};
    gui_ptzwin_video_area(&area);
    mg_InvalidateRect(hwnd, &area, TRUE);
}

void OnPress(HWND hwnd, LPARAM lParam) {
    int x, y;
    if (!Gate(hwnd, lParam, &x, &y) || SoftKeyboardUp()) return;
    g_mouse_drag_flag = 1;
    switch (g_ptz_mouse.mode) {
    case PTZ_MODE_RECT:
        g_ptz_mouse.start_x = x;
        g_ptz_mouse.start_y = y;
        g_ptz_mouse.button_down = 1;
        break;
    case PTZ_MODE_DRAG:
        gui_ptzwin_gesture_reset();
        g_ptz_mouse.start_x = x;
        g_ptz_mouse.start_y = y;
        SetCursorTo(kCursorMove);
        g_ptz_mouse.button_down = 1;
        break;
    case PTZ_MODE_CLICK:
        g_ptz_mouse.button_down = 1;
        break;
    default:
        break;
    }
}

void OnRelease(HWND hwnd, LPARAM lParam);

void OnMove(HWND hwnd, LPARAM lParam) {
    int x, y;
    if (!Gate(hwnd, lParam, &x, &y)) return;
    PtzMouseState& m = g_ptz_mouse;
    if (m.mode == PTZ_MODE_DRAG) {
        if (m.button_down && (std::abs(x - m.start_x) >= PTZ_DRAG_STEP || std::abs(y - m.start_y) >= PTZ_DRAG_STEP)) {
            SendDirection(gui_ptz_drag_direction(m.start_x, m.start_y, x, y));
            m.direction_drag = 1;
        }
        return;
    }
    if (m.mode != PTZ_MODE_RECT || !m.button_down) return;
    if (!g_mouse_drag_flag) {
        // The button went up where this window did not see it.
        SetCursorTo(kCursorNormal);
        OnRelease(hwnd, lParam);
        m.button_down = 0;
        return;
    }
    m.last_x = x;
    m.last_y = y;
    if ((x & 1) || (y & 1)) return;
    Rect r{};
    if (m.start_x >= 0 && m.start_y >= 0 && m.end_x >= 0 && m.end_y >= 0) {
        r.left = std::min({m.start_x, m.end_x, x});
        r.top = std::min({m.start_y, m.end_y, y});
        r.right = std::max({m.start_x, m.end_x, x});
        r.bottom = std::max({m.start_y, m.end_y, y});
    } else {
        r = Rect{m.start_x, m.start_y, x, y};
        NormalizeRect(&r);
    }
    m.end_x = x;
    m.end_y = y;
    r = Rect{r.left - 8, r.top - 8, r.right + 8, r.bottom + 8};
    mg_InvalidateRect(hwnd, &r, TRUE);
}

void OnRelease(HWND hwnd, LPARAM lParam) {
    PtzMouseState& m = g_ptz_mouse;
    int x, y;
    if (!Gate(hwnd, lParam, &x, &y)) {
        // Also the end of a drag that left the video area: the camera stops.
        Rect area{};
        gui_ptzwin_video_area(&area);
        if (!Inside(area, x, y) && m.direction_drag) {
            SendDirection(PTZ_DIR_NONE);
            m.direction_drag = 0;
            m.button_down = 0;
        }
        return;
    }
    if (SoftKeyboardUp()) return;
    switch (m.mode) {
    case PTZ_MODE_RECT:
        if (!m.button_down) return;
        m.end_x = x;
        m.end_y = y;
        // Shorter than PTZ_CLICK_SIZE on either axis: a click at the point;
        // otherwise the rectangle. The device takes neither.
        if (std::abs(x - m.start_x) < PTZ_CLICK_SIZE || std::abs(y - m.start_y) < PTZ_CLICK_SIZE) {
            m.start_x = x;
            m.start_y = y;
        }
        m.start_x = m.start_y = m.end_x = m.end_y = -1;
        InvalidateArea(hwnd);
        SetCursorTo(kCursorZoom);
        m.button_down = 0;
        break;
    case PTZ_MODE_CLICK:
        m.start_x = x;
        m.start_y = y;
        m.button_down = 0;
        break;
    case PTZ_MODE_DRAG: {
        m.end_x = x;
        m.end_y = y;
        if (!m.direction_drag && x == m.start_x && y == m.start_y) {
            const Rect r{x, y, x + 100, y + 100};
            gui_frame_popup_open(&r, hwnd);
        } else if (m.direction_drag) {
            SendDirection(PTZ_DIR_NONE);
            m.direction_drag = 0;
        }
        SetCursorTo(kCursorNormal);
        m.button_down = 0;
        break;
    }
    default:
        break;
    }
}

void OnRightRelease(HWND hwnd) {
    if (g_ptz_mouse.mode == PTZ_MODE_DRAG) {
        SetCursorTo(kCursorNormal);
        g_ptz_mouse.mode = PTZ_MODE_DRAG;
        mg_SendMessage(hwnd, MSG_CLOSE, 0, 0);
        return;
    }
    g_ptz_mouse.start_x = g_ptz_mouse.start_y = g_ptz_mouse.end_x = g_ptz_mouse.end_y = 0;
    InvalidateArea(hwnd);
    g_ptz_mouse.mode = PTZ_MODE_DRAG;
    SetCursorTo(kCursorNormal);
}

void OnAutoRepeat(HWND hwnd, LPARAM lParam) {
    int x, y;
    if (!Gate(hwnd, lParam, &x, &y)) return;
    PtzMouseState& m = g_ptz_mouse;
    if (m.mode != PTZ_MODE_RECT || !m.button_down) return;
    m.end_x = m.last_x;
    m.end_y = m.last_y;
    Rect r{m.start_x, m.start_y, m.end_x, m.end_y};
    if (mg_IsRectEmpty(&r)) {
        Rect area{};
        gui_ptzwin_video_area(&area);
        PrevInvalidateRect(hwnd, &area, TRUE);
    }
}

void OnPaint(HWND hwnd) {
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    const PtzMouseState& m = g_ptz_mouse;
    if (m.mode == PTZ_MODE_RECT && m.start_x != m.end_x && m.start_y != m.end_y) {
        SetPenColor(hdc, SysPixelIndex[12]);
        Rectangle2(hdc, std::min(m.start_x, m.end_x), std::min(m.start_y, m.end_y), std::max(m.start_x, m.end_x),
                   std::max(m.start_y, m.end_y));
    }
    EndPaint(hwnd, hdc);
}

// ---- buttons, hints, keys --------------------------------------------------------

void OnCommand(HWND hwnd, int id, int code) {
    if (code != 0) return;
    switch (id) {
    case PTZWIN_PRESET:
        gui_ptzwin_pointset_show(hwnd);
        break;
    case PTZWIN_PRESETSHOW:
        gui_ptzwin_preset_toggle(hwnd);
        break;
    case PTZWIN_VOICE:
        VoiceLook(hwnd, !g_ptz_voice);
        g_ptz_voice = !g_ptz_voice;
        break;
    default:
        break;
    }
}

void OnResult(HWND hwnd, int result) {
    const Rect r = gui_ptz_rect_of(gui_ptz_child(hwnd, PTZWIN_PRESETRESULT));
    gui_hintbox_show(hwnd, &r, kSection, result == 0 ? "ptz_preview_presetresult" : "ptz_set_error", PTZ_HINT_TICKS);
}

void OnShowTip(HWND hwnd) {
    if (g_ptztip_off || !gui_ptz_valid(g_ptztip_hwnd)) return;
    mg_ShowWindow(g_ptztip_hwnd, MG_SW_SHOWRAISE);
    mg_SendMessage(hwnd, MSG_ENABLE, 0, 0);
}

bool KeyConsumed(int key) {
    switch (key) {
    case 103: case 105: case 106: case 108: case 147: case 152: case 153: case 154: case 157:
        return true;
    default:
        return (key >= 158 && key <= 176) || (key >= 180 && key <= 186) || (key >= 190 && key <= 193);
    }
}

// Answers 0 when the key ends here.
int OnKey(HWND hwnd, int key) {
    if (GetMsgBoxState()) return 0;
    if (key == 1) {
        mg_SendMessage(hwnd, MSG_CLOSE, 0, 0);
        return -1;
    }
    return KeyConsumed(key) ? 0 : -1;
}

// What goes with the window however it ends: the windows it hosts (while
// their host still stands), the recording flag, the preset page.
void Teardown() {
    if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
    if (g_framepopup_hwnd != HWND_INVALID) mg_SendMessage(g_framepopup_hwnd, MSG_CLOSE, 0, 0);
    if (gui_ptz_valid(g_ptztip_hwnd)) mg_SendMessage(g_ptztip_hwnd, MSG_CLOSE, 0, 0);
    g_ptztip_hwnd = HWND_INVALID;
    g_ptz_pattern_recording = 0;
    // Pictures that arrive later have no page to go to.
    gui_ptz_preset_forget_page();
}

void OnClose(HWND hwnd) {
    // A drag cut short by the close still stops the camera.
    if (g_ptz_mouse.direction != PTZ_DIR_NONE) SendDirection(PTZ_DIR_NONE);
    g_ptz_mouse.direction_drag = 0;
    g_ptz_mouse.button_down = 0;
    Teardown();
    mg_EndDialog(hwnd, 0);
    g_ptz_mouse.mode = PTZ_MODE_DRAG;
    SetCursorTo(kCursorNormal);
}

}  // namespace

// ---- the interface ----------------------------------------------------------------

int gui_ptz_drag_direction(int x0, int y0, int x, int y) {
    if (x == x0 && y == y0) return PTZ_DIR_NONE;
    if (x == x0) return y > y0 ? PTZ_DIR_DOWN : PTZ_DIR_UP;
    if (y == y0) return x > x0 ? PTZ_DIR_RIGHT : PTZ_DIR_LEFT;
    const float dx = std::fabs(static_cast<float>(x - x0)), dy = std::fabs(static_cast<float>(y - y0));
    const bool up = y < y0, left = x < x0;
    if (dy > dx * kAxisSlope) return up ? PTZ_DIR_UP : PTZ_DIR_DOWN;
    if (dx > dy * kAxisSlope) return left ? PTZ_DIR_LEFT : PTZ_DIR_RIGHT;
    if (left) return up ? PTZ_DIR_UPLEFT : PTZ_DIR_DOWNLEFT;
    return up ? PTZ_DIR_UPRIGHT : PTZ_DIR_DOWNRIGHT;
}

void gui_ptzwin_video_area(Rect* out) {
    if (!out) return;
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    const int W = screen.cx, H = screen.cy;
    int side = 0;
    gui_res_rect(kSection, "ptzwin_tab_sidebar", nullptr, nullptr, &side, nullptr);
    if (W <= 0) {
        *out = Rect{};
        return;
    }
    const int h = static_cast<int>(static_cast<int64_t>(H) * (W - side) / W);
    const int top = static_cast<int>((H - h) * 0.5);
    *out = Rect{0, top, W - side, top + h};
}

void gui_ptzwin_gesture_reset(void) {
    PtzMouseState& m = g_ptz_mouse;
    m.start_x = m.start_y = m.end_x = m.end_y = 0;
    m.button_down = 0;
    m.last_x = m.last_y = 0;
    m.direction = PTZ_DIR_NONE;
}

void gui_ptzwin_mode_rect(HWND ptzwin) {
    gui_ptzwin_gesture_reset();
    g_ptz_mouse.mode = PTZ_MODE_RECT;
    if (gui_ptz_shown(gui_ptz_child(ptzwin, PTZWIN_PRESET_SHEET))) gui_ptzwin_preset_toggle(ptzwin);
    SetCursorTo(kCursorZoom);
}

void gui_ptzwin_mode_click(HWND ptzwin) {
    (void)ptzwin;
    gui_ptzwin_gesture_reset();
    g_ptz_mouse.mode = PTZ_MODE_CLICK;
}

void gui_ptzwin_preset_toggle(HWND ptzwin) {
    const HWND presets = gui_ptz_child(ptzwin, PTZWIN_PRESET_SHEET);
    if (!gui_ptz_valid(presets)) return;
    const Rect sheet = gui_ptz_rect_of(presets);
    const int d = sheet.bottom - sheet.top;
    const bool shown = gui_ptz_shown(presets);
    if (shown) mg_ShowWindow(presets, MG_SW_HIDE);
    for (size_t i = 0; i < sizeof kMovers / sizeof kMovers[0]; i++) {
        const HWND c = gui_ptz_child(ptzwin, kMovers[i]);
        if (!gui_ptz_valid(c)) continue;
        const Rect r = gui_ptz_rect_of(c);
        const int y = LayoutY(kMoverKeys[i]) - (shown ? 0 : d);
        mg_MoveWindow(c, r.left, y, r.right - r.left, r.bottom - r.top, TRUE);
    }
    const HWND show = gui_ptz_child(ptzwin, PTZWIN_PRESETSHOW);
    if (shown) {
        Relook(show, kPresetShow, kPresetShowHi, "ptz_preview_presetshow");
    } else {
        mg_ShowWindow(presets, MG_SW_SHOW);
        if (gui_ptz_valid(show)) {
            gui_ptz_set_looks(show, &g_ptzwin_bitmaps[kPresetHide], &g_ptzwin_bitmaps[kPresetHideHi]);
            mg_SetWindowText(show, gui_res_caption(kSection, "ptz_preview_presethide"));
            mg_InvalidateRect(show, nullptr, TRUE);
        }
    }
    PlacePointSet(ptzwin);
}

void gui_ptzwin_pointset_show(HWND ptzwin) {
    const HWND sheet = gui_ptz_child(ptzwin, PTZWIN_POINTSET_SHEET);
    if (gui_ptz_valid(sheet)) mg_ShowWindow(sheet, MG_SW_SHOW);
    const HWND preset = gui_ptz_child(ptzwin, PTZWIN_PRESET);
    if (gui_ptz_valid(preset)) mg_ShowWindow(preset, MG_SW_HIDE);
}

void gui_ptzwin_pointset_hide(HWND ptzwin) {
    const HWND sheet = gui_ptz_child(ptzwin, PTZWIN_POINTSET_SHEET);
    if (gui_ptz_valid(sheet)) mg_ShowWindow(sheet, MG_SW_HIDE);
    const HWND preset = gui_ptz_child(ptzwin, PTZWIN_PRESET);
    if (gui_ptz_valid(preset)) mg_ShowWindow(preset, MG_SW_SHOW);
}

LRESULT gui_ptzwin_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_LBUTTONDOWN:
        if (!gui_ptz_valid(g_pointset_numbox) ||
            mg_SendMessage(g_pointset_numbox, COMBOBOX_CURSORINLIST, 0, lParam) != 1)
            OnPress(hwnd, lParam);
        break;
    case MSG_LBUTTONUP:
        OnRelease(hwnd, lParam);
        break;
    case MSG_MOUSEMOVE:
        OnMove(hwnd, lParam);
        break;
    case MSG_RBUTTONUP:
        OnRightRelease(hwnd);
        return 0;
    case MSG_WHEELBACK:
    case MSG_WHEELFORWARD:
        // The wheel only passes the gate: the device takes no zoom from it.
        if (!gui_ptz_valid(g_pointset_numbox) ||
            mg_SendMessage(g_pointset_numbox, COMBOBOX_CURSORINLIST, 0, lParam) != 1) {
            int x, y;
            if (Gate(hwnd, lParam, &x, &y)) (void)SoftKeyboardUp();
        }
        break;
    case MSG_KEYDOWN:
        if (OnKey(hwnd, static_cast<int>(wParam)) == 0) return 0;
        break;
    case MSG_DESTROY:
        Teardown();
        DestroyAllControls(hwnd);
        // The next window's strip starts empty: its pictures can go now.
        gui_ptz_preset_cache_free();
        if (g_ptzwin_hwnd == hwnd) g_ptzwin_hwnd = HWND_INVALID;
        gui_sheet_modal_leave();
        return 0;
    case MSG_CLOSE:
        OnClose(hwnd);
        return 0;
    case MSG_ERASEBKGND:
        gui_playback_fill_transparent(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), hwnd);
        return 0;
    case MSG_PAINT:
        OnPaint(hwnd);
        break;
    case MSG_COMMAND:
        OnCommand(hwnd, static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF));
        break;
    case MSG_INITDIALOG:
        OnInit(hwnd, static_cast<int>(lParam));
        break;
    case MSG_AUTOREPEAT:
        OnAutoRepeat(hwnd, lParam);
        break;
    case MSG_PTZ_SHOWTIP:
        OnShowTip(hwnd);
        break;
    case MSG_PTZ_NOTIFY:
        OnResult(hwnd, static_cast<int>(static_cast<intptr_t>(wParam)));
        break;
    default:
        break;
    }
    return DefaultDialogProc(hwnd, message, wParam, lParam);
}

int gui_ptzwin_open(HWND owner, int camera) {
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    DialogTemplate tmpl{};
    tmpl.dwStyle = 0;
    tmpl.dwExStyle = 0;
    tmpl.x = 0;
    tmpl.y = 0;
    tmpl.w = screen.cx;
    tmpl.h = screen.cy;
    tmpl.caption = "";
    mg_DialogBoxIndirectParam(&tmpl, owner, gui_ptzwin_proc, camera);
    return 0;
}
