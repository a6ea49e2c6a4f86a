// What the month calendar's procedure and its painter share.
#pragma once

#include "month_calendar.h"
#include "rect.h"

namespace monthcal {

// Where everything lies in the client area, as the last paint drew it.
struct Geometry {
    int r;  // height of the fallback title row: client height / 8 - 1, 0 with MCS_NOTITLEROW
    int cellWidth, cellHeight;
    int leftMargin, rightMargin;
    int titleHeight, weekHeight;  // bitmap heights, 0 when missing
    Rect title;                   // compact: the text; full: the 7-cell title band
    Rect monthRect, yearRect;     // full title only
    Rect prevMonth, nextMonth, prevYear, nextYear;  // arrow boxes (empty when absent)
    Rect grid;
};

// The title, week and day-cell bitmaps of the style's set (looked up on every use).
const Bitmap* TitleBitmap(DWORD style);
const Bitmap* WeekBitmap(DWORD style);
const Bitmap* DayBitmap(DWORD style);

void ComputeGeometry(HWND hwnd, const MonthCalData* d, Geometry* g);
// The cell box of day d (1..monthDays).
Rect DayCell(const MonthCalData* d, const Geometry& g, int day);
// The first cell index of the "none" cell and its width in cells after any
// wrap to the next row.
void NoneCell(const MonthCalData* d, int* firstCell, int* cells);
void Paint(HWND hwnd, MonthCalData* d);

}  // namespace monthcal
