// Verbs on a sheet's controls by id: see sheet_verbs.h.
#include "app/kit/sheet_verbs.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/tab_head.h"
#include "button.h"
#include "combobox.h"
#include "dialog.h"
#include "edit.h"
#include "message_numbers.h"
#include "paint.h"
#include "rect.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

// The control, or HWND_INVALID when the sheet or the id names nothing alive.
HWND Find(HWND sheet, int id) {
    const HWND control = gui_sheet_ctrl(sheet, id);
    return gui_window_valid(control) && mg_IsWindow(control) ? control : HWND_INVALID;
}

}  // namespace

void gui_ctrl_show(HWND sheet, int id, bool shown) {
    const HWND c = Find(sheet, id);
    if (gui_window_valid(c)) mg_ShowWindow(c, shown ? MG_SW_SHOW : MG_SW_HIDE);
}

void gui_ctrl_enable(HWND sheet, int id, bool enabled) {
    const HWND c = Find(sheet, id);
    if (gui_window_valid(c)) mg_SendMessage(c, MSG_ENABLE, enabled ? 1 : 0, 0);
}

void gui_ctrl_choose(HWND sheet, int id, bool chosen) {
    const HWND c = Find(sheet, id);
    if (!gui_window_valid(c)) return;
    // The chosen half is disabled while it is the current one, and shows
    // the accent as its face then (and under the pointer too); the other
    // half is a secondary button. A tab head, of whatever kind, is drawn by
    // its look, which shows it while disabled.
    if (!gui_tab_head_is(c)) {
        Bitmap* normal = &g_pushbtn_bitmaps[chosen ? 0 : 3];
        Bitmap* hilite = &g_pushbtn_bitmaps[chosen ? 0 : 4];
        Bitmap* disabled = &g_pushbtn_bitmaps[chosen ? 0 : 5];
        SetWindowStateBitmap(c, normal, reinterpret_cast<uintptr_t>(normal), 1);
        SetWindowStateBitmap(c, hilite, reinterpret_cast<uintptr_t>(hilite), 2);
        SetWindowStateBitmap(c, disabled, reinterpret_cast<uintptr_t>(disabled), 3);
    }
    mg_SendMessage(c, MSG_ENABLE, chosen ? 0 : 1, 0);
    mg_InvalidateRect(c, nullptr, TRUE);
}

void gui_ctrl_focus(HWND sheet, int id) {
    const HWND c = Find(sheet, id);
    if (gui_window_valid(c)) SetFocusChild(c);
}

void gui_ctrl_set_text(HWND sheet, int id, const char* text) {
    const HWND c = Find(sheet, id);
    if (gui_window_valid(c)) mg_SetWindowText(c, text ? text : "");
}

int gui_ctrl_get_text(HWND sheet, int id, char* buf, size_t size) {
    if (!buf || size == 0) return 0;
    buf[0] = '\0';
    const HWND c = Find(sheet, id);
    if (!gui_window_valid(c)) return 0;
    // Read whole into a buffer of at least the text's own length, then cut:
    // the class's answer never decides how much of buf is written. The
    // length is only a hint (an address box answers its current part's).
    const int length = mg_GetWindowTextLength(c);
    const size_t room = std::max(static_cast<size_t>(std::max(length, 0)), size) + 1;
    std::vector<char> whole(room, '\0');
    mg_GetWindowText(c, whole.data(), static_cast<int>(room));
    whole.back() = '\0';
    const size_t n = std::min(std::strlen(whole.data()), size - 1);
    std::memcpy(buf, whole.data(), n);
    buf[n] = '\0';
    return static_cast<int>(n);
}

void gui_ctrl_set_check(HWND sheet, int id, bool checked) {
    const HWND c = Find(sheet, id);
    if (gui_window_valid(c)) mg_SendMessage(c, BUTTON_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool gui_ctrl_checked(HWND sheet, int id) {
    const HWND c = Find(sheet, id);
    return gui_window_valid(c) && mg_SendMessage(c, BUTTON_GETCHECK, 0, 0) == BST_CHECKED;
}

int gui_ctrl_check_state(HWND sheet, int id) {
    const HWND c = Find(sheet, id);
    return gui_window_valid(c) ? static_cast<int>(mg_SendMessage(c, BUTTON_GETCHECK, 0, 0)) : -1;
}

void gui_ctrl_select(HWND sheet, int id, int index) {
    const HWND c = Find(sheet, id);
    if (gui_window_valid(c)) mg_SendMessage(c, COMBOBOX_SETSELECTED, static_cast<WPARAM>(index), 0);
}

int gui_ctrl_selected(HWND sheet, int id) {
    const HWND c = Find(sheet, id);
    return gui_window_valid(c) ? static_cast<int>(mg_SendMessage(c, COMBOBOX_GETSELECTED, 0, 0)) : -1;
}

LRESULT gui_ctrl_send(HWND sheet, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND c = Find(sheet, id);
    return gui_window_valid(c) ? mg_SendMessage(c, message, wParam, lParam) : 0;
}

bool gui_ctrl_take_wheel(HWND sheet, int id, UINT message, WPARAM wParam, LPARAM point) {
    const HWND c = Find(sheet, id);
    if (!gui_window_valid(c) || !mg_IsWindowVisible(c)) return false;
    int x = static_cast<int16_t>(point & 0xFFFF), y = static_cast<int16_t>((point >> 16) & 0xFFFF);
    mg_ClientToScreen(sheet, &x, &y);
    mg_ScreenToClient(c, &x, &y);
    Rect client{};
    mg_GetClientRect(c, &client);
    if (!PtInRectXY(&client, x, y)) return false;
    mg_SendMessage(
        c, message, wParam,
        static_cast<LPARAM>((static_cast<uint32_t>(y) & 0xFFFF) << 16 | (static_cast<uint32_t>(x) & 0xFFFF)));
    return true;
}

bool gui_ctrl_rect(HWND sheet, int id, Rect* r) {
    if (!r) return false;
    *r = Rect{};
    const HWND c = Find(sheet, id);
    return gui_window_valid(c) && mg_GetWindowRect(c, r);
}

void gui_ctrl_move(HWND sheet, int id, int x, int y, int w, int h, bool repaint) {
    const HWND c = Find(sheet, id);
    if (gui_window_valid(c)) mg_MoveWindow(c, x, y, w, h, repaint ? TRUE : FALSE);
}

void gui_ctrl_move_by(HWND sheet, int id, int dx, int dy, bool repaint) {
    Rect r{};
    if (gui_ctrl_rect(sheet, id, &r))
        gui_ctrl_move(sheet, id, r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top, repaint);
}

void gui_ctrl_limit_text(HWND sheet, int id, int bytes) {
    if (bytes >= 0) gui_ctrl_send(sheet, id, SLEDIT_SETMAXLEN, static_cast<WPARAM>(bytes), 0);
}
