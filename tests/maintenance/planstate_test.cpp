// The record plan state page and its calendar: a row per channel, the
// calendar opened from a row's operation cell beside the row, and the day
// marks of the shown month up to today (UTC), none in months to come.
#include "maintenance/maintenance_suite.h"

#include "app/maintenance/planstate_calendar.h"
#include "app/maintenance/planstate_page.h"
#include "crt_time.h"
#include "month_calendar.h"
#include "support/backend_fixture.h"

namespace {

// Checks which channel a list row opens and which days its calendar marks. The calendar is modal:
// a test queues its steps with Inside, then calls the list's notify handler, which comes back once
// those steps have closed the dialog. Values seen in the dialog are therefore collected in outer
// variables and mostly checked afterwards. The marks depend on today's date, so the wall clock is
// held before the page opens and let go in the tear-down, which also runs after a failed
// assertion.
class PlanStateTest : public MaintenanceSuite {
protected:
    void TearDown() override {
        HoldWallClock(-1);
        MaintenanceSuite::TearDown();
    }
    // The marks of days 1..last of the calendar's shown month.
    static std::vector<int> Marks(HWND calendar, int month, int last) {
        std::vector<int> out;
        // The month goes in the high 16 bits and the day in the low ones: May 14 is 5 << 16 | 14 =
        // 327694. Day d ends up at index d - 1.
        for (int d = 1; d <= last; d++)
            out.push_back(static_cast<int>(mg_SendMessage(calendar, MONTHCAL_GETDAYSTATE, static_cast<WPARAM>(month << 16 | d), 0)));
        return out;
    }
    static void ShowMonth(HWND dialog, int year, int month) {
        const HWND calendar = mg_GetDlgItem(dialog, PLANCAL_CALENDAR);
        MonthCalDate date{year, month, 1, 0};
        mg_SendMessage(calendar, MONTHCAL_SETCURDATE, 0, reinterpret_cast<LPARAM>(&date));
        // Setting the date by message is followed by the notification a user's move would bring.
        // The handler is given no month, so it has to come after the date is set.
        gui_plancal_notify(calendar, PLANCAL_CALENDAR, MCN_MONTHMOVED, 0);
    }
};

TEST_F(PlanStateTest, RowsAndACalendarMarkedUpToToday) {
    FixtureBackend backend;
    HoldWallClock(FIXTURE_NOW);  // 2024-05-14 10:30 UTC
    std::vector<int> may, june, april;
    Rect dialogRect{}, listRect{};
    OnPage(SYSMAINT_PLAN_STATE, [&](HWND page) {
        const HWND list = mg_GetDlgItem(page, SYSINFO_PLAN_LIST);
        ASSERT_EQ(Rows(list), 16);
        EXPECT_EQ(Cell(list, 0, 0), "D1");
        EXPECT_EQ(Cell(list, 0, 1), "Released");
        EXPECT_EQ(Cell(list, 1, 1), "Not released");
        EXPECT_FALSE(Cell(list, 0, 2).empty());
        mg_SendMessage(list, LISTVIEW_SELECTITEM, 2, 0);
        mg_GetWindowRect(list, &listRect);
        // The list's corners are turned from page coordinates into screen ones, so that they can
        // be compared with the dialog's rectangle.
        mg_ClientToScreen(page, &listRect.left, &listRect.top);
        mg_ClientToScreen(page, &listRect.right, &listRect.bottom);
        Inside([&] {
            const HWND dialog = OpenSheet("win_plan_state");
            ASSERT_NE(dialog, HWND_INVALID);
            EXPECT_EQ(g_plancal_chan, 3);
            mg_GetWindowRect(dialog, &dialogRect);
            const HWND calendar = mg_GetDlgItem(dialog, PLANCAL_CALENDAR);
            // May is read without ShowMonth, which shows that opening the calendar already marks
            // the current month.
            may = Marks(calendar, 5, 31);
            ShowMonth(dialog, 2024, 6);
            june = Marks(calendar, 6, 30);
            ShowMonth(dialog, 2024, 4);
            april = Marks(calendar, 4, 30);
            EndSheet(dialog);
        });
        gui_sysinfo_plan_list_notify(list, SYSINFO_PLAN_LIST, LISTVIEW_N_CELLCLICK + 3, 2);
    });
    // Also catches a dialog that never opened, which would leave the vector empty and the indexing
    // below out of bounds.
    ASSERT_EQ(may.size(), 31u);
    for (int d = 1; d <= 31; d++) {
        // The days cycle through 1, 2 and 0 up to today: May 13 gives 1 and May 14 gives 2. May 16
        // would give 1 by the cycle but lies after the held date, so it gives 0.
        const int expected = d > 14 ? 0 : d % 3 == 1 ? 1 : d % 3 == 2 ? 2 : 0;
        EXPECT_EQ(may[d - 1], expected) << "May " << d;
    }
    EXPECT_EQ(june, std::vector<int>(30, 0)) << "a month to come is never marked";
    ASSERT_EQ(april.size(), 30u);
    EXPECT_EQ(april[0], 1);
    EXPECT_EQ(april[28], 2) << "a past month is marked to its last days";
    EXPECT_EQ(dialogRect.right, listRect.right) << "the calendar's right edge on the list's";
}

// A channel whose plan cannot be read has no row: the rows after it are
// the later channels', and each row's calendar is its own channel's.
TEST_F(PlanStateTest, ARowsCalendarIsItsOwnChannelsWhenAnEarlierOneHasNoRow) {
    FixtureBackend backend;
    backend.Override(sc_get_plan_state, [](int32_t channel, PlanStateInfo* state) {
        *state = PlanStateInfo{};
        // Channel 1 alone fails, which shifts the later rows up: row 0 is channel 2, and a
        // calendar that took row + 1 as its channel would open channel 1.
        return channel == 1 ? -1 : 0;
    });
    std::vector<int32_t> asked;
    backend.Override(sc_get_plan_day_states, [&asked](int32_t channel, int32_t, int32_t, PlanDayStates* states) {
        // Records the channels in the order they are asked for, so the first entry belongs to the
        // opening of the calendar.
        asked.push_back(channel);
        *states = PlanDayStates{};
        return 0;
    });
    OnPage(SYSMAINT_PLAN_STATE, [&](HWND page) {
        const HWND list = mg_GetDlgItem(page, SYSINFO_PLAN_LIST);
        ASSERT_EQ(Rows(list), 15);
        EXPECT_EQ(Cell(list, 0, 0), "D2");
        mg_SendMessage(list, LISTVIEW_SELECTITEM, 0, 0);
        Inside([&] {
            const HWND dialog = OpenSheet("win_plan_state");
            ASSERT_NE(dialog, HWND_INVALID);
            EXPECT_EQ(g_plancal_chan, 2);
            EndSheet(dialog);
        });
        gui_sysinfo_plan_list_notify(list, SYSINFO_PLAN_LIST, LISTVIEW_N_CELLCLICK + 3, 0);
    });
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], 2) << "the first row's calendar shows channel 2's days";
}

TEST_F(PlanStateTest, MarksOfDayStates) {
    EXPECT_EQ(gui_plancal_mark(0), 0);
    EXPECT_EQ(gui_plancal_mark(1), 1);
    // The mark is not the state's own number: state 3 gets mark 2, and state 2 gets none.
    EXPECT_EQ(gui_plancal_mark(3), 2);
    EXPECT_EQ(gui_plancal_mark(2), 0) << "a state without a mark";
}

}  // namespace
