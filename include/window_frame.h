// Window frame sizes and the drawing helpers frames use.
#pragma once

#include "mg_types.h"

// Window width for a client width under the style, and window height for a
// client height (hasMenu: a main window with a menu bar).
int ClientWidthToWindowWidth(DWORD style, int clientWidth);
int ClientHeightToWindowHeight(DWORD style, int clientHeight, BOOL hasMenu);
// A 2-pixel rectangle outline in the DC's pen colour, drawn as four bars;
// the brush colour is kept.
void Rectangle2(HDC hdc, int left, int top, int right, int bottom);
// A line 4 pixels wide in the pen colour: the line and three copies shifted
// by 1, 2 and 3 pixels, down for a flat line, right for a steep one.
// Nothing for two equal points.
void DrawWideLine(HDC hdc, int x1, int y1, int x2, int y2);
// Entry index (low 16 bits) of the extra colours; -1 above the last.
int GetExtraColorEx(int index);
