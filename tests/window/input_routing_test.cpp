// Input from the host window to the control under the pointer, through the
// conversion into desktop messages, the desktop's routing and the default
// procedures; and invalidation repainting exactly the invalidated area.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "cursor.h"
#include "dc.h"
#include "element_colors.h"
#include "gal.h"
#include "gui.h"
#include "host_tools.h"
#include "input_event.h"
#include "input_hook.h"
#include "paint.h"
#include "support/gui_config_tree.h"
#include "support/gui_window_support.h"
#include "support/window_thread.h"
#include "toolkit/window/input_routing.h"
#include "window.h"
#include "window_attributes.h"

namespace {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::mutex g_SeenLock;
std::vector<Seen> g_Seen;

void Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard<std::mutex> lock(g_SeenLock);
    g_Seen.push_back({hwnd, message, wParam, lParam});
}

std::vector<Seen> Snapshot() {
    std::lock_guard<std::mutex> lock(g_SeenLock);
    return g_Seen;
}

void ClearSeen() {
    std::lock_guard<std::mutex> lock(g_SeenLock);
    g_Seen.clear();
}

// Waits until pred holds for what was seen; false after about 3 s.
template <class Pred>
bool WaitFor(Pred pred) {
    for (int i = 0; i < 300; i++) {
        if (pred(Snapshot())) return true;
        usleep(10000);
    }
    return false;
}

const Seen* Find(const std::vector<Seen>& seen, HWND hwnd, UINT message) {
    for (const Seen& s : seen)
        if (s.hwnd == hwnd && s.message == message) return &s;
    return nullptr;
}

int PointX(LPARAM p) { return static_cast<int16_t>(p & 0xFFFF); }
int PointY(LPARAM p) { return static_cast<int16_t>((static_cast<uintptr_t>(p) >> 16) & 0xFFFF); }

bool IsInput(UINT m) {
    return (m >= MSG_FIRSTMOUSEMSG && m <= MSG_LASTKEYMSG) || m == MSG_CLOSE || m == MSG_SETFOCUS ||
           m == MSG_ACTIVATECHILD;
}

// Sent to a control: it takes (wParam 1) or gives back the capture on its
// own thread.
constexpr UINT kCapture = 0x5300;

LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsInput(message)) Record(hwnd, message, wParam, lParam);
    if (message == kCapture) {
        if (wParam) return static_cast<LRESULT>(mg_SetCapture(hwnd));
        mg_ReleaseCapture();
        return 0;
    }
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

std::atomic<uint32_t> g_PaintColor;
std::atomic<int> g_Paints;

// Posted to a main window and recorded: everything sent or posted to it
// before has been handled.
constexpr UINT kMarker = 0x5301;

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if ((IsInput(message) && message != MSG_MOUSEMOVE) || message == MSG_IME_SHOW || message == MSG_IME_CLOSE ||
        message == kMarker)
        Record(hwnd, message, wParam, lParam);
    if (message == kMarker) return 0;
    if (message == MSG_PAINT) {
        HDC hdc = mg_BeginPaint(hwnd);
        if (hdc) {
            SetBrushColor(hdc, g_PaintColor.load());
            FillBox(hdc, 0, 0, 1920, 1080);
        }
        EndPaint(hwnd, hdc);
        g_Paints++;
        return 0;
    }
    if (message == MSG_CLOSE) return 0;  // the test decides when it ends
    if (message == MSG_MOVEWINDOW) {
        // The desktop must have let go of every clip mutex by now.
        WindowClipRecord* clip = WinRecord(hwnd)->clipRecord;
        const bool free = pthread_mutex_trylock(&clip->lock) == 0;
        if (free) pthread_mutex_unlock(&clip->lock);
        Record(hwnd, message, free, 0);
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

MainWindowCreateInfo RoutingWindowInfo(const Rect& rc, uint32_t bk) {
    MainWindowCreateInfo info{};
    info.dwStyle = STYLE_VISIBLE;
    info.spCaption = "routing";
    info.MainWindowProc = MainProc;
    info.lx = rc.left;
    info.ty = rc.top;
    info.rx = rc.right;
    info.by = rc.bottom;
    info.iBkColor = bk;
    return info;
}

// A main window with one control on its own GUI thread.
class WindowThread : public MainWindowThread {
public:
    WindowThread(const Rect& rc, uint32_t bk)
        : MainWindowThread(RoutingWindowInfo(rc, bk),
                           [](HWND main, HWND* made) {
                               made[0] =
                                   mg_CreateWindowEx("routetest", "c", STYLE_VISIBLE, 0, 7, 50, 40, 100, 60, main, 0);
                           }),
          control_(made_[0]) {}
    HWND control_;
};

class InputRoutingTest : public GuiSuiteTest {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(GuiSuiteTest::SetUpTestSuite());
        WindowClassInfo cls{};
        cls.spClassName = "routetest";
        cls.WinProc = ControlProc;
        cls.iBkColor = 0;
        ASSERT_TRUE(RegisterWindowClass(&cls));
    }
    static void TearDownTestSuite() {
        UnregisterWindowClass("routetest");
        GuiSuiteTest::TearDownTestSuite();
    }
    void SetUp() override { ClearSeen(); }
    // A script's input all played and taken by the host before the next
    // test, whose windows and hooks it would otherwise reach.
    void TearDown() override {
        for (int i = 0; i < 300 && (HostInputScriptPlaying() || HostInputPending()); i++) usleep(10000);
        EXPECT_FALSE(HostInputScriptPlaying() || HostInputPending()) << "a script's input still on its way";
    }
};

// ---- the conversion into desktop messages ----------------------------------

std::mutex g_HookLock;
std::vector<Seen> g_Hooked;

int RecordingHook(uintptr_t data, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard<std::mutex> lock(g_HookLock);
    g_Hooked.push_back({hwnd, message, wParam, lParam});
    return 1;  // consumed: nothing reaches any window
}

std::vector<UINT> HookedMessages(size_t atLeast) {
    for (int i = 0; i < 300; i++) {
        {
            std::lock_guard<std::mutex> lock(g_HookLock);
            if (g_Hooked.size() >= atLeast) break;
        }
        usleep(10000);
    }
    usleep(50000);  // nothing more should come
    std::lock_guard<std::mutex> lock(g_HookLock);
    std::vector<UINT> out;
    for (const Seen& s : g_Hooked) out.push_back(s.message);
    g_Hooked.clear();
    return out;
}

TEST_F(InputRoutingTest, ButtonsBringTheirOwnMoveOnlyAtANewPosition) {
    MSGHOOK old = RegisterMouseMsgHook(0, RecordingHook);
    ResetInputMessagePosition();
    LowLevelEvent press{IE_MOUSE, 0, 0, ME_LEFTDOWN, 300, 200, KS_LEFTBUTTON};
    HandleLowLevelEvent(&press);
    EXPECT_EQ(HookedMessages(2), (std::vector<UINT>{MSG_MOUSEMOVE, MSG_LBUTTONDOWN}));
    LowLevelEvent release{IE_MOUSE, 0, 0, ME_LEFTUP, 300, 200, 0};
    HandleLowLevelEvent(&release);
    EXPECT_EQ(HookedMessages(1), (std::vector<UINT>{MSG_LBUTTONUP}));
    // Pure moves never update the remembered position.
    LowLevelEvent move{IE_MOUSE, 0, 0, ME_MOVED, 310, 210, 0};
    HandleLowLevelEvent(&move);
    LowLevelEvent wheel{IE_MOUSE, 0, 0, ME_WHEELFORWARD, 310, 210, KS_WHEEL};
    HandleLowLevelEvent(&wheel);
    EXPECT_EQ(HookedMessages(3), (std::vector<UINT>{MSG_MOUSEMOVE, MSG_MOUSEMOVE, MSG_WHEELFORWARD}));
    EXPECT_EQ(RegisterMouseMsgHook(0, old), RecordingHook);
}

TEST_F(InputRoutingTest, KeyCodesBecomeKeyMessagesWithTheShiftStatus) {
    MSGHOOK old = RegisterKeyMsgHook(0, RecordingHook);
    struct Case {
        int code;
        UINT message;
    } cases[] = {{KE_KEYDOWN, MSG_KEYDOWN},
                 {KE_KEYUP, MSG_KEYUP},
                 {KE_KEYLONGPRESS, MSG_KEYLONGPRESS},
                 {KE_KEYREPEAT, MSG_KEYREPEAT}};
    for (const Case& c : cases) {
        LowLevelEvent key{IE_KEY, 0, 0, c.code, 30, KS_LEFTSHIFT, 0};
        HandleLowLevelEvent(&key);
        EXPECT_EQ(HookedMessages(1), std::vector<UINT>{c.message}) << c.code;
    }
    EXPECT_EQ(RegisterKeyMsgHook(0, old), RecordingHook);
}

// ---- through the host window's input script --------------------------------

// Plays a script once the one before has ended.
bool Play(const char* text, const char* name) {
    for (int i = 0; i < 300; i++) {
        testing::internal::CaptureStderr();
        bool ok = HostPlayInputScriptText(text, name);
        std::string err = testing::internal::GetCapturedStderr();
        if (ok) return true;
        if (err.find("still playing") == std::string::npos) return false;
        usleep(10000);
    }
    return false;
}

TEST_F(InputRoutingTest, ClicksKeysAndRightClicksReachTheirWindows) {
    WindowThread win(Rect{100, 100, 500, 400}, SysPixelIndex[7]);
    ASSERT_NE(win.main_, HWND_INVALID);
    ASSERT_NE(win.control_, HWND_INVALID);
    const HWND main = win.main_, control = win.control_;

    // A click on the control: its own coordinates, and the focus.
    ASSERT_TRUE(Play("click 170 160\n", "click"));
    ASSERT_TRUE(WaitFor([&](const std::vector<Seen>& s) { return Find(s, control, MSG_LBUTTONUP); }));
    {
        auto seen = Snapshot();
        const Seen* down = Find(seen, control, MSG_LBUTTONDOWN);
        ASSERT_TRUE(down);
        // The host client is the whole screen; the control's client area
        // starts at (100 + 50, 100 + 40).
        EXPECT_EQ(PointX(down->lParam), 20);
        EXPECT_EQ(PointY(down->lParam), 20);
        EXPECT_TRUE(Find(seen, control, MSG_SETFOCUS));
        EXPECT_EQ(WinRecord(main)->focusChild, control);
    }

    // Two quick clicks: the second press arrives as a double click. A loaded
    // machine can hold the script's thread past the double-click time
    // between the two: then the pair is tried again.
    bool doubled = false;
    for (int attempt = 0; attempt < 5 && !doubled; attempt++) {
        ClearSeen();
        ASSERT_TRUE(Play("click 170 160\nclick 170 160\n", "double"));
        ASSERT_TRUE(WaitFor([&](const std::vector<Seen>& s) {
            int ups = 0;
            for (const Seen& e : s) ups += e.hwnd == control && e.message == MSG_LBUTTONUP;
            return ups == 2;
        }));
        doubled = Find(Snapshot(), control, MSG_LBUTTONDBLCLK) != nullptr;
    }
    EXPECT_TRUE(doubled);

    // Keys go to the active main window (and on to its focus child).
    ClearSeen();
    ASSERT_TRUE(Play("key a\n", "key"));
    ASSERT_TRUE(WaitFor([&](const std::vector<Seen>& s) { return Find(s, main, MSG_KEYUP); }));
    {
        auto seen = Snapshot();
        const Seen* down = Find(seen, main, MSG_KEYDOWN);
        ASSERT_TRUE(down);
        EXPECT_EQ(down->wParam, 30u);  // "a"
        EXPECT_TRUE(Find(seen, control, MSG_KEYDOWN));
    }

    // A right click on the control: the release, MSG_CLOSE to the control,
    // and the escape key to the main window.
    ClearSeen();
    ASSERT_TRUE(Play("move 170 160\ndown right\nup right\n", "right"));
    ASSERT_TRUE(WaitFor([&](const std::vector<Seen>& s) { return Find(s, control, MSG_CLOSE); }));
    {
        auto seen = Snapshot();
        EXPECT_TRUE(Find(seen, control, MSG_RBUTTONUP));
        bool escape = false;
        for (const Seen& s : seen) escape |= s.hwnd == main && s.message == MSG_KEYDOWN && s.wParam == 1;
        EXPECT_TRUE(escape);
    }
}

// The capture is set on the control's own thread, and the desktop routes
// the very next press by it: to the control, raw, wherever it is. Given
// back, the next press goes by the pointer again, not to the main window
// that had the press before the capture was taken.
TEST_F(InputRoutingTest, CaptureFromAControlsThreadRulesTheNextPress) {
    WindowThread a(Rect{100, 100, 500, 400}, SysPixelIndex[7]);
    WindowThread b(Rect{600, 100, 1000, 400}, SysPixelIndex[8]);
    ASSERT_NE(a.control_, HWND_INVALID);
    ASSERT_NE(b.main_, HWND_INVALID);
    // Presses close together arrive as double clicks: either is a press here.
    auto press = [](const std::vector<Seen>& seen, HWND hwnd) -> const Seen* {
        if (const Seen* s = Find(seen, hwnd, MSG_LBUTTONDOWN)) return s;
        return Find(seen, hwnd, MSG_LBUTTONDBLCLK);
    };

    // A press on a's control makes a the owner of the press.
    ASSERT_TRUE(Play("move 170 160\ndown left\n", "press"));
    ASSERT_TRUE(WaitFor([&](const std::vector<Seen>& s) { return press(s, a.control_) != nullptr; }));
    EXPECT_EQ(mg_SendMessage(a.control_, kCapture, 1, 0), 0);  // no capture before
    EXPECT_EQ(mg_GetCapture(), a.control_);
    ClearSeen();
    ASSERT_TRUE(Play("up left\nclick 800 200\n", "captured"));
    ASSERT_TRUE(WaitFor([&](const std::vector<Seen>& s) {
        int ups = 0;
        for (const Seen& e : s) ups += e.hwnd == a.control_ && e.message == MSG_LBUTTONUP;
        return ups == 2;
    }));
    {
        auto seen = Snapshot();
        const Seen* down = press(seen, a.control_);
        ASSERT_TRUE(down);
        EXPECT_TRUE(down->wParam & 0x400) << "delivered raw, by the capture";
        EXPECT_FALSE(press(seen, b.main_));
        EXPECT_FALSE(press(seen, b.control_));
    }

    mg_SendMessage(a.control_, kCapture, 0, 0);
    EXPECT_EQ(mg_GetCapture(), 0u);
    ClearSeen();
    ASSERT_TRUE(Play("click 900 350\n", "released"));
    ASSERT_TRUE(WaitFor([&](const std::vector<Seen>& s) { return Find(s, b.main_, MSG_LBUTTONUP) != nullptr; }));
    auto seen = Snapshot();
    EXPECT_TRUE(press(seen, b.main_));
    EXPECT_FALSE(press(seen, a.main_));
    EXPECT_FALSE(press(seen, a.control_));
}

// A request to hide the soft keyboard while the desktop holds it hidden is
// answered without the keyboard hearing of it; a show and the hide after
// it reach the keyboard, in that order.
TEST_F(InputRoutingTest, SoftKeyboardHidesOnlyWhatIsShown) {
    WindowThread ime(Rect{0, 0, 50, 50}, 0);
    ASSERT_EQ(RegisterIMEWindow(ime.main_), 0);
    auto imeMessages = [&] {
        mg_PostMessage(ime.main_, kMarker, 0, 0);
        EXPECT_TRUE(WaitFor([&](const std::vector<Seen>& s) { return Find(s, ime.main_, kMarker) != nullptr; }));
        std::vector<UINT> out;
        for (const Seen& e : Snapshot())
            if (e.hwnd == ime.main_ && (e.message == MSG_IME_SHOW || e.message == MSG_IME_CLOSE))
                out.push_back(e.message);
        ClearSeen();
        return out;
    };
    imeMessages();  // the close the registration sends
    EXPECT_EQ(SetIMEStatus(1, 0), 0);
    EXPECT_EQ(imeMessages(), std::vector<UINT>{});
    EXPECT_EQ(SetIMEStatus(1, 1), 0);
    EXPECT_EQ(GetIMEStatus(1), 1);
    EXPECT_EQ(SetIMEStatus(1, 0), 0);
    EXPECT_EQ(SetIMEStatus(1, 0), 0);
    EXPECT_EQ(GetIMEStatus(1), 0);
    EXPECT_EQ(imeMessages(), (std::vector<UINT>{MSG_IME_SHOW, MSG_IME_CLOSE}));
    EXPECT_EQ(UnregisterIMEWindow(ime.main_), 0);
    EXPECT_EQ(SetIMEStatus(1, 0), -17);  // no keyboard: the desktop says so
}

// A click into an edit field of a dialog targets the soft keyboard and the
// desktop sends keys to it; once the dialog is destroyed no field is the
// target any more, and the next key reaches the active main window.
TEST_F(InputRoutingTest, ADestroyedWindowLeavesNoSoftKeyboardTarget) {
    WindowThread ime(Rect{0, 0, 50, 50}, 0);
    WindowThread page(Rect{100, 100, 900, 700}, SysPixelIndex[7]);
    ASSERT_EQ(RegisterIMEWindow(ime.main_), 0);
    auto dialog = std::make_unique<MainWindowThread>(
        RoutingWindowInfo(Rect{200, 200, 600, 500}, SysPixelIndex[8]), [](HWND main, HWND* made) {
            made[0] = mg_CreateWindowEx("sledit", "", STYLE_VISIBLE, 0, 9, 20, 20, 200, 30, main, 0);
        });
    ASSERT_NE(dialog->made_[0], HWND_INVALID);
    const HWND field = dialog->made_[0];
    // A key has been typed once its release has come too: nothing of it is
    // left to reach the windows after the test.
    auto keyTo = [](HWND hwnd) {
        return [hwnd](const std::vector<Seen>& s) {
            return Find(s, hwnd, MSG_KEYDOWN) != nullptr && Find(s, hwnd, MSG_KEYUP) != nullptr;
        };
    };

    ASSERT_TRUE(Play("click 300 235\n", "field"));
    ASSERT_TRUE(WaitFor([&](const std::vector<Seen>&) { return GetIMEStatus(1) == 1; }));
    ClearSeen();
    ASSERT_TRUE(Play("key b\n", "typed"));
    ASSERT_TRUE(WaitFor(keyTo(ime.main_)));
    EXPECT_FALSE(Find(Snapshot(), page.main_, MSG_KEYDOWN));
    EXPECT_EQ(WinRecord(WinRecord(field)->mainWin)->focusChild, field);

    dialog.reset();  // destroyed on its own thread
    EXPECT_EQ(GetIMEStatus(1), 0);
    ClearSeen();
    ASSERT_TRUE(Play("key a\n", "after"));
    ASSERT_TRUE(WaitFor(keyTo(page.main_)));
    const std::vector<Seen> seen = Snapshot();  // Find points into it
    const Seen* down = Find(seen, page.main_, MSG_KEYDOWN);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->wParam, 30u);  // "a"
    EXPECT_FALSE(Find(Snapshot(), ime.main_, MSG_KEYDOWN));
    EXPECT_EQ(UnregisterIMEWindow(ime.main_), 0);
}

// ---- invalidation and painting ---------------------------------------------

// On the main output (its 1920x1080 buffer) and on the auxiliary output,
// which the host window shows: the screenshot is taken there.
class RepaintTest : public InputRoutingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RepaintTest, OnlyTheInvalidatedAreaIsRepainted) {
    const bool aux = GetParam();
    const int saved = g_CurOutput.load();
    g_CurOutput = aux ? g_AuxOutput.load() : g_MainOutput.load();
    const uint32_t first = SysPixelIndex[4], second = SysPixelIndex[2];
    ASSERT_NE(first, second);
    g_PaintColor = first;
    {
        // No control: a child is erased on the invalidating thread, so its
        // pixels under a parent without clip-children depend on thread order.
        MainWindowThread win(RoutingWindowInfo(Rect{600, 100, 800, 300}, SysPixelIndex[7]), nullptr);
        ASSERT_NE(win.main_, HWND_INVALID);
        mg_InvalidateRect(win.main_, nullptr, FALSE);
        for (int i = 0; i < 300 && (ScreenAt(700, 120) != first || g_Paints == 0); i++) usleep(10000);
        ASSERT_EQ(ScreenAt(700, 120), first);
        // Showing and activating may bring more whole-window paints: let them pass.
        for (int last = -1; last != g_Paints;) {
            last = g_Paints;
            usleep(150000);
        }

        g_PaintColor = second;
        const int before = g_Paints;
        Rect rc{20, 30, 60, 50};  // client coordinates
        EXPECT_TRUE(mg_InvalidateRect(win.main_, &rc, FALSE));
        for (int i = 0; i < 300 && g_Paints == before; i++) usleep(10000);
        usleep(20000);
        struct Probe {
            int x, y;
            bool inside;
        } probes[] = {{620, 130, true},  {659, 149, true},  {640, 140, true},  {619, 130, false},
                      {660, 140, false}, {640, 129, false}, {640, 150, false}, {700, 250, false}};
        for (const Probe& p : probes) EXPECT_EQ(ScreenAt(p.x, p.y), p.inside ? second : first) << p.x << "," << p.y;
        if (aux) {
            HostWaitShown(2000);
            HostWriteScreenshot("input_routing_repaint.png");
        }
    }
    g_CurOutput = saved;
}

INSTANTIATE_TEST_SUITE_P(Outputs, RepaintTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Aux" : "Main"; });

// ---- paint and text edge cases ---------------------------------------------

TEST_F(InputRoutingTest, PaintRegionAndTextEdges) {
    WindowThread win(Rect{100, 500, 300, 600}, SysPixelIndex[7]);
    ASSERT_NE(win.main_, HWND_INVALID);
    // While a paint copies the region, a main window's invalidation is dropped.
    Rect big{-50, -50, 5000, 5000}, update{};
    WindowRecord* w = WinRecord(win.main_);
    pthread_mutex_lock(&w->invalidRgn.lock);
    w->invalidRgn.counter++;
    pthread_mutex_unlock(&w->invalidRgn.lock);
    EXPECT_FALSE(mg_InvalidateRect(win.main_, &big, FALSE));
    pthread_mutex_lock(&w->invalidRgn.lock);
    w->invalidRgn.counter--;
    pthread_mutex_unlock(&w->invalidRgn.lock);
    EXPECT_FALSE(mg_InvalidateRect(__mg_hwnd_desktop, nullptr, FALSE));
    EXPECT_FALSE(mg_GetUpdateRect(HWND_INVALID, &update));

    // MSG_GETTEXT never writes past the buffer it is given.
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(mg_SendMessage(win.main_, MSG_GETTEXT, 4, reinterpret_cast<LPARAM>(buf)), 3);
    EXPECT_STREQ(buf, "rou");
    EXPECT_EQ(buf[4], 'x');
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(mg_SendMessage(win.main_, MSG_GETTEXT, 0, reinterpret_cast<LPARAM>(buf)), 0);
    EXPECT_EQ(buf[0], 'x');
    EXPECT_EQ(mg_SendMessage(win.main_, MSG_GETTEXTLENGTH, 0, 0), 7);
}

// ---- desktop requests ----------------------------------------------------------

// The frame is a dotted outline drawn with XOR over the screen: each move
// draws it again where it was (which takes it away) and at its new place.
TEST_F(InputRoutingTest, DragFrameMovesTheWindowAfterReleasingTheClips) {
    const uint32_t bk = SysPixelIndex[7], framed = bk ^ WinElementColors[WEC_WEC_FRAME_WIN_HILITE];
    g_PaintColor = bk;
    WindowThread win(Rect{300, 600, 500, 700}, bk);  // wider than the minimum width
    ASSERT_NE(win.main_, HWND_INVALID);
    ASSERT_TRUE(
        WaitFor([&](const std::vector<Seen>&) { return ScreenAt(300, 600) == bk && ScreenAt(499, 699) == bk; }));
    // No paint of the window may come over the frame: its thread has handled
    // what was sent before and has nothing left to paint.
    auto paintsLeft = [&] {
        mg_SendMessage(win.main_, kMarker, 0, 0);
        Rect main{}, control{};
        mg_GetUpdateRect(win.main_, &main);
        mg_GetUpdateRect(win.control_, &control);
        return !mg_IsRectEmpty(&main) || !mg_IsRectEmpty(&control);
    };
    while (paintsLeft()) usleep(1000);
    DragFrameStart start{HT_CAPTION, 310, 605};
    ASSERT_EQ(
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_BEGIN_DRAGFRAME, win.main_, reinterpret_cast<LPARAM>(&start)), 0);
    EXPECT_EQ(
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_BEGIN_DRAGFRAME, win.main_, reinterpret_cast<LPARAM>(&start)),
        -1);  // one at a time
    EXPECT_EQ(ScreenAt(300, 600), framed);
    EXPECT_EQ(ScreenAt(301, 600), bk);  // dotted
    EXPECT_EQ(ScreenAt(300, 699), framed);
    EXPECT_EQ(ScreenAt(499, 602), framed);
    mg_SendMessage(__mg_hwnd_desktop, MSG_MOUSEMOVE, 0, PackedPoint(330, 625));
    EXPECT_EQ(ScreenAt(300, 600), bk);
    EXPECT_EQ(ScreenAt(300, 699), bk);
    EXPECT_EQ(ScreenAt(320, 620), framed);
    mg_PostMessage(__mg_hwnd_desktop, MSG_LBUTTONUP, 0, PackedPoint(330, 625));
    ASSERT_TRUE(WaitFor([&](const std::vector<Seen>& s) { return Find(s, win.main_, MSG_MOVEWINDOW); }));
    EXPECT_EQ(Find(Snapshot(), win.main_, MSG_MOVEWINDOW)->wParam, 1u);
    // The desktop moves the window under its clip lock.
    auto rectOf = [](HWND h) {
        pthread_mutex_lock(&WinRecord(h)->clipRecord->lock);
        Rect r = WinRecord(h)->rcWindow;
        pthread_mutex_unlock(&WinRecord(h)->clipRecord->lock);
        return r;
    };
    ASSERT_TRUE(WaitFor([&](const std::vector<Seen>&) { return rectOf(win.main_).left == 320; }));
    EXPECT_EQ(rectOf(win.main_).top, 620);
    EXPECT_EQ(rectOf(win.main_).right, 520);
    // A cancelled frame moves nothing and a new one can follow.
    ASSERT_EQ(
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_BEGIN_DRAGFRAME, win.main_, reinterpret_cast<LPARAM>(&start)), 0);
    EXPECT_EQ(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_CANCEL_DRAGFRAME, win.main_, 0), 0);
    mg_SendMessage(__mg_hwnd_desktop, MSG_LBUTTONUP, 0, PackedPoint(330, 625));
    EXPECT_EQ(
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_BEGIN_DRAGFRAME, win.main_, reinterpret_cast<LPARAM>(&start)), 0);
    mg_SendMessage(__mg_hwnd_desktop, MSG_KEYDOWN, 30, 0);  // any key ends it
    EXPECT_EQ(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_CANCEL_DRAGFRAME, win.main_, 0), -1);
}

std::atomic<int> g_QuitAsked;

TEST_F(InputRoutingTest, BroadcastReachesEachMainWindowOnce) {
    WindowThread a(Rect{0, 0, 50, 50}, 0), b(Rect{60, 0, 110, 50}, 0);
    ClearSeen();
    const int posts = BroadcastMessage(MSG_KEYCHAR, 77, 0);
    EXPECT_EQ(posts, 2);
    ASSERT_TRUE(WaitFor(
        [&](const std::vector<Seen>& s) { return Find(s, a.main_, MSG_KEYCHAR) && Find(s, b.main_, MSG_KEYCHAR); }));
    usleep(50000);
    int count = 0;
    for (const Seen& s : Snapshot()) count += s.message == MSG_KEYCHAR && s.wParam == 77;
    EXPECT_EQ(count, 2);
}

TEST_F(InputRoutingTest, CtrlAltBackspaceAsksTheApplicationToQuit) {
    g_QuitAsked = 0;
    SetQuitRequestHandler([] { g_QuitAsked++; });
    mg_SendMessage(__mg_hwnd_desktop, MSG_KEYDOWN, 14, KS_LEFTCTRL | KS_LEFTALT);
    EXPECT_EQ(g_QuitAsked.load(), 1);
    mg_SendMessage(__mg_hwnd_desktop, MSG_KEYDOWN, 15, KS_LEFTCTRL | KS_LEFTALT);  // dropped
    EXPECT_EQ(g_QuitAsked.load(), 1);
    SetQuitRequestHandler(nullptr);
    // The GUI is still up: the desktop answers.
    EXPECT_EQ(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_IME_STATUS, 0, 0), 0);
}

TEST_F(InputRoutingTest, PopupRegistrationsAndSoftKeyboardAnswers) {
    WindowThread a(Rect{0, 0, 50, 50}, 0);
    struct Case {
        UINT message;
        HWND hwnd;
        LRESULT answer;
    } cases[] = {
        {MSG_DESKTOP_REGISTER_THIRDWIN, HWND_INVALID, -1},
        {MSG_DESKTOP_REGISTER_THIRDWIN, a.main_, 0},
        {MSG_DESKTOP_REGISTER_THIRDWIN, a.main_, -1},  // twice
        {MSG_DESKTOP_UNREGISTER_THIRDWIN, 0, -1},
        {MSG_DESKTOP_UNREGISTER_THIRDWIN, a.main_, 0},
        {MSG_DESKTOP_SET_IME_STATUS, 1, -17},  // no soft keyboard
        {MSG_DESKTOP_REGISTER_IMEWIN, 0, -1},
        {MSG_DESKTOP_REGISTER_IMEWIN, a.main_, 0},
        {MSG_DESKTOP_REGISTER_IMEWIN, a.main_, -15},
        {MSG_DESKTOP_IME_STATUS, 0, 1},
        {MSG_DESKTOP_IME_STATUS, 5, -13},
        {MSG_DESKTOP_UNREGISTER_IMEWIN, 0, -16},
        {MSG_DESKTOP_UNREGISTER_IMEWIN, a.main_, 0},
    };
    for (const Case& c : cases) {
        // Item requests read wParam as the item.
        EXPECT_EQ(mg_SendMessage(__mg_hwnd_desktop, c.message, c.hwnd, 0), c.answer) << c.message;
    }
}

TEST_F(InputRoutingTest, BeginPaintWithoutAFreeDCAnswersNull) {
    WindowThread a(Rect{0, 0, 50, 50}, 0);
    std::vector<HDC> taken;
    for (HDC dc; (dc = GetClientDC(a.main_)) != 0;) taken.push_back(dc);
    EXPECT_EQ(mg_BeginPaint(a.main_), 0u);
    for (HDC dc : taken) mg_ReleaseDC(dc);
    HDC dc = mg_BeginPaint(a.main_);
    EXPECT_NE(dc, 0u);
    EndPaint(a.main_, dc);
}

}  // namespace
