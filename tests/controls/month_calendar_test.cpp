/*
 * Drives a real month calendar window through its messages and checks the dates, marks, colours,
 * notices and drawn text that result. A typical test makes a calendar with MakeCalendar, puts it
 * on a known date with SetDate, clicks or sends keys, then reads the date with Date and the
 * notices with codes(). Notices pile up in the suite's list until notices().clear(), so exact
 * comparisons depend on clearing between actions. Clicks take their positions from ComputeGeometry
 * and so follow the control's own layout.
 */
#include "month_calendar.h"

#include <algorithm>
#include <vector>

#include "message.h"
#include "text.h"
#include "support/spins_gui_suite.h"
#include "toolkit/controls/month_calendar_internal.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

class MonthCalendarTest : public SpinsGuiSuite {
protected:
    static HWND MakeCalendar(DWORD style = MCS_NOTIFY, int w = 305, int h = 300) {
        return Make(MONTHCAL_CLASS, style, 10, 10, w, h, 21);
    }
    static void SetDate(HWND cal, int y, int m, int d) {
        MonthCalDate date = {y, m, d, 0};
        // The date is a local passed by address, so it must go by a synchronous send; a posted
        // message would find it gone.
        mg_SendMessage(cal, MONTHCAL_SETDATE, 0, reinterpret_cast<LPARAM>(&date));
    }
    static MonthCalDate Date(HWND cal) {
        MonthCalDate date{};
        mg_SendMessage(cal, MONTHCAL_GETCURDATE, 0, reinterpret_cast<LPARAM>(&date));
        return date;
    }
    // Clicks the middle of the cell in week row r, column c.
    static void ClickCell(HWND cal, int r, int c) {
        monthcal::Geometry g;
        auto* d = reinterpret_cast<MonthCalData*>(GetWindowAdditionalData2(cal));
        monthcal::ComputeGeometry(cal, d, &g);
        // Half a cell is added so the click stays clear of the cell borders. With cells 43 wide,
        // column 6 gives left + 258 + 21 = left + 279.
        const int x = g.grid.left + c * g.cellWidth + g.cellWidth / 2;
        const int y = g.grid.top + r * g.cellHeight + g.cellHeight / 2;
        mg_SendMessage(cal, MSG_LBUTTONDOWN, 1, Point(x, y));
    }
};

// Weekdays count from Sunday as 0, so Thursday, January 1st 2004, gives 4. The last three cases
// give -1: a year before 2004, a year after 2037 and a month past 12.
TEST(MonthCalWeekday, FirstOfTheMonth) {
    struct Case {
        int year, month, weekday;
    } cases[] = {
        {2004, 1, 4}, {2024, 2, 4}, {2023, 2, 3}, {2037, 12, 2}, {2003, 12, -1}, {2038, 1, -1}, {2024, 13, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MonthCalFirstWeekday(c.year, c.month), c.weekday) << c.year << "-" << c.month;
}

TEST_F(MonthCalendarTest, DaysInMonthAndMarks) {
    HWND cal = MakeCalendar();
    ASSERT_NE(cal, HWND_INVALID);
    EXPECT_EQ(mg_SendMessage(cal, MONTHCAL_GETDAYSINMONTH, 2024, 2), 29);
    EXPECT_EQ(mg_SendMessage(cal, MONTHCAL_GETDAYSINMONTH, 2023, 2), 28);
    EXPECT_EQ(mg_SendMessage(cal, MONTHCAL_GETDAYSINMONTH, 2023, 13), -1);
    // A mark's key holds the month in the high word and the day in the low word, here January 5th.
    // It carries no year.
    mg_SendMessage(cal, MONTHCAL_SETDAYMARK, 1 << 16 | 5, MCMARK_PLAN);
    EXPECT_EQ(mg_SendMessage(cal, MONTHCAL_GETDAYMARK, 13 << 16 | 5, 0), MCMARK_PLAN);  // month 13 reads January
    EXPECT_EQ(mg_SendMessage(cal, MONTHCAL_GETDAYMARK, 1 << 16 | 40, 0), 0);          // day 31
    // Setting is stricter than reading: had month 13 been taken as January here too, the 6th would
    // now carry a mark.
    mg_SendMessage(cal, MONTHCAL_SETDAYMARK, 13 << 16 | 6, MCMARK_ALARM);              // ignored
    EXPECT_EQ(mg_SendMessage(cal, MONTHCAL_GETDAYMARK, 1 << 16 | 6, 0), 0);
    // A day past the end of the month is cut to its last day, here 29 because 2024 is a leap year.
    SetDate(cal, 2024, 2, 31);
    EXPECT_EQ(Date(cal).day, 29);
    // This message takes no year or month and answers for the calendar's current date, February
    // 2024.
    EXPECT_EQ(mg_SendMessage(cal, MONTHCAL_GETMONTHDAYS, 0, 0), 29);
    mg_DestroyWindow(cal);
}

TEST_F(MonthCalendarTest, YearRangeAndColours) {
    HWND cal = MakeCalendar();
    ASSERT_NE(cal, HWND_INVALID);
    int first = 0, last = 0;
    // A reversed range is refused whole, so both ends keep the values of a new calendar.
    mg_SendMessage(cal, MONTHCAL_SETYEARRANGE, 2030, 2020);
    mg_SendMessage(cal, MONTHCAL_GETYEARRANGE, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    EXPECT_EQ(first, 2004);
    EXPECT_EQ(last, 2037);
    // The start cannot go below 2004, but the call is not refused for it: the end still moves to
    // 2030.
    mg_SendMessage(cal, MONTHCAL_SETYEARRANGE, 2000, 2030);
    mg_SendMessage(cal, MONTHCAL_GETYEARRANGE, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    EXPECT_EQ(first, 2004);
    EXPECT_EQ(last, 2030);

    int32_t before[MONTHCAL_COLORS], after[MONTHCAL_COLORS], set[MONTHCAL_COLORS];
    mg_SendMessage(cal, MONTHCAL_GETCOLORS, 0, reinterpret_cast<LPARAM>(before));
    // An entry of -1 means "leave this colour alone", so only the arrow colour may differ
    // afterwards.
    for (int32_t& c : set) c = -1;
    set[MCCLR_ARROW] = 0x123456;
    mg_SendMessage(cal, MONTHCAL_SETCOLORS, 0, reinterpret_cast<LPARAM>(set));
    mg_SendMessage(cal, MONTHCAL_GETCOLORS, 0, reinterpret_cast<LPARAM>(after));
    for (int i = 0; i < MONTHCAL_COLORS; i++) EXPECT_EQ(after[i], i == MCCLR_ARROW ? 0x123456 : before[i]) << i;
    mg_DestroyWindow(cal);
}

TEST_F(MonthCalendarTest, GeometryOf305PixelsWide) {
    HWND cal = MakeCalendar(MCS_NOTIFY, 305, 300);
    ASSERT_NE(cal, HWND_INVALID);
    monthcal::Geometry g;
    monthcal::ComputeGeometry(cal, reinterpret_cast<MonthCalData*>(GetWindowAdditionalData2(cal)), &g);
    // Seven columns of 43 take 301 of the 305 pixels, and the 4 left over are split evenly between
    // the margins.
    EXPECT_EQ(g.cellWidth, 43);
    EXPECT_EQ(g.leftMargin, 2);
    EXPECT_EQ(g.rightMargin, 2);
    mg_DestroyWindow(cal);
}

TEST_F(MonthCalendarTest, SmallCalendarsAreWidened) {
    HWND cal = MakeCalendar(MCS_NOTIFY, 100, 50);
    ASSERT_NE(cal, HWND_INVALID);
    Rect rc;
    mg_GetWindowRect(cal, &rc);
    EXPECT_EQ(rc.right - rc.left, 200);
    EXPECT_GE(rc.bottom - rc.top, 120);
    // Only creation widens: a later move keeps the width it asks for.
    ASSERT_EQ(mg_MoveWindow(cal, rc.left, rc.top, 150, 300, FALSE), 1);
    mg_GetWindowRect(cal, &rc);
    EXPECT_EQ(rc.right - rc.left, 150);
    mg_DestroyWindow(cal);
}

TEST_F(MonthCalendarTest, ClicksInTheGrid) {
    HWND cal = MakeCalendar();
    ASSERT_NE(cal, HWND_INVALID);
    // March 2024 starts on a Friday (column 5).
    SetDate(cal, 2024, 3, 10);
    ClickCell(cal, 0, 6);  // the 2nd
    EXPECT_EQ(Date(cal).day, 2);
    // The exact list also shows that SETDATE itself sends no notice: the two codes come from the
    // click alone.
    EXPECT_EQ(codes(), (std::vector<int>{MCN_DATECHANGE, MCN_DAYCHANGED}));
    notices().clear();
    ClickCell(cal, 0, 6);
    EXPECT_EQ(codes(), (std::vector<int>{MCN_DAYRECLICKED}));
    notices().clear();
    // The click steps one month back and keeps the day number, so March 2nd becomes February 2nd,
    // not the date that would fall in that cell. As the day number stays 2, no MCN_DAYCHANGED is
    // sent.
    ClickCell(cal, 0, 0);  // before the 1st: February
    EXPECT_EQ(Date(cal).month, 2);
    EXPECT_EQ(Date(cal).day, 2);
    EXPECT_EQ(codes(), (std::vector<int>{MCN_MONTHMOVED, MCN_DATECHANGE}));
    notices().clear();
    // A click before the 1st of January of the first year changes nothing.
    SetDate(cal, 2004, 1, 15);
    // January 2004 starts on a Thursday, so column 0 of the first row lies before the 1st, and
    // December 2003 is outside the range.
    ClickCell(cal, 0, 0);
    EXPECT_EQ(Date(cal).year, 2004);
    EXPECT_EQ(Date(cal).month, 1);
    EXPECT_EQ(Date(cal).day, 15);
    EXPECT_TRUE(notices().empty());
    // Crossing into the year before notifies a year move.
    SetDate(cal, 2010, 1, 15);  // a Friday the 1st
    ClickCell(cal, 0, 0);
    EXPECT_EQ(Date(cal).year, 2009);
    EXPECT_EQ(Date(cal).month, 12);
    // The year notice takes the place of MCN_MONTHMOVED although the month changes as well.
    EXPECT_EQ(codes(), (std::vector<int>{MCN_YEARMOVED, MCN_DATECHANGE}));
    mg_DestroyWindow(cal);
}

TEST_F(MonthCalendarTest, WithoutNotifyStyleOnlyDoubleClicksAreTold) {
    HWND cal = MakeCalendar(0);
    ASSERT_NE(cal, HWND_INVALID);
    SetDate(cal, 2024, 3, 10);
    ClickCell(cal, 0, 6);
    EXPECT_TRUE(notices().empty());
    monthcal::Geometry g;
    monthcal::ComputeGeometry(cal, reinterpret_cast<MonthCalData*>(GetWindowAdditionalData2(cal)), &g);
    // Five pixels in from the corner is the first cell, which lies before March 1st; the double
    // click is still told, and without the notify style.
    mg_SendMessage(cal, MSG_LBUTTONDBLCLK, 1, Point(g.grid.left + 5, g.grid.top + 5));
    EXPECT_EQ(codes(), (std::vector<int>{MCN_DAYCHOSEN}));
    mg_DestroyWindow(cal);
}

TEST_F(MonthCalendarTest, KeysMoveDaysMonthsAndYears) {
    HWND cal = MakeCalendar();
    ASSERT_NE(cal, HWND_INVALID);
    SetDate(cal, 2024, 1, 31);
    mg_SendMessage(cal, MONTHCAL_SETFOCUSPART, MCKEY_DAY, 0);
    mg_SendMessage(cal, MSG_KEYDOWN, 106, 0);  // right: February 1st
    EXPECT_EQ(Date(cal).month, 2);
    EXPECT_EQ(Date(cal).day, 1);
    // Crossing into February by key sends only the day notice, with no MCN_MONTHMOVED as a click
    // would.
    EXPECT_EQ(codes(), (std::vector<int>{MCN_KEYDAYMOVED}));
    mg_SendMessage(cal, MSG_KEYDOWN, 103, 0);  // up: a week back, January 25th
    EXPECT_EQ(Date(cal).month, 1);
    EXPECT_EQ(Date(cal).day, 25);
    mg_SendMessage(cal, MONTHCAL_SETFOCUSPART, MCKEY_YEAR, 0);
    // The focus part decides what an arrow key moves: with the year in focus, down goes one year
    // forward.
    mg_SendMessage(cal, MSG_KEYDOWN, 108, 0);
    EXPECT_EQ(Date(cal).year, 2025);
    SetDate(cal, 2037, 12, 1);
    mg_SendMessage(cal, MSG_KEYDOWN, 108, 0);  // no year after the last
    EXPECT_EQ(Date(cal).year, 2037);
    mg_DestroyWindow(cal);
}

TEST_F(MonthCalendarTest, EnterAndEscapeOwnTheArrowKeys) {
    HWND cal = MakeCalendar();
    ASSERT_NE(cal, HWND_INVALID);
    // The dialog code is a global shared by calendars, so it gets a known value first. Enter turns
    // 19 into 23, which adds the bit of value 4, and Escape must bring 19 back.
    g_MonthCalDlgCode = 19;
    mg_SendMessage(cal, MSG_KEYDOWN, 28, 0);
    EXPECT_EQ(mg_SendMessage(cal, MSG_GETDLGCODE, 0, 0), 23);
    // The busy count rises with Enter and must fall again with Escape, or it would stay raised
    // after the calendar is gone.
    EXPECT_EQ(g_InputBusy.load(), 1u);
    mg_SendMessage(cal, MSG_KEYDOWN, 127, 0);
    // Enter sent no notice of its own, since the list holds only the one from key 127.
    EXPECT_EQ(codes(), (std::vector<int>{MCN_DAYCHOSEN}));
    mg_SendMessage(cal, MSG_KEYDOWN, 1, 0);
    EXPECT_EQ(mg_SendMessage(cal, MSG_GETDLGCODE, 0, 0), 19);
    EXPECT_EQ(g_InputBusy.load(), 0u);
    mg_SendMessage(cal, MSG_KEYDOWN, 147, 0);
    // Setting the part gives the next presses a known start: key 147 then leads from day to month,
    // and from month to none.
    mg_SendMessage(cal, MONTHCAL_SETFOCUSPART, MCKEY_DAY, 0);
    mg_SendMessage(cal, MSG_KEYDOWN, 147, 0);
    EXPECT_EQ(mg_SendMessage(cal, MONTHCAL_GETFOCUSPART, 0, 0), MCKEY_MONTH);
    mg_SendMessage(cal, MSG_KEYDOWN, 147, 0);
    EXPECT_EQ(mg_SendMessage(cal, MONTHCAL_GETFOCUSPART, 0, 0), MCKEY_NONE);
    mg_DestroyWindow(cal);
}

TEST_F(MonthCalendarTest, DatesOutsideTheRangeAreHeldInside) {
    HWND cal = MakeCalendar();
    ASSERT_NE(cal, HWND_INVALID);
    // Zero is below the lowest value in each field, so the date becomes January 1st of the first
    // year.
    SetDate(cal, 0, 0, 0);
    EXPECT_EQ(Date(cal).year, 2004);
    EXPECT_EQ(Date(cal).month, 1);
    EXPECT_EQ(Date(cal).day, 1);
    SetDate(cal, 2050, 6, 10);
    EXPECT_EQ(Date(cal).year, 2037);
    // A year left at 2050 would have no first weekday and give -1, as the range check of
    // MonthCalFirstWeekday does.
    EXPECT_NE(mg_SendMessage(cal, MONTHCAL_GETFIRSTWEEKDAY, 0, 0), -1);
    mg_DestroyWindow(cal);
}

// No pixel is compared here; the test shows that each style gets through a paint with a mark and a
// day colour set.
TEST_F(MonthCalendarTest, PaintsEveryStyle) {
    for (DWORD style : {0x08000000u | MCS_NOTIFY, 0x08000000u | MCS_COMPACT | MCS_PLAINBITMAPS,
                        0x08000000u | MCS_NONECELL}) {
        HWND cal = MakeCalendar(style);
        ASSERT_NE(cal, HWND_INVALID);
        mg_SendMessage(cal, MONTHCAL_SETDAYMARK, 1 << 16 | 3, MCMARK_RECORD);
        mg_SendMessage(cal, MONTHCAL_SETDAYCOLOR, 4, 0x00FF00);
        mg_InvalidateRect(cal, nullptr, TRUE);
        Pump();
        mg_DestroyWindow(cal);
    }
}

// On a narrow calendar (the small screen's side bar) the day numbers keep
// apart: no two texts of one row run together ("10111213"), the week-day
// captions as well.
std::vector<Rect> g_runs;
TEST_F(MonthCalendarTest, TextsOfARowKeepApartOnANarrowCalendar) {
    HWND cal = MakeCalendar(0x08000000u | MCS_NOTIFY, 210, 258);
    ASSERT_NE(cal, HWND_INVALID);
    SetDate(cal, 2026, 5, 20);
    // The lambda captures nothing, so it reaches the boxes through the global g_runs. The hook
    // that was set before is kept and put back after the paint, so later tests do not record into
    // this list.
    const TextDrawnHook before = SetTextDrawnHook([](const DeviceContext*, const Rect* box, int drawn) {
        if (drawn) g_runs.push_back(*box);
    });
    g_runs.clear();
    mg_InvalidateRect(cal, nullptr, TRUE);
    Pump();
    SetTextDrawnHook(before);
    std::vector<Rect> runs = g_runs;
    // Sorting by top and then left puts neighbours of one row next to each other, so comparing
    // each box with the one before it is enough.
    std::sort(runs.begin(), runs.end(), [](const Rect& a, const Rect& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    int pairs = 0;
    for (size_t i = 1; i < runs.size(); i++) {
        // A different top means a new row has begun, and its first text has no left neighbour.
        if (runs[i].top != runs[i - 1].top) continue;
        pairs++;
        EXPECT_GE(runs[i].left - runs[i - 1].right, 4) << "runs at x " << runs[i - 1].left << " and " << runs[i].left
                                                        << ", y " << runs[i].top;
    }
    // Guards against an empty pass: if nothing were drawn, the loop would check no gap at all. A
    // row of seven texts gives six pairs.
    EXPECT_GE(pairs, 6 * 5);  // the week-day row and at least four rows of days
    mg_DestroyWindow(cal);
}

}  // namespace
