// The "datetime" control: a pop-up panel of a compact month calendar, a
// three-field time spin (hours, minutes, seconds) and an "OK" button. The
// date-time kind of the combo box drops it down, sets it from its stored
// time and reads it back when the user presses "OK".
#pragma once

#include "mg_types.h"

#define DATETIME_CLASS "datetime"

// Style bit: no "OK" button; the time spin takes the whole width.
#define DTS_NOOKBUTTON 0x1u

// Child ids.
#define IDC_DATETIME_CALENDAR 100
#define IDC_DATETIME_SPIN 101
#define IDC_DATETIME_OK 102

// Messages.
#define DATETIME_SETDATE 0xF010  // wParam seconds since 1970 (32 bits), broken down as UTC
#define DATETIME_GETDATE 0xF011  // wParam int64_t* receiving the shown time as seconds since 1970

// Notification: "OK" was pressed (always sent; the picker then hides).
#define DTN_OK 1

struct DateTimeData {
    HWND calendar;
    HWND timeSpin;
    HWND okButton;  // 0 with DTS_NOOKBUTTON
};

BOOL RegisterDateTimeControl(void);
LRESULT DateTimeCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The size of the pop-up as the combo box creates it: the resource control
// "dateandtime" of "commons" plus 8 x 52, else 368 x 463 (308 x 394 on the
// standard-definition output).
void GetDateTimePopupSize(int* width, int* height);
