// The tool bar over a playing window: where it pops up, its ex bar, and what
// capture, tag, digital zoom and lock do in this build.
#include <gtest/gtest.h>

#include <cstring>

#include "app/kit/digital_zoom.h"
#include "app/kit/hint_box.h"
#include "app/liveview/preview_cambar.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_toolbars.h"
#include "app/playback/playback_windows.h"
#include "app/playback/tag_add_dialog.h"
#include "backend/device_ability.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "playback/playback_gui_support.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Checks the tool bar by sending the page mouse moves and the bar its commands, then comparing
// rectangles, visibility, hint texts and the shared g_playback_state. A test first sets windows
// playing with Screens and then moves the pointer into one, since that raises the bar and ties it
// to a window; the commands that follow act on that window. The zoom variables, the tag list and
// the hint box outlive a single step, so they are reset around the tests or between cases.
class PlaybackToolbarTest : public PlaybackGuiSuite {
protected:
    void SetUp() override {
        PlaybackGuiSuite::SetUp();
        // Cleared so that a nonzero value seen in a test comes from a press made there.
        g_digitzoom_window = 0;
        g_digitzoom_from_playback = 0;
    }
    void TearDown() override {
        // Releases the tags a test may have put into the state before the suite takes its own
        // things down.
        gui_playback_tags_free();
        PlaybackGuiSuite::TearDown();
    }
    static Rect WindowRect(HWND page, int window) {
        Rect r{};
        gui_playback_window_rect(&r, window, page);
        return r;
    }
    // Measures the window from gui_playback_sheet, which is the one that is moved and hidden.
    // Commands go to the window from gui_playback_bar instead.
    static Rect SheetRect(HWND page, int id) {
        Rect r{};
        mg_GetWindowRect(gui_playback_sheet(page, id), &r);
        return r;
    }
    static bool Shown(HWND page, int id) { return mg_IsWindowVisible(gui_playback_sheet(page, id)); }
    // Pumps the queue after the move, so that anything it posts is handled before the caller looks
    // at the result.
    static void MoveTo(HWND page, int x, int y) {
        mg_SendMessage(page, MSG_MOUSEMOVE, 0, static_cast<LPARAM>(y << 16 | x));
        Pump();
    }
    // dx shifts the point sideways from the centre: in a window from 0 to 400, 40 gives x = 240,
    // still inside.
    static void MoveInto(HWND page, int window, int dx = 0) {
        const Rect r = WindowRect(page, window);
        MoveTo(page, (r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2);
    }
    static HWND Toolbar(HWND page) { return gui_playback_bar(page, PLAYBACK_TOOLBAR); }
    // n windows playing.
    static void Screens(HWND page, int n) {
        Playing();
        Command(gui_playback_bar(page, PLAYBACK_BTBAR), BTBAR_SCREENS_ITEM + n);
    }
};

TEST_F(PlaybackToolbarTest, TheBarFollowsThePointerToTheBottomOfAPlayingWindow) {
    OnPlaybackPage([&](HWND page) {
        // Stopped: no tool bar.
        MoveInto(page, 0);
        EXPECT_FALSE(Shown(page, PLAYBACK_TOOLBAR));
        Screens(page, 4);
        MoveInto(page, 1);
        ASSERT_TRUE(Shown(page, PLAYBACK_TOOLBAR));
        const Rect win = WindowRect(page, 1), bar = SheetRect(page, PLAYBACK_TOOLBAR);
        EXPECT_EQ(bar.bottom, win.bottom);
        // Centred: a bar 300 wide in a window 400 wide starts 50 in from the window's left edge.
        EXPECT_EQ(bar.left, win.left + (win.right - win.left - (bar.right - bar.left)) / 2);
        EXPECT_EQ(g_playback_state.toolbar_window, 1);
        const HWND toolbar = Toolbar(page);
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(toolbar, TOOLBAR_AUDIO_OPEN)));
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(toolbar, TOOLBAR_AUDIO_CLOSE)));
        // The ex bar stands on top of it with the drawing group.
        Command(toolbar, TOOLBAR_LINE, 6);
        ASSERT_TRUE(Shown(page, PLAYBACK_TOOLBAR_EX));
        const Rect ex = SheetRect(page, PLAYBACK_TOOLBAR_EX);
        EXPECT_EQ(ex.bottom, bar.top);
        EXPECT_EQ(ex.left, bar.left);
        const HWND exBar = gui_playback_bar(page, PLAYBACK_TOOLBAR_EX);
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(exBar, TOOLBAR_EX_REGION)));
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(exBar, TOOLBAR_EX_VOLUME)));
        // Within the same window the bar stays and keeps its ex bar.
        MoveInto(page, 1, 40);
        EXPECT_TRUE(Shown(page, PLAYBACK_TOOLBAR_EX));
        EXPECT_EQ(SheetRect(page, PLAYBACK_TOOLBAR).left, bar.left);
        // Over the bar itself nothing moves either.
        MoveTo(page, bar.left + 2, bar.top + 2);
        EXPECT_TRUE(Shown(page, PLAYBACK_TOOLBAR_EX));
        // Another window: the bar moves and the ex bar goes.
        MoveInto(page, 2);
        EXPECT_TRUE(Shown(page, PLAYBACK_TOOLBAR));
        EXPECT_FALSE(Shown(page, PLAYBACK_TOOLBAR_EX));
        EXPECT_EQ(g_playback_state.toolbar_window, 2);
        EXPECT_EQ(SheetRect(page, PLAYBACK_TOOLBAR).bottom, WindowRect(page, 2).bottom);
        // Hovering another button hides the ex bar.
        Command(toolbar, TOOLBAR_LINE, 6);
        EXPECT_TRUE(Shown(page, PLAYBACK_TOOLBAR_EX));
        // The handle fetched over window 1 still serves after the move to window 2: one bar
        // travels between the windows.
        Command(toolbar, TOOLBAR_CAPTURE, 6);
        EXPECT_FALSE(Shown(page, PLAYBACK_TOOLBAR_EX));
        // A marked window hides the bar; so does a point outside all windows.
        g_playback_state.window_marks[3] = 1;
        // The mark is taken into account on a pointer move, so a move follows both the setting and
        // the clearing of it.
        MoveInto(page, 3);
        EXPECT_FALSE(Shown(page, PLAYBACK_TOOLBAR));
        g_playback_state.window_marks[3] = 0;
        MoveInto(page, 3);
        EXPECT_TRUE(Shown(page, PLAYBACK_TOOLBAR));
        MoveTo(page, 5, 5);  // over the side bar's place
        EXPECT_FALSE(Shown(page, PLAYBACK_TOOLBAR));
    });
}

TEST_F(PlaybackToolbarTest, AWindowNarrowerThanTheBarAtTheRightEdgeGetsItAlignedRight) {
    OnPlaybackPage([&](HWND page) {
        Screens(page, 64);
        // Window 7 ends the first row of an 8 x 8 layout at the screen's edge.
        const Rect win = WindowRect(page, 7);
        // Measured before the pointer has brought the bar up, and for its width alone; its place
        // counts only after the move.
        const Rect bar0 = SheetRect(page, PLAYBACK_TOOLBAR);
        // The case needs a bar wider than the window. Centring one of 300 on a window from 700 to
        // 800 would give 700 + (100 - 300) / 2 = 600 as its left and 900 as its right, past the
        // edge; aligned right it stands from 500 to 800.
        ASSERT_LT(win.right - win.left, bar0.right - bar0.left);
        MoveInto(page, 7);
        ASSERT_TRUE(Shown(page, PLAYBACK_TOOLBAR));
        const Rect bar = SheetRect(page, PLAYBACK_TOOLBAR);
        EXPECT_EQ(bar.right, win.right);
        // A narrow window away from the edge: the bar starts at its left.
        MoveInto(page, 1);
        // Window 1 has neighbours to its right, so the wider bar can reach over them.
        EXPECT_EQ(SheetRect(page, PLAYBACK_TOOLBAR).left, WindowRect(page, 1).left);
        // Windows past the sixteenth have no channel entry: no bar.
        MoveInto(page, 20);
        EXPECT_FALSE(Shown(page, PLAYBACK_TOOLBAR));
    });
}

TEST_F(PlaybackToolbarTest, CaptureLockAndZoomAnswerAsThisBuildCan) {
    OnPlaybackPage([&](HWND page) {
        Screens(page, 4);
        MoveInto(page, 2);
        const HWND toolbar = Toolbar(page);
        // No FixtureBackend is made in this test, and capture and lock both end in their failure
        // hints.
        Command(toolbar, TOOLBAR_CAPTURE);
        EXPECT_EQ(HintText(), "The picture could not be captured.");
        EXPECT_EQ(g_playback_state.current_window, 2);  // a press selects the bar's window
        Command(toolbar, TOOLBAR_LOCK);
        EXPECT_EQ(HintText(), "The record could not be locked.");
        // The hint stands over the bar's window.
        Rect hint{};
        mg_GetWindowRect(g_hintbox_hwnd, &hint);
        const Rect win = WindowRect(page, 2);
        int cx = (win.left + win.right) / 2, cy = (win.top + win.bottom) / 2;
        // The hint was measured on the screen and the window within the page, so the centre is
        // converted before the two are compared. The tolerance of 1 covers the halves dropped by
        // the integer divisions.
        mg_ClientToScreen(page, &cx, &cy);
        EXPECT_NEAR((hint.left + hint.right) / 2, cx, 1);
        EXPECT_NEAR((hint.top + hint.bottom) / 2, cy, 1);

        // Digital zoom: recorded while playing at a plain speed.
        Command(toolbar, TOOLBAR_DIGITZOOM);
        // Window 2 is recorded as 3: the value is the index plus 1, which leaves 0 free for no
        // window.
        EXPECT_EQ(g_digitzoom_window, 3);
        EXPECT_EQ(g_digitzoom_from_playback, 1);
        struct ZoomCase {
            int state, speed;
            uint32_t flags;
            bool allowed;
        };
        // The first six cases come in pairs, without and with 0x200. The bit opens the zoom for
        // PLAY_STATE_OTHER and for playing at PLAY_SPEED_ROWS, but not for a stopped playback.
        // Playing at PLAY_SPEED_NONE needs no bit.
        const ZoomCase cases[] = {
            {PLAY_STATE_STOPPED, PLAY_SPEED_1X, 0, false},      {PLAY_STATE_STOPPED, PLAY_SPEED_1X, 0x200, false},
            {PLAY_STATE_OTHER, PLAY_SPEED_1X, 0, false},        {PLAY_STATE_OTHER, PLAY_SPEED_1X, 0x200, true},
            {PLAY_STATE_PLAYING, PLAY_SPEED_ROWS, 0, false},    {PLAY_STATE_PLAYING, PLAY_SPEED_ROWS, 0x200, true},
            {PLAY_STATE_PLAYING, PLAY_SPEED_NONE, 0, true},
        };
        // The ability record is global, so its flags are saved here and put back after the loop.
        // Without a record the cases are skipped.
        const uint32_t oldFlags = g_device_ability ? g_device_ability->play_flags : 0;
        for (const ZoomCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.state << " " << c.speed << " " << c.flags);
            if (!g_device_ability) continue;
            g_device_ability->play_flags = c.flags;
            g_playback_state.play_state = c.state;
            g_playback_state.speed_index = c.speed;
            // Back to 0, so that a 3 afterwards comes from this press and not from an earlier
            // case.
            g_digitzoom_window = 0;
            // Closes the hint of the case before, whose text could otherwise still be read where
            // an allowed case expects none.
            if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
            Command(toolbar, TOOLBAR_DIGITZOOM);
            EXPECT_EQ(g_digitzoom_window, c.allowed ? 3 : 0);
            EXPECT_EQ(HintText(), c.allowed ? "" : "Start the playback first.");
        }
        if (g_device_ability) g_device_ability->play_flags = oldFlags;
        g_playback_state.play_state = PLAY_STATE_PLAYING;
    });
}

TEST_F(PlaybackToolbarTest, ACapturedPictureFlashesOverTheWindowAndIsLetGo) {
    // Made before the page is opened and destroyed after the page body has returned, so it is
    // there for each capture below.
    FixtureBackend backend;
    OnPlaybackPage([&](HWND page) {
        Screens(page, 4);
        MoveInto(page, 1);
        Pump();
        if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
        Command(Toolbar(page), TOOLBAR_CAPTURE);
        // Only the absence of the failure hint is checked here; the call count after it proves
        // that one snapshot was asked for.
        EXPECT_NE(HintText(), "The picture could not be captured.");
        EXPECT_EQ(backend.Calls(sc_play_snapshot), 1u);
        const HWND shot = gui_sheet_ctrl(page, PLAYBACK_CAPTURE_STATIC);
        ASSERT_NE(shot, HWND_INVALID);
        // Once the command has returned the static still exists but is hidden. Its rectangle still
        // tells where the picture stood, at the left and bottom edges of window 1.
        EXPECT_FALSE(mg_IsWindowVisible(shot));
        Rect r{};
        mg_GetWindowRect(shot, &r);
        const Rect win = WindowRect(page, 1);
        EXPECT_EQ(r.left, win.left);
        EXPECT_EQ(r.bottom, win.bottom);
        // The picture itself is checked where it is loaded.
        Bitmap picture{};
        // gui_playback_capture_picture is given no window number, so the tool bar's window is set
        // in the state beforehand.
        g_playback_state.toolbar_window = 1;
        ASSERT_EQ(gui_playback_capture_picture(&picture), 0);
        EXPECT_EQ(picture.bmWidth, 32u);
        EXPECT_EQ(picture.bmHeight, 18u);
        // After a successful capture the caller unloads the bitmap. After a failed one bmBits is
        // null, so there is nothing to unload.
        UnloadBitmap(&picture);
        // A reply that is not a picture fails the capture.
        backend.Override(sc_play_snapshot, [](int32_t, uint8_t* buffer, int32_t, int32_t* size) {
            // The back end reports success and a size of 64, so the failure has to come from the
            // bytes not being a picture.
            std::memset(buffer, 0x55, 64);
            *size = 64;
            return 0;
        });
        EXPECT_EQ(gui_playback_capture_picture(&picture), -1);
        EXPECT_EQ(picture.bmBits, nullptr);
        backend.Override(sc_play_snapshot, [](int32_t, uint8_t*, int32_t, int32_t* size) {
            *size = TOOLBAR_SNAPSHOT_MAX + 1;
            // Success again, but with a size one over the limit and nothing written to the buffer;
            // this must end in -1 too.
            return 0;
        });
        EXPECT_EQ(gui_playback_capture_picture(&picture), -1);
    });
}

TEST_F(PlaybackToolbarTest, TagOpensTheTagDialogInEditModeOnAStoredTag) {
    OnPlaybackPage([&](HWND page) {
        Screens(page, 4);
        const HWND timebar = gui_sheet_ctrl(gui_playback_bar(page, PLAYBACK_BTBAR), BTBAR_TIMEBAR);
        ASSERT_NE(timebar, HWND_INVALID);
        mg_SendMessage(timebar, TRACKBAR_SETTIME, 0, FIXTURE_NOW);
        int64_t now = 0;
        // The time is read back from the bar and used for the tags, so the second tag matches
        // exactly what the bar reports.
        mg_SendMessage(timebar, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&now));
        // The back end lists no tags: with the tags shown a refresh would
        // empty the list set here.
        g_playback_state.tags_shown = 0;
        // The old list is released before its pointer is overwritten. The new array then belongs
        // to the state, and TearDown frees it with this same call.
        gui_playback_tags_free();
        g_playback_state.tags = new PlaybackTag[2]{{now - 60, "earlier"}, {now, "front door"}};
        g_playback_state.tag_count = 2;
        // Starts at a plain speed, so that the change to PLAY_SPEED_NONE checked below can be
        // seen.
        g_playback_state.speed_index = PLAY_SPEED_1X;
        MoveInto(page, 0);
        std::string caption, name;
        // Has to be set up before the command: the body runs while the dialog is open, and Command
        // returns only after it has closed. The texts are copied out because the dialog is gone by
        // the time they are compared.
        Inside([&] {
            const HWND dlg = mg_GetActiveWindow();
            // A null caption becomes an empty string, since a std::string must not be built from a
            // null pointer.
            caption = GetWindowCaption(dlg) ? GetWindowCaption(dlg) : "";
            char text[64] = "";
            mg_SendMessage(mg_GetDlgItem(dlg, TAGADD_NAME), MSG_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
            name = text;
            EXPECT_FALSE(mg_IsWindowVisible(gui_playback_sheet(page, PLAYBACK_TOOLBAR)));
            // Closes the dialog so that the command which opened it can return.
            EndSheet(dlg);
        });
        Command(Toolbar(page), TOOLBAR_ADDTAG);
        EXPECT_EQ(caption, "Edit Tag");
        EXPECT_EQ(name, "front door");
        EXPECT_EQ(g_tagadd_mode, TAGADD_MODE_EDIT);
        // Index 1 is the tag at the bar's time; the one 60 seconds earlier must not be taken.
        EXPECT_EQ(g_tagadd_index, 1);
        EXPECT_EQ(g_playback_state.speed_index, PLAY_SPEED_NONE);
        // Away from every tag: a new one.
        mg_SendMessage(timebar, TRACKBAR_SETTIME, 0, FIXTURE_NOW + 3600);
        // The bar was hidden while the dialog was up, so the pointer moves in again before the
        // next press. The time bar now stands 3600 seconds past the fixture's time, well beyond
        // both tags.
        MoveInto(page, 0);
        Inside([&] {
            const HWND dlg = mg_GetActiveWindow();
            caption = GetWindowCaption(dlg) ? GetWindowCaption(dlg) : "";
            EndSheet(dlg);
        });
        Command(Toolbar(page), TOOLBAR_ADDTAG);
        EXPECT_EQ(caption, "Add Tag");
        EXPECT_EQ(g_tagadd_mode, TAGADD_MODE_ADD);
    });
}

}  // namespace
