// The control sweep's class rules: see control_sweep_rules.h. Each row is
// what the control's class says a gesture does, from the class's own
// description of its mouse, wheel and keys.
#include "app_support/control_sweep_rules.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/kit/sheet.h"
#include "bitmap_blit.h"
#include "button.h"
#include "combine.h"
#include "combobox.h"
#include "edit.h"
#include "ip_edit.h"
#include "item_list.h"
#include "listbox.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "segrate.h"
#include "toolkit/controls/listview_internal.h"
#include "trackbar.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace sweep {

namespace {

// Sent rather than posted, so the answer is there when the call returns. The readers below depend
// on this: they pass the addresses of locals as WPARAM and LPARAM and read them on the next line.
LRESULT Send(HWND w, UINT m, WPARAM a = 0, LPARAM b = 0) { return mg_SendMessage(w, m, a, b); }

// The lower limit is applied last, so it wins should the range ever be reversed. With limits 0 and
// 100, 105 gives 100 and -3 gives 0.
long Clamp(long v, long lo, long hi) { return std::max(lo, std::min(hi, v)); }

// A click that the toolkit never takes for the second of a double click:
// it comes from a pixel beside the spot (a move forgets the last press only
// beyond two pixels), and a control clicked twice is clicked a few pixels
// apart (see Spread).
// The press is taken before the release comes, as a hand's is: what the
// press opens (a list under the pointer) is there when the release comes.
std::string ClickAt(Spot p) {
    // The approach starts four pixels to the left, past the two-pixel limit, so a click at x = 100
    // is played as a move to 96, a move to 100, the press and the release. The spot is used as
    // given: a hand whose lookup may answer {-1, -1} has to test it before calling this.
    return Move(Spot{p.x - 4, p.y}) + Move(p) + "down left\n" + kSettle + "\nup left\n";
}

// ---- button ---------------------------------------------------------------------

int ButtonKind(const Target& t) { return static_cast<int>(t.style & 0xF); }

// Serves the button container as well as the button, so the value is a check state for one (0, 1
// or 2) and, for an image tile, may be kTileChosen.
void ReadButton(const Target& t, Reading* r) { r->value = static_cast<long>(Send(t.hwnd, BUTTON_GETCHECK)); }

// The fraction runs across the part of the button that is shown, not across its whole width, so a
// half-hidden button is still aimed at where it can be hit.
Spot ButtonSpot(const Target& t, double fx) { return At(Box(t), fx); }

// The state a self-toggling kind goes to on a click (and on Space).
long Toggled(const Target& t, long v) {
    // The rules call this with the value read before the gesture and compare the result with the
    // value read after it, so it must follow the class exactly for each kind it is given.
    switch (ButtonKind(t)) {
    // Three states in a ring: 0 goes to 1, 1 to 2 and 2 back to 0.
    case 6: return (v + 1) % 3;
    // Any state but 0 goes back to 0, so 2 is cleared as 1 is. The default below comes to the same
    // answer.
    case 11: return v == 0 ? 1 : 0;
    default: return v ? 0 : 1;
    }
}

// Neither gesture needs the other to have run: each is judged against the reading taken just
// before it. A kind 6 box found at 0 is expected at 1 after the click and, read again, at 2 after
// Space.
std::vector<Gesture> ToggleGestures() {
    return {
        {"click",
         [](const Target& t, const Reading&, Plan*) { return ClickAt(ButtonSpot(t, 0.5)); },
         [](const Target& t, const Reading& b, const Reading& a, const Plan&) { return a.value == Toggled(t, b.value); },
         "the click toggles its state"},
        {"Space",
         [](const Target& t, const Reading&, Plan*) { return Rest(ButtonSpot(t, 0.55)) + Key("Space"); },
         [](const Target& t, const Reading& b, const Reading& a, const Plan&) {
             // Where a scroll window keeps the keys the gesture is still played, and the rule
             // turns round: the state must stay as it was.
             return a.value == (b.keysReach ? Toggled(t, b.value) : b.value);
         },
         "Space on it (the pointer resting there gives it the focus) toggles its state; inside a scroll window, "
         "which keeps the keys, nothing"},
    };
}

// ---- single-line edit -----------------------------------------------------------

bool EditReadOnly(const Target& t) { return (t.style & ES_READONLY) != 0; }

// For an edit, value is the caret's position and max its length limit. The text itself is not read
// here; Typed works on the one the driver has put in the reading.
void ReadEdit(const Target& t, Reading* r) {
    int caret = 0, index = 0;
    // The position is the message's return value; the two integers are only places for it to write
    // to. A negative answer becomes -1, which Typed and the BackSpace rule take as "no caret,
    // nothing changes".
    const LRESULT at = Send(t.hwnd, SLEDIT_GETCARETPOS, reinterpret_cast<WPARAM>(&caret), reinterpret_cast<LPARAM>(&index));
    r->value = at >= 0 ? static_cast<long>(at) : -1;
    r->max = static_cast<long>(Send(t.hwnd, SLEDIT_GETMAXLEN));
}

// The text with ch put in at the caret, or the text as it is where the class
// takes nothing (read-only, full).
std::string Typed(const Target& t, const Reading& b, const std::string& ch) {
    // The limit counts only when it is above 0. The two tests on the caret also protect the substr
    // calls below, which throw when they start past the end of the text.
    if (EditReadOnly(t) || (b.max > 0 && static_cast<long>(b.text.size()) >= b.max) || b.value < 0 ||
        b.value > static_cast<long>(b.text.size()))
        return b.text;
    // With the text "123" and the caret at 2, a typed "5" gives "1253". A caret at 0 or at the end
    // leaves one of the two halves empty.
    return b.text.substr(0, static_cast<size_t>(b.value)) + ch + b.text.substr(static_cast<size_t>(b.value));
}

// A digits-only field puts its value back into its range as it is drawn:
// what was typed may come out as the range's end.
bool DigitsOnly(const Target& t) { return (t.style & ES_DIGITSONLY) != 0; }

// True for a text with no characters too, so a digits-only field that BackSpace has emptied still
// passes.
bool AllDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The order matters. The click gives the field the focus and may open the on-screen keyboard, the
// two typing gestures need that focus, and Escape comes last because it closes the keyboard the
// gesture before it uses. A step whose start is not there returns an empty script and checks
// nothing.
std::vector<Gesture> EditGestures() {
    return {
        {"click",
         [](const Target& t, const Reading&, Plan*) { return ClickAt(At(Box(t), 0.6)); },
         [](const Target& t, const Reading&, const Reading& a, const Plan&) {
             // The focus is asked of every field. The keyboard is asked only of one that wants it,
             // and there it must be clear of the field's whole window, not just of the part shown
             // that Box gives.
             if (!a.focused) return false;
             if (!a.wantsKeyboard) return true;
             return a.keyboard && !Meet(a.keyboardRect, ScreenRect(t.hwnd));
         },
         "the click gives it the keys and, where it takes text from the on-screen keyboard, opens the keyboard "
         "beside it, not over it"},
        {"typed 5",
         [](const Target&, const Reading& b, Plan* plan) {
             // Without the focus the key would go to some other control, so nothing is played.
             if (!b.focused) return std::string();
             return Key("5");
         },
         [](const Target& t, const Reading& b, const Reading& a, const Plan&) {
             // A digits-only field may have its value put back into range by the time it is read,
             // so the exact text cannot be demanded. Typing 5 after "25" should give "255", but
             // any text of digits at most three characters long passes.
             if (DigitsOnly(t)) return AllDigits(a.text) && (a.text == Typed(t, b, "5") || a.text.size() <= b.text.size() + 1);
             return a.text == Typed(t, b, "5");
         },
         "a typed character goes in at the caret (none into a read-only or full field)"},
        {"BackSpace",
         [](const Target& t, const Reading& b, Plan*) {
             if (!b.focused) return std::string();
             return Key("BackSpace");
         },
         [](const Target& t, const Reading& b, const Reading& a, const Plan&) {
             // A read-only field must keep its text wherever the caret is, so this comes before
             // the caret is looked at.
             if (EditReadOnly(t)) return a.text == b.text;
             // At the start of the text there is nothing before the caret to delete, and a caret
             // that could not be read (-1) is treated the same way.
             if (b.value <= 0) return a.text == b.text;
             // Only the length is compared: "123" must come out two characters long. A digits-only
             // field passes with any digits, since its range may rewrite what is left.
             return a.text.size() + 1 == b.text.size() || (DigitsOnly(t) && AllDigits(a.text));
         },
         "BackSpace deletes the character before the caret"},
        {"the on-screen keyboard's 5",
         [](const Target&, const Reading& b, Plan* plan) {
             // Needs the keyboard left open by the click. A field that does not want it leaves
             // b.keyboard false, and the gesture is skipped.
             if (!b.keyboard || !b.focused) return std::string();
             plan->at = KeyboardKey('5');
             // A negative x means the keyboard shows no such key to aim at, so there is no click
             // to play.
             if (plan->at.x < 0) return std::string();
             return ClickAt(plan->at);
         },
         [](const Target& t, const Reading& b, const Reading& a, const Plan&) {
             // For digits only, what the range made of the text is not compared. In both cases the
             // keyboard must still be open, since one key pressed on it must not close it.
             if (DigitsOnly(t)) return AllDigits(a.text) && a.keyboard;
             return a.text == Typed(t, b, "5") && a.keyboard;
         },
         "a key of the on-screen keyboard types into the field it was opened for"},
        {"Escape",
         [](const Target&, const Reading& b, Plan*) {
             // Without the keyboard Esc is the sheet's (it may close it).
             if (!b.focused || !b.keyboard) return std::string();
             return Key("Escape");
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return !a.keyboard && a.text == b.text; },
         "Esc closes the on-screen keyboard and keeps the text"},
    };
}

// ---- combo box ----------------------------------------------------------------------

int ComboKind(const Target& t) { return static_cast<int>(t.style & CBS_KINDMASK); }

// Replaces the driver's window text with the text of the combo box's edit, then reads by kind: a
// spin gives its numbers and returns, the others give their rows (if they have a list) and their
// pop-up. A date or time box without a list keeps count 0 and is judged by its text and pop-up
// alone.
void ReadCombo(const Target& t, Reading* r) {
    const HWND list = ListOf(t.hwnd);
    r->text = Text(EditOf(t.hwnd));
    const int kind = ComboKind(t);
    // A spin has no rows or pop-up to read, so it returns early and open stays false. The locals
    // start at 0, so a message that fills nothing in leaves max equal to min, and the spin
    // gestures then find no range to play on.
    if (kind == CBS_SPINNUMBER) {
        int value = 0, lo = 0, hi = 0, line = 0, page = 0;
        Send(t.hwnd, COMBOBOX_GETSPINVALUE, reinterpret_cast<WPARAM>(&value), 0);
        Send(t.hwnd, COMBOBOX_GETSPINRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
        Send(t.hwnd, COMBOBOX_GETSTEPS, reinterpret_cast<WPARAM>(&line), reinterpret_cast<LPARAM>(&page));
        r->value = value;
        r->min = lo;
        r->max = hi;
        r->step = line;
        r->page = page;
        r->wraps = (t.style & CBS_AUTOWRAP) != 0;
        return;
    }
    // The list's handle may be missing for some kinds. With no valid list the row vectors stay
    // empty and count stays 0, which the list gestures take as nothing to check.
    if (gui_window_valid(list)) {
        r->count = Rows(list);
        r->value = Lit(list);
        r->top = TopRow(list);
        for (int i = 0; i < r->count; i++) {
            r->items.push_back(RowText(list, i));
            r->itemOn.push_back(RowEnabled(list, i));
            // Only an answer above 0 counts as ticked, so a failure code below 0 reads as clear.
            r->itemChecked.push_back(Send(list, LISTBOX_GETCHECKMARK, static_cast<WPARAM>(i)) > 0);
        }
    }
    const HWND popup = PopupOf(t.hwnd);
    r->open = Visible(popup);
    // The rectangle is taken only while the pop-up shows; the rules that use it test open first.
    if (r->open) r->popup = ScreenRect(popup);
}

// The combo box's arrow rectangles on the screen (first: up, or the single
// drop-down arrow).
Spot ComboArrow(const Target& t, bool first) {
    // The arrow rectangles are kept in the control's own coordinates, so the middle is worked out
    // there and then converted. A rectangle from 80 to 100 gives 90 before the window's place on
    // the screen is added.
    const ComboBoxData* d = GetComboBoxData(t.hwnd);
    if (!d) return Spot{-1, -1};
    const Rect& r = first ? d->arrowRect : d->arrowRect2;
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    mg_ClientToScreen(t.hwnd, &x, &y);
    return Spot{x, y};
}

// The step is signed, and a value that passes an end goes to the end itself and not by the
// remainder. In a range of 0 to 23 that wraps, 22 stepped by 5 gives 0, not 4; without wrapping it
// gives 23.
long SpinStep(const Reading& b, long by) {
    long v = b.value + by;
    if (v > b.max) v = b.wraps ? b.min : b.max;
    if (v < b.min) v = b.wraps ? b.max : b.min;
    return v;
}

// The row after from that may be chosen, past the last to the first; from
// itself when no other may (disabled rows are passed over, one round at most).
long NextOn(const Reading& r, long from) {
    // The loop runs up to count inclusive, so the last row tried is the starting one. With three
    // rows and from = 2 it tries 0, 1 and 2. With from = -1 the first try is row 0, and with no
    // rows from comes back unchanged.
    for (long i = 1; i <= r.count; i++) {
        const long at = (from + i) % r.count;
        if (at >= 0 && static_cast<size_t>(at) < r.itemOn.size() && r.itemOn[static_cast<size_t>(at)]) return at;
    }
    return from;
}

// Where two rows have the same text the first is returned. -1 means the box shows something that
// is not a row, and the wheel gesture is skipped on it.
int IndexOf(const Reading& r, const std::string& text) {
    for (size_t i = 0; i < r.items.size(); i++)
        if (r.items[i] == text) return static_cast<int>(i);
    return -1;
}

// Used twice in the drop-down list's sequence, under two names, because the gestures in between
// close the list again. The name is also what CheckListGestures picks gestures by.
Gesture ListOpens(const char* name) {
    return {name,
            [](const Target& t, const Reading& b, Plan*) {
                // An open list would be closed by the click, and one without rows has nothing to
                // show, so both are skipped.
                if (b.open || b.count == 0) return std::string();
                return ClickAt(Middle(EditOf(t.hwnd)));
            },
            [](const Target&, const Reading&, const Reading& a, const Plan&) {
                // The on-screen keyboard may be up as well, as long as its rectangle does not meet
                // the pop-up's.
                return a.open && !(a.keyboard && Meet(a.keyboardRect, a.popup));
            },
            "the click opens its list, and nothing (the on-screen keyboard) covers the open list"};
}

// The drop-down list's gestures, in an order where each leaves what the
// next starts from: opened, closed by Esc (which gives its edit the keys),
// stepped by the wheel, opened by Enter, stepped and taken by keys, opened
// and a row taken by the pointer.
std::vector<Gesture> DropDownGestures() {
    return {
        ListOpens("click"),
        {"Escape",
         [](const Target&, const Reading& b, Plan*) {
             // Relies on the click before it having opened the list. If that failed, this is
             // skipped, so one fault is not reported twice.
             if (!b.open) return std::string();
             return Key("Escape");
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) {
             // Compared with textBefore, not with b.text: b was read with the list already open,
             // while textBefore was read before the click that opened it.
             return !a.open && a.text == b.textBefore && a.focused;
         },
         "Esc closes the open list, keeps the value it had before it opened and gives its box the keys"},
        {"wheel back",
         [](const Target& t, const Reading& b, Plan* plan) {
             // The start is the row whose text the box shows, not the lit row, because the list is
             // closed here. A text that is not among the rows gives -1 and no gesture.
             const int at = IndexOf(b, b.text);
             // The box must have the keys, which the Escape before this gave it.
             if (b.open || b.count < 2 || at < 0 || b.keyboard || !b.focused) return std::string();
             // The row expected passes over disabled ones: with rows A, B (disabled) and C and the
             // box at A, the wheel must show C.
             plan->wantText = b.items[static_cast<size_t>(NextOn(b, at))];
             return Wheel(Middle(EditOf(t.hwnd)), -1);
         },
         [](const Target&, const Reading&, const Reading& a, const Plan& plan) { return !a.open && a.text == plan.wantText; },
         "the wheel turned toward the user over its box (which has the keys) shows the next item"},
        {"Enter",
         [](const Target&, const Reading& b, Plan*) {
             if (b.open || b.count == 0 || !b.focused) return std::string();
             return Key("Return");
         },
         [](const Target&, const Reading&, const Reading& a, const Plan&) { return a.open; },
         "Enter on its box opens its list"},
        {"Down, Enter",
         [](const Target&, const Reading& b, Plan* plan) {
             // Here the start is the row lit in the open list, so there must be one. The Enter
             // gesture before this is what opened the list.
             if (!b.open || b.count < 2 || b.value < 0) return std::string();
             plan->want = NextOn(b, b.value);
             plan->wantText = b.items[static_cast<size_t>(plan->want)];
             // The page hears the lit row at once and may answer it with a
             // box before Enter comes.
             return Key("Down") + kSettle + "\n" + Key("Return");
         },
         [](const Target&, const Reading&, const Reading& a, const Plan& plan) {
             return !a.open && a.text == plan.wantText;
         },
         "Down lights the next row of the open list and Enter takes it"},
        ListOpens("click again"),
        {"click a row of the open list",
         [](const Target& t, const Reading& b, Plan* plan) {
             if (!b.open || b.count < 2) return std::string();
             const HWND list = ListOf(t.hwnd);
             // Asks for a shown row other than the one the box has, so that taking it changes the
             // text and can be told from a click that did nothing.
             const int row = OtherShownRow(t.hwnd, IndexOf(b, b.text));
             plan->want = row;
             // Noted before the click, since the list closes on it and the rule has only the plan
             // to compare the box with.
             plan->wantText = RowText(list, row);
             plan->at = RowPoint(list, row);
             return Rest(plan->at) + ClickAt(plan->at);
         },
         [](const Target&, const Reading&, const Reading& a, const Plan& plan) {
             return !a.open && a.text == plan.wantText && !a.keyboard;
         },
         "the row clicked is taken: the list closes and the box shows it"},
    };
}

// A check-mark list's box shows its first ticked row: what the keys and the
// pointer do in its open list is to tick a row over, and the list stays
// open for more (Enter or Esc closes it).
std::string FirstTicked(const Reading& r) {
    // The two vectors are walked only as far as the shorter one reaches. With rows 2 and 4 ticked
    // the answer is row 2's text, whichever of them was ticked last.
    for (size_t i = 0; i < r.itemChecked.size() && i < r.items.size(); i++)
        if (r.itemChecked[i]) return r.items[i];
    return "";
}

// Compares the same row in both readings and then asks that the box has followed. A row of -1, or
// one past either reading, is refused before it is used as an index.
bool TickedOver(const Reading& b, const Reading& a, long row) {
    const auto at = static_cast<size_t>(row);
    return row >= 0 && at < b.itemChecked.size() && at < a.itemChecked.size() &&
           a.itemChecked[at] != b.itemChecked[at] && a.text == FirstTicked(a);
}

// Built from the drop-down list's gestures, keeping those that only open or close the list. The
// order becomes: click, Escape, Enter, "Down, Space", "Enter again", click again, click a row. The
// gestures left out take a row and close the list, which a check-mark list does not do.
std::vector<Gesture> CheckListGestures() {
    std::vector<Gesture> g = DropDownGestures();
    std::vector<Gesture> out;
    for (Gesture& x : g) {
        // Held as a std::string so that == compares the characters and not the pointers. The names
        // tie this to DropDownGestures: one renamed there drops out here without any error from
        // the compiler.
        const std::string name = x.name;
        if (name == "click" || name == "Escape" || name == "Enter" || name == "click again") out.push_back(x);
        // Put straight after Enter because that is when the list is open; the tick is then made on
        // the row below the lit one.
        if (name == "Enter")
            out.push_back({"Down, Space",
                           [](const Target&, const Reading& b, Plan* plan) {
                               if (!b.open || b.count < 2 || b.value < 0) return std::string();
                               plan->want = NextOn(b, b.value);
                               return Key("Down") + Key("Space");
                           },
                           [](const Target&, const Reading& b, const Reading& a, const Plan& plan) {
                               // Three things must hold: the list is still open, the light is on
                               // the row Down led to, and that row's tick has changed with the
                               // box's text following it.
                               return a.open && a.value == plan.want && TickedOver(b, a, plan.want);
                           },
                           "Down lights the next row of the open list, Space ticks it over (the box shows the first "
                           "ticked row) and the list stays open"});
        // Closes the list that the tick left open, so that "click again", which comes next, finds
        // it closed.
        if (name == "Enter")
            out.push_back({"Enter again",
                           [](const Target&, const Reading& b, Plan*) {
                               if (!b.open) return std::string();
                               return Key("Return");
                           },
                           [](const Target&, const Reading& b, const Reading& a, const Plan&) {
                               // All ticks are compared, so the one Space has just made must
                               // survive the closing too.
                               return !a.open && a.itemChecked == b.itemChecked && a.text == FirstTicked(a);
                           },
                           "Enter closes the open list and keeps its ticks"});
    }
    out.push_back({"click a row of the open list",
                   [](const Target& t, const Reading& b, Plan* plan) {
                       if (!b.open || b.count < 2) return std::string();
                       const HWND list = ListOf(t.hwnd);
                       // Starts from the lit row, not from the box's text as the drop-down list
                       // does: the box shows the first ticked row, which says nothing about where
                       // the light is.
                       const int row = OtherShownRow(t.hwnd, static_cast<int>(b.value));
                       plan->want = row;
                       plan->at = RowPoint(list, row);
                       return Rest(plan->at) + ClickAt(plan->at);
                   },
                   [](const Target&, const Reading& b, const Reading& a, const Plan& plan) {
                       // The list staying open is part of the rule; the same click on a plain
                       // drop-down list must close it.
                       return a.open && TickedOver(b, a, plan.want);
                   },
                   "the row clicked is ticked over (the box shows the first ticked row) and the list stays open"});
    return out;
}

// Each gesture is judged by SpinStep from the value read just before it, so the gestures may run
// in any state the earlier ones left, at an end of the range included.
std::vector<Gesture> SpinGestures() {
    return {
        {"click the up arrow",
         [](const Target& t, const Reading& b, Plan* plan) {
             // A spin whose range is empty or a single value has nowhere to step, so a click could
             // prove nothing.
             if (b.max <= b.min) return std::string();
             plan->at = ComboArrow(t, true);
             return ClickAt(plan->at);
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return a.value == SpinStep(b, b.step); },
         "a click on its up arrow steps the value up by its line step"},
        {"click the down arrow",
         [](const Target& t, const Reading& b, Plan* plan) {
             if (b.max <= b.min) return std::string();
             plan->at = ComboArrow(t, false);
             return ClickAt(plan->at);
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return a.value == SpinStep(b, -b.step); },
         "a click on its down arrow steps the value down"},
        {"wheel back",
         [](const Target& t, const Reading& b, Plan*) {
             // Skipped while the on-screen keyboard is up, as the Enter gesture below is.
             if (b.max <= b.min || b.keyboard) return std::string();
             return Wheel(Middle(EditOf(t.hwnd)), -1);
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return a.value == SpinStep(b, -b.step); },
         "the wheel turned toward the user over its value steps it down"},
        {"Enter, Up, Esc",
         [](const Target& t, const Reading& b, Plan*) {
             // Needs the keys to be on the spin already, since the first thing played is a key and
             // not a click.
             if (b.max <= b.min || !b.focused || b.keyboard) return std::string();
             // The closing Escape matters for what comes after: it gives the arrow keys back, so
             // that the next gesture does not start with the spin still holding them. One Up in
             // between means exactly one line step.
             return Key("Return") + Key("Up") + Key("Escape");
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return a.value == SpinStep(b, b.step); },
         "Enter gives it the arrow keys, Up steps it up, Esc gives them back"},
    };
}

// Only opening and closing are checked; what the picker holds is not touched, so the box is left
// with the value it had.
std::vector<Gesture> PopupGestures() {
    return {
        {"click",
         [](const Target& t, const Reading& b, Plan*) {
             if (b.open) return std::string();
             return ClickAt(Middle(EditOf(t.hwnd)));
         },
         [](const Target&, const Reading&, const Reading& a, const Plan&) {
             return a.open && !(a.keyboard && Meet(a.keyboardRect, a.popup));
         },
         "the click opens its picker, and nothing covers it"},
        {"Escape",
         [](const Target&, const Reading& b, Plan*) {
             if (!b.open) return std::string();
             return Key("Escape");
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return !a.open && a.text == b.text; },
         "Esc closes the picker and keeps the value"},
    };
}

// ---- list box -----------------------------------------------------------------------

void ReadListBox(const Target& t, Reading* r) {
    // The texts of the rows are not read, since the list's rules go by row numbers. Here page is
    // the number of rows that fit, which the wheel gesture needs to know whether there is more
    // below.
    r->count = Rows(t.hwnd);
    for (int i = 0; i < r->count; i++) r->itemOn.push_back(RowEnabled(t.hwnd, i));
    r->value = Lit(t.hwnd);
    r->top = TopRow(t.hwnd);
    r->page = RowsShown(t.hwnd);
}

// A list with any one of these four styles matches no row of the table. The gestures assume a
// single lit row that the click and the keys move.
bool PlainList(const Target& t) {
    return !(t.style & (LBSTYLE_TEXTGRID | LBSTYLE_COLORGRID | LBSTYLE_NUMBERGRID | LBSTYLE_MULTISELECT));
}

std::vector<Gesture> ListBoxGestures() {
    return {
        {"click a row",
         [](const Target& t, const Reading& b, Plan* plan) {
             if (b.count < 2) return std::string();
             // Picks the first row shown, or the one below it when the first is already lit, so
             // that the light has to move. With top 4 and row 4 lit it clicks 5; with row 7 lit it
             // clicks 4.
             const long row = b.value == b.top && b.top + 1 < b.count ? b.top + 1 : b.top;
             plan->want = row;
             return ClickAt(RowPoint(t.hwnd, static_cast<int>(row)));
         },
         [](const Target&, const Reading&, const Reading& a, const Plan& plan) { return a.value == plan.want && a.focused; },
         "the row clicked is lit and the list has the keys"},
        {"Down",
         [](const Target&, const Reading& b, Plan* plan) {
             if (b.count < 2 || b.value < 0 || !b.focused) return std::string();
             // The same walk as for a combo box's list: disabled rows are passed over, and after
             // the last comes the first.
             plan->want = NextOn(b, b.value);
             return Key("Down");
         },
         [](const Target&, const Reading&, const Reading& a, const Plan& plan) { return a.value == plan.want; },
         "Down lights the next row that may be chosen (from the last, the first)"},
        {"wheel back",
         [](const Target& t, const Reading& b, Plan*) {
             // No gesture when every row fits or the last is already in view. With 10 rows and 4
             // shown, top 6 is the end and is skipped, while top 5 still has one row to go.
             if (b.count <= b.page || b.top + b.page >= b.count) return std::string();
             return Wheel(At(Box(t), 0.5, 0.5), -1);
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return a.top == b.top + 1; },
         "the wheel turned toward the user scrolls it a row down"},
    };
}

// ---- list view ------------------------------------------------------------------------

constexpr long kCheckRowsRead = 512;

// The units differ from the list box's: top is how far the content is scrolled, and page is the
// content's height less the visible height, that is the farthest it can scroll. The two are
// compared with each other in the wheel gesture.
void ReadListView(const Target& t, Reading* r) {
    r->count = static_cast<long>(Send(t.hwnd, LISTVIEW_GETITEMCOUNT));
    r->value = ListHilight(t.hwnd);
    r->top = ListScrolled(t.hwnd);
    const auto* rec = reinterpret_cast<const ListViewRecord*>(GetWindowAdditionalData2(t.hwnd));
    r->page = rec ? static_cast<long>(rec->sv.scrdata.nContHeight - rec->sv.scrdata.visibleHeight) : 0;
    // The check boxes of its rows (the first rows: a click is aimed at a
    // row shown, and a long log need not be read whole each time).
    for (long i = 0; i < std::min(r->count, kCheckRowsRead); i++) {
        // The message answers with a pointer to the list's own row, which is only looked at here.
        const auto* row = reinterpret_cast<const ListViewRow*>(Send(t.hwnd, LISTVIEW_GETITEM, static_cast<WPARAM>(i)));
        // A null row still adds an entry to each of the three vectors, so an index keeps meaning
        // the same row in all of them.
        r->itemChecked.push_back(row && row->checked);
        r->itemOn.push_back(row && row->enabled);
        // Only an enabled row counts as boxed, so the check box gesture never aims at a disabled
        // one.
        r->itemBoxed.push_back(row && (row->flags & LVIF_CHECKBOX) && row->enabled);
    }
}

// A row's spot, in the middle of the list's width (past a check box column),
// on the part of the row its parents show (a list taller than the room its
// page gives it is cut off at the page's edge): none where no part shows.
Spot ListRow(const Target& t, long row) {
    const HWND list = t.hwnd;
    const Spot cell = ListCell(list, static_cast<int>(row), 0);
    if (cell.x < 0) return cell;
    const auto* r = reinterpret_cast<const ListViewRow*>(Send(list, LISTVIEW_GETITEM, static_cast<WPARAM>(row), 0));
    // The cell's spot is taken as the row's middle, and half its height on either side gives the
    // row's extent. Without a known height the extent is nothing, and the test below then answers
    // that no part shows.
    const int half = r && r->item ? r->item->height / 2 : 0;
    const Rect shown = Box(t);
    const int from = std::max(cell.y - half, static_cast<int>(shown.top)),
              to = std::min(cell.y + half, static_cast<int>(shown.bottom));
    // Fewer than two pixels are too thin to aim at. A row centred on 100 and 20 high, cut off at
    // 104, runs from 90 to 104 and is clicked at 97.
    if (to - from < 2) return Spot{-1, -1};
    return Spot{(ScreenRect(list).left + ScreenRect(list).right) / 2, (from + to) / 2};
}

// A page that answers the lit row's notification by lighting the row it
// had again (playback's channel list keeps the row of the window being
// played): the list did light the row and told its page.
bool PutBack(const Reading& b, const Reading& a) { return a.heard && a.value == b.value; }

// The bounds are strict, so a spot on the window's outermost edge is refused. The rectangle is the
// window's own; cutting to what the parents show is done by Box.
bool InsideShown(HWND list, Spot p) {
    const Rect r = ScreenRect(list);
    return p.x > r.left && p.x < r.right && p.y > r.top && p.y < r.bottom;
}

// The middle of a row's check box, drawn near the left of its first column
// (a click anywhere in that column turns it over), on the part of the row
// shown; none where no part shows.
Spot CheckBoxOf(const Target& t, long row) {
    // The column's two edges are asked for separately, because the box is placed from the left one
    // and must not pass the right one.
    const Spot left = ListCell(t.hwnd, static_cast<int>(row), 0, 0.0),
               right = ListCell(t.hwnd, static_cast<int>(row), 0, 1.0);
    const Spot shown = ListRow(t, row);
    if (left.x < 0 || shown.x < 0) return Spot{-1, -1};
    // A quarter of the bitmap's width is used as half a box, so the bitmap is counted as two boxes
    // wide. 8 stands in when there is no bitmap.
    const Bitmap* box = LvCheckboxBitmap();
    const int half = box ? static_cast<int>(box->bmWidth) / 4 : 8;
    // With the column from 100 to 200 and a bitmap 64 wide, half is 16 and the spot is 148. Were
    // the column to end at 140, the spot would be held to 138, still inside it.
    const Spot at{std::min(left.x + 32 + half, right.x - 2), shown.y};
    // Below the header: a row scrolled under it is not there to click.
    const auto* rec = reinterpret_cast<const ListViewRecord*>(GetWindowAdditionalData2(t.hwnd));
    // The header's height is a distance in the window's own coordinates; it has to become a screen
    // position before it can be compared with the spot.
    int x = 0, below = rec ? rec->headHeight : 0;
    mg_ClientToScreen(t.hwnd, &x, &below);
    const Rect b = Box(t);
    return at.x > b.left && at.x < b.right && at.y > below + 2 ? at : Spot{-1, -1};
}

// A check box a click may turn on: the list's check lock keeps it off.
bool CheckLocked(const Target& t) {
    // A list whose record cannot be had counts as not locked.
    const auto* rec = reinterpret_cast<const ListViewRecord*>(GetWindowAdditionalData2(t.hwnd));
    return rec && rec->checkLock;
}

// The middle of the check-all box its header shows over the first column,
// and that box's state (1 all, 0 none, 2 some); none where it shows none.
Spot HeadCheckBox(const Target& t, int* state) {
    // Writes the state only when the first column really has a check box, so the caller sets its
    // own variable beforehand and looks at the spot before trusting the state.
    const auto* rec = reinterpret_cast<const ListViewRecord*>(GetWindowAdditionalData2(t.hwnd));
    const ListViewColumn* first = rec ? rec->columnsFirst : nullptr;
    if (!first || !(first->flags & LVCF_CHECKBOX) || rec->headHeight <= 0) return Spot{-1, -1};
    *state = first->headCheck;
    const Bitmap* box = LvCheckboxBitmap();
    const int half = box ? static_cast<int>(box->bmWidth) / 4 : 8;
    const Spot left = ListHead(t.hwnd, 0, 0.0), right = ListHead(t.hwnd, 0, 1.0);
    // The same placing as a row's box, but 16 pixels in from the column's left edge where a row's
    // is 32, and held inside the column in the same way.
    const Spot at{std::min(left.x + 16 + half, right.x - 2), left.y};
    return InsideShown(t.hwnd, at) ? at : Spot{-1, -1};
}

std::vector<Gesture> ListViewGestures() {
    return {
        {"click a row",
         [](const Target& t, const Reading& b, Plan* plan) {
             if (b.count < 1) return std::string();
             // Row 0 unless it is the lit one and there is a second. In a list of one row that is
             // already lit, the click only has to leave it lit.
             const long row = b.value == 0 && b.count > 1 ? 1 : 0;
             plan->want = row;
             plan->at = ListRow(t, row);
             // A row that is scrolled out of sight has no spot in the window, and the gesture is
             // skipped rather than sent elsewhere.
             if (!InsideShown(t.hwnd, plan->at)) return std::string();
             return ClickAt(plan->at);
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan& plan) {
             return a.value == plan.want || PutBack(b, a);
         },
         "the row clicked is lit (or its page, told, lights the row it had again)"},
        {"Down",
         [](const Target&, const Reading& b, Plan* plan) {
             if (b.count < 2 || b.value < 0 || !b.focused) return std::string();
             // Counts every row, disabled ones too, unlike NextOn for the other lists. From row 4
             // of 5 the next is (4 + 1) % 5 = 0.
             plan->want = (b.value + 1) % b.count;
             return Key("Down");
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan& plan) {
             return a.value == plan.want || PutBack(b, a);
         },
         "Down lights the next row (or its page, told, lights the row it had again)"},
        {"wheel back",
         [](const Target& t, const Reading& b, Plan*) {
             // page is the farthest scroll here, so nothing is played when all rows fit or the
             // list is at its end.
             if (b.page <= 0 || b.top >= b.page) return std::string();
             return Wheel(At(Box(t), 0.5, 0.6), -1);
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return a.top > b.top; },
         "the wheel turned toward the user scrolls its rows down"},
        {"click a row's check box",
         [](const Target& t, const Reading& b, Plan* plan) {
             // Takes the first row whose box can be hit and passes over those scrolled away or
             // under the header. If there is none, the empty script skips the gesture.
             for (size_t i = 0; i < b.itemBoxed.size(); i++) {
                 if (!b.itemBoxed[i]) continue;
                 plan->at = CheckBoxOf(t, static_cast<long>(i));
                 if (plan->at.x < 0 || !InsideShown(t.hwnd, plan->at)) continue;
                 plan->want = static_cast<long>(i);
                 // Checked: cleared; clear: checked, unless the list's lock keeps it so.
                 plan->wantText = b.itemChecked[i] || CheckLocked(t) ? "off" : "on";
                 return ClickAt(plan->at);
             }
             return std::string();
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan& plan) {
             const auto row = static_cast<size_t>(plan.want);
             // Rows that came or went between the readings would make the comparison meaningless,
             // so a changed number of them fails.
             if (row >= a.itemChecked.size() || a.itemChecked.size() != b.itemChecked.size()) return false;
             // The whole vector is compared and not just the row clicked. With checks on, off, off
             // and a click on row 1, only on, on, off passes.
             std::vector<bool> want = b.itemChecked;
             want[row] = plan.wantText == "on";
             return a.itemChecked == want;
         },
         "a click on a row's check box turns that row's check over (the list's check lock keeps a clear one "
         "clear) and no other row's"},
        {"click the header's check box",
         [](const Target& t, const Reading& b, Plan* plan) {
             int state = 0;
             plan->at = HeadCheckBox(t, &state);
             // Every row must have been read for the rule to judge them all. A list longer than
             // kCheckRowsRead has fewer entries than rows and is skipped.
             if (plan->at.x < 0 || b.count == 0 || static_cast<long>(b.itemChecked.size()) < b.count)
                 return std::string();
             // Not tested for null: HeadCheckBox gave a spot, which it does only when this same
             // record is there.
             const auto* rec = reinterpret_cast<const ListViewRecord*>(GetWindowAdditionalData2(t.hwnd));
             // Clearing comes first, so a full list is expected to be cleared whatever its locks
             // say. The locks matter only when the click would check rows, and either of them is
             // enough to keep the rows as they are.
             plan->wantText = state == 1 ? "none" : rec->checkAllLock || rec->checkLock ? "kept" : "all";
             return ClickAt(plan->at);
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan& plan) {
             if (a.itemChecked.size() != b.itemChecked.size()) return false;
             std::vector<bool> want = b.itemChecked;
             for (size_t i = 0; i < want.size(); i++) {
                 if (plan.wantText == "none") want[i] = false;
                 // Disabled rows keep what they had. From on, off, off with the last row disabled,
                 // "all" must give on, on, off; "kept" changes nothing in the expected vector.
                 if (plan.wantText == "all" && b.itemOn[i]) want[i] = true;
             }
             return a.itemChecked == want;
         },
         "a click on the header's check box clears every row when all were checked, else checks every enabled "
         "row (unless the list's locks keep them)"},
    };
}

// ---- address field ----------------------------------------------------------------------

int AddressParts(const Target& t) {
    // 0 for any other kind, which keeps the table's address rule from matching it.
    const DWORD kind = t.style & IPS_KIND_MASK;
    return kind == IPS_IPV4 ? 4 : kind == IPS_MAC ? 6 : 0;
}

bool AddressV4(const Target& t) { return (t.style & IPS_KIND_MASK) == IPS_IPV4; }

// Parts are two apart in the control's numbering, so part 1 is the child with id 102. The field
// messages and g_IPEditCurField use the same doubled index, without the 100.
HWND AddressPart(const Target& t, long part) { return mg_GetDlgItem(t.hwnd, static_cast<int>(100 + 2 * part)); }

// The parts' texts and, while the control has the keys, the part they go to
// (the control's current one), its caret, selection anchor and length limit.
void ReadAddress(const Target& t, Reading* r) {
    // r->focused must be filled in before this is called, since it decides whether there is a
    // current part. Without one, value, caret and anchor are all -1 and max keeps its 0.
    r->count = AddressParts(t);
    for (long k = 0; k < r->count; k++) {
        // Cleared first, so a part that the message does not fill reads as having no text.
        char part[8] = {};
        Send(t.hwnd, IPEDIT_GETFIELDTEXT, static_cast<WPARAM>(2 * k), reinterpret_cast<LPARAM>(part));
        r->items.push_back(part);
    }
    // The current field is a global and not kept per control, so it says something about this
    // control only while this control has the keys.
    r->value = r->focused ? g_IPEditCurField / 2 : -1;
    if (r->value < 0 || r->value >= r->count) {
        r->value = -1;
        return;
    }
    const HWND part = AddressPart(t, r->value);
    int x = 0, index = 0;
    r->caret = static_cast<long>(
        Send(part, SLEDIT_GETCARETPOS, reinterpret_cast<WPARAM>(&x), reinterpret_cast<LPARAM>(&index)));
    // The anchor is the selection's other end; with nothing selected, the caret.
    char chosen[8] = {};
    // One byte is held back so that the buffer still ends in a zero when the selection fills it.
    const LRESULT selected = Send(part, SLEDIT_GETSELECTION, sizeof chosen - 1, reinterpret_cast<LPARAM>(chosen));
    r->anchor = selected > 0 ? static_cast<long>(Send(part, SLEDIT_GETANCHORPOS, reinterpret_cast<WPARAM>(&x),
                                                      reinterpret_cast<LPARAM>(&index)))
                             : r->caret;
    r->max = static_cast<long>(Send(part, SLEDIT_GETMAXLEN));
}

// The reading must have a current part: a value of -1 would index outside the vector. The hands
// make sure of it before playing, and the rules check the later reading before they ask.
const std::string& CurrentPart(const Reading& r) { return r.items[static_cast<size_t>(r.value)]; }

// The current part's text with text typed at its caret (over its
// selection), or as it is where the part takes nothing (full).
std::string TypedInPart(const Reading& b, const std::string& text) {
    const std::string& s = CurrentPart(b);
    // Caret and anchor may stand in either order, depending on which way the selection was made;
    // from here on only its two ends matter.
    const long from = std::min(b.caret, b.anchor), to = std::max(b.caret, b.anchor);
    if (from < 0 || to > static_cast<long>(s.size())) return s;
    const std::string out = s.substr(0, static_cast<size_t>(from)) + text + s.substr(static_cast<size_t>(to));
    // The limit is tested on the result, not on the text before, so a full part still takes a
    // digit over a selection. With a limit of 3, "19" gives "195", "192" with the caret at its end
    // stays, and "192" wholly selected gives "5".
    return b.max > 0 && static_cast<long>(out.size()) > b.max ? s : out;
}

// The part let off is the one that was current before the gesture, because the keys may have moved
// on by the time of the second reading.
bool OtherPartsKept(const Reading& b, const Reading& a) {
    if (a.items.size() != b.items.size()) return false;
    for (size_t k = 0; k < b.items.size(); k++)
        if (static_cast<long>(k) != b.value && a.items[k] != b.items[k]) return false;
    return true;
}

// A digit typed into the current part: it goes in at the caret (over the
// selection); a part it fills hands the keys to the next. An address part
// puts its number back into its range as it is drawn.
bool DigitTyped(const Target& t, const Reading& b, const Reading& a) {
    // The control must still have a current part afterwards, or there is nothing to say where the
    // keys went.
    if (a.value < 0 || !OtherPartsKept(b, a)) return false;
    const std::string want = TypedInPart(b, "5"), got = a.items[static_cast<size_t>(b.value)];
    // An IPv4 part may have had its number put back into range, so when the digit was to be taken,
    // any digits within the length limit will do. Other kinds must show the exact text.
    const bool typed = got == want || (AddressV4(t) && want != CurrentPart(b) && AllDigits(got) &&
                                       static_cast<long>(got.size()) <= b.max);
    // With a limit of 3, "19" becoming "195" fills the part and the keys must be one part on; "1"
    // becoming "15" leaves them where they are. The last part has no next, and a part that took
    // nothing does not count as filled.
    const bool filled = want != CurrentPart(b) && static_cast<long>(want.size()) == b.max && b.value + 1 < b.count;
    return typed && a.value == b.value + (filled ? 1 : 0);
}

// Whether a digit typed there changes the current part (it is not full).
bool TakesDigit(const Reading& b) { return b.value >= 0 && TypedInPart(b, "5") != CurrentPart(b); }

bool BackSpaced(const Reading& b, const Reading& a) {
    if (a.value < 0 || !OtherPartsKept(b, a)) return false;
    const std::string& s = CurrentPart(b);
    const long from = std::min(b.caret, b.anchor), to = std::max(b.caret, b.anchor);
    if (from < 0 || to > static_cast<long>(s.size())) return false;
    // Nothing is deleted, and the keys go back one part. In the first part there is none before
    // it, so max keeps the expected value at 0.
    if (from == to && from == 0)  // at a part's start: the previous part takes the keys
        return a.text == b.text && a.value == std::max(b.value - 1, 0L);
    // With no selection the cut starts one character early; with one it starts where the selection
    // does. "192" with the caret at 3 leaves "19", and with all of it selected leaves nothing.
    const long cut = from == to ? from - 1 : from;
    const std::string want = s.substr(0, static_cast<size_t>(cut)) + s.substr(static_cast<size_t>(to));
    return a.value == b.value && a.items[static_cast<size_t>(b.value)] == want;
}

// Takes a name because the sequence plays it twice, the second time after Enter has moved the keys
// to the last part.
Gesture AddressDigit(const char* name) {
    return {name,
            [](const Target&, const Reading& b, Plan*) { return TakesDigit(b) ? Key("5") : std::string(); },
            [](const Target& t, const Reading& b, const Reading& a, const Plan&) { return DigitTyped(t, b, a); },
            "a typed digit goes into the current part at its caret (over its selection); a part it fills hands "
            "the keys to the next part"};
}

Gesture AddressBackSpace(const char* name) {
    return {name,
            [](const Target&, const Reading& b, Plan*) { return b.value >= 0 ? Key("BackSpace") : std::string(); },
            [](const Target&, const Reading& b, const Reading& a, const Plan&) { return BackSpaced(b, a); },
            "BackSpace deletes the character before the caret of the current part (its selection); at a part's "
            "start the previous part takes the keys"};
}

// Each step prepares the next. The click puts the caret at the end of the second part, BackSpace
// makes room there, and the typed digit can then be taken. Escape closes the on-screen keyboard,
// and only with it closed is Enter played, which may open it again for the last part.
std::vector<Gesture> AddressGestures() {
    return {
        {"click a part",
         [](const Target& t, const Reading& b, Plan* plan) {
             if (b.count < 2) return std::string();
             // The second part, at its right end: the caret goes to its text's end.
             const Rect part = ScreenRect(AddressPart(t, 1));
             plan->want = 1;
             plan->at = Spot{static_cast<int>(part.right) - 2, (part.top + part.bottom) / 2};
             return ClickAt(plan->at);
         },
         [](const Target& t, const Reading& b, const Reading& a, const Plan& plan) {
             // The focus and the part are tested before the caret, so CurrentPart is asked only
             // once a.value is known to be a real part.
             if (!a.focused || a.value != plan.want || a.text != b.text) return false;
             if (a.caret != static_cast<long>(CurrentPart(a).size())) return false;
             return !a.wantsKeyboard || (a.keyboard && !Meet(a.keyboardRect, ScreenRect(t.hwnd)));
         },
         "the click gives the part clicked the keys with the caret at its text's end and, where the control "
         "takes text from the on-screen keyboard, opens the keyboard beside it, not over it"},
        AddressBackSpace("BackSpace"),
        AddressDigit("typed 5"),
        {"typed full stop",
         [](const Target& t, const Reading& b, Plan*) {
             // Only an IPv4 address is typed with full stops. The caret must have a character
             // before it, and the last part has no next one to go to.
             if (!AddressV4(t) || b.value < 0 || b.value + 1 >= b.count || b.caret <= 0) return std::string();
             return Key(".");
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) {
             const long next = b.value + 1;
             // "Whole text chosen" is read as the anchor at 0 and the caret at the end, so a digit
             // typed next would replace the part.
             return a.text == b.text && a.value == next && a.anchor == 0 &&
                    a.caret == static_cast<long>(CurrentPart(a).size());
         },
         "a full stop typed after a digit hands the keys to the next part, its whole text chosen"},
        {"the on-screen keyboard's 5",
         [](const Target&, const Reading& b, Plan* plan) {
             if (!b.keyboard || !TakesDigit(b)) return std::string();
             plan->at = KeyboardKey('5');
             if (plan->at.x < 0) return std::string();
             return ClickAt(plan->at);
         },
         [](const Target& t, const Reading& b, const Reading& a, const Plan&) {
             return DigitTyped(t, b, a) && a.keyboard;
         },
         "a key of the on-screen keyboard types into the current part as a typed one does"},
        {"Escape",
         [](const Target&, const Reading& b, Plan*) {
             if (b.value < 0 || !b.keyboard) return std::string();
             return Key("Escape");
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return !a.keyboard && a.text == b.text; },
         "Esc closes the on-screen keyboard and keeps the address"},
        {"Enter",
         [](const Target&, const Reading& b, Plan*) {
             // Relies on the Escape before it: with the keyboard still open this is skipped.
             if (b.value < 0 || b.keyboard) return std::string();
             return Key("Return");
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) {
             // The last of four parts is number 3. The keyboard is demanded only of a control that
             // wants it.
             return a.text == b.text && a.value == b.count - 1 && (!a.wantsKeyboard || a.keyboard);
         },
         "Enter gives the last part the keys and opens the on-screen keyboard for it"},
        AddressBackSpace("BackSpace after Enter"),
        AddressDigit("typed 5 after Enter"),
    };
}

// ---- segment bar --------------------------------------------------------------------------

const SegRateData* BarOf(const Target& t) {
    // Reads the control's own record, which stays the control's. It may be null, and both callers
    // test for that.
    return reinterpret_cast<const SegRateData*>(GetWindowAdditionalData2(t.hwnd));
}

// There is one divider fewer than there are segments, so three segments give two marks and three
// texts. Without a record the reading stays empty.
void ReadBar(const Target& t, Reading* r) {
    const SegRateData* d = BarOf(t);
    if (!d) return;
    r->count = d->count;
    for (int i = 0; i + 1 < d->count; i++) r->marks.push_back(d->dividers[i].pos);
    for (int i = 0; i < d->count; i++) r->items.push_back(d->segments[i].text);
    r->value = r->marks.empty() ? -1 : r->marks[0];
}

// Must match the text the bar writes in its segments character for character, since the rule
// compares the two as strings.
std::string Share(long percent) { return std::to_string(percent) + "%"; }

std::vector<Gesture> BarGestures() {
    return {
        {"drag a divider",
         [](const Target& t, const Reading& b, Plan* plan) {
             const SegRateData* d = BarOf(t);
             if (!d) return std::string();
             // The first divider that can be moved is the one dragged. Those with no room between
             // their limits, or with no area to press, are passed over.
             for (int i = 0; i + 1 < d->count; i++) {
                 const SegRateDivider& div = d->dividers[i];
                 if (div.upper <= div.lower || div.hitBox.right <= div.hitBox.left) continue;
                 // Halfway from where it is to its farther limit.
                 const int to = div.pos - div.lower > div.upper - div.pos ? (div.pos + div.lower) / 2
                                                                          : (div.pos + div.upper + 1) / 2;
                 Rect c{};
                 mg_GetClientRect(t.hwnd, &c);
                 const int w = c.right - c.left;
                 // A bar without width would divide by zero below, and a drag to where the divider
                 // already is would show nothing.
                 if (w <= 0 || to == div.pos) continue;
                 int fromX = (div.hitBox.left + div.hitBox.right) / 2, fromY = (div.hitBox.top + div.hitBox.bottom) / 2;
                 // Rounded up, so that turning the pixel back into percent does not fall one
                 // short. In a bar 250 wide, 33 percent is pixel 83, and 83 * 100 / 250 is 33
                 // again; rounded down, pixel 82 would give 32.
                 int toX = (to * w + 99) / 100, toY = fromY;
                 // What is expected is worked out from the pixel and not from the percent aimed
                 // at, as a narrow bar cannot hit each percent. With a width of 50, 33 leads to
                 // pixel 17, which is 34.
                 plan->want = Clamp(toX * 100 / w, div.lower, div.upper);
                 // Carries the divider's index to the rule, as want already holds its position.
                 plan->wantText = std::to_string(i);
                 mg_ClientToScreen(t.hwnd, &fromX, &fromY);
                 mg_ClientToScreen(t.hwnd, &toX, &toY);
                 const Spot from{fromX, fromY};
                 // Both settles are needed: the press has to be taken before the first move for
                 // the moves to count as a drag, and the last move before the release.
                 std::string s = Press(from) + kSettle + "\n";
                 for (int k = 1; k <= 4; k++) s += Move(Spot{fromX + (toX - fromX) * k / 4, fromY});
                 return s + kSettle + "\n" + Release();
             }
             return std::string();
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan& plan) {
             const size_t i = static_cast<size_t>(std::atoi(plan.wantText.c_str()));
             // The bounds are checked before anything is indexed, and the parent must have heard
             // of the release.
             if (!a.heard || a.marks.size() != b.marks.size() || i >= a.marks.size()) return false;
             std::vector<long> want = b.marks;
             want[i] = plan.want;
             // The bar's own ends, 0 and 100, stand in where there is no neighbouring divider.
             // With marks 30 and 60 and the first dragged to 45, the segments beside it must read
             // 45% and 15%.
             const long before = i == 0 ? 0 : want[i - 1], after = i + 1 < want.size() ? want[i + 1] : 100;
             return a.marks == want && a.items[i] == Share(want[i] - before) &&
                    a.items[i + 1] == Share(after - want[i]);
         },
         "a divider pressed, dragged and let go follows the pointer within its limits, the segments beside it "
         "show their new shares, and its parent is told of the release"},
    };
}

// ---- slider -----------------------------------------------------------------------------

void ReadSlider(const Target& t, Reading* r) {
    // Position and range are read anew for each gesture, so the side FarSide picks follows from
    // where the last gesture left the thumb.
    r->value = SliderPos(t.hwnd);
    r->min = SliderMin(t.hwnd);
    r->max = SliderMax(t.hwnd);
    r->step = static_cast<long>(Send(t.hwnd, TRACKBAR_GETKEYSTEP));
    r->page = static_cast<long>(Send(t.hwnd, TRACKBAR_GETPAGESTEP));
}

bool Vertical(const Target& t) { return (t.style & TBS_VERTICAL) != 0; }

// The point of the track a quarter of the way from the end the thumb is
// farther from.
Spot FarSide(const Target& t, const Reading& b, Plan* plan) {
    // want holds a direction here, -1 or 1, and not a position. A thumb exactly in the middle is
    // sent up.
    const bool low = b.value - b.min > b.max - b.value;
    plan->want = low ? -1 : 1;
    const Rect r = Box(t);
    // An upright slider has the low end of its range at the bottom, so its fractions are the other
    // way round. In both cases the spot lies 15 percent in from the end.
    if (Vertical(t)) return At(r, 0.5, low ? 0.85 : 0.15);
    return At(r, low ? 0.15 : 0.85, 0.5);
}

// Only the direction is checked, not how far the thumb went. One that did not move fails either
// way.
bool MovedToward(const Reading& b, const Reading& a, const Plan& plan) {
    return plan.want < 0 ? a.value < b.value : a.value > b.value;
}

std::vector<Gesture> SliderGestures() {
    return {
        {"click the track",
         [](const Target& t, const Reading& b, Plan* plan) {
             if (b.max <= b.min) return std::string();
             return ClickAt(FarSide(t, b, plan));
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan& plan) { return MovedToward(b, a, plan); },
         "a click on its track moves the thumb there"},
        {"wheel back",
         [](const Target& t, const Reading& b, Plan*) {
             if (b.max <= b.min || b.step <= 0) return std::string();
             // Aimed at the thumb, which lies on the slider wherever the value has put it.
             return Wheel(SliderThumb(t.hwnd), -1);
         },
         [](const Target& t, const Reading& b, const Reading& a, const Plan&) {
             // An upright slider goes the other way. The clamp covers the ends: at 98 with a step
             // of 5 and a maximum of 100, the value must be 100.
             return a.value == Clamp(b.value + (Vertical(t) ? -b.step : b.step), b.min, b.max);
         },
         "the wheel turned toward the user over it moves it a key step (up the range, down it when upright)"},
        {"drag the thumb",
         [](const Target& t, const Reading& b, Plan* plan) {
             if (b.max <= b.min) return std::string();
             // FarSide also writes the direction into the plan, which the rule below reads.
             const Spot to = FarSide(t, b, plan), from = SliderThumb(t.hwnd);
             // The press is settled before the moves, so that the slider has hold of the thumb
             // when they come; four short moves follow, as a hand's would.
             std::string s = Press(from) + kSettle + "\n";
             for (int i = 1; i <= 4; i++)
                 s += Move(Spot{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
             return s + kSettle + "\n" + Release();
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan& plan) { return MovedToward(b, a, plan); },
         "its thumb dragged follows the pointer"},
        {"Enter, Right, Enter",
         [](const Target& t, const Reading& b, Plan*) {
             // Starts with a key, so it needs the focus, and it is left out when the key step is 0
             // and Right could change nothing.
             if (b.max <= b.min || b.step <= 0 || !b.focused) return std::string();
             return Key("Return") + Key("Right") + Key("Return");
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) {
             return a.value == Clamp(b.value + b.step, b.min, b.max);
         },
         "Enter gives it the arrow keys, Right moves it a key step up, Enter gives them back"},
    };
}

// ---- property sheet ------------------------------------------------------------------

void ReadSheet(const Target& t, Reading* r) {
    r->value = static_cast<long>(Send(t.hwnd, PROPSHEET_GETACTIVEINDEX));
    r->count = static_cast<long>(Send(t.hwnd, PROPSHEET_GETPAGECOUNT));
}

// The first page other than the shown one whose tab is shown.
long OtherTab(const Target& t, const Reading& b, Plan* plan) {
    // Returns the page and leaves the tab's spot in the plan, so the caller has both. A tab
    // scrolled out of the row is passed over, and -1 means there is no other to click.
    for (long i = 0; i < b.count; i++) {
        if (i == b.value) continue;
        const Spot at = TabOfPage(t.hwnd, static_cast<int>(i));
        if (at.x >= 0 && InsideShown(t.hwnd, at)) {
            plan->at = at;
            return i;
        }
    }
    return -1;
}

std::vector<Gesture> SheetGestures() {
    return {
        {"click another tab",
         [](const Target& t, const Reading& b, Plan* plan) {
             if (b.count < 2) return std::string();
             plan->want = OtherTab(t, b, plan);
             if (plan->want < 0) return std::string();
             plan->wantText = std::to_string(b.value);
             return ClickAt(plan->at);
         },
         [](const Target&, const Reading&, const Reading& a, const Plan& plan) { return a.value == plan.want; },
         "a click on a tab shows its page"},
    };
}

// ---- tree view --------------------------------------------------------------------------

void ReadTree(const Target& t, Reading* r) {
    // Replaces the window's text with that of the selected row. value is only used to tell whether
    // there is a selection at all.
    r->text = TreeSelected(t.hwnd);
    r->value = static_cast<long>(Send(t.hwnd, TREEVIEW_GETSELECTED));
}

std::vector<Gesture> TreeGestures() {
    return {
        {"click the lit row",
         [](const Target& t, const Reading& b, Plan* plan) {
             // Without a lit row, or with one that has no text to find it by, there is nothing to
             // click.
             if (b.value == 0 || b.text.empty()) return std::string();
             plan->at = TreeRow(t.hwnd, b.text);
             if (!InsideShown(t.hwnd, plan->at)) return std::string();
             return ClickAt(plan->at);
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return a.text == b.text && a.focused; },
         "a click on its lit row keeps it lit and gives the tree the keys"},
    };
}

// ---- captioned cell ------------------------------------------------------------------------

bool CombineStatic(const Target& t) { return (t.style & COMBINE_STATIC) != 0; }

// Passes only if the driver was listening, so a rule that uses this must also give its
// notification code in notifies. Nothing of the control's own state is compared.
Gesture HeardClick(const char* expects) {
    return {"click",
            [](const Target& t, const Reading&, Plan*) { return ClickAt(At(Box(t), 0.5)); },
            [](const Target&, const Reading&, const Reading& a, const Plan&) { return a.heard; },
            expects};
}

// A button container of the image tile kind: the one that keeps a selection.
bool ImageTile(const Target& t) { return (t.style & 0xF) == 1; }
constexpr long kTileChosen = 0x40;  // an image tile's check

// A button container's tile: a click on its body, clear of its icons (the
// play icon in the middle, the lock at the top right, the camera bar's
// icons along the bottom right), is heard; an image tile's selection turns
// over.
Gesture TileClick() {
    // The spot is near the left edge and low down on the tile. For a container that is not an
    // image tile, being heard is the whole rule, since it has no selection to compare.
    return {"click",
            [](const Target& t, const Reading&, Plan*) { return ClickAt(At(Box(t), 0.15, 0.9)); },
            [](const Target& t, const Reading& b, const Reading& a, const Plan&) {
                // A page that offers its tiles as one choice, told, keeps the
                // tile clicked chosen.
                return a.heard && (!ImageTile(t) || a.value != b.value || a.value == kTileChosen);
            },
            "the click on the tile is told to its parent (clicked); an image tile's selection turns over (or its "
            "page, told, keeps the tile clicked chosen)"};
}

// The table divides the sixteen button kinds among five rules, and each kind belongs to exactly
// one: 3, 6, 11 and 12 here, 4 and 9 radio, 2 and 5 one rule each, and the rest in ButtonPush.
// Moving a kind means changing both places.
bool ButtonToggles(const Target& t) {
    const int k = ButtonKind(t);
    return k == 3 || k == 6 || k == 11 || k == 12;
}

bool ButtonRadio(const Target& t) {
    const int k = ButtonKind(t);
    return k == 4 || k == 9;
}

// A radio button's answer to a click or Space: checked; or, for the kind
// that toggles itself (kind 9), turned over, where its page lets the group
// be left with none checked (the linkage's PTZ calls).
bool RadioTaken(const Target& t, const Reading& b, const Reading& a) {
    // A kind 4 button must end up checked. A kind 9 one may also go from 1 to 0, but one that
    // stays at 0 fails.
    return a.value == 1 || (ButtonKind(t) == 9 && a.value != b.value);
}

bool ButtonPush(const Target& t) {
    const int k = ButtonKind(t);
    return k == 0 || k == 1 || k == 7 || k == 8 || k == 10 || k == 13 || k == 14 || k == 15;
}

// Looks at the direct parent only. An edit that belongs to a combo box is played through that
// box's rules, so the single-line edit rule leaves it out.
bool IsComboPart(const Target& t) {
    const HWND parent = mg_GetParent(t.hwnd);
    return gui_window_valid(parent) && strcasecmp(mg_GetClassName(parent), "combobox") == 0;
}

}  // namespace

Rect Box(const Target& t) {
    const Rect r = ScreenRect(t.hwnd);
    // Where the window's rectangle and the part its parents show overlap. A window from 100 to 300
    // shown only up to 180 gives 100 to 180, and a spot at one half lands on 140.
    const Rect b{std::max(r.left, t.shown.left), std::max(r.top, t.shown.top), std::min(r.right, t.shown.right),
                 std::min(r.bottom, t.shown.bottom)};
    // With no overlap, as when shown was not filled in, the whole window is used, so callers get a
    // rectangle with an area whenever the window has one.
    return b.right > b.left && b.bottom > b.top ? b : r;
}

bool Within(HWND window, HWND control) {
    // Climbs from the window itself, so a control counts as being within itself, and stops at the
    // first handle that is not valid.
    for (HWND w = window; gui_window_valid(w); w = mg_GetParent(w))
        if (w == control) return true;
    return false;
}

const std::vector<ClassRule>& ClassRules() {
    // Built once, on the first call, and kept for the life of the program. The order counts
    // because the first match wins: the check-mark list stands before the drop-down list, whose
    // test would accept it too. A null read means the class has no reading of its own, and its
    // rule goes by heard alone.
    static const std::vector<ClassRule> rules = {
        {"button", "self-toggling check box or switch", ButtonToggles, ReadButton, ToggleGestures()},
        {"button", "radio button", ButtonRadio, ReadButton,
         {{"click", [](const Target& t, const Reading&, Plan*) { return ClickAt(ButtonSpot(t, 0.5)); },
           [](const Target& t, const Reading& b, const Reading& a, const Plan&) { return RadioTaken(t, b, a); },
           "the click checks it (a checked one stays checked where its page keeps one of the group; one that "
           "toggles itself may be unchecked where its page allows none)"},
          {"Space", [](const Target& t, const Reading&, Plan*) { return Rest(ButtonSpot(t, 0.55)) + Key("Space"); },
           [](const Target& t, const Reading& b, const Reading& a, const Plan&) {
               // The same turn as for the check boxes: where the keys are kept from it, Space must
               // leave the button as it was.
               return b.keysReach ? RadioTaken(t, b, a) : a.value == b.value;
           },
           "Space on it does what the click does; inside a scroll window, which keeps the keys, nothing"}}},
        {"button", "check box set by its owner", [](const Target& t) { return ButtonKind(t) == 2; }, ReadButton,
         {{"click", [](const Target& t, const Reading&, Plan*) { return ClickAt(ButtonSpot(t, 0.5)); },
           [](const Target&, const Reading& b, const Reading& a, const Plan&) { return a.value != b.value; },
           "the click turns it over"}}},
        {"button", "push button", ButtonPush, nullptr,
         {HeardClick("the click is told to its parent (clicked)")}, BUTTON_N_CLICKED},
        {"button", "three-state box set by its owner", [](const Target& t) { return ButtonKind(t) == 5; }, nullptr,
         {HeardClick("the click is told to its parent (clicked)")}, BUTTON_N_CLICKED},
        {"sledit", "single-line edit", [](const Target& t) { return !IsComboPart(t); }, ReadEdit, EditGestures()},
        {"combobox", "check-mark list",
         [](const Target& t) { return ComboKind(t) == CBS_DROPDOWNLIST && (t.style & CBS_CHECKLIST); }, ReadCombo,
         CheckListGestures(), -1, true},
        {"combobox", "drop-down list", [](const Target& t) { return ComboKind(t) == CBS_DROPDOWNLIST; }, ReadCombo,
         DropDownGestures(), -1, true},
        {"combobox", "numeric spin", [](const Target& t) { return ComboKind(t) == CBS_SPINNUMBER; }, ReadCombo,
         SpinGestures()},
        {"combobox", "date, time or date-time box",
         [](const Target& t) {
             const int k = ComboKind(t);
             return k == CBS_DATE || k == CBS_TIME || k == CBS_DATETIME;
         },
         ReadCombo, PopupGestures()},
        {"listbox", "list", PlainList, ReadListBox, ListBoxGestures(), -1, true},
        {"listview", "list view", [](const Target&) { return true; }, ReadListView, ListViewGestures(),
         ITEMVIEW_N_HILIGHTED, true},
        {"trackbar", "slider",
         [](const Target& t) { return !(t.style & (TBS_DAYBAR | TBS_DAYBAR_TOP | TBS_TIMELINE | TBS_STRENGTH)); },
         ReadSlider, SliderGestures()},
        {"propsheet", "tab row", [](const Target&) { return true; }, ReadSheet, SheetGestures()},
        {"treeview", "tree", [](const Target&) { return true; }, ReadTree, TreeGestures()},
        {"combine", "captioned cell", CombineStatic, nullptr,
         {HeardClick("the click is told to its parent (clicked)")}, COMBINE_N_CLICKED},
        {"containerbts", "button container", [](const Target&) { return true; }, ReadButton, {TileClick()},
         BUTTON_N_CLICKED},
        {"ipedit", "address field",
         [](const Target& t) { return AddressParts(t) > 0 && !(t.style & IPS_READONLY); }, ReadAddress,
         AddressGestures()},
        {"segrate", "segment bar", [](const Target&) { return true; }, ReadBar, BarGestures(), SEGRATE_N_RELEASED},
    };
    // Handed out by reference, so callers may hold on to it and to the rules and names inside it.
    return rules;
}

const char* LeftOutClass(const std::string& cls) {
    // Names are compared exactly, so cls must already be in lower case, as Target keeps it.
    if (cls == "static") return "a label: no gesture of its own";
    if (cls == "progressbar") return "shows progress: no gesture of its own";
    // Being left out concerns only the holder itself; the controls inside it are still met one by
    // one.
    if (cls == "scrollwnd" || cls == "container" || cls == "scrollview")
        return "holds other controls, which are swept themselves";
    // Null says only that the class is not left out. Whether it has a rule is for the table to
    // tell, and a style may keep a control from matching.
    return nullptr;
}

bool Composite(const std::string& cls) {
    // The names need not have a row in the table: datetime, spintime and monthcalendar have none,
    // yet their children still count as parts. A new control with child windows of its own belongs
    // here, or its parts would be taken for controls.
    return cls == "combobox" || cls == "ipedit" || cls == "datetime" || cls == "spintime" || cls == "monthcalendar" ||
           cls == "listview" || cls == "treeview" || cls == "trackbar" || cls == "containerbts" || cls == "segrate" ||
           cls == "listbox";
}

}  // namespace sweep
