// Pieces the sheets of every page share: the dialog background.
#pragma once

#include "mg_types.h"
#include "rect.h"

// The background of a dialog with a button row: white, with a light grey
// line across it "btn_bg_height" (section "commons") above the bottom.
// rect (screen coordinates) widens the clip of a given or fetched DC; hdc 0
// paints through the dialog's client DC, released again.
void gui_dialog_erase_bk(const Rect* rect, HWND dialog, HDC hdc);
