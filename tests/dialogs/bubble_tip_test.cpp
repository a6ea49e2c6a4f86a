// "The Bubble Tip Window": its thread and registration, the request from an
// anchor, placement at the screen's edges, and hiding.
#include "bubble_tip.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>

#include "cursor.h"
#include "element_colors.h"
#include "font.h"
#include "static.h"
#include "support/gui_window_support.h"
#include "text.h"
#include "toolkit/window/input_routing.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

// Waits up to two seconds (five timer periods) for the condition.
bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 200; i++) {
        if (done()) return true;
        usleep(10000);
    }
    return done();
}

class BubbleTipTest : public GuiSuiteTest {
protected:
    static void SetUpTestSuite() {
        GuiSuiteTest::SetUpTestSuite();
        tip_ = CreateBubbleTipWindow();
    }
    static void TearDownTestSuite() {
        DestroyBubbleTipWindow();
        EXPECT_EQ(g_BubbleTipWindow, HWND_INVALID);
        GuiSuiteTest::TearDownTestSuite();
    }
    void SetUp() override {
        ASSERT_TRUE(IsMainWindow(tip_));
        main_ = NewPlainWindow("anchors", Rect{0, 0, 800, 400});
        ASSERT_NE(main_, HWND_INVALID);
        Hide();
    }
    void TearDown() override {
        Hide();
        DestroyAndCleanUp(main_);
    }
    void Hide() {
        mg_SendMessage(tip_, MSG_BUBBLETIP_HIDE, 0, 0);
        ASSERT_TRUE(Eventually([] { return !mg_IsWindowVisible(tip_); }));
    }
    HWND Label(const char* text, int x, int y, int w = 60) {
        HWND h = mg_CreateWindowEx("static", text, STYLE_VISIBLE | SS_LEFT, 0, 3, x, y, w, 20, main_, 0);
        EXPECT_TRUE(IsControl(h));
        return h;
    }
    static LPARAM Pack(int x, int y) { return static_cast<LPARAM>((static_cast<uint32_t>(y) << 16) | x); }
    // One period of the tip's timer without waiting for it: a tick queued
    // behind whatever the tip was sent so far, then a marker anchor (a label
    // without text, which shows nothing) whose arrival says the tick was handled.
    void TickAndSettle() {
        const HWND marker = Label("", 700, 350);
        mg_SendNotifyMessage(tip_, MSG_TIMER, BUBBLETIP_TIMER_ID, 0);
        mg_SendNotifyMessage(tip_, MSG_BUBBLETIP_SHOW, marker, Pack(705, 355));
        ASSERT_TRUE(Eventually([marker] {
            return mg_SendMessage(tip_, MSG_BUBBLETIP_GETANCHOR, 0, 0) == static_cast<LRESULT>(marker);
        }));
    }
    Rect ShowFor(HWND anchor, int px, int py) {
        mg_SetCursorPos(px, py);
        BubbleTipShowFor(anchor, Pack(px, py));
        EXPECT_TRUE(Eventually([] { return mg_IsWindowVisible(tip_) != 0; }));
        // Read on the tip's thread, which moved it.
        Rect rc{0, 0, 0, 0};
        mg_SendMessage(tip_, MSG_GETWINDOWRECT, 0, reinterpret_cast<LPARAM>(&rc));
        return rc;
    }
    int TextWidth(const char* text) {
        HDC dc = GetClientDC(main_);
        SelectFont(dc, g_SysLogFont[5] ? g_SysLogFont[5] : g_SysLogFont[1]);
        Size size{0, 0};
        GetTextExtent(dc, text, -1, &size);
        mg_ReleaseDC(dc);
        return size.cx;
    }
    static inline HWND tip_ = HWND_INVALID;
    HWND main_ = HWND_INVALID;
};

TEST_F(BubbleTipTest, OneWindowRegisteredWithTheDesktop) {
    EXPECT_EQ(g_BubbleTipWindow, tip_);
    EXPECT_STREQ(GetWindowCaption(tip_), "The Bubble Tip Window");
    EXPECT_TRUE(GetWindowExStyle(tip_) & EXSTYLE_TOPMOST);
    EXPECT_EQ(CreateBubbleTipWindow(), HWND_INVALID);  // a second one is refused
    EXPECT_EQ(g_BubbleTipWindow, tip_);
}

TEST_F(BubbleTipTest, AnchorWithoutTextBecomesCurrentButShowsNothing) {
    HWND empty = Label("", 100, 100);
    mg_SendNotifyMessage(tip_, MSG_BUBBLETIP_SHOW, empty, Pack(110, 110));
    EXPECT_TRUE(Eventually([empty] {
        return mg_SendMessage(tip_, MSG_BUBBLETIP_GETANCHOR, 0, 0) == static_cast<LRESULT>(empty);
    }));
    TickAndSettle();
    EXPECT_FALSE(mg_IsWindowVisible(tip_));
}

// Wider than a main window's least width, so the tip keeps its own size.
const char* const kOneLine = "a short tip";

TEST_F(BubbleTipTest, OneLineSitsAboveTheAnchorAtThePointer) {
    ASSERT_GT(TextWidth(kOneLine) + 16, GetMainWinMetric(WMM_MINWIDTH));
    ASSERT_LE(TextWidth(kOneLine), 200);
    HWND label = Label(kOneLine, 100, 100);
    const Rect rc = ShowFor(label, 120, 110);
    EXPECT_EQ(rc.left, 120);
    EXPECT_EQ(rc.right - rc.left, TextWidth(kOneLine) + 16);
    EXPECT_EQ(rc.bottom, 100);  // ends at the anchor's top
    EXPECT_EQ(mg_SendMessage(tip_, MSG_BUBBLETIP_GETANCHOR, 0, 0), static_cast<LRESULT>(label));
}

TEST_F(BubbleTipTest, TipsKeepClearOfTheScreenEdges) {
    ScreenSize screen{0, 0};
    GetScreenExtentEx(g_CurOutput, &screen);
    HWND top = Label("near the top", 300, 2);
    Rect rc = ShowFor(top, 305, 5);
    EXPECT_EQ(rc.top, 22);  // below the anchor
    Hide();
    HWND left = Label("left", 0, 200);
    rc = ShowFor(left, 2, 205);
    EXPECT_EQ(rc.left, 10);
    Hide();
    HWND right = Label(kOneLine, 700, 200);
    rc = ShowFor(right, screen.cx - 3, 205);
    EXPECT_EQ(rc.right, screen.cx - 10);
}

TEST_F(BubbleTipTest, LongTextWrapsWithin200Pixels) {
    const char* text = "a long tip text that cannot fit on one line of two hundred pixels at all";
    HWND label = Label(text, 100, 200);
    const Rect rc = ShowFor(label, 150, 210);
    EXPECT_LE(rc.right - rc.left, 200 + 16);
    EXPECT_GT(rc.bottom - rc.top, 2 * GetSysFontHeight(5));
}

TEST_F(BubbleTipTest, HidingTheAnchorRemovesTheTip) {
    HWND label = Label("hide me", 100, 200);
    ShowFor(label, 110, 205);
    mg_ShowWindow(label, MG_SW_HIDE);
    EXPECT_TRUE(Eventually([] { return !mg_IsWindowVisible(tip_); }));
}

TEST_F(BubbleTipTest, MouseLeavingHidesTheTip) {
    HWND label = Label("leave", 100, 200);
    ShowFor(label, 110, 205);
    mg_SendNotifyMessage(tip_, MSG_MOUSELEAVE, 1, 0);
    EXPECT_TRUE(Eventually([] { return !mg_IsWindowVisible(tip_); }));
}

TEST_F(BubbleTipTest, PointerMovingOntoACutLabelAsksForItsTip) {
    HWND cut = Label("a label whose text is far too long", 100, 300, 40);
    Label("ok", 300, 300, 100);  // its text fits: it asks for no tip
    mg_SetCursorPos(310, 305);
    mg_SendMessage(main_, MSG_MOUSEMOVE, 0, Pack(310, 305));
    TickAndSettle();
    EXPECT_FALSE(mg_IsWindowVisible(tip_));
    mg_SetCursorPos(110, 305);
    mg_SendMessage(main_, MSG_MOUSEMOVE, 0, Pack(110, 305));
    EXPECT_TRUE(Eventually([] { return mg_IsWindowVisible(tip_) != 0; }));
    EXPECT_EQ(mg_SendMessage(tip_, MSG_BUBBLETIP_GETANCHOR, 0, 0), static_cast<LRESULT>(cut));
    // Moving on to another control hides it again.
    mg_SendMessage(main_, MSG_MOUSEMOVE, 0, Pack(310, 305));
    EXPECT_TRUE(Eventually([] { return !mg_IsWindowVisible(tip_); }));
}

// The pointer entering a control hides the tip without waking its thread
// when nothing is shown or wanted; a show asked just before may not have
// reached the tip yet, and the entering must cancel it still.
TEST_F(BubbleTipTest, EnteringAControlCancelsATipStillOnItsWay) {
    HWND label = Label(kOneLine, 100, 100);
    Label("ok", 300, 300, 100);  // its text fits: it asks for no tip
    mg_SendMessage(main_, MSG_MOUSEMOVE, 0, Pack(5, 5));
    for (int round = 0; round < 10; round++) {
        SCOPED_TRACE(round);
        mg_SetCursorPos(110, 110);
        BubbleTipShowFor(label, Pack(110, 110));
        mg_SendMessage(main_, MSG_MOUSEMOVE, 0, Pack(310, 305));
        TickAndSettle();
        EXPECT_FALSE(mg_IsWindowVisible(tip_));
        mg_SendMessage(main_, MSG_MOUSEMOVE, 0, Pack(5, 5));
    }
}

// A click on the anchor (a top bar's button opening a page) hides its tip,
// also one asked for and still waiting for its timer: it must not show
// later over what the click opened.
TEST_F(BubbleTipTest, AClickCancelsATipWaitingForItsTimer) {
    HWND label = Label(kOneLine, 100, 100);
    for (const UINT click : {MSG_LBUTTONDOWN, MSG_RBUTTONDOWN}) {
        SCOPED_TRACE(click);
        mg_SetCursorPos(110, 110);
        BubbleTipShowFor(label, Pack(110, 110));
        DesktopMouseMessage(click, 0, Pack(110, 110));
        DesktopMouseMessage(click + 1, 0, Pack(110, 110));
        TickAndSettle();
        EXPECT_FALSE(mg_IsWindowVisible(tip_));
    }
}

// Which thread answered the tip's question, and how often.
std::atomic<int> g_Answers{0};
std::atomic<bool> g_AnsweredElsewhere{false};
pthread_t g_AnchorOwner;
WNDPROC g_LabelProc = nullptr;

LRESULT WatchedLabel(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_TIP_GETTEXT) {
        g_Answers++;
        if (!pthread_equal(pthread_self(), g_AnchorOwner)) g_AnsweredElsewhere = true;
    }
    return g_LabelProc(hwnd, message, wParam, lParam);
}

// A control's answer reads what its owner frees while it paints (a list's
// rows, a button's caption): it must be given on the owner's thread, both
// when the owner hands its answer over and when the tip has to ask.
TEST_F(BubbleTipTest, TheAnchorAnswersOnItsOwnThread) {
    HWND label = Label("answered at home", 100, 200, 200);
    g_AnchorOwner = pthread_self();
    g_LabelProc = SetWindowCallbackProc(label, WatchedLabel);
    ASSERT_NE(g_LabelProc, nullptr);
    g_Answers = 0;
    g_AnsweredElsewhere = false;

    ShowFor(label, 110, 205);  // the owner's request, with its copy
    EXPECT_GE(g_Answers.load(), 1);
    Hide();

    // A bare request from the owner's thread: the tip sends its question,
    // which this thread answers while it waits on a send of its own.
    const int before = g_Answers;
    mg_SendNotifyMessage(tip_, MSG_BUBBLETIP_SHOW, label, Pack(120, 205));
    EXPECT_TRUE(Eventually([label, before] {
        return mg_SendMessage(tip_, MSG_BUBBLETIP_GETANCHOR, 0, 0) == static_cast<LRESULT>(label) &&
               g_Answers > before;
    }));
    EXPECT_TRUE(Eventually([] { return mg_IsWindowVisible(tip_) != 0; }));
    EXPECT_FALSE(g_AnsweredElsewhere.load());
}

}  // namespace
