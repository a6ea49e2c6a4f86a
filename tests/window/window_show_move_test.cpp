// Showing, hiding, moving and scrolling windows through the running desktop:
// the screen shows exactly what each change uncovered once the windows have
// painted; the live-video layer of a full-screen live-view area; the effect
// window.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "backend/device_ability.h"
#include "dc.h"
#include "effect_window.h"
#include "gal.h"
#include "gui.h"
#include "support/gui_config_tree.h"
#include "paint.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/video_layer_internal.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

uint32_t Pixel(uint8_t r, uint8_t g, uint8_t b) { return GalRGB2Pixel(g_ScreenSurface->format, r, g, b); }

uint32_t ScreenAt(int x, int y) {
    GalSurface* s = g_ScreenSurface;
    uint32_t v = 0;
    memcpy(&v, s->pixels + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(x) * s->format->BytesPerPixel,
           s->format->BytesPerPixel);
    return v;
}

// Each window paints its client area in its own colour, row y of the
// scrolled window in a colour of its own so that moved pixels can be told.
struct Painter {
    uint32_t colour;
    bool striped;
    int paints;
};

LRESULT PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* p = reinterpret_cast<Painter*>(WinRecord(hwnd)->addData);
    // A full-screen window's mirror is copied before its painter is set.
    if (message == MSG_PAINT && p) {
        HDC hdc = mg_BeginPaint(hwnd);
        const Rect& c = WinRecord(hwnd)->rcClient;
        for (int y = 0; y < c.bottom - c.top; y++) {
            SetBrushColor(hdc, p->striped ? Pixel(static_cast<uint8_t>(y * 3), 0, 200) : p->colour);
            FillBox(hdc, 0, y, c.right - c.left, 1);
        }
        EndPaint(hwnd, hdc);
        p->paints++;
        return 0;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

// The layer entry a window held when it was last erased.
int g_LayerAtErase = -2;

LRESULT ErasureRecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) g_LayerAtErase = MainWinRecord(hwnd)->videoLayer;
    return PaintingProc(hwnd, message, wParam, lParam);
}

HWND NewWindow(Rect rc, Painter* painter, DWORD exStyle = 0) {
    MainWindowCreateInfo info{};
    info.dwStyle = STYLE_VISIBLE;
    info.dwExStyle = exStyle;
    info.spCaption = "show";
    info.MainWindowProc = PaintingProc;
    info.lx = rc.left;
    info.ty = rc.top;
    info.rx = rc.right;
    info.by = rc.bottom;
    HWND hwnd = CreateMainWindow(&info);
    if (hwnd != HWND_INVALID) WinRecord(hwnd)->addData = reinterpret_cast<DWORD_PTR>(painter);
    return hwnd;
}

LRESULT DefaultOnlyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

// A main window whose paint is the default procedure's.
HWND NewDefaultPaintWindow(Rect rc, DWORD style = STYLE_VISIBLE) {
    MainWindowCreateInfo info{};
    info.dwStyle = style;
    info.spCaption = "plain";
    info.MainWindowProc = DefaultOnlyProc;
    info.lx = rc.left;
    info.ty = rc.top;
    info.rx = rc.right;
    info.by = rc.bottom;
    return CreateMainWindow(&info);
}

// Runs the test thread's queue until it is empty: every pending paint done.
void Pump(HWND any) {
    MessageRecord msg;
    for (int round = 0; round < 4; round++) {
        while (mg_PeekMessage(&msg, any, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_GET_ACTIVE, 0, 0);  // the desktop has caught up
    }
}

void Destroy(HWND hwnd) {
    ASSERT_EQ(DestroyMainWindow(hwnd), 1);
    MainWindowThreadCleanup(hwnd);
}

class WindowShowMoveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree_ = new GuiConfigTree;
        ASSERT_EQ(tree_->Init(), 0);
        WindowClassInfo info{"piece", 0, 0, 0, 0, 0, DefaultControlProc, 0};
        ASSERT_TRUE(RegisterWindowClass(&info));
    }
    static void TearDownTestSuite() {
        TerminateGUI(0);
        delete tree_;
    }
    static GuiConfigTree* tree_;
};
GuiConfigTree* WindowShowMoveTest::tree_;

// The expected colour of (x, y): the top window holding it, else the desktop.
uint32_t Expected(int x, int y, const std::vector<std::pair<HWND, uint32_t>>& topFirst, uint32_t desktop) {
    for (const auto& [h, colour] : topFirst) {
        const Rect& r = WinRecord(h)->rcClient;
        if ((WinRecord(h)->style & STYLE_VISIBLE) && x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return colour;
    }
    return desktop;
}

TEST_F(WindowShowMoveTest, MovingAndHidingRepaintWhatTheyUncover) {
    const uint32_t desktop = 0xFFFFFFFF;  // never a pixel of the 24-bit screen
    Painter lower{Pixel(255, 0, 0), false, 0}, upper{Pixel(0, 255, 0), false, 0};
    HWND a = NewWindow({100, 100, 400, 400}, &lower);
    HWND b = NewWindow({200, 200, 500, 500}, &upper);
    ASSERT_NE(a, HWND_INVALID);
    ASSERT_NE(b, HWND_INVALID);
    Pump(a);
    auto check = [&](const char* step) {
        for (int y = 90; y < 620; y += 6)
            for (int x = 90; x < 620; x += 6) {
                std::vector<std::pair<HWND, uint32_t>> stack{{b, upper.colour}, {a, lower.colour}};
                // Client areas only: frames are drawn by their own code.
                bool inFrame = false;
                for (HWND h : {b, a}) {
                    const Rect& w = WinRecord(h)->rcWindow;
                    const Rect& c = WinRecord(h)->rcClient;
                    if ((WinRecord(h)->style & STYLE_VISIBLE) && x >= w.left && x < w.right && y >= w.top &&
                        y < w.bottom) {
                        inFrame = !(x >= c.left && x < c.right && y >= c.top && y < c.bottom);
                        break;
                    }
                }
                if (inFrame) continue;
                // The desktop's own background is its painter's business.
                if (Expected(x, y, stack, desktop) == desktop) continue;
                ASSERT_EQ(ScreenAt(x, y), Expected(x, y, stack, desktop)) << step << " at " << x << "," << y;
            }
    };
    check("created");
    int before = lower.paints;
    ASSERT_EQ(mg_MoveWindow(b, 300, 300, 300, 300, FALSE), 1);
    Pump(a);
    EXPECT_GT(lower.paints, before);  // what b uncovered of a was repainted
    check("moved");
    EXPECT_EQ(mg_MoveWindow(b, 300, 300, 300, 300, FALSE), 0);
    ASSERT_EQ(mg_ShowWindow(b, MG_SW_HIDE), 1);
    Pump(a);
    check("hidden");
    ASSERT_EQ(mg_ShowWindow(b, MG_SW_SHOW), 1);
    Pump(a);
    check("shown");
    Destroy(b);
    Destroy(a);
}

TEST_F(WindowShowMoveTest, ScrollingMovesPixelsAndRepaintsOnlyTheUncoveredRows) {
    Painter striped{0, true, 0};
    HWND w = NewWindow({100, 100, 500, 400}, &striped);
    ASSERT_NE(w, HWND_INVALID);
    Pump(w);
    const Rect c = WinRecord(w)->rcClient;
    const int height = c.bottom - c.top;
    // Row y shows stripe y; after scrolling up by 10 row y shows stripe
    // y + 10, and only the bottom 10 rows are uncovered. A paint that
    // followed would draw stripe y again, so a moved row proves the copy.
    mg_ScrollWindow(w, 0, -10, nullptr, nullptr);
    for (int y = 0; y < height - 10; y += 7)
        ASSERT_EQ(ScreenAt(c.left + 5, c.top + y), Pixel(static_cast<uint8_t>((y + 10) * 3), 0, 200)) << y;
    Rect update{};
    ASSERT_TRUE(mg_GetUpdateRect(w, &update));
    EXPECT_EQ(update.top, height - 10);
    EXPECT_EQ(update.bottom, height);
    Destroy(w);
}

// Once a fast scroll is pending and no window is left to paint, the queue
// spends the main output's dirty rectangle (when it reaches the screen at
// the refresh alignment) and the scroll is no longer pending.
TEST_F(WindowShowMoveTest, APaintPassAfterAFastScrollEmptiesTheDirtyRectangle) {
    Painter plain{Pixel(0, 0, 255), false, 0};
    HWND w = NewWindow({100, 100, 300, 300}, &plain);
    ASSERT_NE(w, HWND_INVALID);
    Pump(w);
    struct Case {
        Rect dirty;
        int pending;
        bool emptied;
    } const cases[] = {
        {{10, 20, 30, 40}, 1, true},
        {{10, 20, 30, 40}, 0, false},   // no scroll: the rectangle stays
        {{3000, 20, 3010, 40}, 1, false},  // off the screen: nothing to spend
    };
    for (const Case& c : cases) {
        pthread_mutex_lock(ScreenBufferMutexOf(g_MainOutput));
        g_ScreenDirtyRect[0] = c.dirty;
        pthread_mutex_unlock(ScreenBufferMutexOf(g_MainOutput));
        g_FastScrollPending = c.pending;
        ASSERT_EQ(mg_PostMessage(w, MSG_PAINT, 0, 0), 0);
        MessageRecord msg;
        EXPECT_EQ(mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE), 0) << "no window needs painting";
        EXPECT_EQ(g_FastScrollPending.load(), 0);
        const Rect now = g_ScreenDirtyRect[0];
        if (c.emptied)
            EXPECT_TRUE(now.left == 0 && now.top == 0 && now.right == 0 && now.bottom == 0) << c.dirty.left;
        else
            EXPECT_EQ(now.right, c.dirty.right) << c.dirty.left;
    }
    Destroy(w);
}

TEST_F(WindowShowMoveTest, ScrollShiftsOnlyChildrenInsideTheClip) {
    Painter plain{Pixel(9, 9, 9), false, 0};
    HWND w = NewWindow({0, 0, 300, 300}, &plain);
    HWND inside = mg_CreateWindowEx("piece", "", STYLE_VISIBLE, 0, 1, 10, 10, 20, 20, w, 0);
    HWND outside = mg_CreateWindowEx("piece", "", STYLE_VISIBLE, 0, 2, 100, 100, 20, 20, w, 0);
    ASSERT_NE(inside, HWND_INVALID);
    ASSERT_NE(outside, HWND_INVALID);
    Rect clip{0, 0, 50, 50};
    mg_ScrollWindow(w, 5, 7, nullptr, &clip);
    EXPECT_EQ(WinRecord(inside)->rcWindow.left, 15);
    EXPECT_EQ(WinRecord(inside)->rcWindow.top, 17);
    EXPECT_EQ(WinRecord(outside)->rcWindow.left, 100);
    Destroy(w);
}

TEST_F(WindowShowMoveTest, ControlsShowHideAndLoseTheFocus) {
    Painter plain{Pixel(9, 9, 9), false, 0};
    HWND w = NewWindow({0, 0, 300, 300}, &plain);
    HWND c = mg_CreateWindowEx("piece", "", STYLE_VISIBLE, 0, 1, 10, 10, 20, 20, w, 0);
    ASSERT_NE(c, HWND_INVALID);
    WinRecord(w)->focusChild = c;
    EXPECT_EQ(mg_ShowWindow(c, MG_SW_HIDE), 1);
    EXPECT_FALSE(WinRecord(c)->style & STYLE_VISIBLE);
    EXPECT_EQ(WinRecord(w)->focusChild, 0u);
    EXPECT_EQ(mg_ShowWindow(c, MG_SW_SHOW), 1);
    EXPECT_TRUE(WinRecord(c)->style & STYLE_VISIBLE);
    EXPECT_EQ(mg_ShowWindow(__mg_hwnd_desktop, MG_SW_SHOW), 0);
    EXPECT_EQ(mg_ShowWindow(HWND_INVALID, MG_SW_SHOW), 0);
    Destroy(w);
}

TEST_F(WindowShowMoveTest, FullScreenLiveViewClaimsALayerAndReleasesItOnClose) {
    ClearVideoLayerSets();
    // The full-screen window outlives the test, so its painter must too.
    static Painter plain{Pixel(1, 1, 1), false, 0};
    HWND full = NewWindow({0, 0, g_rcScr.right, g_rcScr.bottom}, &plain, EXSTYLE_FULLSCREEN);
    ASSERT_NE(full, HWND_INVALID);
    Rect area{100, 100, 500, 400};
    ASSERT_TRUE(PrevInvalidateRect(full, &area, TRUE));
    VideoLayerSet* set = CurrentVideoLayerSet();
    ASSERT_NE(set, nullptr);
    int index = MainWinRecord(full)->videoLayer;
    ASSERT_GE(index, 0);
    EXPECT_EQ(set->active[index], 1);
    EXPECT_EQ(set->rect[index][2], 400);
    EXPECT_EQ(set->rect[index][3], 300);
    EXPECT_EQ(g_PreviewClaimed[0][index], 1);
    // Too narrow an area cannot be claimed.
    Rect narrow{600, 0, 608, 100};
    PrevInvalidateRect(full, &narrow, TRUE);
    int used = 0;
    for (int i = 0; i < VIDEO_LAYER_COUNT; i++) used += set->rect[i][2] != 0 && set->rect[i][3] != 0;
    EXPECT_EQ(used, 1);
    // Closing the live view gives the entry back; full-screen windows live
    // until the GUI ends.
    ClosePrevScrShow();
    EXPECT_EQ(MainWinRecord(full)->videoLayer, -1);
    for (int i = 0; i < VIDEO_LAYER_COUNT; i++) EXPECT_EQ(set->rect[i][2] * set->rect[i][3], 0) << i;
    EXPECT_EQ(set->fullScreen, 0);

    // The area is erased first and claimed afterwards.
    WinRecord(full)->proc = ErasureRecordingProc;
    ASSERT_TRUE(PrevInvalidateRect(full, &area, TRUE));
    WinRecord(full)->proc = PaintingProc;
    EXPECT_EQ(g_LayerAtErase, -1);
    EXPECT_GE(MainWinRecord(full)->videoLayer, 0);
    ClosePrevScrShow();

    // The whole window as live view covers the screen.
    ASSERT_TRUE(PrevInvalidateRect(full, nullptr, TRUE));
    ASSERT_EQ(set->fullScreen, 1);
    ASSERT_GE(MainWinRecord(full)->videoLayer, 0);
    // An ordinary window painted by the default procedure takes the covering
    // live view away and claims the video under itself.
    HWND menu = NewDefaultPaintWindow({200, 100, 601, 301});
    ASSERT_NE(menu, HWND_INVALID);
    Pump(full);
    EXPECT_EQ(MainWinRecord(full)->videoLayer, -1);
    EXPECT_EQ(set->fullScreen, 0);
    int own = MainWinRecord(menu)->videoLayer;
    ASSERT_GE(own, 0);
    EXPECT_EQ(set->active[own], 1);
    EXPECT_EQ(set->rect[own][0], 200);
    EXPECT_EQ(set->rect[own][1], 100);
    EXPECT_EQ(set->rect[own][2], 402);  // 401 x 201, rounded out to even
    EXPECT_EQ(set->rect[own][3], 202);
    // Closing every window of the output (the logout) frees every entry and
    // no window still names one.
    ASSERT_TRUE(PrevInvalidateRect(full, &area, TRUE));
    ASSERT_GE(MainWinRecord(full)->videoLayer, 0);
    EXPECT_GE(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_CLOSE_ALL, 0, 0), 1);
    for (int i = 0; i < VIDEO_LAYER_COUNT; i++) EXPECT_EQ(set->rect[i][2] * set->rect[i][3], 0) << i;
    EXPECT_EQ(MainWinRecord(full)->videoLayer, -1);
    EXPECT_EQ(MainWinRecord(menu)->videoLayer, -1);
    Destroy(menu);
}

TEST_F(WindowShowMoveTest, PreviewVideoRectanglesTakeTheKeyColour) {
    Painter plain{Pixel(9, 9, 9), false, 0};
    HWND w = NewWindow({100, 100, 400, 300}, &plain);
    ASSERT_NE(w, HWND_INVALID);
    Pump(w);
    DeviceAbility* saved = g_device_ability;
    DeviceAbility ability{};
    ability.gui_flags = 0x8;  // the device shows its video in an area of its own
    struct Case {
        DeviceAbility* ability;
        bool painted;
    } const cases[] = {{nullptr, true}, {&ability, false}};
    for (const Case& c : cases) {
        plain.colour = Pixel(9, 9, 9);
        mg_UpdateWindow(w, TRUE);
        g_device_ability = c.ability;
        HDC hdc = GetClientDC(w);
        SetPreviewVideoRect(10, 10, 20, 20, hdc);
        mg_ReleaseDC(hdc);
        g_device_ability = saved;
        int x = 15, y = 15;
        mg_ClientToScreen(w, &x, &y);
        EXPECT_EQ(ScreenAt(x, y), c.painted ? SysPixelIndex[0] : Pixel(9, 9, 9)) << c.painted;
    }
    Destroy(w);
}

TEST_F(WindowShowMoveTest, PaintingProcedureThatSkipsTheDefaultLeavesTheLayersAlone) {
    ClearVideoLayerSets();
    Painter own{Pixel(9, 9, 9), false, 0};
    HWND w = NewWindow({100, 100, 400, 300}, &own);
    ASSERT_NE(w, HWND_INVALID);
    Pump(w);
    EXPECT_GT(own.paints, 0);
    EXPECT_EQ(MainWinRecord(w)->videoLayer, -1);
    // Hidden windows never claim, even through the default paint.
    HWND hidden = NewDefaultPaintWindow({100, 100, 400, 300}, 0);
    ASSERT_NE(hidden, HWND_INVALID);
    mg_InvalidateRect(hidden, nullptr, TRUE);
    Pump(w);
    EXPECT_EQ(MainWinRecord(hidden)->videoLayer, -1);
    Destroy(hidden);
    Destroy(w);
}

TEST(VideoLayerAlignTest, RoundsOutToTheStepAndCutsToTheScreen) {
    struct Case {
        int x, y, w, h, step;
        int ex, ey, ew, eh, result;
    } cases[] = {
        {3, 5, 10, 10, 2, 2, 4, 12, 12, 1},
        {-4, -4, 10, 10, 4, 0, 0, 12, 10, 1},
        {7, 0, 10, 1, 8, 0, 0, 24, 2, 1},
        {5000, 5000, 10, 10, 2, 1920, 1080, 0, 0, 0},
    };
    Rect saved = g_rcScr;
    g_rcScr = Rect{0, 0, 1920, 1080};
    for (const Case& c : cases) {
        int x = c.x, y = c.y, w = c.w, h = c.h;
        EXPECT_EQ(AlignRectToScreen(2, &x, &y, &w, &h, c.step, 1), c.result) << c.x;
        EXPECT_EQ(x, c.ex);
        EXPECT_EQ(y, c.ey);
        EXPECT_EQ(w, c.ew);
        EXPECT_EQ(h, c.eh);
    }
    g_rcScr = saved;
}

TEST(EffectWindowTest, ControlsInsideTheEffectWindowDrawIntoIt) {
    EXPECT_EQ(IsDCInEffectWindow(0), 0);
    g_EffectWindow = 0;
    BeginWindowEffect(HWND_INVALID, 1);
    EXPECT_EQ(g_EffectWindow, 0u);
    g_ScreenDirtyRect[0] = Rect{0, 0, 0, 5};
    int saved = g_CurOutput;
    g_CurOutput = g_MainOutput.load();
    ResetScreenDirtyRect();
    EXPECT_EQ(g_ScreenDirtyRect[0].bottom, 5);  // an empty rectangle is left alone
    g_ScreenDirtyRect[0] = Rect{1, 2, 3, 4};
    ResetScreenDirtyRect();
    EXPECT_EQ(g_ScreenDirtyRect[0].right, 0);
    g_CurOutput = saved;
}

}  // namespace
