// The playback page: its bars by play mode, showing and hiding, the result
// hints, and the side bar's channels and calendar that start and stop
// playback.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/kit/app_messages.h"
#include "app/kit/channel_set.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_page.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_sidebar_multi.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_windows.h"
#include "crt_time.h"
#include "edit.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "month_calendar.h"
#include "playback/playback_gui_support.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using Chans = std::vector<int32_t>;

// The helpers keep no window handles: each looks its sheet, list or calendar up from the page it
// is given, so they read the state as it is at the moment of the call. Channel numbers in Chans
// count from 1, while list rows, flag arrays and bit masks count from 0, so row 2 is channel 3
// while the list is unfiltered and complete.
class PlaybackPageTest : public PlaybackGuiSuite {
protected:
    // A missing sheet counts as not shown, so callers may ask for an id that has no window.
    static bool Shown(HWND page, int id) {
        const HWND sheet = gui_playback_sheet(page, id);
        // Its own visible bit: while the page is hidden its sheets are too.
        return sheet != HWND_INVALID && (GetWindowStyle(sheet) & STYLE_VISIBLE);
    }
    // Walks the sheet ids from PLAYBACK_SIDEBAR to PLAYBACK_TOOLBAR_MOTION, so the result comes
    // out in ascending id order and an expected list must be written in that order too. A sheet
    // whose id lies outside that range would go unnoticed.
    static std::vector<int> VisibleSheets(HWND page) {
        std::vector<int> out;
        for (int id = PLAYBACK_SIDEBAR; id <= PLAYBACK_TOOLBAR_MOTION; id++)
            if (Shown(page, id)) out.push_back(id);
        return out;
    }
    // The call fills the buffer and returns how many entries it used; only those are copied. The
    // buffer holds 16, the number of rows in the full list.
    static Chans Checked(HWND page) {
        int32_t out[16] = {};
        const int n = gui_playback_sidebar_chan_get_checked(gui_playback_bar(page, PLAYBACK_SIDEBAR), out);
        return Chans(out, out + n);
    }
    // Reads the request built last. It stays there when no new one is built, so an unchanged
    // result after a click shows that the click started nothing.
    static Chans Requested() {
        const PlayStartRequest* r = gui_playback_built_request();
        return Chans(r->channels, r->channels + r->channel_count);
    }
    // Sets the calendar's date without playing the part of a user's click; a test that wants the
    // reaction to a chosen day calls the notification itself. A missing calendar ends only this
    // helper, since a fatal assertion returns from the function it stands in, and the calling test
    // goes on.
    static void ShowDay(HWND page, int year, int month, int day) {
        const HWND sidebar = gui_playback_bar(page, PLAYBACK_SIDEBAR);
        // The calendar is two levels down: the date section is a property sheet, and its page 0 is
        // the parent of the calendar control.
        const HWND calendar = gui_sheet_ctrl(
            static_cast<HWND>(mg_SendMessage(gui_sheet_ctrl(sidebar, SIDEBAR_TAB_TIME), PROPSHEET_GETPAGE, 0, 0)),
            SIDEBAR_CALENDAR);
        ASSERT_NE(calendar, HWND_INVALID);
        MonthCalDate date{};
        date.year = year, date.month = month, date.day = day;
        mg_SendMessage(calendar, MONTHCAL_SETDATE, 0, reinterpret_cast<LPARAM>(&date));
    }
    static int64_t LocalMidnight(int year, int month, int day) {
        // The zeroed struct gives 00:00:00. Years count from 1900 and months from 0, so 2024, 5,
        // 14 becomes 124, 4, 14. A tm_isdst of -1 lets the runtime work out whether summer time
        // applies on that day; 0 could put the result an hour off.
        struct tm t {};
        t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day, t.tm_isdst = -1;
        return _mktime64(&t);
    }
    static int Rows(HWND list) { return static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0)); }
};

TEST_F(PlaybackPageTest, TheBarsFollowThePlayModeAndHidingGivesBackWhatShowingTook) {
    OnPlaybackPage([&](HWND page) {
        EXPECT_EQ(VisibleSheets(page), (std::vector<int>{PLAYBACK_SIDEBAR, PLAYBACK_BTBAR}));
        // Showing the page lowers the level by one and hiding it must raise it by one again, so a
        // second show without a hide would appear as -2.
        EXPECT_EQ(g_modal_level[0], -1);
        EXPECT_GT(g_playback_state.map_a.length, 0);
        // Into the multi-channel mode and through the normal one to the file mode.
        gui_playback_sidebar_switch(PLAY_MODE_NORMAL, PLAY_MODE_MULTI, page);
        gui_playback_btbar_switch(PLAY_MODE_NORMAL, PLAY_MODE_MULTI, page);
        // The test sets the mode itself once both bars have switched, so that the hide below
        // begins in the multi-channel mode and has something to reset.
        g_play_mode = PLAY_MODE_MULTI;
        EXPECT_EQ(VisibleSheets(page), (std::vector<int>{PLAYBACK_SIDEBAR_MULTI, PLAYBACK_BTBAR_MULTI}));
        // Hidden in mode 1: the default bars come back, mode 0, the maps go,
        // and the thumbnail bar loses its hide effects (its show effect stays).
        const HWND thumbs = gui_playback_sheet(page, PLAYBACK_THUMBBAR);
        // Two groups of bits are set: 0x00230000 and 0x4. Hiding the page must clear the first
        // group and leave the second, hence the 0x4 expected below.
        SetWindowEffectFlags(thumbs, 0x00230004u);
        PressTopBarPage(0);
        Pump();
        EXPECT_EQ(GetWindowEffectFlags(thumbs), 0x4u);
        // Takes away the bit set for this test before the page is shown again.
        SetWindowEffectFlags(thumbs, 0);
        EXPECT_EQ(VisibleSheets(page), (std::vector<int>{PLAYBACK_SIDEBAR, PLAYBACK_BTBAR}));
        EXPECT_EQ(g_play_mode, PLAY_MODE_NORMAL);
        EXPECT_EQ(g_playback_page_hwnd, HWND_INVALID);
        EXPECT_EQ(g_playback_state.map_a.buffer, nullptr);
        EXPECT_EQ(g_modal_level[0], 0);
        // Shown again: one level down, once.
        PressTopBarPage(1);
        Pump();
        EXPECT_EQ(g_modal_level[0], -1);
        // The same handle comes back: the page window is kept while hidden and not created anew.
        EXPECT_EQ(g_playback_page_hwnd, page);
    });
    // Checked after OnPlaybackPage has returned, so leaving the page for the last time must also
    // give the level back.
    EXPECT_EQ(g_modal_level[0], 0);
}

TEST_F(PlaybackPageTest, EachResultShowsItsTextOverItsWindow) {
    OnPlaybackPage([&](HWND page) {
        // The first six codes have texts of their own. The last two have none and fall through to
        // the general text with the code in hex. Negative codes are cast to 32 bits, which is why
        // -1 reads 0xffffffff.
        const struct {
            uint32_t code;
            const char* text;
        } cases[] = {
            {PLAYBACK_CODE_EXIT_FULLSCR, "Right click again to leave full screen."},
            {PLAYBACK_CODE_OVER, "Playback has ended."},
            {0x84710006u, "No record found."},
            {0x84710011u, "Not enough decoding resources."},
            {static_cast<uint32_t>(-50), "Select an item first."},
            {static_cast<uint32_t>(-31), "No USB device is connected."},
            {static_cast<uint32_t>(-1), "Playback failed (0xffffffff)"},
            {0x12345u, "Playback failed (0x12345)"},
        };
        for (const auto& c : cases) {
            // The second parameter says where and how long: the window number in the upper 16
            // bits, the ticks in the lower 16. The placement constant yields 30 ticks here.
            mg_SendMessage(page, MSG_PLAYBACK_RESULT, c.code, PLAYBACK_RESULT_PLACEMENT);
            EXPECT_EQ(HintText(), c.text) << std::hex << c.code;
            EXPECT_EQ(g_hintbox_ticks, 30);
        }
        // Over window 3 of four, for 12 ticks: centred in that window.
        Playing();
        // Picks the four-window layout, so that window 3 exists and has a rectangle different from
        // the whole video area.
        Command(gui_playback_bar(page, PLAYBACK_BTBAR), BTBAR_SCREENS_ITEM + 4);
        // 3 << 16 | 12 is 196608 + 12 = 196620: window 3, 12 ticks. The shift binds tighter than
        // the or.
        mg_SendMessage(page, MSG_PLAYBACK_RESULT, PLAYBACK_CODE_OVER, 3 << 16 | 12);
        Rect window{}, hint{};
        gui_playback_window_rect(&window, 3, page);
        // The window's rectangle is relative to the page and the hint's to the screen, so both
        // corners are converted before the centres are compared.
        mg_ClientToScreen(page, &window.left, &window.top);
        mg_ClientToScreen(page, &window.right, &window.bottom);
        mg_GetWindowRect(g_hintbox_hwnd, &hint);
        // Halving whole pixels can round the two centres differently, so one pixel of difference
        // is allowed.
        EXPECT_NEAR((hint.left + hint.right) / 2, (window.left + window.right) / 2, 1);
        EXPECT_NEAR((hint.top + hint.bottom) / 2, (window.top + window.bottom) / 2, 1);
        EXPECT_EQ(g_hintbox_ticks, 12);
        // The full-screen timer's expiry closes the hint and ends the timer.
        mg_SetTimer(page, PLAYBACK_TIMER_FULLSCR, 30);
        mg_SendMessage(page, MSG_TIMER, PLAYBACK_TIMER_FULLSCR, 0);
        Pump();
        EXPECT_EQ(g_hintbox_hwnd, HWND_INVALID);
        EXPECT_FALSE(IsTimerInstalled(page, PLAYBACK_TIMER_FULLSCR));
    });
}

TEST_F(PlaybackPageTest, ShowingThePageStartsTheLiveViewsFourChannels) {
    // The back end and its records must be in place before the page opens, because showing the
    // page is what reads the layout.
    FixtureBackend backend;
    // The live view's four-window layout shows channels 5, 2, none and 7.
    backend.records().preview.layout[1][0] = 4;
    backend.records().preview.layout[1][1] = 1;
    backend.records().preview.layout[1][2] = 0xFF;
    backend.records().preview.layout[1][3] = 6;
    OnPlaybackPage([&](HWND page) {
        // The request keeps the window order, and the empty third window comes out as channel 1.
        // The check boxes hold the same four channels in list order.
        EXPECT_EQ(Requested(), (Chans{5, 2, 1, 7}));
        EXPECT_EQ(Checked(page), (Chans{1, 2, 5, 7}));
        // No back end starts a normal playback: the start reports it.
        EXPECT_EQ(HintText(), "Playback failed (0xffffffff)");
        EXPECT_EQ(g_playback_state.play_state, PLAY_STATE_STOPPED);
    });
}

TEST_F(PlaybackPageTest, CheckingChannelsStartsTheirPlaybackAndTheLastUncheckStopsIt) {
    FixtureBackend backend;
    OnPlaybackPage([&](HWND page) {
        const HWND list = ChannelList(page);
        const HWND sidebar = gui_playback_bar(page, PLAYBACK_SIDEBAR);
        const int32_t none[16] = {};
        // Showing the page may already have checked channels. An array of zeros names no channel,
        // so this clears every box and the first click below starts from nothing.
        gui_playback_sidebar_chan_set_checks(sidebar, none);
        // The day must be set before the click, since the request takes its start time from the
        // calendar.
        ShowDay(page, 2024, 5, 14);
        // Row 2 is channel 3, so the request lists 3 while its flag array is set at index 2.
        ClickCheckBox(list, 2);
        const PlayStartRequest* r = gui_playback_built_request();
        EXPECT_EQ(Requested(), (Chans{3}));
        EXPECT_EQ(r->play_type, PLAY_TYPE_NORMAL);
        EXPECT_EQ(r->given_count, 1);
        EXPECT_EQ(r->body.windows.channel_flags[2], 1);
        EXPECT_EQ(r->body.windows.times.normal.start, LocalMidnight(2024, 5, 14));
        EXPECT_EQ(r->body.windows.times.normal.option, 1);
        EXPECT_EQ(r->body.windows.times.normal.record_type, PLAY_RECORD_NORMAL);
        Rect area{};
        gui_playback_video_area_rect(page, &area);
        mg_ClientToScreen(page, &area.left, &area.top);
        mg_ClientToScreen(page, &area.right, &area.bottom);
        // The target is left, top, width and height in screen coordinates, whereas the area is
        // given as two corners relative to the page; hence the conversion and the subtractions.
        EXPECT_EQ((std::array<int32_t, 4>{r->target[0], r->target[1], r->target[2], r->target[3]}),
                  (std::array<int32_t, 4>{area.left, area.top, area.right - area.left, area.bottom - area.top}));
        EXPECT_EQ(r->output, g_CurOutput.load());
        // Stopped after that (nothing starts here), the next check restarts
        // with both, in list order.
        ClickCheckBox(list, 0);
        EXPECT_EQ(Requested(), (Chans{1, 3}));
        // While playing, a further check only asks for the channels' spans.
        Playing();
        ClickCheckBox(list, 5);
        // Still the request of the earlier click: channel 6 is checked but no new start was built
        // for it.
        EXPECT_EQ(Requested(), (Chans{1, 3}));
        EXPECT_EQ(HintText(), "Playback failed (0xffffffff)");
        EXPECT_EQ(Checked(page), (Chans{1, 3, 6}));
        // Unchecking the last one stops playback.
        ClickCheckBox(list, 0);
        ClickCheckBox(list, 5);
        // Window 0's channel and the speed are given values that differ from the stopped state, so
        // the checks below can tell a real reset from values that were already there.
        g_playback_state.window_chans[0] = 3;
        g_playback_state.speed_index = PLAY_SPEED_NONE;
        ClickCheckBox(list, 2);
        EXPECT_EQ(Checked(page), Chans{});
        EXPECT_EQ(g_playback_state.play_state, PLAY_STATE_STOPPED);
        EXPECT_EQ(g_playback_state.window_chans[0], 0);
        EXPECT_EQ(g_playback_state.speed_index, PLAY_SPEED_1X);
        const HWND bar = gui_playback_bar(page, PLAYBACK_BTBAR);
        // Play and pause are a pair of buttons of which one shows; stopping must bring play back.
        EXPECT_TRUE(mg_IsWindowVisible(Ctrl(bar, BTBAR_PLAY)));
        EXPECT_FALSE(mg_IsWindowVisible(Ctrl(bar, BTBAR_PAUSE)));
    });
}

TEST_F(PlaybackPageTest, TheFilterIsACaseSensitivePartOfTheNameAndKeepsThePlayingChecks) {
    OnPlaybackPage([&](HWND page) {
        const HWND list = ChannelList(page);
        const HWND chanPage = mg_GetParent(list);
        const HWND edit = Ctrl(chanPage, SIDEBAR_CHAN_SEARCH);
        // Makes channel 12 the one in window 0. Each refill must check its row again from this
        // state, since filling the list makes the rows anew.
        g_playback_state.window_chans[0] = 12;
        const struct {
            const char* filter;
            int rows;
        } cases[] = {{"Camera 1", 8}, {"camera", 0}, {"IPCamera 16", 1}, {"", 16}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.filter);
            mg_SetWindowText(edit, c.filter);
            // The text is set from code, so the edit's update notification is sent explicitly to
            // make the page refilter.
            Command(chanPage, SIDEBAR_CHAN_SEARCH, SLEDIT_N_UPDATE);
            EXPECT_EQ(Rows(list), c.rows);
            // Only the two long results contain channel 12's row; with the others there is no row
            // to carry its check.
            if (c.rows >= 8) {
                EXPECT_EQ(Checked(page), Chans{12});
            }
        }
        // Each fill of the side bar's list says so on standard output; the
        // multi-channel list's fill does not.
        const std::string line = "*************gui_playback_sidebar_channel_list_chan*************\n";
        // Capture begins after the loop, so its four fills are not counted and exactly one line is
        // expected from the two refills below.
        testing::internal::CaptureStdout();
        Command(chanPage, SIDEBAR_CHAN_SEARCH, SLEDIT_N_UPDATE);
        gui_playback_sidebar_multi_chan_refill(
            gui_playback_sidebar_multi_chan_page(gui_playback_bar(page, PLAYBACK_SIDEBAR_MULTI)), g_CurOutput);
        const std::string out = testing::internal::GetCapturedStdout();
        const size_t at = out.find(line);
        EXPECT_NE(at, std::string::npos);
        // Searching on from one past the first hit proves there is no second. Had the first search
        // failed, npos + 1 would wrap to 0 and this check would still pass, so the one above it is
        // needed.
        EXPECT_EQ(out.find(line, at + 1), std::string::npos);
    });
}

// Typed through the edit as a user's keys are; the edit's change then
// refilters the list from its text.
TEST_F(PlaybackPageTest, TheFilterTakesNoMoreThanItsBufferHolds) {
    OnPlaybackPage([&](HWND page) {
        const HWND list = ChannelList(page);
        const HWND chanPage = mg_GetParent(list);
        const HWND edit = Ctrl(chanPage, SIDEBAR_CHAN_SEARCH);
        // 10 characters and 30 more make 40 keys, of which the edit keeps 31; with the closing
        // zero byte that is 32. No channel name contains so long a text, so the list ends up
        // empty.
        const std::string typed = "IPCamera 1" + std::string(30, '6');
        for (char c : typed) mg_SendMessage(edit, MSG_KEYCHAR, static_cast<unsigned char>(c), 0);
        EXPECT_EQ(mg_SendMessage(edit, MSG_GETTEXTLENGTH, 0, 0), 31);
        Command(chanPage, SIDEBAR_CHAN_SEARCH, SLEDIT_N_UPDATE);
        EXPECT_EQ(Rows(list), 0);
    });
}

TEST_F(PlaybackPageTest, AUserWithoutAChannelSeesNoRowForIt) {
    FixtureBackend backend;
    // Clears bit 2, which is channel 3. This and the login are set before the page opens, so that
    // its first fill of the list already leaves the row out.
    big_bit_umask(&backend.records().dev_channels, 2);
    g_login_user[0] = 1;
    OnPlaybackPage([&](HWND page) {
        const HWND list = ChannelList(page);
        EXPECT_EQ(Rows(list), 15);
        // Row 2 now holds channel 4: checks still go by channel.
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMNUMBER, 2, 0), 3);
        // The array lists channel numbers, not flags per row; the zeros after the 4 name no
        // channel.
        const int32_t four[16] = {4};
        gui_playback_sidebar_chan_set_checks(gui_playback_bar(page, PLAYBACK_SIDEBAR), four);
        EXPECT_EQ(Checked(page), Chans{4});
    });
}

TEST_F(PlaybackPageTest, AChosenDayRestartsWhenStoppedAndTellsOfNoRecordWhenPlaying) {
    OnPlaybackPage([&](HWND page) {
        const HWND sidebar = gui_playback_bar(page, PLAYBACK_SIDEBAR);
        const HWND calendar = gui_sheet_ctrl(
            static_cast<HWND>(mg_SendMessage(gui_sheet_ctrl(sidebar, SIDEBAR_TAB_TIME), PROPSHEET_GETPAGE, 0, 0)),
            SIDEBAR_CALENDAR);
        ShowDay(page, 2024, 3, 2);
        // Setting a callback returns the one before it, so the calendar's handler is fetched by
        // swapping in null and is put back at once. The test can then call it as a user's choice
        // of a day would.
        NOTIFPROC notify = SetNotificationCallback(calendar, nullptr);
        SetNotificationCallback(calendar, notify);
        ASSERT_TRUE(notify);
        notify(calendar, SIDEBAR_CALENDAR, MCN_DAYCHOSEN, 0);
        Pump();
        // Playback was stopped, so the choice built a new request starting at midnight of the
        // chosen day.
        EXPECT_EQ(gui_playback_built_request()->body.windows.times.normal.start, LocalMidnight(2024, 3, 2));
        Playing();
        notify(calendar, SIDEBAR_CALENDAR, MCN_DAYCHOSEN, 0);
        Pump();
        EXPECT_EQ(HintText(), "No record found.");
        // A month change marks no day: nothing records here.
        notify(calendar, SIDEBAR_CALENDAR, MCN_MONTHMOVED, 0);
        for (int day = 1; day <= 31; day++)
            EXPECT_EQ(mg_SendMessage(calendar, MONTHCAL_GETDAYMARK, static_cast<WPARAM>(3 << 16 | day), 0), 0) << day;
    });
}

TEST_F(PlaybackPageTest, SectionsCollapseAndTheChannelListGrowsBack) {
    OnPlaybackPage([&](HWND page) {
        const HWND sidebar = gui_playback_bar(page, PLAYBACK_SIDEBAR);
        auto rect = [&](int id) {
            Rect r{};
            mg_GetWindowRect(gui_sheet_ctrl(sidebar, id), &r);
            return r;
        };
        // The height before anything is folded is the baseline for both the grown and the restored
        // list.
        const Rect listBefore = [&] {
            Rect r{};
            mg_GetWindowRect(ChannelList(page), &r);
            return r;
        }();
        const Rect timeTitle = rect(SIDEBAR_TITLE_TIME);
        // A click on a section's title toggles it: this one folds the channels, and the same
        // command further down opens them again.
        Command(sidebar, SIDEBAR_TITLE_CHANNEL);
        EXPECT_FALSE(mg_IsWindowVisible(gui_sheet_ctrl(sidebar, SIDEBAR_TAB_CHANNEL)));
        // With the channels folded, the date's title moves up against the channel title and its
        // section follows directly below, leaving no gap.
        EXPECT_EQ(rect(SIDEBAR_TITLE_TIME).top, rect(SIDEBAR_TITLE_CHANNEL).bottom);
        EXPECT_EQ(rect(SIDEBAR_TAB_TIME).top, rect(SIDEBAR_TITLE_TIME).bottom);
        // Closing the date too, then opening the channels: the list takes
        // the room down to the date's caption above the split line.
        Command(sidebar, SIDEBAR_TITLE_TIME);
        Command(sidebar, SIDEBAR_TITLE_CHANNEL);
        // How far the date's title has moved down from its first place. The list must have gained
        // exactly these pixels, so none are lost or overlapped.
        const int grown = rect(SIDEBAR_TITLE_TIME).top - timeTitle.top;
        EXPECT_EQ(rect(SIDEBAR_TITLE_TIME).bottom, rect(SIDEBAR_SPLITLINE).top);
        Rect listAfter{};
        mg_GetWindowRect(ChannelList(page), &listAfter);
        EXPECT_EQ(listAfter.bottom - listAfter.top, listBefore.bottom - listBefore.top + grown);
        // And back as it was.
        Command(sidebar, SIDEBAR_TITLE_TIME);
        EXPECT_EQ(rect(SIDEBAR_TITLE_TIME).top, timeTitle.top);
        mg_GetWindowRect(ChannelList(page), &listAfter);
        EXPECT_EQ(listAfter.bottom - listAfter.top, listBefore.bottom - listBefore.top);
    });
}

// On the small screen the month leaves the channels too little room for a
// list with its scroll bars (a window holds them whole, whatever its
// layout asks): the sections take turns, and the list that opens reaches
// its page's bottom, never past it.
TEST_F(PlaybackPageTest, OnTheSmallScreenTheChannelsAndTheDateTakeTurns) {
    // The screen is chosen before the page opens, so that the page is laid out for it.
    UseScreenOf(g_AuxOutput);
    OnPlaybackPage([&](HWND page) {
        const HWND sidebar = gui_playback_bar(page, PLAYBACK_SIDEBAR);
        const auto open = [&](int tab) { return (GetWindowStyle(gui_sheet_ctrl(sidebar, tab)) & STYLE_VISIBLE) != 0; };
        // The list's rectangle is relative to its parent, whose client rectangle starts at 0, so
        // the two bottoms can be compared without conversion.
        const auto listFitsItsPage = [&] {
            const HWND list = ChannelList(page);
            Rect r{}, room{};
            mg_GetWindowRect(list, &r);
            mg_GetClientRect(mg_GetParent(list), &room);
            EXPECT_EQ(r.bottom, room.bottom);
        };
        // It opens on the channels, their list with the room of both.
        EXPECT_TRUE(open(SIDEBAR_TAB_CHANNEL));
        EXPECT_FALSE(open(SIDEBAR_TAB_TIME));
        listFitsItsPage();
        // Opening the date must fold the channels by itself; no click on their title comes first.
        Command(sidebar, SIDEBAR_TITLE_TIME);
        EXPECT_FALSE(open(SIDEBAR_TAB_CHANNEL));
        EXPECT_TRUE(open(SIDEBAR_TAB_TIME));
        Rect title{}, calendar{};
        mg_GetWindowRect(gui_sheet_ctrl(sidebar, SIDEBAR_TITLE_TIME), &title);
        mg_GetWindowRect(gui_sheet_ctrl(sidebar, SIDEBAR_TAB_TIME), &calendar);
        EXPECT_EQ(calendar.top, title.bottom);
        // Both folded, then the channels again: the same list, whole.
        Command(sidebar, SIDEBAR_TITLE_TIME);
        Command(sidebar, SIDEBAR_TITLE_CHANNEL);
        listFitsItsPage();
    });
    // Goes back to the main screen so that tests run after this one do not inherit the small one.
    UseScreenOf(g_MainOutput);
}

}  // namespace
