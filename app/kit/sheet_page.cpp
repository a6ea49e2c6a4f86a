// The pages' shared key handler and background painter.
#include "app/kit/sheet_page.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "dc.h"
#include "dialog.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Whether the control at the end of the focus chain has taken key, as its
// dialog code says. The tab sheets on the way leave the keys to their
// pages, so only the end's word counts.
bool KeysTaken(HWND page, int key) {
    HWND at = page;
    for (HWND next = GetFocusChild(at); gui_window_valid(next); next = GetFocusChild(at)) at = next;
    return at != page && (mg_SendMessage(at, MSG_GETDLGCODE, static_cast<WPARAM>(key & 0xFFFF), 0) & (DLGCODE_TYPING | DLGCODE_ACTIVE)) != 0;
}

}  // namespace

int gui_sheet_page_key_proc(HWND page, int key, int tree) {
    if (KeysTaken(page, key)) return -1;
    if (key == PAGE_KEY_RIGHT) return 0;
    if (key != PAGE_KEY_LEFT) return -1;
    const auto menu = static_cast<HWND>(GetWindowAdditionalData(page));
    if (!gui_window_valid(menu)) return 0;
    mg_SetActiveWindow(menu);
    const HWND control = gui_sheet_ctrl(menu, tree);
    if (gui_window_valid(control)) SetFocusChild(control);
    return 0;
}

void gui_sheet_page_paint_bk(HDC hdc, const Rect* rect, HWND window) {
    const bool own = !hdc;
    if (own) hdc = GetClientDC(window);
    if (!hdc) return;
    if (rect) IncludeClipRect(hdc, rect);
    Rect client{};
    mg_GetClientRect(window, &client);
    SetBrushColor(hdc, gui_look_pixel(COLOR_PAGE));
    FillBox(hdc, 0, 0, client.right - client.left, client.bottom - client.top);
    if (own) mg_ReleaseDC(hdc);
}
