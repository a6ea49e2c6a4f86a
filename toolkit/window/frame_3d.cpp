// The 3D frames that controls and menus draw.
#include "frame_3d.h"

#include "toolkit/window/frame_strokes.h"

using frame_strokes::Fill;
using frame_strokes::Line3;
using frame_strokes::Outline;
using frame_strokes::RoleColor;

// Later strokes overwrite earlier ones, so their order decides the colours. With l = 0 and r = 10,
// variant 0 puts reverse in column 9 and dark in column 8, and the fill takes columns 2 to 7.
void Draw3DThickFrameEx(HDC hdc, HWND, int l, int t, int r, int b, DWORD flags, DWORD fillColor) {
    // The global colours only: the window is not consulted.
    const DWORD normal = WinElementColors[WEC_WEC_3DBOX_NORMAL];
    const DWORD reverse = WinElementColors[WEC_WEC_3DBOX_REVERSE];
    const DWORD light = WinElementColors[WEC_WEC_3DBOX_LIGHT];
    const DWORD dark = WinElementColors[WEC_WEC_3DBOX_DARK];
    if ((flags & FRAME_VARIANT_MASK) == 0) {
        Outline(hdc, normal, l, t, r - 1, b - 1);
        Outline(hdc, dark, l, t, r - 2, b - 2);
        Line3(hdc, reverse, l, b - 1, r - 1, b - 1, r - 1, t);
        Line3(hdc, light, l + 1, b - 2, l + 1, t + 1, r - 2, t + 1);
        if (flags & FRAME_FILL) Fill(hdc, fillColor, l + 2, t + 2, r - l - 4, b - t - 4);
    } else {
        // Here the outer lines lie on r and b themselves, one pixel further out than in variant 0,
        // so the fill is one pixel wider too: for 0 to 10 it takes columns 2 to 8.
        Line3(hdc, dark, l, b, l, t, r, t);
        Line3(hdc, normal, l + 1, b - 1, l + 1, t + 1, r - 1, t + 1);
        Line3(hdc, normal, l + 1, b - 1, r - 1, b - 1, r - 1, t + 1);
        Line3(hdc, light, l, b, r, b, r, t);
        if (flags & FRAME_FILL) Fill(hdc, fillColor, l + 2, t + 2, r - l - 3, b - t - 3);
    }
}

void Draw3DThinFrameEx(HDC hdc, HWND hwnd, int l, int t, int r, int b, DWORD flags, DWORD fillColor) {
    const DWORD light = RoleColor(hwnd, WEC_WEC_3DBOX_LIGHT);
    const DWORD dark = RoleColor(hwnd, WEC_WEC_3DBOX_DARK);
    bool sunken = (flags & FRAME_VARIANT_MASK) != 0;
    // Both strokes start at (l, b), so the second one decides that corner's colour.
    Line3(hdc, sunken ? light : dark, l, b, r, b, r, t);
    Line3(hdc, sunken ? dark : light, l, b, l, t, r, t);
    if (flags & FRAME_FILL) Fill(hdc, fillColor, l + 1, t + 1, r - l - 2, b - t - 2);
}

void Draw3DBorderEx(HDC hdc, HWND hwnd, int l, int t, int r, int b) {
    // The light rectangle sits one pixel right of and below the dark one. Dark comes second and
    // wins where they cross: for 0 to 10, at (8, 1).
    Outline(hdc, RoleColor(hwnd, WEC_WEC_3DBOX_LIGHT), l + 1, t + 1, r - 1, b - 1);
    Outline(hdc, RoleColor(hwnd, WEC_WEC_3DBOX_DARK), l, t, r - 2, b - 2);
}
