// What the PTZ window's sheets share: handle checks and picture buttons
// made from layout keys.
#pragma once

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

bool gui_ptz_valid(HWND hwnd);
// The child id of parent, HWND_INVALID when there is none.
HWND gui_ptz_child(HWND parent, int id);
bool gui_ptz_shown(HWND hwnd);
// A child's rectangle in its parent's client coordinates (zero when missing).
Rect gui_ptz_rect_of(HWND hwnd);
// Normal (also the pressed look and the additional data) and highlighted
// pictures of a picture button.
void gui_ptz_set_looks(HWND button, Bitmap* normal, Bitmap* hilite);
// A picture button at the layout position of (section, key), sized as its
// normal picture unless sizeKey names the layout key whose size to take;
// HWND_INVALID when the key is missing.
HWND gui_ptz_picture_button(HWND parent, const char* section, const char* key, int id, DWORD style, DWORD exStyle,
                            Bitmap* normal, Bitmap* hilite);
// The erase handler of the preset strip and the point set: the client area
// (clipped to rect when given) in RGB (44, 45, 54); a DC is taken when none
// is given.
void gui_ptz_dark_erase_bk(HWND hwnd, HDC hdc, const Rect* rect);
// A point packed as y << 16 | x.
int gui_ptz_point_x(LPARAM point);
int gui_ptz_point_y(LPARAM point);
