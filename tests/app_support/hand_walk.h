// A hand on the real pages: a control used through the program's event
// path (an input script of pointer moves, presses, the wheel and keys,
// played in-process as the host window's own input) and the value that
// results read back from the field or the page.
//
// A case names the control, the page and the gesture; its road opens the
// full-screen window and reaches the page; its steps are played in turn:
// each builds its script from where things lie at that moment (so a case
// plays at either screen), waits for the state it expects and, when that
// never comes, fails naming what it found instead. Play runs every case on
// the 1920x1080 screen and then on the 720x576 one.
//
//   TEST_F(HandWalkTest, DropDownLists) {
//       Play({{"drop-down list", "System > Display", "Date format picked by the pointer", road,
//              [](HWND page) { return Steps{...}; }}});
//   }
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app_support/frame_gui_support.h"
#include "mg_types.h"
#include "rect.h"

class FixtureBackend;

namespace hand {

// ---- where the hand goes ----------------------------------------------------

struct Spot {
    int x, y;
};

// A window's rectangle on the screen (a drop-down list's too).
Rect ScreenRect(HWND window);
// The point at fractions of a rectangle (0.5, 0.5: its middle).
Spot At(const Rect& r, double fx = 0.5, double fy = 0.5);
inline Spot Middle(HWND window) { return At(ScreenRect(window)); }
bool Meet(const Rect& a, const Rect& b);

// ---- what the hand does: lines of an input script ---------------------------

std::string Move(Spot p);
// Moved to p (from a pixel beside it, so that the pointer is seen to come
// there even when it was there already), then pressed and released.
std::string Click(Spot p);
// Moved onto p in two steps, as a hand comes to rest.
std::string Rest(Spot p);
std::string Wheel(Spot p, int notches);  // positive: away from the user
std::string Key(const char* name, int times = 1);
// One key a character: a capital letter with Shift, a space by the space bar.
std::string Type(const std::string& text);

// ---- what the program shows ---------------------------------------------------

// The test back end the case plays against: what the pages were handed.
FixtureBackend& Device();

std::string Text(HWND window);
// A control of the page by id, looked for in its scroll windows too.
HWND Ctrl(HWND page, int id);
bool Visible(HWND window);
bool Enabled(HWND window);
// A combo box's drop-down list and whether it is shown.
HWND ListOf(HWND combo);
bool ListShown(HWND combo);
// The list's row under a screen point (-1 none), the middle of a row on the
// screen, its lit (selected) row, its rows and a row's text.
int RowAt(HWND list, Spot p);
Spot RowPoint(HWND list, int row);
int Lit(HWND list);
int Rows(HWND list);
// The rows the list's height shows at once, and the first one it shows.
int RowsShown(HWND list);
int TopRow(HWND list);
std::string RowText(HWND list, int row);
// Whether a row of the list may be chosen (not added disabled).
bool RowEnabled(HWND list, int row);
// The combo box's edit: the part a click opens the on-screen keyboard from.
HWND EditOf(HWND combo);
bool KeyboardShown();
Rect KeyboardRect();

// The shown children of window that lie over one another, or outside
// window's client area: " A over B;" and " A outside;" by control id ("":
// none).
std::string ShownOverlaps(HWND window);

// ---- presses held and dragged, double clicks ---------------------------------

// Two clicks within the double-click time.
std::string DoubleClick(Spot p);
// Once the script before has ended, the pointer moved three pixels aside,
// pumped until the toolkit has taken the move: it forgets the press before
// on a move of more than two pixels, so the next press is a single click
// however soon it comes. False when the move was never taken.
bool ForgetThePressBefore();
// Moved there and pressed; let go where the pointer is; pressed at from,
// moved in steps to to and let go there.
std::string Press(Spot p);
std::string Release();
std::string Drag(Spot from, Spot to);

// ---- every class's readings ------------------------------------------------------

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
// The thumb's box on the screen.
Rect SliderThumbRect(HWND slider);
// The point of the slider's track that a press turns into value.
Spot SliderSpot(HWND slider, int value);
// Every shown and enabled value slider under root (not the time bars or
// the strength meters), in the order of the window tree.
std::vector<HWND> Sliders(HWND root);

// ---- cases ----------------------------------------------------------------------

// One step: the hand's script (built when the step comes; empty: none), the
// state it waits for and, for a failure, that state's words and what shows.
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
    // Run in the full-screen window's loop: the window that holds the
    // controls, reached as a user reaches it from the top bar.
    std::function<HWND()> road;
    std::function<Steps(HWND page)> steps;
};

// ---- a combo box's steps -------------------------------------------------------------

// The box's text, its list open or closed and the row lit, the on-screen
// keyboard, and Apply.
std::function<std::string()> ListState(HWND box, HWND apply);
// The row whose text the box shows (-1: none); the row after it; a row the
// open list shows other than row (the first shown, or the second).
int ShownRow(HWND box);
int RowAfter(HWND box, int row);
int OtherShownRow(HWND box, int row);
// A point beside the box, on its caption: elsewhere on the page.
Spot Beside(HWND box);
// The list opened by a click on the box's edit; `also` must hold too.
Step ListOpened(HWND box, HWND apply, std::string what, std::function<bool()> also = nullptr);
// The pointer rests on *row: that row, and no other, is lit. *at is where.
Step RowLit(HWND box, HWND apply, std::shared_ptr<int> row, std::shared_ptr<Spot> at);
// The list closed by hand, the box showing *row (null: *was), the
// on-screen keyboard hidden, Apply as armed says (kEither: not looked at).
enum Armed { kOff, kArmed, kEither };
Step ListClosed(HWND box, HWND apply, std::string what, std::function<std::string()> hand, std::shared_ptr<int> row,
                std::shared_ptr<std::string> was, Armed armed);

// ---- roads ----------------------------------------------------------------------

// The top bar's page of slot (0 live view ... 7 system maintenance).
HWND TopPage(int slot);
// The page of index in the tab sheet (id) of the window another road reaches
// (an index below 0 counts from the last page: -1 is the last).
std::function<HWND()> TabOf(std::function<HWND()> road, int sheetId, int index);

// The pop-up windows the main window starts for its pages (the on-screen
// keyboard, the bubble tip, the copy/paste box), as it starts and ends them.
void StartPagePopups();
void StopPagePopups();

// ---- the runner -------------------------------------------------------------------

class HandWalkTest : public FrameGuiSuite {
public:
    // The pop-up windows the main window starts for its pages: the
    // on-screen keyboard, the bubble tip and the copy/paste box.
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;
    // Each case on the 1920x1080 screen, then on the 720x576 one.
    static void Play(std::initializer_list<Case> cases);

private:
    static void PlayOnThisScreen(const Case& c);
};

}  // namespace hand
