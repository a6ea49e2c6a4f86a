// What the parts of the combo box share: the record, notifications, the
// pop-up helpers and the kind handlers called from the common procedure.
#pragma once

#include "combobox.h"
#include "dialog.h"
#include "mg_types.h"
#include "window_attributes.h"

// The soft keyboard's window (null or -1 while none exists).
extern HWND g_ImeWindow;

namespace combo {

// Dialog codes of g_ComboDlgCode.
constexpr int kDlgNormal = 17;
constexpr int kDlgListKeys = DLGCODE_ACTIVE | 0x11;
constexpr int kDlgTyping = DLGCODE_ACTIVE | DLGCODE_TYPING | 0x11;

// Key codes.
constexpr int kKeyEsc = 1;
constexpr int kKeyEnter = 28;
constexpr int kKeyUp = 103;
constexpr int kKeyPageUp = 104;
constexpr int kKeyDown = 108;
constexpr int kKeyPageDown = 109;
constexpr int kKeyHideIme = 147;
constexpr int kKeyEnter2 = 180;

constexpr DWORD kEditReadOnly = 0x800u;
constexpr DWORD kEditDigits = 0x200u;
constexpr DWORD kDisabled = 0x04000000u;

inline int Kind(HWND hwnd) { return static_cast<int>(GetWindowStyle(hwnd) & CBS_KINDMASK); }
inline int PointX(LPARAM l) { return static_cast<int16_t>(l & 0xFFFF); }
inline int PointY(LPARAM l) { return static_cast<int16_t>((l >> 16) & 0xFFFF); }

// Sends a notification to the parent; gated ones only with CBS_NOTIFY.
void Notify(HWND hwnd, int code, bool gated);
// The edit's rectangle in combo box client coordinates.
Rect EditArea(const ComboBoxData* d);
// The row height of list rows and grid cells.
int RowHeight(HWND hwnd);
// The soft keyboard's input target forgotten (a press on a control does it).
void ResetImeTarget();
bool SoftKeyboardShown();
// Hides an open pop-up child, clears CBST_POPUP and sends close then 8.
void ClosePopup(HWND hwnd, ComboBoxData* d, int closeCode, bool gated);

// The list kinds (combobox_list.cpp).
LRESULT ListButtonDown(HWND hwnd, ComboBoxData* d, LPARAM lParam, bool* handled);
LRESULT ListKeyDown(HWND hwnd, ComboBoxData* d, int key, bool* handled);
void ListKillFocus(HWND hwnd, ComboBoxData* d);
void ListPopupHidden(HWND hwnd, ComboBoxData* d, WPARAM wParam, LPARAM lParam);
void ListCommand(HWND hwnd, ComboBoxData* d, int id, int code);
// Whether the turn scrolled the open list (it then goes no further).
bool ListWheel(HWND hwnd, ComboBoxData* d, bool back, LPARAM lParam);
// Shows the item that the list has selected in the edit: the list result.
LRESULT ShowSelection(HWND hwnd, ComboBoxData* d);

// The date, time and date-time kinds (combobox_date.cpp).
void DateButtonDown(HWND hwnd, ComboBoxData* d);
LRESULT DateKeyDown(HWND hwnd, ComboBoxData* d, int key, bool* handled);
void DateKillFocus(HWND hwnd, ComboBoxData* d);
void DateCommand(HWND hwnd, ComboBoxData* d, int code);
void TimeButtonDown(HWND hwnd, ComboBoxData* d);
LRESULT TimeKeyDown(HWND hwnd, ComboBoxData* d, int key, bool* handled);
void TimeKillFocus(HWND hwnd, ComboBoxData* d);
void TimeTextToFields(ComboBoxData* d);
void DateTimeButtonDown(HWND hwnd, ComboBoxData* d);
// Esc with the date-time picker shown hides it, the value kept.
LRESULT DateTimeKeyDown(HWND hwnd, ComboBoxData* d, int key, bool* handled);
// Whether the box's drop-down pop-up (list, calendar, time spin or
// date-time picker) is shown.
bool PopupShown(HWND hwnd, const ComboBoxData* d);
void DateTimeCommand(HWND hwnd, ComboBoxData* d, int code);
void ShowDateTime(HWND hwnd, ComboBoxData* d, int64_t seconds);
// The edit caption of a new date combo box: today in the date order.
void TodayText(char* out);

}  // namespace combo
