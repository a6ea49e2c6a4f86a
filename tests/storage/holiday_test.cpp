// The holiday page and its edit dialog with the test back end: 32 slots
// listed with their date texts, an edit by date, by week and by month saved
// field by field (February always offering 29 days), the back end's refusals
// 1 to 5 told as the dialog's hints, and an unchanged holiday saving nothing.
#include "storage/storage_suite.h"

#include <algorithm>

#include "app/kit/value_formats.h"
#include "app/settings/systemmanage_page.h"
#include "app/storage/holiday_edit_dialog.h"
#include "app/storage/holiday_page.h"
#include "button.h"
#include "combobox.h"
#include "listview.h"
#include "support/backend_fixture.h"
#include "support/list_cell_text.h"

namespace {

// Drives the holiday list and its edit dialog through window messages, then checks the controls or
// the table the test back end received. OnHolidays and Edit queue their steps first and open the
// window afterwards, so the steps run while the open call is still in progress and close the
// window as their last act. The edit dialog learns its slot from a global, and another global
// tells whether the list has to read the row again.
class HolidayTest : public StorageSuite {
protected:
    // Goes to the holidays as a user would: a top bar button, the menu page behind it, then the
    // holidays tab, whose page is handed to check. The steps are queued before the main window
    // opens.
    static void OnHolidays(std::function<void(HWND page)> check) {
        Inside([check] {
            // The button's offset and the index 6 in the container below name the same page, so a
            // change in the page order has to reach both.
            const int id = TOPBAR_PAGE_BUTTON + 6;
            mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                           static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
            Pump();
            const auto menu = static_cast<HWND>(
                mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 6, 0));
            const HWND sheet = mg_GetDlgItem(menu, SYSMANAGE_SHEET);
            mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, SYSMANAGE_HOLIDAYS, 0);
            Pump();
            check(static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, SYSMANAGE_HOLIDAYS, 0)));
            // Ends the main window so that the open call below can return. An ASSERT that fails
            // inside check leaves just that lambda, so this line is still reached.
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
    }
    // Opens the edit dialog of slot over the owner and runs steps in it.
    static int Edit(int slot, std::function<void(HWND dlg)> steps) {
        // The dialog gets its slot from this global and not from an argument, so it has to be set
        // before the open call.
        g_holiday_edit_index = slot;
        // Queued before the dialog exists: the steps start once a sheet of this name is found
        // open.
        InsideWhen([] { return OpenSheet("win_holidayedit") != HWND_INVALID; },
                   [steps] { steps(OpenSheet("win_holidayedit")); });
        return gui_holidayedit_open(Owner());
    }
    // LISTVIEW_GETITEM turns the row number into the item's handle, which is what ListCellText
    // reads from.
    static std::string Cell(HWND list, int row, int column) {
        return ListCellText(list, mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(row), 0), column);
    }
    // Sets the selection, then sends the notification itself so that the dialog's handler runs as
    // after a pick by hand. The value is the item's own, not its position: February's 29 days
    // would end at position 28, yet 29 is chosen from them further down.
    static void Choose(HWND dlg, int id, int value) {
        Ask(dlg, id, COMBOBOX_SETSELECTED, static_cast<WPARAM>(value));
        Command(dlg, id, COMBOBOX_N_SELECTED);
    }
};

TEST_F(HolidayTest, ThirtyTwoSlotsAreListedWithTheirDates) {
    FixtureBackend backend;
    // The format is a global shared with other tests and is put back at the end. A failed ASSERT
    // in the lambda below does not skip that, as it leaves just the lambda.
    const int oldFormat = g_date_format;
    HolidayRecord& h = backend.records().holidays.holiday[5];
    h.mode = HOLIDAY_BY_DATE;
    // Months count from 0 and days from 1, so month 0 and day 28 read "28-01-2017" in the list,
    // and month 1 with day 2 reads "02-02-2017".
    h.date_start_year = 2017, h.date_start_month = 0, h.date_start_day = 28;
    h.date_end_year = 2017, h.date_end_month = 1, h.date_end_day = 2;
    HolidayRecord& w = backend.records().holidays.holiday[6];
    w.mode = HOLIDAY_BY_WEEK;
    // Month 4 is May, week 2 the second, and weekday 1 Monday since Sunday is 0: the cell reads
    // "2nd Mon.May".
    w.week_start_month = 4, w.week_start_week = 2, w.week_start_weekday = 1;
    OnHolidays([&](HWND page) {
        g_date_format = 2;  // day-month-year, whatever the display page read
        // Filled again so that the date texts are made with the format just set.
        gui_sheet_systemmanage_holidayset_fill_list(page);
        const HWND list = mg_GetDlgItem(page, HOLIDAYSET_LIST);
        // An ASSERT, because the cells read below go up to row 31 and need that item to exist.
        ASSERT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 32);
        EXPECT_EQ(Cell(list, 0, 0), "1");
        EXPECT_EQ(Cell(list, 31, 0), "32");
        EXPECT_EQ(Cell(list, 0, 1), "New Year");
        EXPECT_EQ(Cell(list, 0, 2), "On");
        EXPECT_EQ(Cell(list, 1, 3), "1.May");
        EXPECT_EQ(Cell(list, 1, 4), "3.May");
        EXPECT_EQ(Cell(list, 2, 2), "Off");
        EXPECT_EQ(Cell(list, 2, 3), "4th Thu.Nov");
        EXPECT_EQ(Cell(list, 5, 3), "28-01-2017");
        EXPECT_EQ(Cell(list, 5, 4), "02-02-2017");
        EXPECT_EQ(Cell(list, 6, 3), "2nd Mon.May");
        EXPECT_EQ(Cell(list, 9, 1), "");
        EXPECT_EQ(Cell(list, 9, 3), "") << "no mode: no dates";
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(page, HOLIDAYSET_ADD)));
    });
    g_date_format = oldFormat;
}

TEST_F(HolidayTest, FebruaryAlwaysOffersTwentyNineDaysAndAMonthResetsTheDay) {
    FixtureBackend backend;
    Edit(1, [](HWND dlg) {
        ASSERT_NE(dlg, HWND_INVALID);
        EXPECT_EQ(Ask(dlg, HOLIDAYEDIT_MODE, COMBOBOX_GETSELECTED), HOLIDAY_BY_MONTH);
        // Each mode has start controls of its own: START for a date, START_MON1 for a week,
        // START_MON2 for a month. Slot 1 is by month, so the other two must be hidden.
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(dlg, HOLIDAYEDIT_START_MON2)));
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(dlg, HOLIDAYEDIT_START)));
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(dlg, HOLIDAYEDIT_START_MON1)));
        EXPECT_EQ(Ask(dlg, HOLIDAYEDIT_STOP_MONDAY, COMBOBOX_GETSELECTED), 3);
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(dlg, HOLIDAYEDIT_APPLY)));
        // Months from 0 with their day counts: February gives 29, and July and August (6 and 7)
        // are the neighbours that both have 31.
        const struct { int month, days; } months[] = {{0, 31}, {1, 29}, {3, 30}, {6, 31}, {7, 31}, {10, 30}, {11, 31}};
        for (const auto& m : months) {
            Choose(dlg, HOLIDAYEDIT_START_MON2, m.month);
            EXPECT_EQ(Ask(dlg, HOLIDAYEDIT_START_MONDAY, COMBOBOX_GETCOUNT), m.days) << m.month;
            EXPECT_EQ(Ask(dlg, HOLIDAYEDIT_START_MONDAY, COMBOBOX_GETSELECTED), 1) << "day 1 again";
        }
        // Apply was disabled on opening; choosing a month has armed it. Cancel then leaves without
        // a save.
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(dlg, HOLIDAYEDIT_APPLY)));
        Command(dlg, HOLIDAYEDIT_CANCEL);
    });
    // This function counts months from 1, unlike the combo box, where February is 1. It takes no
    // year, so the year here just labels a failure.
    for (int year : {2023, 2024, 2100}) EXPECT_EQ(gui_holiday_month_days(2), 29) << year;
}

TEST_F(HolidayTest, EditsByDateWeekAndMonthAreStoredFieldByField) {
    FixtureBackend backend;
    // Slot 4 (empty) by date, 2026-12-24 to 2026-12-26, named and on.
    Edit(4, [](HWND dlg) {
        EXPECT_LT(Ask(dlg, HOLIDAYEDIT_MODE, COMBOBOX_GETSELECTED), 0) << "no mode";
        mg_SetWindowText(mg_GetDlgItem(dlg, HOLIDAYEDIT_NAME), "Christmas");
        Ask(dlg, HOLIDAYEDIT_ENABLE, BUTTON_SETCHECK, BST_CHECKED);
        Choose(dlg, HOLIDAYEDIT_MODE, HOLIDAY_BY_DATE);
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(dlg, HOLIDAYEDIT_START)));
        char start[32], end[32];
        // The text is made in whatever date format is in force, so the dialog can read it back
        // without the test fixing the format. Months go in from 1 here.
        gui_date_to_text(start, 2026, 12, 24);
        gui_date_to_text(end, 2026, 12, 26);
        mg_SetWindowText(mg_GetDlgItem(dlg, HOLIDAYEDIT_START), start);
        mg_SetWindowText(mg_GetDlgItem(dlg, HOLIDAYEDIT_END), end);
        Command(dlg, HOLIDAYEDIT_OK);
    });
    EXPECT_EQ(g_holidayedit_changed, 1);
    auto saved = backend.LastInput<HolidayTable>(sc_if_set_holiday_cfg);
    // Stops the test if no save was made, as the lines below read through saved.
    ASSERT_TRUE(saved);
    // A save hands over the whole table, so the edited slot is picked out by its index.
    const HolidayRecord& d = saved->holiday[4];
    EXPECT_STREQ(d.name, "Christmas");
    EXPECT_EQ(d.state, 1);
    EXPECT_EQ(d.mode, HOLIDAY_BY_DATE);
    EXPECT_EQ(d.date_start_year, 2026);
    // December was typed as 12 and is stored as 11, since the record counts months from 0.
    EXPECT_EQ(d.date_start_month, 11);
    EXPECT_EQ(d.date_start_day, 24);
    EXPECT_EQ(d.date_end_year, 2026);
    EXPECT_EQ(d.date_end_month, 11);
    EXPECT_EQ(d.date_end_day, 26);
    EXPECT_STREQ(saved->holiday[0].name, "New Year") << "the other slots go back as read";

    // Slot 2 by week: from the last Sunday of March to the first Monday of April.
    Edit(2, [](HWND dlg) {
        // Slot 2 is by week already, so no mode has to be chosen first.
        Choose(dlg, HOLIDAYEDIT_START_MON1, 2);
        Choose(dlg, HOLIDAYEDIT_START_MONWEEK, 5);
        Choose(dlg, HOLIDAYEDIT_START_WEEKDAY, 0);
        Choose(dlg, HOLIDAYEDIT_STOP_MON1, 3);
        Choose(dlg, HOLIDAYEDIT_STOP_MONWEEK, 1);
        Choose(dlg, HOLIDAYEDIT_STOP_WEEKDAY, 1);
        // Unlike OK, Apply saves and leaves the dialog open; the Cancel that follows closes it
        // without undoing that save.
        Command(dlg, HOLIDAYEDIT_APPLY);
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(dlg, HOLIDAYEDIT_APPLY))) << "saved";
        Command(dlg, HOLIDAYEDIT_CANCEL);
    });
    // LastInput gives the newest call, which is now the save of slot 2.
    saved = backend.LastInput<HolidayTable>(sc_if_set_holiday_cfg);
    const HolidayRecord& w = saved->holiday[2];
    EXPECT_STREQ(w.name, "Thanksgiving");
    EXPECT_EQ(w.mode, HOLIDAY_BY_WEEK);
    EXPECT_EQ(w.week_start_month, 2);
    EXPECT_EQ(w.week_start_week, 5);
    EXPECT_EQ(w.week_start_weekday, 0);
    EXPECT_EQ(w.week_end_month, 3);
    EXPECT_EQ(w.week_end_week, 1);
    EXPECT_EQ(w.week_end_weekday, 1);

    // Slot 1 by month: 29 February to 3 March.
    Edit(1, [](HWND dlg) {
        // The month has to come before the day: choosing a month sets the day back to 1, so in the
        // other order the 29 would be lost.
        Choose(dlg, HOLIDAYEDIT_START_MON2, 1);
        Choose(dlg, HOLIDAYEDIT_START_MONDAY, 29);
        Choose(dlg, HOLIDAYEDIT_STOP_MON, 2);
        Choose(dlg, HOLIDAYEDIT_STOP_MONDAY, 3);
        Command(dlg, HOLIDAYEDIT_OK);
    });
    saved = backend.LastInput<HolidayTable>(sc_if_set_holiday_cfg);
    const HolidayRecord& m = saved->holiday[1];
    EXPECT_EQ(m.mode, HOLIDAY_BY_MONTH);
    EXPECT_EQ(m.mon_start_month, 1);
    EXPECT_EQ(m.mon_start_day, 29);
    EXPECT_EQ(m.mon_end_month, 2);
    EXPECT_EQ(m.mon_end_day, 3);
    EXPECT_EQ(m.state, 1);
}

TEST_F(HolidayTest, AnUnchangedHolidaySavesNothing) {
    FixtureBackend backend;
    // Slot 1 is by month, so its by-week field is not in use. A dialog that tidied such fields on
    // reading would see a difference and save; the 7 must still be there afterwards.
    backend.records().holidays.holiday[1].week_start_month = 7;  // a field of another mode
    Edit(1, [](HWND dlg) { Command(dlg, HOLIDAYEDIT_OK); });
    EXPECT_EQ(backend.Calls(sc_if_set_holiday_cfg), 0u);
    // Earlier tests can leave this at 1, so the dialog itself has to bring it to 0.
    EXPECT_EQ(g_holidayedit_changed, 0);
    EXPECT_EQ(backend.records().holidays.holiday[1].week_start_month, 7);
}

TEST_F(HolidayTest, TheBackEndsRefusalsAreToldWithTheDialogsHints) {
    FixtureBackend backend;
    // Each row holds the back end's answer, the hint expected for it and the control that should
    // get the focus.
    const struct {
        int answer;
        const char* text;
        int focus;  // 0: not moved
    } cases[] = {
        {1, "Enter the holiday's name.", HOLIDAYEDIT_NAME},
        {2, "Holiday name may not be empty or hold special characters.", HOLIDAYEDIT_NAME},
        {3, "Choose a mode.", HOLIDAYEDIT_MODE},
        {4, "The date does not exist.", 0},
        {5, "The end comes before the start.", 0},
        {-1, "Saving failed (error -1).", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        backend.SetResult(sc_if_set_holiday_cfg, c.answer);
        std::vector<std::string> shown;
        HWND focus = HWND_INVALID, wanted = HWND_INVALID;
        bool stays = false;
        Edit(0, [&](HWND dlg) {
            // An unchanged holiday makes no call at all, so without a new name there would be no
            // refusal to show.
            const std::string name = "Renamed " + std::to_string(c.answer);  // a change every time
            mg_SetWindowText(mg_GetDlgItem(dlg, HOLIDAYEDIT_NAME), name.c_str());
            // Queued before OK is sent, because the box comes up inside that command and has to be
            // answered before it goes on. An active window other than the dialog is taken for the
            // box.
            InsideWhen([dlg] { return mg_GetActiveWindow() != dlg; }, [&] { shown = AnswerActiveBox(IDOK); });
            Command(dlg, HOLIDAYEDIT_OK);
            focus = GetFocusChild(dlg);
            // With no control named, wanted is set to the focus itself, so the comparison below
            // bears on answers 1, 2 and 3.
            wanted = c.focus ? mg_GetDlgItem(dlg, c.focus) : focus;
            // Has to be noted before the Cancel below closes the dialog.
            stays = OpenSheet("win_holidayedit") == dlg;
            Command(dlg, HOLIDAYEDIT_CANCEL);
        });
        // One of the box's texts must equal the hint in full; a part of it does not count.
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.text), shown.end());
        EXPECT_EQ(focus, wanted);
        EXPECT_TRUE(stays) << "a refused save keeps the dialog open";
        EXPECT_EQ(g_holidayedit_changed, 1) << "the row is read again";
    }
}

// The record's name is zero-terminated in its 32 bytes: the field takes no
// more than 31 characters, which are stored whole.
TEST_F(HolidayTest, TheNameFieldTakesWhatTheRecordHolds) {
    FixtureBackend backend;
    const std::string longest(HOLIDAY_NAME_SIZE - 1, 'n');
    Edit(0, [&longest](HWND dlg) {
        const HWND name = mg_GetDlgItem(dlg, HOLIDAYEDIT_NAME);
        // Slot 0 starts as "New Year", whose 8 characters would otherwise take up room in the
        // field.
        mg_SetWindowText(name, "");
        // Sent as key presses so that the field's limit on typing is what gets tested: 40 are sent
        // and 31 must remain.
        for (int i = 0; i < HOLIDAY_NAME_SIZE + 8; i++) mg_SendMessage(name, MSG_KEYCHAR, 'n', 0);
        // Larger than the 40 characters sent, so a field without a limit would show up here and
        // not be cut to size by the buffer.
        char typed[64] = "";
        mg_GetWindowText(name, typed, sizeof typed);
        EXPECT_EQ(std::string(typed), longest);
        Command(dlg, HOLIDAYEDIT_OK);
    });
    const auto saved = backend.LastInput<HolidayTable>(sc_if_set_holiday_cfg);
    ASSERT_TRUE(saved);
    EXPECT_EQ(std::string(saved->holiday[0].name), longest);
}

TEST_F(HolidayTest, AChangedSlotRewritesItsRowFromAFreshRead) {
    FixtureBackend backend;
    OnHolidays([&](HWND page) {
        const HWND list = mg_GetDlgItem(page, HOLIDAYSET_LIST);
        // As the edit dialog leaves it: slot 3 named and on at the back end.
        std::snprintf(backend.records().holidays.holiday[3].name, HOLIDAY_NAME_SIZE, "%s", "Midsummer");
        backend.records().holidays.holiday[3].state = 1;
        // Drops the calls made while the page was filled, so the count below belongs to the row
        // update alone.
        backend.ClearCalls();
        gui_sheet_systemmanage_holidayset_update_row(3, page, 3);
        EXPECT_EQ(backend.Calls(sc_if_get_holiday_cfg), 1u);
        EXPECT_EQ(Cell(list, 3, 0), "4") << "the number stays";
        EXPECT_EQ(Cell(list, 3, 1), "Midsummer");
        EXPECT_EQ(Cell(list, 3, 2), "On");
        EXPECT_EQ(Cell(list, 4, 1), "") << "the other rows stay";
    });
}

}  // namespace
