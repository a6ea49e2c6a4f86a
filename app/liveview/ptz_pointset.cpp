// The preset point set of the PTZ window.
#include "app/liveview/ptz_pointset.h"

#include <cstdio>
#include <string>

#include "app/frame/app_messages.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/message_hints.h"
#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
#include "app/liveview/ptz_presets.h"
#include "app/liveview/ptz_shared.h"
#include "app/liveview/ptz_window.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "edit.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "window.h"
#include "window_attributes.h"

HWND g_pointset_numbox = HWND_INVALID;

namespace {

constexpr const char* kSection = "ptz_pointset";
constexpr DWORD kListStyle = 0x4800000bu;
constexpr DWORD kListExStyle = 0x00500000u;
constexpr DWORD kEditStyle = 0x48000000u;
constexpr DWORD kPushStyle = 0x48008000u;
constexpr DWORD kPushExStyle = 0x00500000u;

HWND PtzWindowOf(HWND page) {
    const HWND sheet = mg_GetParent(page);
    return gui_ptz_valid(sheet) ? mg_GetParent(sheet) : HWND_INVALID;
}

int PresetMax() { return g_ptz_ability.preset_max < PTZPOINT_LIST_MAX ? g_ptz_ability.preset_max : PTZPOINT_LIST_MAX; }

void OnCreate(HWND page) {
    const HWND list = gui_create_keyed_ctrl(page, kSection, "ptz_preview_presetno", "combobox", kListStyle,
                                            kListExStyle, PTZPOINT_NUMBER);
    const HWND name = gui_create_keyed_ctrl(page, kSection, "ptz_preview_presetname", "sledit", kEditStyle, 0,
                                            PTZPOINT_NAME);
    if (gui_ptz_valid(name)) {
        mg_SetWindowText(name, "");
        mg_SendMessage(name, SLEDIT_SETMAXLEN, PTZPOINT_NAME_MAX, 0);
    }
    gui_create_keyed_ctrl(page, kSection, "ptz_preview_presetcall", "button", kPushStyle, kPushExStyle, PTZPOINT_CALL);
    gui_create_keyed_ctrl(page, kSection, "ptz_preview_presetstore", "button", kPushStyle, kPushExStyle,
                          PTZPOINT_STORE);
    gui_create_keyed_ctrl(page, kSection, "ptz_preview_presetcancel", "button", kPushStyle, kPushExStyle,
                          PTZPOINT_CANCEL);
    g_pointset_numbox = list;
    if (!gui_ptz_valid(list)) return;
    mg_SetWindowText(list, "");
    mg_SendMessage(list, COMBOBOX_REMOVEALL, 0, 0);
    // The numbers the camera has; none when the device does not say.
    for (int n = 1; n <= PresetMax(); n++)
        mg_SendMessage(list, COMBOBOX_ADDITEM, static_cast<WPARAM>(n),
                       reinterpret_cast<LPARAM>(std::to_string(n).c_str()));
    mg_SendMessage(list, COMBOBOX_SETSELECTED, PresetMax() > 0 ? 1 : 0, 0);
}

// The chosen number when it lies in 1 .. the camera's presets; otherwise
// the range hint, the focus back on the list, and -1.
int ChosenNumber(HWND page) {
    const HWND list = gui_ptz_child(page, PTZPOINT_NUMBER);
    const int n = gui_ptz_valid(list) ? static_cast<int>(mg_SendMessage(list, COMBOBOX_GETSELECTED, 0, 0)) : -1;
    if (n >= 1 && n <= g_ptz_ability.preset_max) return n;
    gui_msgbox_range_hint(static_cast<uint32_t>(g_ptz_ability.preset_max), kSection, "ptz_preview_presetno", page, 1);
    if (gui_ptz_valid(list)) SetFocusChild(list);
    return -1;
}

void OnCall(HWND page) {
    const int n = ChosenNumber(page);
    if (n > 0) (void)gui_ptz_preset_call(n);
}

void OnStore(HWND page) {
    // Out of range the point set stays, so that the number can be put right.
    const int n = ChosenNumber(page);
    if (n <= 0) return;
    const HWND ptzwin = PtzWindowOf(page);
    gui_ptzwin_pointset_hide(ptzwin);
    char name[PTZPOINT_NAME_MAX + 1] = "";
    const HWND edit = gui_ptz_child(page, PTZPOINT_NAME);
    if (gui_ptz_valid(edit)) mg_GetWindowText(edit, name, sizeof name);
    if (!name[0]) std::snprintf(name, sizeof name, "Camera%dPreset%d", g_ptz_camera, n);
    gui_output_ctx_select(g_CurOutput);
    const int answer = sc_ptz_preset_store(g_ptz_camera, n, name);
    if (gui_ptz_valid(ptzwin)) mg_PostMessage(ptzwin, MSG_PTZ_NOTIFY, static_cast<WPARAM>(answer), 0);
}

}  // namespace

LRESULT gui_ptz_pointset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_KEYDOWN:
        if (wParam == 1) mg_SendMessage(mg_GetParent(page), MSG_CLOSE, 0, 0);
        break;
    case MSG_ERASEBKGND:
        gui_ptz_dark_erase_bk(page, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_INITPAGE:
        OnCreate(page);
        break;
    case MSG_DESTROY:
        g_pointset_numbox = HWND_INVALID;
        break;
    case MSG_COMMAND: {
        const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
        if (id == PTZPOINT_CALL) {
            OnCall(page);
        } else if (id == PTZPOINT_STORE && code == 0) {
            OnStore(page);
        } else if (id == PTZPOINT_CANCEL && code == 0) {
            gui_ptzwin_pointset_hide(PtzWindowOf(page));
        }
        break;
    }
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}
