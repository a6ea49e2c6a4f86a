// The 3D frames that controls and menus draw. Corner coordinates are the
// frame's outermost pixels. The low four bits of the flags choose the
// variant, 0x10 fills the inside with fillColor. Where a window is consulted
// its own element colours come first.
#pragma once

#include "mg_types.h"

#define FRAME_VARIANT_MASK 0x0Fu
#define FRAME_FILL 0x10u
void Draw3DThickFrameEx(HDC hdc, HWND hwnd, int l, int t, int r, int b, DWORD flags, DWORD fillColor);
void Draw3DThinFrameEx(HDC hdc, HWND hwnd, int l, int t, int r, int b, DWORD flags, DWORD fillColor);
void Draw3DBorderEx(HDC hdc, HWND hwnd, int l, int t, int r, int b);
