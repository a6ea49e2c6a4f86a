// Creating and destroying main windows and controls through the running
// desktop: hosting and queues, full-screen windows, refusals by the
// procedures, controls and their classes, dead handles, and many windows
// created and destroyed from two threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "element_colors.h"
#include "gui.h"
#include "support/gui_window_support.h"
#include "support/hang_guard.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// What each procedure answers, per message; 0 where nothing is set.
struct Answers {
    LRESULT precreate = 0, create = 0, destroy = 0, isDialog = 0;
    bool overrideOnCreate = false;  // set a colour override while answering MSG_CREATE
};


thread_local Answers t_answers;
thread_local int t_destroyed;

LRESULT AnswerCreate(HWND hwnd) {
    if (t_answers.overrideOnCreate) SetWindowElementAttr(hwnd, WEA_KIND_COLOR, 5, 0xABCDEF, nullptr);
    return t_answers.create;
}

LRESULT TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_PRECREATE: return t_answers.precreate;
        case MSG_CREATE: return AnswerCreate(hwnd);
        case MSG_DESTROY:
            t_destroyed++;
            return t_answers.destroy;
        case MSG_ISDIALOG: return t_answers.isDialog;
        case 0x5000: return 42;
        default: return DefaultMainWinProc(hwnd, message, wParam, lParam);
    }
}

LRESULT DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ISDIALOG) return 1;
    if (message == MSG_DESTROY) t_destroyed++;
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_DESTROY) {
        t_destroyed++;
        return t_answers.destroy;
    }
    if (message == MSG_CREATE) return AnswerCreate(hwnd);
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

MainWindowCreateInfo Info(int l, int t, int r, int b, DWORD exStyle = 0, HWND host = 0) {
    MainWindowCreateInfo info{};
    info.dwStyle = STYLE_VISIBLE;
    info.dwExStyle = exStyle;
    info.spCaption = "test";
    info.hHosting = host;
    info.MainWindowProc = TestProc;
    info.lx = l;
    info.ty = t;
    info.rx = r;
    info.by = b;
    return info;
}

HWND NewMain(HWND host = 0) {
    MainWindowCreateInfo info = Info(10, 20, 210, 220, 0, host);  // wider than the minimum width
    return CreateMainWindow(&info);
}

class WindowCreateTest : public GuiSuiteTest {
protected:
    static void SetUpTestSuite() {
        GuiSuiteTest::SetUpTestSuite();
        if (HasFatalFailure()) return;
        WindowClassInfo probe{"probe", 0, 0x0001, 0, 0, 0x123456, ControlProc, 7};
        ASSERT_EQ(AddNewControlClass(&probe), 0);
    }
    void SetUp() override {
        t_answers = Answers{};
        t_destroyed = 0;
        windowsBefore_ = CountRegisteredWindows();
        listedBefore_ = GetZOrderCount(g_MainOutput);
    }
    void TearDown() override {
        EXPECT_EQ(CountRegisteredWindows(), windowsBefore_);
        EXPECT_EQ(GetZOrderCount(g_MainOutput), listedBefore_);
        EXPECT_EQ(GetCallingThreadRecord(), nullptr);
    }
    int windowsBefore_ = 0;
    int listedBefore_ = 0;
};

TEST_F(WindowCreateTest, FirstWindowOwnsTheQueueAndLaterOnesAreHosted) {
    HWND first = NewMain();
    ASSERT_TRUE(IsMainWindow(first));
    HWND second = NewMain();
    ASSERT_TRUE(IsMainWindow(second));
    EXPECT_EQ(WinRecord(second)->hosting, first);
    EXPECT_EQ(WinRecord(first)->firstHosted, second);
    EXPECT_EQ(MainWinRecord(second)->queue, MainWinRecord(first)->queue);
    EXPECT_EQ(MainWinRecord(first)->threadRecord, GetCallingThreadRecord());
    EXPECT_EQ(GetZOrderCount(g_MainOutput), listedBefore_ + 2);
    Rect expected{10, 20, 210, 220};
    EXPECT_TRUE(mg_EqualRect(&WinRecord(first)->rcWindow, &expected));
    EXPECT_TRUE(mg_EqualRect(&WinRecord(first)->rcClient, &expected));
    EXPECT_STREQ(WinRecord(first)->caption, "test");
    EXPECT_STREQ(mg_GetClassName(first), "MAINWINDOW");
    EXPECT_STREQ(mg_GetClassName(__mg_hwnd_desktop), "ROOTWINDOW");

    DestroyAndCleanUp(second);  // the queue stays with the first window
    EXPECT_EQ(WinRecord(first)->firstHosted, 0u);
    EXPECT_EQ(mg_PostMessage(first, 0x5001, 0, 0), 0);
    EXPECT_NE(GetCallingThreadRecord(), nullptr);
    DestroyAndCleanUp(first);  // and goes with it
}

TEST_F(WindowCreateTest, HostedByAnExplicitWindowSharesItsQueue) {
    HWND first = NewMain();
    HWND second = NewMain();
    HWND third = NewMain(second);  // hosted by the second, not by the first
    ASSERT_TRUE(IsMainWindow(third));
    EXPECT_EQ(MainWinRecord(third)->queue, MainWinRecord(first)->queue);
    EXPECT_EQ(WinRecord(third)->hosting, second);
    EXPECT_EQ(WinRecord(second)->firstHosted, third);
    EXPECT_EQ(NewMain(third + 8), HWND_INVALID);  // not a window
    DestroyAndCleanUp(first);  // hosted windows go first, depth first
    EXPECT_FALSE(mg_IsWindow(second));
    EXPECT_FALSE(mg_IsWindow(third));
}

TEST_F(WindowCreateTest, FullScreenWindowTakesTheOutputAndIsMirrored) {
    MainWindowCreateInfo info = Info(0, 0, 10, 10, EXSTYLE_FULLSCREEN);
    HWND full = CreateMainWindow(&info);
    ASSERT_TRUE(IsMainWindow(full));
    EXPECT_EQ(info.rx, 1920);
    EXPECT_EQ(info.by, 1080);
    Rect all{0, 0, 1920, 1080};
    EXPECT_TRUE(mg_EqualRect(&WinRecord(full)->rcWindow, &all));
    EXPECT_EQ(GetTopFullScreenWindow(g_MainOutput), full);

    HWND mirror = GetTopFullScreenWindow(g_AuxOutput);
    ASSERT_TRUE(IsMainWindow(mirror));
    ASSERT_NE(mirror, full);
    Rect aux{0, 0, 704, 576};
    EXPECT_TRUE(mg_EqualRect(&WinRecord(mirror)->rcWindow, &aux));
    // Fresh locks and regions of its own, not copies of the window's.
    EXPECT_NE(&MainWinRecord(mirror)->visibleRgn, &MainWinRecord(full)->visibleRgn);
    EXPECT_EQ(WinRecord(mirror)->clipRecord, &MainWinRecord(mirror)->visibleRgn);
    EXPECT_EQ(pthread_mutex_trylock(&MainWinRecord(mirror)->invalidRgn.lock), 0);
    pthread_mutex_unlock(&MainWinRecord(mirror)->invalidRgn.lock);


    // A window opened while the auxiliary output is current is hosted by
    // the mirror.
    const int auxBefore = GetZOrderCount(g_AuxOutput);
    g_CurOutput = g_AuxOutput.load();
    HWND onAux = NewMain(full);
    g_CurOutput = g_MainOutput.load();
    ASSERT_TRUE(IsMainWindow(onAux));
    EXPECT_EQ(WinRecord(onAux)->hosting, mirror);

    // The mirror goes only with its window; the window is destroyed as any
    // other, taking the mirror and what it hosts along.
    EXPECT_EQ(DestroyMainWindow(mirror), 0);
    EXPECT_EQ(DestroyMainWindow(full), 1);
    EXPECT_FALSE(mg_IsWindow(full));
    EXPECT_FALSE(mg_IsWindow(mirror));
    EXPECT_FALSE(mg_IsWindow(onAux));
    EXPECT_EQ(GetZOrderCount(g_AuxOutput), auxBefore - 1);
    EXPECT_NE(GetTopFullScreenWindow(g_MainOutput), full);
    EXPECT_NE(GetTopFullScreenWindow(g_AuxOutput), mirror);
    MainWindowThreadCleanup(mirror);  // not on its own: freed with the window
    EXPECT_TRUE(IsRegisteredWindow(mirror));
    MainWindowThreadCleanup(full);  // the fixture checks that nothing is left
}

TEST_F(WindowCreateTest, RefusalsLeaveNothingBehind) {
    struct Case {
        LRESULT precreate, create;
    } cases[] = {{1, 0}, {0, 1}, {-1, 0}, {0, 5}};
    for (const Case& c : cases) {
        t_answers.precreate = c.precreate;
        t_answers.create = c.create;
        EXPECT_EQ(NewMain(), HWND_INVALID);
        EXPECT_EQ(CountRegisteredWindows(), windowsBefore_);
        EXPECT_EQ(GetZOrderCount(g_MainOutput), listedBefore_);
        EXPECT_EQ(GetCallingThreadRecord(), nullptr);
    }
    EXPECT_EQ(CreateMainWindow(nullptr), HWND_INVALID);
}

TEST_F(WindowCreateTest, DestroyRefusedByTheProcedureChangesNothing) {
    HWND w = NewMain();
    HWND c = mg_CreateWindowEx("probe", "ok", STYLE_VISIBLE, 0, 3, 1, 2, 30, 40, w, 0);
    ASSERT_TRUE(IsControl(c));
    t_answers.destroy = 1;
    EXPECT_EQ(DestroyMainWindow(w), 0);
    EXPECT_EQ(mg_DestroyWindow(c), 0);
    EXPECT_TRUE(IsMainWindow(w));
    EXPECT_TRUE(IsControl(c));
    t_answers.destroy = 0;
    DestroyAndCleanUp(w);  // takes the control along
}

// A control that goes while it holds the mouse gives the capture back: a
// window made later at its address must not find itself holding it.
TEST_F(WindowCreateTest, ADestroyedControlGivesTheCaptureBack) {
    HWND w = NewMain();
    HWND held = mg_CreateWindowEx("probe", "held", STYLE_VISIBLE, 0, 3, 1, 2, 30, 40, w, 0);
    HWND other = mg_CreateWindowEx("probe", "other", STYLE_VISIBLE, 0, 4, 40, 2, 30, 40, w, 0);
    ASSERT_TRUE(IsControl(held));
    ASSERT_TRUE(IsControl(other));
    mg_SetCapture(held);
    ASSERT_EQ(mg_GetCapture(), held);
    ASSERT_EQ(mg_DestroyWindow(held), 1);
    EXPECT_EQ(mg_GetCapture(), 0u);
    mg_SetCapture(other);
    ASSERT_EQ(mg_DestroyWindow(mg_CreateWindowEx("probe", "x", STYLE_VISIBLE, 0, 5, 80, 2, 9, 9, w, 0)), 1);
    EXPECT_EQ(mg_GetCapture(), other) << "another control's going leaves it";
    mg_ReleaseCapture();
    DestroyAndCleanUp(w);
}

// A control that goes takes its own queued messages along, and only
// those: its main window's and its sibling's stay.
TEST_F(WindowCreateTest, ADestroyedControlThrowsAwayItsOwnMessagesOnly) {
    HWND w = NewMain();
    HWND gone = mg_CreateWindowEx("probe", "gone", STYLE_VISIBLE, 0, 3, 1, 2, 30, 40, w, 0);
    HWND kept = mg_CreateWindowEx("probe", "kept", STYLE_VISIBLE, 0, 4, 40, 2, 30, 40, w, 0);
    MessageRecord msg;
    while (mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
    for (HWND h : {w, gone, kept, gone}) ASSERT_EQ(mg_SendNotifyMessage(h, 0x5100, 0, 0), 0);
    ASSERT_EQ(mg_DestroyWindow(gone), 1);
    std::vector<HWND> left;
    while (mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE)) {
        if (msg.message == 0x5100)
            left.push_back(msg.hwnd);
        else
            mg_DispatchMessage(&msg);
    }
    EXPECT_EQ(left, (std::vector<HWND>{w, HWND_INVALID, kept, HWND_INVALID}));
    DestroyAndCleanUp(w);
}

TEST_F(WindowCreateTest, HostedDialogIsEndedInsteadOfDestroyed) {
    HWND w = NewMain();
    MainWindowCreateInfo info = Info(0, 0, 50, 50);
    info.MainWindowProc = DialogProc;
    HWND dlg = CreateMainWindow(&info);
    ASSERT_TRUE(IsMainWindow(dlg));
    ASSERT_EQ(IsDialog(dlg), 1);
    EXPECT_EQ(IsDialog(w), 0);
    t_destroyed = 0;
    DestroyAndCleanUp(w);
    EXPECT_EQ(t_destroyed, 2);  // the dialog and the window
    EXPECT_FALSE(mg_IsWindow(dlg));
}

TEST_F(WindowCreateTest, ControlsTakeTheirClass) {
    HWND w = NewMain();
    HWND c = mg_CreateWindowEx("probe", nullptr, STYLE_VISIBLE, 0, 9, 5, 6, 20, 10, w, 77);
    ASSERT_TRUE(IsControl(c));
    WindowRecord* r = WinRecord(c);
    EXPECT_STREQ(r->caption, "");
    EXPECT_STREQ(mg_GetClassName(c), "Probe");
    EXPECT_EQ(r->style, STYLE_VISIBLE | STYLE_CHILD | 0x0001u);
    EXPECT_EQ(r->bkColor, 0x123456u);
    EXPECT_EQ(r->proc, ControlProc);
    EXPECT_EQ(r->id, 9);
    EXPECT_EQ(r->addData, 77u);
    EXPECT_EQ(r->mainWin, w);
    EXPECT_EQ(r->clipRecord, &MainWinRecord(w)->visibleRgn);
    Rect rc{5, 6, 25, 16};
    EXPECT_TRUE(mg_EqualRect(&r->rcWindow, &rc));
    EXPECT_EQ(r->vscroll.status, SBS_DISABLED | SBS_HIDE);
    EXPECT_EQ(GetControlClassInfo("Probe")->nUseCount, 1);
    EXPECT_EQ(UnregisterWindowClass("probe"), FALSE);  // in use

    EXPECT_EQ(mg_CreateWindowEx("nosuch", "x", 0, 0, 1, 0, 0, 1, 1, w, 0), HWND_INVALID);
    EXPECT_EQ(mg_CreateWindowEx("probe", "x", 0, 0, 1, 0, 0, 1, 1, __mg_hwnd_desktop, 0), HWND_INVALID);
    EXPECT_EQ(mg_CreateWindowEx("probe", "x", 0, 0, 1, 0, 0, 1, 1, 0, 0), HWND_INVALID);
    t_answers.create = 1;
    EXPECT_EQ(mg_CreateWindowEx("probe", "x", 0, 0, 1, 0, 0, 1, 1, w, 0), HWND_INVALID);
    t_answers.create = 0;
    EXPECT_EQ(WinRecord(w)->firstChild, c);
    EXPECT_EQ(r->nextSibling, 0u);
    DestroyAndCleanUp(w);
    EXPECT_EQ(GetControlClassInfo("probe")->nUseCount, 0);
}

TEST_F(WindowCreateTest, ElementOverridesBelongToTheirWindowAndGoWithIt) {
    HWND w = NewMain();
    HWND c = mg_CreateWindowEx("probe", "ok", 0, 0, 3, 1, 2, 30, 40, w, 0);
    ASSERT_TRUE(IsControl(c));
    uint32_t value = 0, old = 0;
    EXPECT_EQ(GetWindowElementAttr(w, WEA_KIND_COLOR, 5, &value), -2);  // no list yet
    EXPECT_EQ(SetWindowElementAttr(w, WEA_KIND_COLOR, 5, 0x111, &old), 1);
    EXPECT_EQ(SetWindowElementAttr(c, WEA_KIND_METRIC, 22, 9, &old), 1);
    EXPECT_EQ(GetWindowElementAttr(c, WEA_KIND_COLOR, 5, &value), -3);  // each window its own list
    EXPECT_EQ(GetWindowElementAttr(w, WEA_KIND_COLOR, 5, &value), 0);
    EXPECT_EQ(value, 0x111u);
    EXPECT_EQ(GetWindowElementAttr(c, WEA_KIND_METRIC, 22, &value), 0);
    EXPECT_EQ(value, 9u);
    // The desktop draws with the global tables; dead handles have no slot.
    EXPECT_EQ(SetWindowElementAttr(__mg_hwnd_desktop, WEA_KIND_COLOR, 5, 1, &old), -1);
    EXPECT_EQ(GetWindowElementAttrSlot(HWND_INVALID), nullptr);

    ASSERT_EQ(mg_DestroyWindow(c), 1);  // its list goes with it (the leak check sees the rest)
    EXPECT_EQ(GetWindowElementAttr(c, WEA_KIND_METRIC, 22, &value), -1);

    // Overrides set while a creation is then refused go with the record.
    t_answers.overrideOnCreate = true;
    t_answers.create = 1;
    EXPECT_EQ(mg_CreateWindowEx("probe", "x", 0, 0, 4, 0, 0, 1, 1, w, 0), HWND_INVALID);
    EXPECT_EQ(NewMain(), HWND_INVALID);
    t_answers = Answers{};
    DestroyAndCleanUp(w);
    EXPECT_EQ(GetWindowElementAttr(w, WEA_KIND_COLOR, 5, &value), -1);
}

TEST_F(WindowCreateTest, DestroyingAControlClearsItsParentsPointersAndItsChildren) {
    HWND w = NewMain();
    HWND a = mg_CreateWindowEx("probe", "a", 0, 0, 1, 0, 0, 10, 10, w, 0);
    HWND b = mg_CreateWindowEx("probe", "b", 0, 0, 2, 0, 0, 10, 10, w, 0);
    HWND inner = mg_CreateWindowEx("probe", "i", 0, 0, 3, 0, 0, 5, 5, b, 0);
    HWND top = mg_CreateWindowEx("probe", "t", 0, EXSTYLE_TOPLEVEL, 4, 0, 0, 5, 5, b, 0);
    ASSERT_TRUE(IsControl(inner));
    ASSERT_TRUE(IsControl(top));
    EXPECT_EQ(WinRecord(b)->prevSibling, a);
    EXPECT_NE(WinRecord(top)->clipRecord, WinRecord(b)->clipRecord);
    EXPECT_EQ(WinRecord(top)->zorderNode->hwnd, top);
    WinRecord(w)->focusChild = b;
    WinRecord(w)->hoverChild = b;
    t_destroyed = 0;
    EXPECT_EQ(mg_DestroyWindow(b), 1);
    EXPECT_EQ(t_destroyed, 3);
    EXPECT_EQ(WinRecord(w)->focusChild, 0u);
    EXPECT_EQ(WinRecord(w)->hoverChild, 0u);
    EXPECT_EQ(WinRecord(w)->firstChild, a);
    EXPECT_EQ(WinRecord(a)->nextSibling, 0u);
    EXPECT_FALSE(IsControl(inner));
    EXPECT_FALSE(IsControl(top));
    DestroyAndCleanUp(w);
}

TEST_F(WindowCreateTest, DeadHandlesAreRefusedWithoutBeingRead) {
    HWND w = NewMain();
    HWND c = mg_CreateWindowEx("probe", "c", 0, 0, 1, 0, 0, 10, 10, w, 0);
    ASSERT_EQ(mg_DestroyWindow(c), 1);
    ASSERT_EQ(DestroyMainWindow(w), 1);
    // Waiting for the clean-up: no longer a window, not yet freed.
    EXPECT_FALSE(mg_IsWindow(w));
    EXPECT_EQ(DestroyMainWindow(w), 0);
    MainWindowThreadCleanup(w);
    int local = 1;
    HWND stray = reinterpret_cast<HWND>(&local);
    // Under AddressSanitizer any read of the freed records would fail here.
    for (HWND dead : {w, c, stray}) {
        EXPECT_FALSE(mg_IsWindow(dead));
        EXPECT_FALSE(IsMainWindow(dead));
        EXPECT_FALSE(IsControl(dead));
        EXPECT_EQ(IsDialog(dead), -1);
        EXPECT_EQ(mg_GetClassName(dead), nullptr);
        EXPECT_EQ(DestroyMainWindow(dead), 0);
        EXPECT_EQ(mg_DestroyWindow(dead), 0);
        EXPECT_EQ(mg_PostMessage(dead, 1, 0, 0), -1);
        EXPECT_EQ(mg_SendMessage(dead, 1, 0, 0), -1);
        EXPECT_EQ(mg_SendNotifyMessage(dead, 1, 0, 0), -1);
        EXPECT_EQ(InvokeWindowProc(dead, 1, 0, 0), -1);
        EXPECT_EQ(WaitMainWindowClose(dead, nullptr), -1);
        EXPECT_EQ(mg_CreateWindowEx("probe", "x", 0, 0, 1, 0, 0, 1, 1, dead, 0), HWND_INVALID);
        MainWindowThreadCleanup(dead);
    }
    for (HWND bad : {HWND(0), HWND_INVALID}) {
        EXPECT_FALSE(mg_IsWindow(bad));
        EXPECT_EQ(IsDialog(bad), -1);
    }
    EXPECT_FALSE(mg_IsWindow(__mg_hwnd_desktop));
    EXPECT_EQ(DestroyMainWindow(__mg_hwnd_desktop), 0);
}

// A handle into a live record but not at its start is no window, whatever
// the bytes it points at hold (the control's left edge, 1, where a marker
// would stand).
TEST_F(WindowCreateTest, HandlesInsideALiveRecordAreRefused) {
    HWND w = NewMain();
    HWND c = mg_CreateWindowEx("probe", "c", 0, 0, 1, 1, 1, 10, 10, w, 0);
    ASSERT_TRUE(IsControl(c));
    ASSERT_EQ(WinRecord(c)->rcWindow.left, WINDOW_MARKER);
    for (HWND inside : {c + 4, c + 8, c + 64, w + 4, w + kControlPlaceBytes}) {
        EXPECT_FALSE(mg_IsWindow(inside));
        EXPECT_FALSE(IsMainWindow(inside));
        EXPECT_FALSE(IsControl(inside));
        EXPECT_FALSE(IsRegisteredWindow(inside));
        EXPECT_EQ(GetWindowStyle(inside), 0u);
        EXPECT_EQ(GetWindowAdditionalData2(inside), 0u);
        EXPECT_EQ(mg_PostMessage(inside, 1, 0, 0), -1);
        EXPECT_EQ(mg_SendMessage(inside, 1, 0, 0), -1);
        EXPECT_EQ(mg_CreateWindowEx("probe", "x", 0, 0, 1, 0, 0, 1, 1, inside, 0), HWND_INVALID);
    }
    EXPECT_TRUE(IsRegisteredWindow(c));
    DestroyAndCleanUp(w);
    EXPECT_FALSE(IsRegisteredWindow(c));
}

TEST_F(WindowCreateTest, ClassRequests) {
    EXPECT_FALSE(RegisterWindowClass(nullptr));
    WindowClassInfo info{"edit", 0, 0x10, 0x20, 0, 0xABCDEF, ControlProc, 3};
    EXPECT_TRUE(RegisterWindowClass(&info));
    EXPECT_FALSE(RegisterWindowClass(&info));  // the name is taken
    WindowClassInfo read{"edit", CLASS_MASK_STYLE | CLASS_MASK_BKCOLOR | CLASS_MASK_ADDDATA, 0, 0, 0, 0, nullptr, 0};
    EXPECT_TRUE(GetWindowClassInfo(&read));
    EXPECT_EQ(read.dwStyle, 0x10u);
    EXPECT_EQ(read.dwExStyle, 0x20u);
    EXPECT_EQ(read.iBkColor, 0xABCDEFu);
    EXPECT_EQ(read.dwAddData, 3u);
    EXPECT_EQ(read.WinProc, nullptr);  // not asked for
    WindowClassInfo write{"edit", CLASS_MASK_BKCOLOR, 0, 0, 0, 0x111111, nullptr, 0};
    EXPECT_TRUE(SetWindowClassInfo(&write));
    EXPECT_EQ(GetControlClassInfo("edit")->iBkColor, 0x111111u);
    WindowClassInfo noName{nullptr, 0, 0, 0, 0, 0, nullptr, 0};
    EXPECT_FALSE(GetWindowClassInfo(&noName));
    EXPECT_FALSE(SetWindowClassInfo(&noName));
    WindowClassInfo longName{"abcdefghijklmnop", 0, 0, 0, 0, 0, ControlProc, 0};
    EXPECT_EQ(AddNewControlClass(&longName), -9);
    WindowClassInfo digit{"9lives", 0, 0, 0, 0, 0, ControlProc, 0};
    EXPECT_EQ(AddNewControlClass(&digit), -8);
    EXPECT_TRUE(UnregisterWindowClass("Edit"));
    EXPECT_FALSE(UnregisterWindowClass("edit"));
    EXPECT_FALSE(UnregisterWindowClass(nullptr));
}

TEST_F(WindowCreateTest, ScrolledLoopStepsTheActiveTarget) {
    HWND w = NewMain();
    g_ScrollState.target = w;
    g_ScrollState.active = 1;
    WakeScrolledLoop();  // as a scroll's start does
    {
        // The loop steps every 50 ms; the take waits on the queue for it.
        HangGuard guard("ScrolledLoop step");
        bool stepped = false;
        MessageRecord msg;
        while (!stepped && mg_GetMessage(&msg, w)) {
            stepped = msg.message == MSG_SCROLL_STEP && msg.hwnd == w;
            mg_DispatchMessage(&msg);  // MSG_PAINT comes until the window has painted
        }
        EXPECT_TRUE(stepped);
    }
    g_ScrollState.active = 0;
    g_ScrollState.target = HWND_INVALID;
    // A step the loop took just before goes with the window and its queue;
    // one posted after them is refused, the handle being gone.
    DestroyAndCleanUp(w);
}

// Each thread: a first window, then many hosted windows with controls, all
// created and destroyed; the two threads run at once.
void ChurnWindows(int rounds, std::atomic<int>* failures) {
    HWND first = NewMain();
    if (!IsMainWindow(first)) {
        (*failures)++;
        return;
    }
    for (int i = 0; i < rounds; i++) {
        HWND w = NewMain();
        HWND a = mg_CreateWindowEx("probe", "a", STYLE_VISIBLE, 0, 1, 0, 0, 10, 10, w, 0);
        HWND b = mg_CreateWindowEx("probe", nullptr, 0, 0, 2, 0, 0, 10, 10, a, 0);
        HWND d = mg_CreateWindowEx("probe", "d", 0, EXSTYLE_TOPLEVEL, 3, 0, 0, 10, 10, w, 0);
        if (!IsMainWindow(w) || !IsControl(a) || !IsControl(b) || !IsControl(d)) (*failures)++;
        if (i % 3 == 0 && mg_DestroyWindow(a) != 1) (*failures)++;
        if (mg_PostMessage(w, 0x5001, i, 0) != 0) (*failures)++;
        if (DestroyMainWindow(w) != 1) (*failures)++;
        MainWindowThreadCleanup(w);
        // The message posted to the window was thrown away with it.
        MessageRecord msg;
        while (mg_PeekMessage(&msg, first, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == w) (*failures)++;  // activation notices for first may be there
            mg_DispatchMessage(&msg);
        }
    }
    if (DestroyMainWindow(first) != 1) (*failures)++;
    MainWindowThreadCleanup(first);
}

TEST_F(WindowCreateTest, ThousandsOfWindowsFromTwoThreads) {
    std::atomic<int> failures{0};
    std::thread t1(ChurnWindows, 1500, &failures);
    std::thread t2(ChurnWindows, 1500, &failures);
    t1.join();
    t2.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(GetControlClassInfo("probe")->nUseCount, 0);
}

}  // namespace

// The registry is a hash table of handles: entries that collide and are
// removed out of order must leave every other one findable.
TEST_F(WindowCreateTest, RegistryFindsEveryHandleThroughGrowthAndRemoval) {
    std::vector<HWND> handles;
    for (uintptr_t i = 1; i <= 5000; i++) handles.push_back(static_cast<HWND>(0x7f0000000000ull + i * 64));
    for (HWND h : handles) ASSERT_TRUE(RegisterWindowRecord(h));
    EXPECT_EQ(CountRegisteredWindows(), windowsBefore_ + 5000);
    for (size_t i = 0; i < handles.size(); i += 3) UnregisterWindowRecord(handles[i]);
    UnregisterWindowRecord(handles[0]);  // twice: nothing more happens
    for (size_t i = 0; i < handles.size(); i++)
        ASSERT_EQ(IsRegisteredWindow(handles[i]), i % 3 != 0) << i;
    EXPECT_FALSE(IsRegisteredWindow(static_cast<HWND>(0x7f0000000000ull + 5001 * 64)));
    for (size_t i = 0; i < handles.size(); i++)
        if (i % 3 != 0) UnregisterWindowRecord(handles[i]);
    EXPECT_EQ(CountRegisteredWindows(), windowsBefore_);
}
