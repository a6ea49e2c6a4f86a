// The walk of the real program by a user's hand: every control class of
// the pages used through the program's event path (an input script of
// pointer moves, presses, the wheel and keys, played in-process as the
// host window's own input), and the value that results read back from the
// field, from the page's record or from what the device was handed.
//
// A case names the control, the page and the gesture; its road opens the
// full-screen window and reaches the page as its opener does, and its
// steps are played in turn: each builds its script from where the controls
// lie at that moment (so one case plays at either screen), then waits for
// the state it expects, and fails naming what it found instead. Each case
// is played on the 1920x1080 screen and on the 720x576 one.
//
//   class FieldsWalk : public WalkTest {};
//   TEST_F(FieldsWalk, Sliders) {
//       Play({{"slider", "System > Display", "Enter, Right twice, Esc", kDisplay,
//              [](HWND page) { return Steps{...}; }}});
//   }
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/kit/sheet_key.h"
#include "app_support/frame_gui_support.h"
#include "mg_types.h"
#include "rect.h"

class FixtureBackend;

namespace walk {

// ---- where a hand goes --------------------------------------------------

struct Spot {
    int x, y;
};

// A window's rectangle on the screen (a pop-up child's too).
Rect ScreenRect(HWND window);
// The point at fractions of a rectangle (0.5, 0.5: its middle).
Spot At(const Rect& r, double fx = 0.5, double fy = 0.5);
inline Spot Middle(HWND window) { return At(ScreenRect(window)); }

// ---- what a hand does: lines of an input script -------------------------

std::string Move(Spot p);
std::string Click(Spot p);
// Two clicks within the double-click time.
std::string DoubleClick(Spot p);
// Pressed at from, moved in steps to to, released there.
std::string Drag(Spot from, Spot to);
std::string Press(Spot p);    // moved there and pressed
std::string Release();         // the left button let go where the pointer is
std::string Wheel(Spot p, int notches);  // over p; positive away from the user
std::string Key(const char* name, int times = 1);
// One key a character (letters, digits and the characters a US keyboard
// types with Shift).
std::string Type(const std::string& text);

// ---- what the program shows ---------------------------------------------

// The test back end the case plays against: what the pages were handed.
FixtureBackend& Device();
// The first shown control under root (depth first) that is of the class,
// or that answers the test.
HWND FindClass(HWND root, const char* cls);
HWND Find(HWND root, const std::function<bool(HWND)>& test);

std::string Text(HWND window);
// A control of the page by id, looked for in its scroll windows too.
HWND Ctrl(HWND page, int id);
// The window that has the keys (the innermost sheet open).
HWND Active();
bool Visible(HWND window);
bool Enabled(HWND window);
// A combo box's pop-up list (its list box, or its time spin) and whether
// it shows.
HWND ListOf(HWND combo);
bool ListShown(HWND combo);
// The list box's row index under a screen point, -1 outside its rows.
int RowAt(HWND list, Spot p);
// The screen point of a list box's row (its middle), when it is shown.
Spot RowPoint(HWND list, int row);
// A list box's selected row, its rows and the text of one; the row of a
// text (-1: none).
int Selected(HWND list);
int Rows(HWND list);
std::string RowText(HWND list, int row);
int RowOf(HWND list, const std::string& text);
// A check or radio button's state.
bool Checked(HWND button);
// The window of the main window's focus chain that has the focus, down
// from page.
HWND FocusOf(HWND page);
// The control the keys go to: the end of the active window's focus chain.
HWND KeyTarget();
// The on-screen keyboard: whether it shows, and the middle of the key of
// its current keyboard that types ch.
bool KeyboardShown();
Rect KeyboardRect();
Spot KeyboardKey(char ch);
// The middle of a month calendar's cell of day (1..31) of the month shown.
Spot DayCell(HWND calendar, int day);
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
// A tree's row of the node with that text, and the text of its selected
// node.
Spot TreeRow(HWND tree, const std::string& text);
std::string TreeSelected(HWND tree);
// A property sheet's tab of page index.
Spot TabOfPage(HWND sheet, int index);
// A window's own vertical scroll bar: its down (or up) arrow and its thumb.
Spot ScrollArrow(HWND window, bool down);
Spot ScrollThumb(HWND window);
// A slider's position and ends, and a point on its thumb.
int SliderPos(HWND slider);
int SliderMin(HWND slider);
int SliderMax(HWND slider);
Spot SliderThumb(HWND slider);

// ---- cases --------------------------------------------------------------

// One step of a case: the hand's script (built when the step comes, from
// where things lie then; empty: no input), the state it waits for, and,
// for a failure, what that state is and what was found instead.
struct Step {
    std::string what;
    std::function<std::string()> hand;
    std::function<bool()> reached;
    std::function<std::string()> shown;
};
using Steps = std::vector<Step>;

struct Case {
    const char* control;
    const char* page;
    const char* gesture;
    // Run inside the full-screen window's loop: reaches the page from the
    // top bar as its opener does; the window that holds the controls.
    std::function<HWND()> road;
    // The steps, made once the page is reached.
    std::function<Steps(HWND page)> steps;
};

// ---- roads --------------------------------------------------------------

// The top bar's page of slot (0 live view ... 7 system maintenance) shown.
HWND TopPage(int slot);
// A top bar page's menu item chosen in its tree, by the item's caption:
// the page the item shows.
std::function<HWND()> MenuPage(int slot, SheetKey item);
// A road on to the page of index of a tab sheet (id) of the page reached
// (-1: its last page).
std::function<HWND()> TabOf(std::function<HWND()> road, int sheetId, int index);

// ---- the runner ---------------------------------------------------------

class WalkTest : public FrameGuiSuite {
protected:
    // The pop-up windows start with the GUI as the program starts them:
    // the on-screen keyboard, the bubble tip and the copy and paste box.
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;
    // Plays each case on the 1920x1080 screen, then on the 720x576 one.
    static void Play(std::initializer_list<Case> cases);

private:
    static void PlayOnThisScreen(const Case& c);
};

}  // namespace walk
