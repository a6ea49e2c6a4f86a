// The hand, its readings and its runner: see hand_walk.h.
#include "app_support/hand_walk.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/liveview/preview_page.h"
#include "bubble_tip.h"
#include "button.h"
#include "clipbox.h"
#include "combobox.h"
#include "cursor.h"
#include "element_colors.h"
#include "host_tools.h"
#include "item_list.h"
#include "listbox.h"
#include "listview.h"
#include "message.h"
#include "month_calendar.h"
#include "outputs.h"
#include "property_sheet.h"
#include "scrollbar.h"
#include "soft_keyboard.h"
#include "support/backend_fixture.h"
#include "time_spin.h"
#include "toolkit/controls/listbox_internal.h"
#include "toolkit/controls/listview_internal.h"
#include "toolkit/controls/month_calendar_internal.h"
#include "toolkit/controls/trackbar_internal.h"
#include "toolkit/controls/treeview_internal.h"
#include "toolkit/window/startup_steps.h"
#include "trackbar.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

// Turns steps and cases into input scripts, plays them against the full-screen window and reads
// the outcome back from the controls. PlayOnThisScreen queues a case's road, then opens the
// window, whose loop runs the road, builds the steps and hands them to PlayStep. Each step plays
// its script and leaves a waiter that checks the state, then either starts the next step or
// reports a failure; both ends go through EndAll, which lets the window's loop return. The reading
// functions work in screen coordinates, as the script lines do, and many answer -1 or an invalid
// window when there is nothing to read. The Pumping type only opens the suite's protected static
// functions to the free functions here.
extern HWND g_ImeWindow;

namespace hand {

namespace {

using Clock = std::chrono::steady_clock;

// The suite's pump and sheet ending, for the roads and the runner.
struct Pumping : FrameGuiSuite {
    using FrameGuiSuite::EndSheet;
    using FrameGuiSuite::InsideWhen;
    using FrameGuiSuite::Owner;
    using FrameGuiSuite::Pump;
    using FrameGuiSuite::PumpUntil;
};

// How long a step may take to show its state: the event path is quick, a
// sanitized build on a loaded machine is not.
constexpr auto kStepTime = std::chrono::seconds(15);

// The line break at the end lets callers join script lines by plain addition: "move" with 10, 5
// gives "move 10 5" and a new line.
std::string Line(const char* word, Spot p) {
    return std::string(word) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

// Looks at how each line begins, not only the first, since a press normally follows a move: the
// script of Click at 10, 5 is "move 9 5" then "click 10 5", and the second line decides. Moves,
// keys, the wheel and a release do not count.
bool Presses(const std::string& script) {
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("click ", 0) == 0 || line.rfind("down ", 0) == 0) return true;
    return false;
}

// The sheets open over the owner ended, innermost first, the timed hint and
// the on-screen keyboard closed: the full-screen window's loop returns.
void EndAll() {
    // The script is stopped first, so that it plays no further input into windows that are being
    // closed.
    HostStopInputScript();
    HideImeWindow();
    if (gui_window_valid(g_hintbox_hwnd)) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
    // Ends whatever sheet is active until the owner is reached. The loop also stops when a sheet
    // cannot be ended or stays active after it was, since it would otherwise go round for ever.
    for (HWND active = mg_GetActiveWindow(); gui_window_valid(active) && active != Pumping::Owner();) {
        if (!mg_EndDialog(active, 2)) break;
        const HWND next = mg_GetActiveWindow();
        if (next == active) break;
        active = next;
    }
    if (mg_IsWindow(g_allwin_hwnd)) Pumping::EndSheet(g_allwin_hwnd);
}

// Borrowed from the stack of PlayOnThisScreen and set only while a case runs there. Device()
// dereferences it unchecked, so it may be called from a case's road and steps but not outside
// them.
FixtureBackend* g_device = nullptr;

// The progress of one case, held by shared pointer because the queued road and the waiters of
// PlayStep use it at different times. The case itself is only borrowed from the list given to
// Play. The index next is the step being played; once it equals the number of steps all have been
// reached, and only then is done set.
struct CaseRun {
    const Case* c = nullptr;
    Steps steps;
    size_t next = 0;
    bool done = false;
};

// Starts one step and returns at once: the waiter it leaves moves next on and calls PlayStep
// again, so the window's loop keeps running between steps. A case with no steps is done on the
// first call.
void PlayStep(std::shared_ptr<CaseRun> run) {
    if (run->next == run->steps.size()) {
        run->done = true;
        EndAll();
        return;
    }
    const Step& step = run->steps[run->next];
    // The script is built only now, so its points come from the layout the earlier steps have
    // left.
    std::string script = step.hand ? step.hand() : "";
    // Presses of two steps are single clicks, never a double click (the
    // toolkit's double-click time is 300 ms).
    if (Presses(script)) script = "wait 350\n" + script;
    if (!script.empty() && !HostPlayInputScriptText(script.c_str(), "hand walk")) {
        // ADD_FAILURE is not a fatal failure, so the suite's RunStep does not end the sheets for
        // it. EndAll must be called here, or the full-screen window would stay open waiting for
        // input.
        ADD_FAILURE() << step.what << ": the script did not start";
        EndAll();
        return;
    }
    // Counted from the start of the script, so the time the script takes to play, with its 350 ms
    // wait, is part of the 15 seconds.
    const Clock::time_point deadline = Clock::now() + kStepTime;
    // The waiter's own limit of 60 seconds is longer than the step's 15 and is not required, so it
    // would expire silently. The step's deadline is therefore tested inside the condition, which
    // then answers true and lets the second function report what was found.
    Pumping::InsideWhen(
        [run, deadline] {
            if (Clock::now() > deadline) return true;
            return !HostInputScriptPlaying() && run->steps[run->next].reached();
        },
        [run] {
            const Step& s = run->steps[run->next];
            // The condition may have become true through the deadline alone, so the state is
            // looked at again. A step's reached function thus runs many times and should only
            // read.
            if (HostInputScriptPlaying() || !s.reached()) {
                ADD_FAILURE() << "expected " << s.what << "; found " << (s.shown ? s.shown() : std::string("?"));
                EndAll();
                return;
            }
            run->next++;
            PlayStep(run);
        },
        60, false);
}

}  // namespace

FixtureBackend& Device() { return *g_device; }

// The window's rectangle is taken relative to its parent's client area, and its corner is
// converted through the parent. With no valid parent it is used as screen coordinates already. A
// child at 10, 20 to 110, 50 in a parent whose client area starts at 300, 200 becomes 310, 220 to
// 410, 250.
Rect ScreenRect(HWND window) {
    Rect r{};
    mg_GetWindowRect(window, &r);
    const HWND parent = mg_GetParent(window);
    int x = r.left, y = r.top;
    if (gui_window_valid(parent)) mg_ClientToScreen(parent, &x, &y);
    return Rect{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
}

// The fraction of the size is cut to a whole pixel: 0.5 of a rectangle from 100 to 201 is 100 + 50
// = 150. A fraction of 1 gives the right or bottom edge itself, which Meet counts as outside.
Spot At(const Rect& r, double fx, double fy) {
    return Spot{r.left + static_cast<int>((r.right - r.left) * fx), r.top + static_cast<int>((r.bottom - r.top) * fy)};
}

// Rectangles that only touch do not meet: for 0 to 10 and 10 to 20 the test 10 < 10 fails.
// Neighbouring controls are therefore no overlap for ShownOverlaps.
bool Meet(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The start position is read only after the running script has ended, since that script could
// still move the pointer and be mistaken for the move aside. It pumps messages itself while it
// waits.
bool ForgetThePressBefore() {
    if (!Pumping::PumpUntil([] { return !HostInputScriptPlaying(); }, 60)) return false;
    Point from{};
    mg_GetCursorPos(&from);
    // Goes left where there is room and right near the edge, so x stays on the screen: 100 becomes
    // 97, while 3 becomes 6.
    const Spot aside{from.x > 3 ? from.x - 3 : from.x + 3, from.y};
    if (!HostPlayInputScriptText(Move(aside).c_str(), "aside")) return false;
    return Pumping::PumpUntil(
        [from] {
            Point now{};
            mg_GetCursorPos(&now);
            return !HostInputScriptPlaying() && std::abs(now.x - from.x) > 2;
        },
        60);
}

std::string Move(Spot p) { return Line("move", p); }
std::string Click(Spot p) { return Line("move", Spot{p.x - 1, p.y}) + Line("click", p); }
std::string Rest(Spot p) { return Line("move", Spot{p.x - 1, p.y}) + Line("move", p); }
// The wheel line carries no position, so the pointer has to be brought to p first.
std::string Wheel(Spot p, int notches) { return Rest(p) + "wheel " + std::to_string(notches) + "\n"; }

std::string Key(const char* name, int times) {
    std::string s;
    for (int i = 0; i < times; i++) s += std::string("key ") + name + "\n";
    return s;
}

// "Ab 1" becomes the keys Shift+a, b, Space and 1. A character that is neither a capital letter
// nor a space is passed on as its own key name, so it must be one the script player knows.
std::string Type(const std::string& text) {
    std::string s;
    for (char ch : text) {
        if (ch == ' ')
            s += "key Space\n";
        else if (ch >= 'A' && ch <= 'Z')
            s += std::string("key Shift+") + static_cast<char>(ch - 'A' + 'a') + "\n";
        else
            s += std::string("key ") + ch + "\n";
    }
    return s;
}

std::string Text(HWND window) {
    char text[256] = "";
    if (gui_window_valid(window)) mg_GetWindowText(window, text, sizeof text);
    return text;
}

// The result of the second lookup is handed on unchecked, so a caller must test the window before
// using it, as TabOf does.
HWND Ctrl(HWND page, int id) {
    const HWND c = gui_sheet_ctrl(page, id);
    return gui_window_valid(c) ? c : mg_GetDlgItem(page, id);
}

bool Visible(HWND window) { return gui_window_valid(window) && mg_IsWindowVisible(window); }
bool Enabled(HWND window) { return gui_window_valid(window) && mg_IsWindowEnabled(window); }

// The combo box writes its children through the two pointers. Both start at 0, so a window that
// does not answer the message yields HWND_INVALID rather than a stray handle.
HWND ListOf(HWND combo) {
    HWND edit = 0, list = 0;
    mg_SendMessage(combo, COMBOBOX_GETCHILDREN, reinterpret_cast<WPARAM>(&edit), reinterpret_cast<LPARAM>(&list));
    return gui_window_valid(list) ? list : HWND_INVALID;
}

HWND EditOf(HWND combo) {
    HWND edit = 0;
    mg_SendMessage(combo, COMBOBOX_GETCHILDREN, reinterpret_cast<WPARAM>(&edit), 0);
    return gui_window_valid(edit) ? edit : HWND_INVALID;
}

bool ListShown(HWND combo) { return Visible(ListOf(combo)); }

// Counts whole row heights down from the first row shown. With rows 20 high, row 3 at the top and
// the list starting at y 100, a point at y 145 is row 3 + 45 / 20 = 5. Points outside the client
// area, or in the blank space below the last row, give -1.
int RowAt(HWND list, Spot p) {
    int x = 0, y = 0;
    mg_ClientToScreen(list, &x, &y);
    Rect client{};
    mg_GetClientRect(list, &client);
    const int h = static_cast<int>(mg_SendMessage(list, LISTBOX_GETITEMHEIGHT, 0, 0));
    const int top = static_cast<int>(mg_SendMessage(list, LISTBOX_GETTOPINDEX, 0, 0));
    if (h <= 0 || p.x < x || p.x >= x + client.right || p.y < y || p.y >= y + client.bottom) return -1;
    const int row = top + (p.y - y) / h;
    return row < Rows(list) ? row : -1;
}

// The reverse of RowAt: with rows 20 high, row 3 at the top and the list at y 100, row 5 is at 100
// + 40 + 10 = 150. The row is not checked against what is shown, so one that is scrolled away
// gives a point outside the list.
Spot RowPoint(HWND list, int row) {
    int x = 0, y = 0;
    mg_ClientToScreen(list, &x, &y);
    Rect client{};
    mg_GetClientRect(list, &client);
    const int h = static_cast<int>(mg_SendMessage(list, LISTBOX_GETITEMHEIGHT, 0, 0));
    const int top = static_cast<int>(mg_SendMessage(list, LISTBOX_GETTOPINDEX, 0, 0));
    return Spot{x + client.right / 3, y + (row - top) * h + h / 2};
}

int Lit(HWND list) { return static_cast<int>(mg_SendMessage(list, LISTBOX_GETSELECTED, 0, 0)); }
int Rows(HWND list) { return static_cast<int>(mg_SendMessage(list, LISTBOX_GETITEMCOUNT, 0, 0)); }

// Only whole rows count: a height of 105 with rows of 20 gives 5.
int RowsShown(HWND list) {
    Rect client{};
    mg_GetClientRect(list, &client);
    const int height = static_cast<int>(mg_SendMessage(list, LISTBOX_GETITEMHEIGHT, 0, 0));
    return height > 0 ? client.bottom / height : 0;
}

int TopRow(HWND list) { return static_cast<int>(mg_SendMessage(list, LISTBOX_GETTOPINDEX, 0, 0)); }

// The message that copies the text is given no buffer size, so the length is asked first. A text
// that does not fit with its end mark, or a negative row, reads as an empty string.
std::string RowText(HWND list, int row) {
    char text[256] = "";
    if (row >= 0 && mg_SendMessage(list, LISTBOX_GETITEMTEXTLEN, static_cast<WPARAM>(row), 0) < LRESULT{sizeof text})
        mg_SendMessage(list, LISTBOX_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
}

// Reads the list box's own record instead of sending a message. An invalid window, a missing
// record and a row that does not exist all count as not enabled.
bool RowEnabled(HWND list, int row) {
    const ListBoxRecord* rec = gui_window_valid(list) ? LbRecord(list) : nullptr;
    const ListBoxItem* item = rec ? LbItemAt(rec, row) : nullptr;
    return item && !(item->flags & LBIF_DISABLED);
}

bool KeyboardShown() { return Visible(g_ImeWindow); }

Rect KeyboardRect() {
    Rect r{};
    if (gui_window_valid(g_ImeWindow)) mg_GetWindowRect(g_ImeWindow, &r);
    return r;
}

// Returns a function, so the words describe the controls at the moment a step fails and not when
// the step was built.
std::function<std::string()> ListState(HWND box, HWND apply) {
    return [box, apply] {
        const HWND list = ListOf(box);
        return "the box showing \"" + Text(box) + "\", its list " +
               (ListShown(box) ? "open, row " + std::to_string(Lit(list)) + " lit" : std::string("closed")) +
               ", the on-screen keyboard " + (KeyboardShown() ? "shown" : "hidden") + ", Apply " +
               (Enabled(apply) ? "armed" : "off");
    };
}

// Compares by text, so of several rows with the same text the first is returned.
int ShownRow(HWND box) {
    const HWND list = ListOf(box);
    for (int i = 0, n = Rows(list); i < n; i++)
        if (RowText(list, i) == Text(box)) return i;
    return -1;
}

// Wraps round: after row 4 of 5 comes row 0, and -1 from ShownRow also leads to row 0. The list
// must have at least one row, since the count is the divisor.
int RowAfter(HWND box, int row) { return (row + 1) % Rows(ListOf(box)); }

// With row 3 at the top of ten, row 3 gives 4 and row 5 gives 3. When no row follows the top one,
// the answer is the top row even if that is the row passed in.
int OtherShownRow(HWND box, int row) {
    const HWND list = ListOf(box);
    const int top = static_cast<int>(mg_SendMessage(list, LISTBOX_GETTOPINDEX, 0, 0));
    return row == top && top + 1 < Rows(list) ? top + 1 : top;
}

Spot Beside(HWND box) {
    const Rect r = ScreenRect(box);
    return Spot{r.left - 24, (r.top + r.bottom) / 2};
}

Step ListOpened(HWND box, HWND apply, std::string what, std::function<bool()> also) {
    return {std::move(what), [box] { return Click(Middle(EditOf(box))); },
            [box, also] { return ListShown(box) && (!also || also()); }, ListState(box, apply)};
}

// The pointers let an earlier step choose the row after this step has been built. The hand stores
// its point in *at and the check reads it back, so both must be non-null. RowAt is checked besides
// the lit row, because a list that scrolled in the meantime would have another row under the
// pointer.
Step RowLit(HWND box, HWND apply, std::shared_ptr<int> row, std::shared_ptr<Spot> at) {
    return {"the row under the pointer lit",
            [box, row, at] {
                *at = RowPoint(ListOf(box), *row);
                return Rest(*at);
            },
            [box, row, at] { return ListShown(box) && Lit(ListOf(box)) == *row && RowAt(ListOf(box), *at) == *row; },
            ListState(box, apply)};
}

// The wanted text is looked up at each check, from the list even though it is closed by then. When
// row is null, was must point to the text the box had before; otherwise was is not read.
Step ListClosed(HWND box, HWND apply, std::string what, std::function<std::string()> hand, std::shared_ptr<int> row,
                std::shared_ptr<std::string> was, Armed armed) {
    return {std::move(what), std::move(hand),
            [box, apply, row, was, armed] {
                const std::string want = row ? RowText(ListOf(box), *row) : *was;
                return !ListShown(box) && !KeyboardShown() && Text(box) == want &&
                       (armed == kEither || Enabled(apply) == (armed == kArmed));
            },
            ListState(box, apply)};
}

namespace {

// Follows each window's focus child down until there is none, and returns the window itself when
// it has no focus child.
HWND FocusOf(HWND window) {
    HWND at = window;
    for (HWND next = GetFocusChild(at); gui_window_valid(next); next = GetFocusChild(at)) at = next;
    return at;
}

}  // namespace

// No move or wait stands between the two clicks, so they stay close together. PlayStep puts its
// wait in front of the whole script, which parts them only from the step before.
std::string DoubleClick(Spot p) { return Line("click", p) + Line("click", p); }
std::string Press(Spot p) { return Line("move", p) + "down left\n"; }
std::string Release() { return "up left\n"; }

// The four moves are worked out from the start point each time, so rounding does not add up: from
// 0 to 10 they go to 2, 5, 7 and exactly 10.
std::string Drag(Spot from, Spot to) {
    std::string s = Press(from);
    for (int i = 1; i <= 4; i++) s += Move(Spot{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
    return s + Release();
}

// A hidden window is skipped with everything inside it, and root itself is not tested. The window
// is tested before its children, so an outer match wins over an inner one.
HWND Find(HWND root, const std::function<bool(HWND)>& test) {
    for (HWND c = GetNextChild(root, 0); gui_window_valid(c); c = GetNextChild(root, c)) {
        if (!mg_IsWindowVisible(c)) continue;
        if (test(c)) return c;
        const HWND inner = Find(c, test);
        if (gui_window_valid(inner)) return inner;
    }
    return HWND_INVALID;
}

HWND FindClass(HWND root, const char* cls) {
    return Find(root, [cls](HWND c) { return strcasecmp(mg_GetClassName(c), cls) == 0; });
}

HWND Active() { return mg_GetActiveWindow(); }

HWND PopupOf(HWND combo) {
    // The picker, the time spin or the calendar before the list: a date-time
    // combo keeps a list that never shows beside its picker.
    for (const int id : {104, 103, 102, 101}) {
        const HWND c = mg_GetDlgItem(combo, id);
        if (gui_window_valid(c)) return c;
    }
    return HWND_INVALID;
}

int RowOf(HWND list, const std::string& text) {
    for (int i = 0, n = Rows(list); i < n; i++)
        if (RowText(list, i) == text) return i;
    return -1;
}

bool Checked(HWND button) { return mg_SendMessage(button, BUTTON_GETCHECK, 0, 0) != 0; }

namespace {

// The keys' rectangles are relative to the keyboard window, so its corner is added: a key from 10,
// 20 to 50, 60 in a keyboard at 600, 700 gives 630, 740. No current keyboard, or no key that
// answers the test, gives -1, -1.
Spot KeyWhere(const std::function<bool(const SoftKey&)>& test) {
    const int index = GetIMEStatus(7);
    const Rect window = KeyboardRect();
    if (index < 0 || index >= SKB_COUNT || !g_SoftKeyboards[index]) return Spot{-1, -1};
    const SoftKeyWindow* keys = g_SoftKeyboards[index]->keyWin;
    for (int i = 0; keys && i < keys->count; i++)
        if (test(keys->keys[i])) {
            const Spot key = At(keys->keys[i].rc);
            return Spot{window.left + key.x, window.top + key.y};
        }
    return Spot{-1, -1};
}

}  // namespace

Spot KeyboardKey(char ch) {
    return KeyWhere([ch](const SoftKey& k) { return k.ch == ch; });
}

Spot KeyboardCodeKey(int code) {
    return KeyWhere([code](const SoftKey& k) { return k.code == code; });
}

Spot DayCell(HWND calendar, int day) {
    auto* d = reinterpret_cast<MonthCalData*>(GetWindowAdditionalData2(calendar));
    if (!d) return Spot{-1, -1};
    monthcal::Geometry g{};
    // The calendar's own geometry is computed afresh, so the point follows the calendar's present
    // size and month instead of a copy of its layout rules.
    monthcal::ComputeGeometry(calendar, d, &g);
    const Spot cell = At(monthcal::DayCell(d, g, day));
    int x = cell.x, y = cell.y;
    mg_ClientToScreen(calendar, &x, &y);
    return Spot{x, y};
}

Spot NextMonthArrow(HWND calendar) {
    auto* d = reinterpret_cast<MonthCalData*>(GetWindowAdditionalData2(calendar));
    if (!d) return Spot{-1, -1};
    monthcal::Geometry g{};
    monthcal::ComputeGeometry(calendar, d, &g);
    // An empty rectangle means that the arrow is not drawn.
    if (g.nextMonth.right <= g.nextMonth.left) return Spot{-1, -1};
    const Spot arrow = At(g.nextMonth);
    int x = arrow.x, y = arrow.y;
    mg_ClientToScreen(calendar, &x, &y);
    return Spot{x, y};
}

Spot SpinArrow(HWND spin, int field, bool up) {
    const SpinTimeData* d = GetSpinTimeData(spin);
    if (!d || field >= d->fieldCount) return Spot{-1, -1};
    const Spot arrow = At(up ? d->fields[field].upRect : d->fields[field].downRect);
    int x = arrow.x, y = arrow.y;
    mg_ClientToScreen(spin, &x, &y);
    return Spot{x, y};
}

// Reads the number from the field's text, so "08" gives 8. A field past the last one gives -1.
int SpinField(HWND spin, int field) {
    const SpinTimeData* d = GetSpinTimeData(spin);
    return d && field < d->fieldCount ? std::atoi(d->fields[field].text) : -1;
}

namespace {

ListViewRecord* ListRecord(HWND list) {
    return gui_window_valid(list) ? reinterpret_cast<ListViewRecord*>(GetWindowAdditionalData2(list)) : nullptr;
}

// Walks the linked columns and gives null when the list ends before the column is reached. The
// record must not be null, which the callers check.
const ListViewColumn* ListColumn(const ListViewRecord* rec, int column) {
    const ListViewColumn* c = rec->columnsFirst;
    for (int i = 0; c && i < column; i++) c = c->next;
    return c;
}

Spot ClientSpot(HWND window, int x, int y) {
    mg_ClientToScreen(window, &x, &y);
    return Spot{x, y};
}

}  // namespace

// The row and column lie in the scrolled content, so the margin is added and the scroll offset
// taken off. With a margin of 2, a column at 100 that is 80 wide, fx 0.5 and a scroll of 30, x is
// 2 + 100 + 40 - 30 = 112 in the client area. A row scrolled out of view still gives a point, one
// that lies outside the visible rows.
Spot ListCell(HWND list, int row, int column, double fx) {
    ListViewRecord* rec = ListRecord(list);
    const auto* r =
        reinterpret_cast<const ListViewRow*>(mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(row), 0));
    const ListViewColumn* c = rec ? ListColumn(rec, column) : nullptr;
    if (!r || !c || !r->item) return Spot{-1, -1};
    const ScrollData& sd = rec->sv.scrdata;
    const int top = scrollview_get_item_ypos(&rec->sv, r->item);
    return ClientSpot(list, sd.leftMargin + c->x + static_cast<int>(c->width * fx) - sd.nContX,
                      sd.topMargin + top + r->item->height / 2 - sd.nContY);
}

// The header moves sideways with the columns but stays in place when the rows scroll, so only the
// horizontal offset is taken off.
Spot ListHead(HWND list, int column, double fx) {
    ListViewRecord* rec = ListRecord(list);
    const ListViewColumn* c = rec ? ListColumn(rec, column) : nullptr;
    if (!c) return Spot{-1, -1};
    return ClientSpot(list,
                      rec->sv.scrdata.leftMargin + c->x + static_cast<int>(c->width * fx) - rec->sv.scrdata.nContX,
                      rec->headHeight / 2);
}

int ListHilight(HWND list) { return static_cast<int>(mg_SendMessage(list, ITEMVIEW_GETHILIGHTINDEX, 0, 0)); }

std::string ListText(HWND list, int row, int column) {
    char text[256] = "";
    ListViewSubItemInfo info{};
    info.nItem = row;
    info.subItem = column;
    info.pszText = text;
    if (mg_SendMessage(list, LISTVIEW_GETSUBITEMLEN, 0, reinterpret_cast<LPARAM>(&info)) >= LRESULT{sizeof text})
        return "";
    mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, 0, reinterpret_cast<LPARAM>(&info));
    return text;
}

bool ListChecked(HWND list, int row) {
    return mg_SendMessage(list, LISTVIEW_ISITEMCHECKED, static_cast<WPARAM>(row), 0) == 1;
}

// 0 means not scrolled, and -1 that the window has no list record.
int ListScrolled(HWND list) {
    const ListViewRecord* rec = ListRecord(list);
    return rec ? rec->sv.scrdata.nContY : -1;
}

Spot TreeRow(HWND tree, const std::string& text) {
    TreeViewRecord* tv = TreeRecord(tree);
    const auto* node = reinterpret_cast<const TreeViewNode*>(
        mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(text.c_str())));
    if (!tv || !node) return Spot{-1, -1};
    // Position 5 with a top of 1 gives row 2. In a tree without the border style and with rows 20
    // high, that row's y is 10 + 15 + 40 = 65; the border adds 2.
    const int row = TreeNodePosition(tv, node) - 2 - static_cast<int>(tv->top);
    const int border = (GetWindowStyle(tree) & 0x00400000u) ? 2 : 0;
    const int h = static_cast<int>(tv->itemHeight);
    Rect client{};
    mg_GetClientRect(tree, &client);
    // Where the row is drawn.
    return ClientSpot(tree, client.right / 2, border + h / 2 + 15 + h * row);
}

std::string TreeSelected(HWND tree) {
    const LRESULT node = mg_SendMessage(tree, TREEVIEW_GETSELECTED, 0, 0);
    char text[256] = "";
    if (node && mg_SendMessage(tree, TREEVIEW_GETTEXTLEN, static_cast<WPARAM>(node), 0) < LRESULT{sizeof text})
        mg_SendMessage(tree, TREEVIEW_GETTEXT, static_cast<WPARAM>(node), reinterpret_cast<LPARAM>(text));
    return text;
}

Spot TabOfPage(HWND sheet, int index) {
    const auto* d = reinterpret_cast<const PropSheetData*>(GetWindowAdditionalData2(sheet));
    if (!d) return Spot{-1, -1};
    const int arrow = IsCvbsOutput(g_CurOutput) ? 16 : GetWindowElementMetricsEx(sheet, WMM_SB_WIDTH);
    // When the tabs do not all fit, they start after an arrow and with the first page shown, so x
    // and i both start there. With an arrow of 16, page 2 shown first and tabs 100 wide, page 3 is
    // at 16 + 100 + 50 = 166. A page before the first shown is not found and gives -1, -1.
    int x = d->overflow ? arrow : 0, i = 0;
    const PropSheetPage* first = d->overflow && d->firstShown ? d->firstShown : d->head;
    for (const PropSheetPage* p = d->head; p && p != first; p = p->next) i++;
    for (const PropSheetPage* p = first; p; p = p->next, i++) {
        if (i == index) return ClientSpot(sheet, x + p->width / 2, (d->rowTop + d->rowBottom) / 2);
        x += p->width;
    }
    return Spot{-1, -1};
}

namespace {

// The vertical bar: its rectangle on the screen and its arrows' size. It
// runs beside the client area, from its top to its bottom (above the
// horizontal bar when there is one).
Rect VerticalBar(HWND window, int* arrow) {
    // The bar is what lies between the right end of the client area and the window's right edge.
    // Its width also serves as the height of its arrows.
    Rect win = ScreenRect(window), client{};
    mg_GetClientRect(window, &client);
    int right = client.right, top = 0, bottom = client.bottom;
    mg_ClientToScreen(window, &right, &top);
    int left = 0;
    mg_ClientToScreen(window, &left, &bottom);
    *arrow = win.right - right;
    return Rect{right, top, win.right, bottom};
}

}  // namespace

Spot ScrollArrow(HWND window, bool down) {
    int arrow = 0;
    const Rect bar = VerticalBar(window, &arrow);
    return Spot{(bar.left + bar.right) / 2, down ? bar.bottom - arrow / 2 - 1 : bar.top + arrow / 2};
}

namespace {

// The thumb of the window's vertical bar: its top and length on the
// screen, false when the bar has no track or range.
bool Thumb(HWND window, Rect* bar, int* arrow, int* top, int* length) {
    *bar = VerticalBar(window, arrow);
    ScrollInfo info{};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    mg_GetScrollInfo(window, SB_VERT, &info);
    // A bar 200 long with arrows of 16 leaves a track of 168. For a range of 0 to 99, a page of 25
    // gives a thumb of 25 * 168 / 100 = 42, and position 50 puts its top 84 below the upper arrow.
    // Without a page size the thumb is taken as a quarter of the track.
    const int track = (bar->bottom - bar->top) - 2 * *arrow, range = info.nMax - info.nMin + 1;
    if (track <= 0 || range <= 0) return false;
    *length = info.nPage ? info.nPage * track / range : track / 4;
    *top = bar->top + *arrow + (info.nPos - info.nMin) * track / range;
    return true;
}

}  // namespace

Spot ScrollThumb(HWND window) {
    Rect bar{};
    int arrow = 0, top = 0, length = 0;
    if (!Thumb(window, &bar, &arrow, &top, &length)) return Spot{-1, -1};
    return Spot{(bar.left + bar.right) / 2, top + length / 2};
}

Spot ScrollTrackBelow(HWND window) {
    Rect bar{};
    int arrow = 0, top = 0, length = 0;
    if (!Thumb(window, &bar, &arrow, &top, &length)) return Spot{-1, -1};
    const int end = top + length, bottom = bar.bottom - arrow;
    // Takes the middle of the free track: a thumb ending at 300 above a lower arrow at 400 gives
    // 350. With two pixels or less left there is no point to press.
    return end + 2 < bottom ? Spot{(bar.left + bar.right) / 2, (end + bottom) / 2} : Spot{-1, -1};
}

int SliderPos(HWND slider) { return static_cast<int>(mg_SendMessage(slider, TRACKBAR_GETPOS, 0, 0)); }
int SliderMin(HWND slider) { return static_cast<int>(mg_SendMessage(slider, TRACKBAR_GETMIN, 0, 0)); }
int SliderMax(HWND slider) { return static_cast<int>(mg_SendMessage(slider, TRACKBAR_GETMAX, 0, 0)); }

Spot SliderThumb(HWND slider) {
    trackbar::Layout l{};
    const TrackBarData* d = trackbar::Data(slider);
    if (!d) return Spot{-1, -1};
    trackbar::TrackBarLayout(slider, d, &l);
    return ClientSpot(slider, (l.thumb.left + l.thumb.right) / 2, (l.thumb.top + l.thumb.bottom) / 2);
}

Rect SliderThumbRect(HWND slider) {
    trackbar::Layout l{};
    const TrackBarData* d = trackbar::Data(slider);
    if (!d) return Rect{};
    trackbar::TrackBarLayout(slider, d, &l);
    Rect r = l.thumb;
    mg_ClientToScreen(slider, &r.left, &r.top);
    mg_ClientToScreen(slider, &r.right, &r.bottom);
    return r;
}

// The point a press turns into value: the class's own point-to-value rule
// turned round (the thumb's half width, or half height, at either end).
Spot SliderSpot(HWND slider, int value) {
    const TrackBarData* d = trackbar::Data(slider);
    // Equal ends would make the division below one by zero, so such a slider has no point.
    if (!d || d->max <= d->min) return Spot{-1, -1};
    Rect c{};
    mg_GetClientRect(slider, &c);
    const double at = static_cast<double>(value - d->min) / (d->max - d->min);
    if (GetWindowStyle(slider) & TBS_VERTICAL) {
        const int h = trackbar::BitmapHeight(trackbar::ClassBitmap("trackbar_vslider"));
        // A vertical slider has its smallest value at the bottom, so the distance is taken off the
        // height: height 200 and thumb 20 leave 180 of travel, and the middle value lies at 200 -
        // 10 - 90 = 100.
        const int e = c.bottom - h - c.top;
        return ClientSpot(slider, (c.left + c.right) / 2, c.bottom - c.top - h / 2 - static_cast<int>(at * e + 0.5));
    }
    const int w = trackbar::BitmapWidth(trackbar::ClassBitmap("trackbar_hslider"));
    // With a width of 220 and a thumb of 20 the travel is 200. Value 3 of 0 to 10 then lies at 10
    // + 60 = 70; the added 0.5 rounds to the nearest pixel.
    const int e = c.right - w - c.left;
    return ClientSpot(slider, w / 2 + static_cast<int>(at * e + 0.5), (c.top + c.bottom) / 2);
}

// Goes down through shown windows only, and not into a trackbar. Each child's sliders are added
// before the next child is visited, which keeps the order of the window tree.
std::vector<HWND> Sliders(HWND root) {
    std::vector<HWND> found;
    for (HWND c = GetNextChild(root, 0); gui_window_valid(c); c = GetNextChild(root, c)) {
        if (!mg_IsWindowVisible(c)) continue;
        const DWORD style = GetWindowStyle(c);
        if (strcasecmp(mg_GetClassName(c), "trackbar") == 0) {
            if (!(style & (TBS_STRENGTH | TBS_CELLS | TBS_DAYBAR | TBS_DAYBAR_TOP | TBS_TIMELINE)) && Enabled(c))
                found.push_back(c);
            continue;
        }
        for (HWND inner : Sliders(c)) found.push_back(inner);
    }
    return found;
}

HWND KeyTarget() { return FocusOf(mg_GetActiveWindow()); }

// Only the direct children are compared. Starting j after i reports each pair once, so controls 3
// and 5 lying over each other give " 3 over 5;" and not the reverse as well.
std::string ShownOverlaps(HWND window) {
    std::vector<std::pair<int, Rect>> shown;
    for (HWND c = GetNextChild(window, 0); gui_window_valid(c); c = GetNextChild(window, c))
        if (mg_IsWindowVisible(c)) shown.push_back({mg_GetDlgCtrlID(c), ScreenRect(c)});
    Rect client{};
    mg_GetClientRect(window, &client);
    int x = 0, y = 0;
    mg_ClientToScreen(window, &x, &y);
    const Rect area{x, y, x + client.right, y + client.bottom};
    std::string found;
    for (size_t i = 0; i < shown.size(); i++) {
        const Rect& a = shown[i].second;
        if (a.left < area.left || a.top < area.top || a.right > area.right || a.bottom > area.bottom)
            found += " " + std::to_string(shown[i].first) + " outside;";
        for (size_t j = i + 1; j < shown.size(); j++)
            if (Meet(a, shown[j].second))
                found += " " + std::to_string(shown[i].first) + " over " + std::to_string(shown[j].first) + ";";
    }
    return found;
}


// Sends the command a press of the top bar's button would send, then pumps so that messages queued
// by the change of page are handled before the page is asked for. The page is looked up by slot,
// not as the active one.
HWND TopPage(int slot) {
    const int id = TOPBAR_PAGE_BUTTON + slot;
    mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                   static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
    Pumping::Pump();
    return static_cast<HWND>(mg_SendMessage(gui_sheet_ctrl(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE,
                                            static_cast<WPARAM>(slot), 0));
}

// Roads nest: the result is itself a road, and the inner one runs only when this one is called.
// With five pages, index -1 selects 5 - 1 = 4. An inner road or a sheet that fails gives
// HWND_INVALID, which the runner reports.
std::function<HWND()> TabOf(std::function<HWND()> road, int sheetId, int index) {
    return [road, sheetId, index]() -> HWND {
        const HWND page = road();
        if (!gui_window_valid(page)) return HWND_INVALID;
        const HWND sheet = Ctrl(page, sheetId);
        if (!gui_window_valid(sheet)) return HWND_INVALID;
        const int pages = static_cast<int>(mg_SendMessage(sheet, PROPSHEET_GETPAGECOUNT, 0, 0));
        mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index < 0 ? pages + index : index), 0);
        Pumping::Pump();
        return static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETACTIVEPAGE, 0, 0));
    };
}

void StartPagePopups() {
    // As the main window starts them (app/frame/main_window.cpp).
    if (StartSoftKeyboardThread() != HWND_INVALID) {
        mg_SendMessage(__mg_hwnd_desktop, MSG_IME_SETMODE, 4, 0);
        mg_SendMessage(__mg_hwnd_desktop, MSG_IME_SETMODE, 2, 1);
    }
    if (g_BubbleTipWindow == HWND_INVALID) CreateBubbleTipWindow();
    if (g_ClipBoxWindow == HWND_INVALID) CreateClipBoxWindow();
}

void StopPagePopups() {
    StopSoftKeyboardThread();
    if (g_BubbleTipWindow != HWND_INVALID) DestroyBubbleTipWindow();
    DestroyClipBoxWindow();
}

void HandWalkTest::SetUpTestSuite() {
    FrameGuiSuite::SetUpTestSuite();
    if (::testing::Test::HasFatalFailure()) return;
    StartPagePopups();
}

void HandWalkTest::TearDownTestSuite() {
    // The pop-ups go first, while the GUI they belong to is still running.
    StopPagePopups();
    FrameGuiSuite::TearDownTestSuite();
}

void HandWalkTest::SetUp() {
    FrameGuiSuite::SetUp();
    gui_mainmenu_pages_init();
}

void HandWalkTest::TearDown() {
    // The script and the keyboard are stopped before the base class closes the owner window, and
    // the login name is cleared so that it does not carry over into the next test.
    HostStopInputScript();
    HideImeWindow();
    g_login_user[0] = 0;
    FrameGuiSuite::TearDown();
}

// Changing the screen closes and reopens the owner window, so all cases are played on one output
// before the next. A failing case does not stop the ones after it, and the main output is restored
// at the end.
void HandWalkTest::Play(std::initializer_list<Case> cases) {
    for (const int output : {g_MainOutput.load(), g_AuxOutput.load()}) {
        UseScreenOf(output);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(IsCvbsOutput(output) ? "720x576: " : "1920x1080: ") + c.control + " on " + c.page +
                         ", " + c.gesture);
            PlayOnThisScreen(c);
        }
    }
    UseScreenOf(g_MainOutput);
}

// The road is queued before the window opens, because gui_allwin_open does not return until its
// loop ends, and it is that loop which runs the road and the steps. Since the call lasts as long
// as the case, the borrowed case and the back end on this stack stay valid throughout.
void HandWalkTest::PlayOnThisScreen(const Case& c) {
    FixtureBackend backend;
    g_device = &backend;
    // The live view's selection outlives its page: each case starts from
    // the program's, the first window chosen and no tool bar.
    g_preview_sel_window = 0;
    g_preview_sel_channel = 0;
    g_preview_frame = Rect{};
    g_preview_frame_channel = -1;
    g_cambar_window = -1;
    g_preview_first_show = 0;
    g_allwin_reopen_pending = 0;
    g_login_user[0] = 0;
    auto run = std::make_shared<CaseRun>();
    run->c = &c;
    Inside([run] {
        const HWND page = run->c->road();
        if (!gui_window_valid(page)) {
            ADD_FAILURE() << "the road never reached the page";
            EndAll();
            return;
        }
        // The whole list of steps is made once, when the page is known; what depends on a later
        // state has to be read inside the steps' own functions.
        run->steps = run->c->steps(page);
        PlayStep(run);
    });
    gui_allwin_open(Owner());
    HostStopInputScript();
    // A case that failed while the hand held the button lets go of it, so
    // that the next case's first press is a press.
    if (HostPlayInputScriptText("up left\n", "hand walk")) PumpUntil([] { return !HostInputScriptPlaying(); }, 10);
    HideImeWindow();
    Pump();
    // Catches a window that closed before the steps were through without any check failing. Where
    // a failure has been recorded already, nothing is added.
    EXPECT_TRUE(run->done || HasFailure()) << "the case ended before its last step";
    g_device = nullptr;
}

}  // namespace hand
