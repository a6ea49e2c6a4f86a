// The small player: its size on the output, the controls of each source
// kind, starting and stopping its piece, previous and next, the progress,
// and moving and resizing it by the pointer within the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/kit/app_messages.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "app/playback/playback_state.h"
#include "app/playback/small_player.h"
#include "app/search/result_list_model.h"
#include "app_services.h"
#include "backend/device_ability.h"
#include "button.h"
#include "cursor.h"
#include "dialog.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "playback/playback_gui_support.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

class SmallPlayerTest : public PlaybackGuiSuite {
protected:
    // The fixture's found files: 2 groups of 12.
    void SetUp() override {
        PlaybackGuiSuite::SetUp();
        found_ = g_result_checks_len;
        g_result_checks_len = 24;
    }
    void TearDown() override {
        g_result_checks_len = found_;
        PlaybackGuiSuite::TearDown();
    }
    int32_t found_ = 0;
    // Runs body inside a player of kind, then closes it with its button.
    int Play(int kind, const std::function<void(HWND)>& body, int item = 5) {
        Inside([body] {
            const HWND dlg = mg_GetActiveWindow();
            body(dlg);
            if (mg_IsWindow(dlg)) Command(dlg, PLAYSMALL_CLOSE);
        });
        g_play_small_req = PlaySmallRequest{3, 1715682000, 1715682010};
        return gui_play_small_open(Owner(), kind, 0, item);
    }
    static Rect WindowOf(HWND hwnd) {
        Rect r{};
        mg_GetWindowRect(hwnd, &r);
        return r;
    }
    static bool Exists(HWND dlg, int id) {
        const HWND c = mg_GetDlgItem(dlg, id);
        return c && c != HWND_INVALID;
    }
    static bool Visible(HWND dlg, int id) { return Exists(dlg, id) && mg_IsWindowVisible(mg_GetDlgItem(dlg, id)); }
    static std::string Text(HWND dlg, int id) {
        char text[128] = "";
        mg_GetWindowText(mg_GetDlgItem(dlg, id), text, sizeof text);
        return text;
    }
    static int Margin() {
        int h = 0;
        gui_res_rect("play_small", "win_play_small_margin", nullptr, nullptr, nullptr, &h);
        return h;
    }
    // A press, moves and a release of the pointer at screen points.
    static void Drag(HWND dlg, Point from, std::initializer_list<Point> path) {
        mg_SetCursorPos(from.x, from.y);
        mg_SendMessage(dlg, MSG_LBUTTONDOWN, 0, 0);
        for (Point p : path) {
            mg_SetCursorPos(p.x, p.y);
            mg_SendMessage(dlg, MSG_MOUSEMOVE, 0, 0);
        }
        mg_SendMessage(dlg, MSG_LBUTTONUP, 0, 0);
    }
};

TEST_F(SmallPlayerTest, OpensCentredWithTheVideoAreaOfTheOutput) {
    Play(PLAY_SMALL_OBJECT, [](HWND dlg) {
        int uiW = 0, uiH = 0;
        GetCurResWandH(g_CurOutput, &uiW, &uiH);
        ScreenSize extent{};
        GetScreenExtentEx(g_CurOutput, &extent);
        const bool big = g_CurOutput == 2 || g_CurOutput == 3;
        const int videoW = (big ? 640 : 232) * extent.cx / uiW, videoH = (big ? 360 : 192) * extent.cy / uiH;
        const Rect r = WindowOf(dlg);
        EXPECT_EQ(r.right - r.left, videoW + 32);
        EXPECT_EQ(r.bottom - r.top, videoH + 2 * (Margin() + 1));
        EXPECT_EQ(r.left, (1920 - (videoW + 32)) / 2);
        EXPECT_EQ(g_play_small.min_w, r.right - r.left);
        EXPECT_EQ(g_play_small.min_h, r.bottom - r.top);
        Rect video{};
        gui_play_small_video_rect(dlg, &video);
        EXPECT_EQ(video.left, 16);
        EXPECT_EQ(video.top, Margin() + 1);
        EXPECT_EQ(video.right - video.left, videoW);
        EXPECT_EQ(g_play_mode, 4);
    });
    EXPECT_EQ(g_play_mode, 4);  // left for the playback page to set
}

TEST_F(SmallPlayerTest, EachSourceKindHasItsControls) {
    const struct {
        int kind;
        bool channel, autoBox, prevNext, exportShown;
    } rows[] = {
        {PLAY_SMALL_FILE, true, true, true, false},   {PLAY_SMALL_OBJECT, false, false, false, false},
        {PLAY_SMALL_LOG, true, false, false, false},  {PLAY_SMALL_PATH, true, false, false, false},
        {PLAY_SMALL_MOMENT, true, false, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        Play(row.kind, [&](HWND dlg) {
            EXPECT_EQ(Exists(dlg, PLAYSMALL_CHANINFO), row.channel);
            EXPECT_EQ(Exists(dlg, PLAYSMALL_CHANINFO_ICON), row.channel);
            EXPECT_EQ(Exists(dlg, PLAYSMALL_AUTO), row.autoBox);
            EXPECT_EQ(Visible(dlg, PLAYSMALL_PREV), row.prevNext);
            EXPECT_EQ(Visible(dlg, PLAYSMALL_NEXT), row.prevNext);
            EXPECT_EQ(Visible(dlg, PLAYSMALL_EXPORT), row.exportShown);
            for (int id : {PLAYSMALL_CLOSE, PLAYSMALL_FULL, PLAYSMALL_TRACKBAR, PLAYSMALL_INFO})
                EXPECT_TRUE(Visible(dlg, id)) << id;
            // The track bar reaches the time text, and the time text the
            // full-screen button, whichever buttons the kind leaves out.
            const Rect track = WindowOf(mg_GetDlgItem(dlg, PLAYSMALL_TRACKBAR));
            const Rect info = WindowOf(mg_GetDlgItem(dlg, PLAYSMALL_INFO));
            EXPECT_EQ(track.right, info.left);
            EXPECT_EQ(info.right, WindowOf(mg_GetDlgItem(dlg, PLAYSMALL_FULL)).left);
            // The shipped device plays nothing: the play button stays.
            EXPECT_TRUE(Visible(dlg, PLAYSMALL_PLAY));
            EXPECT_FALSE(Visible(dlg, PLAYSMALL_PAUSE));
            EXPECT_EQ(g_play_small.play_state, PLAY_STATE_SMALL_IDLE);
            // The length is not known yet: no negative time is shown.
            EXPECT_EQ(Text(dlg, PLAYSMALL_INFO), "00:00/00:00");
        });
    }
}

// The request of each kind, and closing stops what the start began.
TEST_F(SmallPlayerTest, StartsThePieceOfItsKindAndClosingStopsIt) {
    FixtureBackend backend;
    const struct {
        int kind, type, channel;
        uint8_t marker;
    } rows[] = {
        {PLAY_SMALL_FILE, PLAY_TYPE_SMALL_FILE, 1, 0},
        {PLAY_SMALL_OBJECT, PLAY_TYPE_SMALL_OBJECT, 3, 0},
        {PLAY_SMALL_LOG, PLAY_TYPE_SMALL_LOG, 3, 0},
        {PLAY_SMALL_MOMENT, PLAY_TYPE_SMALL_MOMENT, 3, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        backend.ClearCalls();
        const int modal = g_modal_level[0];
        int during = 0;
        Play(row.kind, [&](HWND dlg) {
            during = g_modal_level[0];
            EXPECT_TRUE(Visible(dlg, PLAYSMALL_PAUSE));
            EXPECT_FALSE(Visible(dlg, PLAYSMALL_PLAY));
            EXPECT_EQ(backend.Calls(sc_play_stop), 0u);
        });
        EXPECT_EQ(during, modal - 1);
        EXPECT_EQ(g_modal_level[0], modal);
        const auto request = backend.LastInput<PlayStartRequest>(sc_play_start);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->play_type, row.type);
        EXPECT_EQ(request->output, g_MainOutput);
        EXPECT_EQ(request->main_output, row.marker);
        EXPECT_EQ(request->enabled, 1);
        EXPECT_EQ(request->channel_count, 1);
        EXPECT_EQ(request->channels[0], row.channel);
        for (int i = 0; i < 4; i++) EXPECT_EQ(request->target[i] % 4, 0) << i;
        EXPECT_GT(request->target[2], 0);
        if (row.type != PLAY_TYPE_SMALL_FILE) {
            EXPECT_EQ(request->body.span.start, 1715682000);
            EXPECT_EQ(request->body.span.end, 1715682010);
        }
        ASSERT_EQ(backend.Calls(sc_play_stop), 1u);
        EXPECT_EQ(backend.LastArg(sc_play_stop, 0)->number, 1);  // the fixture's handle
    }
}

TEST_F(SmallPlayerTest, PreviousAndNextStopAtTheEndsOfTheResults) {
    FixtureBackend backend;
    // The item after the fixture's last reads as a zeroed record file, which
    // the found count keeps the player from stepping to.
    const struct {
        int item, button;
        const char* key;
    } ends[] = {{1, PLAYSMALL_PREV, "file_first"}, {24, PLAYSMALL_NEXT, "file_end"}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.key);
        std::vector<std::string> seen;
        Play(PLAY_SMALL_FILE, [&](HWND dlg) {
            const size_t starts = backend.Calls(sc_play_start);
            Inside([&] { seen = AnswerActiveBox(IDOK); });
            Command(dlg, end.button);
            EXPECT_EQ(backend.Calls(sc_play_start), starts);
            EXPECT_EQ(g_play_small.item, end.item);
        }, end.item);
        EXPECT_NE(std::find(seen.begin(), seen.end(), gui_res_caption("play_small", end.key)), seen.end());
    }
    backend.ClearCalls();
    Play(PLAY_SMALL_FILE, [&](HWND dlg) {
        Command(dlg, PLAYSMALL_NEXT);
        EXPECT_EQ(g_play_small.item, 6);
        // Previous and next act on any notification of their buttons.
        Command(dlg, PLAYSMALL_PREV, BUTTON_N_FOCUSIN);
        Command(dlg, PLAYSMALL_PREV);
        EXPECT_EQ(g_play_small.item, 4);
        // Each new piece stopped the one before.
        EXPECT_EQ(backend.Calls(sc_play_stop), 3u);
        EXPECT_EQ(backend.LastInput<PlayStartRequest>(sc_play_start)->play_type, PLAY_TYPE_SMALL_FILE);
        // Each step plays the record of the item it stepped to.
        EXPECT_EQ(backend.LastArg(sc_search_get_file, 0)->number, 4);
        FileRecord played{};
        std::memcpy(&played, backend.LastInput<PlayStartRequest>(sc_play_start)->body.file_record, sizeof played);
        EXPECT_EQ(played.start, FIXTURE_NOW - 86400 + 4 * 60);
    });
}

TEST_F(SmallPlayerTest, ProgressShowsOnceAKnownLengthAndTheEndOnce) {
    FixtureBackend backend;
    Play(PLAY_SMALL_FILE, [&](HWND dlg) {
        const HWND track = mg_GetDlgItem(dlg, PLAYSMALL_TRACKBAR);
        mg_SendMessage(dlg, MSG_PLAY_PROGRESS, 10, 0);  // no length yet
        EXPECT_EQ(Text(dlg, PLAYSMALL_INFO), "00:00/00:00");
        g_play_small.total = 120;
        mg_SendMessage(dlg, MSG_PLAY_PROGRESS, 30, 0);
        EXPECT_EQ(Text(dlg, PLAYSMALL_INFO), "00:30/02:00");
        EXPECT_EQ(mg_SendMessage(track, TRACKBAR_GETPOS, 0, 0), 25);
        for (const WPARAM bad : {WPARAM{121}, static_cast<WPARAM>(-5)}) {  // past the end, before the start
            mg_SendMessage(dlg, MSG_PLAY_PROGRESS, bad, 0);
            EXPECT_EQ(Text(dlg, PLAYSMALL_INFO), "00:30/02:00");
            EXPECT_EQ(mg_SendMessage(track, TRACKBAR_GETPOS, 0, 0), 25);
        }
        mg_SendMessage(dlg, MSG_PLAY_PROGRESS, 120, 0);
        EXPECT_EQ(Text(dlg, PLAYSMALL_INFO), "02:00/02:00");
        EXPECT_EQ(mg_SendMessage(track, TRACKBAR_GETPOS, 0, 0), 100);
        mg_SendMessage(track, TRACKBAR_SETPOS, 50, 0);
        mg_SendMessage(dlg, MSG_PLAY_PROGRESS, 120, 0);  // the end shows once
        EXPECT_EQ(mg_SendMessage(track, TRACKBAR_GETPOS, 0, 0), 50);
        // With "auto" the end goes on to the next result.
        g_play_small.last_percent = 0;
        mg_SendMessage(mg_GetDlgItem(dlg, PLAYSMALL_AUTO), BUTTON_SETCHECK, 1, 0);
        mg_SendMessage(dlg, MSG_PLAY_PROGRESS, 120, 0);
        EXPECT_EQ(g_play_small.item, 6);
        EXPECT_EQ(Text(dlg, PLAYSMALL_INFO), "00:00/00:00");
    });
}

TEST_F(SmallPlayerTest, MovesByItsTitleStripAndStaysOnTheScreen) {
    Play(PLAY_SMALL_OBJECT, [&](HWND dlg) {
        const Rect start = WindowOf(dlg);
        const int w = start.right - start.left, h = start.bottom - start.top;
        const Point grip{start.left + 100, start.top + 10};
        // While dragging only the video shows.
        mg_SetCursorPos(grip.x, grip.y);
        mg_SendMessage(dlg, MSG_LBUTTONDOWN, 0, 0);
        EXPECT_EQ(g_play_small.drag, 9);
        EXPECT_FALSE(Visible(dlg, PLAYSMALL_CLOSE));
        EXPECT_EQ(WindowOf(dlg).right - WindowOf(dlg).left, w - 32);
        mg_SetCursorPos(grip.x - 100, grip.y - 120);
        mg_SendMessage(dlg, MSG_MOUSEMOVE, 0, 0);
        mg_SendMessage(dlg, MSG_LBUTTONUP, 0, 0);
        Rect r = WindowOf(dlg);
        EXPECT_EQ(r.right - r.left, w);
        EXPECT_EQ(r.bottom - r.top, h);
        EXPECT_EQ(r.left, (start.left - 100) / 4 * 4);
        EXPECT_EQ(r.top, (start.top - 120) / 4 * 4);
        EXPECT_TRUE(Visible(dlg, PLAYSMALL_CLOSE));
        EXPECT_EQ(g_play_small.drag, 0);
        // Past the right and bottom edges: flush with them; past the left and
        // top: at 0.
        ScreenSize screen{};
        GetScreenExtentEx(g_CurOutput, &screen);
        r = WindowOf(dlg);
        Drag(dlg, {r.left + 100, r.top + 10}, {{r.left + 100 + 3000, r.top + 10 + 3000}});
        r = WindowOf(dlg);
        // Flush, but for the window's position on the 4-pixel grid.
        EXPECT_LE(r.right, screen.cx);
        EXPECT_GT(r.right, screen.cx - 4);
        EXPECT_LE(r.bottom, screen.cy);
        EXPECT_GT(r.bottom, screen.cy - 4);
        Drag(dlg, {r.left + 100, r.top + 10}, {{r.left + 100 - 3000, r.top + 10 - 3000}});
        r = WindowOf(dlg);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        // While moving, the reduced window itself goes up to the screen's edge.
        mg_SetCursorPos(r.left + 100, r.top + 10);
        mg_SendMessage(dlg, MSG_LBUTTONDOWN, 0, 0);
        mg_SetCursorPos(r.left + 100 + 3000, r.top + 10);
        mg_SendMessage(dlg, MSG_MOUSEMOVE, 0, 0);
        EXPECT_EQ(g_play_small.move_rect.right, screen.cx);
        EXPECT_GT(WindowOf(dlg).right, screen.cx - 4);
        mg_SendMessage(dlg, MSG_LBUTTONUP, 0, 0);
        r = WindowOf(dlg);
        EXPECT_LE(r.right, screen.cx);  // and the frame comes back on the screen
        Drag(dlg, {r.left + 100, r.top + 10}, {{r.left + 100 - 3000, r.top + 10 - 3000}});
        r = WindowOf(dlg);
        // A move under 8 pixels moves nothing until the release.
        mg_SetCursorPos(r.left + 100, r.top + 10);
        mg_SendMessage(dlg, MSG_LBUTTONDOWN, 0, 0);
        const Rect reduced = WindowOf(dlg);
        mg_SetCursorPos(r.left + 107, r.top + 17);
        mg_SendMessage(dlg, MSG_MOUSEMOVE, 0, 0);
        EXPECT_EQ(WindowOf(dlg).left, reduced.left);
        mg_SendMessage(dlg, MSG_LBUTTONUP, 0, 0);
    });
}

// The small screen's output is drawn larger than the 704 x 480 pixels it
// lays out: a player dragged past its edges comes back whole onto them.
TEST_F(SmallPlayerTest, OnTheSmallScreenAReleaseKeepsItOnTheScreen) {
    UseScreenOf(g_AuxOutput);
    Play(PLAY_SMALL_OBJECT, [&](HWND dlg) {
        const Rect start = WindowOf(dlg);
        const int w = start.right - start.left, h = start.bottom - start.top;
        Drag(dlg, {start.left + 100, start.top + 10}, {{start.left + 100 + 3000, start.top + 10 + 3000}});
        Rect r = WindowOf(dlg);
        EXPECT_EQ(r.right - r.left, w);
        EXPECT_EQ(r.bottom - r.top, h);
        EXPECT_LE(r.right, 704);
        EXPECT_GT(r.right, 704 - 4);
        EXPECT_LE(r.bottom, 480);
        EXPECT_GT(r.bottom, 480 - 4);
        // A border dragged far out stops at the screen's size.
        const int midY = (r.top + r.bottom) / 2;
        Drag(dlg, {r.left + 1, midY}, {{r.left - 3000, midY}});
        r = WindowOf(dlg);
        EXPECT_GE(r.left, 0);
        EXPECT_LE(r.right, 704);
    });
}

// On the small screen Auto Next has the top strip's second line: laid out
// again (full screen and back) it keeps it, clear of the channel text.
TEST_F(SmallPlayerTest, OnTheSmallScreenAutoNextKeepsItsLine) {
    UseScreenOf(g_AuxOutput);
    Play(PLAY_SMALL_FILE, [&](HWND dlg) {
        const int line = WindowOf(mg_GetDlgItem(dlg, PLAYSMALL_AUTO)).top;
        for (int press = 0; press < 2; press++) {
            Command(dlg, PLAYSMALL_FULL);
            const Rect box = WindowOf(mg_GetDlgItem(dlg, PLAYSMALL_AUTO));
            const Rect text = WindowOf(mg_GetDlgItem(dlg, PLAYSMALL_CHANINFO));
            EXPECT_EQ(box.top, line);
            EXPECT_GE(box.top, text.bottom);
        }
    });
}

TEST_F(SmallPlayerTest, ResizesByItsBordersNeverBelowItsOpeningSize) {
    Play(PLAY_SMALL_MOMENT, [&](HWND dlg) {
        const Rect start = WindowOf(dlg);
        const int w = start.right - start.left, h = start.bottom - start.top;
        const int midY = (start.top + start.bottom) / 2;
        // The right border outwards, then the bottom-right corner: the
        // video's edges follow the pointer, the frame goes round them.
        const int side = 16, strip = Margin() + 1;
        Drag(dlg, {start.right - 2, midY}, {{start.right + 200, midY}});
        Rect r = WindowOf(dlg);
        EXPECT_NEAR(r.right - side, start.right + 200, 4);
        EXPECT_EQ(r.bottom - r.top, h);
        EXPECT_NEAR(r.left, start.left, 4);
        const Rect wide = r;
        Drag(dlg, {r.right - 2, r.bottom - 2}, {{r.right + 40, r.bottom + 60}});
        r = WindowOf(dlg);
        EXPECT_NEAR(r.bottom - strip, wide.bottom + 60, 4);
        EXPECT_NEAR(r.right - side, wide.right + 40, 4);
        // Inwards past the opening size: it stops there.
        Drag(dlg, {r.left + 1, (r.top + r.bottom) / 2}, {{r.right - 10, (r.top + r.bottom) / 2}});
        r = WindowOf(dlg);
        EXPECT_EQ(r.right - r.left, w);
        Drag(dlg, {(r.left + r.right) / 2, r.top + 1}, {{(r.left + r.right) / 2, r.bottom}});
        r = WindowOf(dlg);
        EXPECT_EQ(r.bottom - r.top, h);
        // Each resize step lays the (hidden) controls out round the new size.
        mg_SetCursorPos(r.right - 2, (r.top + r.bottom) / 2);
        mg_SendMessage(dlg, MSG_LBUTTONDOWN, 0, 0);
        mg_SetCursorPos(r.right + 100, (r.top + r.bottom) / 2);
        mg_SendMessage(dlg, MSG_MOUSEMOVE, 0, 0);
        Rect step{}, closeStep{};
        mg_GetClientRect(dlg, &step);
        mg_GetWindowRect(mg_GetDlgItem(dlg, PLAYSMALL_CLOSE), &closeStep);
        EXPECT_EQ(closeStep.right, step.right - 4);
        mg_SendMessage(dlg, MSG_LBUTTONUP, 0, 0);
        r = WindowOf(dlg);
        // The controls follow: close at the right end, full screen at the bottom right.
        Drag(dlg, {r.right - 2, (r.top + r.bottom) / 2}, {{r.right + 300, (r.top + r.bottom) / 2}});
        Rect client{}, close{}, full{};
        mg_GetClientRect(dlg, &client);
        mg_GetWindowRect(mg_GetDlgItem(dlg, PLAYSMALL_CLOSE), &close);
        mg_GetWindowRect(mg_GetDlgItem(dlg, PLAYSMALL_FULL), &full);
        EXPECT_EQ(close.right, client.right - 4);
        EXPECT_EQ(full.right, client.right - 21);
        // Without previous and next the track bar starts 16 pixels after the
        // play button's width and another 16.
        Rect track{}, pause{};
        mg_GetWindowRect(mg_GetDlgItem(dlg, PLAYSMALL_TRACKBAR), &track);
        mg_GetWindowRect(mg_GetDlgItem(dlg, PLAYSMALL_PAUSE), &pause);
        EXPECT_EQ(track.left, client.left + (client.left + (pause.right - pause.left) + 16) + 16);
        EXPECT_TRUE(Visible(dlg, PLAYSMALL_EXPORT));
        // Full screen and back.
        const Rect before = WindowOf(dlg);
        Command(dlg, PLAYSMALL_FULL);
        ScreenSize screen{};
        GetScreenExtentEx(g_CurOutput, &screen);
        EXPECT_EQ(WindowOf(dlg).right - WindowOf(dlg).left, screen.cx);
        Command(dlg, PLAYSMALL_FULL);
        const Rect after = WindowOf(dlg);
        EXPECT_TRUE(mg_EqualRect(&after, &before));
    });
}

// The hidden export button keeps its place in the title strip: a press
// there starts no move.
TEST_F(SmallPlayerTest, APressOnTheHiddenExportButtonsPlaceStartsNoMove) {
    Play(PLAY_SMALL_OBJECT, [&](HWND dlg) {
        ASSERT_FALSE(Visible(dlg, PLAYSMALL_EXPORT));
        Rect place{};
        mg_GetWindowRect(mg_GetDlgItem(dlg, PLAYSMALL_EXPORT), &place);
        mg_ClientToScreen(dlg, &place.left, &place.top);
        mg_ClientToScreen(dlg, &place.right, &place.bottom);
        const Rect start = WindowOf(dlg);
        Drag(dlg, {place.left + 2, place.top + 2}, {{place.left - 300, place.top + 200}});
        const Rect r = WindowOf(dlg);
        EXPECT_TRUE(mg_EqualRect(&r, &start));
    });
}

// The player takes the preview video window; without the device's own video
// area it starts with the video-area flag clear.
TEST_F(SmallPlayerTest, ThePlayerIsThePreviewWindowAndClearsItsVideoAreaFlag) {
    for (uint32_t ownArea : {0u, 0x8u}) {
        SCOPED_TRACE(ownArea);
        const uint32_t flags = g_device_ability->gui_flags;
        g_device_ability->gui_flags = (flags & ~0x8u) | ownArea;
        SetPreviewVideoArea(1);
        int area = -1;
        HWND preview = HWND_INVALID;
        Play(PLAY_SMALL_OBJECT, [&](HWND) {
            area = GetPreviewVideoArea();
            preview = g_PreviewVideoWindow;
        });
        g_device_ability->gui_flags = flags;
        EXPECT_EQ(area, ownArea ? 1 : 0);
        EXPECT_NE(preview, HWND_INVALID);
        EXPECT_EQ(g_PreviewVideoWindow, HWND_INVALID);
        SetPreviewVideoArea(0);
    }
}

// A log entry or a file by name stays where it opened.
TEST_F(SmallPlayerTest, LogAndFilePiecesDoNotMove) {
    for (int kind : {PLAY_SMALL_LOG, PLAY_SMALL_PATH}) {
        Play(kind, [&](HWND dlg) {
            const Rect start = WindowOf(dlg);
            Drag(dlg, {start.left + 100, start.top + 10}, {{start.left + 400, start.top + 300}});
            Drag(dlg, {start.right - 2, (start.top + start.bottom) / 2}, {{start.right + 200, start.top}});
            const Rect r = WindowOf(dlg);
            EXPECT_TRUE(mg_EqualRect(&r, &start)) << kind;
        });
    }
}

}  // namespace
