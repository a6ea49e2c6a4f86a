// The bottom and side bars of the multi-channel, summary and file modes:
// the ways into each mode from the normal bar and back, the window counts,
// the multi-channel bar's cut, zoom and record rows, the summary and file
// transports, the multi-channel side bar's channel, times and sections, and
// the file side bar's refresh and file list.
#include <gtest/gtest.h>

#include <string>

#include "app/kit/hint_box.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_btbar_file.h"
#include "app/playback/playback_btbar_multi.h"
#include "app/playback/playback_btbar_summary.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_sidebar_multi.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_timebar_rows.h"
#include "app/search/export_path_dialog.h"
#include "backend/board_support.h"
#include "backend/device_ability.h"
#include "combobox.h"
#include "edit.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "paint.h"
#include "playback/playback_gui_support.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// The bit of play_flags that decides whether the normal bar gets its multi-channel button.
constexpr uint32_t kMultiButton = 0x80;

// Each test opens the page through OnPlaybackPage, enters a mode with a command to the normal bar,
// and then works on that mode's own bars. The device's ability flags are global, so they are saved
// before a test and put back after it.
class PlaybackModesTest : public PlaybackGuiSuite {
protected:
    void SetUp() override {
        PlaybackGuiSuite::SetUp();
        // The device offers the multi-channel button.
        flags_ = g_device_ability->play_flags;
        // This has to happen before the page opens, because the normal bar decides then whether to
        // make the button.
        g_device_ability->play_flags |= kMultiButton;
    }
    void TearDown() override {
        g_device_ability->play_flags = flags_;
        PlaybackGuiSuite::TearDown();
    }
    static HWND Bar(HWND page, int id) { return gui_playback_bar(page, id); }
    static bool Visible(HWND hwnd) { return hwnd != HWND_INVALID && (GetWindowStyle(hwnd) & STYLE_VISIBLE); }
    static bool Enabled(HWND hwnd) { return hwnd != HWND_INVALID && !(GetWindowStyle(hwnd) & STYLE_DISABLED); }
    // Asks the sheet around a bar, since that is what a mode change shows or hides.
    static bool Shown(HWND page, int sheet) { return Visible(gui_playback_sheet(page, sheet)); }
    // Which side and bottom bars are up.
    static void ExpectBars(HWND page, int side, int bottom) {
        // Each id is compared, not just the expected one, so a bar that a mode change forgot to
        // hide fails as well.
        for (int id : {PLAYBACK_SIDEBAR, PLAYBACK_SIDEBAR_MULTI, PLAYBACK_SIDEBAR_FILE})
            EXPECT_EQ(Shown(page, id), id == side) << id;
        for (int id : {PLAYBACK_BTBAR, PLAYBACK_BTBAR_MULTI, PLAYBACK_BTBAR_SUMMARY, PLAYBACK_BTBAR_FILE})
            EXPECT_EQ(Shown(page, id), id == bottom) << id;
    }
    static int Count(HWND bar) { return gui_playback_multi_count(bar, nullptr); }

private:
    uint32_t flags_ = 0;
};

TEST_F(PlaybackModesTest, EachModeFromTheNormalBarAndBack) {
    OnPlaybackPage([&](HWND page) {
        // The handle is taken once and used for each case: going into a mode hides the normal bar
        // but does not destroy it.
        const HWND normal = Bar(page, PLAYBACK_BTBAR);
        ExpectBars(page, PLAYBACK_SIDEBAR, PLAYBACK_BTBAR);
        const struct {
            int button, mode, side, bottom, back;
        } cases[] = {
            {BTBAR_MULTI, PLAY_MODE_MULTI, PLAYBACK_SIDEBAR_MULTI, PLAYBACK_BTBAR_MULTI, BTBAR_BACK},
            // The summary button needs class-2 hardware: its command as the button sends it.
            {BTBAR_SUMMARY, PLAY_MODE_SUMMARY, PLAYBACK_SIDEBAR_MULTI, PLAYBACK_BTBAR_SUMMARY, SUMMARY_BACK},
            {BTBAR_FILE, PLAY_MODE_FILE, PLAYBACK_SIDEBAR_FILE, PLAYBACK_BTBAR_FILE, BTBAR_FILE_BACK},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.mode);
            Command(normal, c.button);
            EXPECT_EQ(g_play_mode, c.mode);
            ExpectBars(page, c.side, c.bottom);
            // The way back is a button on the mode's own bar, with a different id in each mode. It
            // must restore both normal bars, because the next case starts from them.
            Command(Bar(page, c.bottom), c.back);
            EXPECT_EQ(g_play_mode, PLAY_MODE_NORMAL);
            ExpectBars(page, PLAYBACK_SIDEBAR, PLAYBACK_BTBAR);
        }
    });
}

// The simulated device has neither the multi-channel ability nor class-2
// hardware: its normal bar offers the file mode alone.
TEST_F(PlaybackModesTest, TheSimulatedDeviceOffersTheFileModeAlone) {
    // SetUp has added the bit, so it is taken out before the page opens; TearDown restores the
    // saved flags in any case.
    g_device_ability->play_flags &= ~kMultiButton;  // as the simulated device answers
    ASSERT_EQ(sc_check_hw_class2(), 0);
    OnPlaybackPage([&](HWND page) {
        const HWND normal = Bar(page, PLAYBACK_BTBAR);
        // The buttons must not exist at all, which is more than being hidden.
        EXPECT_FALSE(mg_IsWindow(mg_GetDlgItem(normal, BTBAR_MULTI)));
        EXPECT_FALSE(mg_IsWindow(mg_GetDlgItem(normal, BTBAR_SUMMARY)));
        EXPECT_TRUE(Visible(mg_GetDlgItem(normal, BTBAR_FILE)));
    });
}

TEST_F(PlaybackModesTest, TheMultiChannelBarChoosesTheWindowCount) {
    OnPlaybackPage([&](HWND page) {
        // The bars of the other modes exist as soon as the page is open, so this handle can be
        // taken before the mode is entered.
        const HWND bar = Bar(page, PLAYBACK_BTBAR_MULTI);
        Command(Bar(page, PLAYBACK_BTBAR), BTBAR_MULTI);
        // The mode starts with four windows and two days on the time bar.
        EXPECT_EQ(Count(bar), 4);
        EXPECT_EQ(mg_SendMessage(Ctrl(bar, BTBAR_TIMEBAR), TRACKBAR_GETZOOM, 0, 0), 11);
        // The mode starts with four, so this order makes each click a real change and comes back
        // to four at the end.
        for (const int id : {BTBAR_MULTI_9, BTBAR_MULTI_16, BTBAR_MULTI_4}) {
            SCOPED_TRACE(id);
            Command(bar, id);
            // The button of the chosen count is disabled and the other two stay enabled. That is
            // also how the count is remembered: gui_playback_multi_count reads it from these
            // states.
            for (const int other : {BTBAR_MULTI_4, BTBAR_MULTI_9, BTBAR_MULTI_16})
                EXPECT_EQ(Enabled(Ctrl(bar, other)), other != id) << other;
            const int count = id == BTBAR_MULTI_4 ? 4 : id == BTBAR_MULTI_9 ? 9 : 16;
            EXPECT_EQ(Count(bar), count);
            // The start built for the new count.
            EXPECT_EQ(gui_playback_built_request()->channel_count, count);
        }
        // The count as the buttons' states give it.
        const struct {
            // A disabled button means its count is chosen. With both enabled the answer is 4, a
            // disabled 9 gives 9, and a disabled 16 wins even when 9 is disabled too.
            bool enable9, enable16;
            int count;
        } cases[] = {{true, true, 4}, {false, true, 9}, {true, false, 16}, {false, false, 16}};
        for (const auto& c : cases) {
            mg_SendMessage(Ctrl(bar, BTBAR_MULTI_9), MSG_ENABLE, c.enable9, 0);
            mg_SendMessage(Ctrl(bar, BTBAR_MULTI_16), MSG_ENABLE, c.enable16, 0);
            int out = 0;
            // The count comes back both as the result and through the pointer, which may also be
            // null, as Count passes it.
            EXPECT_EQ(gui_playback_multi_count(bar, &out), c.count);
            EXPECT_EQ(out, c.count);
        }
        // Without "r_multi_16" the count is 16 whatever the others say.
        mg_DestroyWindow(Ctrl(bar, BTBAR_MULTI_16));
        // The last case left the 9 button disabled. Enabled again, it gives the state that meant
        // four windows while the 16 button was there, so the 16 now comes from the missing button
        // alone.
        mg_SendMessage(Ctrl(bar, BTBAR_MULTI_9), MSG_ENABLE, 1, 0);
        EXPECT_EQ(Count(bar), 16);
    });
}

TEST_F(PlaybackModesTest, TheMultiChannelCutEndsWithTheStopNotWithTheWayBack) {
    OnPlaybackPage([&](HWND page) {
        const HWND bar = Bar(page, PLAYBACK_BTBAR_MULTI);
        Command(Bar(page, PLAYBACK_BTBAR), BTBAR_MULTI);
        Playing();
        Command(bar, BTBAR_CUT);
        EXPECT_EQ(g_playback_state.cut_mode, 1);
        // As on the normal bar, the play state from before the cut is kept aside and the speed
        // index is emptied.
        EXPECT_EQ(g_playback_state.saved_play_state, PLAY_STATE_PLAYING);
        EXPECT_EQ(g_playback_state.speed_index, PLAY_SPEED_NONE);
        EXPECT_TRUE(Visible(Ctrl(bar, BTBAR_CUT_TIME)));
        // A second click on the same button ends the cut and hides its controls.
        Command(bar, BTBAR_CUT);
        EXPECT_EQ(g_playback_state.cut_mode, 0);
        EXPECT_FALSE(Visible(Ctrl(bar, BTBAR_CUT_EXPORT)));
        // The cut is switched on once more, so that the way back is taken in the middle of one.
        // Afterwards the cut is off, its time display hidden and the normal mode on.
        Command(bar, BTBAR_CUT);
        Command(bar, BTBAR_BACK);
        EXPECT_EQ(g_playback_state.cut_mode, 0);
        EXPECT_FALSE(Visible(Ctrl(bar, BTBAR_CUT_TIME)));
        EXPECT_EQ(g_play_mode, PLAY_MODE_NORMAL);
    });
}

TEST_F(PlaybackModesTest, TheMultiChannelZoomTakesTheNormalBarsPeriodNames) {
    OnPlaybackPage([&](HWND page) {
        const HWND bar = Bar(page, PLAYBACK_BTBAR_MULTI);
        Command(Bar(page, PLAYBACK_BTBAR), BTBAR_MULTI);
        const HWND timebar = Ctrl(bar, BTBAR_TIMEBAR);
        for (const auto& [zoom, name] : {std::pair{13, "1 week"}, {3, "1 hour"}}) {
            // The scale is set on the time bar itself, and after the queue has run the slider and
            // its text must have followed.
            mg_SendMessage(timebar, TRACKBAR_SETSCALE, static_cast<WPARAM>(zoom), 0);
            Pump();
            EXPECT_EQ(mg_SendMessage(Ctrl(bar, BTBAR_PERIODS), TRACKBAR_GETPOS, 0, 0), zoom);
            EXPECT_STREQ(GetWindowCaption(Ctrl(bar, BTBAR_PERIODS_TIP)), name);
        }
        // The slider sets the zoom.
        mg_SendMessage(Ctrl(bar, BTBAR_PERIODS), TRACKBAR_SETPOS, 6, 0);
        // The slider's position is set by message and the change notice sent by hand; the bar then
        // passes the position on to the time bar as its zoom.
        Command(bar, BTBAR_PERIODS, TRACKBAR_N_CHANGED);
        EXPECT_EQ(mg_SendMessage(timebar, TRACKBAR_GETZOOM, 0, 0), 6);
    });
}

// Row B shows the recorded span of the side bar's channel inside the cut
// span, row A inside the current window's segment (the whole of row B's
// part for a window beyond the segments).
TEST_F(PlaybackModesTest, TheMultiChannelRowsShowTheSegmentsOfTheRecords) {
    FixtureBackend backend;
    OnPlaybackPage([&](HWND page) {
        const HWND bar = Bar(page, PLAYBACK_BTBAR_MULTI);
        Command(Bar(page, PLAYBACK_BTBAR), BTBAR_MULTI);
        Playing();
        const HWND timebar = Ctrl(bar, BTBAR_TIMEBAR);
        // The mode starts at step 11, two days; step 10 brings the view to one day before the time
        // is set.
        mg_SendMessage(timebar, TRACKBAR_SETSCALE, 10, 0);
        mg_SendMessage(timebar, TRACKBAR_SETTIME, 0, FIXTURE_NOW);
        Pump();
        int64_t t0 = 0, t1 = 0;
        // The shown range serves below as the cut span and as a segment, so either one, when it is
        // set, covers the pixel that is probed.
        mg_SendMessage(timebar, TRACKBAR_GETVIEWRANGE, reinterpret_cast<WPARAM>(&t0), reinterpret_cast<LPARAM>(&t1));
        // The map is refreshed directly, so that it belongs to the new zoom and time before the
        // rows are painted.
        gui_playback_multi_refresh_map(bar, g_CurOutput, 1);
        const Rect a = g_playback_rows[0], b = g_playback_rows[1];
        const int x = a.left + (a.right - a.left) / 4;  // recorded: before five minutes ago
        const uint32_t recorded = Rgb(69, 139, 255), grey = Rgb(72, 78, 92);
        PlaybackState& s = g_playback_state;
        // Row B follows the cut span alone, and row A the segment of the current window. So a
        // segment without a cut colours just row A, and a cut with an empty segment just row B.
        // Window 64 has no segment and takes row B's part, which colours both. In the last case
        // the span belongs to window 0 while window 1 is current, so both stay grey.
        const struct {
            int64_t cut0, cut1;
            int window;
            uint32_t seg0, seg1;
            uint32_t rowA, rowB;
        } cases[] = {
            {0, 0, 0, 0, 0, grey, grey},                                   // nothing cut, an empty segment
            {t0, t1, 0, 0, 0, grey, recorded},                             // the segment 0, 0 paints nothing
            {t0, t1, 64, 0, 0, recorded, recorded},                        // beyond the segments: row B's part
            {0, 0, 0, static_cast<uint32_t>(t0), static_cast<uint32_t>(t1), recorded, grey},
            {0, 0, 1, static_cast<uint32_t>(t0), static_cast<uint32_t>(t1), grey, grey},  // another window's
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.window);
            // Each input is written in each pass, so no case depends on the one before it.
            s.cut_span[0] = c.cut0, s.cut_span[1] = c.cut1;
            s.current_window = c.window;
            s.segments[0] = PlaybackSegment{c.seg0, c.seg1};
            s.segments[1] = PlaybackSegment{0, 0};
            // Writing the state paints nothing; the whole bar is invalidated and the queue run
            // before the pixels are read.
            mg_InvalidateRect(bar, nullptr, TRUE);
            Pump();
            EXPECT_EQ(PagePixel(bar, x, (a.top + a.bottom) / 2), c.rowA);
            EXPECT_EQ(PagePixel(bar, x, (b.top + b.bottom) / 2), c.rowB);
        }
        // The playback state is global, so the cut span is emptied before the page closes.
        s.cut_span[0] = s.cut_span[1] = 0;
    });
}

TEST_F(PlaybackModesTest, TheSummaryBarPlaysOnlyWhenStoppedAndStopsOnlyWhenPlaying) {
    FixtureBackend backend;
    OnPlaybackPage([&](HWND page) {
        const HWND bar = Bar(page, PLAYBACK_BTBAR_SUMMARY);
        Command(Bar(page, PLAYBACK_BTBAR), BTBAR_SUMMARY);
        // A slider for "summary_progress" is never made.
        for (int id = 16384; id < 16500; id++) {
            const HWND child = Ctrl(bar, id);
            // Ids in this range that have no control are skipped; each control found must be of
            // another class than the slider's.
            if (child == HWND_INVALID) continue;
            EXPECT_STRNE(mg_GetClassName(child), "trackbar") << id;
        }
        // The fixture starts it: the pause button shows.
        EXPECT_GE(backend.Calls(sc_play_start), 1u);
        EXPECT_TRUE(Visible(Ctrl(bar, SUMMARY_PAUSE)));
        EXPECT_FALSE(Visible(Ctrl(bar, SUMMARY_PLAY)));
        // The mode's own start has been counted already. From here on the counter shows just what
        // the buttons below cause.
        backend.ClearCalls();
        Playing();
        // The state is playing, so the click must not reach the backend a second time.
        Command(bar, SUMMARY_PLAY);
        EXPECT_EQ(backend.Calls(sc_play_start), 0u);
        Command(bar, SUMMARY_PAUSE);
        EXPECT_EQ(g_playback_state.speed_index, PLAY_SPEED_NONE);
        // The pause before took the speed away but not the playing state, otherwise this stop
        // would do nothing.
        Command(bar, SUMMARY_STOP);
        EXPECT_EQ(g_playback_state.play_state, PLAY_STATE_STOPPED);
        EXPECT_TRUE(Visible(Ctrl(bar, SUMMARY_PLAY)));
        EXPECT_FALSE(Visible(Ctrl(bar, SUMMARY_PAUSE)));
        // Stopped: stop does nothing, play starts again.
        gui_playback_summary_show_playing(bar);
        // The buttons were switched to their playing look by hand while the state is still
        // stopped. If stop acted now it would bring the play button back; the pause button staying
        // up shows that it did nothing.
        Command(bar, SUMMARY_STOP);
        EXPECT_TRUE(Visible(Ctrl(bar, SUMMARY_PAUSE)));
        gui_playback_summary_show_stopped(bar);
        // With the state stopped, play starts the playback. The total of exactly one start since
        // the counter was cleared covers the earlier click as well, which must have added none.
        Command(bar, SUMMARY_PLAY);
        EXPECT_EQ(backend.Calls(sc_play_start), 1u);
        EXPECT_TRUE(Visible(Ctrl(bar, SUMMARY_PAUSE)));
    });
}

TEST_F(PlaybackModesTest, TheFileBarStopsAndGoesBackStopped) {
    OnPlaybackPage([&](HWND page) {
        const HWND bar = Bar(page, PLAYBACK_BTBAR_FILE);
        Command(Bar(page, PLAYBACK_BTBAR), BTBAR_FILE);
        const HWND progress = Ctrl(bar, BTBAR_FILE_PROGRESS);
        // A position other than 0, so that the reset has something to take back.
        mg_SendMessage(progress, TRACKBAR_SETPOS, 40, 0);
        gui_playback_file_btbar_reset(bar);
        EXPECT_EQ(mg_SendMessage(progress, TRACKBAR_GETPOS, 0, 0), 0);
        EXPECT_TRUE(Visible(Ctrl(bar, BTBAR_FILE_PLAY)));
        EXPECT_FALSE(Visible(Ctrl(bar, BTBAR_FILE_PAUSE)));
        // Play: the device plays no file and says so.
        Command(bar, BTBAR_FILE_PLAY);
        // The hint goes on with a code after these words, so just the fixed part is looked for.
        EXPECT_NE(HintText().find("Playback failed"), std::string::npos) << HintText();
        Command(bar, BTBAR_FILE_PAUSE);
        EXPECT_EQ(g_playback_state.speed_index, PLAY_SPEED_NONE);
        // The failed start leaves nothing to stop, so the playing state is set by hand.
        Playing();
        Command(bar, BTBAR_FILE_STOP);
        EXPECT_EQ(g_playback_state.play_state, PLAY_STATE_STOPPED);
        // The pause had emptied the speed index; stopping brings it back to normal speed, and the
        // text with it.
        EXPECT_EQ(g_playback_state.speed_index, PLAY_SPEED_1X);
        EXPECT_STREQ(GetWindowCaption(Ctrl(bar, BTBAR_FILE_SPEED)), "1X");
        Playing();
        // The playback is paused when the way back is taken. The normal mode must not take over
        // the empty speed index.
        g_playback_state.speed_index = PLAY_SPEED_NONE;
        Command(bar, BTBAR_FILE_BACK);
        EXPECT_EQ(g_play_mode, PLAY_MODE_NORMAL);
        EXPECT_EQ(g_playback_state.speed_index, PLAY_SPEED_1X);
    });
}

TEST_F(PlaybackModesTest, TheMultiSideBarGivesItsChannelAndTimes) {
    OnPlaybackPage([&](HWND page) {
        // The side bar answers before its mode has been entered, so its list and times are tested
        // here first, still in the normal mode.
        const HWND side = Bar(page, PLAYBACK_SIDEBAR_MULTI);
        const HWND list = Ctrl(gui_playback_sidebar_multi_chan_page(side), SIDEBAR_CHAN_LIST);
        ASSERT_NE(list, HWND_INVALID);
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 16);
        // No row to select (a filter that matches no name): channel 1.
        int channel = 0;
        gui_playback_sidebar_multi_chan_fill(g_CurOutput, list, "no such camera");
        // The result 0 says that no row is selected, yet the channel is still filled in with 1, so
        // a caller that ignores the result has a usable number.
        EXPECT_EQ(gui_playback_sidebar_multi_chan_get(side, &channel), 0);
        EXPECT_EQ(channel, 1);
        // The filter has left the list empty, so selecting row 3 changes nothing and the result
        // stays 0.
        gui_playback_sidebar_multi_chan_select(side, 3);
        EXPECT_EQ(gui_playback_sidebar_multi_chan_get(side, &channel), 0);
        // Fills the list without the filter again; the selections below need its 16 rows.
        gui_playback_sidebar_multi_chan_refill(gui_playback_sidebar_multi_chan_page(side), g_CurOutput);
        // Rows count from 0 and channels from 1, so row 5 is channel 6 and row 15 channel 16. An
        // index outside the list, -1 or 99, selects the first row instead, and so the result is 1
        // in each case.
        const struct {
            int index, channel;
        } cases[] = {{5, 6}, {-1, 1}, {15, 16}, {99, 1}, {0, 1}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.index);
            gui_playback_sidebar_multi_chan_select(side, c.index);
            EXPECT_EQ(gui_playback_sidebar_multi_chan_get(side, &channel), 1);
            EXPECT_EQ(channel, c.channel);
        }
        // The two ends lie 86399 seconds apart: a day from its first second to its last.
        const int64_t from = 1715644800, to = 1715731199;
        gui_playback_sidebar_multi_set_time(side, from, to);
        int64_t start = 0, end = 0;
        gui_playback_sidebar_multi_get_time(side, &start, &end);
        EXPECT_EQ(start, from);
        EXPECT_EQ(end, to);
        gui_playback_sidebar_multi_get_time(side, nullptr, &end);  // nothing without the start
        // The normal mode's selected channel and shown day go over with the mode.
        gui_playback_sidebar_chan_hilight(Bar(page, PLAYBACK_SIDEBAR), 2);
        mg_SendMessage(Ctrl(Bar(page, PLAYBACK_BTBAR), BTBAR_TIMEBAR), TRACKBAR_SETTIME, 0, FIXTURE_NOW);
        Command(Bar(page, PLAYBACK_BTBAR), BTBAR_MULTI);
        gui_playback_sidebar_multi_chan_get(side, &channel);
        // Row 2 was highlighted in the normal mode's list, and that is channel 3.
        EXPECT_EQ(channel, 3);
        gui_playback_sidebar_multi_get_time(side, &start, &end);
        // The span must be one whole day and the fixture's present time must lie in it. Checked
        // this way, the test does not depend on where midnight falls in the local time zone.
        EXPECT_EQ(end - start, 86399);
        EXPECT_LE(start, FIXTURE_NOW);
        EXPECT_GT(start + 86400, FIXTURE_NOW);
        // Its play button starts the mode with the side bar's channel.
        gui_playback_sidebar_multi_chan_select(side, 7);
        Command(gui_playback_sidebar_multi_time_page(side), SIDEBAR_MULTI_SEARCH);
        // Row 7 is channel 8. The request that was built is read, so the check holds whether or
        // not the device can play it.
        EXPECT_EQ(gui_playback_built_request()->channels[0], 8);
    });
}

TEST_F(PlaybackModesTest, TheMultiSideBarSectionsCloseAndOpen) {
    OnPlaybackPage([&](HWND page) {
        const HWND side = Bar(page, PLAYBACK_SIDEBAR_MULTI);
        Command(Bar(page, PLAYBACK_BTBAR), BTBAR_MULTI);
        // Reads the place anew at each call, as the sections move with each click. It counts from
        // the side bar's corner, which is why the bar's own height, bottom minus top, is what the
        // lower edges are compared with.
        auto rect = [&](int id) {
            Rect r{};
            mg_GetWindowRect(Ctrl(side, id), &r);
            return r;
        };
        Rect own{};
        mg_GetWindowRect(side, &own);
        const Rect title = rect(SIDEBAR_TITLE_CHANNEL), timeTitle = rect(SIDEBAR_TITLE_TIME);
        const Rect timeSheet = rect(SIDEBAR_MULTI_TAB_TIME), chanSheet = rect(SIDEBAR_MULTI_TAB_CHANNEL);
        EXPECT_EQ(timeSheet.bottom, own.bottom - own.top);
        Command(side, SIDEBAR_TITLE_CHANNEL);
        EXPECT_FALSE(Visible(Ctrl(side, SIDEBAR_MULTI_TAB_CHANNEL)));
        // With the channel sheet gone, the time title moves up directly below the channel title,
        // and the time sheet follows below it down to the bar's end.
        EXPECT_EQ(rect(SIDEBAR_TITLE_TIME).top, title.bottom);
        EXPECT_EQ(rect(SIDEBAR_MULTI_TAB_TIME).top, rect(SIDEBAR_TITLE_TIME).bottom);
        Command(side, SIDEBAR_TITLE_CHANNEL);
        // The second click must bring back the old places exactly; the positions taken at the
        // start are what they are compared with.
        EXPECT_EQ(rect(SIDEBAR_TITLE_TIME).top, timeTitle.top);
        EXPECT_EQ(rect(SIDEBAR_MULTI_TAB_TIME).bottom, own.bottom - own.top);
        EXPECT_EQ(rect(SIDEBAR_MULTI_TAB_CHANNEL).bottom, chanSheet.bottom);
        // The time section closed: the channel sheet takes its room, the
        // list inside it grows as much.
        const HWND list = Ctrl(gui_playback_sidebar_multi_chan_page(side), SIDEBAR_CHAN_LIST);
        Rect before{};
        mg_GetWindowRect(list, &before);
        Command(side, SIDEBAR_TITLE_TIME);
        const int grown = rect(SIDEBAR_MULTI_TAB_CHANNEL).bottom - chanSheet.bottom;
        // The gain is the time sheet's height alone: the time title stays, since it is what opens
        // the section again.
        EXPECT_EQ(grown, timeSheet.bottom - timeSheet.top);
        Rect after{};
        mg_GetWindowRect(list, &after);
        EXPECT_EQ(after.bottom - before.bottom, grown);
        // Opening the section again must give the borrowed room back, so the channel sheet ends
        // where it did at first.
        Command(side, SIDEBAR_TITLE_TIME);
        EXPECT_EQ(rect(SIDEBAR_MULTI_TAB_CHANNEL).bottom, chanSheet.bottom);
    });
}

TEST_F(PlaybackModesTest, TheMultiChannelListOpensItsChannelAndFilters) {
    OnPlaybackPage([&](HWND page) {
        const HWND side = Bar(page, PLAYBACK_SIDEBAR_MULTI);
        const HWND chanPage = gui_playback_sidebar_multi_chan_page(side);
        const HWND list = Ctrl(chanPage, SIDEBAR_CHAN_LIST);
        Command(Bar(page, PLAYBACK_BTBAR), BTBAR_MULTI);
        // A double click without a selected row opens nothing.
        mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
        // The rows are new, so none of them is selected.
        gui_playback_sidebar_multi_chan_refill(chanPage, g_CurOutput);
        // Entering the mode has already built a start; its channel is the value that the double
        // click without a row must leave alone.
        const int32_t before = gui_playback_built_request()->channels[0];
        // The list's callback is called directly, so the double click needs no pointer position
        // and cannot select a row on its way.
        const NOTIFPROC notify = GetNotificationCallback(list);
        ASSERT_TRUE(notify);
        notify(list, SIDEBAR_CHAN_LIST, LISTVIEW_N_DBLCLK, 0);
        EXPECT_EQ(gui_playback_built_request()->channels[0], before);
        gui_playback_sidebar_multi_chan_select(side, 11);
        notify(list, SIDEBAR_CHAN_LIST, LISTVIEW_N_DBLCLK, 0);
        // Row 11 is channel 12, and the double click puts it into the new request.
        EXPECT_EQ(gui_playback_built_request()->channels[0], 12);
        // The filter: a case-sensitive part of the names.
        const HWND edit = Ctrl(chanPage, SIDEBAR_CHAN_SEARCH);
        // Eight rows fit names numbered from 1 to 16 without leading zeros: "Camera 1" is part of
        // 1 and of 10 to 16. The small letter matches none, and an empty filter lets the 16
        // through.
        for (const auto& [filter, rows] : {std::pair{"Camera 1", 8}, {"camera", 0}, {"", 16}}) {
            mg_SendMessage(edit, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(filter));
            Command(chanPage, SIDEBAR_CHAN_SEARCH, SLEDIT_N_UPDATE);
            EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), rows) << filter;
        }
        // Typed past the filter's 31 characters: the rest is refused, and
        // the refilter reads a whole text.
        for (char c : "Camera 1" + std::string(40, '1'))
            mg_SendMessage(edit, MSG_KEYCHAR, static_cast<unsigned char>(c), 0);
        // The last filter was empty, so the typing starts from nothing: 48 keys are sent and 31
        // characters stay.
        EXPECT_EQ(mg_SendMessage(edit, MSG_GETTEXTLENGTH, 0, 0), 31);
        Command(chanPage, SIDEBAR_CHAN_SEARCH, SLEDIT_N_UPDATE);
        // No camera name contains a text that long, so the list must be empty.
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 0);
    });
}

TEST_F(PlaybackModesTest, TheFileSideBarRefreshesItsFilterAndPlaysFromItsList) {
    OnPlaybackPage([&](HWND page) {
        const HWND side = Bar(page, PLAYBACK_SIDEBAR_FILE);
        Command(Bar(page, PLAYBACK_BTBAR), BTBAR_FILE);
        // Two other types and the one that is already chosen: after a refresh the type is 0 in
        // each case.
        for (const int chosen : {3, 0, 7}) {
            g_export_filetype = chosen;
            Command(side, SIDEBAR_FILE_REFRESH);
            EXPECT_EQ(g_export_filetype, 0);
        }
        // The file types, the first chosen.
        const HWND filter = Ctrl(side, SIDEBAR_FILE_FILTER);
        EXPECT_EQ(mg_SendMessage(filter, COMBOBOX_GETCOUNT, 0, 0), 14);
        EXPECT_EQ(mg_SendMessage(filter, COMBOBOX_GETSELECTED, 0, 0), 0);
        char shown[32] = "";
        mg_SendMessage(filter, MSG_GETTEXT, sizeof shown, reinterpret_cast<LPARAM>(shown));
        EXPECT_STREQ(shown, "*.mp4");
        const HWND list = Ctrl(side, SIDEBAR_FILE_LIST);
        const NOTIFPROC notify = GetNotificationCallback(list);
        ASSERT_TRUE(notify);
        // The focus on the filter: a double click on the list plays nothing.
        SetFocusChild(Ctrl(side, SIDEBAR_FILE_FILTER));
        // An older hint is closed and the queue emptied first, so that the empty text below can be
        // put down to the double click alone.
        if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
        Pump();
        notify(list, SIDEBAR_FILE_LIST, LISTVIEW_N_DBLCLK, 0);
        Pump();
        EXPECT_EQ(HintText(), "");
        // On the list: the file start runs (and this device plays no file).
        SetFocusChild(list);
        // The second code is the one after the cell click's; it has to lead to the same file start
        // as the double click.
        for (const int code : {LISTVIEW_N_DBLCLK, LISTVIEW_N_CELLCLICK + 1}) {
            // Closed in each pass, since the hint of the first code would otherwise satisfy the
            // check for the second.
            if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
            Pump();
            notify(list, SIDEBAR_FILE_LIST, code, 0);
            Pump();
            EXPECT_NE(HintText().find("Playback failed"), std::string::npos) << code;
        }
    });
}

}  // namespace
