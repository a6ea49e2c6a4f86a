// The display page's drop-down lists and a page's fields used by a hand
// through the program's event path (app_support/hand_walk.h), at both
// screens: a list picked by the pointer, the wheel and the keys, closed by
// Esc and by a click elsewhere; the text of a field replaced by Ctrl+a and
// what is typed next.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/settings/displayset_page.h"
#include "app/settings/network_frames.h"
#include "app/settings/network_host_tab.h"
#include "app/settings/systemmanage_page.h"
#include "app_support/hand_walk.h"
#include "listbox.h"
#include "window.h"

namespace {

using namespace hand;

const auto kDisplay = TabOf([] { return TopPage(6); }, SYSMANAGE_SHEET, SYSMANAGE_DISPLAY);
const auto kHostTab = TabOf(TabOf([] { return TopPage(6); }, SYSMANAGE_SHEET, SYSMANAGE_NETWORK_ADVANCED),
                            NETSET_FRAME_SHEET, 2);

// What a drop-down list shows: its box's text, whether it is open and the
// row it lights, and Apply.
std::function<std::string()> ListState(HWND box, HWND apply) {
    return [box, apply] {
        const HWND list = ListOf(box);
        std::string s = "the box showing \"" + Text(box) + "\", its list " +
                        (ListShown(box) ? "open, row " + std::to_string(Lit(list)) + " lit" : std::string("closed"));
        return s + ", Apply " + (Enabled(apply) ? "armed" : "off");
    };
}

// The row the box shows, and the one after it.
int Shown(HWND box) {
    const HWND list = ListOf(box);
    for (int i = 0, n = Rows(list); i < n; i++)
        if (RowText(list, i) == Text(box)) return i;
    return -1;
}
int After(HWND box, int row) { return (row + 1) % Rows(ListOf(box)); }
// A row the open list shows other than row: the first one shown, or the
// second when row is the first.
int OtherShown(HWND box, int row) {
    const HWND list = ListOf(box);
    const int top = static_cast<int>(mg_SendMessage(list, LISTBOX_GETTOPINDEX, 0, 0));
    return row == top && top + 1 < Rows(list) ? top + 1 : top;
}

// A point beside the box (on its caption): elsewhere on the page.
Spot Beside(HWND box) {
    const Rect r = ScreenRect(box);
    return Spot{r.left - 24, (r.top + r.bottom) / 2};
}

Step Opened(HWND box, HWND apply, std::string how) {
    return {"the list open (" + how + ")", [box] { return Click(Middle(EditOf(box))); },
            [box] { return ListShown(box); }, ListState(box, apply)};
}

// The pointer rests on a row: that row, and no other, is lit.
Step RowLit(HWND box, HWND apply, std::shared_ptr<int> row, std::shared_ptr<Spot> at) {
    return {"the row under the pointer lit",
            [box, row, at] {
                *at = RowPoint(ListOf(box), *row);
                return Rest(*at);
            },
            [box, row, at] { return ListShown(box) && Lit(ListOf(box)) == *row && RowAt(ListOf(box), *at) == *row; },
            ListState(box, apply)};
}

// The list closed, the box showing row (or what it showed), Apply as said.
Step Closed(HWND box, HWND apply, std::string what, std::function<std::string()> hand, std::shared_ptr<int> row,
            std::shared_ptr<std::string> was, bool armed) {
    return {what, std::move(hand),
            [box, apply, row, was, armed] {
                const std::string want = row ? RowText(ListOf(box), *row) : *was;
                return !ListShown(box) && Text(box) == want && Enabled(apply) == armed;
            },
            ListState(box, apply)};
}

// The gestures of a drop-down list of the page (by id): a pick by the
// pointer, the wheel, the keys; Esc and a click elsewhere close it unpicked.
Case DropDown(const char* page, std::function<HWND()> road, int boxId, int applyId, const char* gesture) {
    const std::string g = gesture;
    return {"drop-down list", page, gesture, road, [g, boxId, applyId](HWND p) -> Steps {
                const HWND box = Ctrl(p, boxId), apply = Ctrl(p, applyId);
                auto row = std::make_shared<int>(-1);
                auto at = std::make_shared<Spot>();
                auto was = std::make_shared<std::string>(Text(box));
                const int start = Shown(box);
                if (g == "pointer") {
                    *row = (start + 2) % Rows(ListOf(box));
                    return {Opened(box, apply, "a click on the box"), RowLit(box, apply, row, at),
                            Closed(box, apply, "the row picked, Apply armed", [at] { return Click(*at); }, row, was,
                                   true)};
                }
                if (g == "wheel") {
                    *row = After(box, start);
                    return {Closed(box, apply, "the next row shown, Apply armed",
                                   [box] { return Wheel(Middle(EditOf(box)), -1); }, row, was, true)};
                }
                if (g == "keys") {
                    *row = After(box, start);
                    return {{"the list open (Enter)", [box] { return Rest(Middle(EditOf(box))) + Key("Return"); },
                             [box] { return ListShown(box); }, ListState(box, apply)},
                            {"the next row lit (Down)", [] { return Key("Down"); },
                             [box, row] { return ListShown(box) && Lit(ListOf(box)) == *row; }, ListState(box, apply)},
                            Closed(box, apply, "the lit row picked (Enter), Apply armed",
                                   [] { return Key("Return"); }, row, was, true)};
                }
                const bool esc = g == "Esc";
                return {Opened(box, apply, "a click on the box"),
                        {"another row chosen", [box, row, start] {
                             *row = OtherShown(box, start);
                             return std::string();
                         },
                         [] { return true; }, ListState(box, apply)},
                        RowLit(box, apply, row, at),
                        Closed(box, apply, "the list closed, nothing picked",
                               [box, esc] { return esc ? Key("Escape") : Click(Beside(box)); }, nullptr, was, false)};
            }};
}

TEST_F(HandWalkTest, DisplayPageDropDownLists) {
    Play({
        DropDown("System > Display", kDisplay, DISPLAYSET_DATEFORMAT, DISPLAYSET_APPLY, "pointer"),
        DropDown("System > Display", kDisplay, DISPLAYSET_DATEFORMAT, DISPLAYSET_APPLY, "wheel"),
        DropDown("System > Display", kDisplay, DISPLAYSET_DATEFORMAT, DISPLAYSET_APPLY, "keys"),
        DropDown("System > Display", kDisplay, DISPLAYSET_DATEFORMAT, DISPLAYSET_APPLY, "Esc"),
        DropDown("System > Display", kDisplay, DISPLAYSET_LOCKTIME, DISPLAYSET_APPLY, "click elsewhere"),
    });
}

// Clicked at its end (the on-screen keyboard opens), typed into, Ctrl+a,
// typed again: what was typed last replaces all the field held.
Case Chord(const char* page, std::function<HWND()> road, int fieldId, int applyId, const char* first,
           const char* then) {
    const std::string typedFirst = first, typedThen = then;
    return {"edit", page, "clicked, typed, Ctrl+a, typed over", road, [=](HWND p) -> Steps {
                const HWND field = Ctrl(p, fieldId), apply = Ctrl(p, applyId);
                auto state = [field, apply] {
                    return "\"" + Text(field) + "\", the on-screen keyboard " + (KeyboardShown() ? "shown" : "hidden") +
                           ", Apply " + (Enabled(apply) ? "armed" : "off");
                };
                auto before = std::make_shared<std::string>();
                return {{"the on-screen keyboard shown", [field] { return Click(At(ScreenRect(field), 0.95)); },
                         [] { return KeyboardShown(); }, state},
                        {"\"" + typedFirst + "\" added",
                         [field, before, typedFirst] {
                             *before = Text(field);
                             return Type(typedFirst);
                         },
                         [field, before, typedFirst] { return Text(field) == *before + typedFirst; }, state},
                        {"\"" + typedThen + "\" alone, Apply armed",
                         [typedThen] { return Key("Ctrl+a") + Type(typedThen); },
                         [field, apply, typedThen] { return Text(field) == typedThen && Enabled(apply); }, state}};
            }};
}

TEST_F(HandWalkTest, CtrlAOnAPagesFieldSelectsItsText) {
    Play({
        Chord("System > Display", kDisplay, DISPLAYSET_DEVICENAME, DISPLAYSET_APPLY, "abc", "x"),
        Chord("System > Advanced network > Host and ports", kHostTab, HOST_SERVICE_PORT, HOST_APPLY, "0", "8001"),
    });
}

}  // namespace
