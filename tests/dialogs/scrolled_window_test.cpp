// Scrolled-window support over a real control: initial sizes and margins,
// content sizes and positions, scroll codes in plain mode, and stepped
// scrolling's steps, folding and parent notices.
#include <gtest/gtest.h>

#include <vector>

#include "control_class.h"
#include "message_numbers.h"
#include "scrollbar.h"
#include "scrolled_window.h"
#include "support/gui_window_support.h"
#include "toolkit/control_core/stepped_scroll.h"
#include "window_attributes.h"

namespace {

struct Seen {
    int moves = 0;
    std::vector<int> codes;  // notification codes the parent got
    LRESULT rebaseAnswer = 0;
} g_Seen;

void CountMoves(HWND, ScrollData*, int) { g_Seen.moves++; }

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_COMMAND) {
        g_Seen.codes.push_back(static_cast<int>(wParam >> 16));
        return static_cast<int>(wParam >> 16) == SCROLLED_STEP_REBASE ? g_Seen.rebaseAnswer : 0;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

LRESULT ScrolledProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultScrolledProc(hwnd, message, wParam, lParam);
}

class ScrolledWindowTest : public GuiSuiteTest {
protected:
    static void SetUpTestSuite() {
        GuiSuiteTest::SetUpTestSuite();
        WindowClassInfo info{"scrolltest", 0, 0, 0, 0, 0, ScrolledProc, 0};
        RegisterWindowClass(&info);
    }
    void SetUp() override {
        g_Seen = Seen{};
        main_ = NewMainWindow("scrolled", Rect{100, 100, 700, 700}, ParentProc);
        ASSERT_NE(main_, HWND_INVALID);
    }
    void TearDown() override {
        if (ctrl_) mg_DestroyWindow(ctrl_);
        DestroyAndCleanUp(main_);
    }
    // A 200 x 400 control of the given style, its data initialised.
    void MakeControl(DWORD style) {
        ctrl_ = mg_CreateWindowEx("scrolltest", "", STYLE_VISIBLE | style, 0, 7, 10, 10, 200, 400, main_, 0);
        ASSERT_NE(ctrl_, HWND_INVALID);
        scrolled_init(ctrl_, &d_, 0, 0);
        d_.move_content = CountMoves;
        SetWindowAdditionalData2(ctrl_, reinterpret_cast<DWORD_PTR>(&d_));
    }
    HWND main_ = 0;
    HWND ctrl_ = 0;
    ScrollData d_{};
};

TEST_F(ScrolledWindowTest, InitTakesTheClientSizeAndDefaults) {
    MakeControl(0);
    EXPECT_EQ(d_.visibleWidth, WinRecord(ctrl_)->rcClient.right - WinRecord(ctrl_)->rcClient.left);
    EXPECT_EQ(d_.visibleHeight, WinRecord(ctrl_)->rcClient.bottom - WinRecord(ctrl_)->rcClient.top);
    EXPECT_EQ(d_.leftMargin, 4);
    EXPECT_EQ(d_.bottomMargin, 4);
    EXPECT_EQ(d_.vScrollVal, 15);
    EXPECT_EQ(d_.hScrollVal, 15);
    EXPECT_EQ(d_.vScrollPageVal, d_.visibleHeight);
    EXPECT_EQ(d_.sbPolicy, SCROLLBAR_AUTO);
    ScrollData stepped{};
    HWND other = mg_CreateWindowEx("scrolltest", "", STYLE_VISIBLE | SCROLLED_STEPPED, 0, 8, 300, 10, 100, 100, main_, 0);
    ASSERT_NE(other, HWND_INVALID);
    scrolled_init(other, &stepped, 50, 60);
    EXPECT_EQ(stepped.leftMargin, 0);
    EXPECT_EQ(stepped.visibleWidth, 50);
    EXPECT_EQ(stepped.heightLimit, 60);
    mg_DestroyWindow(other);
}

TEST_F(ScrolledWindowTest, ContentSizesAndPositions) {
    MakeControl(0);
    const int vw = d_.visibleWidth, vh = d_.visibleHeight;
    EXPECT_EQ(scrolled_set_cont_width(ctrl_, &d_, 10), 0);  // raised to the visible width: unchanged
    EXPECT_EQ(d_.nContWidth, vw);
    EXPECT_EQ(scrolled_set_cont_width(ctrl_, &d_, -5), 0);
    g_Seen.moves = 0;
    EXPECT_EQ(scrolled_set_cont_width(ctrl_, &d_, vw), 0);  // unchanged: nothing called
    EXPECT_EQ(g_Seen.moves, 0);
    ASSERT_EQ(mg_SendMessage(ctrl_, SCROLLED_SETCONTSIZE, 1000, 2000), 0);
    EXPECT_EQ(d_.nContHeight, 2000);
    EXPECT_EQ(d_.heightLimit, 2000);

    g_Seen.moves = 0;
    EXPECT_EQ(scrolled_set_cont_pos(ctrl_, &d_, -1, 100), 1);
    EXPECT_EQ(d_.nContX, 0);
    EXPECT_EQ(d_.nContY, 100);
    EXPECT_EQ(scrolled_set_cont_pos(ctrl_, &d_, -1, 100), 1);  // an unchanged y is applied again
    EXPECT_EQ(g_Seen.moves, 2);
    EXPECT_EQ(scrolled_set_cont_pos(ctrl_, &d_, 5000, -1), 1);  // clamped to the end
    EXPECT_EQ(d_.nContX, 1000 - vw);
    EXPECT_EQ(scrolled_set_cont_pos(ctrl_, &d_, 1000 - vw, -1), 0);

    // The least scroll: a visible point stays, a point below ends on the last row.
    scrolled_set_cont_pos(ctrl_, &d_, 0, 0);
    EXPECT_EQ(scrolled_make_pos_visible(ctrl_, &d_, 5, 5), 0);
    EXPECT_EQ(d_.nContY, 0);
    scrolled_make_pos_visible(ctrl_, &d_, -1, 900);
    EXPECT_EQ(d_.nContY, 900 - vh + 1);

    int x = vw + d_.nContX, y = vh + d_.nContY;
    EXPECT_EQ(scrolled_content_to_visible(&d_, &x, &y), 0);  // the edges count as inside
    EXPECT_EQ(scrolled_content_to_visible(&d_, &x, nullptr), -1);
}

TEST_F(ScrolledWindowTest, ShrinkingAreaKeepsTheRowsAskedFor) {
    // Content that just fitted follows the area; but content that was only
    // raised to the visible height keeps the height asked for when the area
    // shrinks below it (a horizontal bar appearing, a window made smaller),
    // so the rows that no longer fit can be scrolled to.
    MakeControl(0);
    const int vw = d_.visibleWidth, vh = d_.visibleHeight;
    struct Case {
        const char* what;
        int asked;      // SCROLLED_SETCONTHEIGHT before the change; -1 none
        bool reset;     // the content written back to the visible size, as a reset does
        int newHeight;  // the visible height afterwards
        int content;    // the content height afterwards
    } const cases[] = {
        {"raised, taller than the new area", vh - 10, false, vh - 14, vh - 10},
        {"raised, lower than the new area", vh - 20, false, vh - 14, vh - 14},
        {"exactly the area", vh, false, vh - 14, vh - 14},
        {"taller than the area", vh + 100, false, vh - 14, vh + 100},
        {"nothing asked", -1, false, vh - 14, vh - 14},
        {"a grown area takes fitting content along", vh - 10, false, vh + 30, vh + 30},
        {"written back over a taller content", vh + 100, true, vh - 14, vh - 14},
    };
    for (const Case& c : cases) {
        scrolled_init(ctrl_, &d_, vw, vh);
        d_.move_content = CountMoves;
        if (c.asked >= 0) scrolled_set_cont_height(ctrl_, &d_, c.asked);
        if (c.reset) d_.nContHeight = d_.visibleHeight;
        scrolled_recalc_areas(ctrl_, &d_, vw, c.newHeight);
        EXPECT_EQ(d_.nContHeight, c.content) << c.what;
    }
}

TEST_F(ScrolledWindowTest, PlainScrollCodesMoveByTheirAmounts) {
    MakeControl(0);
    mg_SendMessage(ctrl_, SCROLLED_SETCONTSIZE, 1000, 2000);
    struct Case {
        UINT message;
        WPARAM code;
        LPARAM param;
        int x, y;
    } cases[] = {
        {MSG_VSCROLL, SB_LINEDOWN, 0, 0, 15},
        {MSG_VSCROLL, SB_PAGEDOWN, 0, 0, 15 + d_.vScrollPageVal},
        {MSG_VSCROLL, SB_LINEUP, 0, 0, d_.vScrollPageVal},
        {MSG_VSCROLL, SB_THUMBPOSITION, 50, 0, 50},
        {MSG_VSCROLL, SB_UPBY, 500, 0, 0},  // never above the start
        {MSG_HSCROLL, SB_RIGHTBY, 30, 30, 0},
        {MSG_HSCROLL, SB_LINELEFT, 0, 15, 0},
        {MSG_HSCROLL, SB_PAGERIGHT, 0, 15 + d_.hScrollPageVal, 0},
        {MSG_HSCROLL, SB_RIGHTBY, 5000, 1000 - d_.visibleWidth, 0},  // never past the end
        {MSG_VSCROLL, 11, 0, 1000 - d_.visibleWidth, 0},             // not a moving code
    };
    for (const Case& c : cases) {
        mg_SendMessage(ctrl_, c.message, c.code, c.param);
        EXPECT_EQ(d_.nContX, c.x) << c.code;
        EXPECT_EQ(d_.nContY, c.y) << c.code;
    }
    // Page Down from the key pages too.
    mg_SendMessage(ctrl_, MSG_KEYDOWN, 109, 0);
    EXPECT_EQ(d_.nContY, d_.vScrollPageVal);
}

TEST_F(ScrolledWindowTest, BarsByModeAndPageClicksStopAtTheThumb) {
    MakeControl(STYLE_VSCROLL);
    mg_SendMessage(ctrl_, SCROLLED_SETCONTSIZE, d_.visibleWidth, d_.visibleHeight);
    const auto hidden = [this] { return (WinRecord(ctrl_)->vscroll.status & SBS_HIDE) != 0; };
    // Mode 1 shows the bar only once the content is taller than the view;
    // mode 2 never shows it.
    scrolled_set_vscrollinfo(ctrl_, &d_);
    EXPECT_TRUE(hidden());
    mg_SendMessage(ctrl_, SCROLLED_SETCONTHEIGHT, 4000, 0);
    scrolled_set_vscrollinfo(ctrl_, &d_);
    EXPECT_FALSE(hidden());
    d_.sbPolicy = SCROLLBAR_NEVER;
    scrolled_set_vscrollinfo(ctrl_, &d_);
    EXPECT_TRUE(hidden());
    d_.sbPolicy = SCROLLBAR_AUTO;
    scrolled_set_vscrollinfo(ctrl_, &d_);

    // A held press on the bar repeats page requests: once the thumb lies
    // under the pointer they stop; the key's page (y 0) always pages.
    const ScrollBarInfo& bar = WinRecord(ctrl_)->vscroll;
    ASSERT_GT(bar.barLen, 2);
    const LPARAM onThumb = WinRecord(ctrl_)->rcWindow.top + bar.barStart + bar.barLen / 2;
    mg_SendMessage(ctrl_, MSG_VSCROLL, SB_PAGEDOWN, onThumb);
    EXPECT_EQ(d_.nContY, 0);
    mg_SendMessage(ctrl_, MSG_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(d_.nContY, d_.vScrollPageVal);
}

TEST(SteppedScrollStepTest, StepsShrinkAsTheTargetNears) {
    struct Case {
        int distance, visible, step;
        bool last;
    } cases[] = {
        {200, 400, 180, false}, {20, 400, 15, false}, {5, 400, 5, true},   {-200, 400, -180, false},
        {500, 400, 500, true},  {151, 400, 150, false}, {16, 400, 15, false}, {15, 400, 15, true},
    };
    for (const Case& c : cases) {
        bool last = false;
        EXPECT_EQ(SteppedScrollStepFor(c.distance, c.visible, &last), c.step) << c.distance;
        EXPECT_EQ(last, c.last) << c.distance;
    }
}

TEST_F(ScrolledWindowTest, SteppedRequestsStepAtOnceOrFoldIntoTheTarget) {
    MakeControl(SCROLLED_STEPPED | SCROLLED_VSCROLLBAR);
    mg_SendMessage(ctrl_, SCROLLED_SETCONTSIZE, d_.visibleWidth, 3000);
    mg_SendMessage(ctrl_, SCROLLED_SETVIEWSIZE, d_.visibleWidth, 10000);
    // Idle: the request is one step of its whole amount, inside the content.
    mg_SendMessage(ctrl_, MSG_VSCROLL, SB_DOWNBY, 100);
    EXPECT_EQ(d_.vScrollPos, 100);
    EXPECT_EQ(d_.nContY, 100);
    ASSERT_FALSE(g_Seen.codes.empty());
    EXPECT_EQ(g_Seen.codes.back(), SCROLLED_STEP_INSIDE);
    // While that step waits for its paint, requests only move the target.
    mg_SendMessage(ctrl_, MSG_VSCROLL, SB_DOWNBY, 100);
    mg_SendMessage(ctrl_, MSG_VSCROLL, SB_DOWNBY, 50);
    EXPECT_EQ(d_.vScrollPos, 100);
    EXPECT_EQ(g_ScrollState.active.load(), 1);
    EXPECT_EQ(g_ScrollState.position.load(), 250);
    EXPECT_EQ(g_ScrollState.target.load(), ctrl_);
    // Each step, once the last is painted, goes a shrinking way toward it.
    std::vector<int> steps;
    for (int i = 0; i < 10 && g_ScrollState.active.load(); i++) {
        g_ScrollState.busy = 0;
        g_FastScrollPending = 0;
        const int before = d_.vScrollPos;
        mg_SendMessage(ctrl_, MSG_SCROLL_STEP, 0, 0);
        steps.push_back(d_.vScrollPos - before);
    }
    EXPECT_EQ(steps, (std::vector<int>{120, 15, 15}));
    EXPECT_EQ(d_.vScrollPos, 250);
    EXPECT_EQ(g_ScrollState.target.load(), HWND_INVALID);
    // A step past the materialised content asks the parent to re-base, then
    // tells it the step is inside.
    g_ScrollState.active = 0;
    g_ScrollState.busy = 0;
    g_FastScrollPending = 0;
    g_Seen.codes.clear();
    g_Seen.rebaseAnswer = 4000;
    mg_SendMessage(ctrl_, MSG_VSCROLL, SB_THUMBPOSITION, 5000);
    EXPECT_EQ(d_.vScrollPos, 5000);
    EXPECT_EQ(d_.nContY, 1000);
    ASSERT_EQ(g_Seen.codes.size(), 2u);
    EXPECT_EQ(g_Seen.codes[0], SCROLLED_STEP_REBASE);
    EXPECT_EQ(g_Seen.codes[1], SCROLLED_STEP_INSIDE);
    g_ScrollState.active = 0;
    g_ScrollState.busy = 0;
    g_ScrollState.target = HWND_INVALID;
    g_FastScrollPending = 0;
}

TEST_F(ScrolledWindowTest, VerticalSteppingNeedsTheVerticalBarStyle) {
    MakeControl(SCROLLED_STEPPED);
    mg_SendMessage(ctrl_, SCROLLED_SETCONTSIZE, d_.visibleWidth, 3000);
    mg_SendMessage(ctrl_, SCROLLED_SETVIEWSIZE, d_.visibleWidth, 10000);
    mg_SendMessage(ctrl_, MSG_VSCROLL, SB_DOWNBY, 100);
    EXPECT_EQ(d_.vScrollPos, 0);
    EXPECT_TRUE(g_Seen.codes.empty());
}

}  // namespace
