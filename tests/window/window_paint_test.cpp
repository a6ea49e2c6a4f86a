// Invalidation on the running GUI: what becomes invalid, what is erased and
// whether a paint is asked for, for main windows, transparent controls and
// the repaint of a window with children.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include "control_class.h"
#include "dc.h"
#include "paint.h"
#include "support/gui_window_support.h"
#include "toolkit/window/message_queue.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

std::vector<HWND> g_Erased;  // every window that got MSG_ERASEBKGND, in order

bool Erased(HWND hwnd) { return std::find(g_Erased.begin(), g_Erased.end(), hwnd) != g_Erased.end(); }

// Every erase and frame paint: the window, the part given (none: all) and
// the thread the procedure ran on.
struct PaintCall {
    HWND hwnd;
    UINT message;
    bool whole;
    Rect part;
    std::thread::id thread;
};
std::vector<PaintCall> g_Calls;

// Every window asked to paint, in order, and what a test has one of them do
// as it paints.
std::vector<HWND> g_Painted;
std::function<void(HWND)> g_OnPaint;

void RecordCall(HWND hwnd, UINT message, LPARAM lParam) {
    if (message == MSG_PAINT) {
        g_Painted.push_back(hwnd);
        if (g_OnPaint) g_OnPaint(hwnd);
    }
    if (message != MSG_ERASEBKGND && message != MSG_NCPAINT) return;
    if (message == MSG_ERASEBKGND) g_Erased.push_back(hwnd);
    const auto* rc = reinterpret_cast<const Rect*>(lParam);
    g_Calls.push_back({hwnd, message, rc == nullptr, rc ? *rc : Rect{}, std::this_thread::get_id()});
}

LRESULT RecordingMainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    RecordCall(hwnd, message, lParam);
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

LRESULT RecordingControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    RecordCall(hwnd, message, lParam);
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

class WindowPaintTest : public GuiSuiteTest {
protected:
    static void SetUpTestSuite() {
        GuiSuiteTest::SetUpTestSuite();
        if (HasFatalFailure()) return;
        WindowClassInfo probe{"paintprobe", 0, 0, 0, 0, 0x123456, RecordingControlProc, 0};
        ASSERT_EQ(AddNewControlClass(&probe), 0);
    }
    void SetUp() override {
        main_ = NewMainWindow("paint", Rect{100, 100, 400, 300}, RecordingMainProc);
        ASSERT_NE(main_, HWND_INVALID);
        Settle();
    }
    void TearDown() override { DestroyAndCleanUp(main_); }

    // Paints what is pending and forgets the erases so far.
    void Settle() {
        MessageRecord msg;
        while (mg_PeekMessage(&msg, main_, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
        g_Erased.clear();
        g_Calls.clear();
        g_Painted.clear();
    }
    bool PaintAsked() {
        MessageQueue* q = MainWinRecord(main_)->queue;
        q->lock.Lock();
        const bool asked = q->state & QS_PAINT;
        q->lock.Unlock();
        return asked;
    }
    static Rect Update(HWND hwnd) {
        Rect rc{-1, -1, -1, -1};
        EXPECT_TRUE(mg_GetUpdateRect(hwnd, &rc));
        return rc;
    }
    HWND main_ = HWND_INVALID;
};

TEST_F(WindowPaintTest, MainWindowInvalidationIsCutToTheClientAreaAndStillErasesAndAsks) {
    Rect client;
    mg_GetClientRect(main_, &client);
    const int w = client.right, h = client.bottom;
    struct Case {
        const char* what;
        Rect rc;
        Rect invalid;  // all zero: nothing
    } const cases[] = {
        {"beyond every edge", {-10, -10, w + 10, h + 10}, {0, 0, w, h}},
        {"over one edge", {w - 5, 10, w + 40, 20}, {w - 5, 10, w, 20}},
        {"wholly outside", {w + 10, 0, w + 50, 20}, {0, 0, 0, 0}},
        {"reversed corners", {30, 40, 10, 20}, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        Settle();
        EXPECT_EQ(mg_InvalidateRect(main_, &c.rc, TRUE), 1) << c.what;
        const Rect got = Update(main_);
        EXPECT_TRUE(mg_EqualRect(&got, &c.invalid))
            << c.what << ": " << got.left << "," << got.top << "," << got.right << "," << got.bottom;
        EXPECT_TRUE(Erased(main_)) << c.what;
        EXPECT_TRUE(PaintAsked()) << c.what;
    }
}

TEST_F(WindowPaintTest, TransparentControlInvalidatesItsParentOrNothing) {
    HWND c = mg_CreateWindowEx("paintprobe", "", STYLE_VISIBLE, EXSTYLE_TRANSPARENT, 5, 50, 40, 60, 30, main_, 0);
    ASSERT_NE(c, HWND_INVALID);
    Settle();
    // A rectangle that misses the control's client area: nothing at all.
    Rect miss{100, 100, 120, 120};
    EXPECT_EQ(mg_InvalidateRect(c, &miss, TRUE), 0);
    EXPECT_FALSE(PaintAsked());
    EXPECT_TRUE(g_Erased.empty());
    const Rect none = Update(main_);
    EXPECT_TRUE(mg_IsRectEmpty(&none));
    // One that meets it: the parent's matching part, erased.
    Rect part{10, 5, 200, 200};
    EXPECT_EQ(mg_InvalidateRect(c, &part, FALSE), 1);
    const Rect got = Update(main_);
    const Rect expected{60, 45, 110, 70};
    EXPECT_TRUE(mg_EqualRect(&got, &expected)) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    EXPECT_TRUE(Erased(main_));
    EXPECT_TRUE(PaintAsked());
    mg_DestroyWindow(c);
}

// A hidden main window's windows keep no invalid region and ask for no
// paint (a dialog building its controls before its show); the show makes
// the main window and each shown control invalid whole, and erases them.
TEST_F(WindowPaintTest, HiddenMainWindowKeepsNothingInvalidUntilItsShowPaintsItWhole) {
    HWND c = mg_CreateWindowEx("paintprobe", "", STYLE_VISIBLE, 0, 5, 50, 40, 60, 30, main_, 0);
    ASSERT_NE(c, HWND_INVALID);
    Settle();
    mg_ShowWindow(main_, MG_SW_HIDE);
    Settle();
    Rect part{1, 2, 30, 20};
    for (HWND h : {main_, c}) {
        EXPECT_EQ(mg_InvalidateRect(h, &part, TRUE), 1);
        const Rect none = Update(h);
        EXPECT_TRUE(mg_IsRectEmpty(&none));
    }
    EXPECT_FALSE(PaintAsked());
    EXPECT_TRUE(g_Erased.empty());
    mg_ShowWindow(main_, MG_SW_SHOW);
    Rect client;
    mg_GetClientRect(main_, &client);
    const Rect mainWhole = Update(main_), controlWhole = Update(c);
    EXPECT_TRUE(mg_EqualRect(&mainWhole, &client));
    const Rect controlClient{0, 0, 60, 30};
    EXPECT_TRUE(mg_EqualRect(&controlWhole, &controlClient));
    EXPECT_TRUE(Erased(c));
    EXPECT_TRUE(PaintAsked());
    mg_DestroyWindow(c);
}

TEST_F(WindowPaintTest, BeginPaintTakesTheWholeInvalidRegion) {
    mg_InvalidateRect(main_, nullptr, FALSE);
    HDC hdc = mg_BeginPaint(main_);
    ASSERT_NE(hdc, HDC_SCREEN);
    const Rect after = Update(main_);
    EXPECT_TRUE(mg_IsRectEmpty(&after));
    EndPaint(main_, hdc);
}

// A paint's DC reaches the invalid part of the control, cut by every
// ancestor's client area, exactly as a DC given that clip region would.
TEST_F(WindowPaintTest, PaintDCReachesTheInvalidPartWithinEveryAncestor) {
    auto rects = [](HDC hdc) {
        std::vector<int> out;
        for (const ClipRect* cr = DCRecord(hdc)->ecrgn.head; cr; cr = cr->next)
            out.insert(out.end(), {cr->rc.left, cr->rc.top, cr->rc.right, cr->rc.bottom});
        return out;
    };
    struct Case {
        const char* what;
        Rect inner;    // the control, in its container's client area
        Rect invalid;  // in the control's client area
    } const cases[] = {
        {"inside its container", {10, 10, 60, 40}, {5, 5, 30, 20}},
        {"over the container's corner", {70, 40, 150, 90}, {0, 0, 80, 50}},
        {"invalid only outside the container", {70, 40, 150, 90}, {40, 30, 80, 50}},
    };
    HWND outer = mg_CreateWindowEx("paintprobe", "", STYLE_VISIBLE, 0, 1, 20, 30, 100, 60, main_, 0);
    ASSERT_NE(outer, HWND_INVALID);
    for (const Case& c : cases) {
        HWND inner = mg_CreateWindowEx("paintprobe", "", STYLE_VISIBLE, 0, 2, c.inner.left, c.inner.top,
                                       c.inner.right - c.inner.left, c.inner.bottom - c.inner.top, outer, 0);
        ASSERT_NE(inner, HWND_INVALID);
        Settle();
        HDC eager = GetClientDC(inner);
        SelectClipRect(eager, &c.invalid);
        mg_InvalidateRect(inner, &c.invalid, FALSE);
        HDC paint = mg_BeginPaint(inner);
        ASSERT_NE(paint, HDC_SCREEN) << c.what;
        EXPECT_EQ(rects(paint), rects(eager)) << c.what;
        EXPECT_TRUE(mg_EqualRect(&DCRecord(paint)->devRect, &DCRecord(eager)->devRect)) << c.what;
        EndPaint(inner, paint);
        mg_ReleaseDC(eager);
        mg_DestroyWindow(inner);
    }
    mg_DestroyWindow(outer);
}

TEST_F(WindowPaintTest, UpdateWithoutTheWholeFlagErasesOnlyTheChildren) {
    HWND c = mg_CreateWindowEx("paintprobe", "", STYLE_VISIBLE, 0, 5, 10, 10, 50, 30, main_, 0);
    ASSERT_NE(c, HWND_INVALID);
    Settle();
    mg_UpdateWindow(main_, FALSE);
    EXPECT_FALSE(Erased(main_));
    EXPECT_TRUE(Erased(c));
    g_Erased.clear();
    mg_UpdateWindow(main_, TRUE);
    EXPECT_TRUE(Erased(main_));
    EXPECT_TRUE(Erased(c));
    mg_DestroyWindow(c);
}

// Another thread invalidates (as the desktop does when a window above goes):
// the erases and the control's frame paint wait for the windows' own thread,
// which runs them with the parts asked for before the paint, parent first.
TEST_F(WindowPaintTest, AnotherThreadsInvalidationRunsTheProceduresOnTheOwnersThread) {
    HWND c = mg_CreateWindowEx("paintprobe", "", STYLE_VISIBLE, 0, 5, 10, 10, 50, 30, main_, 0);
    ASSERT_NE(c, HWND_INVALID);
    struct Case {
        const char* what;
        bool whole;
        Rect rc;    // in the main window's client area
        Rect part;  // the control's share, in its own coordinates
    } const cases[] = {
        {"a part", false, {0, 0, 30, 20}, {0, 0, 20, 10}},
        {"everything", true, {}, {}},
    };
    for (const Case& k : cases) {
        Settle();
        std::thread([&] { mg_InvalidateRect(main_, k.whole ? nullptr : &k.rc, TRUE); }).join();
        EXPECT_TRUE(g_Calls.empty()) << k.what << ": a procedure ran on the invalidating thread";
        EXPECT_TRUE(PaintAsked()) << k.what;
        MessageRecord msg;
        while (mg_PeekMessage(&msg, main_, 0, 0, PM_REMOVE)) {
            if (msg.message == MSG_PAINT) break;  // every erase came before it
            mg_DispatchMessage(&msg);
        }
        ASSERT_EQ(g_Calls.size(), 3u) << k.what;
        for (const PaintCall& call : g_Calls) EXPECT_EQ(call.thread, std::this_thread::get_id()) << k.what;
        EXPECT_EQ(g_Calls[0].hwnd, main_);
        EXPECT_EQ(g_Calls[0].message, static_cast<UINT>(MSG_ERASEBKGND));
        EXPECT_FALSE(g_Calls[0].whole) << k.what << ": a main window is told the screen's part";
        EXPECT_EQ(g_Calls[1].hwnd, c);
        EXPECT_EQ(g_Calls[1].message, static_cast<UINT>(MSG_NCPAINT));
        EXPECT_EQ(g_Calls[2].hwnd, c);
        EXPECT_EQ(g_Calls[2].message, static_cast<UINT>(MSG_ERASEBKGND));
        for (int i : {1, 2}) {
            EXPECT_EQ(g_Calls[i].whole, k.whole) << k.what;
            if (!k.whole) {
                EXPECT_TRUE(mg_EqualRect(&g_Calls[i].part, &k.part)) << k.what << " " << i;
            }
        }
    }
    Settle();
    mg_DestroyWindow(c);
}

// A repaint of a tree paints each window once, parent before children and
// siblings in their order, and still reaches a window that another's paint
// invalidates or adds, ahead of it or after it, and none that a paint ends.
TEST_F(WindowPaintTest, UpdateNowPaintsTheTreeInOrderWhateverThePaintsChange) {
    HWND a = 0, a1 = 0, b = 0, c = 0, d = 0;
    auto make = [](HWND parent, int x) {
        return mg_CreateWindowEx("paintprobe", "", STYLE_VISIBLE, 0, 5, x, 10, 20, 20, parent, 0);
    };
    struct Case {
        const char* what;
        std::function<void(HWND)> onPaint;
        std::function<std::vector<HWND>()> expected;
    } const cases[] = {
        {"nothing changes", nullptr, [&] { return std::vector<HWND>{main_, a, a1, b, c}; }},
        {"the last invalidates the first",
         [&](HWND h) {
             if (h == c && g_Painted.size() < 6) mg_InvalidateRect(a, nullptr, TRUE);
         },
         [&] { return std::vector<HWND>{main_, a, a1, b, c, a, a1}; }},
        {"a middle one adds a window after the last",
         [&](HWND h) {
             if (h == b && !d) d = make(main_, 200);
         },
         [&] { return std::vector<HWND>{main_, a, a1, b, c, d}; }},
        {"a middle one ends the one after it",
         [&](HWND h) {
             if (h == b) mg_DestroyWindow(c);
         },
         [&] { return std::vector<HWND>{main_, a, a1, b}; }},
    };
    for (const Case& k : cases) {
        a = make(main_, 10);
        a1 = make(a, 0);
        b = make(main_, 60);
        c = make(main_, 110);
        d = 0;
        ASSERT_TRUE(a && a1 && b && c && a != HWND_INVALID && a1 != HWND_INVALID && b != HWND_INVALID &&
                    c != HWND_INVALID);
        Settle();
        g_OnPaint = k.onPaint;
        UpdateWindowNow(main_);
        g_OnPaint = nullptr;
        EXPECT_EQ(g_Painted, k.expected()) << k.what;
        for (HWND h : {a, a1, b, c, d})
            if (h && mg_IsWindow(h)) {
                Rect rc{};
                ASSERT_TRUE(mg_GetUpdateRect(h, &rc));
                EXPECT_TRUE(mg_IsRectEmpty(&rc)) << k.what << ": a window left unpainted";
            }
        for (HWND h : {d, c, b, a})
            if (h && mg_IsWindow(h)) mg_DestroyWindow(h);
    }
    Settle();
}

}  // namespace
