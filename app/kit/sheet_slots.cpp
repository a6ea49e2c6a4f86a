// A sheet's slots: key rows, the application's messages, a page's hide,
// the painter and the pointer of a drawn surface.
#include "app/kit/sheet_slots.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "dialog.h"
#include "message_box.h"
#include "message_numbers.h"
#include "paint.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Pages shown since their last hide: a hide of a page not shown (a
// property sheet hides every page as it is built) is no hide to act on.
std::mutex g_shownLock;
// Guarded by g_shownLock; MarkShown adds a page only when it is absent, so one erase is enough to
// forget it.
std::vector<HWND> g_shown;

// Returns the state before the call, found and changed under one lock, so of two hides in a row
// only the first gets true. The lock is released on return, before the caller runs on_hide.
bool MarkShown(HWND page, bool shown) {
    std::lock_guard<std::mutex> lock(g_shownLock);
    const auto at = std::find(g_shown.begin(), g_shown.end(), page);
    const bool was = at != g_shown.end();
    if (shown && !was) g_shown.push_back(page);
    if (!shown && was) g_shown.erase(at);
    return was;
}

// A page has its parent closed instead of itself. The code travels as wParam: 0 for a plain close,
// IDCANCEL for a cancel.
void Close(const SheetDef& def, HWND sheet, WPARAM code) {
    const HWND target = def.kind == SHEET_PAGE ? mg_GetParent(sheet) : sheet;
    if (gui_window_valid(target)) mg_SendMessage(target, MSG_CLOSE, code, 0);
}

// Rows are tried in table order and the first that takes the key ends the search, so a
// SHEET_KEY_ANY row hides the matching rows after it unless it is a KEY_ASKS row that declines.
bool RunKey(const SheetDef& def, HWND sheet, int key) {
    for (int i = 0; i < def.slots.keyCount; i++) {
        const SheetKeyRow& row = def.slots.keys[i];
        if (row.key != key && row.key != SHEET_KEY_ANY) continue;
        switch (row.does) {
            case KEY_ASKS:
                if (row.ask && row.ask(sheet, key) == 0) return true;
                // Goes on to the next row, not just out of the switch: a nonzero answer, or no ask
                // function, leaves the key to later rows.
                continue;
            case KEY_CALLS:
                if (row.action) row.action(sheet, key);
                break;
            case KEY_CLOSES: Close(def, sheet, 0); break;
            case KEY_CANCELS: Close(def, sheet, IDCANCEL); break;
        }
        return true;
    }
    return false;
}

bool IsPointer(UINT message) {
    switch (message) {
        case MSG_LBUTTONDOWN:
        case MSG_LBUTTONUP:
        case MSG_LBUTTONDBLCLK:
        case MSG_MOUSEMOVE:
        case MSG_RBUTTONDOWN:
        case MSG_RBUTTONUP:
        case MSG_RBUTTONDBLCLK:
            return true;
        default:
            return false;
    }
}

bool Ignores(const SheetDef& def, UINT message) {
    switch (message) {
        case MSG_RBUTTONUP: return def.ignored & IGNORE_RIGHT_CLICK;
        case MSG_NCLBUTTONDBLCLK: return def.ignored & IGNORE_CAPTION_DOUBLE_CLICK;
        case MSG_KEYDOWN: return def.ignored & IGNORE_KEYS;
        default: return false;
    }
}

}  // namespace

bool gui_sheet_slots_run(const SheetDef& def, HWND sheet, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT* result) {
    const SheetSlots& s = def.slots;
    *result = 0;
    // Comes before the message table, so an ignored message is answered with 0 even if the sheet
    // has a handler for it.
    if (Ignores(def, message)) return true;
    // A handler's answer is final: a row for MSG_SHOWPAGE or MSG_PAINT keeps the built-in case
    // below from running.
    for (int i = 0; i < s.messageCount; i++)
        if (s.messages[i].message == message && s.messages[i].handler) {
            *result = s.messages[i].handler(sheet, wParam, lParam);
            return true;
        }
    switch (message) {
        case MSG_KEYDOWN:
            // A control that has taken the keys (an open list, a value being
            // typed or adjusted) gets them before the sheet's key rows.
            return s.keyCount && !gui_focus_owns_keys(sheet, static_cast<int>(wParam)) && RunKey(def, sheet, static_cast<int>(wParam));
        case MSG_SHOWPAGE:
            if (def.kind != SHEET_PAGE) return false;
            // A page told it is shown while not visible is not noted, so its next hide does not
            // reach on_hide.
            if (lParam == PAGE_SHOWN && mg_IsWindowVisible(sheet)) {
                MarkShown(sheet, true);
            } else if (lParam != PAGE_SHOWN && MarkShown(sheet, false) && s.on_hide) {
                s.on_hide(sheet);
            }
            // Unlike on_hide, this runs at every hide that gets here, even of a page not noted as
            // shown.
            if (lParam != PAGE_SHOWN && def.steps.on_show_hide) def.steps.on_show_hide(sheet, false);
            // A negative hideAnswer lets the kit's own handling follow; 0 or more becomes the
            // result.
            if (lParam != PAGE_SHOWN && def.hideAnswer >= 0) {
                *result = def.hideAnswer;
                return true;
            }
            return false;
        case MSG_PAINT: {
            if (!s.on_paint) return false;
            const HDC hdc = mg_BeginPaint(sheet);
            s.on_paint(sheet, hdc);
            EndPaint(sheet, hdc);
            return true;
        }
        default:
            // The pointer slot only watches, since false is still returned. Each coordinate is a
            // signed 16-bit half of lParam, so 0xFFF6 arrives as -10, not 65526.
            if (s.on_pointer && IsPointer(message))
                s.on_pointer(sheet, message, static_cast<int16_t>(lParam & 0xFFFF),
                             static_cast<int16_t>((lParam >> 16) & 0xFFFF), wParam);
            return false;
    }
}

// Drops the note without calling on_hide, so a later window given the same handle value does not
// start out as shown.
void gui_sheet_slots_forget(HWND sheet) { MarkShown(sheet, false); }

LRESULT gui_sheet_swallow(HWND, WPARAM, LPARAM) { return 0; }
