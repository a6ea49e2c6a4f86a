// The shutdown progress window.
#include "app/frame/shutdown_progress.h"

#include <string>

#include "app/frame/draw_helpers.h"
#include "app/frame/message_hints.h"
#include "app/frame/output_context.h"
#include "app/frame/resolution_confirm.h"
#include "app/frame/sheet_widgets.h"
#include "backend/board_support.h"
#include "backend/device_ability.h"
#include "dc.h"
#include "dialog.h"
#include "message.h"
#include "outputs.h"
#include "message_numbers.h"
#include "paint.h"
#include "timer.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"

int g_shutdownhint_mode;
PendingVout g_pending_vout;

namespace {

constexpr const char* kSection = "shutdownhint";
constexpr int kTextBytes = 128;
constexpr uint32_t kPoweroffTextBit = 0x100000;

const char* ModeKey(int mode) {
    return mode == SHUTDOWN_MODE_POWEROFF ? "shutdowning" : mode == SHUTDOWN_MODE_REBOOT ? "rebooting" : "uprebooting";
}

// Both outputs are busy with the shutdown and take no idle logout.
void OnInit(HWND window) {
    g_disp_switch_ok = 0;
    EnableSwitchDispDev(0);
    g_modal_level[gui_output_slot(g_MainOutput)]--;
    g_modal_level[gui_output_slot(g_AuxOutput)]--;
    gui_output_mode_set(g_MainOutput, SHUTDOWN_OUTPUT_MODE);
    gui_output_mode_set(g_AuxOutput, SHUTDOWN_OUTPUT_MODE);
    mg_SetTimer(window, SHUTDOWN_TIMER, 50);
}

void CreateText(HWND window) {
    gui_create_keyed_ctrl(window, kSection, "hint", "static", 0x48000000, 0xf00020, SHUTDOWN_TEXT);
    const std::string text = gui_caption_format("%s", {gui_res_caption(kSection, ModeKey(g_shutdownhint_mode))}, kTextBytes);
    mg_SetDlgItemText(window, SHUTDOWN_TEXT, text.c_str());
}

void OnTimer(HWND window) {
    g_pending_vout = PendingVout{};
    mg_KillTimer(window, SHUTDOWN_TIMER);
    if (g_shutdownhint_mode != SHUTDOWN_MODE_POWEROFF) return;
    const bool textBit = g_device_ability && (g_device_ability->feature_flags & kPoweroffTextBit);
    // A device that shows its own power-off state says nothing more unless
    // the text is asked for.
    if (sc_check_poweroff_abi() != 0 && !textBit) return;
    mg_SetDlgItemText(window, SHUTDOWN_TEXT, gui_res_caption(kSection, "poweroff"));
}

void OnErase(HWND window, HDC given, const Rect* clip) {
    gui_fill_client(given, clip, window, gui_screen_pixel(219, 220, 229));
}

}  // namespace

int gui_shutdownhint_open(HWND owner, int mode) {
    g_shutdownhint_mode = mode;
    DialogTemplate tmpl;
    gui_sheet_template(&tmpl, 0x38400000, 0x20f00000, kSection, "win_shutdownhint", SHEET_CENTRED);
    tmpl.caption = "";
    return mg_DialogBoxIndirectParam(&tmpl, owner, gui_shutdownhint_proc, 0);
}

LRESULT gui_shutdownhint_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_NCLBUTTONDBLCLK:
    case MSG_KEYDOWN:
        return 0;
    case MSG_DESTROY:
        DestroyAllControls(window);
        return 0;
    case MSG_CLOSE:
        mg_EndDialog(window, 0);
        return 0;
    case MSG_ERASEBKGND:
        OnErase(window, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_PAINT:
        EndPaint(window, mg_BeginPaint(window));
        return 0;
    case MSG_INITDIALOG:
        OnInit(window);
        CreateText(window);
        break;
    case MSG_TIMER:
        if (wParam == SHUTDOWN_TIMER) OnTimer(window);
        return 0;
    default:
        break;
    }
    return DefaultDialogProc(window, message, wParam, lParam);
}
