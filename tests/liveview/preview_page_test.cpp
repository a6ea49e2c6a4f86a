// The live view page: full screen at its first showing and back, the bars by
// pointer position, the alarm button, the selection frame, presses, drags,
// clicks and double clicks, and the window look-ups over the layouts.
#include <gtest/gtest.h>

#include <vector>

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/alarm_list.h"
#include "app/liveview/preview_btbar.h"
#include "app/liveview/preview_page.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "cursor.h"
#include "dc.h"
#include "draw.h"
#include "gal.h"
#include "idle_timeout.h"
#include "window_show_move.h"
#include "liveview/live_view_support.h"
#include "support/backend_fixture.h"
#include "support/gui_window_support.h"

namespace {

constexpr uint32_t kLine = 0x3A3B43, kFrame = 0x5E9AFD;

uint32_t ScreenRgb(int x, int y) {
    uint8_t r, g, b;
    GalPixel2RGB(g_ScreenSurface->format, ScreenAt(x, y), &r, &g, &b);
    return static_cast<uint32_t>(r) << 16 | g << 8 | b;
}

bool Same(const Rect& a, const Rect& b) { return mg_EqualRect(&a, &b) != 0; }

class LiveViewPageTest : public LiveViewSuite {};

TEST_F(LiveViewPageTest, FirstShowingEntersFullScreenAndEscBringsTheBarsBack) {
    g_preview_first_show = 1;
    InAllWindow([] {
        EXPECT_EQ(g_preview_first_show, 0);
        ASSERT_TRUE(FullScreen());
        const Rect pages = RectOf(Container());
        EXPECT_EQ(pages.top, 0);
        EXPECT_EQ(pages.bottom - pages.top, 1080);
        // The object detection side bar stays; the bottom bar waits for the pointer.
        EXPECT_TRUE(Shown(Sheet(PREVIEW_SIDEBAR_SHEET)));
        EXPECT_EQ(mg_SendMessage(Sheet(PREVIEW_SIDEBAR_SHEET), PROPSHEET_GETACTIVEINDEX, 0, 0), PREVIEW_SIDEBAR_OBJDETECT);
        EXPECT_FALSE(Shown(Sheet(PREVIEW_BTBAR_SHEET)));
        EXPECT_FALSE(Shown(Sheet(PREVIEW_CAMBAR_SHEET)));
        EXPECT_FALSE(Shown(Sheet(PREVIEW_WARN_BUTTON)));
        EXPECT_FALSE(Flagged(BarControl(BTBAR_FULLSCR)));
        EXPECT_TRUE(Flagged(BarControl(BTBAR_EXITFULLSCR)));
        const Rect bar = RectOf(Sheet(PREVIEW_BTBAR_SHEET));
        EXPECT_EQ(bar.left, 352);
        EXPECT_EQ(bar.bottom, 1080);
        // The video takes the whole screen right of the object pane: the
        // windows leave no band above or below them.
        EXPECT_TRUE(Same(Window(0), Rect{352, 0, 1136, 540}));
        EXPECT_TRUE(Same(Window(3), Rect{1136, 540, 1920, 1080}));

        mg_SendMessage(g_allwin_hwnd, MSG_KEYDOWN, 1, 0);
        EXPECT_FALSE(FullScreen());
        EXPECT_TRUE(Same(Window(0), Rect{352, 80, 1136, 560}));
        EXPECT_TRUE(Shown(Sheet(PREVIEW_SIDEBAR_SHEET)));
        EXPECT_TRUE(Shown(Sheet(PREVIEW_BTBAR_SHEET)));
        EXPECT_TRUE(Flagged(BarControl(BTBAR_FULLSCR)));
        EXPECT_FALSE(Flagged(BarControl(BTBAR_EXITFULLSCR)));
        EXPECT_EQ(RectOf(Sheet(PREVIEW_BTBAR_SHEET)).bottom, RectOf(Live()).bottom - RectOf(Live()).top);

        // A right press in the normal view does nothing; in full screen it
        // leaves it, as the bar's exit button does.
        const Point p = Centre(3);
        Pointer(MSG_RBUTTONDOWN, p.x, p.y);
        EXPECT_FALSE(FullScreen());
        Command(Bar(), BTBAR_FULLSCR);
        EXPECT_TRUE(FullScreen());
        EXPECT_FALSE(Shown(Sheet(PREVIEW_BTBAR_SHEET)));
        Pointer(MSG_RBUTTONDOWN, p.x, p.y);
        EXPECT_FALSE(FullScreen());
        EXPECT_TRUE(Shown(Sheet(PREVIEW_BTBAR_SHEET)));
        Command(Bar(), BTBAR_FULLSCR);
        Command(Bar(), BTBAR_EXITFULLSCR);
        EXPECT_FALSE(FullScreen());
    });
}

// In full screen the bottom bar comes up while the pointer is over its
// place and goes when it leaves; over the camera tool bar's columns it
// stays down. In the normal view the pointer leaves the bars alone.
TEST_F(LiveViewPageTest, FullScreenBarsFollowThePointer) {
    g_preview_first_show = 1;
    InAllWindow([] {
        struct Move {
            Point from, to;
            bool bar;
        };
        const Point window3 = Centre(2);
        const Move moves[] = {
            {{1800, 500}, {1000, 1060}, true},            // in from above
            {{1000, 1060}, {1000, 500}, false},           // out again
            {window3, {window3.x, 1060}, false},          // below the camera tool bar shown over window 3
            {window3, {1900, 1060}, true},                // beside it
        };
        for (const Move& m : moves) {
            SCOPED_TRACE(std::to_string(m.to.x) + "," + std::to_string(m.to.y));
            mg_ShowWindow(Sheet(PREVIEW_BTBAR_SHEET), MG_SW_HIDE);
            Pointer(MSG_MOUSEMOVE, m.from.x, m.from.y);
            Pointer(MSG_MOUSEMOVE, m.to.x, m.to.y);
            EXPECT_EQ(Shown(Sheet(PREVIEW_BTBAR_SHEET)), m.bar);
        }
        // Over a window the camera tool bar stands on that window's bottom.
        Pointer(MSG_MOUSEMOVE, window3.x, window3.y);
        ASSERT_TRUE(Shown(Sheet(PREVIEW_CAMBAR_SHEET)));
        EXPECT_EQ(RectOf(Sheet(PREVIEW_CAMBAR_SHEET)).bottom, Window(2).bottom);

        mg_SendMessage(g_allwin_hwnd, MSG_KEYDOWN, 1, 0);
        EXPECT_EQ(gui_preview_btbar_autoshow(Live(), 1000, 500), 0);
        Pointer(MSG_MOUSEMOVE, 1000, 300);
        EXPECT_TRUE(Shown(Sheet(PREVIEW_BTBAR_SHEET)));
        // The idle notice takes the camera tool bar away.
        mg_SendMessage(Live(), MSG_IDLE_NOTICE, 2, 0);
        EXPECT_FALSE(Shown(Sheet(PREVIEW_CAMBAR_SHEET)));
        EXPECT_EQ(g_cambar_window, -1);
    });
}

TEST_F(LiveViewPageTest, AlarmButtonShowsUnseenAlarmsAndOpensTheList) {
    g_preview_first_show = 1;
    g_topbar_warn_count = 3;
    InAllWindow([] {
        const HWND warn = Sheet(PREVIEW_WARN_BUTTON);
        ASSERT_TRUE(Shown(warn));
        EXPECT_EQ(GetWindowBadgeCount(warn), 3);
        Seen seen;
        AnswerNext(&seen);
        Command(Live(), PREVIEW_WARN_BUTTON);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.caption, gui_res_caption("warnlistwin", "warnlistwin_win"));
        EXPECT_EQ(g_topbar_warn_count, 0);
        EXPECT_EQ(GetWindowBadgeCount(warn), 0);
        Pointer(MSG_RBUTTONDOWN, 1500, 700);
        EXPECT_FALSE(Shown(warn));
    });
}

TEST_F(LiveViewPageTest, FrameIsDrawnOnlyWhenItMoves) {
    InAllWindow([] {
        // The side bar's list framed its first channel's window on showing.
        gui_preview_frame_clear(Live());
        HDC hdc = GetClientDC(Live());
        const Rect w0 = Window(0);
        const int x = w0.left, y = (w0.top + w0.bottom) / 2;  // its left edge, below the top bar
        auto mark = [&] {
            int cx = x, cy = y;
            mg_ScreenToClient(Live(), &cx, &cy);
            SetBrushColor(hdc, gui_screen_pixel(255, 0, 0));
            FillBox(hdc, cx, cy, 1, 1);
        };
        gui_preview_frame_draw(Live(), &w0);
        EXPECT_EQ(ScreenRgb(x, y), kFrame);
        EXPECT_TRUE(Same(g_preview_frame, w0));
        mark();
        gui_preview_frame_draw(Live(), &w0);  // the same frame: nothing drawn
        EXPECT_EQ(ScreenRgb(x, y), 0xFF0000u);
        const Rect none{};
        gui_preview_frame_draw(Live(), &none);  // only the old one erased
        EXPECT_EQ(ScreenRgb(x, y), kLine);
        EXPECT_TRUE(mg_IsRectEmpty(&g_preview_frame));
        mg_ReleaseDC(hdc);
    });
}

// A press holds the pointer; 8 pixels of travel in x or y make it a drag;
// a press on a shown bar starts nothing.
TEST_F(LiveViewPageTest, PressesBecomeDragsAfterEightPixels) {
    FixtureBackend backend;
    InAllWindow([] {
        const Point p = Centre(1);
        const struct {
            int dx, dy;
            int moved;
        } moves[] = {{7, 7, 1}, {-7, 0, 1}, {8, 0, 0}, {0, -8, 0}, {-8, 3, 0}};
        for (const auto& m : moves) {
            SCOPED_TRACE(std::to_string(m.dx) + "," + std::to_string(m.dy));
            Pointer(MSG_LBUTTONDOWN, p.x, p.y);
            EXPECT_EQ(mg_GetCapture(), Live());
            EXPECT_EQ(g_mouse_drag_flag, 1);
            EXPECT_EQ(g_preview_drag.source, 2);  // window 1 shows channel 2
            Pointer(MSG_MOUSEMOVE, p.x + m.dx, p.y + m.dy);
            EXPECT_EQ(g_preview_drag.moved, m.moved);
            Pointer(MSG_LBUTTONUP, p.x + m.dx, p.y + m.dy);
            EXPECT_NE(mg_GetCapture(), Live());
            EXPECT_EQ(g_preview_pressed, 0);
            EXPECT_EQ(g_mouse_drag_flag, 0);
        }
        const Rect bar = RectOf(Sheet(PREVIEW_BTBAR_SHEET));
        int bx = bar.left + 700, by = (bar.top + bar.bottom) / 2;
        mg_ClientToScreen(Live(), &bx, &by);
        Pointer(MSG_LBUTTONDOWN, bx, by);
        EXPECT_NE(mg_GetCapture(), Live());
        EXPECT_EQ(g_preview_drag.source, -1);
        Pointer(MSG_LBUTTONUP, bx, by);
    });
}

// A click frames the window pressed and selects it; a release outside the
// video area keeps a frame; a double click forgets the frame and selects
// the window.
TEST_F(LiveViewPageTest, ClicksSelectWindowsAndDoubleClicksDropTheFrame) {
    FixtureBackend backend;
    InAllWindow([] {
        Click(Centre(3));
        EXPECT_TRUE(Same(g_preview_frame, Window(3)));
        EXPECT_EQ(g_preview_sel_window, 3);
        EXPECT_EQ(g_preview_sel_channel, 4);
        EXPECT_EQ(g_preview_frame_channel, 4);

        // A click on the camera tool bar over a window selects nothing.
        Pointer(MSG_MOUSEMOVE, Centre(2).x, Centre(2).y);
        ASSERT_TRUE(Shown(Sheet(PREVIEW_CAMBAR_SHEET)));
        const Rect cam = RectOf(Sheet(PREVIEW_CAMBAR_SHEET));
        int cx = (cam.left + cam.right) / 2, cy = (cam.top + cam.bottom) / 2;
        mg_ClientToScreen(Live(), &cx, &cy);
        Click({cx, cy});
        EXPECT_TRUE(Same(g_preview_frame, Window(3)));
        EXPECT_EQ(g_preview_sel_window, 3);

        const Rect bar = RectOf(Sheet(PREVIEW_BTBAR_SHEET));
        int bx = bar.left + 700, by = (bar.top + bar.bottom) / 2;
        mg_ClientToScreen(Live(), &bx, &by);
        const Point p = Centre(0);
        Pointer(MSG_LBUTTONDOWN, p.x, p.y);
        Pointer(MSG_LBUTTONUP, bx, by);
        EXPECT_TRUE(Same(g_preview_frame, Window(3)));
        EXPECT_EQ(g_preview_sel_window, 3);

        const Point q = Centre(1);
        Click(q);
        Pointer(MSG_LBUTTONDBLCLK, q.x, q.y);
        EXPECT_TRUE(mg_IsRectEmpty(&g_preview_frame));
        EXPECT_EQ(g_preview_sel_window, 1);
        EXPECT_EQ(g_preview_sel_channel, 2);
        EXPECT_FALSE(Shown(Sheet(PREVIEW_CAMBAR_SHEET)));

        // The frame comes back round the window last clicked when the
        // page is shown again.
        mg_SendMessage(Container(), PROPSHEET_SETACTIVEINDEX, 2, 0);
        mg_SendMessage(Container(), PROPSHEET_SETACTIVEINDEX, 0, 0);
        EXPECT_TRUE(Same(g_preview_frame, Window(1)));
    });
}

// The back end keeps its four windows in a 1920 x 1080 space on every
// output: each screen gets them scaled to the space its pages are laid out
// in, the small one's 704 x 480 (its page, on a 720 x 576 screen), so the
// grid ends where the page's tool bar begins rather than under it.
TEST_F(LiveViewPageTest, BackEndWindowsScaleToEachScreen) {
    struct Case {
        int output;
        Rect first, last;
    };
    const Case cases[] = {
        {g_MainOutput, {352, 80, 1136, 560}, {1136, 560, 1920, 1040}},
        {g_AuxOutput, {129, 35, 416, 248}, {416, 248, 704, 462}},
    };
    const int saved = g_CurOutput;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output == g_MainOutput ? "main output" : "small screen");
        g_CurOutput = c.output;
        EXPECT_TRUE(Same(Window(0), c.first));
        EXPECT_TRUE(Same(Window(3), c.last));
    }
    g_CurOutput = saved;
}

TEST_F(LiveViewPageTest, WindowLookupsFollowTheLayouts) {
    FixtureBackend backend;
    InAllWindow([&] {
        for (int s = 0; s < 4; s++) {
            int index = -1;
            const Point p = Centre(s);
            EXPECT_EQ(gui_preview_window_at(p.x, p.y, &index), s + 1);
            EXPECT_EQ(index, s);
        }
        int index = 0;
        EXPECT_EQ(gui_preview_window_at(100, 100, &index), PREVIEW_NO_WINDOW);
        EXPECT_EQ(index, -1);

        Rect r{1, 2, 3, 4};
        gui_preview_chan_rect(3, &r);
        EXPECT_TRUE(Same(r, Window(2)));
        for (int channel : {0, 9}) {
            Rect left{1, 2, 3, 4};
            gui_preview_chan_rect(channel, &left);
            EXPECT_EQ(left.left, 1) << channel;
        }
        EXPECT_EQ(gui_preview_win_rect(4, &r), 0);
        EXPECT_TRUE(mg_IsRectEmpty(&r));

        Rect area{};
        gui_preview_video_area(Live(), &area);
        EXPECT_EQ(area.left, 352);
        EXPECT_EQ(area.bottom, RectOf(Live()).bottom - RectOf(Live()).top - 40);
    });

    EXPECT_EQ(gui_preview_first_channel(2), 1);
    g_preview_sel_window = 2;
    gui_preview_sel_channel_refresh();
    EXPECT_EQ(g_preview_sel_channel, 3);

    // Windows without channels: the quad's free values take the least
    // channels 1..4 not held; a window without one keeps the caller's value.
    backend.Edit([](FixtureRecords& r) {
        for (auto& block : r.preview.layout) block[0] = 0xFF;
        r.preview.layout[1][1] = 5;
        r.preview.layout[1][2] = 0xFF;
        r.preview.layout[1][3] = 0xFF;
    });
    EXPECT_EQ(gui_preview_first_channel(2), 0);
    int32_t chans[4] = {0, 0, 7, 0};
    EXPECT_EQ(gui_preview_get_quad_chans(chans), 4);
    EXPECT_EQ(std::vector<int32_t>(chans, chans + 4), (std::vector<int32_t>{1, 6, 7, 2}));
    g_preview_sel_window = 0;
    gui_preview_sel_channel_refresh();
    EXPECT_EQ(g_preview_sel_channel, PREVIEW_NO_CHANNEL);
    backend.SetResult(sc_if_get_preview_cfg, -1);
    EXPECT_EQ(gui_preview_first_channel(2), -1);
}

}  // namespace
