// The key point dialog.
#include "app/liveview/ptz_keypoint.h"

#include <string>

#include "app/frame/message_hints.h"
#include "app/frame/sheet_widgets.h"
#include "app/liveview/ptz_patrolset.h"
#include "app/liveview/ptz_shared.h"
#include "app/liveview/ptz_window.h"
#include "app/playback/dialog_background.h"
#include "app/storage/op_result.h"
#include "combobox.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr const char* kSection = "patrolkeypoint";
constexpr DWORD kListStyle = 0x4800000bu;
constexpr DWORD kListExStyle = 0x00f00000u;
constexpr int kPresetListMax = 255;  // a key point keeps its preset in a byte
constexpr int kSpeeds = 7;
constexpr int kDurations[] = {5, 10, 15, 20, 30, 45, 60};  // seconds at the preset

void Labelled(HWND dialog, const char* key, int id) {
    int x, y, w, h;
    if (!gui_res_rect(kSection, key, &x, &y, &w, &h)) return;
    const HWND list =
        gui_create_labeled_ctrl(w, kListExStyle, "combobox", gui_res_caption(kSection, key), kListStyle, id, x, y, h, dialog);
    (void)list;
}

void Add(HWND list, int value) {
    mg_SendMessage(list, COMBOBOX_ADDITEM, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(std::to_string(value).c_str()));
}

void OnInit(HWND dialog) {
    gui_sheet_modal_enter();
    g_op_result = -1;
    g_keypoint_cancelled = 0;
    Labelled(dialog, "preset", KEYPOINT_PRESET);
    Labelled(dialog, "patrol_speed", KEYPOINT_SPEED);
    Labelled(dialog, "duration", KEYPOINT_DURATION);
    Rect client{};
    mg_GetClientRect(dialog, &client);
    const int y = client.bottom - gui_btn_offset_height();
    int x, w, h;
    if (gui_res_rect(kSection, "apply", &x, nullptr, &w, &h))
        gui_pushbtn_primary_create(gui_res_caption(kSection, "apply"), h, dialog, KEYPOINT_APPLY, x, y, w);
    if (gui_res_rect(kSection, "cancel", &x, nullptr, &w, &h))
        gui_pushbtn_secondary_create(gui_res_caption(kSection, "cancel"), h, dialog, KEYPOINT_CANCEL, x, y, w);
    g_keypoint_camera = g_ptz_camera;

    const HWND preset = gui_ptz_child(dialog, KEYPOINT_PRESET);
    const HWND speed = gui_ptz_child(dialog, KEYPOINT_SPEED);
    const HWND duration = gui_ptz_child(dialog, KEYPOINT_DURATION);
    if (gui_ptz_valid(preset)) {
        mg_SendMessage(preset, COMBOBOX_REMOVEALL, 0, 0);
        const int presets = g_ptz_ability.preset_max < kPresetListMax ? g_ptz_ability.preset_max : kPresetListMax;
        for (int n = 1; n <= presets; n++) Add(preset, n);
    }
    if (gui_ptz_valid(speed)) {
        for (int s = 1; s <= kSpeeds; s++) Add(speed, s);
        mg_SendMessage(speed, MSG_ENABLE, 0, 0);
    }
    if (gui_ptz_valid(duration)) {
        for (int d : kDurations) Add(duration, d);
        mg_SendMessage(duration, MSG_ENABLE, 0, 0);
    }
    if (g_keypoint_camera >= 1 && g_keypoint_camera <= 16) {
        if (g_keypoint_mode == KEYPOINT_MODE_EDIT) {
            // Editing picks the point's preset; speed and duration stay as the lists are.
            const PatrolKeyPoint* k = gui_patrol_keypoint_get(g_patrolset_patrol, g_keypoint_camera, g_keypoint_row);
            if (gui_ptz_valid(preset))
                mg_SendMessage(preset, COMBOBOX_SETSELECTED, static_cast<WPARAM>(k ? k->preset : 0), 0);
        } else {
            // The first item of each list (selected by value).
            if (gui_ptz_valid(preset)) mg_SendMessage(preset, COMBOBOX_SETSELECTED, 1, 0);
            if (gui_ptz_valid(speed)) mg_SendMessage(speed, COMBOBOX_SETSELECTED, 1, 0);
            if (gui_ptz_valid(duration))
                mg_SendMessage(duration, COMBOBOX_SETSELECTED, static_cast<WPARAM>(kDurations[0]), 0);
        }
    }
    const HWND cancel = gui_ptz_child(dialog, KEYPOINT_CANCEL);
    if (gui_ptz_valid(cancel)) SetFocusChild(cancel);
}

int Selection(HWND dialog, int id) {
    const HWND list = gui_ptz_child(dialog, id);
    return gui_ptz_valid(list) ? static_cast<int>(mg_SendMessage(list, COMBOBOX_GETSELECTED, 0, 0)) : -1;
}

void OnApply(HWND dialog) {
    const int p = Selection(dialog, KEYPOINT_PRESET);
    const int point = g_keypoint_mode == KEYPOINT_MODE_EDIT ? g_keypoint_row : g_keypoint_count;
    if (p < 1 || p > g_ptz_ability.preset_max) {
        gui_msgbox_range_hint(static_cast<uint32_t>(g_ptz_ability.preset_max), kSection, "preset", dialog, 1);
        return;
    }
    PatrolKeyPoint* k = gui_patrol_keypoint_get(g_patrolset_patrol, g_keypoint_camera, point);
    if (k) {
        const int duration = Selection(dialog, KEYPOINT_DURATION), speed = Selection(dialog, KEYPOINT_SPEED);
        k->preset = static_cast<uint8_t>(p);
        // A list with nothing chosen (an edited point's) keeps what the point has.
        if (duration >= 0) k->duration = static_cast<uint8_t>(duration);
        if (speed >= 0) k->speed = static_cast<uint8_t>(speed);
        k->in_use = 1;
        if (g_keypoint_mode == KEYPOINT_MODE_ADD) g_keypoint_count += 1;
    }
    g_keypoint_cancelled = 0;
    mg_SendMessage(dialog, MSG_CLOSE, 0, 0);
}

}  // namespace

int gui_keypoint_open(HWND owner) {
    DialogTemplate tmpl;
    gui_sheet_template(&tmpl, 0x38400000u, 0x20f00000u, kSection, "win_patrolkeypoint", SHEET_CENTRED);
    return mg_DialogBoxIndirectParam(&tmpl, owner, gui_keypoint_proc, 0);
}

LRESULT gui_keypoint_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITDIALOG:
        OnInit(dialog);
        break;
    case MSG_DESTROY:
        DestroyAllControls(dialog);
        gui_sheet_modal_leave();
        return 0;
    case MSG_CLOSE:
        mg_EndDialog(dialog, 0);
        return 0;
    case MSG_ERASEBKGND:
        gui_dialog_erase_bk(reinterpret_cast<const Rect*>(lParam), dialog, reinterpret_cast<HDC>(wParam));
        return 0;
    case MSG_PAINT: {
        HDC hdc = mg_BeginPaint(dialog);
        if (hdc) EndPaint(dialog, hdc);
        break;
    }
    case MSG_COMMAND: {
        const int id = static_cast<int>(wParam & 0xFFFF);
        if (id == KEYPOINT_CANCEL) {
            g_keypoint_cancelled = 1;
            mg_SendMessage(dialog, MSG_CLOSE, 0, 0);
            return 0;
        }
        if (id == KEYPOINT_APPLY) {
            OnApply(dialog);
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return DefaultDialogProc(dialog, message, wParam, lParam);
}
