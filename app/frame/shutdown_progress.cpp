// The shutdown progress window.
#include "app/frame/shutdown_progress.h"

#include <string>

#include "app/frame/layout_keys.h"
#include "app/frame/resolution_confirm.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/board_support.h"
#include "backend/device_ability.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "video_layer.h"
#include "window.h"

int g_shutdownhint_mode;
PendingVout g_pending_vout;

namespace {

using K = layout::shutdownhint;

constexpr int kTextBytes = 128;
constexpr int kTimerTicks = 50;  // 100-ms steps: 5 s
constexpr uint32_t kPoweroffTextBit = 0x100000;

const char* ModeKey(int mode) {
    return mode == SHUTDOWN_MODE_POWEROFF  ? K::shutdowning.name
           : mode == SHUTDOWN_MODE_REBOOT ? K::rebooting.name
                                          : K::uprebooting.name;
}

const SheetCtrl kRows[] = {
    {K::hint, SHUTDOWN_TEXT, "static", ST_TEXT, EX_FRAMED},
};

const SheetTimer kTimers[] = {
    {SHUTDOWN_TIMER, kTimerTicks, gui_shutdownhint_on_timer},
};

// The text tells what is happening.
void ShowModeText(HWND window) {
    const std::string text =
        gui_caption_format("%s", {gui_res_caption(K::SECTION, ModeKey(g_shutdownhint_mode))}, kTextBytes);
    gui_ctrl_set_text(window, SHUTDOWN_TEXT, text.c_str());
}


void BeforeRows(HWND window, LPARAM) { gui_shutdownhint_on_init(window); }

// However the window ends, the display configuration kept for the restart goes.
void Release(HWND) { g_pending_vout = PendingVout{}; }

// It takes both outputs itself (and never gives them back): the kit's
// modal level is for sheets that end.
const SheetDef kSheet = SheetDef(K::win_shutdownhint, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .modal_level(false)
                            .rows(kRows)
                            .timers(kTimers)
                            .on_init(ShowModeText)
                            .on_release(Release)
                            .painted_fill(COLOR_BUSY_PANEL)
                            .before_rows(BeforeRows)
                            .ignores(IGNORE_CAPTION_DOUBLE_CLICK | IGNORE_KEYS);  // the device is going down

}  // namespace

// Both outputs are busy with the shutdown and take no idle logout.
void gui_shutdownhint_on_init(HWND) {
    g_disp_switch_ok = 0;
    EnableSwitchDispDev(0);
    gui_modal_level_lower(g_MainOutput);
    gui_modal_level_lower(g_AuxOutput);
    gui_output_mode_set(g_MainOutput, SHUTDOWN_OUTPUT_MODE);
    gui_output_mode_set(g_AuxOutput, SHUTDOWN_OUTPUT_MODE);
}

void gui_shutdownhint_on_timer(HWND window, int) {
    g_pending_vout = PendingVout{};
    gui_sheet_timer_stop(window, SHUTDOWN_TIMER);
    if (g_shutdownhint_mode != SHUTDOWN_MODE_POWEROFF) return;
    const bool textBit = g_device_ability && (g_device_ability->feature_flags & kPoweroffTextBit);
    // A device that shows its own power-off state says nothing more unless
    // the text is asked for.
    if (sc_check_poweroff_abi() != 0 && !textBit) return;
    gui_ctrl_set_text(window, SHUTDOWN_TEXT, gui_res_caption(K::SECTION, K::poweroff.name));
}

int gui_shutdownhint_open(HWND owner, int mode) {
    g_shutdownhint_mode = mode;
    return gui_sheet_open(kSheet, gui_shutdownhint_proc, owner);
}

LRESULT gui_shutdownhint_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, window, message, wParam, lParam);
}
