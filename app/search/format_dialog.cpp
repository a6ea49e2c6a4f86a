// The disk format dialog, the formatting progress window and its worker.
#include "app/search/format_dialog.h"

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/kit/dialog_background.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/search/device_file_lists.h"
#include "app/search/export_path_dialog.h"
#include "app/search/layout_keys.h"
#include "backend/sc_interface.h"
#include "cursor.h"
#include "dialog.h"
#include "gui.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "progressbar.h"
#include "outputs.h"
#include "window.h"
#include "window_attributes.h"

// A disk or device operation goes through three windows in turn: a warning dialog, a progress
// window and a result box. gui_format_open runs the first and, in the device and expand modes,
// calls the other two after OK. The progress window copies the request into g_run, starts a worker
// thread for the blocking back end calls and polls while it runs. The worker announces its end by
// storing FORMATING_DONE and then sending MSG_CLOSE; the close joins the thread, and only then are
// the outcomes read. The main output's modal level is lowered for the dialog and, after OK, stays
// lowered until the result box is gone.
int32_t g_format_mode = FORMAT_MODE_INIT;
HWND g_format_owner = HWND_INVALID;
FormatDiskList g_format_disklist;
int32_t g_format_part_expand;
int32_t g_export_partition;
FormatDiskList g_formating_disks;
int32_t g_formating_result;
int32_t g_formating_failed;

int32_t g_format_modal_lowered = 1;
int32_t g_dispdev_switch_allowed = 1;
int32_t g_dispdev_switch_enabled = 1;

namespace {

using K = layout::format;
using P = layout::formating;

constexpr int kBusyCursor = 12;
constexpr int kHintSize = 512;

// ---- what the window and its worker share --------------------------------------------
// The window fills everything but the atomics before the worker starts and
// reads the disks' outcomes only after joining it; the worker writes the
// state and index, the outcomes and the device's result.
struct FormatingRun {
    // Receives the worker's MSG_CLOSE when the run is over.
    HWND window = HWND_INVALID;
    HWND hint = HWND_INVALID;  // the static the worker writes its counter into
    int mode = FORMAT_MODE_INIT;
    // 1 when g_dvd_export_busy was set at the start; handed to sc_format_export_dev as it is.
    int erase = 0;
    // Non-zero makes a device run fail with -1 without calling the back end.
    int partition = 0;
    char caption[128] = {};    // the counter's caption
    // Holds a thread to join only while joinable is set.
    pthread_t thread{};
    bool joinable = false;     // GUI thread only
    // Good for one start: gui_formating_start clears it whether or not it was set.
    bool failNextStart = false;
};
FormatingRun g_run;
// What the run is at (FORMATING_*) and the disk it works on: written by the
// worker, read by the window's timer and close.
std::atomic<int32_t> g_formating_state{FORMATING_BUILT};
std::atomic<int32_t> g_formating_index{0};
// The progress window whose busy bracket is still to be undone. The close sets it to HWND_INVALID,
// which keeps the release from restoring a second time.
HWND g_formating_win = HWND_INVALID;
// The last percentage written into the hint of a device run; the text is rewritten only when it
// changes.
int32_t g_formating_progress;

// The program may end while a run is shown: its worker is joined first.
struct JoinAtExit {
    ~JoinAtExit() { gui_formating_join(); }
} g_join_at_exit;

// The thread's body. It works from the copies in g_run, not from the globals the callers set, so a
// change of g_format_mode during the run does not reach it. The disk modes leave one flag per
// disk, the device mode leaves g_formating_result and g_formating_failed.
void* gui_pthread_formatingwin(void*) {
    FormatingRun& run = g_run;
    const HWND window = run.window;
    g_formating_state.store(FORMATING_RUNNING);
    if (run.mode == FORMAT_MODE_INIT || run.mode == FORMAT_MODE_EXPAND) {
        const int count = static_cast<int>(g_formating_disks.count);
        for (int i = 0; i < count; i++) {
            g_formating_index.store(i);
            g_formating_disks.flag[i] = 1;
            char text[kHintSize];
            // The index counts from 0 and the text from 1: the first of three disks shows as
            // "1/3:" after the caption.
            std::snprintf(text, sizeof text, "%s %d/%d:", run.caption, i + 1, count);
            // Synchronous: the worker keeps pace with the window.
            mg_SendMessage(run.hint, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
            const uint32_t disk = g_formating_disks.disk[i];
            const int ret = run.mode == FORMAT_MODE_INIT ? sc_hd_init(disk) : sc_hd_expand(disk);
            std::printf(run.mode == FORMAT_MODE_INIT ? "[GUI]HDD*****[%d]**ret=0x%x********************\n"
                                                     : "[GUI]EXPAND*****[%d]**ret=0x%x********************\n",
                        i, static_cast<unsigned>(ret));
            // Only a return of 0 is a success. A failed disk does not stop the loop, the next one
            // is still tried.
            g_formating_disks.flag[i] = ret == 0 ? 1 : 0;
        }
    } else if (run.mode == FORMAT_MODE_DEVICE) {
        int ret;
        if (run.partition) {
            ret = -1;
            std::printf("[GUI]Partition****ret=0x%x************\n", static_cast<unsigned>(ret));
        } else {
            // Blocks until the device is finished; meanwhile the window's timer asks the back end
            // for the percentage.
            ret = sc_format_export_dev(run.erase);
            std::printf("[GUI]OTHERS******ret=0x%x************\n", static_cast<unsigned>(ret));
        }
        g_formating_result = ret;
        // A negative result or 1 is a failure, and the result box has its own text for 1. Another
        // positive value counts as success.
        g_formating_failed = ret < 0 || ret == 1 ? 1 : 0;
    }
    std::fflush(stdout);
    // Stored after the outcomes and before the message: gui_formating_on_close ignores a MSG_CLOSE
    // that finds another state, so in the reverse order the window could drop it and stay open.
    g_formating_state.store(FORMATING_DONE);
    // Sent without waiting for an answer, because the handler joins this very thread; a
    // synchronous send would leave each waiting for the other.
    mg_SendNotifyMessage(window, MSG_CLOSE, 0, 0);
    return nullptr;
}

// ---- the progress window ------------------------------------------------------------
const SheetCtrl kProgressRows[] = {
    gui_field(P::initing, FORMATING_HINT, "static", ST_TEXT, EX_TRANSPARENT),
    {P::prog, FORMATING_PROG, "progressbar", ST_CHILD, EX_NONE},
    {P::ok_cancel, FORMATING_BUTTON, "button", ST_PUSH_FIT & ~STYLE_VISIBLE, EX_PUSH, LOOK_PUSH_SECONDARY},
};

// The key of the caption that says what is being done; in the device mode it depends on whether
// g_dvd_export_busy is set.
const char* ModeHintKey() {
    switch (g_format_mode) {
        case FORMAT_MODE_INIT: return "initing";
        case FORMAT_MODE_DEVICE: return g_dvd_export_busy ? "formating_hint_erase" : "formating_hint_format";
        default: return "formating_hint_expand";
    }
}

// Undoes the power key, output switch and cursor settings of gui_formating_start. It sets fixed
// values and does not bring back earlier ones.
void RestoreBracket() {
    g_power_key_down = 0;
    g_dispdev_switch_allowed = 1;
    g_dispdev_switch_enabled = 1;
    SetCursorEx(GetSystemCursor(0), FALSE);
}

// Declared ahead because of a circle: the start needs kProgressSheet for its timer, and that sheet
// names gui_formating_on_init, which calls the start.
void gui_formating_start(HWND window);

// The bar runs from 0 to 100 and starts empty.
void gui_formating_create(HWND window) {
    gui_ctrl_send(window, FORMATING_PROG, PROGRESSBAR_SETRANGE, 0, 100);
    gui_ctrl_send(window, FORMATING_PROG, PROGRESSBAR_SETPOS, 0, 0);
}

// The state is reset before the start, since the new worker stores FORMATING_RUNNING by itself as
// soon as it runs.
void gui_formating_on_init(HWND window) {
    g_formating_win = window;
    g_formating_state.store(FORMATING_BUILT);
    g_formating_index.store(0);
    g_formating_progress = 0;
    gui_formating_start(window);
}

void gui_formating_on_timer(HWND window, int) {
    if (g_formating_state.load() != FORMATING_RUNNING) return;
    // The disk modes have no percentage: each tick passes position -1 and leaves the hint to the
    // worker.
    if (g_run.mode != FORMAT_MODE_DEVICE) {
        // The disk counter the worker writes is the progress shown.
        gui_ctrl_send(window, FORMATING_PROG, PROGRESSBAR_SETPOS, static_cast<WPARAM>(-1), 0);
        return;
    }
    int32_t percent = 0;
    gui_output_ctx_select(g_CurOutput);
    // A failed query leaves the bar and the hint as they are until the next tick.
    if (sc_get_format_progress(&percent) != 0) return;
    // The remembered value starts at 0, so the plain caption stays until the first other
    // percentage; 40 then shows as "40/100:" after the caption.
    if (percent != g_formating_progress) {
        g_formating_progress = percent;
        char text[kHintSize];
        std::snprintf(text, sizeof text, "%s %d/%d:", gui_res_caption(P::SECTION, ModeHintKey()), percent, 100);
        gui_ctrl_set_text(window, FORMATING_HINT, text);
    }
    gui_ctrl_send(window, FORMATING_PROG, PROGRESSBAR_SETPOS, static_cast<WPARAM>(percent), 0);
}

// The window closes only once the worker is done; the worker is joined here.
LRESULT gui_formating_on_close(HWND window, WPARAM, LPARAM) {
    if (g_formating_state.load() != FORMATING_DONE) return 0;
    // The wait is short, as the worker has at most its closing message left to send. After it the
    // outcomes can be read without a lock.
    gui_formating_join();
    g_formating_win = HWND_INVALID;
    gui_sheet_timer_stop(window, FORMATING_TIMER);
    RestoreBracket();
    mg_EndDialog(window, 0);
    return 0;
}

// Ended without its close (its owner went first): the bracket is undone
// all the same; the worker is joined at the next run or the program's end.
void gui_formating_on_release(HWND window) {
    // After a normal close the handle is already HWND_INVALID and nothing is left to undo.
    if (g_formating_win != window) return;
    g_formating_win = HWND_INVALID;
    RestoreBracket();
}

const SheetTimer kTimers[] = {{FORMATING_TIMER, 10, gui_formating_on_timer, false}};
const SheetMessage kProgressMessages[] = {{MSG_CLOSE, gui_formating_on_close},
};
const SheetCommand kProgressCommands[] = {{FORMATING_BUTTON, NOTIFY_ANY, gui_sheet_close}};

const SheetDef kProgressSheet = SheetDef(P::win_formating, SHEET_MODAL, SHEET_CENTRED)
                                    .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                                    .painted(BACK_DIALOG_FRAMED)
                                    .rows(kProgressRows)
                                    .commands(kProgressCommands)
                                    .timers(kTimers)
                                    .create_controls(gui_formating_create)
                                    .on_init(gui_formating_on_init)
                                    .on_release(gui_formating_on_release)
                                    .messages(kProgressMessages)
                                    .ignores(IGNORE_CAPTION_DOUBLE_CLICK);

LRESULT gui_formating_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kProgressSheet, window, message, wParam, lParam);
}

// Sets up the busy bracket, fills g_run and starts the worker. Success and failure both end in a
// MSG_CLOSE to the window, so the bracket is undone the same way.
void gui_formating_start(HWND window) {
    const char* caption = gui_res_caption(P::SECTION, ModeHintKey());
    gui_ctrl_set_text(window, FORMATING_HINT, caption);
    gui_sheet_timer_start(kProgressSheet, window, FORMATING_TIMER);
    SetCursorEx(GetSystemCursor(kBusyCursor), FALSE);
    // No moving to another output and no power key while the disks are busy.
    g_power_key_down = 1;
    g_dispdev_switch_allowed = 0;
    g_dispdev_switch_enabled = 0;

    // A worker whose window went with its owner has ended or is ending.
    gui_formating_join();
    FormatingRun& run = g_run;
    run.window = window;
    run.hint = gui_sheet_ctrl(window, FORMATING_HINT);
    run.mode = g_format_mode;
    run.erase = g_dvd_export_busy ? 1 : 0;
    run.partition = g_export_partition;
    std::snprintf(run.caption, sizeof run.caption, "%s", caption);
    // A copy, so the outcomes written into the flags leave the caller's g_format_disklist
    // untouched.
    g_formating_disks = g_format_disklist;
    // The worker and the result text index the arrays up to count, so a count of 200 is cut to
    // 129.
    if (g_formating_disks.count > FORMAT_DISKS_MAX) g_formating_disks.count = FORMAT_DISKS_MAX;
    g_formating_result = 0;
    g_formating_failed = 0;

    // Stands as the error when the thread creation is skipped on request.
    int err = EAGAIN;
    if (!run.failNextStart) err = pthread_create(&run.thread, nullptr, gui_pthread_formatingwin, nullptr);
    run.failNextStart = false;
    if (err != 0) {
        // Nothing will run: the window says so by its result and closes.
        std::printf("pthreadSpawn gui_pthread_formatingwin TASK FAILED!!!!!\n");
        // Every chosen disk is then listed as failed. For a device, the -1 below selects the
        // general error text, not the "not supported" one.
        for (uint32_t i = 0; i < g_formating_disks.count; i++) g_formating_disks.flag[i] = 0;
        g_formating_result = -1;
        g_formating_failed = 1;
        // Needed here too, or the close would be ignored. joinable is still false, so the close
        // joins nothing.
        g_formating_state.store(FORMATING_DONE);
        mg_SendNotifyMessage(window, MSG_CLOSE, 0, 0);
        return;
    }
    // The worker may already be done here, but its close message is handled by this same thread
    // after this function, so the close finds the flag set.
    run.joinable = true;
}

// ---- the format dialog ----------------------------------------------------------------
enum { kWarnPicture };
// In the order of the enum above: kWarnPicture is the index into this table and into
// g_format_pictures.
const SheetPicture kPictureKeys[] = {K::format_warn_bmp};
Bitmap g_format_pictures[1];

const SheetCtrl kRows[] = {
    {K::warn_bmp_pos, FORMAT_WARN_BMP, "static", ST_BITMAP, EX_TRANSPARENT, LOOK_PLAIN, {kWarnPicture}, {}, -1, true},
    {K::warn, FORMAT_WARN, "static", ST_TEXT_MULTILINE_VCENTER, EX_TRANSPARENT},
    {K::ok, FORMAT_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, FORMAT_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

bool g_format_level_held;  // OK took the lowered level over from the dialog

// Takes the modal level down if it is 0 or above and notes that in g_format_modal_lowered, then
// fits the title and warning to the mode. The initialise mode keeps the texts of the layout.
void gui_format_on_init(HWND dlg) {
    if (g_modal_level[gui_output_slot(g_MainOutput)] >= 0) {
        g_format_modal_lowered = 1;
        gui_modal_level_lower(g_MainOutput);
    } else {
        g_format_modal_lowered = 0;
    }
    gui_ctrl_focus(dlg, FORMAT_CANCEL);
    // Stays null in the initialise mode or when no caption is found; the window then keeps its
    // title.
    const char* title = nullptr;
    if (g_format_mode == FORMAT_MODE_DEVICE)
        title = gui_res_caption_found(K::SECTION, g_dvd_export_busy ? "format_type_erase" : "format_type_format");
    else if (g_format_mode == FORMAT_MODE_EXPAND)
        title = gui_res_caption_found(K::SECTION, "format_type_expand");
    if (title) SetWindowCaption(dlg, title);

    if (g_format_mode == FORMAT_MODE_DEVICE) {
        const char* warn =
            gui_res_caption_found(K::SECTION, g_dvd_export_busy ? "format_warn_erase" : "format_warn_format");
        if (warn) gui_ctrl_set_text(dlg, FORMAT_WARN, warn);
    } else if (g_format_mode == FORMAT_MODE_EXPAND) {
        char warn[256];
        const char* expand = gui_res_caption(K::SECTION, "format_warn_expand");
        // The prefix is limited to 127 bytes, which leaves 128 of the 256 for the warning itself
        // and 1 for the terminator.
        if (g_format_part_expand)
            std::snprintf(warn, sizeof warn, "%.127s%s", gui_res_caption(K::SECTION, "part_expand"), expand);
        else
            std::snprintf(warn, sizeof warn, "%s", expand);
        gui_ctrl_set_text(dlg, FORMAT_WARN, warn);
    }
}

void gui_format_on_ok(HWND dlg, int) {
    // The level changes hands before the close is sent: gui_format_end then finds the flag at 0
    // and does not raise it, and gui_format_open does so after the result.
    g_format_level_held = g_format_modal_lowered != 0;
    g_format_modal_lowered = 0;
    mg_SendMessage(dlg, MSG_CLOSE, IDOK, 0);
}

// However the dialog ends: a level it still holds comes back.
void gui_format_end(HWND) {
    if (!g_format_modal_lowered) return;
    gui_modal_level_raise(g_MainOutput);
    // Cleared so that one lowering is raised only once.
    g_format_modal_lowered = 0;
}

const SheetCommand kCommands[] = {
    {FORMAT_OK, NOTIFY_ANY, gui_format_on_ok},
    {FORMAT_CANCEL, NOTIFY_ANY, gui_sheet_close},
};

// White, with the light rule above the buttons; the warning picture is its static.
void gui_format_erase_bk(HWND dlg, HDC hdc, const Rect* rect) { gui_dialog_erase_bk(rect, dlg, hdc); }

const SheetDef kSheet = SheetDef(K::win_format, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .on_erase(gui_format_erase_bk)
                            .bitmaps(kPictureKeys, g_format_pictures)
                            .rows(kRows)
                            .commands(kCommands)
                            .modal_level(false)
                            .on_init(gui_format_on_init)
                            .on_release(gui_format_end)
                            .ignores(IGNORE_CAPTION_DOUBLE_CLICK);

LRESULT gui_format_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

// Appends "<disk caption><n>  <n>  ...<outcome caption>" of the disks whose
// outcome is ok to message.
void AppendOutcome(char* message, size_t size, bool ok, const char* outcomeKey) {
    char numbers[256] = {};
    size_t used = 0;
    for (uint32_t i = 0; i < g_formating_disks.count; i++) {
        // Turns the flag into true or false first, as any non-zero value means success.
        if ((g_formating_disks.flag[i] != 0) != ok) continue;
        if (used == 0) used = static_cast<size_t>(std::snprintf(numbers, sizeof numbers, "%s", gui_res_caption(P::SECTION, "disk")));
        // snprintf returns the length the full text would have had, so used can pass the end of
        // the buffer. Stopping here keeps the unsigned size below from wrapping round; a long list
        // is simply cut.
        if (used >= sizeof numbers) break;
        used += static_cast<size_t>(std::snprintf(numbers + used, sizeof numbers - used, "%d  ",
                                                  static_cast<int>(g_formating_disks.disk[i])));
    }
    // No disk had this outcome, so its caption is left out as well.
    if (used == 0) return;
    const char* outcome = gui_res_caption_found(P::SECTION, outcomeKey);
    // Room for the 255 characters numbers can hold and 128 of the outcome caption.
    char part[384];
    std::snprintf(part, sizeof part, "%s%s", numbers, outcome ? outcome : "");
    const size_t length = std::strlen(message);
    std::snprintf(message + length, size - length, "%s", part);
}

}  // namespace

// Returns 0 on every path, so the caller can't tell a cancel from a finished run by it.
int gui_format_open(HWND owner) {
    if (g_format_mode == FORMAT_MODE_DEVICE) {
        // Without a device there is nothing to format: the user learns why.
        uint8_t reply[USBDEV_QUERY_REPLY] = {};
        gui_output_ctx_select(g_CurOutput);
        const int code = sc_usbdev_query(reply, sizeof reply);
        if (code != 0) {
            // Codes in this range get their own device hint; any other failure gets the general CD
            // or USB error.
            if (code >= USBDEV_ERR_NOEXIST2 && code <= USBDEV_ERR_NOEXIST)
                gui_usbdev_error_hint(code, owner);
            else
                gui_msgbox_key(g_dvd_export_busy ? "format_err_cd" : "format_err_usb", owner, P::SECTION, BOX_INFO);
            return 0;
        }
    }
    g_format_level_held = false;
    // On any result but IDOK the level has been left to gui_format_end, and nothing more is to be
    // done.
    if (gui_sheet_open(kSheet, gui_format_proc, owner) != IDOK) return 0;
    const bool held = g_format_level_held;
    g_format_level_held = false;
    if (g_format_mode != FORMAT_MODE_INIT) {
        // The window that asked may have gone while the dialog was open; the dialog's own owner
        // then takes its place.
        const HWND resultOwner = gui_window_valid(g_format_owner) ? g_format_owner : owner;
        gui_formating_open(resultOwner);
        gui_formating_show_result(resultOwner);
        g_format_owner = HWND_INVALID;
    }
    // Raised once per dialog, and not while the output is in mode 9 (an
    // instant playback or a picture's moment holds it then).
    if (held && gui_output_mode_get(g_MainOutput) != 9) gui_modal_level_raise(g_MainOutput);
    return 0;
}

// Blocks until the modal window has ended, which is why gui_format_open can show the result
// straight after it.
int gui_formating_open(HWND owner) {
    gui_sheet_open(kProgressSheet, gui_formating_proc, owner);
    return 0;
}

void gui_formating_show_result(HWND owner) {
    char message[512] = {};
    if (g_format_mode == FORMAT_MODE_DEVICE) {
        const char* key;
        // Result 1 has its own text; the other failures differ only by CD or USB.
        if (g_formating_failed)
            key = g_formating_result == 1 ? "format_err_notsupport" : g_dvd_export_busy ? "format_err_cd" : "format_err_usb";
        else
            key = g_dvd_export_busy ? "format_success_cd" : "format_success_usb";
        std::snprintf(message, sizeof message, "%s", gui_res_caption(P::SECTION, key));
    } else {
        const bool init = g_format_mode == FORMAT_MODE_INIT;
        // Successes come first, then failures; a run with both gives one message with two lists.
        AppendOutcome(message, sizeof message, true, init ? "format_success" : "expand_success");
        AppendOutcome(message, sizeof message, false, init ? "format_fail" : "expand_fail");
    }
    gui_msgbox_text(message, owner, BOX_INFO);
}

int gui_formating_state(void) { return g_formating_state.load(); }

// May be called at any time from the GUI thread: without a started worker it returns at once.
// Clearing the flag matters because a POSIX thread must not be joined twice.
void gui_formating_join(void) {
    if (!g_run.joinable) return;
    pthread_join(g_run.thread, nullptr);
    g_run.joinable = false;
}

void gui_formating_fail_next_start(void) { g_run.failNextStart = true; }
