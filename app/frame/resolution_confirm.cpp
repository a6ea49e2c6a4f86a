// The resolution confirmation.
#include "app/frame/resolution_confirm.h"

#include <string>
#include <vector>

#include "app/frame/message_hints.h"
#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
#include "app/playback/dialog_background.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "dialog.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "timer.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

uint32_t g_prev_resolution[3];
int g_resolution_countdown;
int g_disp_switch_ok = 1;

namespace {

constexpr const char* kSection = "resolution";
constexpr int kConfirmMode = 1;
constexpr int kTextBytes = 1024;
constexpr int kShow = 256;

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

HWND g_open_sheet = HWND_INVALID;

// Outputs 2 and 3 share one resolution on this device.
bool SharedResolution() { return g_device_ability && (g_device_ability->display_flags & 1); }
bool HasOutput4() { return g_device_ability && g_device_ability->hdmi2_count != 0; }

// The resolution code of output 2, 3 or 4 in the configuration.
uint32_t& CodeOf(VoutCfg& cfg, int output) { return cfg.resolution[output - 1].code; }
uint32_t& PreviousOf(int output) { return g_prev_resolution[output - 2]; }

// The outputs whose codes move together with the main output's.
std::vector<int> OutputsOfMain(int main) {
    if (SharedResolution() && (main == 2 || main == 3)) return {3, 2};
    if (main == 2 || main == 3) return {main};
    return {};
}

void CreateControls(HWND sheet) {
    Rect client{};
    mg_GetClientRect(sheet, &client);
    const int y = client.bottom - gui_btn_offset_height();
    int x = 0, w = 0, h = 0;
    if (gui_res_rect(kSection, "ok", &x, nullptr, &w, &h))
        gui_pushbtn_primary_create(gui_res_caption(kSection, "ok"), h, sheet, RESOLUTION_OK, x, y, w);
    if (gui_res_rect(kSection, "cancel", &x, nullptr, &w, &h))
        gui_pushbtn_secondary_create(gui_res_caption(kSection, "cancel"), h, sheet, IDCANCEL, x, y, w);
    gui_create_keyed_ctrl(sheet, kSection, "resolution_hint", "static", 0x48000000, 0xf00020, 0);
    gui_create_keyed_ctrl(sheet, kSection, "resolution_restore", "static", 0x48000000, 0xf00000, RESOLUTION_COUNTDOWN);
}

void OnInit(HWND sheet) {
    g_open_sheet = sheet;
    g_disp_switch_ok = 0;
    EnableSwitchDispDev(0);
    gui_output_mode_set(g_MainOutput, kConfirmMode);
    g_modal_level[0]--;
    g_resolution_countdown = 0;
    mg_SetTimer(sheet, RESOLUTION_TIMER, 10);
}

void InitFocus(HWND sheet) {
    const HWND cancel = mg_GetDlgItem(sheet, IDCANCEL);
    if (Valid(cancel)) SetFocusChild(cancel);
    const HWND countdown = mg_GetDlgItem(sheet, RESOLUTION_COUNTDOWN);
    if (Valid(countdown)) mg_ShowWindow(countdown, MG_SW_HIDE);
}

void Keep(HWND sheet) {
    mg_KillTimer(sheet, RESOLUTION_TIMER);
    g_resolution_countdown = 0;
    gui_output_ctx_select(g_MainOutput);
    VoutCfg cfg{};
    sc_if_get_vout_cfg(&cfg);
    for (int output : OutputsOfMain(g_MainOutput)) PreviousOf(output) = CodeOf(cfg, output);
    if (HasOutput4()) PreviousOf(4) = CodeOf(cfg, 4);
    mg_SendMessage(sheet, MSG_CLOSE, 0, 1);
}

// The previous codes go back into the configuration, and to the back end:
// the outputs then show what they showed before the change.
void Restore(HWND sheet) {
    mg_KillTimer(sheet, RESOLUTION_TIMER);
    g_resolution_countdown = 0;
    const int main = g_MainOutput;
    gui_output_ctx_select(main);
    VoutCfg cfg{};
    sc_if_get_vout_cfg(&cfg);
    for (int output : OutputsOfMain(main)) {
        CodeOf(g_vout_cfg, output) = PreviousOf(output);
        CodeOf(cfg, output) = PreviousOf(output);
    }
    if (HasOutput4() && main == 4) {
        CodeOf(g_vout_cfg, 4) = PreviousOf(4);
        CodeOf(cfg, 4) = PreviousOf(4);
    }
    gui_output_ctx_select(main);
    sc_if_set_vout_cfg(&cfg);
    gui_output_ctx_select(main);
    sc_if_get_vout_cfg(&g_vout_cfg);
    gui_output_sizes_init();
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_REDRAW_TOP, 0, 0);
    mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
}

void OnTimer(HWND sheet) {
    if (g_resolution_countdown >= RESOLUTION_SECONDS) {
        Restore(sheet);
        return;
    }
    const HWND countdown = mg_GetDlgItem(sheet, RESOLUTION_COUNTDOWN);
    if (Valid(countdown)) mg_ShowWindow(countdown, kShow);
    const char* format = gui_res_caption_found(kSection, "resolution_restore");
    // Without its text the countdown would pass unseen: it waits for an answer.
    if (!format) return;
    const std::string text =
        gui_caption_format(format, {std::to_string(RESOLUTION_SECONDS - g_resolution_countdown)}, kTextBytes);
    mg_SetDlgItemText(sheet, RESOLUTION_COUNTDOWN, text.c_str());
    g_resolution_countdown++;
}

// The main output is free again however the sheet ends: closed, or ended
// with the window that owns it.
void OnDestroy(HWND sheet) {
    if (IsTimerInstalled(sheet, RESOLUTION_TIMER)) mg_KillTimer(sheet, RESOLUTION_TIMER);
    DestroyAllControls(sheet);
    if (g_open_sheet != sheet) return;
    g_open_sheet = HWND_INVALID;
    gui_output_mode_set(g_MainOutput, 0);
    g_disp_switch_ok = 1;
    EnableSwitchDispDev(1);
    g_modal_level[0]++;
}

}  // namespace

int gui_resolution_open(HWND owner) {
    DialogTemplate tmpl;
    gui_sheet_template(&tmpl, 0x38400000, 0x20f00000, kSection, "resolutionmenu_rect", SHEET_CENTRED);
    return mg_DialogBoxIndirectParam(&tmpl, owner, gui_resolution_proc, 0);
}

LRESULT gui_resolution_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_RBUTTONUP:
    case MSG_NCLBUTTONDBLCLK:
        return 0;
    case MSG_DESTROY:
        OnDestroy(sheet);
        return 0;
    case MSG_CLOSE:
        mg_EndDialog(sheet, static_cast<int>(lParam));
        return 0;
    case MSG_ERASEBKGND:
        gui_dialog_erase_bk(reinterpret_cast<const Rect*>(lParam), sheet, reinterpret_cast<HDC>(wParam));
        return 0;
    case MSG_COMMAND: {
        const int id = static_cast<int>(wParam & 0xFFFF);
        if (id == IDCANCEL) {
            Restore(sheet);
            return 0;
        }
        if (id == RESOLUTION_OK) Keep(sheet);
        break;
    }
    case MSG_INITDIALOG:
        OnInit(sheet);
        CreateControls(sheet);
        InitFocus(sheet);
        break;
    case MSG_TIMER:
        if (wParam == RESOLUTION_TIMER) OnTimer(sheet);
        break;
    default:
        break;
    }
    return DefaultDialogProc(sheet, message, wParam, lParam);
}
