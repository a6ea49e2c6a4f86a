// The kit's procedure of every sheet: see sheet.h.
//
// The kit keeps a record per open sheet (its def, and the output slot whose
// modal level it lowered). Sheets run on the GUI thread; the lock only keeps
// the list whole should a test look at it from another.
#include "app/kit/sheet.h"
#include "app/kit/sheet_internal.h"

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/kit/app_messages.h"
#include "app/kit/dialog_background.h"
#include "app/kit/dialog_placement.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_backgrounds.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_slots.h"
#include "app/kit/sheet_widgets.h"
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
#include "outputs.h"
#include "page_proc.h"
#include "property_sheet.h"
#include "resource.h"
#include "segrate.h"
#include "static.h"
#include "timer.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

struct OpenSheet {
    HWND hwnd;
    const SheetDef* def;
    int levelSlot;  // the output slot whose modal level it lowered, -1 none
    bool loading;   // its fields' load notifications are still queued
};

std::mutex g_openLock;
std::vector<OpenSheet> g_open;

void Register(HWND hwnd, const SheetDef* def, int levelSlot) {
    std::lock_guard<std::mutex> lock(g_openLock);
    g_open.push_back({hwnd, def, levelSlot, false});
}

}  // namespace

void sheet_internal::SetLoading(HWND hwnd, bool loading) {
    std::lock_guard<std::mutex> lock(g_openLock);
    for (OpenSheet& s : g_open)
        if (s.hwnd == hwnd) s.loading = loading;
}

bool sheet_internal::Loading(HWND hwnd) {
    std::lock_guard<std::mutex> lock(g_openLock);
    for (const OpenSheet& s : g_open)
        if (s.hwnd == hwnd) return s.loading;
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

// Kept sheets (kept_between_opens): each window made for such a def, what
// it was opened over, and whether it is put away (hidden) now.
struct KeptSheet {
    const SheetDef* def;
    HWND hwnd;
    HWND owner;
    int output;                 // the screen it was made for
    SystemInfoRecord system;    // and its language and window area
    bool hidden;
    // Where the focus stood in the window as it was made: each window of
    // its tree with its focus child (0 none).
    std::vector<std::pair<HWND, HWND>> focus;
    // The captions its controls were made with.
    std::vector<std::pair<HWND, std::string>> captions;
};

void NoteCaptions(HWND parent, std::vector<std::pair<HWND, std::string>>* out) {
    for (HWND c = GetNextChild(parent, 0); gui_window_valid(c); c = GetNextChild(parent, c)) {
        const char* caption = GetWindowCaption(c);
        out->push_back({c, caption ? caption : ""});
        NoteCaptions(c, out);
    }
}

// A hidden control shows its caption only once its sheet has set it again,
// but the sheet may not: each takes back the one it was made with. (The
// shown ones are the sheet's to set as it opens.)
void RestoreHiddenCaptions(const std::vector<std::pair<HWND, std::string>>& made) {
    for (const auto& [control, caption] : made) {
        if (!mg_IsWindow(control) || (GetWindowStyle(control) & STYLE_VISIBLE)) continue;
        const char* now = GetWindowCaption(control);
        if (caption != (now ? now : "")) mg_SetWindowText(control, caption.c_str());
    }
}

void NoteFocus(HWND parent, std::vector<std::pair<HWND, HWND>>* out) {
    for (HWND c = GetNextChild(parent, 0); gui_window_valid(c); c = GetNextChild(parent, c)) {
        const HWND focus = GetFocusChild(c);
        out->push_back({c, gui_window_valid(focus) ? focus : 0});
        NoteFocus(c, out);
    }
}

// The focus back where it stood in the window as made, level by level: a
// window kept between opens takes keys as a new one would.
void RestoreFocus(const std::vector<std::pair<HWND, HWND>>& made) {
    auto put = [](HWND parent, HWND child) {
        const HWND now = GetFocusChild(parent);
        if ((gui_window_valid(now) ? now : 0) == child) return;
        if (child && mg_IsWindow(child))
            SetFocusChildInParent(child);
        else
            SetNullFocus(parent);
    };
    for (const auto& [parent, child] : made)
        if (mg_IsWindow(parent)) put(parent, child);
}

std::vector<KeptSheet> g_kept;  // GUI thread only

KeptSheet* KeptOf(HWND hwnd) {
    for (KeptSheet& k : g_kept)
        if (k.hwnd == hwnd) return &k;
    return nullptr;
}

KeptSheet* PutAwayFor(const SheetDef& def) {
    for (KeptSheet& k : g_kept)
        if (k.def == &def && k.hidden) return &k;
    return nullptr;
}

void Forget(HWND hwnd) {
    g_kept.erase(std::remove_if(g_kept.begin(), g_kept.end(), [hwnd](const KeptSheet& k) { return k.hwnd == hwnd; }),
                 g_kept.end());
}

bool OnMainOutput() { return g_CurOutput == g_MainOutput; }

bool Opens(const SheetDef& def) { return !def.mainOutputOnly || OnMainOutput(); }

// ---- rows --------------------------------------------------------------------------

const Bitmap* Face(Bitmap* pictures, int index) {
    if (!pictures || index < 0) return nullptr;
    return &pictures[index];
}

// A picture put off to the page's first draw has its size and no pixels yet.
bool Loaded(const Bitmap* b) { return b && (b->bmBits || b->bmWidth); }

bool ClassIs(const char* cls, const char* name) { return cls && strcasecmp(cls, name) == 0; }

void SetFaces(HWND control, const SheetCtrl& row, Bitmap* pictures) {
    const Bitmap* faces[3] = {Face(pictures, row.faces.first), Face(pictures, row.faces.second),
                              Face(pictures, row.faces.third)};
    if (!faces[0]) return;
    if (ClassIs(row.cls, "trackbar")) {
        const Bitmap* slots[TBB_SLOTS] = {};
        const int at[3] = {TBB_GROOVE, TBB_TICK, TBB_THUMB};
        for (int i = 0; i < 3; i++)
            if (Loaded(faces[i])) slots[at[i]] = faces[i];
        mg_SendMessage(control, TRACKBAR_SETBITMAPS, reinterpret_cast<WPARAM>(slots), 0);
    } else if (ClassIs(row.cls, "static")) {
        mg_SendMessage(control, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(faces[0]), 0);
    } else {
        // Buttons and button containers: normal, hilite, pressed or disabled.
        // A face that did not load is left out: the control keeps its last.
        for (int state = 1; state <= 3; state++) {
            const Bitmap* back = row.faces.back < 0 ? nullptr : Face(pictures, row.faces.back + (state == 2 ? 1 : 0));
            if (Loaded(faces[state - 1]))
                SetWindowStateBitmap(control, const_cast<Bitmap*>(faces[state - 1]), reinterpret_cast<uintptr_t>(back),
                                     state);
        }
    }
}

// The common push buttons: the companion word of each state is its face.
void SetPushFaces(HWND button, Bitmap* faces) {
    for (int state = 1; state <= 3; state++)
        SetWindowStateBitmap(button, &faces[state - 1], reinterpret_cast<uintptr_t>(&faces[state - 1]), state);
}

Bitmap* PushFaces(SheetLook look) {
    if (look == LOOK_PUSH_PRIMARY) return &g_pushbtn_bitmaps[0];
    // A segmented pair's halves start as secondaries; gui_ctrl_choose gives
    // the chosen one the accent.
    if (look == LOOK_PUSH_SECONDARY || look == LOOK_SEGMENT) return &g_pushbtn_bitmaps[3];
    return nullptr;
}

// A push button made with the toolkit's own faces still takes the
// secondary's text: focus shows on its face, as on every push button.
bool PlainPush(const SheetCtrl& row) {
    return row.look == LOOK_PLAIN && ClassIs(row.cls, "button") && (row.style & BS_TYPEMASK) == BS_PUSHBUTTON;
}

int ClientHeight(HWND parent) {
    Rect client{};
    mg_GetClientRect(parent, &client);
    return client.bottom;
}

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

namespace {

bool ShownOnly(const SheetDef& def, int i) { return i < 32 && (def.shownPictures >> i & 1u); }
bool Unread(const SheetDef& def, int i) { return i < 32 && (def.unreadPictures >> i & 1u); }

// The picture stores whose shown-only pictures are held now.
std::mutex g_heldLock;
std::vector<const Bitmap*> g_heldStores;

// Holds (shown) or gives back the page's shown-only pictures, once each way.
void HoldShownPictures(const SheetDef& def, bool shown) {
    {
        std::lock_guard<std::mutex> lock(g_heldLock);
        const auto at = std::find(g_heldStores.begin(), g_heldStores.end(), def.pictures);
        if (shown == (at != g_heldStores.end())) return;
        if (shown)
            g_heldStores.push_back(def.pictures);
        else
            g_heldStores.erase(at);
    }
    for (int i = 0; i < def.pictureCount; i++) {
        if (!ShownOnly(def, i) || Unread(def, i)) continue;
        const SheetPicture& key = def.pictureKeys[i];
        if (shown) {
            HoldResBitmap(key.section, key.name, &def.pictures[i]);
        } else {
            ReleaseResBitmap(key.section, key.name);
            def.pictures[i] = Bitmap{};
        }
    }
}

// The pages whose pictures wait for their first draw (under g_heldLock),
// each with the next of its pictures that the read ahead looks at.
struct Undrawn {
    const SheetDef* def;
    int next;
};
std::vector<Undrawn> g_undrawn;

// Pictures a page holds only while it is shown, read ahead and given back:
// the resource store keeps them (or their runs) for the first show.
std::vector<SheetPicture> g_readAhead;
// Other reading a first show would do (a grid read from its picture, say).
std::vector<void (*)()> g_readAheadCalls;

// Takes the page's store off the waiting list: true when it was on it.
bool TakeUndrawn(const SheetDef& def) {
    std::lock_guard<std::mutex> lock(g_heldLock);
    const auto at = std::find_if(g_undrawn.begin(), g_undrawn.end(),
                                 [&def](const Undrawn& u) { return u.def->pictures == def.pictures; });
    if (at == g_undrawn.end()) return false;
    g_undrawn.erase(at);
    return true;
}

// Reads the sheet's pictures, or with `peek` only their sizes, for the rows
// (the pixels at the first draw, DecodeAtFirstDraw); true when some wait
// for their pixels.
bool ReadPictures(const SheetDef& def, bool peek) {
    bool waiting = false;
    for (int i = 0; i < def.pictureCount; i++) {
        if (Unread(def, i)) {
            if (!ShownOnly(def, i)) def.pictures[i] = Bitmap{};
            continue;
        }
        if (ShownOnly(def, i)) {
            // Read ahead once and given back: the resource store keeps a
            // given back picture's runs (tiles and frames are mostly runs), so
            // the first show expands them in a fraction of a decode, as later
            // shows do, instead of decoding the file while the user waits.
            gui_sheet_read_ahead(def.pictureKeys[i]);
            continue;
        }
        def.pictures[i] = Bitmap{};
        if (peek) {
            PeekResBitmap(def.pictureKeys[i].section, def.pictureKeys[i].name, &def.pictures[i]);
            waiting = waiting || !def.pictures[i].bmBits;
        } else {
            GetResBitmap(def.pictureKeys[i].section, def.pictureKeys[i].name, &def.pictures[i]);
        }
    }
    return waiting;
}

void PeekPictures(const SheetDef& def) {
    const bool waiting = ReadPictures(def, true);
    TakeUndrawn(def);
    if (!waiting) return;
    std::lock_guard<std::mutex> lock(g_heldLock);
    g_undrawn.push_back(Undrawn{&def, 0});
}

// Reads the next waiting picture of the first page on the waiting list into
// its record; false when none waits. Under g_heldLock, so that the page's
// first draw (which takes it off the list first) finds the record whole.
bool ReadAheadUndrawnLocked() {
    while (!g_undrawn.empty()) {
        Undrawn& u = g_undrawn.front();
        const SheetDef& def = *u.def;
        while (u.next < def.pictureCount) {
            const int i = u.next++;
            if (ShownOnly(def, i) || Unread(def, i) || def.pictures[i].bmBits) continue;
            Bitmap read{};
            GetResBitmap(def.pictureKeys[i].section, def.pictureKeys[i].name, &read);
            def.pictures[i] = read;
            return true;
        }
        // Every picture read: its first draw has nothing left to do.
        g_undrawn.erase(g_undrawn.begin());
    }
    return false;
}

// The pixels of the pictures PeekPictures put off, into their records (which
// the rows' controls point at), once.
void DecodeAtFirstDraw(const SheetDef& def) {
    if (!TakeUndrawn(def)) return;
    for (int i = 0; i < def.pictureCount; i++) {
        if (ShownOnly(def, i) || Unread(def, i) || def.pictures[i].bmBits) continue;
        Bitmap read{};
        GetResBitmap(def.pictureKeys[i].section, def.pictureKeys[i].name, &read);
        def.pictures[i] = read;
    }
}

}  // namespace

void gui_sheet_pictures_ready(const SheetDef& def) { DecodeAtFirstDraw(def); }

void gui_sheet_read_ahead(const SheetPicture& picture) {
    if (!picture.section || !picture.name) return;
    std::lock_guard<std::mutex> lock(g_heldLock);
    for (const SheetPicture& p : g_readAhead)
        if (std::strcmp(p.section, picture.section) == 0 && std::strcmp(p.name, picture.name) == 0) return;
    g_readAhead.push_back(picture);
}

bool gui_sheet_read_ahead_step(int budgetUs) {
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [start] {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    };
    do {
        std::unique_lock<std::mutex> lock(g_heldLock);
        if (ReadAheadUndrawnLocked()) continue;
        if (!g_readAhead.empty()) {
            const SheetPicture picture = g_readAhead.front();
            g_readAhead.erase(g_readAhead.begin());
            lock.unlock();
            PrepareResBitmap(picture.section, picture.name);
            continue;
        }
        if (g_readAheadCalls.empty()) return false;
        void (*read)() = g_readAheadCalls.front();
        g_readAheadCalls.erase(g_readAheadCalls.begin());
        lock.unlock();
        read();
    } while (spent() < budgetUs);
    std::lock_guard<std::mutex> lock(g_heldLock);
    return !g_undrawn.empty() || !g_readAhead.empty() || !g_readAheadCalls.empty();
}

void gui_sheet_read_ahead_call(void (*read)()) {
    if (!read) return;
    std::lock_guard<std::mutex> lock(g_heldLock);
    if (std::find(g_readAheadCalls.begin(), g_readAheadCalls.end(), read) == g_readAheadCalls.end())
        g_readAheadCalls.push_back(read);
}

bool gui_sheet_picture_found(const Bitmap* picture) { return Loaded(picture); }

void gui_sheet_load_pictures(const SheetDef& def) {
    if (def.picturesAtFirstDraw && def.kind == SHEET_PAGE)
        PeekPictures(def);
    else
        ReadPictures(def, false);
}

namespace {

// A sheet's steps as it opens. A kept sheet opened again (again) runs its
// on_reopen step in place of reading its pictures and making its controls.
void Init(const SheetDef& def, HWND sheet, LPARAM param, bool again = false) {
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
    // A page that reads its record loads it as it is shown.
    if (def.kind != SHEET_PAGE || !def.form.read) gui_sheet_load_form(def, sheet);
    // Apply waits for the user's first change.
    gui_sheet_arm_apply(def, sheet, 0);
    if (def.steps.on_init) def.steps.on_init(sheet);
    for (const SheetTimer& t : def.timerRows)
        if (t.atInit) gui_sheet_timer_start(def, sheet, t.id);
}

// What the sheet holds is given back, once, however it ends.
void Release(HWND sheet) {
    OpenSheet open{};
    if (!Unregister(sheet, &open)) return;
    const SheetDef& def = *open.def;
    for (const SheetTimer& t : def.timerRows) gui_sheet_timer_stop(sheet, t.id);
    if (def.steps.on_release) def.steps.on_release(sheet);
    if (open.levelSlot >= 0) g_modal_level[open.levelSlot]++;
    if (def.handle && *def.handle == sheet) *def.handle = HWND_INVALID;
}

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
        case BACK_DEFAULT: break;
    }
}

// Ends what a window of the sheet hosts, as its destruction would: a
// modal dialog with code 2, any other window destroyed.
void EndHosted(HWND sheet) {
    for (HWND hosted = GetFirstHosted(sheet); gui_window_valid(hosted); hosted = GetFirstHosted(sheet)) {
        const bool dialog = IsDialog(hosted) != 0;
        if (!(dialog && mg_EndDialog(hosted, 2))) DestroyMainWindowIndirect(hosted);
        if (GetFirstHosted(sheet) == hosted) break;  // it would not go: leave the rest as they are
    }
}

bool Within(HWND sheet, HWND w) {
    for (; gui_window_valid(w) && mg_IsWindow(w); w = IsControl(w) ? mg_GetParent(w) : HWND_INVALID)
        if (w == sheet) return true;
    return false;
}

// A list dropped down from a control of parent's closes, as the desktop
// closes one when another window comes up over it.
void CloseDropped(HWND parent) {
    for (HWND c = GetNextChild(parent, 0); gui_window_valid(c); c = GetNextChild(parent, c)) {
        if ((GetWindowExStyle(c) & EXSTYLE_TOPLEVEL) && (GetWindowStyle(c) & STYLE_VISIBLE)) {
            mg_ShowWindow(c, MG_SW_HIDE);
            mg_SendMessage(parent, MSG_POPUPHIDDEN, 0, 0);
        }
        CloseDropped(c);
    }
}

// A kept sheet's close: ends as a destruction would end it, but hidden.
void PutAway(HWND sheet) {
    Release(sheet);
    mg_KillTimer(sheet, 0);
    EndHosted(sheet);
    // A control of it that holds the pointer is let go away from it, as a
    // press that ends elsewhere: its pressed look goes and nothing is clicked.
    const HWND capture = mg_GetCapture();
    if (Within(sheet, capture)) {
        constexpr uint32_t kAway = static_cast<uint16_t>(-30000);
        mg_SendMessage(capture, MSG_LBUTTONUP, 0, static_cast<LPARAM>(kAway << 16 | kAway));
        if (Within(sheet, mg_GetCapture())) mg_ReleaseCapture();
    }
    CloseDropped(sheet);
    mg_ShowWindow(sheet, MG_SW_HIDE);
    ForgetPointerWithin(sheet);
    // (Looked up now: the hosted windows' ends may have changed the list.)
    KeptSheet* kept = KeptOf(sheet);
    if (!kept || !mg_IsWindow(sheet)) {
        DestroyMainWindowIndirect(sheet);
        return;
    }
    kept->hidden = true;
}

void Close(const SheetDef& def, HWND sheet, WPARAM code) {
    if (def.steps.on_close) def.steps.on_close(sheet);
    if (def.kind == SHEET_MODELESS && def.kept) {
        PutAway(sheet);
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

// ---- the public face ------------------------------------------------------------------------

HWND gui_sheet_ctrl(HWND sheet, int id) {
    if (!gui_window_valid(sheet)) return HWND_INVALID;
    const HWND direct = mg_GetDlgItem(sheet, id);
    if (gui_window_valid(direct)) return direct;
    for (HWND child = GetNextChild(sheet, 0); gui_window_valid(child); child = GetNextChild(sheet, child)) {
        if (!ClassIs(mg_GetClassName(child), "scrollwnd")) continue;
        const auto inner = static_cast<HWND>(mg_SendMessage(child, SCROLLWND_GETCTRL, static_cast<WPARAM>(id), 0));
        if (gui_window_valid(inner)) return inner;
    }
    return HWND_INVALID;
}

void gui_sheet_cancel(HWND sheet, int) { mg_SendMessage(sheet, MSG_CLOSE, IDCANCEL, 0); }

void gui_sheet_close(HWND sheet, int) { mg_SendMessage(sheet, MSG_CLOSE, 0, 0); }

HWND gui_sheet_create_row(HWND parent, const SheetCtrl& row, Bitmap* pictures) {
    if (row.label.name) {
        // A labelled field: its caption first, so creation order is caption, control.
        SheetCtrl caption{row.label, row.labelId, "static", ST_FIELD_TITLE, row.labelEx};
        gui_sheet_create_row(parent, caption, pictures);
    }
    CtrlResInfo* info = nullptr;
    if (!row.key.section || !row.key.name || !GetCtrlResInfo(row.key.section, row.key.name, &info)) return HWND_INVALID;
    int x = info->x, y = info->y, w = info->w, h = info->h;
    if (row.split) {
        // A split row's own ratio on the small screen: the labelled controls
        // read theirs when made, and get it back at once.
        const int ratio = g_label_ratio;
        if (row.splitSmallRatio > 0 && IsCvbsOutput(g_CurOutput)) g_label_ratio = row.splitSmallRatio;
        const HWND control = gui_create_labeled_ctrl(w, row.exStyle, row.cls, info->caption ? info->caption : "",
                                                     row.style, row.id, x, y, h, parent);
        g_label_ratio = ratio;
        if (gui_window_valid(control)) gui_look_apply(control, row.look);
        return control;
    }
    const Bitmap* first = Face(pictures, row.faces.first);
    switch (row.place >= 0 ? static_cast<SheetPlace>(row.place) : row.key.place) {
        case PLACE_BUTTON_ROW: y = ClientHeight(parent) - gui_btn_offset_height(); break;
        case PLACE_FROM_BOTTOM: y = ClientHeight(parent) - info->y; break;
        case PLACE_FACE_SIZE:
            w = first ? static_cast<int>(first->bmWidth) : 0;
            h = first ? static_cast<int>(first->bmHeight) : 0;
            break;
        case PLACE_FACE_HEIGHT: h = first ? static_cast<int>(first->bmHeight) : 0; break;
        case PLACE_KEY: break;
    }
    // Buttons and pictures carry their first face as their additional data;
    // a trackbar takes its faces by message. The common push faces are for
    // buttons that name none of their own: an image button drawn with them
    // shows the small pill they are cut from instead of its picture.
    Bitmap* push = Loaded(first) ? nullptr : PushFaces(row.look);
    const DWORD_PTR addData = push ? reinterpret_cast<DWORD_PTR>(push)
                              : ClassIs(row.cls, "trackbar") ? 0
                                                             : reinterpret_cast<DWORD_PTR>(first);
    const char* caption = row.noCaption || !info->caption ? "" : info->caption;
    const HWND control = mg_CreateWindowEx(row.cls, caption, row.style, row.exStyle, row.id, x, y, w, h, parent, addData);
    if (!gui_window_valid(control)) return control;
    if (push) {
        SetPushFaces(control, push);
        // A button sized to its face takes the height of the faces it now has.
        if (row.style & BS_SIZETOCONTENT) mg_MoveWindow(control, x, y, w, h, FALSE);
    } else
        SetFaces(control, row, pictures);
    if (row.range.min || row.range.max) {
        if (ClassIs(row.cls, "trackbar")) mg_SendMessage(control, TRACKBAR_SETRANGE, row.range.min, row.range.max);
    }
    gui_look_apply(control, PlainPush(row) && !Loaded(first) ? LOOK_PUSH_SECONDARY : row.look);
    return control;
}

void gui_sheet_create_rows(HWND sheet) {
    const SheetDef* def = gui_sheet_def_of(sheet);
    if (!def) return;
    for (const SheetCtrl& row : def->ctrls) gui_sheet_create_row(sheet, row, def->pictures);
}

LRESULT gui_sheet_proc(const SheetDef& def, HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    // Before the page's own steps, which may draw them; only for a page on
    // screen (one put in front inside a hidden window draws nothing yet).
    if (def.picturesAtFirstDraw && (message == MSG_ERASEBKGND || message == MSG_PAINT)) DecodeAtFirstDraw(def);
    if (def.shownPictures && (message == MSG_SHOWPAGE || message == MSG_DESTROY))
        HoldShownPictures(def, message == MSG_SHOWPAGE && lParam == PAGE_SHOWN && mg_IsWindowVisible(sheet));
    // Put away, a kept sheet acts on nothing, as a destroyed one would not.
    if (def.kept && (message == MSG_COMMAND || message == MSG_CONTAINER_COMMAND || message == MSG_TIMER)) {
        const KeptSheet* kept = KeptOf(sheet);
        if (kept && kept->hidden) return 0;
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
            if (lParam == PAGE_SHOWN) {
                if (def.record && def.fields.count) {
                    gui_sheet_load_form(def, sheet);
                    if (def.apply) gui_sheet_arm_apply(def, sheet, 0);
                }
                if (def.steps.on_show) def.steps.on_show(sheet);
            }
            break;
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
            if (def.pageKeys && gui_sheet_page_key_proc(sheet, static_cast<int>(wParam)) == 0) return 0;
            break;
        case MSG_ERASEBKGND:
            if (def.background == BACK_DEFAULT) break;
            Erase(def, sheet, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_SHEET_LOADED:
            SetLoading(sheet, false);
            return 0;
        case MSG_CLOSE:
            Close(def, sheet, def.closeCodeInData ? static_cast<WPARAM>(lParam) : wParam);
            return 0;
        case MSG_DESTROY:
            if (def.picturesAtFirstDraw) TakeUndrawn(def);
            Release(sheet);
            gui_sheet_slots_forget(sheet);
            if (def.kept) Forget(sheet);
            DestroyAllControls(sheet);
            return 0;
        default:
            break;
    }
    return DefaultOf(def, sheet, message, wParam, lParam);
}

void gui_sheet_template_of(const SheetDef& def, DialogTemplate* tmpl, HWND anchor) {
    if (!tmpl) return;
    if (!Opens(def)) {
        *tmpl = DialogTemplate{};
        tmpl->dwStyle = def.style;
        tmpl->caption = "";
        return;
    }
    gui_sheet_template(tmpl, def.style, def.exStyle, def.key.section, def.key.name, def.placement);
    if (def.placement != SHEET_BESIDE_ANCHOR) return;
    // The sheet's bottom-left corner at the anchor's top-right corner.
    Rect r{};
    if (gui_window_valid(anchor)) {
        mg_GetWindowRect(anchor, &r);
        const HWND parent = mg_GetParent(anchor);
        if (gui_window_valid(parent)) {
            mg_ClientToScreen(parent, &r.left, &r.top);
            mg_ClientToScreen(parent, &r.right, &r.bottom);
        }
    }
    tmpl->x = r.right;
    tmpl->y = r.top - tmpl->h;
    gui_playback_keep_on_screen(tmpl);
}

int gui_sheet_open(const SheetDef& def, WNDPROC proc, HWND owner, LPARAM param, HWND anchor) {
    DialogTemplate tmpl;
    gui_sheet_template_of(def, &tmpl, gui_window_valid(anchor) ? anchor : owner);
    return mg_DialogBoxIndirectParam(&tmpl, owner, proc, param);
}

namespace {

// The template moved to a point, kept inside the current output's screen.
void PlaceAt(DialogTemplate* tmpl, int x, int y) {
    tmpl->x = x;
    tmpl->y = y;
    gui_playback_keep_on_screen(tmpl);
}

HWND OpenModeless(const SheetDef& def, WNDPROC proc, HWND owner, LPARAM param, HWND anchor, const int* at,
                  const Rect* in = nullptr);

// The sheet exactly at a rectangle its opener worked out (a size that
// follows its content, a point it centres on), as the opener gives it.
void PlaceIn(DialogTemplate* tmpl, const Rect& r) {
    tmpl->x = r.left;
    tmpl->y = r.top;
    tmpl->w = r.right - r.left;
    tmpl->h = r.bottom - r.top;
}

}  // namespace

int gui_sheet_open_at(const SheetDef& def, WNDPROC proc, HWND owner, int x, int y, LPARAM param) {
    DialogTemplate tmpl;
    gui_sheet_template_of(def, &tmpl, owner);
    if (Opens(def)) PlaceAt(&tmpl, x, y);
    return mg_DialogBoxIndirectParam(&tmpl, owner, proc, param);
}

HWND gui_sheet_open_modeless_at(const SheetDef& def, WNDPROC proc, HWND owner, int x, int y, LPARAM param) {
    const int at[2] = {x, y};
    return OpenModeless(def, proc, owner, param, HWND_INVALID, at);
}

int gui_sheet_open_in(const SheetDef& def, WNDPROC proc, HWND owner, const Rect& where, LPARAM param) {
    DialogTemplate tmpl;
    gui_sheet_template_of(def, &tmpl, owner);
    if (Opens(def)) PlaceIn(&tmpl, where);
    return mg_DialogBoxIndirectParam(&tmpl, owner, proc, param);
}

HWND gui_sheet_open_modeless_in(const SheetDef& def, WNDPROC proc, HWND owner, const Rect& where, LPARAM param) {
    return OpenModeless(def, proc, owner, param, HWND_INVALID, nullptr, &where);
}

HWND gui_sheet_open_modeless(const SheetDef& def, WNDPROC proc, HWND owner, LPARAM param, HWND anchor) {
    return OpenModeless(def, proc, owner, param, anchor, nullptr);
}

namespace {

HWND OpenModeless(const SheetDef& def, WNDPROC proc, HWND owner, LPARAM param, HWND anchor, const int* at,
                  const Rect* in) {
    if (def.kept) {
        if (KeptSheet* kept = PutAwayFor(def)) {
            const HWND hwnd = kept->hwnd;
            // Another owner, screen or language: the window is made anew.
            const bool fits = mg_IsWindow(hwnd) && kept->owner == owner && kept->output == g_CurOutput.load() &&
                              std::memcmp(&kept->system, &SystemInfo, sizeof SystemInfo) == 0 && Opens(def) &&
                              anchor == HWND_INVALID && !at && !in;
            if (fits) {
                kept->hidden = false;
                RestoreFocus(kept->focus);
                Init(def, hwnd, param, true);
                if (const KeptSheet* again = KeptOf(hwnd)) RestoreHiddenCaptions(again->captions);
                // On top and active, as a window just made.
                mg_ShowWindow(hwnd, MG_SW_SHOWRAISE);
                return hwnd;
            }
            Forget(hwnd);
            if (mg_IsWindow(hwnd)) DestroyMainWindowIndirect(hwnd);
        }
    }
    DialogTemplate tmpl;
    gui_sheet_template_of(def, &tmpl, gui_window_valid(anchor) ? anchor : owner);
    if (at && Opens(def)) PlaceAt(&tmpl, at[0], at[1]);
    if (in && Opens(def)) PlaceIn(&tmpl, *in);
    const HWND hwnd = CreateMainWindowIndirectParam(&tmpl, owner, proc, param);
    if (def.kept && gui_window_valid(hwnd) && mg_IsWindow(hwnd)) {
        KeptSheet kept{&def, hwnd, owner, g_CurOutput.load(), SystemInfo, false, {}, {}};
        const HWND focus = GetFocusChild(hwnd);
        kept.focus.push_back({hwnd, gui_window_valid(focus) ? focus : 0});
        NoteFocus(hwnd, &kept.focus);
        NoteCaptions(hwnd, &kept.captions);
        g_kept.push_back(std::move(kept));
    }
    return hwnd;
}

}  // namespace


bool gui_sheet_loading(HWND sheet) { return Loading(sheet); }

void gui_sheet_add_page(HWND propsheet, const SheetDef& def, WNDPROC proc, DWORD_PTR addData) {
    if (!gui_window_valid(propsheet)) return;
    DialogTemplate page{};
    page.caption = def.key.name ? gui_res_caption(def.key.section, def.key.name) : "";
    page.dwAddData = addData;
    mg_SendMessage(propsheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&page), reinterpret_cast<LPARAM>(proc));
}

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

// ---- a modal sheet with the opener's caption or rectangle ---------------------------------

int gui_sheet_open_as(const SheetDef& def, WNDPROC proc, HWND owner, const char* caption, const Rect* where,
                      LPARAM param) {
    DialogTemplate tmpl;
    gui_sheet_template_of(def, &tmpl, owner);
    if (caption) tmpl.caption = caption;
    if (where) PlaceIn(&tmpl, *where);
    return mg_DialogBoxIndirectParam(&tmpl, owner, proc, param);
}
