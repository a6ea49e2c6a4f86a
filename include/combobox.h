// The "combobox" control: an edit that shows a value, with a list box, a
// month calendar, a time spin or a date-time picker child by kind, and the
// arrows the combo box draws itself. Kinds: 0 simple list, 1 numeric spin,
// 2 spin list, 3 drop-down list, 4 date, 5 fixed list, 6 time, 7 date-time.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

#define COMBOBOX_CLASS "combobox"

// Style bits.
#define CBS_KINDMASK 0x0007u
#define CBS_SIMPLE 0x0u
#define CBS_SPINNUMBER 0x1u
#define CBS_SPINLIST 0x2u
#define CBS_DROPDOWNLIST 0x3u
#define CBS_DATE 0x4u
#define CBS_FIXEDLIST 0x5u
#define CBS_TIME 0x6u
#define CBS_DATETIME 0x7u
#define CBS_NOTIFY 0x0008u
#define CBS_SPINVERT 0x0010u     // spin kinds: one arrow above, one below the edit
#define CBS_SPINHORZ 0x0020u     // spin kinds: arrows left and right; time: horizontal time spin arrows
#define CBS_GRIDLIST 0x0040u     // drop-down list as a grid of several columns
#define CBS_FLAT 0x0080u         // no background, no frame
#define CBS_SORT 0x0100u         // the list box gets its style 0x2
#define CBS_AUTOWRAP 0x0200u     // spin kinds: the value wraps at the range ends
#define CBS_PLAINBK 0x0400u
#define CBS_LANGLIST 0x0800u     // items drawn in the language font of their value
#define CBS_READONLY 0x1000u
#define CBS_EDITSTYLE8 0x2000u   // passed to the edit as its style 0x8
#define CBS_CHECKLIST 0x4000u
#define CBS_CALNONECELL 0x8000u  // date: the calendar has a "none" cell

// Extended style bits.
#define CBS_EX_COLORLIST 0x00020000u
#define CBS_EX_EDITABLE 0x10000000u

// State bits of ComboBoxData.
#define CBST_FOCUS 0x10u
#define CBST_POPUP 0x20u
#define CBST_ARROW1 0x40u
#define CBST_ARROW2 0x80u
#define CBST_DROPARROW 0x100u
#define CBST_PICKTOLD 0x200u  // a click's pick told to the parent before its list reports it

// Child ids.
#define IDC_CB_EDIT 100
#define IDC_CB_LIST 101
#define IDC_CB_CALENDAR 102
#define IDC_CB_TIMESPIN 103
#define IDC_CB_DATETIME 104

// Messages (the meaning of a message passed to a child is the child's).
// Check-mark lists: the edit part shows the checks anew (the first checked
// row's text) after they changed; the current row stays.
#define COMBOBOX_REFRESHTEXT 0xF100
#define COMBOBOX_GETSELECTION 0xF140
#define COMBOBOX_LIMITTEXT 0xF141
#define COMBOBOX_SELECTTO 0xF142
#define COMBOBOX_ADDITEM 0xF143
#define COMBOBOX_DELETEINDEX 0xF144
#define COMBOBOX_GETCOUNT 0xF146
#define COMBOBOX_FINDCURRENT 0xF147
#define COMBOBOX_GETITEMTEXT 0xF148
#define COMBOBOX_GETITEMTEXTLEN 0xF149
#define COMBOBOX_INSERTITEM 0xF14A
#define COMBOBOX_RESETCONTENT 0xF14B
#define COMBOBOX_FINDITEM 0xF14C
#define COMBOBOX_SETCURSEL 0xF14E
// By the names the settings pages use: the item at a position; the item
// whose text the edit part shows (its index, -1 none).
#define COMBOBOX_SELECTITEM COMBOBOX_SETCURSEL
#define COMBOBOX_SYNCTEXT COMBOBOX_FINDCURRENT
// The same by the export dialogs' name: selects by the edit's text, its index.
#define COMBOBOX_SELECTBYTEXT COMBOBOX_FINDCURRENT
#define COMBOBOX_GETITEMDATA 0xF150
#define COMBOBOX_SETITEMDATA 0xF151
#define COMBOBOX_GETLISTRECT 0xF152
#define COMBOBOX_GETITEMHEIGHT 0xF153
#define COMBOBOX_SETITEMHEIGHT 0xF154
#define COMBOBOX_CURSORINLIST 0xF157
#define COMBOBOX_FINDITEMEXACT 0xF158
#define COMBOBOX_SETFORMAT 0xF162
#define COMBOBOX_SETSPINRANGE 0xF163
#define COMBOBOX_GETSPINRANGE 0xF164
#define COMBOBOX_SETSPINVALUE 0xF165
#define COMBOBOX_GETSPINVALUE 0xF166
#define COMBOBOX_SETSTEPS 0xF167
#define COMBOBOX_GETSTEPS 0xF168
#define COMBOBOX_STEP 0xF169  // spin kinds; on the list kinds an add variant
#define COMBOBOX_ADDMANUALITEM 0xF169
#define COMBOBOX_ADDITEM_FILL1 0xF16A
#define COMBOBOX_ADDITEM_TEXT3 0xF16B
#define COMBOBOX_ADDITEM_FILL1TEXT3 0xF16C
#define COMBOBOX_PAGESTEP 0xF170
#define COMBOBOX_SETSTRCMPFUNC 0xF171
#define COMBOBOX_GETCHILDREN 0xF172
#define COMBOBOX_GETYEAR 0xF173
#define COMBOBOX_GETMONTH 0xF174
#define COMBOBOX_GETDAY 0xF175
#define COMBOBOX_SETYEAR 0xF176
#define COMBOBOX_SETMONTH 0xF177
#define COMBOBOX_SETDAY 0xF178
#define COMBOBOX_SETDAYMARK 0xF179
#define COMBOBOX_CLEARVALUE 0xF17A
#define COMBOBOX_SETYEARRANGE 0xF180
#define COMBOBOX_GETSELECTED 0xF181
#define COMBOBOX_SETSELECTED 0xF182
#define COMBOBOX_REMOVEALL 0xF183
#define COMBOBOX_DELETEITEM 0xF184
#define COMBOBOX_SETFIELDCOUNT 0xF185
#define COMBOBOX_GETFIELD 0xF186
#define COMBOBOX_SETFIELD 0xF187
#define COMBOBOX_SETMONTHMARKS 0xF188
#define COMBOBOX_SETSEPARATORS 0xF18A
#define COMBOBOX_SETFIELD1RANGE 0xF18B
#define COMBOBOX_SETFIELD2RANGE 0xF18C
#define COMBOBOX_SETFIELD3RANGE 0xF18D
#define COMBOBOX_SETFIELD4RANGE 0xF18E
#define COMBOBOX_SETTODAY 0xF190
#define COMBOBOX_ADDDISABLEDITEM 0xF191
#define COMBOBOX_ISLISTVISIBLE 0xF192
#define COMBOBOX_GETCHECK 0xF194
#define COMBOBOX_SETCHECK 0xF195
#define COMBOBOX_SETTIME 0xF1A0
#define COMBOBOX_GETTIME 0xF1A1
#define COMBOBOX_SETTIP 0xF1A2

// Notification codes.
#define COMBOBOX_N_SELECTED 1
#define COMBOBOX_N_DBLCLK 2
#define COMBOBOX_N_SETFOCUS 3
#define COMBOBOX_N_KILLFOCUS 4
#define COMBOBOX_N_CHANGED 5
#define COMBOBOX_N_LISTSHOWN 7
#define COMBOBOX_N_LISTHIDDEN 8
#define COMBOBOX_N_SELENDOK 9
#define COMBOBOX_N_SELENDCANCEL 10
#define COMBOBOX_N_CLICKED 11
#define COMBOBOX_N_KEYSTEP 12
#define COMBOBOX_N_CALMOVED 13

// The private record of every combo box.
struct ComboBoxData {
    uint16_t state;  // CBST_*
    HWND edit;
    HWND list;
    HWND calendar;
    HWND timeSpin;
    HWND dateTime;
    const Bitmap* arrowBitmap;
    Rect arrowRect;
    Rect arrowRect2;
    Rect listRect;
    Rect popupRect;
    int32_t listHeight;  // -1: no list box
    int32_t popupHeight;
    int32_t itemCount;
    int32_t spinMin, spinMax;
    int32_t lineStep, pageStep;
    int64_t time;
    char* format;
};

// Shared by every combo box (one GUI thread uses them).
extern int g_ComboDlgCode;
extern char g_ComboSavedText[256];
extern char g_ComboSavedDate[12];

BOOL RegisterComboBoxControl(void);
LRESULT ComboBoxCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxDateProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The record of a live combo box, else null.
ComboBoxData* GetComboBoxData(HWND hwnd);

// Date texts of the date kind in the date order of g_date_format: 1 when
// text is a valid date of 1970..2037 (the year, month and day are written
// through the pointers that are not null); 0 otherwise.
int ComboParseDate(const char* text, int* year, int* month, int* day);
// Writes the full (or, with shortText, the month and day) form into out (at
// least 12 bytes).
void ComboFormatDate(char* out, int year, int month, int day, BOOL shortText);
