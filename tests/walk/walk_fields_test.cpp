// The walk's fields: edits with and without the on-screen keyboard, the IP
// address edit, check boxes, radio buttons and sliders.
#include <gtest/gtest.h>

#include <strings.h>

#include <memory>
#include <optional>
#include <string>

#include "app/camera/layout_keys.h"
#include "app/kit/sheet_looks.h"
#include "app/liveview/previewset_base_page.h"
#include "app/settings/displayset_page.h"
#include "app/settings/layout_keys.h"
#include "app/settings/network_base_tab.h"
#include "app/settings/network_form.h"
#include "app/settings/network_frames.h"
#include "app/settings/network_host_tab.h"
#include "app/storage/layout_keys.h"
#include "app/storage/record_schedule_page.h"
#include "app/storage/storemode_page.h"
#include "backend/sc_interface.h"
#include "static.h"
#include "support/backend_fixture.h"
#include "toolkit/window/startup_steps.h"
#include "trackbar.h"
#include "walk/walk.h"
#include "window_attributes.h"

namespace {

using namespace walk;

// One suite a file: each is a process of its own under CTest.
class FieldsWalk : public WalkTest {};

// These openers, like the lambdas around TopPage further down, are run by a case to bring up its
// page. The window they yield is handed to the function that builds the steps, so no control can
// be looked up before that.
const auto kDisplay = MenuPage(6, layout::systemmanagewin::systemmanage_tab_displayset);
const auto kBasicNetwork = TabOf(MenuPage(6, layout::systemmanagewin::systemmanage_tab_netset), NETSET_FRAME_SHEET, 0);
const auto kHostTab =
    TabOf(MenuPage(6, layout::systemmanagewin::systemmanage_tab_netset_advance), NETSET_FRAME_SHEET, -1);
const auto kRecordPlan = MenuPage(5, layout::storemanagewin::store_recordplan);
const auto kPicture = MenuPage(4, layout::camerawin::camerasetwin_displayset);

// Builds a describer, not a description: the text, the keyboard and Apply are read each time the
// returned function is called, so the line tells how things stood at that moment. With no apply
// handle given, the Apply part is left out.
std::function<std::string()> FieldState(HWND field, HWND apply = HWND_INVALID) {
    return [field, apply] {
        std::string s = "\"" + Text(field) + "\", the on-screen keyboard " + (KeyboardShown() ? "shown" : "hidden");
        if (gui_window_valid(apply)) s += std::string(", Apply ") + (Enabled(apply) ? "armed" : "off");
        return s;
    };
}

// A point past a field's text and before its clear icon (a short text):
// a click there puts the caret after the last character.
Spot EndOf(HWND field) { return At(ScreenRect(field), 0.7); }

// A step is what should come about, the input to play, the check and the describer. The input is
// returned as script text, which is why gestures can be joined with +. The click leaves the caret
// after the last character, and later steps rely on it when they type or press BackSpace without
// another click.
Step KeyboardOpened(HWND field) {
    return {"the on-screen keyboard shown for the field", [field] { return Click(EndOf(field)); },
            [] { return KeyboardShown(); }, FieldState(field)};
}

// Meant to follow KeyboardOpened: with the keyboard already hidden the check would hold whatever
// Escape did. The steps after it type without clicking again, so they also need the field to keep
// the keys once the keyboard has gone.
Step KeyboardClosed(HWND field) {
    return {"the on-screen keyboard hidden", [] { return Key("Escape"); }, [] { return !KeyboardShown(); },
            FieldState(field)};
}

// The counterpart of FieldState for a slider. Bit 0x4 of the answer to MSG_GETDLGCODE is read
// here, and in the checks below, as the slider being in its adjusting state. The window that has
// the keys is named only when it is not the slider.
std::function<std::string()> SliderState(HWND slider, HWND apply = HWND_INVALID) {
    return [slider, apply] {
        std::string s =
            "position " + std::to_string(SliderPos(slider)) +
            (mg_SendMessage(slider, MSG_GETDLGCODE, 0, 0) & 0x4 ? ", adjusting" : "") +
            (KeyTarget() == slider ? "" : ", the keys elsewhere (" + std::string(mg_GetClassName(KeyTarget())) + ")");
        if (gui_window_valid(apply)) s += std::string(", Apply ") + (Enabled(apply) ? "armed" : "off");
        return s;
    };
}

// Whether the last network record the device was handed holds the address
// for one of its interfaces (in either byte order).
bool SavedAddress(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The record is empty when no such call has reached the device, and that counts as not saved,
    // so a check made before Apply has worked simply fails.
    const std::optional<NetCfg> saved = Device().LastInput<NetCfg>(sc_if_set_net_cfg);
    if (!saved) return false;
    for (const NicBlock& nic : saved->nic)
        if (nic.ipv4.ipv4 == (a << 24 | b << 16 | c << 8 | d) || nic.ipv4.ipv4 == (d << 24 | c << 16 | b << 8 | a))
            return true;
    return false;
}

// Each case gives the kind of control, the page, what is done, the page's opener and a function
// that makes the steps from the page's window. The steps of a case run on from one another: text,
// caret and keyboard are left for the next one as they are.
TEST_F(FieldsWalk, Edits) {
    Play({
        {"edit", "System > Display", "device name: clicked, Ctrl+a, typed, BackSpace", kDisplay,
         [](HWND page) {
             // The handles are captured by value in the steps' lambdas, because those are called
             // after this function has returned and its locals are gone.
             const HWND name = Ctrl(page, DISPLAYSET_DEVICENAME), apply = Ctrl(page, DISPLAYSET_APPLY);
             // Ctrl+a must select the old name for \"Hall9\" to replace it; otherwise the letters
             // would be added to it. BackSpace then takes off the 9, so \"Hall\" shows both that
             // typing replaces a selection and that BackSpace removes a single character.
             return Steps{
                 KeyboardOpened(name),
                 {"the old name replaced: \"Hall\", Apply armed",
                  [] { return Key("Ctrl+a") + Type("Hall9") + Key("BackSpace"); },
                  [name, apply] { return Text(name) == "Hall" && Enabled(apply); }, FieldState(name, apply)},
             };
         }},
        {"edit", "System > Display", "device name: keyboard closed, Shift+Home, typed over, Home, Delete", kDisplay,
         [](HWND page) {
             const HWND name = Ctrl(page, DISPLAYSET_DEVICENAME);
             // End puts the caret last and Shift+Home selects back to the start, so \"Gate\"
             // replaces the whole name. Home then goes before the G and Delete removes it, which
             // leaves \"ate\". A selection that missed anything would leave some of the old name
             // in the result.
             return Steps{
                 KeyboardOpened(name),
                 KeyboardClosed(name),
                 {"\"ate\": the selection typed over, the first letter deleted",
                  [] { return Key("End") + Key("Shift+Home") + Type("Gate") + Key("Home") + Key("Delete"); },
                  [name] { return Text(name) == "ate"; }, FieldState(name)},
             };
         }},
        {"edit", "System > Display", "device name: double-clicked, typed over; dragged over, deleted", kDisplay,
         [](HWND page) {
             const HWND name = Ctrl(page, DISPLAYSET_DEVICENAME);
             // The second gesture works on what the first one left: after the double click the
             // field holds \"Gate 7\", and the drag has to select all of it, since the last check
             // wants an empty field.
             return Steps{
                 KeyboardOpened(name),
                 KeyboardClosed(name),
                 {"the whole name typed over", [name] { return DoubleClick(Middle(name)) + Type("Gate 7"); },
                  [name] { return Text(name) == "Gate 7"; }, FieldState(name)},
                 {"the part dragged over deleted",
                  [name] {
                      // The drag starts 4 pixels inside the right edge and ends 40 pixels outside
                      // the left one, at mid-height. Letting go beyond the field makes the
                      // selection reach the first character wherever the text begins inside the
                      // box.
                      const Rect r = ScreenRect(name);
                      return Drag(Spot{r.right - 4, (r.top + r.bottom) / 2},
                                  Spot{r.left - 40, (r.top + r.bottom) / 2}) +
                             Key("Delete");
                  },
                  [name] { return Text(name).empty(); }, FieldState(name)},
             };
         }},
        {"edit with the on-screen keyboard", "System > Display",
         "device number clicked, then device name, typed on the keyboard's keys", kDisplay,
         [](HWND page) {
             const HWND number = Ctrl(page, DISPLAYSET_DEVICENUM), name = Ctrl(page, DISPLAYSET_DEVICENAME);
             // One step's input function writes the old text and its check reads it. They are
             // separate lambdas, so the string is shared between them; a plain capture by value
             // would give each its own copy.
             auto was = std::make_shared<std::string>();
             // A negative x from KeyboardKey is taken to mean that the keyboard now shown has no
             // such key, so looking for 'x' tells a layout with letters from one with digits
             // alone.
             auto letters = [] { return KeyboardKey('x').x >= 0; };
             auto state = [name, letters] {
                 return FieldState(name)() + (letters() ? ", with letters" : ", without letters");
             };
             // The name is clicked while the keyboard is still up for the number. KeyboardShown is
             // therefore true already in the second step, and only the letters show that the
             // layout followed the field.
             return Steps{
                 {"the on-screen keyboard shown for the number, digits alone",
                  [number] { return Click(EndOf(number)); }, [letters] { return KeyboardShown() && !letters(); },
                  state},
                 {"the on-screen keyboard shown for the name, with letters", [name] { return Click(EndOf(name)); },
                  [letters] { return KeyboardShown() && letters(); }, state},
                 {"\"xy\" added at the caret",
                  [name, was] {
                      *was = Text(name);
                      // The text is noted when the step's input is made, not when the steps are
                      // built, so it is the name as it stands just before the two keys. A name
                      // \"Cam\" has to become \"Camxy\": a key lost, doubled or put elsewhere than
                      // at the end fails the check.
                      return Click(KeyboardKey('x')) + Click(KeyboardKey('y'));
                  },
                  [name, was] { return Text(name) == *was + "xy"; }, state},
             };
         }},
        {"edit with the on-screen keyboard", "System > Display",
         "device name: the number keys chosen, the field clicked again, 7 typed on the keyboard", kDisplay,
         [](HWND page) {
             const HWND name = Ctrl(page, DISPLAYSET_DEVICENAME);
             auto was = std::make_shared<std::string>();
             // Both halves are needed: a missing 'x' alone would also be true of a keyboard that
             // is not there, and a '7' alone does not rule out a layout that shows letters as
             // well.
             auto digits = [] { return KeyboardKey('x').x < 0 && KeyboardKey('7').x >= 0; };
             auto state = [name, digits] {
                 return FieldState(name)() + (digits() ? ", the number keys" : ", other keys");
             };
             return Steps{
                 KeyboardOpened(name),
                 {"the number keys shown", [] { return Click(KeyboardCodeKey(229)); },
                  [digits] { return KeyboardShown() && digits(); }, state},
                 // The keys the user chose stay while the field is clicked
                 // into again to move its caret.
                 {"\"7\" added at the caret, the number keys still shown",
                  [name, was] {
                      *was = Text(name);
                      // Both spots are worked out before the script is played, so the 7 is clicked
                      // where it stood before the field was clicked again. The check asks for the
                      // number keys as well as the text, so a layout that changes back at the
                      // second click fails.
                      return Click(EndOf(name)) + Click(KeyboardKey('7'));
                  },
                  [name, was, digits] { return Text(name) == *was + "7" && KeyboardShown() && digits(); }, state},
             };
         }},
        {"edit", "System > Advanced network > Host and ports", "service port: 0, Ctrl+a, 8001", kHostTab,
         [](HWND page) {
             const HWND port = Ctrl(page, HOST_SERVICE_PORT), apply = Ctrl(page, HOST_APPLY);
             // The 0 goes in at the caret behind the old port, and Ctrl+a must then take in the
             // changed text too. If it selected nothing or only a part, some of the old digits or
             // the 0 would remain beside 8001.
             return Steps{
                 KeyboardOpened(port),
                 {"\"8001\", Apply armed", [] { return Type("0") + Key("Ctrl+a") + Type("8001"); },
                  [port, apply] { return Text(port) == "8001" && Enabled(apply); }, FieldState(port, apply)},
             };
         }},
        {"edit", "System > Advanced network > Host and ports",
         "service port: keyboard closed, then 0, Ctrl+a, 8001 on the PC's keys", kHostTab,
         [](HWND page) {
             const HWND port = Ctrl(page, HOST_SERVICE_PORT), apply = Ctrl(page, HOST_APPLY);
             // The same keys and the same result as in the case before, but with the on-screen
             // keyboard put away first, so the typing has to reach the field without it.
             return Steps{
                 KeyboardOpened(port),
                 KeyboardClosed(port),
                 {"\"8001\", Apply armed", [] { return Type("0") + Key("Ctrl+a") + Type("8001"); },
                  [port, apply] { return Text(port) == "8001" && Enabled(apply); }, FieldState(port, apply)},
             };
         }},
    });
}

TEST_F(FieldsWalk, IpAddressEdits) {
    Play({
        {"IP address edit", "System > Network > Basic", "IPv4 address: first part retyped, '.', second typed",
         kBasicNetwork,
         [](HWND page) {
             const HWND ip = Ctrl(page, NETSET_IPV4), apply = Ctrl(page, NETSET_BASE_APPLY);
             // The address control is made of child windows, and the one with id 100 is its first
             // part. Clicks aim at this child, while Text(ip) gives the whole dotted address.
             const HWND first = mg_GetDlgItem(ip, 100);
             // The click at 0.95 of the part's width puts the caret behind its digits, so three
             // BackSpaces clear it whatever its length. In \"10.1\" the dot moves on to the second
             // part, where the 1 replaces the old number. The last two parts are not touched, so
             // the case counts on an address that ends in 1.64. If the save is not found, the
             // number of calls tells whether Apply sent anything at all.
             return Steps{
                 {"the on-screen keyboard shown with digits alone",
                  [first] { return Click(At(ScreenRect(first), 0.95)); },
                  [] { return KeyboardShown() && KeyboardKey('x').x < 0; }, FieldState(ip)},
                 {"10.1.1.64, Apply armed", [] { return Key("BackSpace", 3) + Type("10.1"); },
                  [ip, apply] { return Text(ip) == "10.1.1.64" && Enabled(apply); }, FieldState(ip, apply)},
                 {"the address handed to the device by Apply", [apply] { return Click(Middle(apply)); },
                  [] { return SavedAddress(10, 1, 1, 64); },
                  [] { return std::to_string(Device().Calls(sc_if_set_net_cfg)) + " saves"; }},
             };
         }},
        {"IP address edit", "System > Network > Basic", "gateway: pointer on it, Enter, its last part retyped",
         kBasicNetwork,
         [](HWND page) {
             const HWND ip = Ctrl(page, NETSET_GATEWAY);
             auto want = std::make_shared<std::string>();
             // Nothing is clicked here: the pointer is only moved over the control and Return has
             // to open it for typing. The second step then expects the caret in the last part,
             // behind its digits.
             return Steps{
                 {"the on-screen keyboard shown", [ip] { return Move(Middle(ip)) + Key("Return"); },
                  [] { return KeyboardShown(); }, FieldState(ip)},
                 {"the last part 7",
                  [ip, want] {
                      const std::string text = Text(ip);
                      const size_t dot = text.rfind('.');
                      *want = text.substr(0, dot + 1) + "7";
                      return Key("BackSpace", static_cast<int>(text.size() - dot - 1)) + Type("7");
                  },
                  [ip, want] { return Text(ip) == *want; }, FieldState(ip)},
             };
         }},
    });
}

TEST_F(FieldsWalk, CheckBoxesAndRadioButtons) {
    Play({
        {"check box", "System > Display", "Enable wizard clicked, then Space with the pointer on it", kDisplay,
         [](HWND page) {
             // The box may start either way, so its first state is noted and the checks compare
             // with it instead of asking for checked or not checked.
             const HWND box = Ctrl(page, DISPLAYSET_WIZARD), apply = Ctrl(page, DISPLAYSET_APPLY);
             auto was = std::make_shared<bool>();
             auto state = [box, apply] {
                 return std::string(Checked(box) ? "checked" : "not checked") + ", Apply " +
                        (Enabled(apply) ? "armed" : "off");
             };
             // Space is sent without another move, so it relies on the pointer, or the keys, still
             // being at the box after the click. The second check wants the noted state again, so
             // a Space that does nothing or turns the box twice fails.
             return Steps{
                 {"the box's check turned, Apply armed",
                  [box, was] {
                      *was = Checked(box);
                      return Click(Middle(box));
                  },
                  [box, apply, was] { return Checked(box) != *was && Enabled(apply); }, state},
                 {"the check turned back", [] { return Key("space"); }, [box, was] { return Checked(box) == *was; },
                  state},
             };
         }},
        {"check box", "Storage > Record plan", "Enable clicked", kRecordPlan,
         [](HWND page) {
             const HWND box = Ctrl(page, RECSCHED_ENABLE);
             auto was = std::make_shared<bool>();
             // The old state is stored as the click is made and compared afterwards, so the case
             // holds for a plan that starts enabled as well as for one that starts disabled.
             return Steps{{"the box's check turned",
                           [box, was] {
                               *was = Checked(box);
                               return Click(Middle(box));
                           },
                           [box, was] { return Checked(box) != *was; },
                           [box] { return std::string(Checked(box) ? "checked" : "not checked"); }}};
         }},
        {"radio button", "System > Display", "daylight saving's other mode clicked, then clicked again", kDisplay,
         [](HWND page) {
             const HWND enable = Ctrl(page, DISPLAYSET_DST_ENABLE), byWeek = Ctrl(page, DISPLAYSET_DST_AUTO),
                        byDate = Ctrl(page, DISPLAYSET_DST_MANUAL);
             auto state = [byWeek, byDate] {
                 return std::string("by week ") + (Checked(byWeek) ? "on" : "off") + ", by date " +
                        (Checked(byDate) ? "on" : "off") + (Enabled(byDate) ? "" : ", disabled");
             };
             // Which mode is the other one is known only once the page is up and daylight saving
             // is on, so the second step fills this in. chosenAlone reads it and is used from that
             // step on, never before.
             auto other = std::make_shared<HWND>(HWND_INVALID);
             auto chosenAlone = [byWeek, byDate, other] {
                 // The inner choice picks the button that was not clicked: by date if by week was,
                 // and the other way round. Both conditions together catch a button that lights up
                 // without putting its neighbour out.
                 return Checked(*other) && !Checked(*other == byWeek ? byDate : byWeek);
             };
             // The modes can be clicked only while daylight saving is enabled, so that comes
             // first. If it is on already the script is empty, since a click would turn it off.
             // The last step clicks the chosen mode once more: unlike a check box, a radio button
             // must not go off by that.
             return Steps{
                 {"daylight saving on, its modes open",
                  [enable] { return Checked(enable) ? std::string() : Click(Middle(enable)); },
                  [byDate] { return Enabled(byDate); }, state},
                 {"the mode clicked on, the other off",
                  [byWeek, byDate, other] {
                      *other = Checked(byWeek) ? byDate : byWeek;
                      return Click(Middle(*other));
                  },
                  chosenAlone, state},
                 {"the mode still on, the other still off", [other] { return Click(Middle(*other)); }, chosenAlone,
                  state},
             };
         }},
    });
}

// The playback bottom bar's time bar, and the zoom slider beside it that
// sets its scale.
HWND TimeBar(HWND page) {
    // Both bars are of the trackbar class, so the TBS_TIMELINE style is what singles out the time
    // bar. Class names are compared without regard to case.
    return Find(page, [](HWND c) {
        return strcasecmp(mg_GetClassName(c), "trackbar") == 0 && (GetWindowStyle(c) & TBS_TIMELINE);
    });
}
HWND ZoomSlider(HWND page) {
    const HWND timebar = TimeBar(page);
    // Leaving out the time bar itself and asking for the same parent keeps the search to the bar
    // they share; a trackbar elsewhere on the page is passed over.
    return Find(page, [timebar](HWND c) {
        return strcasecmp(mg_GetClassName(c), "trackbar") == 0 && c != timebar &&
               mg_GetParent(c) == mg_GetParent(timebar);
    });
}
int Scale(HWND timebar) { return static_cast<int>(mg_SendMessage(timebar, TRACKBAR_GETZOOM, 0, 0)); }
std::function<std::string()> ZoomState(HWND slider, HWND timebar) {
    return [slider, timebar] {
        return "the slider at " + std::to_string(SliderPos(slider)) + ", the time bar's scale " +
               std::to_string(Scale(timebar));
    };
}

// Where a caption's text stands on the screen: its left and right ends
// (a right-aligned text ends at its box's right).
struct TextSpan {
    int left, right;
};
TextSpan TextOf(HWND label) {
    const Rect r = ScreenRect(label);
    const int width = gui_window_text_width(label);
    // A box from 100 to 160 with a text 30 wide gives 130 to 160 when right-aligned, and 100 to
    // 130 otherwise. A text in any other alignment is taken to start at the left edge.
    if (GetWindowStyle(label) & SS_RIGHT) return {r.right - width, r.right};
    return {r.left, r.left + width};
}

TEST_F(FieldsWalk, Sliders) {
    Play({
        {"slider", "System > Display", "mouse speed's thumb dragged to either end: its captions beside it", kDisplay,
         [](HWND page) {
             const HWND slider = Ctrl(page, DISPLAYSET_MOUSESPEED);
             const HWND slow = Ctrl(page, DISPLAYSET_MOUSE_SLOW), fast = Ctrl(page, DISPLAYSET_MOUSE_FAST);
             // "Slow" ends as far before the thumb at the slow end as "Fast"
             // starts after it at the fast end, and neither touches it: a
             // glyph's room (3 pixels at least on either screen) between.
             auto room = std::make_shared<int>(0);
             auto state = [slider, slow, fast, room] {
                 const Rect t = SliderThumbRect(slider);
                 return SliderState(slider)() + ", \"Slow\" ends at " + std::to_string(TextOf(slow).right) +
                        ", \"Fast\" starts at " + std::to_string(TextOf(fast).left) + ", the thumb from " +
                        std::to_string(t.left) + " to " + std::to_string(t.right) + ", the slow end's room " +
                        std::to_string(*room);
             };
             // The order matters: the check of the first step measures the room at the slow end,
             // and the second step compares with it. Run alone, the second would compare with 0.
             return Steps{{"the slow end, \"Slow\" clear of the thumb",
                           [slider] { return Drag(SliderThumb(slider), At(ScreenRect(slider), 0.0)); },
                           [slider, slow, room] {
                               *room = SliderThumbRect(slider).left - TextOf(slow).right;
                               // The room is stored by the check itself, because it can be
                               // measured only after the drag has moved the thumb. A negative
                               // value would mean that the caption runs into the thumb.
                               return SliderPos(slider) == SliderMin(slider) && *room >= 3;
                           },
                           state},
                          {"the fast end, \"Fast\" as far off the thumb",
                           [slider] { return Drag(SliderThumb(slider), At(ScreenRect(slider), 1.0)); },
                           [slider, fast, room] {
                               const int gap = TextOf(fast).left - SliderThumbRect(slider).right;
                               // One pixel of difference is allowed between the two ends: with a
                               // room of 6 at the slow end, 5, 6 or 7 passes at the fast end.
                               return SliderPos(slider) == SliderMax(slider) && gap >= *room - 1 && gap <= *room + 1;
                           },
                           state}};
         }},
        {"slider", "System > Display", "mouse speed's thumb dragged to the fast end", kDisplay,
         [](HWND page) {
             const HWND slider = Ctrl(page, DISPLAYSET_MOUSESPEED), apply = Ctrl(page, DISPLAYSET_APPLY);
             return Steps{{"the fast end, Apply armed",
                           [slider] { return Drag(SliderThumb(slider), At(ScreenRect(slider), 1.0)); },
                           [slider, apply] { return SliderPos(slider) == SliderMax(slider) && Enabled(apply); },
                           SliderState(slider, apply)}};
         }},
        {"slider", "System > Display", "mouse speed: pointer on it, Enter, Left (or Right) twice, Esc", kDisplay,
         [](HWND page) {
             const HWND slider = Ctrl(page, DISPLAYSET_MOUSESPEED);
             auto want = std::make_shared<int>();
             return Steps{
                 {"two steps further, the adjusting left, the keys still at the slider",
                  [slider, want] {
                      // The direction is chosen so that both steps fit. With a minimum of 0,
                      // position 2 goes down to 0 by Left, while position 1 goes up to 3 by Right.
                      // Going one way only would stop short when the slider starts near that end.
                      const bool down = SliderPos(slider) - 2 >= SliderMin(slider);
                      *want = SliderPos(slider) + (down ? -2 : 2);
                      return Move(Middle(slider)) + Key("Return") + Key(down ? "Left" : "Right", 2) + Key("Escape");
                  },
                  [slider, want] {
                      // Three things have to hold after Escape: the new position stays, the
                      // adjusting is over, and the keys are still with the slider, so Escape ended
                      // the adjusting without moving the focus away.
                      return SliderPos(slider) == *want && !(mg_SendMessage(slider, MSG_GETDLGCODE, 0, 0) & 0x4) &&
                             KeyTarget() == slider;
                  },
                  SliderState(slider)},
             };
         }},
        {"slider", "System > Display", "mouse speed: pointer on it, Enter, Right held down", kDisplay,
         [](HWND page) {
             const HWND slider = Ctrl(page, DISPLAYSET_MOUSESPEED);
             auto from = std::make_shared<int>();
             // The thumb is taken to the slow end first so that there is room above it for the
             // held key, and the starting position does not depend on earlier settings.
             return Steps{
                 {"adjusting at the slow end",
                  [slider] {
                      return Drag(SliderThumb(slider), At(ScreenRect(slider), 0.0)) + Move(Middle(slider)) +
                             Key("Return");
                  },
                  [slider] {
                      return SliderPos(slider) == SliderMin(slider) &&
                             (mg_SendMessage(slider, MSG_GETDLGCODE, 0, 0) & 0x4);
                  },
                  SliderState(slider)},
                 {"more than one step while the key is held",
                  [slider, from] {
                      *from = SliderPos(slider);
                      // Only the press is written, as a raw script line, so that the key stays
                      // down while the check is made. A single press is one step; reaching two or
                      // more shows that the held key repeats. The next step has to send the
                      // matching keyup, or Right would remain pressed.
                      return std::string("keydown Right\n");
                  },
                  [slider, from] { return SliderPos(slider) >= *from + 2; }, SliderState(slider)},
                 {"the key let go, the adjusting left", [] { return std::string("keyup Right\n") + Key("Escape"); },
                  [slider] { return !(mg_SendMessage(slider, MSG_GETDLGCODE, 0, 0) & 0x4); }, SliderState(slider)},
             };
         }},
        {"slider", "Playback > bottom bar",
         "the zoom slider: the wheel on its thumb, its thumb dragged, its track clicked", [] { return TopPage(1); },
         [](HWND page) {
             const HWND slider = ZoomSlider(page), timebar = TimeBar(page);
             auto want = std::make_shared<int>();
             // The slider's position and the time bar's scale are the same number, so one wanted
             // value checks both. Each step sets it before its gesture, and a thumb that moves
             // without the scale following fails.
             auto at = [slider, timebar, want] { return SliderPos(slider) == *want && Scale(timebar) == *want; };
             return Steps{
                 {"one step further, the scale with it",
                  [slider, want] {
                      // Toward the user raises the value.
                      const bool up = SliderPos(slider) < SliderMax(slider);
                      *want = SliderPos(slider) + (up ? 1 : -1);
                      return Wheel(SliderThumb(slider), up ? -1 : 1);
                  },
                  at, ZoomState(slider, timebar)},
                 {"the thumb dragged to the short end, the shortest scale",
                  [slider, want] {
                      *want = SliderMin(slider);
                      return Drag(SliderThumb(slider), At(ScreenRect(slider), 0.0));
                  },
                  at, ZoomState(slider, timebar)},
                 {"the track clicked at three quarters: the thumb there, the scale with it",
                  [slider, want] {
                      *want = SliderMin(slider) + (SliderMax(slider) - SliderMin(slider)) * 3 / 4;
                      // The wanted value is computed in whole numbers, multiplying first: a range
                      // of 0 to 10 gives 30 / 4 = 7. The click spot is then asked for that very
                      // value, so the rounding cannot set the two apart.
                      return Click(SliderSpot(slider, *want));
                  },
                  at, ZoomState(slider, timebar)},
             };
         }},
        {"slider", "System > Display", "mouse speed: the wheel over it", kDisplay,
         [](HWND page) {
             const HWND slider = Ctrl(page, DISPLAYSET_MOUSESPEED);
             auto want = std::make_shared<int>();
             return Steps{{"one step further",
                           [slider, want] {
                               // Toward the user raises the value.
                               const bool up = SliderPos(slider) < SliderMax(slider);
                               *want = SliderPos(slider) + (up ? 1 : -1);
                               // The pointer is at the middle of the slider, not on its thumb, so
                               // the wheel has to work over the whole control. At the maximum the
                               // step goes down instead, since a turn upward would change nothing.
                               return Wheel(Middle(slider), up ? -1 : 1);
                           },
                           [slider, want] { return SliderPos(slider) == *want; }, SliderState(slider)}};
         }},
    });
}

}  // namespace
namespace {

// A slider's position, and whether its keys are taken (adjusting).
std::function<std::string()> SliderAt(std::function<HWND()> slider) {
    // Takes a function that finds the slider, unlike SliderState, which takes a handle. The search
    // is made anew at each call, so a slider that appears late, or not at all, can still be
    // described.
    return [slider] {
        // Looked up once for the whole line, so that each part of the text speaks of the same
        // window.
        const HWND s = slider();
        if (!gui_window_valid(s)) return std::string("no slider");
        return std::string(Visible(s) ? "" : "hidden, ") + "position " + std::to_string(SliderPos(s)) +
               (mg_SendMessage(s, MSG_GETDLGCODE, 0, 0) & 0x4 ? ", adjusting" : "") +
               (KeyTarget() == s ? ""
                                 : ", the keys at " + std::string(mg_GetClassName(KeyTarget())) + " " +
                                       std::to_string(mg_GetDlgCtrlID(KeyTarget())));
    };
}

// The four ways a hand moves a slider: the wheel on its thumb, a click on
// its track, its thumb dragged to the low end, and Enter, Right and Esc
// with the pointer on it. The slider is looked for as each step comes.
void AddSliderGestures(Steps* steps, const std::string& name, std::function<HWND()> slider) {
    // One wanted position serves all four steps, as each sets it while making its own input and is
    // checked before the next begins. The lambdas hold copies of the finder, so the steps stay
    // usable after this function returns.
    auto want = std::make_shared<int>();
    auto at = [slider, want] { return Visible(slider()) && SliderPos(slider()) == *want; };
    // The slider is asked for its own step, as it need not be 1. The wheel is expected to move by
    // the same amount as a key.
    auto step = [slider] { return static_cast<int>(mg_SendMessage(slider(), TRACKBAR_GETKEYSTEP, 0, 0)); };
    auto vertical = [slider] { return (GetWindowStyle(slider()) & TBS_VERTICAL) != 0; };
    steps->push_back({name + ": one step further by the wheel on its thumb",
                      [slider, want, step, vertical] {
                          const HWND s = slider();
                          // Up goes with -1 on a horizontal slider and with 1 on a vertical one;
                          // down is the reverse of each. Comparing up with vertical() gives all
                          // four cases.
                          const bool up = SliderPos(s) < SliderMax(s);
                          *want = SliderPos(s) + (up ? step() : -step());
                          // Toward the user raises a horizontal slider, lowers a vertical one.
                          return Wheel(SliderThumb(s), up != vertical() ? -1 : 1);
                      },
                      at, SliderAt(slider)});
    steps->push_back({name + ": at three quarters by a click there",
                      [slider, want] {
                          const HWND s = slider();
                          *want = SliderMin(s) + (SliderMax(s) - SliderMin(s)) * 3 / 4;
                          return Click(SliderSpot(s, *want));
                      },
                      at, SliderAt(slider)});
    steps->push_back({name + ": at its low end, its thumb dragged there",
                      [slider, want, vertical] {
                          const HWND s = slider();
                          *want = SliderMin(s);
                          // A vertical slider has its low end at the bottom, so the thumb is
                          // dragged to the middle of the lower edge; a horizontal one has it at
                          // the left.
                          return Drag(SliderThumb(s),
                                      vertical() ? At(ScreenRect(s), 0.5, 1.0) : At(ScreenRect(s), 0.0));
                      },
                      at, SliderAt(slider)});
    steps->push_back({name + ": one step up by Enter, Right, Esc with the pointer on it",
                      [slider, want, step] {
                          *want = SliderPos(slider()) + step();
                          // This step counts on the one before it, which left the slider at its
                          // low end: there is room for a step up, so no direction has to be
                          // chosen. The check also wants the adjusting to be over, which is what
                          // Escape is for.
                          return Move(SliderThumb(slider())) + Key("Return") + Key("Right") + Key("Escape");
                      },
                      [slider, at] { return at() && !(mg_SendMessage(slider(), MSG_GETDLGCODE, 0, 0) & 0x4); },
                      SliderAt(slider)});
}

// Every value slider the page shows as the case starts.
Steps EverySlider(HWND page) {
    const std::vector<HWND> sliders = Sliders(page);
    // This step plays nothing and only checks the count. Without it a page showing no sliders
    // would yield an empty list of steps, and the case would say nothing about what is missing.
    Steps steps{{"a slider shown", [] { return std::string(); }, [n = sliders.size()] { return n > 0; },
                 [] { return std::string("no slider"); }}};
    // The handles are those found as the steps are built, so the finder just returns its own. That
    // suits sliders which are there from the start; those that come with a click need
    // SlidersAfterClick.
    for (HWND s : sliders) AddSliderGestures(&steps, "slider " + std::to_string(mg_GetDlgCtrlID(s)), [s] { return s; });
    return steps;
}

// The picture page's section headers and their sliders, by number: the
// page's header (app/camera/picture_page.h) names them as the display page's
// does its own, and the walk's files are built together.
constexpr int kPictureHeader = 16416;  // + the section: 1 colour
// Added to kPictureHeader it gives 16417, the id of the header the colour case clicks.
constexpr int kColour = 1;
// Two of the section's seven, made by the same rows: the first and the
// defogging one, which stands a row lower than its key.
constexpr int kColourSliders[] = {19233, 19246};

// The sliders of ids under the page after a click on the control of id
// first (a section opened, a mode chosen).
std::function<Steps(HWND)> SlidersAfterClick(int first, std::vector<int> ids) {
    // Returns the function that a case calls with its page; the ids are copied into it, since it
    // runs long after this call. The list must not be empty, as its first id is used to tell that
    // the click has worked.
    return [first, ids](HWND page) {
        // Searches by id at each call, so the sliders need not exist when the steps are built,
        // only once the click on the first control has been played.
        auto find = [page](int id) { return Find(page, [id](HWND c) { return mg_GetDlgCtrlID(c) == id; }); };
        Steps steps{{"the sliders shown by a click on " + std::to_string(first),
                     [find, first] { return Click(Middle(find(first))); },
                     [find, ids] { return gui_window_valid(find(ids.front())); },
                     [] { return std::string("no slider shown"); }}};
        for (int id : ids) AddSliderGestures(&steps, "slider " + std::to_string(id), [find, id] { return find(id); });
        return steps;
    };
}

// Pages whose sliders stand open from the start use EverySlider, and those that need a section or
// mode opened first use SlidersAfterClick with the ids to expect. The pair of pointers given for
// the colour sliders is taken as a range, so the list holds the ids between them.
TEST_F(FieldsWalk, SlidersOfEveryPage) {
    Play({
        {"sliders", "System > Live view > General", "wheel, click, drag, keys",
         MenuPage(6, layout::systemmanagewin::systemmanage_tab_previewset_base), EverySlider},
        {"sliders", "Camera > Picture, colour", "wheel, click, drag, keys", kPicture,
         SlidersAfterClick(kPictureHeader + kColour, {std::begin(kColourSliders), std::end(kColourSliders)})},
        {"sliders", "Storage > Storage mode, plan", "wheel, click, drag, keys",
         MenuPage(5, layout::storemanagewin::store_storemode),
         SlidersAfterClick(STOREMODE_PLAN_BUTTON, {STOREMODE_PLAN_TRACK})},
        {"sliders", "Playback", "wheel, click, drag, keys", [] { return TopPage(1); }, EverySlider},
    });
}

// The live-view general page: the audio box's title is not greyed while the
// box takes a click, and the volume's range captions stand either side of
// its slider, 40 wide, touching it and as high as it, over nothing else.
TEST_F(FieldsWalk, TitlesAndRangeCaptionsBesideTheirControls) {
    Play({
        {"check box with its title", "System > Live view > General", "the audio box clicked",
         MenuPage(6, layout::systemmanagewin::systemmanage_tab_previewset_base),
         [](HWND page) {
             const HWND box = Ctrl(page, PREVIEWSET_AUDIO), title = Ctrl(page, PREVIEWSET_AUDIO_TITLE);
             const HWND slider = Ctrl(page, PREVIEWSET_VOLUME);
             const HWND min = Ctrl(page, PREVIEWSET_VOLUME_MIN), max = Ctrl(page, PREVIEWSET_VOLUME_MAX);
             auto was = std::make_shared<bool>();
             // Edges are compared for equality, so neither a gap nor an overlap of one pixel
             // passes. A slider at 300..500 x 80..110 needs the minimum at 260..300 and the
             // maximum at 500..540, both at 80..110.
             auto placed = [slider, min, max] {
                 const Rect s = ScreenRect(slider), lo = ScreenRect(min), hi = ScreenRect(max);
                 return lo.right == s.left && lo.right - lo.left == 40 && lo.top == s.top && lo.bottom == s.bottom &&
                        hi.left == s.right && hi.right - hi.left == 40 && hi.top == s.top && hi.bottom == s.bottom;
             };
             auto shown = [page, box, title, slider, min, max] {
                 const Rect s = ScreenRect(slider), lo = ScreenRect(min), hi = ScreenRect(max);
                 return std::string("box ") + (Checked(box) ? "ticked" : "clear") + ", title " +
                        (Enabled(title) ? "enabled" : "greyed") + "; slider " + std::to_string(s.left) + ".." +
                        std::to_string(s.right) + " x " + std::to_string(s.top) + ".." + std::to_string(s.bottom) +
                        ", minimum " + std::to_string(lo.left) + ".." + std::to_string(lo.right) + " x " +
                        std::to_string(lo.top) + ".." + std::to_string(lo.bottom) + ", maximum " +
                        std::to_string(hi.left) + ".." + std::to_string(hi.right) + " x " + std::to_string(hi.top) +
                        ".." + std::to_string(hi.bottom) + ";" + ShownOverlaps(page);
             };
             // The first step has no input at all: it checks the page as it opens. Only then is
             // the box turned, and the title must stay enabled whichever state the box ends in, so
             // the case does not depend on the audio setting.
             return Steps{
                 {"the title enabled with its box, the captions beside the slider, nothing over another",
                  nullptr,
                  [page, box, title, placed] {
                      // ShownOverlaps gives a text that names what lies over what, so empty means
                      // nothing does. The same text closes the description, which then shows the
                      // controls at fault.
                      return Enabled(box) && Enabled(title) && placed() && ShownOverlaps(page).empty();
                  },
                  shown},
                 {"the box turned over, its title still enabled",
                  [box, was] {
                      *was = Checked(box);
                      return Click(Middle(box));
                  },
                  [box, title, was] { return Checked(box) != *was && Enabled(title); }, shown},
             };
         }},
    });
}

}  // namespace
