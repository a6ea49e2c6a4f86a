// The walk of the real program by a user's hand: every control class of
// the pages used through the program's event path, with the hand of
// app_support/hand_walk.h (its scripts, its readings, its cases and its
// runner, which plays each case at 1920x1080 and at 720x576), and what a
// walk over every class needs besides: presses held and dragged, double
// clicks, and the readings of calendars, time spins, sliders, list views,
// trees, tab rows, scroll bars, the on-screen keyboard's keys and the
// focus.
//
//   class FieldsWalk : public WalkTest {};
//   TEST_F(FieldsWalk, Sliders) {
//       Play({{"slider", "System > Display", "Enter, Right twice, Esc", kDisplay,
//              [](HWND page) { return Steps{...}; }}});
//   }
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/kit/sheet_key.h"
#include "app_support/hand_walk.h"
#include "mg_types.h"
#include "rect.h"

namespace walk {

using namespace hand;

// ---- what a hand does besides -----------------------------------------------

// Two clicks within the double-click time.
std::string DoubleClick(Spot p);
// Moved there and pressed; let go where the pointer is; pressed at from,
// moved in steps to to and let go there.
std::string Press(Spot p);
std::string Release();
std::string Drag(Spot from, Spot to);

// ---- what the program shows besides -------------------------------------------

// The first shown control under root (depth first) that is of the class,
// or that answers the test.
HWND FindClass(HWND root, const char* cls);
HWND Find(HWND root, const std::function<bool(HWND)>& test);
// The window that has the keys (the innermost sheet open).
HWND Active();
// The control the keys go to: the end of the active window's focus chain.
HWND KeyTarget();
// A combo box's pop-up child, whichever its kind: the date-time picker,
// the time spin, the month calendar or the list.
HWND PopupOf(HWND combo);
inline bool PopupShown(HWND combo) { return Visible(PopupOf(combo)); }
// A list box's row of a text (-1: none).
int RowOf(HWND list, const std::string& text);
// A check or radio button's state.
bool Checked(HWND button);
// The middle of the key of the on-screen keyboard's current keyboard that
// types ch.
Spot KeyboardKey(char ch);
// The middle of its key of a code (229: the number keys' switch).
Spot KeyboardCodeKey(int code);
// The middle of a month calendar's cell of day (1..31) of the month shown.
Spot DayCell(HWND calendar, int day);
// The middle of its next month's arrow (-1, -1: none drawn).
Spot NextMonthArrow(HWND calendar);
// The middle of a time spin's up or down arrow of field (0-based), and the
// field's value.
Spot SpinArrow(HWND spin, int field, bool up);
int SpinField(HWND spin, int field);
// A list view's cell (row, column) and header cell (column) on the
// screen, at fraction fx of the column's width; its hilighted row, a
// cell's text, whether a row is checked, and how far its rows are
// scrolled (pixels of content above the visible area).
Spot ListCell(HWND list, int row, int column, double fx = 0.5);
Spot ListHead(HWND list, int column, double fx = 0.5);
int ListHilight(HWND list);
std::string ListText(HWND list, int row, int column);
bool ListChecked(HWND list, int row);
int ListScrolled(HWND list);
// A tree's row of the node with that text, as drawn, and the text of its
// selected node.
Spot TreeRow(HWND tree, const std::string& text);
std::string TreeSelected(HWND tree);
// A property sheet's tab of page index.
Spot TabOfPage(HWND sheet, int index);
// A window's own vertical scroll bar: its down (or up) arrow and its thumb.
Spot ScrollArrow(HWND window, bool down);
Spot ScrollThumb(HWND window);
// A point of the bar's track below its thumb (-1, -1: none).
Spot ScrollTrackBelow(HWND window);
// A slider's position and ends, and a point on its thumb.
int SliderPos(HWND slider);
int SliderMin(HWND slider);
int SliderMax(HWND slider);
Spot SliderThumb(HWND slider);
// The point of the slider's track that a press turns into value.
Spot SliderSpot(HWND slider, int value);
// Every shown and enabled value slider under root (not the time bars or
// the strength meters), in the order of the window tree.
std::vector<HWND> Sliders(HWND root);

// ---- roads besides ----------------------------------------------------------------

// A top bar page's menu item chosen in its tree, by the item's caption:
// the page the item shows.
std::function<HWND()> MenuPage(int slot, SheetKey item);

// ---- the runner ---------------------------------------------------------------

using WalkTest = HandWalkTest;

}  // namespace walk
