// The restore defaults page and the display configuration a restart keeps.
#include "app/maintenance/restore_defaults.h"

#include "app/frame/main_window.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/systemmaintenance_page.h"
#include "backend/sc_interface.h"
#include "cursor.h"
#include "gui.h"
#include "outputs.h"

// Constant-initialised: the toolkit may ask before any constructor runs.
PendingVout& g_reboot_vout = g_pending_vout;

void MarkDefaultsRestore(const VoutCfg& cfg) {
    g_reboot_vout.cfg = cfg;
    g_reboot_vout.flag = 1;
}

void ClearDefaultsRestore(void) { g_reboot_vout = PendingVout{}; }

int gui_defaults_restore_pending(VoutCfg* saved) {
    if (!g_reboot_vout.flag) return 0;
    if (saved) *saved = g_reboot_vout.cfg;
    return 1;
}

namespace {

using K = layout::systemmaintenance_default;

constexpr int kBusyCursor = 12;
constexpr int kYes = 6;

const SheetCtrl kRows[] = {
    // Three ways to restore, none the page's one confirming action: each a
    // secondary button, its question asks before anything happens.
    {K::defaultpara, SYSDEFAULT_PARAMS, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
    {K::resettodefault, SYSDEFAULT_FACTORY, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
    {K::toinactivestat, SYSDEFAULT_INACTIVE, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
    {K::claimdefaultpara, SYSDEFAULT_PARAMS_NOTE, "static", ST_TEXT_NOFRAME, EX_FRAMED, LOOK_GREY_TEXT},
    {K::claimresetdefault, SYSDEFAULT_FACTORY_NOTE, "static", ST_TEXT_NOFRAME, EX_FRAMED, LOOK_GREY_TEXT},
    {K::claiminactivestat, SYSDEFAULT_INACTIVE_NOTE, "static", ST_TEXT_NOFRAME, EX_FRAMED, LOOK_GREY_TEXT},
};

void OnParams(HWND page, int) { gui_sysdefault_restore_params(g_MainOutput, page); }
void OnFactory(HWND page, int) { gui_sysdefault_restore_factory(g_MainOutput, page); }
void OnInactive(HWND page, int) { gui_sysdefault_to_inactive(g_MainOutput, page); }

const SheetCommand kCommands[] = {
    {SYSDEFAULT_PARAMS, NOTIFY_ANY, OnParams},
    {SYSDEFAULT_FACTORY, NOTIFY_ANY, OnFactory},
    {SYSDEFAULT_INACTIVE, NOTIFY_ANY, OnInactive},
};

bool Confirmed(HWND page, const SheetKey& question) {
    return gui_msgbox_ask_key(question.name, page, K::SECTION) == kYes;
}

// The request goes to the back end before the restart; a refused one says
// so and restarts nothing, for a restart would pretend the restore was done.
bool Requested(HWND page, int32_t kind) {
    if (sc_restore_config(kind) == 0) return true;
    SetCursorEx(GetSystemCursor(0), FALSE);
    g_power_key_down = 0;
    ClearDefaultsRestore();
    gui_msgbox_key(K::restorefailed.name, page, K::SECTION, BOX_INFO);
    return false;
}

void RestoreParameters(int output, HWND page, const SheetKey& question, int32_t kind) {
    if (!Confirmed(page, question)) return;  // a missing question: -1, nothing
    SetCursorEx(GetSystemCursor(kBusyCursor), FALSE);
    g_power_key_down = 1;
    g_reboot_vout.flag = 1;
    gui_output_ctx_select(output);
    VoutCfg vout{};
    sc_if_get_vout_cfg(&vout);
    g_reboot_vout.cfg = vout;
    gui_output_ctx_select(output);
    if (!Requested(page, kind)) return;
    gui_shutdownhint_open(page, SHUTDOWN_MODE_REBOOT);
}

}  // namespace

const SheetDef g_sysdefault_sheet = SheetDef(layout::systemmaintenancewin::treeview_default, SHEET_PAGE, SHEET_AT_LAYOUT)
                                        .painted(BACK_PAGE)
                                        .page_keys()
                                        .rows(kRows)
                                        .commands(kCommands);

LRESULT gui_sysdefault_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_sysdefault_sheet, page, message, wParam, lParam);
}

void gui_sysdefault_restore_params(int output, HWND page) {
    RestoreParameters(output, page, K::continue_def, RESTORE_DEFAULT_PARAMS);
}

void gui_sysdefault_restore_factory(int output, HWND page) {
    RestoreParameters(output, page, K::continue_fac, RESTORE_FACTORY);
}

void gui_sysdefault_to_inactive(int output, HWND page) {
    gui_output_ctx_select(output);
    // A device whose users cannot be read cannot be reset to them: nothing at all.
    if (sc_if_get_user_cfg(&g_user_table) == -1) return;
    if (!Confirmed(page, K::continue_act)) return;
    SetCursorEx(GetSystemCursor(kBusyCursor), FALSE);
    g_power_key_down = 1;
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(&g_user_table);
    if (!Requested(page, RESTORE_INACTIVE)) return;
    gui_shutdownhint_open(page, SHUTDOWN_MODE_REBOOT);
}
