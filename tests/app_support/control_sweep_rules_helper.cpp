// The control sweep's class rules: see control_sweep_rules.h. Each row is
// what the control's class says a gesture does, from the class's own
// description of its mouse, wheel and keys.
#include "app_support/control_sweep_rules.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/kit/sheet.h"
#include "button.h"
#include "combine.h"
#include "combobox.h"
#include "edit.h"
#include "item_list.h"
#include "listbox.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "toolkit/controls/listview_internal.h"
#include "trackbar.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace sweep {

namespace {

LRESULT Send(HWND w, UINT m, WPARAM a = 0, LPARAM b = 0) { return mg_SendMessage(w, m, a, b); }

long Clamp(long v, long lo, long hi) { return std::max(lo, std::min(hi, v)); }

// A click that the toolkit never takes for the second of a double click:
// it comes from a pixel beside the spot (a move forgets the last press only
// beyond two pixels), and a control clicked twice is clicked a few pixels
// apart (see Spread).
// The press is taken before the release comes, as a hand's is: what the
// press opens (a list under the pointer) is there when the release comes.
std::string ClickAt(Spot p) {
    return Move(Spot{p.x - 4, p.y}) + Move(p) + "down left\n" + kSettle + "\nup left\n";
}

// ---- button ---------------------------------------------------------------------

int ButtonKind(const Target& t) { return static_cast<int>(t.style & 0xF); }

void ReadButton(const Target& t, Reading* r) { r->value = static_cast<long>(Send(t.hwnd, BUTTON_GETCHECK)); }

Spot ButtonSpot(const Target& t, double fx) { return At(Box(t), fx); }

// The state a self-toggling kind goes to on a click (and on Space).
long Toggled(const Target& t, long v) {
    switch (ButtonKind(t)) {
    case 6: return (v + 1) % 3;
    case 11: return v == 0 ? 1 : 0;
    default: return v ? 0 : 1;
    }
}

std::vector<Gesture> ToggleGestures() {
    return {
        {"click",
         [](const Target& t, const Reading&, Plan*) { return ClickAt(ButtonSpot(t, 0.5)); },
         [](const Target& t, const Reading& b, const Reading& a, const Plan&) { return a.value == Toggled(t, b.value); },
         "the click toggles its state"},
        {"Space",
         [](const Target& t, const Reading&, Plan*) { return Rest(ButtonSpot(t, 0.55)) + Key("Space"); },
         [](const Target& t, const Reading& b, const Reading& a, const Plan&) {
             return a.value == (b.keysReach ? Toggled(t, b.value) : b.value);
         },
         "Space on it (the pointer resting there gives it the focus) toggles its state; inside a scroll window, "
         "which keeps the keys, nothing"},
    };
}

// ---- single-line edit -----------------------------------------------------------

bool EditReadOnly(const Target& t) { return (t.style & ES_READONLY) != 0; }

void ReadEdit(const Target& t, Reading* r) {
    int caret = 0, index = 0;
    const LRESULT at = Send(t.hwnd, SLEDIT_GETCARETPOS, reinterpret_cast<WPARAM>(&caret), reinterpret_cast<LPARAM>(&index));
    r->value = at >= 0 ? static_cast<long>(at) : -1;
    r->max = static_cast<long>(Send(t.hwnd, SLEDIT_GETMAXLEN));
}

// The text with ch put in at the caret, or the text as it is where the class
// takes nothing (read-only, full).
std::string Typed(const Target& t, const Reading& b, const std::string& ch) {
    if (EditReadOnly(t) || (b.max > 0 && static_cast<long>(b.text.size()) >= b.max) || b.value < 0 ||
        b.value > static_cast<long>(b.text.size()))
        return b.text;
    return b.text.substr(0, static_cast<size_t>(b.value)) + ch + b.text.substr(static_cast<size_t>(b.value));
}

// A digits-only field puts its value back into its range as it is drawn:
// what was typed may come out as the range's end.
bool DigitsOnly(const Target& t) { return (t.style & ES_DIGITSONLY) != 0; }

bool AllDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<Gesture> EditGestures() {
    return {
        {"click",
         [](const Target& t, const Reading&, Plan*) { return ClickAt(At(Box(t), 0.6)); },
         [](const Target& t, const Reading&, const Reading& a, const Plan&) {
             if (!a.focused) return false;
             if (!a.wantsKeyboard) return true;
             return a.keyboard && !Meet(a.keyboardRect, ScreenRect(t.hwnd));
         },
         "the click gives it the keys and, where it takes text from the on-screen keyboard, opens the keyboard "
         "beside it, not over it"},
        {"typed 5",
         [](const Target&, const Reading& b, Plan* plan) {
             if (!b.focused) return std::string();
             return Key("5");
         },
         [](const Target& t, const Reading& b, const Reading& a, const Plan&) {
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
             if (EditReadOnly(t)) return a.text == b.text;
             if (b.value <= 0) return a.text == b.text;
             return a.text.size() + 1 == b.text.size() || (DigitsOnly(t) && AllDigits(a.text));
         },
         "BackSpace deletes the character before the caret"},
        {"the on-screen keyboard's 5",
         [](const Target&, const Reading& b, Plan* plan) {
             if (!b.keyboard || !b.focused) return std::string();
             plan->at = KeyboardKey('5');
             if (plan->at.x < 0) return std::string();
             return ClickAt(plan->at);
         },
         [](const Target& t, const Reading& b, const Reading& a, const Plan&) {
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

void ReadCombo(const Target& t, Reading* r) {
    const HWND list = ListOf(t.hwnd);
    r->text = Text(EditOf(t.hwnd));
    const int kind = ComboKind(t);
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
    if (gui_window_valid(list)) {
        r->count = Rows(list);
        r->value = Lit(list);
        r->top = TopRow(list);
        for (int i = 0; i < r->count; i++) {
            r->items.push_back(RowText(list, i));
            r->itemOn.push_back(RowEnabled(list, i));
            r->itemChecked.push_back(Send(list, LISTBOX_GETCHECKMARK, static_cast<WPARAM>(i)) > 0);
        }
    }
    const HWND popup = PopupOf(t.hwnd);
    r->open = Visible(popup);
    if (r->open) r->popup = ScreenRect(popup);
}

// The combo box's arrow rectangles on the screen (first: up, or the single
// drop-down arrow).
Spot ComboArrow(const Target& t, bool first) {
    const ComboBoxData* d = GetComboBoxData(t.hwnd);
    if (!d) return Spot{-1, -1};
    const Rect& r = first ? d->arrowRect : d->arrowRect2;
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    mg_ClientToScreen(t.hwnd, &x, &y);
    return Spot{x, y};
}

long SpinStep(const Reading& b, long by) {
    long v = b.value + by;
    if (v > b.max) v = b.wraps ? b.min : b.max;
    if (v < b.min) v = b.wraps ? b.max : b.min;
    return v;
}

// The row after from that may be chosen, past the last to the first; from
// itself when no other may (disabled rows are passed over, one round at most).
long NextOn(const Reading& r, long from) {
    for (long i = 1; i <= r.count; i++) {
        const long at = (from + i) % r.count;
        if (at >= 0 && static_cast<size_t>(at) < r.itemOn.size() && r.itemOn[static_cast<size_t>(at)]) return at;
    }
    return from;
}

int IndexOf(const Reading& r, const std::string& text) {
    for (size_t i = 0; i < r.items.size(); i++)
        if (r.items[i] == text) return static_cast<int>(i);
    return -1;
}

Gesture ListOpens(const char* name) {
    return {name,
            [](const Target& t, const Reading& b, Plan*) {
                if (b.open || b.count == 0) return std::string();
                return ClickAt(Middle(EditOf(t.hwnd)));
            },
            [](const Target&, const Reading&, const Reading& a, const Plan&) {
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
             if (!b.open) return std::string();
             return Key("Escape");
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) {
             return !a.open && a.text == b.textBefore && a.focused;
         },
         "Esc closes the open list, keeps the value it had before it opened and gives its box the keys"},
        {"wheel back",
         [](const Target& t, const Reading& b, Plan* plan) {
             const int at = IndexOf(b, b.text);
             if (b.open || b.count < 2 || at < 0 || b.keyboard || !b.focused) return std::string();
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
             const int row = OtherShownRow(t.hwnd, IndexOf(b, b.text));
             plan->want = row;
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
    for (size_t i = 0; i < r.itemChecked.size() && i < r.items.size(); i++)
        if (r.itemChecked[i]) return r.items[i];
    return "";
}

bool TickedOver(const Reading& b, const Reading& a, long row) {
    const auto at = static_cast<size_t>(row);
    return row >= 0 && at < b.itemChecked.size() && at < a.itemChecked.size() &&
           a.itemChecked[at] != b.itemChecked[at] && a.text == FirstTicked(a);
}

std::vector<Gesture> CheckListGestures() {
    std::vector<Gesture> g = DropDownGestures();
    std::vector<Gesture> out;
    for (Gesture& x : g) {
        const std::string name = x.name;
        if (name == "click" || name == "Escape" || name == "Enter" || name == "click again") out.push_back(x);
        if (name == "Enter")
            out.push_back({"Down, Space",
                           [](const Target&, const Reading& b, Plan* plan) {
                               if (!b.open || b.count < 2 || b.value < 0) return std::string();
                               plan->want = NextOn(b, b.value);
                               return Key("Down") + Key("Space");
                           },
                           [](const Target&, const Reading& b, const Reading& a, const Plan& plan) {
                               return a.open && a.value == plan.want && TickedOver(b, a, plan.want);
                           },
                           "Down lights the next row of the open list, Space ticks it over (the box shows the first "
                           "ticked row) and the list stays open"});
        if (name == "Enter")
            out.push_back({"Enter again",
                           [](const Target&, const Reading& b, Plan*) {
                               if (!b.open) return std::string();
                               return Key("Return");
                           },
                           [](const Target&, const Reading& b, const Reading& a, const Plan&) {
                               return !a.open && a.itemChecked == b.itemChecked && a.text == FirstTicked(a);
                           },
                           "Enter closes the open list and keeps its ticks"});
    }
    out.push_back({"click a row of the open list",
                   [](const Target& t, const Reading& b, Plan* plan) {
                       if (!b.open || b.count < 2) return std::string();
                       const HWND list = ListOf(t.hwnd);
                       const int row = OtherShownRow(t.hwnd, static_cast<int>(b.value));
                       plan->want = row;
                       plan->at = RowPoint(list, row);
                       return Rest(plan->at) + ClickAt(plan->at);
                   },
                   [](const Target&, const Reading& b, const Reading& a, const Plan& plan) {
                       return a.open && TickedOver(b, a, plan.want);
                   },
                   "the row clicked is ticked over (the box shows the first ticked row) and the list stays open"});
    return out;
}

std::vector<Gesture> SpinGestures() {
    return {
        {"click the up arrow",
         [](const Target& t, const Reading& b, Plan* plan) {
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
             if (b.max <= b.min || b.keyboard) return std::string();
             return Wheel(Middle(EditOf(t.hwnd)), -1);
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return a.value == SpinStep(b, -b.step); },
         "the wheel turned toward the user over its value steps it down"},
        {"Enter, Up, Esc",
         [](const Target& t, const Reading& b, Plan*) {
             if (b.max <= b.min || !b.focused || b.keyboard) return std::string();
             return Key("Return") + Key("Up") + Key("Escape");
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return a.value == SpinStep(b, b.step); },
         "Enter gives it the arrow keys, Up steps it up, Esc gives them back"},
    };
}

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
    r->count = Rows(t.hwnd);
    for (int i = 0; i < r->count; i++) r->itemOn.push_back(RowEnabled(t.hwnd, i));
    r->value = Lit(t.hwnd);
    r->top = TopRow(t.hwnd);
    r->page = RowsShown(t.hwnd);
}

bool PlainList(const Target& t) {
    return !(t.style & (LBSTYLE_TEXTGRID | LBSTYLE_COLORGRID | LBSTYLE_NUMBERGRID | LBSTYLE_MULTISELECT));
}

std::vector<Gesture> ListBoxGestures() {
    return {
        {"click a row",
         [](const Target& t, const Reading& b, Plan* plan) {
             if (b.count < 2) return std::string();
             const long row = b.value == b.top && b.top + 1 < b.count ? b.top + 1 : b.top;
             plan->want = row;
             return ClickAt(RowPoint(t.hwnd, static_cast<int>(row)));
         },
         [](const Target&, const Reading&, const Reading& a, const Plan& plan) { return a.value == plan.want && a.focused; },
         "the row clicked is lit and the list has the keys"},
        {"Down",
         [](const Target&, const Reading& b, Plan* plan) {
             if (b.count < 2 || b.value < 0 || !b.focused) return std::string();
             plan->want = NextOn(b, b.value);
             return Key("Down");
         },
         [](const Target&, const Reading&, const Reading& a, const Plan& plan) { return a.value == plan.want; },
         "Down lights the next row that may be chosen (from the last, the first)"},
        {"wheel back",
         [](const Target& t, const Reading& b, Plan*) {
             if (b.count <= b.page || b.top + b.page >= b.count) return std::string();
             return Wheel(At(Box(t), 0.5, 0.5), -1);
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return a.top == b.top + 1; },
         "the wheel turned toward the user scrolls it a row down"},
    };
}

// ---- list view ------------------------------------------------------------------------

void ReadListView(const Target& t, Reading* r) {
    r->count = static_cast<long>(Send(t.hwnd, LISTVIEW_GETITEMCOUNT));
    r->value = ListHilight(t.hwnd);
    r->top = ListScrolled(t.hwnd);
    const auto* rec = reinterpret_cast<const ListViewRecord*>(GetWindowAdditionalData2(t.hwnd));
    r->page = rec ? static_cast<long>(rec->sv.scrdata.nContHeight - rec->sv.scrdata.visibleHeight) : 0;
}

// A row's spot, in the middle of the list's width (past a check box column),
// on the part of the row its parents show (a list taller than the room its
// page gives it is cut off at the page's edge): none where no part shows.
Spot ListRow(const Target& t, long row) {
    const HWND list = t.hwnd;
    const Spot cell = ListCell(list, static_cast<int>(row), 0);
    if (cell.x < 0) return cell;
    const auto* r = reinterpret_cast<const ListViewRow*>(Send(list, LISTVIEW_GETITEM, static_cast<WPARAM>(row), 0));
    const int half = r && r->item ? r->item->height / 2 : 0;
    const Rect shown = Box(t);
    const int from = std::max(cell.y - half, static_cast<int>(shown.top)),
              to = std::min(cell.y + half, static_cast<int>(shown.bottom));
    if (to - from < 2) return Spot{-1, -1};
    return Spot{(ScreenRect(list).left + ScreenRect(list).right) / 2, (from + to) / 2};
}

// A page that answers the lit row's notification by lighting the row it
// had again (playback's channel list keeps the row of the window being
// played): the list did light the row and told its page.
bool PutBack(const Reading& b, const Reading& a) { return a.heard && a.value == b.value; }

bool InsideShown(HWND list, Spot p) {
    const Rect r = ScreenRect(list);
    return p.x > r.left && p.x < r.right && p.y > r.top && p.y < r.bottom;
}

std::vector<Gesture> ListViewGestures() {
    return {
        {"click a row",
         [](const Target& t, const Reading& b, Plan* plan) {
             if (b.count < 1) return std::string();
             const long row = b.value == 0 && b.count > 1 ? 1 : 0;
             plan->want = row;
             plan->at = ListRow(t, row);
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
             plan->want = (b.value + 1) % b.count;
             return Key("Down");
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan& plan) {
             return a.value == plan.want || PutBack(b, a);
         },
         "Down lights the next row (or its page, told, lights the row it had again)"},
        {"wheel back",
         [](const Target& t, const Reading& b, Plan*) {
             if (b.page <= 0 || b.top >= b.page) return std::string();
             return Wheel(At(Box(t), 0.5, 0.6), -1);
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan&) { return a.top > b.top; },
         "the wheel turned toward the user scrolls its rows down"},
    };
}

// ---- slider -----------------------------------------------------------------------------

void ReadSlider(const Target& t, Reading* r) {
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
    const bool low = b.value - b.min > b.max - b.value;
    plan->want = low ? -1 : 1;
    const Rect r = Box(t);
    if (Vertical(t)) return At(r, 0.5, low ? 0.85 : 0.15);
    return At(r, low ? 0.15 : 0.85, 0.5);
}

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
             return Wheel(SliderThumb(t.hwnd), -1);
         },
         [](const Target& t, const Reading& b, const Reading& a, const Plan&) {
             return a.value == Clamp(b.value + (Vertical(t) ? -b.step : b.step), b.min, b.max);
         },
         "the wheel turned toward the user over it moves it a key step (up the range, down it when upright)"},
        {"drag the thumb",
         [](const Target& t, const Reading& b, Plan* plan) {
             if (b.max <= b.min) return std::string();
             const Spot to = FarSide(t, b, plan), from = SliderThumb(t.hwnd);
             std::string s = Press(from) + kSettle + "\n";
             for (int i = 1; i <= 4; i++)
                 s += Move(Spot{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
             return s + kSettle + "\n" + Release();
         },
         [](const Target&, const Reading& b, const Reading& a, const Plan& plan) { return MovedToward(b, a, plan); },
         "its thumb dragged follows the pointer"},
        {"Enter, Right, Enter",
         [](const Target& t, const Reading& b, Plan*) {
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
    r->text = TreeSelected(t.hwnd);
    r->value = static_cast<long>(Send(t.hwnd, TREEVIEW_GETSELECTED));
}

std::vector<Gesture> TreeGestures() {
    return {
        {"click the lit row",
         [](const Target& t, const Reading& b, Plan* plan) {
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

Gesture HeardClick(const char* expects) {
    return {"click",
            [](const Target& t, const Reading&, Plan*) { return ClickAt(At(Box(t), 0.5)); },
            [](const Target&, const Reading&, const Reading& a, const Plan&) { return a.heard; },
            expects};
}

// A button container's tile: a click on its body, clear of its icons (the
// play icon in the middle, the lock at the top right, the camera bar's
// icons along the bottom right), is heard.
Gesture TileClick() {
    return {"click",
            [](const Target& t, const Reading&, Plan*) { return ClickAt(At(Box(t), 0.15, 0.9)); },
            [](const Target&, const Reading& b, const Reading& a, const Plan&) { return a.heard; },
            "the click on the tile is told to its parent (clicked)"};
}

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
    return a.value == 1 || (ButtonKind(t) == 9 && a.value != b.value);
}

bool ButtonPush(const Target& t) {
    const int k = ButtonKind(t);
    return k == 0 || k == 1 || k == 7 || k == 8 || k == 10 || k == 13 || k == 14 || k == 15;
}

bool IsComboPart(const Target& t) {
    const HWND parent = mg_GetParent(t.hwnd);
    return gui_window_valid(parent) && strcasecmp(mg_GetClassName(parent), "combobox") == 0;
}

}  // namespace

Rect Box(const Target& t) {
    const Rect r = ScreenRect(t.hwnd);
    const Rect b{std::max(r.left, t.shown.left), std::max(r.top, t.shown.top), std::min(r.right, t.shown.right),
                 std::min(r.bottom, t.shown.bottom)};
    return b.right > b.left && b.bottom > b.top ? b : r;
}

bool Within(HWND window, HWND control) {
    for (HWND w = window; gui_window_valid(w); w = mg_GetParent(w))
        if (w == control) return true;
    return false;
}

const std::vector<ClassRule>& ClassRules() {
    static const std::vector<ClassRule> rules = {
        {"button", "self-toggling check box or switch", ButtonToggles, ReadButton, ToggleGestures()},
        {"button", "radio button", ButtonRadio, ReadButton,
         {{"click", [](const Target& t, const Reading&, Plan*) { return ClickAt(ButtonSpot(t, 0.5)); },
           [](const Target& t, const Reading& b, const Reading& a, const Plan&) { return RadioTaken(t, b, a); },
           "the click checks it (a checked one stays checked where its page keeps one of the group; one that "
           "toggles itself may be unchecked where its page allows none)"},
          {"Space", [](const Target& t, const Reading&, Plan*) { return Rest(ButtonSpot(t, 0.55)) + Key("Space"); },
           [](const Target& t, const Reading& b, const Reading& a, const Plan&) {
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
    };
    return rules;
}

const char* LeftOutClass(const std::string& cls) {
    if (cls == "static") return "a label: no gesture of its own";
    if (cls == "progressbar") return "shows progress: no gesture of its own";
    if (cls == "scrollwnd" || cls == "container" || cls == "scrollview")
        return "holds other controls, which are swept themselves";
    return nullptr;
}

bool Composite(const std::string& cls) {
    return cls == "combobox" || cls == "ipedit" || cls == "datetime" || cls == "spintime" || cls == "monthcalendar" ||
           cls == "listview" || cls == "treeview" || cls == "trackbar" || cls == "containerbts" || cls == "segrate" ||
           cls == "listbox";
}

}  // namespace sweep
