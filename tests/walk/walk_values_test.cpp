// The walk's value fields: date and time combos with their calendar and
// time spin, the date-time combo with its picker, the spin box, and the
// playback side bar's month calendar.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <set>
#include <string>

#include "app/maintenance/layout_keys.h"
#include "app/maintenance/log_search_page.h"
#include "app/kit/sheet.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_state.h"
#include "app/settings/displayset_page.h"
#include "app/settings/layout_keys.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "input_event.h"
#include "month_calendar.h"
#include "support/backend_fixture.h"
#include "walk/walk.h"

namespace {

using namespace walk;

// One suite a file: each is a process of its own under CTest.
class ValuesWalk : public WalkTest {};

// Both are handed to the cases as page openers; the month calendar case opens its page with
// TopPage(1) instead.
const auto kDisplay = MenuPage(6, layout::systemmanagewin::systemmanage_tab_displayset);
const auto kLogSearch = MenuPage(7, layout::systemmaintenancewin::treeview_loginfo);

// The zero padding matters, as the checks compare this text with a field's text whole: 2024, 3, 5
// gives "2024-03-05", ten characters and the closing null in the 16 bytes.
std::string Date(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// The day after a YYYY-MM-DD text.
std::string DayAfter(const std::string& date) {
    // Zeroed, so the time of day is midnight and only the three parsed numbers count. A text
    // without three numbers gives "?", which matches no date, so the step that waits for it cannot
    // pass by chance.
    std::tm t{};
    if (std::sscanf(date.c_str(), "%d-%d-%d", &t.tm_year, &t.tm_mon, &t.tm_mday) != 3) return "?";
    // struct tm counts years from 1900 and months from 0; both shifts are undone in the return.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // The day may now lie past the month's end; timegm puts that right. 2024-02-29 becomes the
    // 30th of February and comes out as 2024-03-01, and 2024-12-31 as 2025-01-01.
    t.tm_mday += 1;
    // UTC both ways, so the machine's time zone and its clock changes cannot move the result to
    // another day.
    const time_t next = timegm(&t);
    const std::tm* n = std::gmtime(&next);
    return Date(n->tm_year + 1900, n->tm_mon + 1, n->tm_mday);
}

// The callers look at bit 0x4 of the answer: set while the control takes the keys for itself,
// clear once they are the page's again.
int ComboCode(HWND combo) { return static_cast<int>(mg_SendMessage(combo, MSG_GETDLGCODE, 0, 0)); }

// Returns a function that reads the controls when it is called, not when it is made, so one built
// before a step describes the state after it. With no apply given, the Apply part is left out. A
// text reads like: "2024-03-05", its pop-up hidden, Apply armed.
std::function<std::string()> ComboState(HWND box, HWND apply = HWND_INVALID) {
    return [box, apply] {
        std::string s = "\"" + Text(box) + "\", its pop-up " + (PopupShown(box) ? "shown" : "hidden");
        if (ComboCode(box) & 0x4) s += ", typing";
        if (gui_window_valid(apply)) s += std::string(", Apply ") + (Enabled(apply) ? "armed" : "off");
        return s;
    };
}

// Another day than the one shown, in the same month.
int OtherDay(HWND calendar) { return mg_SendMessage(calendar, MONTHCAL_GETDAY, 0, 0) == 20 ? 21 : 20; }

// The value comes as a number from the control itself, so the checks on the hour need no text
// parsing.
int SpinValue(HWND spin) { return static_cast<int>(mg_SendMessage(spin, COMBOBOX_GETSPINVALUE, 0, 0)); }

// The values a held up arrow shows over a range with wrap: one line step,
// then page steps of 5 at each repeat, as many as came while it was held
// (a loaded machine's hold lasts longer), once round at most: the value of
// the line step alone is not among them.
std::set<int> HeldValues(int from, int min, int max) {
    // Counts on from min after max: on 0 to 59, 58 and a step of 5 make 63, which gives 0 + (63 -
    // 59 - 1) = 3. It takes off one round only, so the range must hold at least as many values as
    // the step.
    auto up = [min, max](int v, int step) {
        v += step;
        return v > max ? min + (v - max - 1) : v;
    };
    std::set<int> out;
    // The line step is kept apart as the end of the loop. From 10 on 0 to 59 it is 11, and the set
    // is 16, 21, up to 56, then 1 and 6, and 11 ends it. On 0 to 23 steps of 5 meet every hour
    // before they return, so the set holds all hours but the line step's.
    const int first = up(from, 1);
    for (int v = up(first, 5); v != first; v = up(v, 5)) out.insert(v);
    return out;
}

// The hold has ended: the button is up (a value then is the one the hold
// left; the page steps may have come round to the line step's).
bool RepeatEnded() { return !(GetShiftKeyStatus() & KS_LEFTBUTTON); }

// Each case names the field, its place and what is done, then gives the page opener and a function
// that builds the steps from the open page. A step holds the expected outcome, the input to send,
// the condition that proves it and a text of the state.
TEST_F(ValuesWalk, DateCombos) {
    Play({
        {"date combo with its calendar", "System > Display", "System date: calendar opened, another day clicked",
         kDisplay,
         [](HWND page) {
             // The field and Apply are looked up once, while the steps are built. The pop-up is
             // asked for inside the lambdas, as no step has opened it yet at this point.
             const HWND box = Ctrl(page, DISPLAYSET_DATE), apply = Ctrl(page, DISPLAYSET_APPLY);
             // Shared by the action that sets it and the check that reads it; both run after this
             // function has returned, so a plain local captured by reference would be gone.
             auto want = std::make_shared<std::string>();
             return Steps{
                 {"its calendar shown", [box] { return Click(Middle(box)); }, [box] { return PopupShown(box); },
                  ComboState(box)},
                 {"the day's date in the field, the calendar closed, Apply armed",
                  [box, want] {
                      // The expected date is put together before the click, while the calendar is
                      // still open to be asked for its year and month.
                      const HWND calendar = PopupOf(box);
                      const int day = OtherDay(calendar);
                      *want = Date(static_cast<int>(mg_SendMessage(calendar, MONTHCAL_GETYEAR, 0, 0)),
                                   static_cast<int>(mg_SendMessage(calendar, MONTHCAL_GETMONTH, 0, 0)), day);
                      return Click(DayCell(calendar, day));
                  },
                  [box, apply, want] { return Text(box) == *want && !PopupShown(box) && Enabled(apply); },
                  ComboState(box, apply)},
             };
         }},
        {"date combo with its calendar", "System > Display",
         "System date: calendar opened, the next month's arrow, the 15th clicked", kDisplay,
         [](HWND page) {
             const HWND box = Ctrl(page, DISPLAYSET_DATE), apply = Ctrl(page, DISPLAYSET_APPLY);
             // Both read the open calendar rather than the field, whose text is checked only once
             // a day has been chosen.
             auto month = [box] { return static_cast<int>(mg_SendMessage(PopupOf(box), MONTHCAL_GETMONTH, 0, 0)); };
             auto year = [box] { return static_cast<int>(mg_SendMessage(PopupOf(box), MONTHCAL_GETYEAR, 0, 0)); };
             auto want = std::make_shared<int>();
             // Goes with the month for the turn of the year: from December, 12 % 12 + 1 = 1 and
             // the year is one more; from March the month is 4 and the year stays.
             auto wantYear = std::make_shared<int>();
             auto state = [box, apply, month] {
                 return ComboState(box, apply)() + ", month " + std::to_string(month());
             };
             return Steps{
                 {"its calendar shown", [box] { return Click(Middle(box)); }, [box] { return PopupShown(box); },
                  ComboState(box)},
                 {"the next month shown, the calendar still open",
                  [box, want, wantYear, month, year] {
                      *want = month() % 12 + 1;
                      *wantYear = year() + (*want == 1);
                      // The expected month and year are taken before this click; read after it
                      // they would already be the new ones and be counted on once too often.
                      return Click(NextMonthArrow(PopupOf(box)));
                  },
                  [box, want, month] { return PopupShown(box) && month() == *want; }, state},
                 {"the 15th of that month in the field, the calendar closed, Apply armed",
                  [box] { return Click(DayCell(PopupOf(box), 15)); },
                  [box, apply, want, wantYear] {
                      // The whole date is compared, so a wrong year after December fails too. The
                      // 15th exists in whichever month the arrow led to.
                      return Text(box) == Date(*wantYear, *want, 15) && !PopupShown(box) && Enabled(apply);
                  },
                  state},
             };
         }},
        {"date combo", "System > Display", "System date: pointer on it, Enter, Up, Enter", kDisplay,
         [](HWND page) {
             // The keyboard's way to change the date, with no calendar: the first Enter starts
             // typing, Up changes the value, the second Enter ends it.
             const HWND box = Ctrl(page, DISPLAYSET_DATE);
             auto want = std::make_shared<std::string>();
             return Steps{
                 {"typing", [box] { return Move(Middle(box)) + Key("Return"); },
                  [box] { return (ComboCode(box) & 0x4) != 0; }, ComboState(box)},
                 {"the next day, typing ended",
                  [box, want] {
                      *want = DayAfter(Text(box));
                      // The expected date comes from the text before the keys are sent. Up is
                      // expected to move the day and to carry over a month's end, as DayAfter
                      // does.
                      return Key("Up") + Key("Return");
                  },
                  [box, want] { return Text(box) == *want && !(ComboCode(box) & 0x4); }, ComboState(box)},
             };
         }},
    });
}

TEST_F(ValuesWalk, TimeCombos) {
    Play({
        {"time combo with its time spin", "System > Display",
         "System time: opened, the hours' up arrow clicked, the wheel on the minutes, closed by a click beside",
         kDisplay,
         [](HWND page) {
             // The title is the field's caption, used as a place beside the field where a click
             // closes the spin.
             const HWND box = Ctrl(page, DISPLAYSET_TIME), apply = Ctrl(page, DISPLAYSET_APPLY),
                        title = Ctrl(page, gui_caption_id(DISPLAYSET_TIME));
             auto want = std::make_shared<int>();
             auto minutes = std::make_shared<int>();
             // Asks the combo itself for its field 1, so it still answers when the spin is closed;
             // in the spin the hours are field 0 and the minutes field 1.
             auto hours = [box] { return static_cast<int>(mg_SendMessage(box, COMBOBOX_GETFIELD, 1, 0)); };
             return Steps{
                 {"its time spin shown", [box] { return Click(Middle(box)); }, [box] { return PopupShown(box); },
                  ComboState(box)},
                 {"the hours one up",
                  [box, want] {
                      *want = (SpinField(PopupOf(box), 0) + 1) % 24;
                      // The hour wraps, so from 23 the expected value is 0.
                      return Click(SpinArrow(PopupOf(box), 0, true));
                  },
                  [box, want] { return SpinField(PopupOf(box), 0) == *want; }, ComboState(box)},
                 {"the minutes one further by the wheel",
                  [box, minutes] {
                      *minutes = SpinField(PopupOf(box), 1);
                      // The wheel must turn over the minutes, so the pointer goes halfway between
                      // their two arrows, in the arrows' column.
                      const Spot up = SpinArrow(PopupOf(box), 1, true), down = SpinArrow(PopupOf(box), 1, false);
                      return Wheel(Spot{up.x, (up.y + down.y) / 2}, 1);
                  },
                  [box, minutes] {
                      const int now = SpinField(PopupOf(box), 1);
                      // Either direction of the wheel counts as one step: + 59 is one back modulo
                      // 60, so from 0 both 1 and 59 pass.
                      return now == (*minutes + 1) % 60 || now == (*minutes + 59) % 60;
                  },
                  ComboState(box)},
                 {"the new hour in the field, the spin closed, Apply armed", [title] { return Click(Middle(title)); },
                  [box, apply, want, hours] { return !PopupShown(box) && hours() == *want && Enabled(apply); },
                  ComboState(box, apply)},
             };
         }},
        {"time spin", "System > Display", "System time: the minutes' up arrow held", kDisplay,
         [](HWND page) {
             const HWND box = Ctrl(page, DISPLAYSET_TIME);
             // Filled just before the press, from the minutes shown then; the lambda below sees
             // the values through the shared pointer, although it is made while the set is empty.
             auto held = std::make_shared<std::set<int>>();
             auto stepped = std::make_shared<int>();  // the line step's value
             auto repeated = [box, held] { return held->count(SpinField(PopupOf(box), 1)) > 0; };
             return Steps{
                 {"its time spin shown", [box] { return Click(Middle(box)); }, [box] { return PopupShown(box); },
                  ComboState(box)},
                 {"a step of one, then steps of five while held",
                  [box, held, stepped] {
                      *stepped = (SpinField(PopupOf(box), 1) + 1) % 60;
                      *held = HeldValues(SpinField(PopupOf(box), 1), 0, 59);
                      // Only the press: the button stays down over the end of this step, so that
                      // the repeat can run, and the next step lets it go.
                      return Press(SpinArrow(PopupOf(box), 1, true));
                  },
                  repeated, ComboState(box)},
                 {"the repeat ended with the button", [] { return Release(); },
                  [box, repeated, stepped] {
                      // More page steps may come before the release takes effect, and twelve of
                      // them make 60 and lead back to the line step's value, which the set leaves
                      // out; hence the second comparison.
                      return RepeatEnded() && (repeated() || SpinField(PopupOf(box), 1) == *stepped);
                  },
                  ComboState(box)},
             };
         }},
    });
}

TEST_F(ValuesWalk, SpinBoxes) {
    Play({
        {"spin box", "System > Display", "daylight saving start hour: up arrow clicked, the wheel, the arrow held",
         kDisplay,
         [](HWND page) {
             // The hour can be changed only with daylight saving on and set by date, so the first
             // two steps bring both about, in this order: the first one enables the choice of the
             // second.
             const HWND enable = Ctrl(page, DISPLAYSET_DST_ENABLE), byDate = Ctrl(page, DISPLAYSET_DST_MANUAL),
                        spin = Ctrl(page, DISPLAYSET_DST_START_HOUR);
             auto from = std::make_shared<int>();
             auto held = std::make_shared<std::set<int>>();
             auto state = [spin, enable, byDate] {
                 return std::to_string(SpinValue(spin)) + (Enabled(spin) ? "" : ", disabled") + ", daylight saving " +
                        (Checked(enable) ? "on" : "off") + (Checked(byDate) ? " by date" : " by week");
             };
             // The arrow is part of the spin box and has no window to look up, so it is hit by its
             // place: 97 % across and a quarter down, the upper half of the right edge.
             auto upArrow = [spin] { return At(ScreenRect(spin), 0.97, 0.25); };
             // Clicked only when not yet checked, as a click on a checked box would turn it off;
             // the condition is the same either way.
             return Steps{
                 {"daylight saving on", [enable] { return Checked(enable) ? std::string() : Click(Middle(enable)); },
                  [byDate] { return Enabled(byDate); }, state},
                 {"by date: the hour open",
                  [byDate] { return Checked(byDate) ? std::string() : Click(Middle(byDate)); },
                  [spin] { return Enabled(spin); }, state},
                 {"one up",
                  [spin, from, upArrow] {
                      *from = SpinValue(spin);
                      // The value before the click serves all later steps: one up is checked
                      // against it, the wheel must lead back to it, and the hold starts from it.
                      return Click(upArrow());
                  },
                  [spin, from] { return SpinValue(spin) == (*from + 1) % 24; }, state},
                 {"one down again", [spin] { return Wheel(Middle(spin), -1); },
                  [spin, from] { return SpinValue(spin) == *from; }, state},
                 {"a step of one, then steps of five while held",
                  [from, held, upArrow] {
                      *held = HeldValues(*from, 0, 23);
                      // The set starts from the first value, which holds only because the wheel
                      // step before has brought the spin back to it. From 10 the line step is 11,
                      // then 16, 21 and, past 23, 2.
                      return Press(upArrow());
                  },
                  [spin, held] { return held->count(SpinValue(spin)) > 0; }, state},
                 {"the repeat ended with the button", [] { return Release(); },
                  [spin, held, from] {
                      // Steps of 5 on 24 hours come back to the line step's value after 24 of
                      // them, so that value is accepted here though not while the button is held.
                      return RepeatEnded() && (held->count(SpinValue(spin)) > 0 || SpinValue(spin) == (*from + 1) % 24);
                  },
                  state},
             };
         }},
        {"spin box", "System > Display", "daylight saving start hour: pointer on it, Enter, Up, Enter", kDisplay,
         [](HWND page) {
             const HWND enable = Ctrl(page, DISPLAYSET_DST_ENABLE), byDate = Ctrl(page, DISPLAYSET_DST_MANUAL),
                        spin = Ctrl(page, DISPLAYSET_DST_START_HOUR);
             auto want = std::make_shared<int>();
             // Also tells typing and disabled modes, so that a step that fails shows whether the
             // keys or the daylight saving setting stood in the way.
             auto state = [spin, enable, byDate] {
                 return std::to_string(SpinValue(spin)) + (ComboCode(spin) & 0x4 ? ", typing" : "") +
                        (Enabled(spin) ? "" : ", disabled") + ", daylight saving " + (Checked(enable) ? "on" : "off") +
                        (Checked(byDate) ? " by date" : " by week") + (Enabled(byDate) ? "" : " (modes disabled)");
             };
             return Steps{
                 {"daylight saving on", [enable] { return Checked(enable) ? std::string() : Click(Middle(enable)); },
                  [byDate] { return Enabled(byDate); }, state},
                 {"by date: the hour open",
                  [byDate] { return Checked(byDate) ? std::string() : Click(Middle(byDate)); },
                  [spin] { return Enabled(spin); }, state},
                 {"one up, the keys the page's again",
                  [spin, want] {
                      *want = (SpinValue(spin) + 1) % 24;
                      // The pointer goes onto the spin first, so that Enter reaches it. The
                      // closing Enter matters as much as the value: the check wants the typing bit
                      // clear again, or later arrows would still change the hour.
                      return Move(Middle(spin)) + Key("Return") + Key("Up") + Key("Return");
                  },
                  [spin, want] { return SpinValue(spin) == *want && !(ComboCode(spin) & 0x4); }, state},
             };
         }},
    });
}

TEST_F(ValuesWalk, DateTimeCombos) {
    Play({
        {"date-time combo with its picker", "System maintenance > Log search",
         "start time: picker opened, the hours' up arrow, OK", kLogSearch,
         [](HWND page) {
             const HWND box = Ctrl(page, LOG_TIME_START);
             auto want = std::make_shared<std::string>();
             auto picker = [box] { return PopupOf(box); };
             return Steps{
                 {"its picker shown", [box] { return Click(Middle(box)); }, [picker] { return Visible(picker()); },
                  ComboState(box)},
                 {"the hour one up in the field, the picker closed",
                  [box, want, picker] {
                      // The picker holds a time spin of its own, found by its class; its field 0
                      // is the hours, as in the time combo's spin.
                      const HWND spin = FindClass(picker(), "spintime");
                      char hour[8];
                      // Two digits, as it is compared with text: after "YYYY-MM-DD" and one
                      // separator the hour stands at positions 11 and 12. From 23 the expected
                      // text is "00".
                      std::snprintf(hour, sizeof hour, "%02d", (SpinField(spin, 0) + 1) % 24);
                      *want = hour;
                      // Both places are worked out before either click is sent, while the picker
                      // is still open and its button can be found.
                      return Click(SpinArrow(spin, 0, true)) + Click(Middle(FindClass(picker(), "button")));
                  },
                  [box, want, picker] { return !Visible(picker()) && Text(box).substr(11, 2) == *want; },
                  ComboState(box)},
             };
         }},
    });
}

TEST_F(ValuesWalk, MonthCalendars) {
    Play({
        {"month calendar", "Playback", "another day of the side bar's calendar clicked, then Enter, Right, Enter",
         [] { return TopPage(1); },
         [](HWND page) {
             // The side bar's own calendar, in its date section, found when
             // it shows: the small screen's side bar opens on its channels,
             // the date section is opened by its title first.
             const HWND sidebar = gui_playback_bar(page, PLAYBACK_SIDEBAR);
             // Clicked only if the calendar is not visible yet, to open the date section.
             const HWND title = gui_sheet_ctrl(sidebar, SIDEBAR_TITLE_TIME);
             // Looked up anew at each use, so nothing is kept from before the section was opened.
             auto calendar = [sidebar] { return FindClass(gui_sheet_ctrl(sidebar, SIDEBAR_TAB_TIME), "monthcalendar"); };
             auto day = std::make_shared<int>();
             auto shown = [calendar] {
                 return "day " + std::to_string(mg_SendMessage(calendar(), MONTHCAL_GETDAY, 0, 0)) +
                        (ComboCode(calendar()) & 0x4 ? ", the arrows the calendar's" : "");
             };
             return Steps{
                 {"the date section open",
                  [calendar, title] { return Visible(calendar()) ? std::string() : Click(Middle(title)); },
                  [calendar] { return Visible(calendar()); }, shown},
                 {"that day chosen",
                  [calendar, day] {
                      *day = OtherDay(calendar());
                      // The day is noted before the click; being 20 or 21, it also leaves room for
                      // the step to the right that follows.
                      return Click(DayCell(calendar(), *day));
                  },
                  [calendar, day] { return mg_SendMessage(calendar(), MONTHCAL_GETDAY, 0, 0) == *day; }, shown},
                 {"the next day, the arrows the page's again",
                  [] { return Key("Return") + Key("Right") + Key("Return"); },
                  [calendar, day] {
                      // A plain + 1 is enough, as 21 or 22 never passes a month's end. The keys
                      // need no pointer move first: the click before left the pointer on the
                      // calendar.
                      return mg_SendMessage(calendar(), MONTHCAL_GETDAY, 0, 0) == *day + 1 &&
                             !(ComboCode(calendar()) & 0x4);
                  },
                  shown},
             };
         }},
    });
}

}  // namespace
