// The normal bottom bar: screen counts and the play order, the transport,
// the cut mode, full screen and back, and the time bar with its record rows.
#include <gtest/gtest.h>

#include "app/search/export_path_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/hint_box.h"
#include "app/kit/sheet_widgets.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_page.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_timebar_rows.h"
#include "app/playback/playback_windows.h"
#include "app_support/sheet_walk.h"
#include "button.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "paint.h"
#include "playback/playback_gui_support.h"
#include "support/backend_fixture.h"
#include "timer.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using Chans = std::vector<int32_t>;

// Each test runs its body through OnPlaybackPage, drives the bar with Command, and reads the
// outcome from g_playback_state, from window styles and rectangles, or from the time bar's
// messages. The helpers keep no state of their own, so a test can call one before and after a step
// and compare the two answers.
class PlaybackBtbarTest : public PlaybackGuiSuite {
protected:
    static HWND Bar(HWND page) { return gui_playback_bar(page, PLAYBACK_BTBAR); }
    // Copies the first n entries, so n must stay within window_chans; the longest list a test here
    // asks for has 16.
    static Chans Windows(int n) {
        return Chans(g_playback_state.window_chans, g_playback_state.window_chans + n);
    }
    // The side bar fills out and returns how many entries count; the zeros behind them are cut
    // off, so the result compares directly with a list of channels.
    static Chans Checked(HWND page) {
        int32_t out[16] = {};
        const int n = gui_playback_sidebar_chan_get_checked(gui_playback_bar(page, PLAYBACK_SIDEBAR), out);
        return Chans(out, out + n);
    }
    static Rect RectOf(HWND hwnd) {
        Rect r{};
        mg_GetWindowRect(hwnd, &r);
        return r;
    }
    // A missing control counts as not visible. The test looks at the window's own style bit alone:
    // in full screen the exit button is visible by this measure while the sheet around it is
    // hidden.
    static bool Visible(HWND hwnd) { return hwnd != HWND_INVALID && (GetWindowStyle(hwnd) & STYLE_VISIBLE); }
    // The answer comes back through the pointer in LPARAM, not as the message's result.
    static int64_t Time(HWND timebar) {
        int64_t t = 0;
        mg_SendMessage(timebar, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&t));
        return t;
    }
    // Both parameters carry pointers here: WPARAM receives the start of the shown range, LPARAM
    // its end. The difference is in seconds and changes with the zoom.
    static int64_t Span(HWND timebar) {
        int64_t a = 0, b = 0;
        mg_SendMessage(timebar, TRACKBAR_GETVIEWRANGE, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return b - a;
    }
};

TEST_F(PlaybackBtbarTest, AScreenCountOrdersTheChannelsOverTheWindows) {
    OnPlaybackPage([&](HWND page) {
        const HWND bar = Bar(page);
        const HWND screens = Ctrl(bar, BTBAR_SCREENS);
        // Stopped, the menu's choice changes nothing.
        std::fill(std::begin(g_playback_state.window_chans), std::end(g_playback_state.window_chans), 0);
        // Channel numbers start at 1 and 0 means an empty window. Channel 3 in window 0 is the
        // seed that each case below must keep in front.
        g_playback_state.window_chans[0] = 3;
        // Playing() has not been called yet, so this command arrives while the playback is stopped
        // and the count must stay 0.
        Command(bar, BTBAR_SCREENS_ITEM + 4);
        EXPECT_EQ(g_playback_state.window_count, 0);
        // The cases build on each other, because each count starts from the windows the one before
        // left. Channel 3 stays first and the free windows take the lowest channels not yet shown:
        // four windows give 3, 1, 2, 4. One window drops the rest, nine fill up again, and two
        // leave 3, 1 with an empty third. For 64 the count is 64, but the list checked ends at the
        // 16 channels.
        const struct {
            int count;
            Chans windows;
            int picture;
        } cases[] = {
            {4, {3, 1, 2, 4}, BTB_SCREENS1 + 4},
            {1, {3, 0, 0, 0}, BTB_SCREENS1},
            {9, {3, 1, 2, 4, 5, 6, 7, 8, 9}, BTB_SCREENS1 + 10},
            {2, {3, 1, 0}, BTB_SCREENS1 + 2},
            {64, {3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, BTB_SCREENS1 + 16},
        };
        Playing();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.count);
            // Any window but 0 will do: it makes the reset to window 0, checked below, visible in
            // each case.
            g_playback_state.current_window = 3;
            Command(bar, BTBAR_SCREENS_ITEM + c.count);
            EXPECT_EQ(g_playback_state.window_count, c.count);
            EXPECT_EQ(Windows(static_cast<int>(c.windows.size())), c.windows);
            // The windows hold the channels in playing order with 3 in front, while the side bar
            // reports its checks in ascending order. Empty windows are left out and the rest
            // sorted before the two are compared.
            Chans playing;
            for (int32_t chan : g_playback_state.window_chans)
                if (chan) playing.push_back(chan);
            std::sort(playing.begin(), playing.end());
            EXPECT_EQ(Checked(page), playing);
            EXPECT_EQ(g_playback_state.current_window, 0);
            // The button keeps its ButtonData in the second additional data. The picture is
            // compared by address, so the button must point into the shared bitmap table itself.
            const auto* data = reinterpret_cast<const ButtonData*>(GetWindowAdditionalData2(screens));
            ASSERT_TRUE(data);
            EXPECT_EQ(data->image, &g_playback_btbar_bitmaps[c.picture]);
        }
    });
}

TEST_F(PlaybackBtbarTest, TheTransportChangesWhatThisBackEndLetsIt) {
    OnPlaybackPage([&](HWND page) {
        const HWND bar = Bar(page);
        const HWND timebar = Ctrl(bar, BTBAR_TIMEBAR);
        // A known time to measure against: no transport click may move the bar away from it, the
        // two skips included.
        mg_SendMessage(timebar, TRACKBAR_SETTIME, 0, 1715644800);
        const struct {
            int id;
            int speedBefore, speedAfter;
        } cases[] = {
            {BTBAR_PAUSE, 9, PLAY_SPEED_NONE},
            {BTBAR_REVERSE_PAUSE, 4, PLAY_SPEED_NONE},
            // Slow, fast, reverse and the skips reach no back-end call: the
            // speed stays, also at its limits.
            {BTBAR_FAST, 0, 0},
            {BTBAR_SLOW, 12, 12},
            {BTBAR_FAST, 9, 9},
            {BTBAR_REVERSE, 9, 9},
            {BTBAR_BACKWARD, 9, 9},
            {BTBAR_FORWARD, 9, 9},
        };
        Playing();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.id);
            // Both values are set anew for each case, since the click before has cleared the cut
            // and a pause has replaced the speed index.
            g_playback_state.speed_index = c.speedBefore;
            g_playback_state.cut_mode = 1;
            Command(bar, c.id);
            EXPECT_EQ(g_playback_state.speed_index, c.speedAfter);
            EXPECT_EQ(g_playback_state.cut_mode, 0);  // every transport click ends the cut
            EXPECT_EQ(Time(timebar), 1715644800);
        }
        // Play restarts a stopped playback, and leaves a running one alone.
        mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
        Command(bar, BTBAR_PLAY);
        // The hint box was closed just before the click, so an empty text shows that play on a
        // running playback tried no start.
        EXPECT_EQ(HintText(), "");
        // With the state set to stopped, the same click tries a start. No engine runs behind this
        // test, so the start fails and the hint gives its result in hex; 0xffffffff is -1 in 32
        // bits.
        g_playback_state.play_state = PLAY_STATE_STOPPED;
        Command(bar, BTBAR_PLAY);
        EXPECT_EQ(HintText(), "Playback failed (0xffffffff)");
        // The speed text shows the index, or nothing without one.
        const HWND speed = Ctrl(bar, BTBAR_SPEED);
        // Writing the index changes no text by itself, so the show function is called after each
        // assignment. Index 8 reads "2X".
        g_playback_state.speed_index = 8;
        gui_playback_speed_show(BTBAR_SPEED, bar);
        EXPECT_STREQ(GetWindowCaption(speed), "2X");
        g_playback_state.speed_index = PLAY_SPEED_NONE;
        gui_playback_speed_show(BTBAR_SPEED, bar);
        EXPECT_STREQ(GetWindowCaption(speed), "");
        // The custom legend needs one channel.
        mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
        // The entries not listed are 0, which stands for no channel, so the side bar ends up with
        // exactly channels 1 and 2 checked, one too many for the custom playback.
        const int32_t two[16] = {1, 2};
        gui_playback_sidebar_chan_set_checks(gui_playback_bar(page, PLAYBACK_SIDEBAR), two);
        Command(bar, BTBAR_CUSTOM_BK, 4);
        EXPECT_EQ(HintText(), "Custom playback needs exactly one channel.");
    });
}

TEST_F(PlaybackBtbarTest, TheCutMarksWindowsUntilItEnds) {
    OnPlaybackPage([&](HWND page) {
        const HWND bar = Bar(page);
        Playing();
        // Four windows are needed for the marks compared below.
        Command(bar, BTBAR_SCREENS_ITEM + 4);
        // Window 2 puts a 3 in its own mark and leaves the others 0. Window -1, none current,
        // falls back to the first window, which gets 1. Window 16 lies beyond the four and sets
        // none of their marks.
        const struct {
            int window;
            std::vector<int> marks;
        } cases[] = {{2, {0, 0, 3, 0}}, {-1, {1, 0, 0, 0}}, {16, {0, 0, 0, 0}}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.window);
            g_playback_state.current_window = c.window;
            // Starting each case at normal speed shows that it is the cut which takes the speed
            // away.
            g_playback_state.speed_index = PLAY_SPEED_1X;
            Command(bar, BTBAR_CUT);
            EXPECT_EQ(g_playback_state.cut_mode, 1);
            EXPECT_EQ(std::vector<int>(g_playback_state.cut_marks, g_playback_state.cut_marks + 4), c.marks);
            EXPECT_EQ(g_playback_state.speed_index, PLAY_SPEED_NONE);
            // The cut keeps the play state it found, here playing, apart from the current one.
            EXPECT_EQ(g_playback_state.saved_play_state, PLAY_STATE_PLAYING);
            EXPECT_TRUE(Visible(Ctrl(bar, BTBAR_CUT_TIME)));
            EXPECT_TRUE(Visible(Ctrl(bar, BTBAR_CUT_EXPORT)));
            int cutting = 0;
            // The time bar holds a cut mode of its own, so it is asked as well: the state and the
            // control have to agree.
            mg_SendMessage(Ctrl(bar, BTBAR_TIMEBAR), TRACKBAR_GETCUTMODE, 0, reinterpret_cast<LPARAM>(&cutting));
            EXPECT_EQ(cutting, 1);
            // The tag switch leaves the cut on; the second cut click ends it.
            Command(bar, BTBAR_TAG_SWITCH);
            EXPECT_EQ(g_playback_state.cut_mode, 1);
            EXPECT_EQ(g_playback_state.tags_shown, 0);
            // The first click turned the tags off; this one turns them on again, so the next case
            // starts with them shown.
            Command(bar, BTBAR_TAG_SWITCH);
            // A mark set by hand in a window the cut did not choose: ending the cut must clear the
            // whole row of marks, not just the current window's.
            g_playback_state.cut_marks[1] = 2;
            Command(bar, BTBAR_CUT);
            EXPECT_EQ(g_playback_state.cut_mode, 0);
            EXPECT_EQ(std::vector<int>(g_playback_state.cut_marks, g_playback_state.cut_marks + 4),
                      (std::vector<int>{0, 0, 0, 0}));
            EXPECT_FALSE(Visible(Ctrl(bar, BTBAR_CUT_TIME)));
        }
        // The export asks for a folder first; cancelled, nothing more.
        Command(bar, BTBAR_CUT);
        bool chose = false;
        // This step has to be registered before the export is pressed, because it must run while
        // that command is still at work. It waits until the folder dialog exists and then cancels
        // it; chose proves that the dialog came up.
        InsideWhen([] { return g_exportpath_hwnd != HWND_INVALID; },
                   [&] {
                       chose = true;
                       Command(g_exportpath_hwnd, EXPORTPATH_CANCEL);
                   });
        Command(bar, BTBAR_CUT_EXPORT);
        EXPECT_TRUE(chose);
        // Cancelling the folder choice leaves the cut as it was, so the user can press export
        // again.
        EXPECT_EQ(g_playback_state.cut_mode, 1);
    });
}

TEST_F(PlaybackBtbarTest, FullScreenTakesThePageAndGivesItBack) {
    OnPlaybackPage([&](HWND page) {
        const HWND bar = Bar(page);
        // The sheet is the frame that is shown, hidden and moved; the controls are asked for on
        // the bar page inside it.
        const HWND sheet = gui_playback_sheet(page, PLAYBACK_BTBAR);
        const HWND side = gui_playback_sheet(page, PLAYBACK_SIDEBAR);
        const HWND topbar = mg_GetDlgItem(g_allwin_hwnd, TOPBAR_SHEET_ID);
        // The side bar's width, which is the room the bottom bar gains in full screen. The
        // positions below are taken as copies before the switch, since the layout and
        // g_playback_rows change with it.
        const int d = RectOf(side).right - RectOf(side).left;
        const Rect normal = RectOf(sheet);
        const Rect play = RectOf(Ctrl(bar, BTBAR_PLAY));
        const Rect screens = RectOf(Ctrl(bar, BTBAR_SCREENS));
        const Rect timebar = RectOf(Ctrl(bar, BTBAR_TIMEBAR));
        const Rect rowA = g_playback_rows[0];

        Command(bar, BTBAR_FULLSCR);
        Rect client{};
        mg_GetClientRect(page, &client);
        EXPECT_FALSE(Visible(topbar));
        EXPECT_FALSE(Visible(side));
        EXPECT_FALSE(Visible(sheet));
        EXPECT_TRUE(gui_playback_is_fullscreen(page));
        const Rect full = RectOf(sheet);
        EXPECT_EQ(full.left, 0);
        EXPECT_EQ(full.right, client.right);
        EXPECT_EQ(full.bottom, client.bottom);
        // The rectangles count from the parent. The bar grows by d, so a centred button moves by
        // half of it, while the screens button and the time bar's right end move by the whole.
        // With a side bar 300 wide, play moves by 150 and the screens button by 300.
        EXPECT_EQ(RectOf(Ctrl(bar, BTBAR_PLAY)).left, play.left + d / 2);
        EXPECT_EQ(RectOf(Ctrl(bar, BTBAR_SCREENS)).left, screens.left + d);
        EXPECT_EQ(RectOf(Ctrl(bar, BTBAR_TIMEBAR)).right, timebar.right + d);
        EXPECT_EQ(g_playback_rows[0].right, rowA.right + d);
        // The record map is three times as long as the time bar is wide, so it must be rebuilt for
        // the new width when the bar grows.
        EXPECT_EQ(g_playback_state.map_a.length, 3 * (timebar.right - timebar.left + d));
        EXPECT_FALSE(Visible(Ctrl(bar, BTBAR_FULLSCR)));
        EXPECT_TRUE(Visible(Ctrl(bar, BTBAR_FULLSCR_EXIT)));
        Rect area{};
        // With the side bar and the bottom bar out of the way, the video area reaches the page's
        // left and lower edges.
        gui_playback_video_area_rect(page, &area);
        EXPECT_EQ(area.left, 0);
        EXPECT_EQ(area.bottom, client.bottom);

        // The bar shows at the lowest tenth of its place and goes again.
        auto move = [&](int x, int y) {
            // The page gets the move, not the bar, which may be hidden. LPARAM packs y into the
            // high 16 bits and x into the low ones.
            mg_SendMessage(page, MSG_MOUSEMOVE, 0, static_cast<LPARAM>(y << 16 | x));
            Pump();
        };
        move(960, client.bottom - 3);
        EXPECT_TRUE(Visible(sheet));
        // This point is near the bar's upper edge, far above the strip that makes it appear. Once
        // shown, the bar stays while the pointer is anywhere over its place; y 100 is outside and
        // hides it.
        move(960, full.top + 5);
        EXPECT_TRUE(Visible(sheet));
        move(960, 100);
        EXPECT_FALSE(Visible(sheet));

        // One right click tells how to leave; a second one within the time leaves.
        mg_SendMessage(page, MSG_RBUTTONDOWN, 0, static_cast<LPARAM>(100 << 16 | 100));
        Pump();
        EXPECT_EQ(HintText(), "Right click again to leave full screen.");
        // The timer measures the time allowed for the second click; leaving full screen must
        // remove it again.
        EXPECT_TRUE(IsTimerInstalled(page, PLAYBACK_TIMER_FULLSCR));
        // The flags are set by hand to something other than 0, so that their reset on leaving can
        // be seen.
        SetWindowEffectFlags(sheet, 0x80004u);
        mg_SendMessage(page, MSG_RBUTTONDOWN, 0, static_cast<LPARAM>(100 << 16 | 100));
        Pump();
        EXPECT_EQ(GetWindowEffectFlags(sheet), 0u);  // back without the full-screen effect
        EXPECT_FALSE(IsTimerInstalled(page, PLAYBACK_TIMER_FULLSCR));
        EXPECT_TRUE(Visible(topbar));
        EXPECT_TRUE(Visible(side));
        EXPECT_TRUE(Visible(sheet));
        EXPECT_FALSE(gui_playback_is_fullscreen(page));
        // Back beside the side bar, one pixel lower than it started.
        const Rect back = RectOf(sheet);
        EXPECT_EQ(back.left, normal.left);
        EXPECT_EQ(back.right, normal.right);
        EXPECT_EQ(back.top, normal.top + 1);
        EXPECT_EQ(RectOf(Ctrl(bar, BTBAR_PLAY)).left, play.left);
        EXPECT_EQ(RectOf(Ctrl(bar, BTBAR_TIMEBAR)).right, timebar.right);
        EXPECT_TRUE(Visible(Ctrl(bar, BTBAR_FULLSCR)));
        EXPECT_FALSE(Visible(Ctrl(bar, BTBAR_FULLSCR_EXIT)));
        // The exit button leaves as well.
        Command(bar, BTBAR_FULLSCR);
        Command(bar, BTBAR_FULLSCR_EXIT);
        EXPECT_TRUE(Visible(topbar));
        EXPECT_FALSE(gui_playback_is_fullscreen(page));
    });
}

TEST_F(PlaybackBtbarTest, TheTimeBarZoomsSeeksAndShowsTheRecordedSpans) {
    // Made before the page opens and destroyed after it has closed, so that the backend answers
    // the page's calls for as long as it lives.
    FixtureBackend backend;
    OnPlaybackPage([&](HWND page) {
        const HWND bar = Bar(page);
        const HWND timebar = Ctrl(bar, BTBAR_TIMEBAR);
        const HWND periods = Ctrl(bar, BTBAR_PERIODS);
        EXPECT_EQ(mg_SendMessage(timebar, TRACKBAR_GETZOOM, 0, 0), 10);
        // Zoom in and out with the period slider.
        const int64_t day = Span(timebar);
        mg_SendMessage(periods, TRACKBAR_SETPOS, 5, 0);
        // Setting the position by message is followed by the change notice, sent by hand as the
        // slider would send it to the bar.
        Command(bar, BTBAR_PERIODS, TRACKBAR_N_CHANGED);
        EXPECT_EQ(mg_SendMessage(timebar, TRACKBAR_GETZOOM, 0, 0), 5);
        // A lower zoom step shows a shorter span: step 5 is four hours, the starting step 10 a
        // day.
        EXPECT_LT(Span(timebar), day);
        EXPECT_STREQ(GetWindowCaption(Ctrl(bar, BTBAR_PERIODS_TIP)), "4 hours");
        // Now the other way round: the time bar's own scale changes, and the slider and its text
        // have to follow.
        mg_SendMessage(timebar, TRACKBAR_SETSCALE, 13, 0);
        Pump();
        EXPECT_GT(Span(timebar), day);
        EXPECT_EQ(mg_SendMessage(periods, TRACKBAR_GETPOS, 0, 0), 13);
        EXPECT_STREQ(GetWindowCaption(Ctrl(bar, BTBAR_PERIODS_TIP)), "1 week");
        // Back to one day, on which the row colours and the seek sum below depend.
        mg_SendMessage(timebar, TRACKBAR_SETSCALE, 10, 0);
        Pump();

        // Playing channel 1 in window 0, checked in the side bar: the
        // recorded span (until five minutes ago) fills both rows.
        Playing();
        g_playback_state.window_chans[0] = 1;
        const int32_t one[16] = {1};
        gui_playback_sidebar_chan_set_checks(gui_playback_bar(page, PLAYBACK_SIDEBAR), one);
        mg_SendMessage(timebar, TRACKBAR_SETTIME, 0, FIXTURE_NOW);
        Pump();
        const Rect a = g_playback_rows[0], b = g_playback_rows[1];
        const int quarter = (a.right - a.left) / 4;
        // A quarter in from the left lies inside the recorded span and shows its blue. A quarter
        // in from the right lies after the recording's end and shows the grey of an empty row.
        EXPECT_EQ(PagePixel(bar, a.left + quarter, (a.top + a.bottom) / 2), Rgb(69, 139, 255));
        EXPECT_EQ(PagePixel(bar, a.right - quarter, (a.top + a.bottom) / 2), Rgb(72, 78, 92));
        EXPECT_EQ(PagePixel(bar, b.left + quarter, (b.top + b.bottom) / 2), Rgb(69, 139, 255));
        // Stopped, only the grey rows stay.
        g_playback_state.play_state = PLAY_STATE_STOPPED;
        // Changing the play state paints nothing. Row A is invalidated with its background erased,
        // so the blue has to go unless the paint draws it again.
        mg_InvalidateRect(bar, &a, TRUE);
        Pump();
        EXPECT_EQ(PagePixel(bar, a.left + quarter, (a.top + a.bottom) / 2), Rgb(72, 78, 92));
        Playing();

        // Dragging the bar seeks: eight moves make one step.
        backend.ClearCalls();
        const int64_t before = Time(timebar);
        Rect r{};
        mg_GetClientRect(timebar, &r);
        // Dragging to the left brings later times under the middle, so the expected time below
        // grows: 100 pixels of a bar that shows 86400 seconds over its width. At 1000 pixels that
        // would be 8640 seconds.
        const int y = r.bottom / 2, from = r.right / 2, to = from - 100;
        mg_SendMessage(timebar, MSG_LBUTTONDOWN, 0, static_cast<LPARAM>(y << 16 | from));
        int sx = to, sy = y;
        // The press is sent in client coordinates, but it captures the mouse, and from then on the
        // moves and the release come in screen coordinates. The call converts sx and sy in place.
        mg_ClientToScreen(timebar, &sx, &sy);
        for (int i = 0; i < 8; i++) mg_SendMessage(timebar, MSG_MOUSEMOVE, 0, static_cast<LPARAM>(sy << 16 | sx));
        mg_SendMessage(timebar, MSG_LBUTTONUP, 0, static_cast<LPARAM>(sy << 16 | sx));
        Pump();
        EXPECT_EQ(Time(timebar), before + static_cast<int64_t>(100) * 86400 / (r.right - r.left));
        EXPECT_GE(backend.Calls(sc_play_get_time_range), 1u);
        // The map spans three views, so that there are records on both sides of what is shown;
        // after a seek its ends must still fit that.
        EXPECT_EQ(g_playback_state.map_a.span_end - g_playback_state.map_a.span_start, 3 * Span(timebar));
    });
}

// The bar's erase paints the info colour and the buttons' colour in bands;
// the time bar is transparent, so the band under it is what clears it when
// it moves. Every band of the normal and multi-channel bars must lie under
// the whole time bar, on both screens (the small screen's once ended above
// it, and a jump of the time drew the new labels over the old).
TEST_F(PlaybackBtbarTest, TheInfoBandLiesUnderTheWholeTimeBarOnBothScreens) {
    auto check = [](const char* screen) {
        for (const char* section : {"playback_btbar", "playback_btbar_multi"}) {
            int infoY = 0, infoH = 0, barY = 0, barH = 0;
            // Only the vertical place matters, so x and width are passed as null. A section
            // without the entry ends the check at once, before zeros could be compared.
            ASSERT_TRUE(gui_res_rect(section, "info_area", nullptr, &infoY, nullptr, &infoH)) << section;
            ASSERT_TRUE(gui_res_rect(section, "progress", nullptr, &barY, nullptr, &barH)) << section;
            // The band must start no lower than the time bar and end no higher. A band from 0 to
            // 60 covers a bar from 10 to 60, but not one that ends at 61.
            EXPECT_LE(infoY, barY) << section << " " << screen;
            EXPECT_GE(infoY + infoH, barY + barH) << section << " " << screen;
        }
    };
    check("1920x1080");
    // A named object, so that it lives on through the second check; the large screen is checked
    // before it exists.
    const SmallScreenSections small;
    check("720x576");
}

}  // namespace
