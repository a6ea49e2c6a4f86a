// The record and capture plans' Apply armed by a hand through the program's
// event path (app_support/hand_walk.h), at both screens, with nothing else
// touched: a segment drawn, a day copied to the whole week in the copy
// dialog, a segment's start typed in its dialog. Apply then hands the week
// to the device, which refuses it as the simulated device does ("Saving
// failed."); what it was handed holds the change.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/kit/sheet.h"
#include "app/storage/capture_schedule_page.h"
#include "app/storage/record_schedule_page.h"
#include "app/storage/schedule_pages.h"
#include "app/storage/storemanage_page.h"
#include "app/widgets/copy_week_dialog.h"
#include "app/widgets/schedule_edit_dialog.h"
#include "app/widgets/schedule_tab.h"
#include "app_support/hand_walk.h"
#include "backend/sc_interface.h"
#include "support/backend_fixture.h"
#include "window.h"

namespace {

using namespace hand;

constexpr int kMonday = 0, kSunday = 6;

// One of the two pages: where it is, and what its device's week holds.
struct PlanPage {
    const char* what;
    int index;       // in the storage page's sheet
    int tabSheetId;  // the inner sheet of its schedule tab
    int editRow;     // a day whose first segment is not all day
    int editEnd;     // that segment's end, in minutes
    void (*refuse)();
    // Day d as the last save handed it: all day, and its first span.
    bool (*sent)(int day, bool* allDay, RecordSpan* first);
};

template <class Cfg, int (*Set)(int32_t, const Cfg*)>
bool SentDay(int day, bool* allDay, RecordSpan* first) {
    const auto cfg = Device().LastInput<Cfg>(Set, 1);
    if (!cfg) return false;
    *allDay = cfg->day[day].all_day != 0;
    *first = cfg->span[day][0];
    return true;
}

// The test back end's weeks: the record plan has Monday to Friday all day
// and Saturday 08:00-18:00, the capture plan Monday all day and Tuesday
// 09:00-17:00; Sunday is empty in both.
const PlanPage kRecordPlan = {
    "Storage > Record plan", STOREMANAGE_RECORD, RECSCHED_TAB_SHEET, 5, 18 * 60,
    [] { Device().SetResult(sc_if_set_record_cfg, -1); },
    SentDay<RecordScheduleConfig, sc_if_set_record_cfg>};
const PlanPage kCapturePlan = {
    "Storage > Capture plan", STOREMANAGE_CAPTURE, CAPSCHED_TAB_SHEET, 1, 17 * 60,
    [] { Device().SetResult(sc_if_set_capture_cfg, -1); },
    SentDay<CaptureScheduleConfig, sc_if_set_capture_cfg>};

int Minutes(uint8_t hour, uint8_t minute) { return hour * 60 + minute; }

HWND Tab(HWND page, const PlanPage& p) { return gui_schedule_inner_tab(page, p.tabSheetId); }

// Row r of the tab on the screen.
Rect RowRect(HWND tab, int r) {
    Rect row = g_scheduletab_rows[r];
    mg_ClientToScreen(tab, &row.left, &row.top);
    mg_ClientToScreen(tab, &row.right, &row.bottom);
    return row;
}

const ScheduleTabCell& First(int r) { return g_scheduletab_cells[r][0]; }
bool AllDay(const ScheduleTabCell& c) {
    return c.type != -1 && Minutes(c.start_hour, c.start_min) == 0 && Minutes(c.end_hour, c.end_min) == 1440;
}

// The layout key of the window with the keys ("" when it is not a sheet).
std::string ActiveSheet() {
    const SheetDef* def = gui_sheet_def_of(Active());
    return def && def->key.name ? def->key.name : "";
}

std::function<std::string()> Shows(HWND apply) {
    return [apply] {
        std::string s = std::string("Apply ") + (Enabled(apply) ? "armed" : "off") + ", the active window \"" +
                        Text(Active()) + "\"";
        if (KeyboardShown()) s += ", the on-screen keyboard shown";
        for (int r = 0; r < SCHEDULE_HOLIDAY_ROW; r++) {
            const ScheduleTabCell& c = First(r);
            if (c.type == -1) continue;
            char span[48];
            std::snprintf(span, sizeof span, "; day %d %02d:%02d-%02d:%02d", r, c.start_hour, c.start_min, c.end_hour,
                          c.end_min);
            s += span;
        }
        return s;
    };
}

// What the steps of a gesture end with: Apply clicked and refused, the
// refusal answered, and what the device was handed checked.
Steps Applied(HWND page, std::function<bool()> handedOver) {
    const HWND apply = Ctrl(page, RECSCHED_APPLY), main = GetMainWindowHandle(page);
    return {{"Apply clicked: the device refuses the week, \"Saving failed.\"", [apply] { return Click(Middle(apply)); },
             [main] {
                 return Active() != main &&
                        gui_window_valid(Find(Active(), [](HWND w) { return Text(w) == "Saving failed."; }));
             },
             Shows(apply)},
            {"the refusal answered: the device was handed the change", [] { return Key("Return"); },
             [main, handedOver] { return Active() == main && handedOver(); }, Shows(apply)}};
}

Steps Opened(HWND page) {
    const HWND apply = Ctrl(page, RECSCHED_APPLY);
    return {{"Apply off as the page opens", nullptr, [apply] { return !Enabled(apply); }, Shows(apply)}};
}

Steps Join(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Steps Drawn(HWND page, const PlanPage& p) {
    const HWND tab = Tab(page, p), apply = Ctrl(page, RECSCHED_APPLY);
    const Steps draw = {
        {"Sunday empty", nullptr, [] { return First(kSunday).type == -1; }, Shows(apply)},
        {"a segment drawn over Sunday's second quarter, Apply armed",
         [tab] { return Drag(At(RowRect(tab, kSunday), 0.25), At(RowRect(tab, kSunday), 0.5)); },
         [apply] { return First(kSunday).type != -1 && !AllDay(First(kSunday)) && Enabled(apply); }, Shows(apply)},
    };
    return Join(Join(Opened(page), draw), Applied(page, [p] {
                    bool allDay = true;
                    RecordSpan sent{};
                    const ScheduleTabCell& c = First(kSunday);
                    return p.sent(kSunday, &allDay, &sent) && !allDay &&
                           Minutes(sent.start_hour, sent.start_min) == Minutes(c.start_hour, c.start_min) &&
                           Minutes(sent.end_hour, sent.end_min) == Minutes(c.end_hour, c.end_min);
                }));
}

Steps Copied(HWND page, const PlanPage& p) {
    const HWND tab = Tab(page, p), apply = Ctrl(page, RECSCHED_APPLY), main = GetMainWindowHandle(page);
    const HWND copy = Ctrl(tab, SCHEDULETAB_COPY + kMonday);
    auto in = [](int id) { return Ctrl(Active(), id); };
    const Steps copied = {
        {"Monday's copy button shown by the pointer on its row",
         [tab] { return Rest(At(RowRect(tab, kMonday), 0.5)); }, [copy] { return Visible(copy); }, Shows(apply)},
        {"the copy dialog open", [copy] { return Click(Middle(copy)); },
         [] { return ActiveSheet() == "win_copyweek"; }, Shows(apply)},
        {"every day ticked", [in] { return Click(Middle(in(COPYWEEK_ALL))); },
         [in] { return Checked(in(COPYWEEK_ALL)) && Checked(in(COPYWEEK_DAY + kSunday)); }, Shows(apply)},
        {"OK: Monday's plan on every day, Apply armed", [in] { return Click(Middle(in(COPYWEEK_OK))); },
         [main, apply] {
             for (int r = 1; r < SCHEDULE_HOLIDAY_ROW; r++)
                 if (!AllDay(First(r))) return false;
             return Active() == main && Enabled(apply);
         },
         Shows(apply)},
    };
    return Join(Join(Opened(page), copied), Applied(page, [p] {
                    for (int d = 1; d < SCHEDULE_HOLIDAY_ROW; d++) {
                        bool allDay = false;
                        RecordSpan first{};
                        if (!p.sent(d, &allDay, &first) || !allDay) return false;
                    }
                    return true;
                }));
}

Steps Edited(HWND page, const PlanPage& p) {
    const HWND tab = Tab(page, p), apply = Ctrl(page, RECSCHED_APPLY), main = GetMainWindowHandle(page);
    const int row = p.editRow;
    auto in = [](int id) { return Ctrl(Active(), id); };
    auto segment = [tab, row] {
        const ScheduleTabCell& c = First(row);
        int x = (c.left + c.right) / 2, y = (c.top + c.bottom) / 2;
        mg_ClientToScreen(tab, &x, &y);
        return Spot{x, y};
    };
    const Steps edited = {
        {"the segment clicked: its dialog open", [segment] { return Click(segment()); },
         [] { return ActiveSheet() == "win_scheduleedit"; }, Shows(apply)},
        {"the start hour clicked into: the on-screen keyboard", [in] { return Click(Middle(in(SCHEDULEEDIT_START_HOUR))); },
         [] { return KeyboardShown(); }, Shows(apply)},
        {"10 typed as the start hour", [] { return Key("Ctrl+a") + Type("10"); },
         [in] { return Text(in(SCHEDULEEDIT_START_HOUR)) == "10"; }, Shows(apply)},
        {"the keyboard closed, the dialog still open", [] { return Key("Escape"); },
         [] { return !KeyboardShown() && ActiveSheet() == "win_scheduleedit"; }, Shows(apply)},
        {"OK: the segment starts at 10:00, Apply armed", [in] { return Click(Middle(in(SCHEDULEEDIT_OK))); },
         [main, apply, row] {
             const ScheduleTabCell& c = First(row);
             return Active() == main && Minutes(c.start_hour, c.start_min) == 600 && Enabled(apply);
         },
         Shows(apply)},
    };
    return Join(Join(Opened(page), edited), Applied(page, [p] {
                    bool allDay = true;
                    RecordSpan sent{};
                    return p.sent(p.editRow, &allDay, &sent) && !allDay &&
                           Minutes(sent.start_hour, sent.start_min) == 600 &&
                           Minutes(sent.end_hour, sent.end_min) == p.editEnd;
                }));
}

// The page reached from the top bar, its device refusing every store.
std::function<HWND()> RoadTo(const PlanPage& p) {
    return [&p] {
        p.refuse();
        return TabOf([] { return TopPage(5); }, STOREMANAGE_SHEET, p.index)();
    };
}

TEST_F(HandWalkTest, SchedulesDrawnCopiedAndEditedArmApply) {
    // The capture plan is offered by a device that captures on a schedule.
    ASSERT_NE(g_device_ability, nullptr);
    const uint32_t flags = g_device_ability->storage_flags;
    g_device_ability->storage_flags |= 1u << 24;
    Play({
        {"schedule", kRecordPlan.what, "a segment drawn", RoadTo(kRecordPlan),
         [](HWND page) { return Drawn(page, kRecordPlan); }},
        {"schedule", kRecordPlan.what, "Monday copied to every day", RoadTo(kRecordPlan),
         [](HWND page) { return Copied(page, kRecordPlan); }},
        {"schedule", kRecordPlan.what, "a segment's start typed in its dialog", RoadTo(kRecordPlan),
         [](HWND page) { return Edited(page, kRecordPlan); }},
        {"schedule", kCapturePlan.what, "a segment drawn", RoadTo(kCapturePlan),
         [](HWND page) { return Drawn(page, kCapturePlan); }},
        {"schedule", kCapturePlan.what, "Monday copied to every day", RoadTo(kCapturePlan),
         [](HWND page) { return Copied(page, kCapturePlan); }},
        {"schedule", kCapturePlan.what, "a segment's start typed in its dialog", RoadTo(kCapturePlan),
         [](HWND page) { return Edited(page, kCapturePlan); }},
    });
    g_device_ability->storage_flags = flags;
}

}  // namespace
