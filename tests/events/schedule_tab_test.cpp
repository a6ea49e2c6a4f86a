// The schedule tab: segments drawn, moved and resized with the pointer, the
// week loaded and saved, rows copied; the segment edit and copy-week
// dialogs. Rows are 1440 pixels wide here, so a pixel is a minute.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/widgets/copy_week_dialog.h"
#include "app/widgets/schedule_edit_dialog.h"
#include "app/widgets/schedule_tab.h"
#include "app_support/frame_gui_support.h"
#include "button.h"
#include "combobox.h"
#include "dialog.h"
#include "edit.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Drives the schedule code through its global cells and real dialogs. A test loads a week into
// g_scheduletab_cells, acts by pointer calls, row calls or dialog messages, then reads the cells
// back as text with Row. Dialog steps are registered before the call that opens the dialog,
// because that call returns only after the dialog has ended. The cells, selection, drag state and
// mode are globals shared by the tests, so SetUp resets them, and the dialog tests inherit that
// reset.
constexpr int kLeft = 100, kTop = 40, kPitch = 40, kHeight = 28;

// The x of a time on a row: X(8) is 100 + 480 = 580 and X(24) is 1540, the right edge of the day.
int X(int hour, int minute = 0) { return kLeft + hour * 60 + minute; }
// The vertical middle of a row, so a press lands inside it and not in the 12-pixel gap below: Y(0)
// is 40 + 14 = 54.
int Y(int row) { return kTop + row * kPitch + kHeight / 2; }

class ScheduleTabTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        // The row rectangles must stand before a week is loaded, since the cells' pixel edges are
        // checked against them. Each is 28 high at a pitch of 40 and runs from x 100 to 1540.
        for (int r = 0; r < SCHEDULE_ROWS; r++)
            g_scheduletab_rows[r] = Rect{kLeft, kTop + r * kPitch, kLeft + SCHEDULE_DAY_MINUTES, kTop + r * kPitch + kHeight};
        gui_scheduletab_clear_all(HWND_INVALID);
        g_scheduletab_sel_row = g_scheduletab_sel_seg = 0;
        g_scheduletab_drag = SCHEDULE_IDLE;
        g_scheduletab_mode = 0;
        g_scheduletab_newtype = 0;
    }
    // Loads spans "row: start-end" given in minutes.
    static void Week(std::initializer_list<std::array<int, 3>> spans) {
        // Fills each row's cells from index 0 in the order the spans are given, so the tests can
        // name a cell by its position in the list. Times go in unchecked: a row must be in range
        // and get no more spans than it has cells. 840 becomes 14:00 and 1440 becomes 24:00.
        ScheduleWeek w{};
        int next[SCHEDULE_ROWS] = {};
        // Type 0 belongs to a segment in use, so zeroed cells would not read as empty; 255 marks
        // them unused in a ScheduleWeek.
        for (auto& row : w.seg)
            for (auto& s : row) s.type = 255;
        for (const auto& sp : spans) {
            ScheduleSegment& s = w.seg[sp[0]][next[sp[0]]++];
            s = ScheduleSegment{static_cast<uint8_t>(sp[1] / 60), static_cast<uint8_t>(sp[1] % 60),
                                static_cast<uint8_t>(sp[2] / 60), static_cast<uint8_t>(sp[2] % 60), 0, {}};
        }
        gui_scheduletab_load(&w);
    }
    // The row's segments as "hh:mm-hh:mm", in cell order.
    static std::vector<std::string> Row(int r) {
        std::vector<std::string> out;
        for (const ScheduleTabCell& c : g_scheduletab_cells[r]) {
            // An empty cell has type -1 here, where the loaded week had 255. Cells are not sorted
            // by time, so a segment drawn at 06:00 can be listed after one at 14:00.
            if (c.type == -1) continue;
            char t[16];
            std::snprintf(t, sizeof t, "%02d:%02d-%02d:%02d", c.start_hour, c.start_min, c.end_hour, c.end_min);
            out.push_back(t);
        }
        return out;
    }
    // A press, moves and a release, closing the edit dialog with "cancel"
    // when the release opens it; whether it opened.
    static bool Drag(int row, std::initializer_list<int> xs) {
        // The first x is the press, the others are moves, and the release repeats the last x. A
        // single x is therefore a click without movement; an empty list is not allowed.
        const HWND page = Owner();
        auto it = xs.begin();
        gui_scheduletab_on_press(page, *it, Y(row));
        int last = *it;
        for (++it; it != xs.end(); ++it) gui_scheduletab_on_move(page, last = *it, Y(row));
        bool opened = false;
        // Armed before the release, because the edit dialog runs inside that call and nothing
        // after it would execute until the dialog closes. If no dialog opens, the step does not
        // run and opened stays false.
        InsideWhen([] { return gui_window_valid(g_scheduleedit_dialog); },
                   [&] {
                       opened = true;
                       EndSheet(g_scheduleedit_dialog);
                   },
                   1, false);
        gui_scheduletab_on_release(page, last, Y(row));
        Pump();
        return opened;
    }
};

TEST_F(ScheduleTabTest, CheckSegmentAllowsTouchingSpansWithinTheDay) {
    Week({{0, 8 * 60, 12 * 60}});
    const struct {
        // skip is the index of a cell left out of the overlap check, as when that cell itself is
        // being edited; -1 leaves none out. With 480-720 loaded, a start of 720 passes and 719
        // fails, so ends are exclusive.
        int start, end, skip, ok;
    } cases[] = {
        {12 * 60, 18 * 60, -1, 1},      // touches the end of 08:00-12:00
        {12 * 60 - 1, 18 * 60, -1, 0},  // overlaps it by a minute
        {6 * 60, 8 * 60, -1, 1},        // touches its start
        {6 * 60, 8 * 60 + 1, -1, 0},
        {7 * 60, 13 * 60, 0, 1},        // the span itself is skipped
        {20 * 60, 1440, -1, 1},         // 24:00 ends the day
        {20 * 60, 1441, -1, 0},         // 24:01 does not exist
        {-1, 60, -1, 0},
        {600, 600, -1, 0},              // empty
        {601, 600, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "-" << c.end);
        EXPECT_EQ(gui_scheduletab_check_segment(c.start, c.end, 0, c.skip), c.ok);
    }
}

TEST_F(ScheduleTabTest, LoadAndSaveKeepTheWeekAndDropEmptySpans) {
    TimeSegment days[7][SCHEDULE_SEGMENTS] = {};
    TimeSegment holiday[SCHEDULE_SEGMENTS] = {};
    // The empty span comes first on purpose: the test then shows that later spans keep their own
    // slots and are not shifted down to fill the gap.
    days[0][0] = TimeSegment{10, 0, 10, 0};   // empty: start equals end
    days[0][1] = TimeSegment{8, 0, 12, 0};
    days[6][7] = TimeSegment{0, 0, 24, 0};
    holiday[2] = TimeSegment{1, 30, 2, 45};
    ScheduleWeek week;
    gui_schedule_week_from_spans(&week, days, holiday);
    EXPECT_EQ(week.seg[0][0].type, 255);
    EXPECT_EQ(week.seg[0][1].type, 0);
    gui_scheduletab_load(&week);
    EXPECT_EQ(g_scheduletab_cells[0][0].type, -1);
    EXPECT_EQ(g_scheduletab_cells[0][1].left, X(8));
    EXPECT_EQ(g_scheduletab_cells[0][1].right, X(12));
    EXPECT_EQ(g_scheduletab_cells[6][7].right, X(24));
    // The holiday row follows the seven days as row 7, so its top is 40 + 7 * 40 = 320.
    EXPECT_EQ(g_scheduletab_cells[7][2].top, kTop + 7 * kPitch);

    ScheduleWeek back{};
    gui_scheduletab_save(&back);
    TimeSegment days2[7][SCHEDULE_SEGMENTS], holiday2[SCHEDULE_SEGMENTS];
    gui_schedule_week_to_spans(&back, days2, holiday2);
    // The comparison below is byte for byte, so the expected value has to take the normalised
    // form; 10:00-10:00 would not match.
    days[0][0] = TimeSegment{0, 0, 0, 0};  // an empty span comes back as 00:00-00:00
    EXPECT_EQ(std::memcmp(days, days2, sizeof days), 0);
    EXPECT_EQ(std::memcmp(holiday, holiday2, sizeof holiday), 0);
}

// Drawing, moving and resizing by the pointer: each case starts from
// Monday 10:00-12:00 and 14:00-16:00.
TEST_F(ScheduleTabTest, PointerDrawsMovesAndResizesWithoutOverlap) {
    // A refused move leaves the last accepted span in place. Drawing from 12:30 takes 13:30, then
    // refuses 15:00 because it would cross 14:00-16:00, and keeps 12:30-13:30. The release at
    // 15:00 lies over the neighbour, so the dialog opens. An edge dragged to 09:00 ends on the
    // segment's inclusive left side and opens it too, while one dragged to 13:00 ends on the
    // exclusive right side and does not. A body move does not open it, even with the pointer still
    // over the segment.
    const struct {
        const char* what;
        bool selectFirst;  // the 10:00 segment clicked (and selected) first
        std::vector<int> xs;
        std::vector<std::string> monday;
        bool opensDialog;  // released over a segment (right edges are exclusive)
    } cases[] = {
        {"draws 06:00-08:00", false, {X(6), X(7), X(8)}, {"10:00-12:00", "14:00-16:00", "06:00-08:00"}, false},
        {"a draw released within 4 pixels vanishes", false, {X(6), X(6, 3)}, {"10:00-12:00", "14:00-16:00"}, false},
        {"a draw that would overlap does nothing", false, {X(9, 58), X(11)}, {"10:00-12:00", "14:00-16:00"}, false},
        {"a draw stops at its neighbour", false, {X(12, 30), X(13, 30), X(15)}, {"10:00-12:00", "14:00-16:00", "12:30-13:30"}, true},
        {"a draw to the row's end ends at 24:00", false, {X(20), X(24)}, {"10:00-12:00", "14:00-16:00", "20:00-24:00"}, false},
        {"a click opens the dialog", false, {X(11)}, {"10:00-12:00", "14:00-16:00"}, true},
        {"the body moves", true, {X(11), X(11, 30), X(12)}, {"11:00-13:00", "14:00-16:00"}, false},
        {"a move into the neighbour is refused", true, {X(11), X(13, 30)}, {"10:00-12:00", "14:00-16:00"}, false},
        {"a move stops where it touches", true, {X(11), X(13), X(14)}, {"12:00-14:00", "14:00-16:00"}, false},
        {"a move past the day's start is refused", true, {X(11), X(0, 30)}, {"10:00-12:00", "14:00-16:00"}, false},
        {"left + 2 takes the start edge", true, {X(10, 2), X(9)}, {"09:00-12:00", "14:00-16:00"}, true},
        {"left + 3 moves the body", true, {X(10, 3), X(9, 3)}, {"09:00-11:00", "14:00-16:00"}, false},
        {"right - 2 takes the end edge", true, {X(12) - 2, X(13)}, {"10:00-13:00", "14:00-16:00"}, false},
        {"right - 1 takes the end edge", true, {X(12) - 1, X(13)}, {"10:00-13:00", "14:00-16:00"}, false},
        {"the end edge stops at the neighbour", true, {X(12) - 1, X(15)}, {"10:00-12:00", "14:00-16:00"}, true},
        {"the start edge cannot pass the end", true, {X(10, 1), X(12, 30)}, {"10:00-12:00", "14:00-16:00"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Week({{0, 600, 720}, {0, 840, 960}});
        // This click also opens the edit dialog, which Drag closes again. The selection survives
        // that, and the next press can then take hold of the segment's body or edges.
        if (c.selectFirst) Drag(0, {X(11)});
        const int xs0 = c.xs.front();
        bool opened = false;
        // Drag takes an initializer_list, which cannot be built from a vector, so each length is
        // spelled out. A case needs one to three positions; a fourth would be ignored.
        switch (c.xs.size()) {
        case 1: opened = Drag(0, {xs0}); break;
        case 2: opened = Drag(0, {xs0, c.xs[1]}); break;
        default: opened = Drag(0, {xs0, c.xs[1], c.xs[2]}); break;
        }
        EXPECT_EQ(Row(0), c.monday);
        EXPECT_EQ(opened, c.opensDialog);
        EXPECT_EQ(g_scheduletab_drag, SCHEDULE_IDLE);
    }
}

TEST_F(ScheduleTabTest, ARowHoldsEightSegmentsAndTheHolidayRowTakesNone) {
    // Seven segments leave one free cell, which the drag from 14:00 to 15:00 fills. The next drag
    // covers free time as well, so only the full row can refuse it.
    Week({{0, 0, 60}, {0, 120, 180}, {0, 240, 300}, {0, 360, 420}, {0, 480, 540}, {0, 600, 660}, {0, 720, 780}});
    Drag(0, {X(14), X(15)});
    EXPECT_EQ(Row(0).size(), 8u);
    EXPECT_FALSE(Drag(0, {X(18), X(19)})) << "a ninth segment is not drawn";
    EXPECT_EQ(Row(0).size(), 8u);
    EXPECT_FALSE(Drag(SCHEDULE_HOLIDAY_ROW, {X(1), X(3)}));
    EXPECT_TRUE(Row(SCHEDULE_HOLIDAY_ROW).empty());
}

TEST_F(ScheduleTabTest, CopyAndClearWorkOnTheCells) {
    Week({{0, 60, 120}, {2, 300, 400}});
    g_scheduletab_cells[0][0].selected = 1;
    gui_scheduletab_copy_rows(HWND_INVALID, 0, 0);
    EXPECT_EQ(Row(2), std::vector<std::string>{"05:00-06:40"}) << "a zero mask changes nothing";
    // Bit n of the mask stands for row n, so 0x7F names rows 0 to 6, the source among them. Row
    // 2's old 05:00-06:40 must be replaced, not added to.
    gui_scheduletab_copy_rows(HWND_INVALID, 0, 0x7F);
    for (int r = 0; r < 7; r++) {
        EXPECT_EQ(Row(r), std::vector<std::string>{"01:00-02:00"}) << r;
        // A copied cell needs the top of its own row, not the source's: in row 3 that is 40 + 120
        // = 160.
        EXPECT_EQ(g_scheduletab_cells[r][0].top, kTop + r * kPitch);
    }
    EXPECT_EQ(g_scheduletab_cells[3][0].selected, 0);
    EXPECT_EQ(g_scheduletab_cells[0][0].selected, 1) << "the source row is left as it was";
    // gui_scheduletab_clear_selected finds its cell through these two indexes.
    g_scheduletab_sel_row = 0, g_scheduletab_sel_seg = 0;
    gui_scheduletab_clear_selected(HWND_INVALID);
    EXPECT_TRUE(Row(0).empty());
    gui_scheduletab_clear_all(HWND_INVALID);
    for (int r = 0; r < SCHEDULE_ROWS; r++) EXPECT_TRUE(Row(r).empty());
}

class ScheduleEditTest : public ScheduleTabTest {
protected:
    static void SetField(HWND dlg, int id, const char* text) {
        mg_SetWindowText(mg_GetDlgItem(dlg, id), text);
        // Reports the edit as the control would, which makes the dialog check the new text. The
        // low 16 bits hold the control's id and the high 16 the notification code; the shift binds
        // tighter than the |.
        mg_SendMessage(dlg, MSG_COMMAND, static_cast<WPARAM>(id | SLEDIT_N_UPDATE << 16), 0);
    }
    static std::string Field(HWND dlg, int id) {
        char text[16] = "";
        mg_GetWindowText(mg_GetDlgItem(dlg, id), text, sizeof text);
        return text;
    }
    static void Command(HWND dlg, int id) {
        // With no notification code in the high half, this is a plain click on the button, its own
        // handle passed as the sender.
        mg_SendMessage(dlg, MSG_COMMAND, static_cast<WPARAM>(id), static_cast<LPARAM>(mg_GetDlgItem(dlg, id)));
    }
    // Types the four fields and presses OK; the text of the box it showed
    // ("" none) and whether the dialog stayed.
    static std::pair<std::string, bool> Ok(const char* sh, const char* sm, const char* eh, const char* em) {
        std::pair<std::string, bool> out{"", false};
        // Registered first and run inside the loop of gui_scheduleedit_open below, so out is
        // filled by the time that call returns.
        Inside([&] {
            const HWND dlg = g_scheduleedit_dialog;
            // Each hour goes in before its minutes, because entering hour 24 resets the minutes to
            // 00 and would wipe a value typed earlier.
            SetField(dlg, SCHEDULEEDIT_START_HOUR, sh);
            SetField(dlg, SCHEDULEEDIT_START_MIN, sm);
            SetField(dlg, SCHEDULEEDIT_END_HOUR, eh);
            SetField(dlg, SCHEDULEEDIT_END_MIN, em);
            // The message box is answered from within the OK command, so this step has to be armed
            // before it. Another window being active is the sign that the box is up.
            InsideWhen([dlg] { return mg_GetActiveWindow() != dlg; },
                       [&] {
                           for (const std::string& t : AnswerActiveBox(IDOK))
                               if (t.size() > 4) out.first = t;
                       },
                       1, false);
            Command(dlg, SCHEDULEEDIT_OK);
            out.second = mg_IsWindow(dlg);
            // A refused span leaves the dialog open, and gui_scheduleedit_open would not return
            // until it is closed.
            if (out.second) EndSheet(dlg);
        });
        gui_scheduleedit_open(Owner(), 600, 400);
        return out;
    }
};

TEST_F(ScheduleEditTest, OkChecksTheSpanAndEditsTheCellToTheMinute) {
    const std::string failed = gui_res_caption("scheduleedit", "settimefailed");
    const std::string overlap = gui_res_caption("scheduleedit", "settimeerr");
    // An empty caption would equal the "" that stands for no box, and the refusal cases could then
    // pass without a message.
    ASSERT_FALSE(failed.empty());
    ASSERT_FALSE(overlap.empty());
    const struct {
        const char *sh, *sm, *eh, *em;
        std::string box;
        const char* monday;  // the edited segment after, first of the row
    } cases[] = {
        {"23", "30", "23", "30", failed, "10:00-12:00"},
        {"13", "00", "12", "00", failed, "10:00-12:00"},
        {"09", "00", "14", "01", overlap, "10:00-12:00"},  // a minute into 14:00-16:00
        {"09", "07", "14", "00", "", "09:07-14:00"},       // touching is allowed
        {"20", "00", "24", "00", "", "20:00-24:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sh << ":" << c.sm << "-" << c.eh << ":" << c.em);
        Week({{0, 600, 720}, {0, 840, 960}});
        g_scheduletab_sel_row = 0, g_scheduletab_sel_seg = 0;
        const auto [box, stayed] = Ok(c.sh, c.sm, c.eh, c.em);
        EXPECT_EQ(box, c.box);
        EXPECT_EQ(stayed, !c.box.empty());
        // The edited segment stays in cell 0 even when it becomes 20:00-24:00, later than its
        // neighbour, so it is still the first of the row.
        EXPECT_EQ(Row(0).front(), c.monday);
        const ScheduleTabCell& cell = g_scheduletab_cells[0][0];
        // The pixel edges must follow the typed times: 09:07 gives 100 + 547 = 647 and 14:00 gives
        // 940.
        EXPECT_EQ(cell.left, kLeft + cell.start_hour * 60 + cell.start_min);
        EXPECT_EQ(cell.right, kLeft + cell.end_hour * 60 + cell.end_min);
    }
    EXPECT_EQ(g_scheduleedit_dialog, HWND_INVALID);
}

TEST_F(ScheduleEditTest, FieldsRefuseHoursAndMinutesOutsideTheClock) {
    Week({{0, 600, 720}});
    Inside([&] {
        const HWND dlg = g_scheduleedit_dialog;
        EXPECT_EQ(Field(dlg, SCHEDULEEDIT_START_HOUR), "10");
        EXPECT_EQ(Field(dlg, SCHEDULEEDIT_END_HOUR), "12");
        EXPECT_FALSE(gui_window_valid(mg_GetDlgItem(dlg, SCHEDULEEDIT_TYPE))) << "no record type in event mode";
        Rect r{};
        mg_GetWindowRect(mg_GetDlgItem(dlg, SCHEDULEEDIT_START_HOUR), &r);
        int y = 0, h = 0;
        gui_res_rect("scheduleedit", "start_hour", nullptr, &y, nullptr, nullptr);
        gui_res_rect("scheduleedit", "rec_type", nullptr, nullptr, nullptr, &h);
        EXPECT_EQ(r.top, y - h) << "the times stand where the type row would be";
        // Minutes of 45 are set first so that the reset shows: 24:00 is the last time of the day,
        // and hour 24 forces them to 00.
        SetField(dlg, SCHEDULEEDIT_START_MIN, "45");
        SetField(dlg, SCHEDULEEDIT_START_HOUR, "24");
        EXPECT_EQ(Field(dlg, SCHEDULEEDIT_START_MIN), "00");
        SetField(dlg, SCHEDULEEDIT_END_HOUR, "25");
        EXPECT_EQ(Field(dlg, SCHEDULEEDIT_END_HOUR), "00");
        SetField(dlg, SCHEDULEEDIT_END_MIN, "75");
        EXPECT_EQ(Field(dlg, SCHEDULEEDIT_END_MIN), "00");
        SetField(dlg, SCHEDULEEDIT_END_MIN, "59");
        EXPECT_EQ(Field(dlg, SCHEDULEEDIT_END_MIN), "59");
        Command(dlg, SCHEDULEEDIT_CANCEL);
    });
    // The step registered above runs during this call, which returns 0 once Cancel has ended the
    // dialog.
    EXPECT_EQ(gui_scheduleedit_open(Owner(), 10, 10), 0);
    EXPECT_EQ(Row(0), std::vector<std::string>{"10:00-12:00"}) << "cancel keeps the segment";
}

TEST_F(ScheduleEditTest, RecordModeChangesTheTypeAndDeleteEmptiesTheCell) {
    Week({{0, 600, 720}});
    // Mode 1 is what gives the dialog its type box. The edited cell is row 0, segment 0, the
    // selection left by SetUp.
    g_scheduletab_mode = 1;
    Inside([&] {
        const HWND dlg = g_scheduleedit_dialog;
        const HWND type = mg_GetDlgItem(dlg, SCHEDULEEDIT_TYPE);
        ASSERT_TRUE(gui_window_valid(type));
        EXPECT_EQ(mg_SendMessage(type, COMBOBOX_GETSELECTED, 0, 0), 0);
        mg_SendMessage(type, COMBOBOX_SETSELECTED, 9, 0);
        Command(dlg, SCHEDULEEDIT_OK);
    });
    gui_scheduleedit_open(Owner(), 10, 10);
    EXPECT_EQ(g_scheduletab_cells[0][0].type, 9);
    // Each registered step serves one opening of the dialog, so the delete needs its own step and
    // a second open.
    Inside([&] { Command(g_scheduleedit_dialog, SCHEDULEEDIT_DELETE); });
    gui_scheduleedit_open(Owner(), 10, 10);
    EXPECT_TRUE(Row(0).empty());
}

TEST_F(ScheduleEditTest, CopyWeekReturnsTheCheckedDaysButNeverTheSourceOrTheHolidays) {
    const struct {
        int source;
        bool all;
        int day;    // a day box clicked after, -1 none
        int button;
        // Bit n is day n. 0x7E is all seven days without day 0, 0x77 lacks day 3, and 0x57 lacks
        // days 3 and 5. Cancel gives 0 whatever was checked.
        uint64_t mask;
    } cases[] = {
        {0, true, -1, COPYWEEK_OK, 0x7E},
        {3, true, -1, COPYWEEK_OK, 0x77},
        {3, true, 5, COPYWEEK_OK, 0x57},  // unchecking a day unchecks "all"
        {0, true, -1, COPYWEEK_CANCEL, 0},
        {2, false, 6, COPYWEEK_OK, 0},    // never checked: clicking toggles it off again below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.source << " button " << c.button);
        bool allAfter = true;
        Inside([&] {
            const HWND dlg = mg_GetActiveWindow();
            const HWND all = mg_GetDlgItem(dlg, COPYWEEK_ALL);
            EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(dlg, COPYWEEK_DAY + c.source)));
            EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(dlg, COPYWEEK_HOLIDAY)));
            if (c.all) {
                // Setting the check only changes the box; the command after it is what lets the
                // dialog react and check the days.
                mg_SendMessage(all, BUTTON_SETCHECK, BST_CHECKED, 0);
                Command(dlg, COPYWEEK_ALL);
            }
            if (c.day >= 0) {
                const HWND box = mg_GetDlgItem(dlg, COPYWEEK_DAY + c.day);
                // The box is set to unchecked, not toggled, so in the last case day 6 stays off
                // and the mask remains 0.
                mg_SendMessage(box, BUTTON_SETCHECK, 0, 0);
                Command(dlg, COPYWEEK_DAY + c.day);
            }
            // Read before the button is pressed, since the dialog and its boxes may be gone
            // afterwards.
            allAfter = mg_SendMessage(all, BUTTON_GETCHECK, 0, 0) == BST_CHECKED;
            Command(dlg, c.button);
        });
        EXPECT_EQ(gui_copyweek_open(Owner(), c.source, 100, 100), c.mask);
        // "All" stays checked only if it was set and no single day was unchecked after it.
        EXPECT_EQ(allAfter, c.all && c.day < 0);
    }
}

}  // namespace
