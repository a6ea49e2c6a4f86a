// The one-touch configuration dialog, its progress window and its worker.
#include "app/storage/raid_onetouch_dialog.h"

#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "app/kit/message_hints.h"
#include "app/kit/op_result.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/search/format_dialog.h"
#include "app/storage/layout_keys.h"
#include "backend/sc_interface.h"
#include "cursor.h"
#include "dialog.h"
#include "gui.h"
#include "message.h"
#include "message_numbers.h"
#include "progressbar.h"
#include "window.h"

char g_onetouch_array_name[17];
HWND g_onecfging_win = HWND_INVALID;

namespace {

using K = layout::array_onecfg;
using P = layout::array_onecfging;

constexpr int kBusyCursor = 12;
constexpr size_t kNameCopy = 12;  // bytes of the typed name the request takes

// ---- what the window and its worker share ---------------------------------------------
// The window sets the name and the window before the worker starts; the
// worker stores the result, then says it is done. The window reads the
// result only after joining the worker.
struct OnetouchRun {
    std::atomic<bool> done{false};
    std::atomic<HWND> window{HWND_INVALID};
    pthread_t thread{};
    bool joinable = false;  // GUI thread only
};
OnetouchRun g_run;

// The program may end while a run is shown: its worker is joined first.
struct JoinAtExit {
    ~JoinAtExit() { gui_array_onecfging_join(); }
} g_join_at_exit;

void* gui_pthread_array_onetouching(void*) {
    char name[257];
    std::snprintf(name, sizeof name, "%s", "gui_pthread_array_onetouching");
    g_op_result = sc_raid_onetouch_create(g_onetouch_array_name);
    g_run.done.store(true);
    mg_SendNotifyMessage(g_run.window.load(), MSG_ONETOUCH_DONE, 0, 0);
    return nullptr;
}

// ---- the progress window ------------------------------------------------------------------
const SheetCtrl kProgressRows[] = {
    {P::configuring, ONECFGING_TEXT, "static", ST_TEXT, EX_NONE},
    {P::prog, ONECFGING_PROG, "progressbar", ST_CHILD, EX_NONE},
};

void RestoreBracket() {
    g_power_key_down = 0;
    g_dispdev_switch_allowed = 1;
    g_dispdev_switch_enabled = 1;
    SetCursorEx(GetSystemCursor(0), FALSE);
}

void gui_array_onecfging_on_timer(HWND window, int) {
    gui_ctrl_send(window, ONECFGING_PROG, PROGRESSBAR_SETPOS, static_cast<WPARAM>(-1), 0);
}

const SheetTimer kTimers[] = {{ONECFGING_TIMER, 5, gui_array_onecfging_on_timer, false}};

void gui_array_onecfging_start(HWND window);

void gui_array_onecfging_on_init(HWND window) {
    g_onecfging_win = window;
    // No moving to another output and no power key while the controller builds.
    g_dispdev_switch_allowed = 0;
    g_dispdev_switch_enabled = 0;
    g_power_key_down = 1;
    gui_ctrl_send(window, ONECFGING_PROG, PROGRESSBAR_SETRANGE, 0, 100);
    gui_ctrl_send(window, ONECFGING_PROG, PROGRESSBAR_SETPOS, 0, 0);
    SetCursorEx(GetSystemCursor(kBusyCursor), FALSE);
    gui_array_onecfging_start(window);
}

// The window closes once the worker is done; the worker is joined here.
LRESULT gui_array_onecfging_on_close(HWND window, WPARAM, LPARAM) {
    if (!g_run.done.load()) return 0;
    gui_array_onecfging_join();
    gui_sheet_timer_stop(window, ONECFGING_TIMER);
    g_onecfging_win = HWND_INVALID;
    RestoreBracket();
    mg_EndDialog(window, 0);
    return 0;
}

LRESULT gui_array_onecfging_on_done(HWND window, WPARAM, LPARAM) {
    mg_SendMessage(window, MSG_CLOSE, 0, 0);
    return 0;
}

// Ended without its close (its owner went first): the bracket is undone
// all the same; the worker is joined at the next run or the program's end.
void gui_array_onecfging_on_release(HWND window) {
    if (g_onecfging_win != window) return;
    g_onecfging_win = HWND_INVALID;
    RestoreBracket();
}

const SheetMessage kProgressMessages[] = {{MSG_CLOSE, gui_array_onecfging_on_close},
                                          {MSG_ONETOUCH_DONE, gui_array_onecfging_on_done}};

const SheetDef kProgressSheet = SheetDef(P::win_array_onecfging, SHEET_MODAL, SHEET_CENTRED)
                                    .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                                    .painted(BACK_DIALOG)
                                    .rows(kProgressRows)
                                    .timers(kTimers)
                                    .on_init(gui_array_onecfging_on_init)
                                    .on_release(gui_array_onecfging_on_release)
                                    .messages(kProgressMessages)
                                    .ignores(IGNORE_CAPTION_DOUBLE_CLICK);

LRESULT gui_array_onecfging_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kProgressSheet, window, message, wParam, lParam);
}

void gui_array_onecfging_start(HWND window) {
    gui_sheet_timer_start(kProgressSheet, window, ONECFGING_TIMER);
    // A worker whose window went with its owner has ended or is ending.
    gui_array_onecfging_join();
    g_op_result = -1;
    g_run.done.store(false);
    g_run.window.store(window);
    const int err = pthread_create(&g_run.thread, nullptr, gui_pthread_array_onetouching, nullptr);
    if (err != 0) {
        // Nothing will run: the result stays a failure and the window closes.
        std::printf("pthreadSpawn gui_pthread_array_onetouching TASK FAILED!!!!!\n");
        g_run.done.store(true);
        mg_SendNotifyMessage(window, MSG_ONETOUCH_DONE, 0, 0);
        return;
    }
    g_run.joinable = true;
}

// ---- the one-touch dialog ------------------------------------------------------------------
struct OnetouchName {
    char name[kNameCopy];  // 11 characters and the end
};
OnetouchName g_name_form;

const SheetCtrl kRows[] = {
    gui_labelled_row(K::arrayname_title, ONECFG_NAME_TITLE, {K::arrayname, ONECFG_NAME, "sledit", ST_EDIT, EX_FRAMED}),
    {K::ok, ONECFG_OK, "button", ST_PUSH_FIT, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, ONECFG_CANCEL, "button", ST_PUSH_FIT, EX_PUSH, LOOK_PUSH_SECONDARY},
};
const SheetBinding kFields[] = {
    {ONECFG_NAME, SHEET_FIELD(OnetouchName, name), SHOW_TEXT, {0, ONECFG_NAME_MAX}, K::arrayname_title},
};

void gui_array_onecfg_on_init(HWND dlg) {
    g_op_result = -1;
    gui_ctrl_focus(dlg, ONECFG_CANCEL);
}

void gui_array_onecfg_on_ok(HWND dlg, int) {
    if (gui_sheet_apply(dlg) != 0) return;
    std::memset(g_onetouch_array_name, 0, sizeof g_onetouch_array_name);
    std::memcpy(g_onetouch_array_name, g_name_form.name, kNameCopy);
    g_onetouch_array_name[kNameCopy - 1] = '\0';
    gui_array_onecfging_open(dlg);
    if (g_op_result != 0) gui_raid_err_msgbox(dlg, g_op_result);
    else gui_msgbox_key("onetouchcfg_ok", dlg, K::SECTION, BOX_INFO);
    mg_SendMessage(dlg, MSG_CLOSE, 0, 0);
}

const SheetCommand kCommands[] = {
    {ONECFG_OK, NOTIFY_ANY, gui_array_onecfg_on_ok},
    {ONECFG_CANCEL, NOTIFY_ANY, gui_sheet_close},
};

const SheetDef kSheet = SheetDef(K::win_array_onecfg, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .bindings(kFields)
                            .form_record(&g_name_form, nullptr, nullptr)
                            .commands(kCommands)
                            .on_init(gui_array_onecfg_on_init);

LRESULT gui_array_onecfg_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

}  // namespace

int gui_array_onecfg_open(HWND owner) {
    g_name_form = OnetouchName{};
    gui_sheet_open(kSheet, gui_array_onecfg_proc, owner);
    return 0;
}

int gui_array_onecfging_open(HWND owner) {
    gui_sheet_open(kProgressSheet, gui_array_onecfging_proc, owner);
    return 0;
}

void gui_array_onecfging_join(void) {
    if (!g_run.joinable) return;
    pthread_join(g_run.thread, nullptr);
    g_run.joinable = false;
}
