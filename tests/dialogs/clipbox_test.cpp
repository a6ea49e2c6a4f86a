// "The ClipBox Window" in its own thread, serving a plain test control.
#include "clipbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "support/gui_window_support.h"
#include "support/window_thread.h"
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"

namespace {

// What the box sends to its target for each of its two buttons.
constexpr UINT kPaste = 0xF0B4, kCopy = 0xF0B5;

// Guards s_Heard, which the control fills on the host window's thread while the test reads and
// clears it on its own.
std::mutex s_Lock;
std::vector<UINT> s_Heard;

// Stands in for an edit: it records the two clipboard messages and leaves the rest to the default
// procedure.
LRESULT EditLikeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kPaste || message == kCopy) {
        std::lock_guard<std::mutex> lock(s_Lock);
        s_Heard.push_back(message);
        return 0;
    }
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

// Each test gets a fresh host window with two target controls and a fresh box. The class of the
// controls is registered once for the suite, since a second registration of the same name is
// refused.
class ClipBoxTest : public GuiSuiteTest {
protected:
    static void SetUpTestSuite() {
        // Must come first: registering a class needs the GUI that this brings up.
        GuiSuiteTest::SetUpTestSuite();
        WindowClassInfo info{"cliptarget", 0, 0, 0, 0, 0, EditLikeProc, 0};
        ASSERT_TRUE(RegisterWindowClass(&info));
    }
    void SetUp() override {
        MainWindowCreateInfo info{};
        info.dwStyle = STYLE_VISIBLE;
        info.spCaption = "clip host";
        info.MainWindowProc = PlainProc;
        info.lx = 100, info.ty = 100, info.rx = 700, info.by = 500;
        host_ = std::make_unique<MainWindowThread>(info, [](HWND main, HWND* made) {
            made[0] = mg_CreateWindowEx("cliptarget", "", STYLE_VISIBLE, 0, 1, 10, 10, 200, 30, main, 0);
            made[1] = mg_CreateWindowEx("cliptarget", "", STYLE_VISIBLE, 0, 2, 10, 50, 200, 30, main, 0);
        });
        box_ = CreateClipBoxWindow();
        ASSERT_NE(box_, HWND_INVALID);
        Rect client{};
        mg_GetClientRect(box_, &client);
        // Copy takes the left half of the client area and paste the right. The centres are worked
        // out from the real client size, so the presses follow the box if its size changes.
        copy_ = Centre(2, client.right / 2 - 2, client.bottom);
        paste_ = Centre(client.right / 2 + 2, client.right - 2, client.bottom);
        std::lock_guard<std::mutex> lock(s_Lock);
        s_Heard.clear();
    }
    // The box goes before the host, so it does not outlive the controls it targets.
    void TearDown() override {
        DestroyClipBoxWindow();
        EXPECT_EQ(g_ClipBoxWindow, HWND_INVALID);
        host_.reset();
    }
    // Packs a point as mouse messages carry it, y in the high 16 bits and x in the low. Centre(2,
    // 48, 30) gives y 15 and x 25.
    static LPARAM Centre(int left, int right, int height) { return (height / 2) << 16 | ((left + right) / 2); }
    void Show(HWND edit, int x, int y) { mg_SendMessage(box_, MSG_CLIPBOX_SHOW, edit, y << 16 | x); }
    // Both messages are sent, not posted, so the box has handled the press by the time this
    // returns and a test can check the result at once.
    void Press(LPARAM down, LPARAM up) {
        mg_SendMessage(box_, MSG_LBUTTONDOWN, 1, down);
        mg_SendMessage(box_, MSG_LBUTTONUP, 0, up);
    }
    // Hands out a copy, so the caller compares it without holding the lock.
    std::vector<UINT> Heard() {
        std::lock_guard<std::mutex> lock(s_Lock);
        return s_Heard;
    }

    std::unique_ptr<MainWindowThread> host_;
    HWND box_ = HWND_INVALID;
    LPARAM copy_ = 0, paste_ = 0;
};

TEST_F(ClipBoxTest, ShowsWithItsCornerAtThePoint) {
    EXPECT_EQ(g_ClipBoxWindow, box_);
    EXPECT_FALSE(mg_IsWindowVisible(box_));
    Show(host_->made_[0], 50, 100);
    EXPECT_TRUE(mg_IsWindowVisible(box_));
    Rect rc{};
    mg_GetWindowRect(box_, &rc);
    EXPECT_EQ(rc.left, 50);
    // The box lies above the point given: 100 - 34 is 66 here, and 400 - 34 is 366 for the second
    // show.
    EXPECT_EQ(rc.top, 66);
    EXPECT_EQ(rc.right - rc.left, CLIPBOX_WIDTH);
    // Shown again for another edit: moved, but the first edit stays the target.
    Show(host_->made_[1], 300, 400);
    mg_GetWindowRect(box_, &rc);
    EXPECT_EQ(rc.left, 300);
    EXPECT_EQ(rc.top, 366);
    Press(copy_, copy_);
    EXPECT_EQ(Heard(), std::vector<UINT>{kCopy});
    EXPECT_FALSE(mg_IsWindowVisible(box_));
    mg_SendMessage(box_, MSG_CLIPBOX_HIDE, 0, 0);  // hidden already: nothing
    EXPECT_FALSE(mg_IsWindowVisible(box_));
}

// A press on a main window hides the box without waking its thread when
// the box is hidden; a show asked just before (counted, as the edit asks
// it) may not have made it visible yet, and the press must hide it still.
TEST_F(ClipBoxTest, APressHidesABoxWhoseShowIsStillOnItsWay) {
    const HWND page = NewPlainWindow("press", Rect{800, 100, 1000, 300});
    ASSERT_NE(page, HWND_INVALID);
    EXPECT_FALSE(ClipBoxMayBeShown(box_));
    // Waits up to two seconds for both conditions. A hidden box alone proves nothing, as the show
    // may still be queued and would bring it up later.
    auto settled = [&] {
        for (int i = 0; i < 200; i++) {
            if (g_ClipBoxShowsOnTheWay.load() == 0 && !mg_IsWindowVisible(box_)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    // Whether the show or the press reaches the box first varies with thread timing, so one round
    // could miss the bad order.
    for (int round = 0; round < 20; round++) {
        SCOPED_TRACE(round);
        // Counted before the message leaves; otherwise the press could find a hidden box with no
        // show pending and skip the hide.
        g_ClipBoxShowsOnTheWay++;
        // Does not wait for the box's thread, so the show may still be queued when the press below
        // is handled.
        ASSERT_EQ(mg_SendNotifyMessage(box_, MSG_CLIPBOX_SHOW, host_->made_[0], 100 << 16 | 50), 0);
        mg_SendMessage(page, MSG_LBUTTONDOWN, 1, 10 << 16 | 10);
        ASSERT_TRUE(settled()) << "the box stayed shown";
    }
    EXPECT_FALSE(ClipBoxMayBeShown(box_));
    DestroyAndCleanUp(page);
}

TEST_F(ClipBoxTest, ButtonsActOnlyWhereTheyWerePressed) {
    Show(host_->made_[0], 50, 100);
    Press(copy_, paste_);  // slid from copy to paste: nothing, the box stays
    Press(paste_, 0);      // released outside both
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(mg_IsWindowVisible(box_));
    Press(paste_, paste_);
    // Exactly one message, which also proves that the two stray presses above left nothing behind.
    EXPECT_EQ(Heard(), std::vector<UINT>{kPaste});
    EXPECT_FALSE(mg_IsWindowVisible(box_));
}

TEST_F(ClipBoxTest, PasteOnAReadOnlyEditOnlyHides) {
    // With this style bit set the box treats its target as read only; without it the same press
    // sends kPaste, as in the test above.
    IncludeWindowStyle(host_->made_[0], 0x800);
    Show(host_->made_[0], 50, 100);
    Press(paste_, paste_);
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(mg_IsWindowVisible(box_));
    ExcludeWindowStyle(host_->made_[0], 0x800);
}

}  // namespace
