// What the PTZ window's sheets share.
#include "app/liveview/ptz_shared.h"

#include "app/kit/sheet.h"
#include "window.h"
#include "window_attributes.h"

bool gui_ptz_shown(HWND hwnd) { return gui_window_valid(hwnd) && mg_IsWindowVisible(hwnd); }

Rect gui_ptz_rect_of(HWND hwnd) {
    Rect r{};
    if (gui_window_valid(hwnd)) mg_GetWindowRect(hwnd, &r);
    return r;
}

void gui_ptz_set_looks(HWND button, Bitmap* normal, Bitmap* hilite) {
    if (!gui_window_valid(button)) return;
    SetWindowAdditionalData(button, reinterpret_cast<DWORD_PTR>(normal));
    // A picture that did not load is left out: the button keeps its last one.
    if (normal && normal->bmBits) {
        SetWindowStateBitmap(button, normal, 0, 1);
        SetWindowStateBitmap(button, normal, 0, 3);
    }
    if (hilite && hilite->bmBits) SetWindowStateBitmap(button, hilite, 0, 2);
}

int gui_ptz_point_x(LPARAM point) { return static_cast<int>(static_cast<uintptr_t>(point) & 0xFFFF); }
int gui_ptz_point_y(LPARAM point) { return static_cast<int>((static_cast<uintptr_t>(point) >> 16) & 0xFFFF); }

void gui_ptz_dark_erase_bk(HWND hwnd, HDC hdc, const Rect* rect) {
    gui_look_fill(hdc, rect, hwnd, COLOR_STRIP);
}
