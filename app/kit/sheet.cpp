// The kit's procedure of every sheet: see sheet.h.
//
// The kit keeps a record per open sheet (its def, and the output slot whose
// modal level it lowered). Sheets run on the GUI thread; the lock only keeps
// the list whole should a test look at it from another.
#include "app/kit/sheet.h"
#include "app/kit/sheet_internal.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "app/kit/app_messages.h"
#include "app/kit/dialog_background.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_backgrounds.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_slots.h"
#include "button.h"
#include "combine.h"
#include "combobox.h"
#include "container.h"
#include "dialog.h"
#include "input_hook.h"
#include "ip_edit.h"
#include "listbox.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "month_calendar.h"
#include "page_proc.h"
#include "property_sheet.h"
#include "segrate.h"
#include "timer.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

struct OpenSheet {
    HWND hwnd;
    const SheetDef* def;
    int levelSlot;  // the output slot whose modal level it lowered, -1 none
    bool loading;   // its fields' load notifications are still queued
    int ownLoads;   // its steps' own loads (gui_sheet_loading_begin) still on their way
};

// MSG_SHEET_LOADED's first parameter for the end of a sheet's own load.
constexpr WPARAM kOwnLoad = 1;

std::mutex g_openLock;
std::vector<OpenSheet> g_open;

void Register(HWND hwnd, const SheetDef* def, int levelSlot) {
    std::lock_guard<std::mutex> lock(g_openLock);
    g_open.push_back({hwnd, def, levelSlot, false, 0});
}

// Pages whose next show keeps what the user has not applied yet.
std::vector<HWND> g_keepUnsaved;

// Whether the page was marked so, the mark taken.
bool TakeKeepUnsaved(HWND page) {
    std::lock_guard<std::mutex> lock(g_openLock);
    const auto at = std::find(g_keepUnsaved.begin(), g_keepUnsaved.end(), page);
    if (at == g_keepUnsaved.end()) return false;
    g_keepUnsaved.erase(at);
    return true;
}

// Armed, the page's Apply says the user has changed something not applied.
bool HoldsUnsaved(const SheetDef& def, HWND page) {
    if (!def.apply) return false;
    const HWND apply = gui_sheet_ctrl(page, def.apply);
    return gui_window_valid(apply) && mg_IsWindowEnabled(apply);
}

}  // namespace

void sheet_internal::SetLoading(HWND hwnd, bool loading) {
    std::lock_guard<std::mutex> lock(g_openLock);
    for (OpenSheet& s : g_open)
        if (s.hwnd == hwnd) s.loading = loading;
}

void sheet_internal::CountOwnLoad(HWND hwnd, int step, bool* last) {
    std::lock_guard<std::mutex> lock(g_openLock);
    for (OpenSheet& s : g_open) {
        if (s.hwnd != hwnd) continue;
        const int before = s.ownLoads;
        s.ownLoads = before + step < 0 ? 0 : before + step;
        if (last) *last = before > 0 && s.ownLoads == 0;
    }
}

bool sheet_internal::Loading(HWND hwnd) {
    std::lock_guard<std::mutex> lock(g_openLock);
    for (const OpenSheet& s : g_open)
        if (s.hwnd == hwnd) return s.loading || s.ownLoads > 0;
    return false;
}

namespace {

using sheet_internal::Loading;
using sheet_internal::RowOf;
using sheet_internal::SetLoading;

// Takes the record of an open sheet out of the list: true the first time.
bool Unregister(HWND hwnd, OpenSheet* out) {
    std::lock_guard<std::mutex> lock(g_openLock);
    const auto it = std::find_if(g_open.begin(), g_open.end(), [hwnd](const OpenSheet& s) { return s.hwnd == hwnd; });
    if (it == g_open.end()) return false;
    *out = *it;
    g_open.erase(it);
    return true;
}
using sheet_internal::ClassIs;

// ---- commands ------------------------------------------------------------------------

// The codes by which a class says its value changed.
bool IsChange(const char* cls, int code) {
    struct ChangeCodes {
        const char* cls;
        int codes[4];
    };
    static constexpr ChangeCodes kChanges[] = {
        {"button", {BUTTON_N_CLICKED, -1, -1, -1}},
        {"trackbar", {TRACKBAR_N_CHANGED, TRACKBAR_N_DRAGGED, TRACKBAR_N_STEPPED, -1}},
        {"sledit", {SLEDIT_N_CHANGE, SLEDIT_N_UPDATE, -1, -1}},
        {"combobox", {COMBOBOX_N_SELECTED, COMBOBOX_N_CHANGED, -1, -1}},
        {"ipedit", {IPEDIT_N_CHANGE, -1, -1, -1}},
        {"combine", {COMBINE_N_CHANGED, -1, -1, -1}},
        {"listbox", {LISTBOX_N_SELECTED, LISTBOX_N_CHECKCLICK, -1, -1}},
        {"ListView", {LISTVIEW_N_CHECKED, LISTVIEW_N_UNCHECKED, LISTVIEW_N_CHECKALL, LISTVIEW_N_UNCHECKALL}},
        {"monthcalendar", {MCN_DATECHANGE, -1, -1, -1}},
        {"segrate", {SEGRATE_N_RELEASED, -1, -1, -1}},
        {"spintime", {1, -1, -1, -1}},
        {"datetime", {1, -1, -1, -1}},
    };
    for (const ChangeCodes& c : kChanges)
        if (ClassIs(cls, c.cls)) return std::find(std::begin(c.codes), std::end(c.codes), code) != std::end(c.codes);
    return false;
}

}  // namespace

bool gui_ctrl_changed(HWND control, int code) {
    return gui_window_valid(control) && IsChange(mg_GetClassName(control), code);
}

bool gui_focus_owns_keys(HWND window, int key) {
    for (HWND next = GetFocusChild(window); gui_window_valid(next); next = GetFocusChild(next)) {
        // A control out of sight (on a bar the full screen hid) has taken
        // nothing: the keys are the window's.
        if (!mg_IsWindowVisible(next)) return false;
        if (strcasecmp(mg_GetClassName(next), "propsheet") == 0) continue;
        if (mg_SendMessage(next, MSG_GETDLGCODE, static_cast<WPARAM>(key & 0xFFFF), 0) & (DLGCODE_TYPING | DLGCODE_ACTIVE))
            return true;
    }
    return false;
}

const SheetCtrl* sheet_internal::RowOf(const SheetDef& def, int id) {
    for (const SheetCtrl& row : def.ctrls)
        if (row.id == id) return &row;
    return nullptr;
}

namespace {

const char* ClassOf(const SheetDef& def, HWND sheet, int id) {
    if (const SheetCtrl* row = RowOf(def, id)) return row->cls;
    const HWND control = gui_sheet_ctrl(sheet, id);
    return gui_window_valid(control) ? mg_GetClassName(control) : nullptr;
}

bool Matches(const SheetCommand& c, const SheetDef& def, HWND sheet, int id, int code) {
    const bool idMatches = c.last ? id >= c.id && id <= c.last : id == c.id;
    if (!idMatches) return false;
    if (c.code == NOTIFY_ANY || c.code == code) return true;
    return c.code == NOTIFY_ANY_CHANGE && IsChange(ClassOf(def, sheet, id), code);
}

// Runs the command rows of id and code; whether one answered, and its answer.
bool Dispatch(const SheetDef& def, HWND sheet, WPARAM wParam, LPARAM lParam, LRESULT* answer) {
    const SheetCmd cmd{gui_cmd_id(wParam), gui_cmd_code(wParam), lParam};
    bool answered = false;
    for (const SheetCommand& c : def.cmds) {
        if (!Matches(c, def, sheet, cmd.id, cmd.code)) continue;
        if (c.code == NOTIFY_ANY_CHANGE && def.apply && !Loading(sheet)) gui_sheet_arm_apply(def, sheet, 1);
        if (c.action) c.action(sheet, cmd.id);
        if (c.answer) {
            *answer = c.answer(sheet, cmd);
            answered = true;
        }
        // The sheet may have ended inside the handler.
        if (!mg_IsWindow(sheet)) return answered;
    }
    return answered;
}

// ---- timers, life cycle -------------------------------------------------------------------

const SheetTimer* TimerOf(const SheetDef& def, int id) {
    for (const SheetTimer& t : def.timerRows)
        if (t.id == id) return &t;
    return nullptr;
}

}  // namespace

using sheet_internal::Init;
using sheet_internal::Opens;
using sheet_internal::Release;

// A sheet's steps as it opens. A kept sheet opened again (again) runs its
// on_reopen step in place of reading its pictures and making its controls.
void sheet_internal::Init(const SheetDef& def, HWND sheet, LPARAM param, bool again) {
    int levelSlot = -1;
    if (def.lowersLevel) {
        levelSlot = gui_output_cur_slot();
        g_modal_level[levelSlot]--;
    }
    Register(sheet, &def, levelSlot);
    if (def.handle) *def.handle = sheet;
    if (!Opens(def)) return;
    if (def.slots.before_rows) def.slots.before_rows(sheet, param);
    if (again) {
        if (def.steps.on_reopen) def.steps.on_reopen(sheet);
    } else {
        if (def.steps.load_bitmaps)
            def.steps.load_bitmaps();
        else
            gui_sheet_load_pictures(def);
        if (!def.rowsByStep)
            for (const SheetCtrl& row : def.ctrls) gui_sheet_create_row(sheet, row, def.pictures);
        if (def.steps.create_controls) def.steps.create_controls(sheet);
    }
    sheet_internal::LimitEdits(def, sheet);
    // A page that reads its record loads it as it is shown.
    if (def.kind != SHEET_PAGE || !def.form.read) gui_sheet_load_form(def, sheet);
    // Apply waits for the user's first change.
    gui_sheet_arm_apply(def, sheet, 0);
    if (def.steps.on_init) def.steps.on_init(sheet);
    // After the init step: the band orders the buttons its mode shows.
    gui_sheet_order_band(sheet, def.ctrls.rows, static_cast<size_t>(def.ctrls.count));
    for (const SheetTimer& t : def.timerRows)
        if (t.atInit) gui_sheet_timer_start(def, sheet, t.id);
}

// What the sheet holds is given back, once, however it ends.

void sheet_internal::Release(HWND sheet) {
    OpenSheet open{};
    if (!Unregister(sheet, &open)) return;
    const SheetDef& def = *open.def;
    for (const SheetTimer& t : def.timerRows) gui_sheet_timer_stop(sheet, t.id);
    if (def.steps.on_release) def.steps.on_release(sheet);
    if (open.levelSlot >= 0) g_modal_level[open.levelSlot]++;
    if (def.handle && *def.handle == sheet) *def.handle = HWND_INVALID;
}

namespace {

LRESULT DefaultOf(const SheetDef& def, HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (def.kind) {
        case SHEET_MODAL: return DefaultDialogProc(sheet, message, wParam, lParam);
        case SHEET_MODELESS: return DefaultWindowProc(sheet, message, wParam, lParam);
        case SHEET_PAGE: return DefaultPageProc(sheet, message, wParam, lParam);
    }
    return 0;
}

void Erase(const SheetDef& def, HWND sheet, HDC hdc, const Rect* rect) {
    switch (def.background) {
        case BACK_DIALOG: gui_dialog_erase_bk(rect, sheet, hdc); break;
        case BACK_DIALOG_FRAMED: gui_searchwin_paint_bk(sheet, hdc, rect); break;
        case BACK_BUTTON_BAR: gui_dialog_paint_btnbar_bk(rect, sheet, hdc); break;
        case BACK_PAGE: gui_sheet_page_paint_bk(hdc, rect, sheet); break;
        case BACK_PANEL: gui_look_fill(hdc, rect, sheet, COLOR_PANEL); break;
        case BACK_STRIP: gui_look_fill(hdc, rect, sheet, COLOR_STRIP); break;
        case BACK_VIDEO: gui_playback_fill_transparent(hdc, rect, sheet); break;
        case BACK_OWN:
            if (def.steps.on_erase) def.steps.on_erase(sheet, hdc, rect);
            break;
        case BACK_FILL:
        case BACK_PICTURE:
        case BACK_PICTURE_STRETCHED: gui_sheet_erase_data(def, sheet, hdc, rect); break;
        case BACK_NONE:
        case BACK_DEFAULT: break;
    }
}

void Close(const SheetDef& def, HWND sheet, WPARAM code) {
    if (def.steps.on_close) def.steps.on_close(sheet);
    if (def.kind == SHEET_MODELESS && def.kept) {
        sheet_internal::PutAway(sheet);
        return;
    }
    if (def.kind == SHEET_MODELESS) {
        DestroyMainWindowIndirect(sheet);
        return;
    }
    Release(sheet);
    if (def.kind == SHEET_MODAL) mg_EndDialog(sheet, static_cast<int>(code));
}

}  // namespace

void gui_sheet_cancel(HWND sheet, int) { mg_SendMessage(sheet, MSG_CLOSE, IDCANCEL, 0); }

void gui_sheet_close(HWND sheet, int) { mg_SendMessage(sheet, MSG_CLOSE, 0, 0); }

LRESULT gui_sheet_proc(const SheetDef& def, HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    sheet_internal::PicturesOnMessage(def, sheet, message, lParam);
    // Put away, a kept sheet acts on nothing, as a destroyed one would not.
    if (def.kept && (message == MSG_COMMAND || message == MSG_CONTAINER_COMMAND || message == MSG_TIMER)) {
        if (sheet_internal::PutAwayNow(sheet)) return 0;
    }
    if (def.steps.on_message) {
        bool handled = false;
        const LRESULT result = def.steps.on_message(sheet, message, wParam, lParam, &handled);
        if (handled) return result;
    }
    {
        LRESULT answer = 0;
        if (gui_sheet_slots_run(def, sheet, message, wParam, lParam, &answer)) return answer;
    }
    switch (message) {
        case MSG_INITDIALOG:
            if (def.kind != SHEET_PAGE) Init(def, sheet, lParam);
            break;
        case MSG_INITPAGE:
            if (def.kind == SHEET_PAGE) Init(def, sheet, lParam);
            break;
        case MSG_SHOWPAGE:
            if (def.kind == SHEET_PAGE && lParam == PAGE_SHOWN && TakeKeepUnsaved(sheet) && HoldsUnsaved(def, sheet)) {
                // Back after a refused switch: the record is not read over
                // the user's changes, and they stay armed for Apply.
                if (def.steps.on_show_hide) def.steps.on_show_hide(sheet, true);
                if (def.steps.on_show_answer) return def.steps.on_show_answer(sheet);
                return def.showAnswer;
            }
            if (lParam == PAGE_SHOWN) {
                if (def.record && def.fields.count) {
                    gui_sheet_load_form(def, sheet);
                    if (def.apply) gui_sheet_arm_apply(def, sheet, 0);
                }
                if (def.steps.on_show) def.steps.on_show(sheet);
                if (def.steps.on_show_hide) def.steps.on_show_hide(sheet, true);
                if (def.steps.on_show_answer) return def.steps.on_show_answer(sheet);
                if (def.kind == SHEET_PAGE) return def.showAnswer;
            } else if (def.kind == SHEET_PAGE && def.hideAnswer >= 0) {
                return def.hideAnswer;
            }
            break;
        case MSG_PAGE_COMMAND:
            return 0;
        case MSG_COMMAND:
        case MSG_CONTAINER_COMMAND: {
            LRESULT answer = 0;
            if (Dispatch(def, sheet, wParam, lParam, &answer)) return answer;
            if (!mg_IsWindow(sheet)) return 0;
            break;
        }
        case MSG_TIMER:
            if (const SheetTimer* t = TimerOf(def, static_cast<int>(wParam))) {
                if (t->on_timer) t->on_timer(sheet, t->id);
                return 0;
            }
            break;
        case MSG_KEYDOWN:
            // A field that has taken the keys (a slider being adjusted, a
            // list open, a value being typed) keeps its arrows.
            if (def.pageKeys && !gui_focus_owns_keys(sheet, static_cast<int>(wParam)) && gui_sheet_page_key_proc(sheet, static_cast<int>(wParam)) == 0)
                return 0;
            break;
        case MSG_ERASEBKGND:
            if (def.background == BACK_DEFAULT) break;
            Erase(def, sheet, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_SHEET_LOADED:
            if (wParam == kOwnLoad) {
                bool last = false;
                sheet_internal::CountOwnLoad(sheet, -1, &last);
                if (last && def.steps.on_loaded) def.steps.on_loaded(sheet);
            } else {
                SetLoading(sheet, false);
            }
            return 0;
        case MSG_CLOSE:
            Close(def, sheet, def.closeCodeInData ? static_cast<WPARAM>(lParam) : wParam);
            return 0;
        case MSG_DESTROY:
            sheet_internal::PicturesEnd(def);
            Release(sheet);
            gui_sheet_slots_forget(sheet);
            TakeKeepUnsaved(sheet);
            if (def.kept) sheet_internal::ForgetKept(sheet);
            DestroyAllControls(sheet);
            return 0;
        default:
            break;
    }
    return DefaultOf(def, sheet, message, wParam, lParam);
}

bool gui_sheet_loading(HWND sheet) { return Loading(sheet); }

void gui_sheet_loading_begin(HWND sheet) { sheet_internal::CountOwnLoad(sheet, 1, nullptr); }

// Posted, it comes after the notifications and the posted work of what the
// sheet showed meanwhile.
void gui_sheet_loading_end(HWND sheet) { mg_PostMessage(sheet, MSG_SHEET_LOADED, kOwnLoad, 0); }

void gui_sheet_timer_start(const SheetDef& def, HWND sheet, int id) {
    const SheetTimer* t = TimerOf(def, id);
    if (!t || !gui_window_valid(sheet)) return;
    if (IsTimerInstalled(sheet, id))
        ResetTimer(sheet, id, t->ticks);
    else
        mg_SetTimer(sheet, id, t->ticks);
}

void gui_sheet_timer_stop(HWND sheet, int id) {
    if (gui_window_valid(sheet) && IsTimerInstalled(sheet, id)) mg_KillTimer(sheet, id);
}


const SheetDef* gui_sheet_def_of(HWND sheet) {
    std::lock_guard<std::mutex> lock(g_openLock);
    for (const OpenSheet& s : g_open)
        if (s.hwnd == sheet) return s.def;
    return nullptr;
}

int gui_sheet_list_open(HWND* out, int max) {
    std::lock_guard<std::mutex> lock(g_openLock);
    const int count = static_cast<int>(g_open.size());
    for (int i = 0; i < count && i < max && out; i++) out[i] = g_open[static_cast<size_t>(i)].hwnd;
    return count;
}

void gui_sheet_keep_unsaved_next_show(HWND page) {
    if (!gui_window_valid(page)) return;
    std::lock_guard<std::mutex> lock(g_openLock);
    if (std::find(g_keepUnsaved.begin(), g_keepUnsaved.end(), page) == g_keepUnsaved.end())
        g_keepUnsaved.push_back(page);
}
