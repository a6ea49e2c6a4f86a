// The playback windows over the video: their frames, selection by press and
// release, and the cut marks.
#include <gtest/gtest.h>

#include "app/playback/playback_btbar.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_windows.h"
#include "gal.h"
#include "message.h"
#include "message_numbers.h"
#include "paint.h"
#include "playback/playback_gui_support.h"
#include "window.h"
#include "window_attributes.h"

namespace {

class PlaybackWindowsTest : public PlaybackGuiSuite {
protected:
    static Rect WindowRect(HWND page, int window) {
        Rect r{};
        gui_playback_window_rect(&r, window, page);
        return r;
    }
    static void Click(HWND page, int x, int y, int upX, int upY) {
        mg_SendMessage(page, MSG_LBUTTONDOWN, 0, static_cast<LPARAM>(y << 16 | x));
        mg_SendMessage(page, MSG_LBUTTONUP, 0, static_cast<LPARAM>(upY << 16 | upX));
        Pump();
    }
    static void ClickWindow(HWND page, int down, int up) {
        const Rect a = WindowRect(page, down), b = WindowRect(page, up);
        Click(page, (a.left + a.right) / 2, (a.top + a.bottom) / 2, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    // The colour of window's frame: its top-left corner.
    static uint32_t Frame(HWND page, int window) {
        const Rect r = WindowRect(page, window);
        return PagePixel(page, r.left, r.top + 5);
    }
    // Above the middle of the window: inside the cut picture, off its scissors.
    static uint32_t Centre(HWND page, int window) {
        const Rect r = WindowRect(page, window);
        return PagePixel(page, (r.left + r.right) / 2, (r.top + r.bottom) / 2 - 20);
    }
};

TEST_F(PlaybackWindowsTest, FramesShowTheCurrentWindowAndFollowTheSelection) {
    OnPlaybackPage([&](HWND page) {
        const HWND bar = gui_playback_bar(page, PLAYBACK_BTBAR);
        const uint32_t grey = Rgb(58, 59, 67), blue = Rgb(94, 154, 253), video = SysPixelIndex[0];
        Playing();
        Command(bar, BTBAR_SCREENS_ITEM + 4);
        EXPECT_EQ(Frame(page, 0), blue);
        EXPECT_EQ(Frame(page, 1), grey);
        EXPECT_EQ(Frame(page, 3), grey);
        EXPECT_EQ(gui_playback_window_hit_test(page, WindowRect(page, 2).left, WindowRect(page, 2).top, nullptr), 2);
        // Press and release on window 2 select it.
        ClickWindow(page, 2, 2);
        EXPECT_EQ(g_playback_state.current_window, 2);
        EXPECT_EQ(Frame(page, 2), blue);
        EXPECT_EQ(Frame(page, 0), grey);
        // Press on one window, release on another channel's: nothing changes.
        ClickWindow(page, 1, 3);
        EXPECT_EQ(g_playback_state.current_window, 2);
        EXPECT_EQ(g_playback_state.pressed_channel, -1);
        // One window: no frame at all, selection still possible.
        Command(bar, BTBAR_SCREENS_ITEM + 1);
        EXPECT_EQ(Frame(page, 0), video);
        // Stopped: no frames either.
        Command(bar, BTBAR_SCREENS_ITEM + 9);
        EXPECT_EQ(Frame(page, 4), grey);
        g_playback_state.play_state = PLAY_STATE_STOPPED;
        mg_InvalidateRect(page, nullptr, TRUE);
        Pump();
        EXPECT_EQ(Frame(page, 4), video);
    });
}

TEST_F(PlaybackWindowsTest, InTheCutModeAPressTogglesTheWindowsMark) {
    OnPlaybackPage([&](HWND page) {
        const HWND bar = gui_playback_bar(page, PLAYBACK_BTBAR);
        Playing();
        Command(bar, BTBAR_SCREENS_ITEM + 4);
        g_playback_state.current_window = 16;  // the cut button marks no window
        Command(bar, BTBAR_CUT);
        ASSERT_EQ(g_playback_state.cut_mode, 1);
        const uint32_t video = SysPixelIndex[0];
        EXPECT_EQ(Centre(page, 1), video);
        ClickWindow(page, 1, 1);
        EXPECT_EQ(g_playback_state.cut_marks[1], 2);
        EXPECT_EQ(Centre(page, 1), Rgb(255, 74, 74));  // the cut picture, centred
        EXPECT_EQ(g_playback_state.current_window, 16);  // the press marked, it did not select
        ClickWindow(page, 1, 1);
        EXPECT_EQ(g_playback_state.cut_marks[1], 0);
        EXPECT_EQ(Centre(page, 1), video);
    });
}

}  // namespace
