// The alarm and exception list: opened from the top bar's alarm button with
// its three tabs (empty: the device has no read of its alarm records), its
// "set" button leading to the event selection, and the texts a record
// becomes in a row and in the top bar's one-line text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/events/eventset_dialog.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/liveview/alarm_list.h"
#include "app_services.h"
#include "backend/device_ability.h"
#include "dialog.h"
#include "gal.h"
#include "listview.h"
#include "liveview/live_view_support.h"
#include "outputs.h"
#include "resource.h"
#include "support/gui_window_support.h"

namespace {

// Checks the alarm list from three sides: as a dialog opened through the top bar, as text made
// from single records, and as rows in a list view. The dialog test drives the real windows, so its
// checks run in a callback inside the dialog's own modal loop. The text and row tests call the
// formatting functions directly with records built by the fixture. They change shared settings
// such as the date order, language and device flags, which the fixture puts back after each test.
class AlarmListTest : public LiveViewSuite {
protected:
    // Runs even when an ASSERT has cut a test short, so the tests need no cleanup of their own for
    // these globals. They are put back before the base class tears down its part.
    void TearDown() override {
        g_date_format = 0;
        SystemInfo.language = language_;
        g_device_ability->storage_flags = storage_;
        g_device_ability->nic_count = nics_;
        std::memset(g_eventset_flags, 0, sizeof g_eventset_flags);
        LiveViewSuite::TearDown();
    }
    // These are initialised when the fixture object is built, before the test body runs, so they
    // hold the values from before any change. GoogleTest builds a new fixture for each test.
    const int language_ = SystemInfo.language;
    const uint32_t storage_ = g_device_ability->storage_flags;
    const uint8_t nics_ = g_device_ability->nic_count;

    // Returns a std::string so that EXPECT_EQ against a char array compares the characters, not
    // two addresses.
    static std::string Caption(const char* key) { return gui_res_caption("warnlistwin", key); }
    static AlarmRecord Record(int type, int32_t detail, const char* text = "") {
        AlarmRecord r{};
        r.type = type;
        r.detail = detail;
        r.time = 1488362709;  // 2017-03-01 10:05:09 UTC
        // Text longer than the field is cut and still ends in a null.
        std::snprintf(r.text, sizeof r.text, "%s", text);
        return r;
    }
    static std::string Detail(const AlarmRecord& r) {
        char out[WARNLIST_TEXT_SIZE];
        gui_warnlist_detail_text(&r, out);
        return out;
    }
};

TEST_F(AlarmListTest, OpensFromTheTopBarWithThreeTabsAndLeadsToTheEventSelection) {
    InAllWindow([] {
        // Without this flag a dialog that never opened would pass, since the checks in the
        // callback would not have run.
        bool inside = false;
        // Has to be set up before the command below is sent: the callback runs while that send is
        // still waiting for the dialog to close.
        Inside([&] {
            const HWND dialog = mg_GetActiveWindow();
            inside = true;
            EXPECT_STREQ(GetWindowCaption(dialog), Caption("warnlistwin_win").c_str());
            // The dialog stands at its layout rectangle, not centred.
            int x = 0, y = 0, w = 0, h = 0;
            ASSERT_TRUE(gui_res_rect("warnlistwin", "warnlistwin_win", &x, &y, &w, &h));
            Rect placed{};
            mg_GetWindowRect(dialog, &placed);
            EXPECT_EQ(placed.left, x);
            EXPECT_EQ(placed.top, y);
            EXPECT_EQ(placed.right - placed.left, w);
            EXPECT_EQ(placed.bottom - placed.top, h);
            const HWND sheet = mg_GetDlgItem(dialog, WARNLIST_SHEET);
            ASSERT_EQ(mg_SendMessage(sheet, PROPSHEET_GETPAGECOUNT, 0, 0), WARNLIST_KINDS);
            const char* tabs[] = {"warnlistwin_tab_exception", "warnlistwin_tab_normal", "warnlistwin_tab_smart"};
            for (int kind = 0; kind < WARNLIST_KINDS; kind++) {
                SCOPED_TRACE(kind);
                // The tab is activated first because the next message returns whichever page is
                // active. Control ids step by two per tab, so tab 2 has its list at WARNLIST_LIST
                // + 4 and its button at WARNLIST_SET + 4.
                mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(kind), 0);
                const auto page = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETACTIVEPAGE, 0, 0));
                char title[64] = "";
                mg_SendMessage(sheet, PROPSHEET_GETTITLE, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(title));
                EXPECT_EQ(title, Caption(tabs[kind]));
                const HWND list = mg_GetDlgItem(page, WARNLIST_LIST + 2 * kind);
                EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETCOLUMNCOUNT, 0, 0), 3);
                EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 0);
                // "set" opens the event selection for this output, which
                // starts it afresh.
                g_eventset_pending[g_CurOutput] = 5;
                // The condition waits until another window is active, so EndSheet closes the event
                // selection and not the alarm list beneath it.
                InsideWhen([dialog] { return mg_GetActiveWindow() != dialog; },
                           [] { EndSheet(mg_GetActiveWindow()); });
                mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(WARNLIST_SET + 2 * kind), 0);
                EXPECT_EQ(g_eventset_pending[g_CurOutput], 0);
            }
            // The dialog is white in the margins round its sheet.
            Rect client{};
            mg_GetClientRect(dialog, &client);
            const Point margins[] = {{100, client.bottom - 3}, {client.right - 5, 60}, {3, 3}};
            for (Point p : margins) {
                // The points are in client coordinates, while ScreenAt reads the screen.
                mg_ClientToScreen(dialog, &p.x, &p.y);
                uint8_t r, g, b;
                GalPixel2RGB(g_ScreenSurface->format, ScreenAt(p.x, p.y), &r, &g, &b);
                // The AND is 255 only if all three parts are: 255, 255 and 254 would give 254.
                EXPECT_EQ(r & g & b, 255) << p.x << "," << p.y;
            }
            mg_SendMessage(dialog, MSG_CLOSE, 0, 0);
        });
        mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, TOPBAR_WARN_BUTTON, 0);
        EXPECT_TRUE(inside);
        // Level 0 shows that the dialog's modal loop has been left.
        EXPECT_EQ(g_modal_level[0], 0);
    });
}

TEST_F(AlarmListTest, TimesFollowTheDateOrder) {
    // Indexed by g_date_format. Day 1 and month 3 differ, so a swapped order shows up.
    const char* expected[] = {"2017-03-01 10:05:09", "03-01-2017 10:05:09", "01-03-2017 10:05:09"};
    for (int format = 0; format < 3; format++) {
        g_date_format = static_cast<uint8_t>(format);
        char out[WARNLIST_TEXT_SIZE];
        gui_warnlist_time_text(1488362709, out);
        EXPECT_STREQ(out, expected[format]) << format;
    }
}

TEST_F(AlarmListTest, EventsAndDetailsByType) {
    // Sets a known start: event 12 is checked first with bit 0x80 clear, then with it set.
    g_device_ability->storage_flags &= ~0x80u;
    g_device_ability->nic_count = 2;
    SystemInfo.language = 1;
    char local3[WARNLIST_TEXT_SIZE];
    // Type 9 is expected to give this name whatever its wording, and to drop the record's own
    // text.
    gui_alarmio_name(0, 3, local3, sizeof local3);
    // Type 1 counts its detail from zero, so 0 reads "1", while -1 gives no text; type 7 shows its
    // 5 unchanged as "D5". A record's text follows after two spaces. The degree literal is split
    // before the C because C is a hex digit and would otherwise be read as part of the \xB0
    // escape.
    const struct {
        AlarmRecord record;
        std::string detail;
    } cases[] = {
        {Record(0, 3), "4"},
        {Record(1, -1), ""},
        {Record(1, 0, "bay"), "1  bay"},
        {Record(2, 5), gui_res_caption("warnlistwin", "netbroken_info") + std::string("1 ")},
        {Record(7, 5, "gone"), "D5  gone"},
        {Record(9, 3, "ignored"), local3},
        {Record(16, 45, "hot"), "45\xC2\xB0" "C  hot"},
        {Record(42, 0, "ignored"), Caption("exboard_info")},
        {Record(3, 0, "own words"), "own words"},
    };
    for (const auto& c : cases) EXPECT_EQ(Detail(c.record), c.detail) << c.record.type;
    // In language 0 the unit comes from the resources instead of the fixed degree sign.
    SystemInfo.language = 0;
    EXPECT_EQ(Detail(Record(16, 45)), "45" + std::string(gui_res_caption("commons", "temp_unit")));

    char event[WARNLIST_TEXT_SIZE];
    gui_warnlist_event_caption(12, event);
    EXPECT_EQ(event, Caption("event_record_except_nopic"));
    g_device_ability->storage_flags |= 0x80u;
    gui_warnlist_event_caption(12, event);
    EXPECT_EQ(event, Caption("event_record_except"));
    gui_warnlist_event_caption(11, event);
    EXPECT_EQ(event, Caption("event_motion"));
    char unknown[WARNLIST_TEXT_SIZE];
    // A type without a caption falls back to this text. Both sides are char arrays, so the
    // comparison below has to be EXPECT_STREQ.
    gui_option_unknown_text(99, unknown, sizeof unknown);
    gui_warnlist_event_caption(99, event);
    EXPECT_STREQ(event, unknown);

    // The top bar's one line: time and event.
    char line[WARNLIST_TEXT_SIZE] = "untouched";
    const AlarmRecord motion = Record(11, 1);
    gui_warnlist_format_event(&motion, line);
    EXPECT_EQ(line, "2017-03-01 10:05:09 " + Caption("event_motion"));
    // A null record leaves the buffer alone, so the line from the call before must still be there.
    gui_warnlist_format_event(nullptr, line);
    EXPECT_EQ(line, "2017-03-01 10:05:09 " + Caption("event_motion"));
}

// Rows carry the three texts; the event types switched off in the event
// selection are left out.
TEST_F(AlarmListTest, RowsLeaveOutTheEventTypesSwitchedOff) {
    const HWND list = mg_CreateWindowEx("ListView", "", 0x48084011u, 0, 4096, 0, 0, 1000, 400, Owner(), 0);
    ASSERT_NE(list, HWND_INVALID);
    // The list is created bare, without the dialog, so the test adds the three columns that the
    // rows fill.
    for (int c = 0; c < 3; c++) {
        ListViewColumnInfo column{};
        column.nCols = c;
        column.width = 200;
        column.pszHeadText = const_cast<char*>("");
        mg_SendMessage(list, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    }
    const AlarmRecord records[] = {Record(11, 2, "door"), Record(0, 0), Record(11, 3)};
    // With this set, the type 0 record in the middle is dropped and the two type 11 records keep
    // their order.
    g_eventset_flags[0] = 1;
    gui_warnlist_fill_rows(g_CurOutput, list, records, 3);
    ASSERT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 2);
    const std::string expected[2][3] = {{"2017-03-01 10:05:09", Caption("event_motion"), "D2  door"},
                                         {"2017-03-01 10:05:09", Caption("event_motion"), "D3"}};
    for (int row = 0; row < 2; row++)
        for (int c = 0; c < 3; c++) {
            // Cleared for each cell, so text from the cell before cannot pass for this one's.
            char text[WARNLIST_TEXT_SIZE] = "";
            ListViewSubItemInfo cell{};
            cell.nItem = row;
            cell.subItem = c;
            cell.pszText = text;
            cell.nTextMax = sizeof text;
            mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, 0, reinterpret_cast<LPARAM>(&cell));
            EXPECT_EQ(text, expected[row][c]) << row << "," << c;
        }
    // The device lists no records of its own.
    gui_warnlist_fill(g_CurOutput, list, 0);
    // Two rows stood here before the call, so 0 also shows that filling removes the old ones.
    EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 0);
    mg_DestroyWindow(list);
}

}  // namespace
