// The caret of a window on the running GUI: its size and place at creation,
// what showing, hiding, moving and resizing do to the screen, the blink the
// desktop drives, and a repaint that keeps it on top.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "caret.h"
#include "dc.h"
#include "edit.h"
#include "message_numbers.h"
#include "paint.h"
#include "support/gui_window_support.h"
#include "support/window_thread.h"
#include "toolkit/window/message_queue.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

int g_Blinks;
bool g_ScaleWhilePainting;  // the paint leaves a doubling mapping on its DC

LRESULT CaretWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CARETBLINK) g_Blinks++;
    if (message == MSG_PAINT) {  // paints nothing, as a window whose picture did not change
        HDC hdc = mg_BeginPaint(hwnd);
        if (g_ScaleWhilePainting && hdc) {
            auto* dc = reinterpret_cast<DeviceContext*>(hdc);
            SetDCAttr(hdc, DC_ATTR_MAP_MODE, 1);
            dc->viewportExt = Point{2, 2};
            dc->windowExt = Point{1, 1};
        }
        EndPaint(hwnd, hdc);
        return 0;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

// The colour bits of a screen pixel (a 32-bit caret pixel is made opaque).
uint32_t ColourMask() {
    const int bits = g_ScreenSurface->format->BitsPerPixel;
    return bits >= 24 ? 0xFFFFFFu : (1u << bits) - 1;
}

class CaretTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        hwnd_ = NewMainWindow("caret", Rect{100, 100, 500, 300}, CaretWindowProc, STYLE_VISIBLE, 0, SysPixelIndex[15]);
        ASSERT_NE(hwnd_, HWND_INVALID);
        Pump();
    }
    void TearDown() override {
        mg_DestroyCaret(hwnd_);
        DestroyAndCleanUp(hwnd_);
    }
    void Pump() {
        MessageRecord msg;
        for (int round = 0; round < 3; round++) {
            while (mg_PeekMessage(&msg, hwnd_, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
            mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_GET_ACTIVE, 0, 0);
        }
    }
    // The screen pixel at a point of the client area.
    uint32_t ClientPixel(int x, int y) {
        mg_ClientToScreen(hwnd_, &x, &y);
        return ScreenAt(x, y);
    }
    CaretInfo* Caret() { return WinRecord(hwnd_)->caret; }
    HWND hwnd_ = 0;
};

TEST_F(CaretTest, CreationSizeAndPlace) {
    ASSERT_EQ(mg_CreateCaret(hwnd_, nullptr, 3, 15), 1);
    CaretInfo* c = Caret();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->image.bmWidth, 3u);
    EXPECT_EQ(c->image.bmHeight, 14u);  // an even height
    EXPECT_EQ(c->x, 2);
    EXPECT_EQ(c->y, (200 - 14) / 2);  // centred in the window rectangle
    EXPECT_EQ(c->visible, 0);
    EXPECT_EQ(c->drawn, 0);
    EXPECT_EQ(mg_GetCaretBlinkTime(hwnd_), 500);
    // A second creation keeps the caret as it is.
    EXPECT_EQ(mg_CreateCaret(hwnd_, nullptr, 9, 30), 1);
    EXPECT_EQ(Caret(), c);
    EXPECT_EQ(c->image.bmWidth, 3u);

    // A shape gives its own size whatever is asked.
    HWND other = NewPlainWindow("shaped", Rect{100, 400, 400, 500});
    ASSERT_NE(other, HWND_INVALID);
    Bitmap shape{};
    ASSERT_TRUE(InitBitmap(HDC_SCREEN, 5, 7, 0, nullptr, &shape));
    ASSERT_EQ(mg_CreateCaret(other, &shape, 40, 40), 1);
    EXPECT_EQ(WinRecord(other)->caret->image.bmWidth, 5u);
    EXPECT_EQ(WinRecord(other)->caret->image.bmHeight, 7u);
    EXPECT_EQ(mg_DestroyCaret(other), 1);
    DestroyAndCleanUp(other);
    UnloadBitmap(&shape);
}

TEST_F(CaretTest, ShowHideMoveAndResizeOnTheScreen) {
    ASSERT_EQ(mg_CreateCaret(hwnd_, nullptr, 4, 16), 1);
    CaretInfo* c = Caret();
    const uint32_t mask = ColourMask();
    const uint32_t background = ClientPixel(c->x + 1, c->y + 1);
    EXPECT_EQ(mg_HideCaret(hwnd_), 0);  // hidden already
    ASSERT_EQ(mg_ShowCaret(hwnd_), 1);
    EXPECT_EQ(c->drawn, 1);
    EXPECT_EQ(ClientPixel(c->x + 1, c->y + 1) & mask, ~background & mask);
    EXPECT_EQ(mg_ShowCaret(hwnd_), 0);  // visible already
    ASSERT_EQ(mg_HideCaret(hwnd_), 1);
    EXPECT_EQ(ClientPixel(c->x + 1, c->y + 1), background);

    // Moving rounds the point up to even screen coordinates and sits 2 below.
    int sx = 7, sy = 10;
    mg_ClientToScreen(hwnd_, &sx, &sy);
    const int ex = 7 + (((sx + 1) & ~1) - sx), ey = 10 + (((sy + 1) & ~1) - sy) + 2;
    ASSERT_EQ(mg_ShowCaret(hwnd_), 1);
    const int oldX = c->x, oldY = c->y;
    ASSERT_EQ(mg_SetCaretPos(hwnd_, 7, 10), 1);
    Point pt{};
    ASSERT_EQ(mg_GetCaretPos(hwnd_, &pt), 1);
    EXPECT_EQ(pt.x, ex);
    EXPECT_EQ(pt.y, ey);
    EXPECT_EQ(ClientPixel(oldX + 1, oldY + 1), background);  // the old place is clean
    EXPECT_EQ(ClientPixel(ex + 1, ey + 1) & mask, ~background & mask);
    EXPECT_EQ(c->drawn, 1);

    // Resizing: never beyond the creation size, the same size is a no-op.
    EXPECT_EQ(ChangeCaretSize(hwnd_, 5, 16), 0);
    EXPECT_EQ(ChangeCaretSize(hwnd_, 4, 0), 0);
    EXPECT_EQ(ChangeCaretSize(hwnd_, 4, 16), 1);
    ASSERT_EQ(ChangeCaretSize(hwnd_, 2, 8), 1);
    EXPECT_EQ(ClientPixel(ex + 3, ey + 1), background);  // the cut column is clean
    EXPECT_EQ(ClientPixel(ex + 1, ey + 1) & mask, ~background & mask);
    EXPECT_EQ(c->imageSize, static_cast<int>(c->image.bmPitch) * 8);
    ASSERT_EQ(mg_HideCaret(hwnd_), 1);
    EXPECT_EQ(ClientPixel(ex + 1, ey + 1), background);
}

TEST_F(CaretTest, RepaintKeepsAVisibleCaretOnTop) {
    ASSERT_EQ(mg_CreateCaret(hwnd_, nullptr, 4, 16), 1);
    CaretInfo* c = Caret();
    const uint32_t mask = ColourMask();
    const uint32_t background = ClientPixel(c->x + 1, c->y + 1);
    ASSERT_EQ(mg_ShowCaret(hwnd_), 1);
    mg_InvalidateRect(hwnd_, nullptr, TRUE);  // the erase hides and shows it again
    Pump();
    EXPECT_EQ(c->visible, 1);
    EXPECT_EQ(c->drawn, 1);
    EXPECT_EQ(ClientPixel(c->x + 1, c->y + 1) & mask, ~background & mask);
    // A blink shows the saved pixels, the next the caret again.
    BlinkCaret(hwnd_);
    EXPECT_EQ(ClientPixel(c->x + 1, c->y + 1), background);
    BlinkCaret(hwnd_);
    EXPECT_EQ(ClientPixel(c->x + 1, c->y + 1) & mask, ~background & mask);
    mg_HideCaret(hwnd_);
}

TEST_F(CaretTest, TheCaretComesBackInPlaceWhateverMappingThePaintLeft) {
    ASSERT_EQ(mg_CreateCaret(hwnd_, nullptr, 4, 16), 1);
    CaretInfo* c = Caret();
    const uint32_t mask = ColourMask();
    const uint32_t background = ClientPixel(c->x + 1, c->y + 1);
    const uint32_t farBackground = ClientPixel(2 * c->x + 1, 2 * c->y + 1);
    ASSERT_EQ(mg_ShowCaret(hwnd_), 1);
    g_ScaleWhilePainting = true;
    mg_InvalidateRect(hwnd_, nullptr, FALSE);
    Pump();
    g_ScaleWhilePainting = false;
    EXPECT_EQ(ClientPixel(c->x + 1, c->y + 1) & mask, ~background & mask);
    EXPECT_EQ(ClientPixel(2 * c->x + 1, 2 * c->y + 1), farBackground);  // not drawn scaled
    mg_HideCaret(hwnd_);
    EXPECT_EQ(ClientPixel(c->x + 1, c->y + 1), background);
}

TEST_F(CaretTest, APaintElsewhereKeepsTheBackgroundUnderTheCaret) {
    ASSERT_EQ(mg_CreateCaret(hwnd_, nullptr, 4, 16), 1);
    CaretInfo* c = Caret();
    const uint32_t mask = ColourMask();
    const uint32_t background = ClientPixel(c->x + 1, c->y + 1);
    ASSERT_EQ(mg_ShowCaret(hwnd_), 1);
    // Only a part far from the caret is invalid: no erase, just a paint.
    Rect far{200, 100, 260, 140};
    mg_InvalidateRect(hwnd_, &far, FALSE);
    Pump();
    EXPECT_EQ(c->drawn, 1);
    EXPECT_EQ(ClientPixel(c->x + 1, c->y + 1) & mask, ~background & mask);
    // The blink shows what really lies under the caret.
    BlinkCaret(hwnd_);
    EXPECT_EQ(ClientPixel(c->x + 1, c->y + 1), background);
    BlinkCaret(hwnd_);
    EXPECT_EQ(ClientPixel(c->x + 1, c->y + 1) & mask, ~background & mask);
    mg_HideCaret(hwnd_);
    EXPECT_EQ(ClientPixel(c->x + 1, c->y + 1), background);
}

TEST_F(CaretTest, TheDesktopBlinksTheActiveWindowsCaretUntilItIsDestroyed) {
    ASSERT_EQ(mg_CreateCaret(hwnd_, nullptr, 2, 10), 1);
    ASSERT_EQ(mg_SetCaretBlinkTime(hwnd_, 50), 1);
    EXPECT_EQ(mg_GetCaretBlinkTime(hwnd_), 100);  // never below one tick
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_SET_ACTIVE, hwnd_, 0);
    ASSERT_EQ(mg_ShowCaret(hwnd_), 1);
    g_Blinks = 0;
    auto waitBlinks = [&](int atLeast) {
        for (int i = 0; i < 300 && g_Blinks < atLeast; i++) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return g_Blinks;
    };
    EXPECT_GE(waitBlinks(2), 2);
    // Once the caret is gone nothing blinks.
    mg_HideCaret(hwnd_);
    ASSERT_EQ(mg_DestroyCaret(hwnd_), 1);
    Pump();
    g_Blinks = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Pump();
    EXPECT_EQ(g_Blinks, 0);
}

// A window of another GUI thread: its blinks are counted apart, and a
// message makes it churn through carets for a while.
std::atomic<int> g_OtherBlinks{0};
constexpr UINT kChurnCarets = 0x5200;  // wParam: how many milliseconds

LRESULT OtherThreadProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CARETBLINK) g_OtherBlinks++;
    if (message == kChurnCarets) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wParam);
        int rounds = 0;
        while (std::chrono::steady_clock::now() < end) {
            if (mg_CreateCaret(hwnd, nullptr, 2, 10) != 1 || mg_SetCaretBlinkTime(hwnd, 100) != 1) return -1;
            mg_ShowCaret(hwnd);
            mg_HideCaret(hwnd);
            mg_DestroyCaret(hwnd);
            rounds++;
        }
        return rounds;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

// The caret's owner records and clears the blinking window itself, on its
// own thread: the blinks go to the window last recorded, and a caret freed
// while the desktop is blinking is never read after it goes.
TEST_F(CaretTest, CaretsOfAnotherThreadBlinkThereAndGoSafely) {
    MainWindowCreateInfo info{};
    info.dwStyle = STYLE_VISIBLE;
    info.spCaption = "caret thread";
    info.MainWindowProc = OtherThreadProc;
    info.lx = 600, info.ty = 100, info.rx = 900, info.by = 300;
    MainWindowThread other(info, [](HWND main, HWND*) {
        mg_CreateCaret(main, nullptr, 2, 10);
        mg_SetCaretBlinkTime(main, 100);
        mg_ShowCaret(main);
    });
    ASSERT_NE(other.main_, HWND_INVALID);
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_SET_ACTIVE, other.main_, 0);
    g_Blinks = 0;
    g_OtherBlinks = 0;
    auto waitFor = [](const std::atomic<int>& count, int atLeast) {
        for (int i = 0; i < 300 && count < atLeast; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return count.load();
    };
    EXPECT_GE(waitFor(g_OtherBlinks, 2), 2);
    Pump();
    EXPECT_EQ(g_Blinks, 0) << "blinks went to a window whose caret was not recorded";

    // This thread's caret becomes the blinking one as its creation returns.
    ASSERT_EQ(mg_CreateCaret(hwnd_, nullptr, 2, 10), 1);
    ASSERT_EQ(mg_SetCaretBlinkTime(hwnd_, 100), 1);
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_SET_ACTIVE, hwnd_, 0);
    ASSERT_EQ(mg_ShowCaret(hwnd_), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // a blink already on its way is let through
    const int otherBefore = g_OtherBlinks;
    g_Blinks = 0;
    for (int i = 0; i < 300 && g_Blinks < 2; i++) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(g_Blinks, 2);
    EXPECT_EQ(g_OtherBlinks, otherBefore);
    mg_HideCaret(hwnd_);

    // The other thread makes and frees carets while the desktop ticks over
    // them (the sanitizers see any read of a freed one).
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_SET_ACTIVE, other.main_, 0);
    EXPECT_GT(mg_SendMessage(other.main_, kChurnCarets, 350, 0), 0);
}

// An edit's erases, counted by the thread they ran on.
std::thread::id g_EditOwner;
std::atomic<int> g_EditErases{0}, g_ForeignErases{0};
WNDPROC g_EditProc;

LRESULT CountingEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) (std::this_thread::get_id() == g_EditOwner ? g_EditErases : g_ForeignErases)++;
    return g_EditProc(hwnd, message, wParam, lParam);
}

// Hides and shows its window over and over (wParam times), then says so.
constexpr UINT kFlicker = 0x5201;
std::atomic<bool> g_FlickerDone{false};

LRESULT FlickerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kFlicker) {
        for (WPARAM i = 0; i < wParam; i++) {
            mg_ShowWindow(hwnd, MG_SW_HIDE);
            mg_ShowWindow(hwnd, MG_SW_SHOW);
        }
        g_FlickerDone = true;
        return 0;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

// A window of another thread hides over an edit again and again, so that
// the desktop invalidates the edit while its thread blinks the caret: the
// edit's erase (which hides and shows the caret) runs on the edit's thread
// only (under the thread sanitizer any caret state shared unguarded is
// reported).
TEST_F(CaretTest, AnEditUncoveredByTheDesktopIsErasedOnItsOwnThreadWhileItsCaretBlinks) {
    HWND edit = mg_CreateWindowEx(CTRL_SLEDIT, "text", STYLE_VISIBLE, 0, 7, 10, 10, 200, 30, hwnd_, 0);
    ASSERT_NE(edit, HWND_INVALID);
    SetFocusChild(edit);
    Pump();
    g_EditOwner = std::this_thread::get_id();
    g_EditErases = 0;
    g_ForeignErases = 0;
    g_EditProc = SetWindowCallbackProc(edit, CountingEditProc);
    ASSERT_NE(g_EditProc, nullptr);
    MainWindowCreateInfo info{};
    info.dwStyle = STYLE_VISIBLE;
    info.spCaption = "cover";
    info.MainWindowProc = FlickerProc;
    info.lx = 100, info.ty = 100, info.rx = 400, info.by = 200;
    MainWindowThread cover(info, nullptr);
    ASSERT_NE(cover.main_, HWND_INVALID);
    g_FlickerDone = false;
    mg_PostMessage(cover.main_, kFlicker, 200, 0);
    MessageRecord msg;
    int blinks = 0;
    while (!g_FlickerDone.load()) {
        (blinks++ % 2 ? mg_ShowCaret : mg_HideCaret)(edit);
        while (mg_PeekMessage(&msg, hwnd_, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
    Pump();
    EXPECT_EQ(g_ForeignErases.load(), 0);
    EXPECT_GT(g_EditErases.load(), 0) << "the edit was never uncovered";
    SetWindowCallbackProc(edit, g_EditProc);
    mg_DestroyWindow(edit);
}

TEST_F(CaretTest, WithoutACaretEverythingAnswersZero) {
    Point pt{};
    EXPECT_EQ(ActiveCaret(hwnd_), 0);
    EXPECT_EQ(mg_DestroyCaret(hwnd_), 0);
    EXPECT_EQ(mg_GetCaretBlinkTime(hwnd_), 0);
    EXPECT_EQ(mg_SetCaretBlinkTime(hwnd_, 300), 0);
    EXPECT_EQ(mg_ShowCaret(hwnd_), 0);
    EXPECT_EQ(mg_HideCaret(hwnd_), 0);
    EXPECT_EQ(mg_SetCaretPos(hwnd_, 1, 1), 0);
    EXPECT_EQ(ChangeCaretSize(hwnd_, 1, 1), 0);
    EXPECT_EQ(mg_GetCaretPos(hwnd_, &pt), 0);
    // Dead or foreign handles are refused, not read.
    EXPECT_EQ(mg_CreateCaret(HWND_INVALID, nullptr, 2, 10), 0);
    EXPECT_EQ(mg_CreateCaret(__mg_hwnd_desktop, nullptr, 2, 10), 0);
    EXPECT_EQ(mg_ShowCaret(0), 0);
}

}  // namespace
