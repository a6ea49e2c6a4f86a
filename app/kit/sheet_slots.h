// The kit's side of a sheet's slots (SheetSlots in sheet.h): run by
// gui_sheet_proc, not by sheets.
#pragma once

#include "app/kit/sheet.h"

// Answers message from the def's slots when one covers it: true with
// *result when it is answered, false when the kit's own handling (and the
// default procedure) still follows.
bool gui_sheet_slots_run(const SheetDef& def, HWND sheet, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// Forgets what the slots noted of a sheet that ends.
void gui_sheet_slots_forget(HWND sheet);
// Paints a background given as data (BACK_FILL, BACK_PICTURE, BACK_PICTURE_STRETCHED).
void gui_sheet_erase_data(const SheetDef& def, HWND sheet, HDC hdc, const Rect* rect);
