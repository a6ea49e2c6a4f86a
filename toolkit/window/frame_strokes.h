// The strokes the 3D frames and the control painters draw with. Each sets
// the pen or brush colour it draws with and leaves it so.
#pragma once

#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "window_attributes.h"

namespace frame_strokes {

// A 3D colour role: the window's own override when it has one.
inline DWORD RoleColor(HWND hwnd, int index) {
    uint32_t value;
    if (hwnd && GetWindowElementAttr(hwnd, WEA_KIND_COLOR, index, &value) == 0) return value;
    return WinElementColors[index];
}

inline void Line3(HDC hdc, DWORD pen, int x0, int y0, int x1, int y1, int x2, int y2) {
    SetPenColor(hdc, pen);
    MoveTo(hdc, x0, y0);
    mg_LineTo(hdc, x1, y1);
    mg_LineTo(hdc, x2, y2);
}

inline void Outline(HDC hdc, DWORD pen, int l, int t, int r, int b) {
    SetPenColor(hdc, pen);
    mg_Rectangle(hdc, l, t, r, b);
}

inline void Fill(HDC hdc, DWORD brush, int x, int y, int w, int h) {
    SetBrushColor(hdc, brush);
    FillBox(hdc, x, y, w, h);
}

}  // namespace frame_strokes
