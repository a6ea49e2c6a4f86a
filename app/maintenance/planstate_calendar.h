// The plan calendar: a small modal month calendar of one channel that marks
// each day of the shown month up to today with that day's plan state,
// released or not released, over a legend of the two marks.
#pragma once

#include "app/kit/sheet.h"
#include "bitmap.h"
#include "mg_types.h"

enum PlanCalId {
    PLANCAL_CALENDAR = 21361,
    PLANCAL_RELEASED_PIC = 21362,
    PLANCAL_RELEASED_TIP = 21363,
    PLANCAL_UNRELEASED_PIC = 21364,
    PLANCAL_UNRELEASED_TIP = 21365,
    PLANCAL_LINE = 21366,
};

// The channel (row + 1) whose calendar is open; the legend's two pictures.
extern int g_plancal_chan;
extern Bitmap g_plancal_bitmaps[2];

// Opens the calendar of row's channel over owner: its right edge on x, and
// below the row at y (owner's client coordinates) when the screen has room,
// else above it, kept within the list's span (listTop in screen
// coordinates, listHeight); a negative x or y centres it. Its end code.
int gui_plancal_open(int row, HWND owner, int x, int y, int listTop, int listHeight);
LRESULT gui_plancal_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Sets the day marks of the month the calendar shows.
void gui_plancal_refresh(HWND dialog);
// The calendar's notification callback: a month change marks the new month.
void gui_plancal_notify(HWND calendar, int id, int code, DWORD_PTR data);
// The mark of a day's plan state: released 1, not released 2, else none.
int gui_plancal_mark(int state);
