// What the PTZ window's sheets share: shown windows, places and looks of
// picture buttons, the dark strip's background and packed points.
#pragma once

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

bool gui_ptz_shown(HWND hwnd);
// A child's rectangle in its parent's client coordinates (zero when missing).
Rect gui_ptz_rect_of(HWND hwnd);
// Normal (also the pressed look and the additional data) and highlighted
// pictures of a picture button.
void gui_ptz_set_looks(HWND button, Bitmap* normal, Bitmap* hilite);
// The erase handler of the preset strip and the point set: the client area
// (clipped to rect when given) in the strip's dark colour; a DC is taken when none
// is given.
void gui_ptz_dark_erase_bk(HWND hwnd, HDC hdc, const Rect* rect);
// A refused preset number: "1 to the camera's presets" for field key of
// section, or, when the device gives no preset count (or none), that it
// offers none.
void gui_ptz_preset_range_hint(HWND owner, const char* section, const char* key);
// A point packed as y << 16 | x.
int gui_ptz_point_x(LPARAM point);
int gui_ptz_point_y(LPARAM point);
