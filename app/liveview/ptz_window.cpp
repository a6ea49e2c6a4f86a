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

#include "app/kit/app_messages.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/layout_keys.h"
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

using K = layout::ptzwin;
constexpr const char* kSection = K::SECTION;
constexpr float kAxisSlope = 3.732f;              // tan 75 degrees
constexpr int kCursorNormal = 0, kCursorZoom = 9, kCursorMove = 10;
constexpr WPARAM kSoftKeyboardUp = 6;

enum Pictures {
    kFocusAdd, kFocusAddHi, kFocusDuce, kFocusDuceHi, kPresetSet, kPresetSetHi, kPresetShow, kPresetShowHi,
    kPresetHide, kPresetHideHi, kVoiceOn, kVoiceOnHi, kVoiceOff, kVoiceOffHi,
};
const SheetPicture kBitmapKeys[PTZ_BITMAPS] = {
    K::ptzwin_prefocusadd_bmp,      K::ptzwin_prefocusadd_hi_bmp,      K::ptzwin_prefocusduce_bmp,
    K::ptzwin_prefocusduce_hi_bmp,  K::ptzwin_preset_set_bmp,          K::ptzwin_preset_set_hi_bmp,
    K::ptzwin_preset_show_bmp,      K::ptzwin_preset_show_hi_bmp,      K::ptzwin_preset_hide_bmp,
    K::ptzwin_preset_hide_hi_bmp,   K::ptzwin_preset_voice_on_bmp,     K::ptzwin_preset_voice_on_hi_bmp,
    K::ptzwin_preset_voice_off_bmp, K::ptzwin_preset_voice_off_hi_bmp,
};

// Picture buttons of their pictures' size: normal (also the additional
// data and the pressed look), highlighted.
constexpr SheetFaces Faces(Pictures normal) {
    return {static_cast<int8_t>(normal), static_cast<int8_t>(normal + 1), static_cast<int8_t>(normal)};
}
const SheetCtrl kRows[] = {
    {K::ptz_preview_voice_on, PTZWIN_VOICE, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN, Faces(kVoiceOn), {},
     PLACE_FACE_SIZE},
    {K::ptz_preview_focusadd, PTZWIN_FOCUSADD, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN,
     Faces(kFocusAdd), {}, PLACE_FACE_SIZE},
    {K::ptz_preview_focusduce, PTZWIN_FOCUSDUCE, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN,
     Faces(kFocusDuce), {}, PLACE_FACE_SIZE},
    {K::ptz_preview_preset, PTZWIN_PRESET, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN, Faces(kPresetSet), {},
     PLACE_FACE_SIZE},
    {K::ptz_preview_presetshow, PTZWIN_PRESETSHOW, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN,
     Faces(kPresetShow), {}, PLACE_FACE_SIZE},
    // Never shown: it places the result hint.
    {K::ptz_preview_presetresult, PTZWIN_PRESETRESULT, "static", ST_PLACE_HOLDER, EX_NONE},
    {K::ptzwin_tab_sidebar, PTZWIN_SIDEBAR_SHEET, "propsheet", ST_TABS, EX_NONE},
    {K::ptzwin_tab_preset, PTZWIN_PRESET_SHEET, "propsheet", ST_TABS, EX_NONE},
    {K::ptzwin_tab_pointset, PTZWIN_POINTSET_SHEET, "propsheet", ST_TABS, EX_NONE},
};

struct PageRow {
    int id;
    WNDPROC proc;
};
const PageRow kPages[] = {
    {PTZWIN_SIDEBAR_SHEET, gui_ptz_sidebar_proc},
    {PTZWIN_PRESET_SHEET, gui_ptz_preset_proc},
    {PTZWIN_POINTSET_SHEET, gui_ptz_pointset_proc},
};

// The controls that move with the preset strip.
constexpr int kMovers[] = {PTZWIN_FOCUSADD, PTZWIN_FOCUSDUCE, PTZWIN_PRESET, PTZWIN_PRESETSHOW, PTZWIN_PRESETRESULT};
constexpr SheetKey kMoverKeys[] = {K::ptz_preview_focusadd, K::ptz_preview_focusduce, K::ptz_preview_preset,
                                   K::ptz_preview_presetshow, K::ptz_preview_presetresult};

void SetCursorTo(int index) { SetCursorEx(GetSystemCursor(index), FALSE); }

bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

int LayoutY(const SheetKey& key) {
    int y = 0;
    gui_res_rect(key.section, key.name, nullptr, &y, nullptr, nullptr);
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

// Each sheet one page with an empty caption and the window as its
// additional data; the point set starts hidden.
void CreateControls(HWND hwnd) {
    for (const PageRow& p : kPages) {
        const HWND sheet = gui_sheet_ctrl(hwnd, p.id);
        if (!gui_window_valid(sheet)) continue;
        DialogTemplate page{};
        page.caption = "";
        page.dwAddData = reinterpret_cast<DWORD_PTR>(hwnd);
        mg_SendMessage(sheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&page), reinterpret_cast<LPARAM>(p.proc));
        mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
        if (p.id == PTZWIN_POINTSET_SHEET) mg_ShowWindow(sheet, MG_SW_HIDE);
    }
}

// The button's pictures and caption change while it is hidden, so that it
// repaints once in its new look.
void Relook(HWND button, Pictures normal, Pictures hilite, const SheetKey& caption) {
    if (!gui_window_valid(button)) return;
    mg_ShowWindow(button, MG_SW_HIDE);
    gui_ptz_set_looks(button, &g_ptzwin_bitmaps[normal], &g_ptzwin_bitmaps[hilite]);
    mg_SetWindowText(button, gui_res_caption(caption.section, caption.name));
    mg_ShowWindow(button, MG_SW_SHOW);
}

void VoiceLook(HWND hwnd, int off) {
    const HWND voice = gui_sheet_ctrl(hwnd, PTZWIN_VOICE);
    if (off)
        Relook(voice, kVoiceOff, kVoiceOffHi, K::ptz_preview_voice_off);
    else
        Relook(voice, kVoiceOn, kVoiceOnHi, K::ptz_preview_voice_on);
}

// The point set's top follows the preset button's.
void PlacePointSet(HWND hwnd) {
    const HWND sheet = gui_sheet_ctrl(hwnd, PTZWIN_POINTSET_SHEET);
    const HWND preset = gui_sheet_ctrl(hwnd, PTZWIN_PRESET);
    if (!gui_window_valid(sheet) || !gui_window_valid(preset)) return;
    const Rect r = gui_ptz_rect_of(sheet), p = gui_ptz_rect_of(preset);
    mg_MoveWindow(sheet, r.left, p.top, r.right - r.left, r.bottom - r.top, TRUE);
}

// Before the controls: the camera, the speed, the voice flag, the mouse
// tool, the camera's bounds (the pages fill their lists from them) and the
// preset pictures' size.
void OnOpen(HWND hwnd, int camera) {
    g_ptz_camera = camera;
    g_ptz_speed = 4;
    SetWindowBkColor(hwnd, gui_look_pixel(COLOR_VIDEO_KEY));
    g_ptz_voice = 1;
    g_ptz_mouse.direction_drag = 0;
    g_ptz_mouse.mode = PTZ_MODE_DRAG;
    gui_ptzwin_gesture_reset();
    PtzAbility ability{};
    gui_output_ctx_select(g_CurOutput);
    if (sc_get_ptz_abi(camera, &ability) != 0) ability = PtzAbility{-1, -1, -1};
    g_ptz_ability = ability;
    int gap = 0, w = 0, h = 0;
    if (gui_res_rect(kSection, K::ptzwin_preset_pic.name, &gap, nullptr, &w, &h)) {
        g_ptz_preset_gap = gap;
        g_ptz_preset_width = w;
        g_ptz_preset_height = h;
    } else {
        g_ptz_preset_gap = 10;
        g_ptz_preset_width = 236;
        g_ptz_preset_height = 136;
    }
}

// After the controls: the tip window (hidden; the queued message shows it
// once the dialog runs), the voice-off look, the preset strip hidden and
// the point set at the preset button.
void OnInit(HWND hwnd) {
    g_ptztip_hwnd = gui_ptztip_open(hwnd);
    mg_PostMessage(hwnd, MSG_PTZ_SHOWTIP, 0, 0);
    VoiceLook(hwnd, 1);
    g_ptz_voice = 1;
    gui_ctrl_show(hwnd, PTZWIN_PRESET_SHEET, false);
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
        const HWND c = gui_sheet_ctrl(hwnd, id);
        if (gui_window_valid(c) && Inside(gui_ptz_rect_of(c), *x, *y)) return false;
    }
    for (int id : {PTZWIN_PRESET_SHEET, PTZWIN_POINTSET_SHEET}) {
        const HWND c = gui_sheet_ctrl(hwnd, id);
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
        SetPenColor(hdc, gui_look_pixel(COLOR_RUBBER_BAND));
        Rectangle2(hdc, std::min(m.start_x, m.end_x), std::min(m.start_y, m.end_y), std::max(m.start_x, m.end_x),
                   std::max(m.start_y, m.end_y));
    }
    EndPaint(hwnd, hdc);
}

// ---- buttons, hints, keys --------------------------------------------------------

void OnPreset(HWND hwnd, int) { gui_ptzwin_pointset_show(hwnd); }
void OnPresetShow(HWND hwnd, int) { gui_ptzwin_preset_toggle(hwnd); }
void OnVoice(HWND hwnd, int) {
    VoiceLook(hwnd, !g_ptz_voice);
    g_ptz_voice = !g_ptz_voice;
}

// The focus buttons have nothing to do.
const SheetCommand kCommands[] = {
    {PTZWIN_PRESET, BUTTON_N_CLICKED, OnPreset},
    {PTZWIN_PRESETSHOW, BUTTON_N_CLICKED, OnPresetShow},
    {PTZWIN_VOICE, BUTTON_N_CLICKED, OnVoice},
};

void OnResult(HWND hwnd, int result) {
    const Rect r = gui_ptz_rect_of(gui_sheet_ctrl(hwnd, PTZWIN_PRESETRESULT));
    gui_hintbox_show(hwnd, &r, kSection, result == 0 ? K::ptz_preview_presetresult.name : K::ptz_set_error.name,
                     PTZ_HINT_TICKS);
}

void OnShowTip(HWND hwnd) {
    if (g_ptztip_off || !gui_window_valid(g_ptztip_hwnd)) return;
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
    // A control that has taken the keys (an open list of the preset page)
    // gets them all, Esc and the arrows too: it closes before the window.
    if (gui_focus_owns_keys(hwnd, key)) return -1;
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
    if (gui_window_valid(g_ptztip_hwnd)) mg_SendMessage(g_ptztip_hwnd, MSG_CLOSE, 0, 0);
    g_ptztip_hwnd = HWND_INVALID;
    g_ptz_pattern_recording = 0;
    // Pictures that arrive later have no page to go to.
    gui_ptz_preset_forget_page();
}

// The close steps before the dialog ends.
void OnClose(HWND) {
    // A drag cut short by the close still stops the camera.
    if (g_ptz_mouse.direction != PTZ_DIR_NONE) SendDirection(PTZ_DIR_NONE);
    g_ptz_mouse.direction_drag = 0;
    g_ptz_mouse.button_down = 0;
    Teardown();
    g_ptz_mouse.mode = PTZ_MODE_DRAG;
    SetCursorTo(kCursorNormal);
}

// However the window ends: what it hosts goes, and the next window's strip
// starts empty (its pictures can go now).
void OnGone(HWND) {
    Teardown();
    gui_ptz_preset_cache_free();
}

bool CursorInNumberList(LPARAM lParam) {
    return gui_window_valid(g_pointset_numbox) &&
           mg_SendMessage(g_pointset_numbox, COMBOBOX_CURSORINLIST, 0, lParam) == 1;
}

// The pointer, the keys, the paint and the window's own messages; all but
// the right release and a consumed key go on to the default as well.
LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    switch (message) {
    case MSG_LBUTTONDOWN:
        if (!CursorInNumberList(lParam)) OnPress(hwnd, lParam);
        break;
    case MSG_LBUTTONUP:
        OnRelease(hwnd, lParam);
        break;
    case MSG_MOUSEMOVE:
        OnMove(hwnd, lParam);
        break;
    case MSG_RBUTTONUP:
        OnRightRelease(hwnd);
        *handled = true;
        return 0;
    case MSG_WHEELBACK:
    case MSG_WHEELFORWARD:
        // The wheel only passes the gate: the device takes no zoom from it.
        if (!CursorInNumberList(lParam)) {
            int x, y;
            if (Gate(hwnd, lParam, &x, &y)) (void)SoftKeyboardUp();
        }
        break;
    case MSG_KEYDOWN:
        if (OnKey(hwnd, static_cast<int>(wParam)) == 0) {
            *handled = true;
            return 0;
        }
        break;
    case MSG_PAINT:
        OnPaint(hwnd);
        break;
    case MSG_INITDIALOG:
        OnOpen(hwnd, static_cast<int>(lParam));
        break;
    case MSG_AUTOREPEAT:
        OnAutoRepeat(hwnd, lParam);
        break;
    case MSG_PTZ_SHOWTIP:
        OnShowTip(hwnd);
        break;
    case MSG_PTZ_NOTIFY:
        OnResult(hwnd, static_cast<int>(wParam));
        break;
    default:
        break;
    }
    return 0;
}

const SheetDef kSheet = SheetDef(K::ptzwin_win, SHEET_MODAL, SHEET_FULL_SCREEN)
                            .styled(ST_BARE, EX_NONE)
                            .painted(BACK_VIDEO)
                            .slot(&g_ptzwin_hwnd)
                            .bitmaps(kBitmapKeys, g_ptzwin_bitmaps)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(CreateControls)
                            .on_init(OnInit)
                            .on_close(OnClose)
                            .on_release(OnGone)
                            .on_message(OnMessage);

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
    gui_res_rect(kSection, K::ptzwin_tab_sidebar.name, nullptr, nullptr, &side, nullptr);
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
    if (gui_ptz_shown(gui_sheet_ctrl(ptzwin, PTZWIN_PRESET_SHEET))) gui_ptzwin_preset_toggle(ptzwin);
    SetCursorTo(kCursorZoom);
}

void gui_ptzwin_mode_click(HWND ptzwin) {
    (void)ptzwin;
    gui_ptzwin_gesture_reset();
    g_ptz_mouse.mode = PTZ_MODE_CLICK;
}

void gui_ptzwin_preset_toggle(HWND ptzwin) {
    const HWND presets = gui_sheet_ctrl(ptzwin, PTZWIN_PRESET_SHEET);
    if (!gui_window_valid(presets)) return;
    const Rect sheet = gui_ptz_rect_of(presets);
    const int d = sheet.bottom - sheet.top;
    const bool shown = gui_ptz_shown(presets);
    if (shown) mg_ShowWindow(presets, MG_SW_HIDE);
    for (size_t i = 0; i < sizeof kMovers / sizeof kMovers[0]; i++) {
        const HWND c = gui_sheet_ctrl(ptzwin, kMovers[i]);
        if (!gui_window_valid(c)) continue;
        const Rect r = gui_ptz_rect_of(c);
        const int y = LayoutY(kMoverKeys[i]) - (shown ? 0 : d);
        mg_MoveWindow(c, r.left, y, r.right - r.left, r.bottom - r.top, TRUE);
    }
    const HWND show = gui_sheet_ctrl(ptzwin, PTZWIN_PRESETSHOW);
    if (shown) {
        Relook(show, kPresetShow, kPresetShowHi, K::ptz_preview_presetshow);
    } else {
        mg_ShowWindow(presets, MG_SW_SHOW);
        if (gui_window_valid(show)) {
            gui_ptz_set_looks(show, &g_ptzwin_bitmaps[kPresetHide], &g_ptzwin_bitmaps[kPresetHideHi]);
            mg_SetWindowText(show, gui_res_caption(kSection, K::ptz_preview_presethide.name));
            mg_InvalidateRect(show, nullptr, TRUE);
        }
    }
    PlacePointSet(ptzwin);
}

void gui_ptzwin_pointset_show(HWND ptzwin) {
    gui_ctrl_show(ptzwin, PTZWIN_POINTSET_SHEET, true);
    gui_ctrl_show(ptzwin, PTZWIN_PRESET, false);
}

void gui_ptzwin_pointset_hide(HWND ptzwin) {
    gui_ctrl_show(ptzwin, PTZWIN_POINTSET_SHEET, false);
    gui_ctrl_show(ptzwin, PTZWIN_PRESET, true);
}

LRESULT gui_ptzwin_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, hwnd, message, wParam, lParam);
}

int gui_ptzwin_open(HWND owner, int camera) {
    gui_sheet_open(kSheet, gui_ptzwin_proc, owner, camera);
    return 0;
}
