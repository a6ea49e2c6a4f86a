// What the PTZ window's sheets share.
#include "app/liveview/ptz_shared.h"

#include "app/frame/draw_helpers.h"
#include "app/frame/sheet_widgets.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"

bool gui_ptz_valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

HWND gui_ptz_child(HWND parent, int id) {
    if (!gui_ptz_valid(parent)) return HWND_INVALID;
    const HWND child = mg_GetDlgItem(parent, id);
    return gui_ptz_valid(child) ? child : HWND_INVALID;
}

bool gui_ptz_shown(HWND hwnd) { return gui_ptz_valid(hwnd) && mg_IsWindowVisible(hwnd); }

Rect gui_ptz_rect_of(HWND hwnd) {
    Rect r{};
    if (gui_ptz_valid(hwnd)) mg_GetWindowRect(hwnd, &r);
    return r;
}

void gui_ptz_set_looks(HWND button, Bitmap* normal, Bitmap* hilite) {
    if (!gui_ptz_valid(button)) return;
    SetWindowAdditionalData(button, reinterpret_cast<DWORD_PTR>(normal));
    // A picture that did not load is left out: the button keeps its last one.
    if (normal && normal->bmBits) {
        SetWindowStateBitmap(button, normal, 0, 1);
        SetWindowStateBitmap(button, normal, 0, 3);
    }
    if (hilite && hilite->bmBits) SetWindowStateBitmap(button, hilite, 0, 2);
}

HWND gui_ptz_picture_button(HWND parent, const char* section, const char* key, int id, DWORD style, DWORD exStyle,
                            Bitmap* normal, Bitmap* hilite) {
    CtrlResInfo* info = nullptr;
    if (!GetCtrlResInfo(section, key, &info)) return HWND_INVALID;
    const int w = normal ? static_cast<int>(normal->bmWidth) : 0, h = normal ? static_cast<int>(normal->bmHeight) : 0;
    const HWND button = mg_CreateWindowEx("button", info->caption ? info->caption : "", style, exStyle, id, info->x,
                                          info->y, w, h, parent, reinterpret_cast<DWORD_PTR>(normal));
    if (gui_ptz_valid(button)) gui_ptz_set_looks(button, normal, hilite);
    return button;
}

int gui_ptz_point_x(LPARAM point) { return static_cast<int>(static_cast<uintptr_t>(point) & 0xFFFF); }
int gui_ptz_point_y(LPARAM point) { return static_cast<int>((static_cast<uintptr_t>(point) >> 16) & 0xFFFF); }

void gui_ptz_dark_erase_bk(HWND hwnd, HDC hdc, const Rect* rect) {
    gui_fill_client(hdc, rect, hwnd, gui_screen_pixel(44, 45, 54));
}
