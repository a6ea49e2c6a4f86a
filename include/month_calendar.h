// The "monthcalendar" control: one month as six weeks of seven days under a
// title with the month and the year and a row of week-day captions. The user
// moves between days, months and years with the mouse and the arrow keys;
// the application marks days and colours single day numbers. Years run from
// 2004 to 2037; dates are year (four digits), month 1..12, day 1..31.
#pragma once

#include "bitmap.h"
#include "mg_types.h"

#define MONTHCAL_CLASS "monthcalendar"

// Style bits.
#define MCS_NOTIFY 0x08u      // send the notifications (all but MCN_DAYCHOSEN need it)
#define MCS_PLAINBITMAPS 0x10u  // the bitmap set without "_bk_"
#define MCS_NOTITLEROW 0x20u  // no fallback title row when the bitmaps are missing
#define MCS_NONECELL 0x40u    // a "none" cell after the last day; clicks keep the key mode
#define MCS_COMPACT 0x80u     // one title text between two month arrows, no year arrows

// Messages.
#define MONTHCAL_GETDAYMARK 0xF2FE    // wParam month << 16 | day: the day's mark kind
#define MONTHCAL_SETDAYMARK 0xF2FF    // wParam as above, lParam the mark kind
#define MONTHCAL_GETDAY 0xF300
#define MONTHCAL_GETMONTH 0xF301
#define MONTHCAL_GETYEAR 0xF302
#define MONTHCAL_GETWEEKDAY 0xF303    // week-day column of the day (0 Sunday)
#define MONTHCAL_GETMONTHDAYS 0xF304
#define MONTHCAL_SETDAY 0xF305
#define MONTHCAL_SETMONTH 0xF306
#define MONTHCAL_SETYEAR 0xF307
#define MONTHCAL_SETTODAY 0xF308
#define MONTHCAL_GETFIRSTWEEKDAY 0xF309
#define MONTHCAL_SETMONTHMARKS 0xF30A  // wParam month index 0..11, lParam 31 signed bytes
#define MONTHCAL_GETCURDATE 0xF310     // lParam MonthCalDate
#define MONTHCAL_GETTODAY 0xF311       // lParam MonthCalDate
#define MONTHCAL_GETMINWIDTH 0xF312
#define MONTHCAL_GETMINHEIGHT 0xF313
#define MONTHCAL_SETDATE 0xF314        // lParam MonthCalDate
// The names the maintenance pages use for the shown date and a day's mark.
#define MONTHCAL_SETCURDATE MONTHCAL_SETDATE
#define MONTHCAL_GETDAYSTATE MONTHCAL_GETDAYMARK
#define MONTHCAL_SETDAYSTATE MONTHCAL_SETDAYMARK
#define MONTHCAL_SETCOLORS 0xF315      // lParam 11 colours; negative ones are kept
#define MONTHCAL_GETCOLORS 0xF316      // lParam 11 colours
#define MONTHCAL_SETDAYCOLOR 0xF317    // wParam day 1..31, lParam colour
#define MONTHCAL_CLEARDAYCOLORS 0xF318
#define MONTHCAL_GETDAYSINMONTH 0xF319  // wParam year, lParam month; -1 for a bad month
#define MONTHCAL_SETYEARRANGE 0xF31A   // wParam first, lParam last year
#define MONTHCAL_GETYEARRANGE 0xF31B   // wParam, lParam: int pointers (may be null)
#define MONTHCAL_GETFOCUSPART 0xF31C
#define MONTHCAL_SETFOCUSPART 0xF31D

// Notification codes.
#define MCN_DATECHANGE 1     // the date changed
#define MCN_DAYCHANGED 2     // another day was clicked (after 1)
#define MCN_DAYRECLICKED 3   // the selected day was clicked again
#define MCN_DAYCHOSEN 4      // double click in the grid, or key 127 while the keys are the calendar's (always sent)
#define MCN_KEYDAYMOVED 5    // an arrow key moved the day
#define MCN_MONTHMOVED 6     // a month arrow, or a click moved to another month of the year
#define MCN_YEARMOVED 7      // a year arrow, or a click crossed into another year

// Mark kinds of a day.
#define MCMARK_NONE 0
#define MCMARK_ALARM 1
#define MCMARK_PLAN 2
#define MCMARK_RECORD 3
#define MCMARK_LILY_NORMAL 4
#define MCMARK_LILY_FILTER 5

// Key modes (which part the arrow keys move).
#define MCKEY_NONE 0
#define MCKEY_DAY 1
#define MCKEY_MONTH 2
#define MCKEY_YEAR 3

// The colour record, in MONTHCAL_SETCOLORS order.
#define MONTHCAL_COLORS 11
#define MCCLR_TITLE_BK 0
#define MCCLR_MARKED_DAY 1
#define MCCLR_ARROW 2
#define MCCLR_ARROW_HILITE 3
#define MCCLR_WEEKCAPT_BK 4
#define MCCLR_WEEKCAPT 5
#define MCCLR_DAY_BK 6
#define MCCLR_DAY_HILITE_BK 7
#define MCCLR_DAY 8
#define MCCLR_TRAILING 9
#define MCCLR_DAY_HILITE 10

#define MONTHCAL_FIRST_YEAR 2004
#define MONTHCAL_LAST_YEAR 2037

// A date record of the messages: year, month, day, week-day column.
struct MonthCalDate {
    int32_t year, month, day, weekday;
};

struct MonthCalData {
    int32_t todayMonth, todayYear, todayDay, todayColumn;
    int32_t lastYear, firstYear;
    int32_t month, year, day;
    int32_t selMonth, selYear, selDay;
    int32_t row, column;
    int32_t cellWidth, cellHeight;
    int32_t firstWeekday;  // of the 1st, 0 Sunday; -1 outside 2004..2037
    int32_t monthDays;
    int32_t noneCells;
    int32_t prevDay;
    int32_t* colours;  // MONTHCAL_COLORS pixel values
    int32_t keyMode;   // MCKEY_*
    const Bitmap* focusBitmap;
    const Bitmap* planBitmap;
    const Bitmap* alarmBitmap;
    const Bitmap* recordBitmap;
    const Bitmap* lilyNormalBitmap;
    const Bitmap* lilyFilterBitmap;
    int32_t marks[12][31];
    uint32_t colouredDays;  // bit d: day d has its own colour
    int32_t dayColours[31];
    int32_t sized;  // creation's own size step has run (it widens to the smallest size)
};

// The dialog code of every month calendar: 19, or 23 while the arrow keys
// belong to the calendar.
extern int g_MonthCalDlgCode;

BOOL RegisterMonthCalendarControl(void);
LRESULT MonthCalendarCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Week day (0 Sunday) of the 1st of the month, -1 outside 2004..2037 or for a
// month outside 1..12.
int MonthCalFirstWeekday(int year, int month);
