// What the playback bar pages (normal, file, summary, multi) share: the
// playback page of a bar page (the bar's sheet's parent); control id of a
// bar shown or hidden; the painter of a bar that paints nothing over its
// background (its paint is only validated).
#pragma once

#include "mg_types.h"

HWND gui_playback_btbar_page_of(HWND bar);
void gui_playback_btbar_show(HWND bar, int id, bool show);
void gui_playback_btbar_plain_paint(HWND bar, HDC hdc);
