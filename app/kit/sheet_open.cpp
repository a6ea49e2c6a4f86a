// Where a sheet opens and how it holds its owner: the template at the
// def's placement, the modal and modeless openers, pages added to a
// property sheet, and the kept sheets, hidden at their close and shown
// again at their next open (see sheet.h).
#include "app/kit/sheet.h"
#include "app/kit/sheet_internal.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/kit/dialog_placement.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "property_sheet.h"
#include "resource.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using sheet_internal::Init;
using sheet_internal::Opens;
using sheet_internal::Release;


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
}  // namespace

void sheet_internal::PutAway(HWND sheet) {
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

bool sheet_internal::OnMainOutput() { return g_CurOutput == g_MainOutput; }

bool sheet_internal::Opens(const SheetDef& def) { return !def.mainOutputOnly || OnMainOutput(); }

bool sheet_internal::PutAwayNow(HWND sheet) {
    const KeptSheet* kept = KeptOf(sheet);
    return kept && kept->hidden;
}

void sheet_internal::ForgetKept(HWND sheet) { Forget(sheet); }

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

void gui_sheet_add_page(HWND propsheet, const SheetDef& def, WNDPROC proc, DWORD_PTR addData) {
    if (!gui_window_valid(propsheet)) return;
    DialogTemplate page{};
    page.caption = def.key.name ? gui_res_caption(def.key.section, def.key.name) : "";
    page.dwAddData = addData;
    mg_SendMessage(propsheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&page), reinterpret_cast<LPARAM>(proc));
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
