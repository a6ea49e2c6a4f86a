// The "segrate" control: default layout, divider limits and texts, counts,
// and dragging a divider with the mouse.
#include "segrate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paint.h"
#include "support/gui_window_support.h"
#include "window_attributes.h"

namespace {

// The wParam of each MSG_COMMAND the parent received, in order: notification code in the high
// half, control id in the low half. It outlives a test, so SetUp clears it.
std::vector<WPARAM> g_commands;

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_COMMAND) g_commands.push_back(wParam);
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

// Packs a mouse position as y in the high 16 bits and x in the low 16. The mask keeps the sign
// bits of a negative x from overwriting y: x = -5, y = 3 gives 0x0003FFFB.
LPARAM Point(int x, int y) { return static_cast<LPARAM>((static_cast<uint32_t>(y) << 16) | (x & 0xFFFF)); }

class SegRateTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        main_ = NewMainWindow("segrate", Rect{0, 0, 400, 200}, ParentProc);
        ASSERT_NE(main_, HWND_INVALID);
        g_commands.clear();
        // With 2 pixels kept free at each end, the width of 304 leaves 300 for the segments, so
        // one percent is 3 pixels. The id 8 comes back in the low half of each command.
        bar_ = mg_CreateWindowEx("segrate", "", STYLE_VISIBLE, 0, 8, 20, 20, 304, 60, main_, 0);
        ASSERT_TRUE(IsControl(bar_));
        d_ = reinterpret_cast<SegRateData*>(GetWindowAdditionalData2(bar_));
        ASSERT_NE(d_, nullptr);
    }
    void TearDown() override { DestroyAndCleanUp(main_); }
    // Dispatches what is queued and returns once the queue is empty; it does not wait for new
    // messages.
    void Pump() {
        MessageRecord msg;
        while (PeekMessageEx(&msg, main_, 0, 0, FALSE, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
    std::string Text(int i) const { return d_->segments[i].text; }
    HWND main_ = HWND_INVALID;
    HWND bar_ = HWND_INVALID;
    SegRateData* d_ = nullptr;
};

TEST_F(SegRateTest, DefaultsSplitTheBarInThreeSegments) {
    Pump();
    UpdateWindowNow(main_);
    EXPECT_EQ(d_->count, 3);
    EXPECT_EQ(Text(0), "20%");
    EXPECT_EQ(Text(1), "50%");
    EXPECT_EQ(Text(2), "30%");
    // Segments of 60, 150 and 90 pixels from x = 2: dividers at 62 and 212.
    const int e = (2 * 60 - 24) / 3, t = 60 - e - 6;
    EXPECT_EQ(d_->dividers[0].hitBox.left, 58);
    EXPECT_EQ(d_->dividers[0].hitBox.right, 62);
    EXPECT_EQ(d_->dividers[1].hitBox.right, 212);
    EXPECT_EQ(d_->dividers[1].hitBox.top, t);
    EXPECT_EQ(d_->dividers[1].hitBox.bottom, t + e);
    int ox = 0, oy = 0;
    mg_ClientToScreen(bar_, &ox, &oy);
    // The x offsets pick one pixel per segment: 63 is just past the divider at 62, 250 is past the
    // one at 212, and 2 is the bar's first segment pixel.
    EXPECT_EQ(ScreenAt(ox + 63, oy + t + 1), SysPixelIndex[10]);   // green
    EXPECT_EQ(ScreenAt(ox + 250, oy + t + 1), SysPixelIndex[9]);   // blue
    EXPECT_EQ(ScreenAt(ox + 2, oy + t + 1), SysPixelIndex[12]);    // red
    EXPECT_EQ(mg_SendMessage(bar_, MSG_GETDLGCODE, 0, 0), 0x11);
    EXPECT_EQ(mg_SendMessage(bar_, MSG_GETTEXT, 0, 0), -1);
}

TEST_F(SegRateTest, DividersStayWithinTheirLimits) {
    // Divider 0 starts at 20 and stays there under its default limits; the same request succeeds
    // once the limits are widened below.
    mg_SendMessage(bar_, SEGRATE_SETPOS, 50, 0);
    EXPECT_EQ(mg_SendMessage(bar_, SEGRATE_GETPOS, 0, 0), 20);
    mg_SendMessage(bar_, SEGRATE_SETLIMITS, 0x320014, 0);  // 20..50
    mg_SendMessage(bar_, SEGRATE_SETPOS, 50, 0);
    EXPECT_EQ(mg_SendMessage(bar_, SEGRATE_GETPOS, 0, 0), 50);
    EXPECT_EQ(Text(0), "50%");
    // Divider 1 has not moved from 70, so the middle segment shrinks to 70 - 50 = 20 percent.
    EXPECT_EQ(Text(1), "20%");

    // Ignored: upper below lower, upper above 100, a divider out of range.
    const struct {
        // The upper limit is in the high half, the lower in the low half: 0x100014 asks for 20..16
        // and 0x650000 for 0..101. 0x640000 is a valid 0..100, so those two rows fail on the
        // divider index alone; three segments have only dividers 0 and 1.
        WPARAM limits;
        LPARAM divider;
    } ignored[] = {{0x100014, 0}, {0x650000, 0}, {0x640000, 2}, {0x640000, -1}};
    for (const auto& c : ignored) mg_SendMessage(bar_, SEGRATE_SETLIMITS, c.limits, c.divider);
    EXPECT_EQ(d_->dividers[0].lower, 20);
    EXPECT_EQ(d_->dividers[0].upper, 50);
    EXPECT_EQ(mg_SendMessage(bar_, SEGRATE_GETPOS, 2, 0), -1);
    EXPECT_EQ(mg_SendMessage(bar_, SEGRATE_GETPOS, static_cast<WPARAM>(-1), 0), -1);
}

TEST_F(SegRateTest, TwoSegmentsShareTheWhole) {
    for (WPARAM bad : {WPARAM{11}, WPARAM{1}}) {
        mg_SendMessage(bar_, SEGRATE_SETCOUNT, bad, 0);
        EXPECT_EQ(d_->count, 3);
    }
    mg_SendMessage(bar_, SEGRATE_SETCOUNT, 2, 0);
    EXPECT_EQ(d_->count, 2);
    EXPECT_EQ(Text(2), "30%");  // kept
    // Opens divider 0 to 0..100 first, so that its limits cannot hold back the move to 40. The
    // last segment takes the rest, 100 - 40 = 60.
    mg_SendMessage(bar_, SEGRATE_SETLIMITS, 0x640000, 0);
    mg_SendMessage(bar_, SEGRATE_SETPOS, 40, 0);
    EXPECT_EQ(Text(0), "40%");
    EXPECT_EQ(Text(1), "60%");
    EXPECT_EQ(mg_SendMessage(bar_, SEGRATE_GETPOS, 1, 0), -1);
    mg_SendMessage(bar_, SEGRATE_SETCOLOR, 0x123456, 1);
    EXPECT_EQ(d_->segments[1].color, 0x123456u);
    mg_SendMessage(bar_, SEGRATE_SETCOLOR, 0x654321, 2);  // beyond the count
    EXPECT_NE(d_->segments[2].color, 0x654321u);
}

TEST_F(SegRateTest, DraggingPastTheEdgesStopsAtTheLimits) {
    Pump();
    UpdateWindowNow(main_);
    // A copy, since the control's own box moves with the drag.
    const Rect hit = d_->dividers[1].hitBox;  // limits 70..100
    mg_SendMessage(bar_, MSG_LBUTTONDOWN, 1, Point(hit.left + 1, hit.top + 1));
    EXPECT_EQ(mg_GetCapture(), bar_);
    EXPECT_EQ(d_->dragged, 1);
    int sx = 1000, sy = 0;  // far right, in screen coordinates while captured
    mg_SendMessage(bar_, MSG_MOUSEMOVE, 1, Point(sx, sy));
    EXPECT_EQ(mg_SendMessage(bar_, SEGRATE_GETPOS, 1, 0), 100);
    int lx = 0, ly = 0;
    mg_ClientToScreen(bar_, &lx, &ly);
    // Left of the bar's origin, so the position would be below zero; the divider stops at its
    // lower limit of 70.
    mg_SendMessage(bar_, MSG_MOUSEMOVE, 1, Point(lx - 5, ly));
    EXPECT_EQ(mg_SendMessage(bar_, SEGRATE_GETPOS, 1, 0), 70);
    mg_SendMessage(bar_, MSG_LBUTTONUP, 0, Point(lx - 5, ly));
    EXPECT_NE(mg_GetCapture(), bar_);
    Pump();
    const WPARAM moved = (WPARAM{SEGRATE_N_MOVED} << 16) | 8, released = (WPARAM{SEGRATE_N_RELEASED} << 16) | 8;
    // One command for each of the two moves and one for the release; the press itself sends none.
    EXPECT_EQ(g_commands, (std::vector<WPARAM>{moved, moved, released}));

    // A press away from every divider starts nothing; a disabled bar ignores presses.
    mg_SendMessage(bar_, MSG_LBUTTONDOWN, 1, Point(150, 2));
    EXPECT_NE(mg_GetCapture(), bar_);
    IncludeWindowStyle(bar_, STYLE_DISABLED);
    // The drag ended at 70, where the divider began, so the saved box still lies on it. The press
    // would otherwise miss, and the test would say nothing about the disabled style.
    mg_SendMessage(bar_, MSG_LBUTTONDOWN, 1, Point(hit.left + 1, hit.top + 1));
    EXPECT_NE(mg_GetCapture(), bar_);
}

}  // namespace
