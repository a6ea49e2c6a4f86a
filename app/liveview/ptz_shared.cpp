// What the PTZ window's sheets share.
#include "app/liveview/ptz_shared.h"

#include <algorithm>
#include <cstdint>

#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/liveview/ptz_window.h"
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

void gui_ptz_preset_range_hint(HWND owner, const char* section, const char* key) {
    // No count (-1) is no preset: the range 1..0 that the hint tells as none.
    gui_msgbox_range_hint(static_cast<uint32_t>(std::max(g_ptz_ability.preset_max, 0)), section, key, owner, 1);
}

int gui_ptz_point_x(LPARAM point) { return static_cast<int>(static_cast<uintptr_t>(point) & 0xFFFF); }
int gui_ptz_point_y(LPARAM point) { return static_cast<int>((static_cast<uintptr_t>(point) >> 16) & 0xFFFF); }

void gui_ptz_dark_erase_bk(HWND hwnd, HDC hdc, const Rect* rect) {
    gui_look_fill(hdc, rect, hwnd, COLOR_STRIP);
}
