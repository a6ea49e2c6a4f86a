// Verbs on a sheet's controls by id: each finds the control (inside the
// sheet's scroll windows too, as gui_sheet_ctrl does) and does nothing, or
// answers the empty value, when the sheet or the control is missing.
#pragma once

#include <cstddef>

#include "mg_types.h"

struct Rect;

// Shows or hides the control.
void gui_ctrl_show(HWND sheet, int id, bool shown);
// Enables or disables it.
void gui_ctrl_enable(HWND sheet, int id, bool enabled);
// Makes a half of a segmented pair (LOOK_SEGMENT) the chosen one or not: the
// chosen half is disabled (it is the current choice) and wears the accent
// face; the other is the secondary button, enabled. A tab head (LOOK_TAB)
// likewise: the shown tab disabled on the tab's white face with the accent
// bar, the others on the panel grey.
void gui_ctrl_choose(HWND sheet, int id, bool chosen);
// Gives it the focus within its parent.
void gui_ctrl_focus(HWND sheet, int id);
// Sets its text (null: empty).
void gui_ctrl_set_text(HWND sheet, int id, const char* text);
// Copies its text into buf, cut to size - 1 bytes and always terminated
// (nothing is written when size is 0); the length copied.
int gui_ctrl_get_text(HWND sheet, int id, char* buf, size_t size);
// A check box's check: set, and whether it is checked (false when missing).
void gui_ctrl_set_check(HWND sheet, int id, bool checked);
bool gui_ctrl_checked(HWND sheet, int id);
// A check box's state as its class answers it (BST_...), or -1 when the control is missing.
int gui_ctrl_check_state(HWND sheet, int id);
// A combobox's selected item: set, and which (-1 when missing).
void gui_ctrl_select(HWND sheet, int id, int index);
int gui_ctrl_selected(HWND sheet, int id);
// Sends message to the control; 0 when it is missing.
LRESULT gui_ctrl_send(HWND sheet, int id, UINT message, WPARAM wParam, LPARAM lParam);
// A wheel turn (MSG_WHEELBACK or MSG_WHEELFORWARD) that the sheet got at
// point (its client coordinates, the message's second parameter), given to
// the control when the point lies on it: the control alone sees it (true).
// False, nothing sent, when the point is elsewhere or the control missing
// or hidden: a sheet that keeps the wheel over a control from its own
// default handling gives it to the control this way, never drops it.
bool gui_ctrl_take_wheel(HWND sheet, int id, UINT message, WPARAM wParam, LPARAM point);
// Its rectangle in its parent's client coordinates into r; false, and r
// all 0, when it is missing.
bool gui_ctrl_rect(HWND sheet, int id, Rect* r);
// Moves it to x, y (its parent's client coordinates) at w by h, redrawn at
// once when repaint.
void gui_ctrl_move(HWND sheet, int id, int x, int y, int w, int h, bool repaint = true);
// Moves it by dx, dy, its size kept.
void gui_ctrl_move_by(HWND sheet, int id, int dx, int dy, bool repaint = true);
// An edit's longest text, in bytes, for a limit only known as the sheet
// runs (a bound edit or a row with its own limit needs none).
void gui_ctrl_limit_text(HWND sheet, int id, int bytes);
