// Controls made and destroyed in shown windows while the desktop walks the
// same child lists (a repaint it is asked for) and routes the pointer and
// its presses to them, two windows each churned by its own thread. Run under the thread and address sanitizers: a
// control freed under a walker, or two writers of one list, shows there.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "control_class.h"
#include "support/gui_window_support.h"
#include "support/hang_guard.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr Rect kWindow{40, 60, 440, 360};

LRESULT ChurnControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

class ControlChurnTest : public GuiSuiteTest {
protected:
    static void SetUpTestSuite() {
        GuiSuiteTest::SetUpTestSuite();
        if (HasFatalFailure()) return;
        WindowClassInfo churn{"churn", 0, 0, 0, 0, 0x445566, ChurnControlProc, 0};
        ASSERT_EQ(AddNewControlClass(&churn), 0);
    }
};

// What the queue holds, up to a ring's worth: the desktop is handed a
// pointer move every 300 us and a repaint every fourth, and under the
// thread sanitizer a dispatch can take longer than that, so a loop that
// waited for an empty queue never ended and the churn stood still.
constexpr int kPumpMost = 64;  // a queue's ring
void Pump(HWND owner) {
    MessageRecord msg;
    for (int n = 0; n < kPumpMost && mg_PeekMessage(&msg, owner, 0, 0, PM_REMOVE); n++) mg_DispatchMessage(&msg);
}

// The list read both ways: the same controls in reverse, each one's
// parent the window; the count.
int CheckedChildCount(HWND parent) {
    std::vector<HWND> forward;
    HWND last = 0;
    for (HWND c = WinRecord(parent)->firstChild; c; c = WinRecord(c)->nextSibling) {
        EXPECT_EQ(WinRecord(c)->parent, parent);
        EXPECT_EQ(static_cast<HWND>(WinRecord(c)->prevSibling), last);
        forward.push_back(c);
        last = c;
    }
    std::vector<HWND> backward;
    for (HWND c = last; c; c = WinRecord(c)->prevSibling) backward.insert(backward.begin(), c);
    EXPECT_EQ(forward, backward);
    return static_cast<int>(forward.size());
}

HWND MakeControl(HWND parent, int i) {
    const int x = (i % 8) * 48, y = (i / 8 % 6) * 48;
    return mg_CreateWindowEx("churn", "c", STYLE_VISIBLE | STYLE_BORDER, 0, 100 + i, x, y, 40, 40, parent, 0);
}

// Rounds of a dozen controls, some inside others, destroyed in an order
// that changes from round to round: first to last, last to first, a
// parent with its children, the middle ones first.
void Churn(HWND main, int rounds, int seed, std::atomic<int>* failures) {
    for (int round = 0; round < rounds; ++round) {
        std::vector<HWND> made;
        for (int i = 0; i < 12; ++i) {
            HWND parent = (i % 4 == 3) ? made[i - 1] : main;
            HWND c = MakeControl(parent, i + seed);
            if (!IsControl(c)) (*failures)++;
            made.push_back(c);
        }
        Pump(main);
        std::vector<HWND> order;
        switch ((round + seed) % 4) {
            case 0: order = made; break;
            case 1: order.assign(made.rbegin(), made.rend()); break;
            case 2:
                for (int i = 2; i < 12; i += 4) order.push_back(made[i]);  // each takes its child along
                for (int i = 0; i < 12; i += 4) order.push_back(made[i]);
                for (int i = 1; i < 12; i += 4) order.push_back(made[i]);
                break;
            default:
                for (int i = 4; i < 8; ++i) order.push_back(made[i]);
                for (int i : {0, 1, 2, 3, 8, 9, 10, 11}) order.push_back(made[i]);
                break;
        }
        for (HWND c : order) {
            if (IsControl(c) && mg_DestroyWindow(c) != 1) (*failures)++;
        }
        Pump(main);
    }
}

TEST_F(ControlChurnTest, ControlsComeAndGoWhileTheDesktopWalksAndRoutesToThem) {
    HangGuard guard("control churn", std::chrono::seconds(240));
    const int before = CountRegisteredWindows();
    // Two windows side by side, each churned by its own thread: the lists'
    // writers run at once.
    const Rect rects[2] = {kWindow, Rect{kWindow.left + 420, kWindow.top, kWindow.right + 420, kWindow.bottom}};
    std::atomic<int> running{2};
    std::atomic<int> failures{0};
    auto owner = [&](Rect rc, int seed) {
        HWND main = NewPlainWindow("churn", rc);
        if (main == HWND_INVALID) {
            failures++;
        } else {
            Churn(main, 400, seed, &failures);
            EXPECT_EQ(CheckedChildCount(main), 0);
            DestroyAndCleanUp(main);
        }
        running--;
    };
    std::thread first(owner, rects[0], 0);
    std::thread second(owner, rects[1], 1);

    for (int i = 0; running > 0; ++i) {
        const Rect& rc = rects[i % 2];
        const int x = rc.left + 10 + (i * 37) % 380, y = rc.top + 10 + (i * 23) % 280;
        mg_PostMessage(__mg_hwnd_desktop, MSG_MOUSEMOVE, 0, PackedPoint(x, y));
        // Presses on the first window only: they take the focus and the
        // capture there (the press state of a window's frame is one for all
        // threads, so two threads pressing at once is not what this tries).
        if (i % 16 == 0) mg_PostMessage(__mg_hwnd_desktop, MSG_LBUTTONDOWN, 0, PackedPoint(x, y));
        if (i % 16 == 6) mg_PostMessage(__mg_hwnd_desktop, MSG_LBUTTONUP, 0, PackedPoint(x, y));
        // The desktop repaints the window: it walks its controls itself.
        if (i % 4 == 0)
            mg_PostMessage(__mg_hwnd_desktop, MSG_DESKTOP_REFRESH_RECT, PackedPoint(rc.left, rc.top),
                           PackedPoint(rc.right, rc.bottom));
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    first.join();
    second.join();
    mg_SendMessage(__mg_hwnd_desktop, MSG_LBUTTONUP, 0, PackedPoint(0, 0));
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(GetControlClassInfo("churn")->nUseCount, 0);
    EXPECT_EQ(CountRegisteredWindows(), before);
}

// The unlink itself: first, middle and last leave a list whose links agree
// both ways, and a parent's going takes its children's links along.
TEST_F(ControlChurnTest, UnlinkKeepsTheListWholeBothWays) {
    HWND main = NewPlainWindow("links", kWindow);
    ASSERT_NE(main, HWND_INVALID);
    std::vector<HWND> made;
    for (int i = 0; i < 6; ++i) made.push_back(MakeControl(main, i));
    HWND inner = MakeControl(made[2], 9);
    ASSERT_TRUE(IsControl(inner));
    EXPECT_EQ(CheckedChildCount(main), 6);
    struct Step {
        HWND gone;
        int left;
    };
    for (const Step& s : {Step{made[0], 5}, Step{made[3], 4}, Step{made[5], 3}, Step{made[2], 2}}) {
        ASSERT_EQ(mg_DestroyWindow(s.gone), 1);
        EXPECT_EQ(CheckedChildCount(main), s.left);
    }
    EXPECT_FALSE(IsControl(inner));
    std::vector<HWND> rest;
    for (HWND c = GetNextChild(main, 0); c && c != HWND_INVALID; c = GetNextChild(main, c)) rest.push_back(c);
    EXPECT_EQ(rest, (std::vector<HWND>{made[1], made[4]}));
    DestroyAndCleanUp(main);
    EXPECT_EQ(GetControlClassInfo("churn")->nUseCount, 0);
}

}  // namespace
