// Frame layout and hit testing, scroll-bar arithmetic and tracking, focus
// notifications and window attributes, on records built as creation builds
// them (no desktop thread).
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "bitmap.h"
#include "element_colors.h"
#include "gal.h"
#include "gui.h"
#include "support/gui_config_tree.h"
#include "host_tools.h"
#include "input_hook.h"
#include "scrollbar.h"
#include "toolkit/window/focus_internal.h"
#include "toolkit/window/window_frame_internal.h"
#include "window_attributes.h"
#include "window_frame.h"
#include "support/window_thread.h"
#include "window_test_helper.h"

namespace {

// One message with its arguments. Drain fills it from a queue, while the procedures further down
// fill it as they are called, so both kinds of test compare the same four values.
struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> g_seen;

// Answers 0 without passing anything to DefaultMainWinProc, so default handling happens only where
// a test calls that procedure itself.
LRESULT Recorder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    g_seen.push_back({hwnd, message, wParam, lParam});
    return 0;
}

// Runs the default procedure for what the window's queue holds.
std::vector<Seen> Drain(HWND main, UINT only) {
    // Messages are taken off the queue and not dispatched. Those of other kinds are dropped on the
    // way, so a second Drain for another message finds nothing that was queued before the first.
    std::vector<Seen> out;
    MessageRecord msg;
    while (mg_PeekMessage(&msg, main, 0, 0, PM_REMOVE))
        if (msg.message == only) out.push_back({msg.hwnd, msg.message, msg.wParam, msg.lParam});
    return out;
}

// Builds the mouse position argument: y in the upper 16 bits, x in the lower. Pack(122, 290) gives
// 0x0122007A. Shifting as uint32_t keeps a y of 0x8000 or more from running into the sign bit.
LPARAM Pack(int x, int y) { return static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF)); }

// Replaces the global metrics with small fixed numbers for the length of one test, so that the
// expected coordinates below can be worked out by hand.
class FrameTest : public WindowSystemTest {
protected:
    void SetUp() override {
        WindowSystemTest::SetUp();
        // Saved after the base set-up and before the first change, so TearDown puts back the table
        // just as the base left it.
        std::memcpy(saved_, WinMainMetrics, sizeof saved_);
        // The standard-definition output fixes the scroll-bar sizes; the rest are set here.
        WinMainMetrics[WMM_MINWIDTH] = 50;
        WinMainMetrics[WMM_BORDER] = 3;
        WinMainMetrics[WMM_THICKFRAME] = 4;
        WinMainMetrics[WMM_THINFRAME] = 2;
        WinMainMetrics[WMM_CAPTIONY] = 30;
        WinMainMetrics[WMM_ICONX] = 16;
        WinMainMetrics[WMM_ICONY] = 16;
        WinMainMetrics[WMM_MENUBARY] = 20;
        WinMainMetrics[WMM_MENUBAROFFY] = 2;
        WinMainMetrics[WMM_SB_HEIGHT] = 14;
        WinMainMetrics[WMM_SB_WIDTH] = 16;
        WinMainMetrics[WMM_SB_INTERX] = 2;
        for (int i : {WMM_CXVSCROLL, WMM_CYVSCROLL, WMM_CXHSCROLL, WMM_CYHSCROLL}) WinMainMetrics[i] = 16;
        WinMainMetrics[WMM_MINBARLEN] = 8;
        WinMainMetrics[WMM_DEFBARLEN] = 20;
        g_seen.clear();
    }
    void TearDown() override {
        std::memcpy(WinMainMetrics, saved_, sizeof saved_);
        WindowSystemTest::TearDown();
    }
    // A main window at (100, 100, 400, 300) with the style, laid out.
    HWND Main(DWORD style, DWORD exStyle = 0) {
        HWND h = NewMainWindow(Recorder);
        WindowRecord* w = WinRecord(h);
        w->style = style | STYLE_VISIBLE;
        w->exStyle = exStyle;
        // Both bars get the range 0 to 100 whether or not the window shows them. Only the last
        // field follows the style: 0 for a bar that was asked for, 3 for one that was not.
        w->vscroll = ScrollBarInfo{0, 100, 0, 0, 0, 10, static_cast<uint8_t>(style & STYLE_VSCROLL ? 0 : 3)};
        w->hscroll = ScrollBarInfo{0, 100, 0, 0, 0, 10, static_cast<uint8_t>(style & STYLE_HSCROLL ? 0 : 3)};
        Rect rc{100, 100, 400, 300};
        // Layout comes after the style and the bars are set, because the client rectangle is
        // worked out from them.
        ApplyWindowRect(h, &rc);
        return h;
    }
    int32_t saved_[MAIN_METRICS_NUMBER];
};

TEST_F(FrameTest, HitTestOfEveryFrameArea) {
    // Caption height 30 (no caption picture loaded), thin frame 2, buttons 16 x 14 at 2-pixel gaps.
    HWND plain = Main(STYLE_CAPTION | STYLE_THINFRAME | STYLE_CAPBUTTON1 | STYLE_CAPBUTTON2);
    HWND scrolled = Main(STYLE_CAPTION | STYLE_THINFRAME | STYLE_HSCROLL | STYLE_VSCROLL);
    HWND bare = Main(0);
    HWND fixed = Main(STYLE_CAPTION | STYLE_NOSIZEFRAME);
    // The caption picture's height when one is loaded, else captiony.
    const int ch = CaptionHeightOf(STYLE_CAPTION);
    // The buttons are 14 high and centred in the caption. With a caption height of 30 this is 100
    // + 2 + 9 + 4 = 115, four pixels below their top edge at 111.
    const int by = 100 + 2 + (2 + ch - 14) / 2 + 4;  // inside the buttons
    const Rect& c = WinRecord(plain)->rcClient;
    EXPECT_EQ(c.top, 100 + ch);  // caption replaces the top frame
    EXPECT_EQ(c.left, 102);
    // The x values aim at the middle of each 16-pixel button: 388 for the close box, 368 for
    // button 1 beyond a gap of 4, 350 for button 2 beyond a gap of 2. Right and bottom are
    // exclusive, so the last pixels of the window are 399 and 299.
    const std::vector<std::tuple<const char*, HWND, int, int, int>> cases = {
        {"close box", plain, 400 - 2 - 2 - 8, by, HT_CLOSEBUTTON},
        {"button 1", plain, 400 - 2 - 2 - 16 - 4 - 8, by, HT_CAPBUTTON1},
        {"button 2", plain, 400 - 2 - 2 - 16 - 4 - 16 - 2 - 8, by, HT_CAPBUTTON2},
        {"caption", plain, 250, by, HT_CAPTION},
        {"above the buttons", plain, 390, 105, HT_CAPTION},
        {"left edge", plain, 100, 200, 37},
        {"right edge", plain, 399, 200, 38},
        {"bottom edge", plain, 250, 299, 36},
        {"top-left corner", plain, 100, 100, 39},
        {"top-right corner", plain, 399, 100, 40},
        {"bottom-left corner", plain, 101, 298, 41},
        {"bottom-right corner", plain, 398, 298, 42},
        {"horizontal bar", scrolled, 200, 290, HT_HSCROLL},
        {"vertical bar", scrolled, 390, 200, HT_VSCROLL},
        {"no caption", bare, 100, 100, HT_BORDER},
        {"no size frame", fixed, 250, 299, HT_BORDER},
    };
    for (const auto& [name, h, x, y, code] : cases) EXPECT_EQ(FrameHitTest(h, x, y), code) << name;
    for (HWND h : {fixed, bare, scrolled, plain}) FreeMainWindow(h);  // hosted ones first
}

TEST_F(FrameTest, LayoutWidensToTheMinimumAndTakesTheBars) {
    HWND h = Main(STYLE_CAPTION | STYLE_THINFRAME | STYLE_HSCROLL | STYLE_VSCROLL);
    // Only 10 by 10, far too small for a caption and two bars, so the layout has to enlarge it on
    // both axes.
    Rect narrow{10, 10, 20, 20};
    ApplyWindowRect(h, &narrow);
    const Rect& w = WinRecord(h)->rcWindow;
    // With the metrics from SetUp the least width is 16 + 50 + 48 = 114. The least height below is
    // 94 when the caption is 30 high.
    EXPECT_EQ(w.right - w.left, 16 + 50 + 2 * (16 + 8));
    const int ch = CaptionHeightOf(STYLE_CAPTION);
    EXPECT_EQ(w.bottom - w.top, ch + 2 * (16 + 8) + 16);
    const Rect& c = WinRecord(h)->rcClient;
    EXPECT_EQ(c.right, w.right - 2 - 16);
    EXPECT_EQ(c.bottom, w.bottom - 2 - 16);
    // Two 2-pixel frames and the 16-pixel vertical bar make 120 out of 100. In the height the last
    // argument TRUE adds the menu bar, 20 plus an offset of 2 above and below, hence the 24.
    EXPECT_EQ(ClientWidthToWindowWidth(STYLE_THINFRAME | STYLE_VSCROLL, 100), 100 + 4 + 16);
    EXPECT_EQ(ClientHeightToWindowHeight(STYLE_CAPTION | STYLE_THINFRAME, 100, TRUE), 100 + 4 + ch + 24);
    EXPECT_EQ(GetExtraColorEx(57), -1);
    // 0x10000 yields the first entry of the extra colour table, while the plain number 57 above is
    // refused with -1.
    EXPECT_EQ(GetExtraColorEx(0x10000), static_cast<int>(szExtraColors[0]));
    FreeMainWindow(h);
}

TEST_F(FrameTest, MenuBarIsABandBetweenCaptionAndClient) {
    // What the window sizes count for the bar comes out of the client area,
    // so the client starts below the band and the band below the caption.
    const int bar = 20 + 2 * 2;
    for (DWORD style : {STYLE_CAPTION | STYLE_THINFRAME, static_cast<DWORD>(STYLE_THINFRAME)}) {
        HWND h = Main(style);
        int record = 0;  // only its address: layout and hit test look no further
        WinRecord(h)->menu = reinterpret_cast<HMENU>(&record);
        Rect rc{100, 100, 400, 300};
        ApplyWindowRect(h, &rc);
        const Rect& c = WinRecord(h)->rcClient;
        // Without a caption the band starts right below the 2-pixel top frame, so the client top
        // is 100 + 2 + 24 = 126.
        const int top = style & STYLE_CAPTION ? CaptionHeightOf(STYLE_CAPTION) : 2;
        EXPECT_EQ(c.top, 100 + top + bar) << style;
        if (!(style & STYLE_CAPTION)) {
            // The way back must give the height of 200 again: the client runs from 126 to 298,
            // which is 172, and 172 + 4 + 24 = 200.
            EXPECT_EQ(ClientHeightToWindowHeight(style, c.bottom - c.top, TRUE), 200);
        }
        // Half of the 24-pixel band above the client top is the middle of the menu bar.
        EXPECT_EQ(FrameHitTest(h, 250, c.top - bar / 2), HT_MENUBAR) << style;
        // Cleared before the window is freed, so that the release does not meet a menu handle that
        // is only the address of a local int.
        WinRecord(h)->menu = 0;
        FreeMainWindow(h);
    }
}

// Calls the arithmetic alone, with no window and no fixture, since it depends on nothing but its
// arguments.
TEST(ScrollArithmetic, NeverDividesByAnEmptyTrackNorOverflows) {
    // Starting at -1 shows that the results are really written: an empty track has to store 0 in
    // both, not leave them alone.
    int32_t pos = -1, len = -1;
    for (int track : {0, -7}) {
        ComputeThumbMetrics(0, 100, 50, 10, track, 8, 20, &pos, &len);
        EXPECT_EQ(pos, 0);
        EXPECT_EQ(len, 0);
        EXPECT_EQ(ThumbPixelToPos(0, 100, 30, track), 0);
    }
    // This range spans 2^32 values, so the difference of its ends does not fit in 32 bits. Exact
    // numbers matter less here than a thumb that stays within the 200 pixels.
    ComputeThumbMetrics(INT_MIN, INT_MAX, INT_MAX, INT_MAX, 200, 8, 20, &pos, &len);
    EXPECT_GE(pos, 0);
    EXPECT_LE(pos + len, 200);
    // The last pixel of the track maps to the maximum, and a pixel before its start is held at the
    // minimum.
    EXPECT_EQ(ThumbPixelToPos(INT_MIN, INT_MAX, 200, 200), INT_MAX);
    EXPECT_EQ(ThumbPixelToPos(INT_MIN, INT_MAX, -5, 200), INT_MIN);
    // Page 10 of 101 over 100 pixels: 10 long; position 50 starts at 50.
    ComputeThumbMetrics(0, 100, 50, 10, 100, 8, 20, &pos, &len);
    EXPECT_EQ(len, 10);
    EXPECT_EQ(pos, 50);
    // Page 0 means that no page size is known, so the thumb takes the default length of 20. At the
    // maximum position it is pushed back to start at 100 - 20 = 80.
    ComputeThumbMetrics(0, 100, 100, 0, 100, 8, 20, &pos, &len);
    EXPECT_EQ(len, 20);
    EXPECT_EQ(pos, 80);  // kept inside the track
}

TEST_F(FrameTest, ScrollStateSetters) {
    HWND h = Main(STYLE_THINFRAME | STYLE_HSCROLL | STYLE_VSCROLL);
    // The mask names only the page, so the zeros given for the range leave 0 to 100 as it was.
    ScrollInfo si{0, SIF_PAGE, 0, 0, 10, 0};
    EXPECT_EQ(mg_SetScrollInfo(h, SB_VERT, &si, FALSE), 1);
    EXPECT_EQ(mg_SetScrollPos(h, SB_VERT, 500), 1);
    int pos = 0;
    mg_GetScrollPos(h, SB_VERT, &pos);
    // The highest position is the one whose page ends at the maximum: a page of 10 starting at 91
    // covers 91 to 100, so 500 is cut down to 91.
    EXPECT_EQ(pos, 100 - 9);
    // The ends are given the wrong way round on purpose; the setter stores them in order, and they
    // read back as 20 and 50.
    EXPECT_EQ(mg_SetScrollRange(h, SB_VERT, 50, 20), 1);
    int lo = 0, hi = 0;
    mg_GetScrollRange(h, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 20);
    EXPECT_EQ(hi, 50);
    // A range of a single value leaves nothing to scroll, so the bar hides itself.
    EXPECT_EQ(mg_SetScrollRange(h, SB_HORZ, 5, 5), 1);
    EXPECT_TRUE(WinRecord(h)->hscroll.status & SBS_HIDE);
    // A bar number that is neither of the two is answered with 0, and so is a window created
    // without bars.
    EXPECT_EQ(mg_GetScrollPos(h, 3, &pos), 0);
    HWND none = Main(0);
    EXPECT_EQ(mg_GetScrollPos(none, SB_VERT, &pos), 0);
    FreeMainWindow(none);
    FreeMainWindow(h);
}

TEST_F(FrameTest, DraggingTheThumbSendsTrackCodesThenThePosition) {
    HWND h = Main(STYLE_THINFRAME | STYLE_HSCROLL);
    // Bar from x 102 to 398 at y 282..298; track 296 - 32 = 264 pixels.
    const Rect& rc = WinRecord(h)->rcWindow;
    ASSERT_EQ(rc.left, 100);
    // Past the frame and the 16-pixel left arrow, then two pixels into the thumb, which starts at
    // the track's beginning because the position is 0.
    const int y = 290, thumbX = 102 + 16 + 2;
    DefaultMainWinProc(h, MSG_NCLBUTTONDOWN, HT_HSCROLL, Pack(thumbX, y));
    DefaultMainWinProc(h, MSG_NCMOUSEMOVE, HT_HSCROLL, Pack(thumbX + 27, y));
    // The same point again: no second track code may follow, since the position has not changed.
    // The expected list therefore holds two track codes for three moves.
    DefaultMainWinProc(h, MSG_NCMOUSEMOVE, HT_HSCROLL, Pack(thumbX + 27, y));
    DefaultMainWinProc(h, MSG_NCMOUSEMOVE, HT_HSCROLL, Pack(thumbX + 60, y));
    DefaultMainWinProc(h, MSG_NCLBUTTONUP, HT_HSCROLL, Pack(thumbX + 60, y));
    std::vector<std::pair<WPARAM, LPARAM>> got;
    for (const Seen& s : Drain(h, MSG_HSCROLL)) got.emplace_back(s.wParam, s.lParam);
    // Pixels turn into positions over 101 values and 264 pixels, rounded down: 27 * 101 / 264 is
    // 10 and 60 * 101 / 264 is 22. The release repeats the last tracked position.
    const std::vector<std::pair<WPARAM, LPARAM>> want = {
        {SB_THUMBTRACK, 27 * 101 / 264}, {SB_THUMBTRACK, 60 * 101 / 264}, {SB_THUMBPOSITION, 60 * 101 / 264}};
    EXPECT_EQ(got, want);
    // The arrow at the minimum sends nothing; the right arrow a line and the end.
    DefaultMainWinProc(h, MSG_NCLBUTTONDOWN, HT_HSCROLL, Pack(105, y));
    DefaultMainWinProc(h, MSG_NCLBUTTONUP, HT_HSCROLL, Pack(105, y));
    DefaultMainWinProc(h, MSG_NCLBUTTONDOWN, HT_HSCROLL, Pack(395, y));
    DefaultMainWinProc(h, MSG_NCLBUTTONUP, HT_HSCROLL, Pack(395, y));
    got.clear();
    for (const Seen& s : Drain(h, MSG_HSCROLL)) got.emplace_back(s.wParam, s.lParam);
    // The drag only notified and nobody set a new position, so the bar still stands at 0 and the
    // left arrow has no line code to send. Its release still gives SB_ENDSCROLL. The line code
    // carries the x of the press, 395.
    const std::vector<std::pair<WPARAM, LPARAM>> arrows = {{SB_ENDSCROLL, 0}, {SB_LINERIGHT, 395}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(got, arrows);
    // The arrow presses may have set up a repeating message. It is cleared before the window is
    // freed, so that no repeat is aimed at a dead handle.
    SetAutoRepeatMessage(0, 0, 0, 0);
    FreeMainWindow(h);
}

TEST_F(FrameTest, ClickingTheCloseBoxSendsClose) {
    HWND h = Main(STYLE_CAPTION | STYLE_THINFRAME);
    const int x = 400 - 2 - 2 - 8, y = 100 + 2 + (2 + CaptionHeightOf(STYLE_CAPTION) - 14) / 2 + 4;
    ASSERT_EQ(FrameHitTest(h, x, y), HT_CLOSEBUTTON);
    DefaultMainWinProc(h, MSG_NCLBUTTONDOWN, HT_CLOSEBUTTON, Pack(x, y));
    DefaultMainWinProc(h, MSG_NCLBUTTONUP, HT_CLOSEBUTTON, Pack(x, y));
    // The press alone must not close the window and the pair must not close it twice: exactly one
    // MSG_CLOSE is queued.
    EXPECT_EQ(Drain(h, MSG_CLOSE).size(), 1u);
    FreeMainWindow(h);
}

TEST_F(FrameTest, FocusMovesWithNotificationsInOrder) {
    HWND main = Main(0);
    HWND a = NewControl(main, Recorder);
    HWND group = NewControl(main, Recorder);
    HWND b = NewControl(group, Recorder);
    // Written straight into the record, so that the starting focus leaves no notifications in the
    // queue to be mistaken for those of the call under test.
    WinRecord(main)->focusChild = a;
    EXPECT_EQ(SetFocusChild(b), b);
    std::vector<std::tuple<HWND, UINT, WPARAM>> got;
    MessageRecord msg;
    while (mg_PeekMessage(&msg, main, 0, 0, PM_REMOVE)) got.emplace_back(msg.hwnd, msg.message, msg.wParam);
    // The inner level comes first: group had no focused child, so b gains with 0. Then, among the
    // children of main, a loses to group and group gains from a. wParam names the other window
    // each time.
    const std::vector<std::tuple<HWND, UINT, WPARAM>> want = {
        {b, MSG_SETFOCUS, 0}, {a, MSG_KILLFOCUS, group}, {group, MSG_SETFOCUS, a}};
    EXPECT_EQ(got, want);
    // Each window remembers only its direct child, so main answers group although the call named
    // b.
    EXPECT_EQ(GetFocusChild(main), group);
    EXPECT_EQ(SetFocusChild(b), b);  // already the focus: nothing more
    EXPECT_FALSE(mg_PeekMessage(&msg, main, 0, 0, PM_REMOVE));
    EXPECT_EQ(SetFocusChild(main), HWND_INVALID);
    EXPECT_EQ(SetNullFocus(main), group);
    EXPECT_EQ(GetFocusChild(main), 0u);
    while (mg_PeekMessage(&msg, main, 0, 0, PM_REMOVE)) {
    }
    // Children are freed before the parent that holds them: b goes before group, and the main
    // window last.
    FreeControl(b);
    FreeControl(group);
    FreeControl(a);
    FreeMainWindow(main);
}

TEST_F(FrameTest, AttributesTreeAndCoordinates) {
    HWND main = Main(STYLE_CAPTION | STYLE_THINFRAME);
    HWND group = NewControl(main, Recorder);
    HWND c = NewControl(group, Recorder);
    // A control's rectangles are relative to the client area of its parent; only the main window's
    // are in screen coordinates.
    WinRecord(group)->rcWindow = WinRecord(group)->rcClient = Rect{10, 20, 110, 120};
    WinRecord(c)->rcWindow = Rect{5, 6, 55, 46};
    WinRecord(c)->rcClient = Rect{7, 8, 53, 44};
    int x = 1, y = 2;
    mg_ClientToScreen(c, &x, &y);
    // The client origins are added up level by level: 1 + 7 + 10 + 102 = 120. WindowToScreen below
    // starts from the window's own edge instead, 5 in place of 7.
    EXPECT_EQ(x, 1 + 7 + 10 + 102);
    EXPECT_EQ(y, 2 + 8 + 20 + 100 + CaptionHeightOf(STYLE_CAPTION));
    mg_ScreenToClient(c, &x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    x = y = 0;
    WindowToScreen(c, &x, &y);
    EXPECT_EQ(x, 5 + 10 + 102);
    Rect rc;
    EXPECT_TRUE(mg_GetClientRect(c, &rc));
    // The client rectangle is handed out moved to the origin, so the right edge is the width: 53 -
    // 7 = 46.
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.right, 46);
    // A null procedure is not installed: the call answers with the present one, and the next read
    // still finds it.
    EXPECT_EQ(SetWindowCallbackProc(c, nullptr), Recorder);
    EXPECT_EQ(GetWindowCallbackProc(c), Recorder);
    EXPECT_EQ(GetWindowElementColorEx(0, 98), 0u);
    EXPECT_EQ(GetWindowElementMetricsEx(0, 31), -1);
    WinRecord(group)->style = STYLE_VISIBLE;
    WinRecord(c)->style = STYLE_VISIBLE;
    WinRecord(main)->style &= ~STYLE_VISIBLE;
    // The control's own visible bit is set, but one hidden ancestor is enough to make it
    // invisible.
    EXPECT_FALSE(mg_IsWindowVisible(c));
    WinRecord(main)->style |= STYLE_VISIBLE;
    EXPECT_TRUE(mg_IsWindowVisible(c));
    EXPECT_EQ(mg_GetParent(c), group);
    EXPECT_EQ(GetMainWindowOf(c), main);
    EXPECT_EQ(GetHosting(main), __mg_hwnd_desktop);
    // c is a child of group and not of main, so walking on from it under main is refused.
    EXPECT_EQ(GetNextChild(main, c), HWND_INVALID);
    EXPECT_EQ(GetWindowStyle(HWND_INVALID), 0u);
    FreeControl(c);
    FreeControl(group);
    FreeMainWindow(main);
}

// ---- the whole GUI: a screenshot and the host window's input script -------

std::mutex g_LiveLock;
// Filled on the threads that run the window procedures and read by the test's own thread, so every
// access goes through g_LiveLock.
std::vector<Seen> g_live;

// Only what the tests below wait for or compare is kept; all other traffic is dropped before the
// lock is taken.
bool IsLiveMessage(UINT m) {
    return m == MSG_HSCROLL || m == MSG_VSCROLL || m == MSG_CLOSE || m == MSG_SETFOCUS || m == MSG_KILLFOCUS ||
           m == MSG_PAINT || m == MSG_NCLBUTTONDOWN;
}

void LiveRecord(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLiveMessage(message)) return;
    std::lock_guard<std::mutex> lock(g_LiveLock);
    g_live.push_back({hwnd, message, wParam, lParam});
}

// Hands out a copy, so callers can search it at leisure while the GUI goes on recording.
std::vector<Seen> LiveSnapshot() {
    std::lock_guard<std::mutex> lock(g_LiveLock);
    return g_live;
}

void LiveClear() {
    std::lock_guard<std::mutex> lock(g_LiveLock);
    g_live.clear();
}

// Waits until pred holds for what was seen; false after about 3 s.
template <class Pred>
bool LiveWait(Pred pred) {
    // A deadline for a GUI that never answers, not a pace: a sanitizer build
    // on a busy machine can take seconds per step.
    for (int i = 0; i < 3000; i++) {
        // Each round tests a fresh copy, and the first success ends the wait. 3000 rounds with a
        // sleep of 10 ms add up to 30 seconds before it gives up.
        if (pred(LiveSnapshot())) return true;
        usleep(10000);
    }
    return false;
}

// Matches anything recorded since the last LiveClear, so a test clears the list before the input
// whose effect it wants to see.
bool LiveFind(const std::vector<Seen>& seen, HWND hwnd, UINT message) {
    for (const Seen& s : seen)
        if (s.hwnd == hwnd && s.message == message) return true;
    return false;
}

LRESULT LiveMainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before the default handling, so a message can already be seen in the list while its
    // effects are still under way.
    LiveRecord(hwnd, message, wParam, lParam);
    if (message == MSG_CLOSE) return 0;  // the test decides when it ends
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

LRESULT LiveControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LiveRecord(hwnd, message, wParam, lParam);
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

constexpr int kLiveStyle = STYLE_VISIBLE | STYLE_CAPTION | STYLE_BORDER | STYLE_VSCROLL | STYLE_HSCROLL;

MainWindowCreateInfo FramedWindowInfo() {
    MainWindowCreateInfo info{};
    info.dwStyle = kLiveStyle;
    info.spCaption = "Frames";
    info.MainWindowProc = LiveMainProc;
    info.lx = 100;
    info.ty = 100;
    info.rx = 600;
    info.by = 450;
    info.iBkColor = SysPixelIndex[7];
    return info;
}

// A captioned main window with both scroll bars and two controls, on its own
// GUI thread.
class FramedWindow : public MainWindowThread {
public:
    FramedWindow()
        : MainWindowThread(FramedWindowInfo(), [](HWND main, HWND* made) {
              mg_SetScrollRange(main, SB_HORZ, 0, 100);
              mg_SetScrollRange(main, SB_VERT, 0, 100);
              // Client positions matter to the script test: a covers y 20 to 60 and b covers y 100
              // to 140, both from x 20 to 100.
              made[0] = mg_CreateWindowEx("frametest", "a", STYLE_VISIBLE, 0, 1, 20, 20, 80, 40, main, 0);
              made[1] = mg_CreateWindowEx("frametest", "b", STYLE_VISIBLE, 0, 2, 20, 100, 80, 40, main, 0);
          }),
          a_(made_[0]),
          b_(made_[1]) {}
    HWND a_;
    HWND b_;
};

// One GUI serves all tests of the suite, and each test creates its own window in it. The window
// class is registered once, after the GUI is up.
class LiveFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree_ = new GuiConfigTree;
        ASSERT_EQ(tree_->Init(), 0);
        WindowClassInfo cls{};
        cls.spClassName = "frametest";
        cls.WinProc = LiveControlProc;
        cls.iBkColor = 0;
        ASSERT_TRUE(RegisterWindowClass(&cls));
    }
    // Taken down in the reverse order: the class while the GUI still runs, then the GUI, and the
    // configuration tree last.
    static void TearDownTestSuite() {
        UnregisterWindowClass("frametest");
        TerminateGUI(0);
        delete tree_;
    }
    void SetUp() override { LiveClear(); }
    static inline GuiConfigTree* tree_ = nullptr;
};

// Plays a script once the one before has ended.
bool PlayScript(const std::string& text, const char* name) {
    for (int i = 0; i < 3000; i++) {
        // The player reports a refusal only on stderr, so the text tells a busy player, worth
        // another try, from a bad script, which fails at once. The wait depends on the words
        // "still playing". True means the script was accepted, not that its input has arrived.
        testing::internal::CaptureStderr();
        const bool ok = HostPlayInputScriptText(text.c_str(), name);
        const std::string err = testing::internal::GetCapturedStderr();
        if (ok) return true;
        if (err.find("still playing") == std::string::npos) return false;
        usleep(10000);
    }
    return false;
}

uint32_t ScreenPixelAt(int x, int y) {
    const GalSurface* s = g_ScreenSurface;
    // The surface holds two buffers with pitches of their own; the one belonging to the current
    // output is read.
    const bool main = g_CurOutput == g_MainOutput;
    const uint8_t* buffer = main ? s->pixels : s->aux_pixels;
    const size_t pitch = main ? s->pitch : s->aux_pitch;
    uint32_t v = 0;
    // Rows are pitch bytes apart, which may be more than the width needs. Only the pixel's own
    // bytes are copied, and the rest of v stays 0 so that it compares equal to a mapped colour.
    std::memcpy(&v, buffer + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    return v;
}

TEST_F(LiveFrameTest, CaptionCloseBoxAndBothBarsOnScreen) {
    FramedWindow win;
    ASSERT_NE(win.main_, HWND_INVALID);
    ASSERT_TRUE(LiveWait([&](const std::vector<Seen>& s) { return LiveFind(s, win.main_, MSG_PAINT); }));
    // The main output is not the host window's picture: copy it from the screen.
    Bitmap picture{};
    // The 500 by 350 window with a margin of 10 pixels on every side.
    GalRect area{90, 90, 520, 370};
    ASSERT_EQ(CopyGalSurfaceArea(&area, &picture, g_ScreenSurface), 0);
    EXPECT_EQ(SaveBitmapToFile(0, &picture, "window_frame_screenshot.bmp"), 0);
    UnloadBitmap(&picture);
    const GalPixelFormat* fmt = g_ScreenSurface->format;
    Rect hb;
    GetScrollBarRect(win.main_, SB_HORZ, &hb);
    ASSERT_EQ(hb.top, 434);  // the window's bottom less the frame and the bar
    // The expected values come from the element colours or are converted with the screen's own
    // format, so they don't depend on how a pixel is laid out.
    struct Golden {
        const char* what;
        int x, y;
        uint32_t pixel;
    } const golden[] = {
        {"caption bar", 104, 104, WinElementColors[WEC_BKC_CAPTION_HILITE]},
        {"close box", 572, 118, GalRGB2Pixel(fmt, 220, 220, 224)},  // 16 pixels in (sb_interx 8)
        {"close box edge", 576, 118, WinElementColors[WEC_BKC_CAPTION_HILITE]},  // keyed: the bar shows
        {"left arrow", 107, 441, GalRGB2Pixel(fmt, 51, 51, 51)},
        {"horizontal bar", 102, 442, GalRGB2Pixel(fmt, 0xec, 0xec, 0xf1)},
    };
    for (const Golden& g : golden) EXPECT_EQ(ScreenPixelAt(g.x, g.y), g.pixel) << g.what;
    // The caption text is drawn: some pixel of the centred caption differs from the bar.
    bool text = false;
    // The window runs from x 100 to 600, so a centred caption lies around 350. The scan stops at
    // the first pixel that differs.
    for (int y = 100; y < 140 && !text; y++)
        for (int x = 320; x < 380 && !text; x++) text = ScreenPixelAt(x, y) != WinElementColors[WEC_BKC_CAPTION_HILITE];
    EXPECT_TRUE(text);
}

std::string Script(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// At("move", 120, 290) gives "move 120 290", one line of a script.
std::string At(const char* verb, int x, int y) { return std::string(verb) + " " + std::to_string(x) + " " + std::to_string(y); }

TEST_F(LiveFrameTest, ScriptDragsTheThumbClosesAndMovesTheFocus) {
    FramedWindow win;
    ASSERT_NE(win.main_, HWND_INVALID);
    const HWND main = win.main_;
    ASSERT_TRUE(LiveWait([&](const std::vector<Seen>& s) { return LiveFind(s, main, MSG_PAINT); }));

    // Dragging the horizontal thumb: track codes, then the final position.
    Rect hb;
    GetScrollBarRect(main, SB_HORZ, &hb);
    const ScrollBarInfo* sb = ScrollBarOf(main, SB_HORZ);
    const int arrow = WinMainMetrics[WMM_CXHSCROLL];
    // barStart is counted from the end of the left arrow, so the arrow's length is added. Half of
    // barLen then puts the pointer in the middle of the thumb.
    const int y = (hb.top + hb.bottom) / 2, x0 = hb.left + arrow + sb->barStart + sb->barLen / 2;
    // Checked before any input is played, so that a wrong x0 shows here and not as a wait that
    // runs out later.
    ASSERT_EQ(ScrollBarPartAt(main, SB_HORZ, x0, y, MSG_NCLBUTTONDOWN), 137) << x0 << "," << y;
    LiveClear();
    // The input engine reads the pointer when it wakes: on a loaded machine
    // a move made right after the press could be read with it, and the press
    // would land off the thumb. The drag goes on once the press is seen.
    ASSERT_TRUE(PlayScript(Script({At("move", x0, y), "down left"}), "press"));
    ASSERT_TRUE(LiveWait([&](const std::vector<Seen>& s) { return LiveFind(s, main, MSG_NCLBUTTONDOWN); }));
    ASSERT_TRUE(PlayScript(Script({At("move", x0 + 30, y), At("move", x0 + 60, y), "up left"}), "drag"));
    ASSERT_TRUE(LiveWait([&](const std::vector<Seen>& s) {
        for (const Seen& e : s)
            if (e.message == MSG_HSCROLL && e.wParam == SB_THUMBPOSITION) return true;
        return false;
    }));
    {
        std::vector<std::pair<WPARAM, LPARAM>> codes;
        for (const Seen& e : LiveSnapshot())
            if (e.hwnd == main && e.message == MSG_HSCROLL) codes.emplace_back(e.wParam, e.lParam);
        // The two moves may be read as one, so only a single track code and the final position are
        // certain to come. More track codes are allowed, but nothing else may stand before the
        // end.
        ASSERT_GE(codes.size(), 2u);
        for (size_t i = 0; i + 1 < codes.size(); i++) EXPECT_EQ(codes[i].first, static_cast<WPARAM>(SB_THUMBTRACK));
        EXPECT_EQ(codes.back().first, static_cast<WPARAM>(SB_THUMBPOSITION));
        // The release must report the position last tracked, not work out another one.
        EXPECT_EQ(codes.back().second, codes[codes.size() - 2].second);
        EXPECT_GT(codes.back().second, 0);
    }

    // A click on the close box: MSG_CLOSE to the main window.
    const Rect& rw = WinRecord(main)->rcWindow;
    int cx = -1, cy = -1;
    // The metrics come from the configuration here, so the box is searched for: rows from the top,
    // each from the right edge leftwards. The first hit is on its top right corner, and two pixels
    // left and down lead inside.
    for (int yy = rw.top; yy < rw.top + 40 && cx < 0; yy++)
        for (int xx = rw.right - 1; xx > rw.right - 60 && cx < 0; xx--)
            if (FrameHitTest(main, xx, yy) == HT_CLOSEBUTTON) cx = xx - 2, cy = yy + 2;
    ASSERT_GE(cx, 0);
    ASSERT_EQ(FrameHitTest(main, cx, cy), HT_CLOSEBUTTON);
    LiveClear();
    ASSERT_TRUE(PlayScript(Script({At("click", cx, cy)}), "close"));
    EXPECT_TRUE(LiveWait([&](const std::vector<Seen>& s) { return LiveFind(s, main, MSG_CLOSE); }));

    // A click on a control moves the focus: the old one loses it first.
    const Rect& rc = WinRecord(main)->rcClient;
    // Gives a the focus first, so that the next click has an old focus to take away. The point is
    // 20 pixels inside the control on both axes.
    ASSERT_TRUE(PlayScript(Script({At("click", rc.left + 40, rc.top + 40)}), "focus a"));
    ASSERT_TRUE(LiveWait([&](const std::vector<Seen>& s) { return LiveFind(s, win.a_, MSG_SETFOCUS); }));
    LiveClear();
    ASSERT_TRUE(PlayScript(Script({At("click", rc.left + 40, rc.top + 120)}), "focus b"));
    // The new focus is notified last, so once it is seen the loss by a is in the list as well.
    ASSERT_TRUE(LiveWait([&](const std::vector<Seen>& s) { return LiveFind(s, win.b_, MSG_SETFOCUS); }));
    std::vector<std::tuple<HWND, UINT, WPARAM>> focus;
    for (const Seen& e : LiveSnapshot())
        if (e.message == MSG_SETFOCUS || e.message == MSG_KILLFOCUS) focus.emplace_back(e.hwnd, e.message, e.wParam);
    const std::vector<std::tuple<HWND, UINT, WPARAM>> want = {{win.a_, MSG_KILLFOCUS, win.b_}, {win.b_, MSG_SETFOCUS, win.a_}};
    EXPECT_EQ(focus, want) << win.a_ << " " << win.b_;
    EXPECT_EQ(GetFocusChild(main), win.b_);
}

}  // namespace
