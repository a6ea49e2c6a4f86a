// The resolution confirmation.
#include "app/frame/resolution_confirm.h"

#include <string>
#include <vector>

#include "app/frame/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "dialog.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

uint32_t g_prev_resolution[3];
int g_resolution_countdown;
int g_disp_switch_ok = 1;

namespace {

using K = layout::resolution;

constexpr int kConfirmMode = 1;
constexpr int kTextBytes = 1024;
constexpr int kTimerTicks = 10;  // 100-ms steps: every second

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

const SheetCtrl kRows[] = {
    {K::ok, RESOLUTION_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, IDCANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::resolution_hint, 0, "static", ST_TEXT, EX_FRAMED},
    {K::resolution_restore, RESOLUTION_COUNTDOWN, "static", ST_TEXT, EX_FRAME},
};

const SheetCommand kCommands[] = {
    {IDCANCEL, NOTIFY_ANY, gui_resolution_restore},
    {RESOLUTION_OK, NOTIFY_ANY, gui_resolution_keep},
};

const SheetTimer kTimers[] = {
    {RESOLUTION_TIMER, kTimerTicks, gui_resolution_on_timer},
};

// In this order: the state, the controls, the focus; the kit
// lowers the modal level and starts the countdown. The right button and a
// double click on the frame do nothing here.
void BeforeRows(HWND sheet, LPARAM) { gui_resolution_on_init(sheet); }


// The sheet gives the main output back however it ends: closed, or ended
// with the window that owns it.
const SheetDef kSheet = SheetDef(K::resolutionmenu_rect, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .painted(BACK_DIALOG)
                            .close_code_in_data()
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .timers(kTimers)
                            .create_controls(gui_resolution_create_controls)
                            .on_init(gui_resolution_init_focus)
                            .on_release(gui_resolution_on_close)
                            .before_rows(BeforeRows)
                            .ignores(IGNORE_RIGHT_CLICK | IGNORE_CAPTION_DOUBLE_CLICK);

}  // namespace

void gui_resolution_on_init(HWND) {
    g_disp_switch_ok = 0;
    EnableSwitchDispDev(0);
    gui_output_mode_set(g_MainOutput, kConfirmMode);
    g_resolution_countdown = 0;
}

void gui_resolution_create_controls(HWND sheet) { gui_sheet_create_rows(sheet); }

// The countdown text waits for its first second.
void gui_resolution_init_focus(HWND sheet) {
    gui_ctrl_focus(sheet, IDCANCEL);
    gui_ctrl_show(sheet, RESOLUTION_COUNTDOWN, false);
}

void gui_resolution_keep(HWND sheet, int) {
    gui_sheet_timer_stop(sheet, RESOLUTION_TIMER);
    g_resolution_countdown = 0;
    gui_output_ctx_select(g_MainOutput);
    VoutCfg cfg{};
    sc_if_get_vout_cfg(&cfg);
    // A shared resolution is kept for both outputs whichever is the main one.
    const std::vector<int> kept = SharedResolution() ? std::vector<int>{3, 2} : OutputsOfMain(g_MainOutput);
    for (int output : kept) PreviousOf(output) = CodeOf(cfg, output);
    if (HasOutput4()) PreviousOf(4) = CodeOf(cfg, 4);
    mg_SendMessage(sheet, MSG_CLOSE, 0, 1);
}

// The previous codes go back into the configuration, and to the back end:
// the outputs then show what they showed before the change.
void gui_resolution_restore(HWND sheet, int) {
    gui_sheet_timer_stop(sheet, RESOLUTION_TIMER);
    g_resolution_countdown = 0;
    const int main = g_MainOutput;
    gui_output_ctx_select(main);
    // The desktop thread reads the application's copy: it changes only
    // through VoutCfgStore.
    VoutCfg cfg{}, copy = g_vout_cfg;
    sc_if_get_vout_cfg(&cfg);
    for (int output : OutputsOfMain(main)) {
        CodeOf(copy, output) = PreviousOf(output);
        CodeOf(cfg, output) = PreviousOf(output);
    }
    if (HasOutput4() && main == 4) {
        CodeOf(copy, 4) = PreviousOf(4);
        CodeOf(cfg, 4) = PreviousOf(4);
    }
    VoutCfgStore(copy);
    gui_output_ctx_select(main);
    sc_if_set_vout_cfg(&cfg);
    gui_output_ctx_select(main);
    VoutCfg now{};
    sc_if_get_vout_cfg(&now);
    VoutCfgStore(now);
    gui_output_sizes_init();
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_REDRAW_TOP, 0, 0);
    mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
}

void gui_resolution_on_timer(HWND sheet, int) {
    if (g_resolution_countdown >= RESOLUTION_SECONDS) {
        gui_resolution_restore(sheet);
        return;
    }
    const HWND countdown = gui_sheet_ctrl(sheet, RESOLUTION_COUNTDOWN);
    if (gui_window_valid(countdown)) mg_ShowWindow(countdown, MG_SW_SHOWRAISE);
    const char* format = gui_res_caption_found(K::SECTION, K::resolution_restore.name);
    // Without its text the countdown would pass unseen: it waits for an answer.
    if (!format) return;
    const std::string text =
        gui_caption_format(format, {std::to_string(RESOLUTION_SECONDS - g_resolution_countdown)}, kTextBytes);
    gui_ctrl_set_text(sheet, RESOLUTION_COUNTDOWN, text.c_str());
    g_resolution_countdown++;
}

void gui_resolution_on_close(HWND) {
    gui_output_mode_set(g_MainOutput, 0);
    g_disp_switch_ok = 1;
    EnableSwitchDispDev(1);
}

int gui_resolution_open(HWND owner) { return gui_sheet_open(kSheet, gui_resolution_proc, owner); }

LRESULT gui_resolution_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, sheet, message, wParam, lParam);
}
