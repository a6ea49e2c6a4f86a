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

namespace {

using namespace hand;

const auto kDisplay = TabOf([] { return TopPage(6); }, SYSMANAGE_SHEET, SYSMANAGE_DISPLAY);
const auto kHostTab = TabOf(TabOf([] { return TopPage(6); }, SYSMANAGE_SHEET, SYSMANAGE_NETWORK_ADVANCED),
                            NETSET_FRAME_SHEET, 2);

// A drop-down list of the page (by id) used by one gesture: picked by the
// pointer (the row two below the one shown, clicked or taken by Enter), the
// wheel or the keys (the next row; the list opened by Enter, or by a click);
// opened and closed unpicked by Esc or by a click elsewhere.
Case DropDown(const char* page, std::function<HWND()> road, int boxId, int applyId, const char* gesture) {
    const std::string g = gesture;
    return {"drop-down list", page, gesture, road, [g, boxId, applyId](HWND p) -> Steps {
                const HWND box = Ctrl(p, boxId), apply = Ctrl(p, applyId);
                auto row = std::make_shared<int>(-1);
                auto at = std::make_shared<Spot>();
                auto was = std::make_shared<std::string>(Text(box));
                const int start = ShownRow(box);
                if (g == "pointer" || g == "pointer, Enter") {
                    *row = (start + 2) % Rows(ListOf(box));
                    auto pick = [g, at] { return g == "pointer" ? Click(*at) : Key("Return"); };
                    return {ListOpened(box, apply, "the list open"), RowLit(box, apply, row, at),
                            ListClosed(box, apply, "the row picked, Apply armed", pick, row, was, kArmed)};
                }
                *row = RowAfter(box, start);
                if (g == "wheel")
                    return {ListClosed(box, apply, "the next row shown, Apply armed",
                                       [box] { return Wheel(Middle(EditOf(box)), -1); }, row, was, kArmed)};
                if (g == "keys" || g == "click, keys")
                    return {g == "keys" ? Step{"the list open (Enter)",
                                               [box] { return Rest(Middle(EditOf(box))) + Key("Return"); },
                                               [box] { return ListShown(box); }, ListState(box, apply)}
                                        : ListOpened(box, apply, "the list open"),
                            {"the next row lit (Down)", [] { return Key("Down"); },
                             [box, row] { return ListShown(box) && Lit(ListOf(box)) == *row; }, ListState(box, apply)},
                            ListClosed(box, apply, "the lit row picked (Enter), Apply armed",
                                       [] { return Key("Return"); }, row, was, kArmed)};
                const bool esc = g == "Esc";
                return {ListOpened(box, apply, "the list open", [box, row, start] {
                            *row = OtherShownRow(box, start);
                            return true;
                        }),
                        RowLit(box, apply, row, at),
                        ListClosed(box, apply, "the list closed, nothing picked",
                                   [box, esc] { return esc ? Key("Escape") : Click(Beside(box)); }, nullptr, was,
                                   kOff)};
            }};
}

TEST_F(HandWalkTest, DisplayPageDropDownLists) {
    Play({
        DropDown("System > Display", kDisplay, DISPLAYSET_DATEFORMAT, DISPLAYSET_APPLY, "pointer"),
        DropDown("System > Display", kDisplay, DISPLAYSET_DATEFORMAT, DISPLAYSET_APPLY, "pointer, Enter"),
        DropDown("System > Display", kDisplay, DISPLAYSET_DATEFORMAT, DISPLAYSET_APPLY, "wheel"),
        DropDown("System > Display", kDisplay, DISPLAYSET_DATEFORMAT, DISPLAYSET_APPLY, "keys"),
        DropDown("System > Display", kDisplay, DISPLAYSET_DATEFORMAT, DISPLAYSET_APPLY, "click, keys"),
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
