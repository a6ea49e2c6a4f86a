// The tag tips: short-lived, stacked in three slots used in rotation.
#include "app/playback/tag_tip_window.h"

#include <algorithm>

#include "app/kit/sheet.h"
#include "app/kit/sheet_pictures.h"
#include "app/kit/sheet_verbs.h"
#include "app/playback/layout_keys.h"
#include "bitmap.h"
#include "dc.h"
#include "dialog.h"
#include "element_colors.h"
#include "message.h"
#include "message_numbers.h"
#include "resource.h"
#include "text.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

int32_t g_tagtip_count;
HWND g_tagtip_hwnd[TAGTIP_SLOTS] = {HWND_INVALID, HWND_INVALID, HWND_INVALID};

namespace {

using K = layout::playback_tagtipwin;

// While a tip stands its host takes no control notifications, as with the
// hint box: a press on a control under the tip does not reach it.
constexpr DWORD kHostsTip = EXSTYLE_HOSTREDIRECT;
constexpr WPARAM kClosedByTimer = 1;
constexpr DWORD kTipHideEffect = 0x200000u;

enum { kTagIcon };
const SheetPicture kPictureKeys[] = {K::tag_icon_bmp};
Bitmap g_pictures[1];

// The icon at its picture's size.
const SheetCtrl kRows[] = {
    {K::tag_icon, TAGTIP_ICON, "static", ST_TIP_ICON, EX_FRAMED, LOOK_PLAIN, {kTagIcon}, {}, -1, true},
};
// The text, made by the create step where its opener measured it (in the
// screen's font: the tip is as large as that measure).
const SheetCtrl kTextRow = gui_field(K::tag_text, TAGTIP_TEXT, "static", ST_TIP_TEXT, EX_FRAMED);

// The text of the tip being opened, as its opener measured it.
struct TipText {
    int x = 0, w = 0, h = 0;
    const char* text = "";
};
TipText g_tip;

HWND HostOf(HWND tip) {
    const HWND host = GetHosting(tip);
    return gui_window_valid(host) ? host : HWND_INVALID;
}

int SlotOf(HWND tip) {
    for (int s = 0; s < TAGTIP_SLOTS; s++)
        if (g_tagtip_hwnd[s] == tip) return s;
    return -1;
}

// The tip its own timer is closing: the one close that keeps the hide effect.
HWND g_closing_by_timer = HWND_INVALID;

void gui_playback_tagtipwin_on_timer(HWND tip, int id) {
    g_closing_by_timer = tip;
    mg_SendMessage(tip, MSG_CLOSE, kClosedByTimer, static_cast<LPARAM>(id - TAGTIP_TIMER));
    g_closing_by_timer = HWND_INVALID;
}

const SheetTimer kTimers[] = {
    {TAGTIP_TIMER, TAGTIP_TICKS, gui_playback_tagtipwin_on_timer, false},
    {TAGTIP_TIMER + 1, TAGTIP_TICKS, gui_playback_tagtipwin_on_timer, false},
    {TAGTIP_TIMER + 2, TAGTIP_TICKS, gui_playback_tagtipwin_on_timer, false},
};

void gui_playback_tagtipwin_create(HWND tip);
void gui_playback_tagtipwin_on_init(HWND tip);
void gui_playback_tagtipwin_on_release(HWND tip);

// Closed from outside (a newer tip, the page), a tip goes without its hide
// effect; its own timer's close keeps it. The kit then destroys it.
void gui_playback_tagtipwin_on_close(HWND tip) {
    if (tip != g_closing_by_timer) ExcludeWindowEffectFlags(tip, kTipHideEffect);
}

const SheetDef kSheet = SheetDef(K::win_playback_tagtipwin, SHEET_MODELESS, SHEET_AT_LAYOUT)
                            .styled(ST_SHEET, EX_NONE)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .timers(kTimers)
                            .create_controls(gui_playback_tagtipwin_create)
                            .on_init(gui_playback_tagtipwin_on_init)
                            .on_release(gui_playback_tagtipwin_on_release)
                            .on_close(gui_playback_tagtipwin_on_close)
                            .painted_fill(COLOR_HINT);

// The text, placed and sized as the opener measured it.
void gui_playback_tagtipwin_create(HWND tip) {
    gui_sheet_create_row(tip, kTextRow, g_pictures);
    gui_ctrl_move(tip, TAGTIP_TEXT, g_tip.x, 4, g_tip.w, g_tip.h, false);
    gui_ctrl_set_text(tip, TAGTIP_TEXT, g_tip.text);
}

// The tip takes slot count mod 3, closing the tip there, and stands that
// many tip heights down.
void gui_playback_tagtipwin_on_init(HWND tip) {
    if (g_tagtip_count == 0) {
        const HWND host = HostOf(tip);
        if (gui_window_valid(host)) IncludeWindowExStyle(host, kHostsTip);
    }
    const int slot = g_tagtip_count % TAGTIP_SLOTS;
    g_tagtip_count++;
    if (gui_window_valid(g_tagtip_hwnd[slot])) mg_SendMessage(g_tagtip_hwnd[slot], MSG_CLOSE, 0, slot);
    g_tagtip_hwnd[slot] = tip;
    const HWND text = gui_sheet_ctrl(tip, TAGTIP_TEXT);
    if (gui_window_valid(text))
        SetWindowElementAttr(text, WEA_KIND_COLOR, WEC_FC_CONTROL_NORMAL, gui_look_pixel(COLOR_HINT_TEXT), nullptr);
    gui_sheet_timer_start(kSheet, tip, TAGTIP_TIMER + slot);
    Rect r{};
    mg_GetWindowRect(tip, &r);
    const int h = r.bottom - r.top;
    mg_MoveWindow(tip, r.left, r.top + slot * h, r.right - r.left, h, TRUE);
}

// The slot's bookkeeping runs when the tip goes, however it goes: by its
// timer, by a newer tip, from outside, or with its host.
void gui_playback_tagtipwin_on_release(HWND tip) {
    const int slot = SlotOf(tip);
    if (slot < 0) return;
    g_tagtip_hwnd[slot] = HWND_INVALID;
    g_tagtip_count = std::max(0, g_tagtip_count - 1);
    if (g_tagtip_count == 0) {
        const HWND host = HostOf(tip);
        if (gui_window_valid(host)) ExcludeWindowExStyle(host, kHostsTip);
    }
}

}  // namespace

HWND gui_playback_tagtipwin_open(HWND host, const Rect* rect, const char* text) {
    if (!rect) return HWND_INVALID;
    gui_sheet_load_pictures(kSheet);
    const Bitmap& tag = g_pictures[kTagIcon];
    const bool icon = tag.bmBits != nullptr;
    const int iconW = icon ? static_cast<int>(tag.bmWidth) : 0;
    const int iconH = icon ? static_cast<int>(tag.bmHeight) : 0;
    Size size{};
    if (text) GetTextExtent(HDC_SCREEN, text, -1, &size);
    const int textX = 4 + (icon ? iconW + 4 : 0);
    const int textH = std::max(iconH, static_cast<int>(size.cy));
    g_tip = TipText{textX, static_cast<int>(size.cx), textH, text ? text : ""};
    int x = rect->left, y = rect->top;
    mg_ClientToScreen(host, &x, &y);
    Rect where{};
    where.left = x;
    where.top = y;
    where.right = x + std::min(4 + textX + static_cast<int>(size.cx), rect->right - rect->left);
    where.bottom = y + textH + 8;
    const HWND tip = gui_sheet_open_modeless_in(kSheet, gui_playback_tagtipwin_proc, host, where);
    g_tip.text = "";
    return gui_window_valid(tip) ? tip : HWND_INVALID;
}

LRESULT gui_playback_tagtipwin_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, hwnd, message, wParam, lParam);
}
