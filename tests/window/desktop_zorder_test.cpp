// The desktop's z-order through the running desktop thread: overlapping
// main windows painted through their own DCs occlude one another as they
// are raised, hidden and shown (pixels of the screen and a host screenshot);
// activation; the requests' answers; and windows raised, hidden and painted
// from several threads at once.
#include <gtest/gtest.h>
#include <unistd.h>
#include <png.h>

#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "control_class.h"
#include "dc.h"
#include "gal.h"
#include "gui.h"
#include "support/gui_window_support.h"
#include "host_tools.h"
#include "paint.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/window_internal.h"
#include "window.h"

namespace {

HWND NewWindow(Rect rc, DWORD style = STYLE_VISIBLE, DWORD exStyle = 0) {
    return NewPlainWindow("zorder", rc, style, exStyle);
}

LRESULT Ask(UINT message, HWND hwnd, LPARAM lParam = 0) {
    return mg_SendMessage(__mg_hwnd_desktop, message, hwnd, lParam);
}

uint32_t Pixel(uint8_t r, uint8_t g, uint8_t b) { return GalRGB2Pixel(g_ScreenSurface->format, r, g, b); }

// Fills the whole client area through a pooled DC of the window.
void Paint(HWND hwnd, uint32_t pixel) {
    HDC hdc = GetClientDC(hwnd);
    ASSERT_NE(hdc, 0u);
    SetBrushColor(hdc, pixel);
    const Rect& rc = WinRecord(hwnd)->rcClient;
    FillBox(hdc, 0, 0, rc.right - rc.left, rc.bottom - rc.top);
    EXPECT_EQ(mg_ReleaseDC(hdc), 1);
}

void PaintDesktop(uint32_t pixel) {
    HDC hdc = mg_GetDC(__mg_hwnd_desktop);
    ASSERT_NE(hdc, 0u);
    SetBrushColor(hdc, pixel);
    FillBox(hdc, 0, 0, g_rcScr.right, g_rcScr.bottom);
    mg_ReleaseDC(hdc);
}

struct Painted {
    HWND hwnd;
    uint32_t pixel;
};

// Every window painted, the bottom one last so that only clipping keeps it
// out of the windows above; then every sample point shows the first
// visible window of the stack holding it, or the desktop.
void PaintAndCheck(const std::vector<Painted>& topFirst, uint32_t desktop) {
    PaintDesktop(desktop);
    for (const Painted& p : topFirst) {
        if (WinRecord(p.hwnd)->style & STYLE_VISIBLE) Paint(p.hwnd, p.pixel);
    }
    for (int y = 0; y < 700; y += 7) {
        for (int x = 0; x < 700; x += 7) {
            uint32_t expected = desktop;
            for (const Painted& p : topFirst) {
                const Rect& r = WinRecord(p.hwnd)->rcWindow;
                if ((WinRecord(p.hwnd)->style & STYLE_VISIBLE) && x >= r.left && x < r.right && y >= r.top &&
                    y < r.bottom) {
                    expected = p.pixel;
                    break;
                }
            }
            ASSERT_EQ(ScreenAt(x, y), expected) << "at " << x << "," << y;
        }
    }
}

bool ReadPngPixel(const std::string& path, int x, int y, uint32_t* rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> data(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, data.data(), 0, nullptr)) return false;
    if (x >= static_cast<int>(image.width) || y >= static_cast<int>(image.height)) return false;
    const uint8_t* p = &data[(static_cast<size_t>(y) * image.width + x) * 3];
    *rgb = static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    return true;
}

class DesktopZOrderTest : public GuiSuiteTest {
protected:
    void SetUp() override { output_ = g_CurOutput; }
    void TearDown() override {
        // Written only when a test changed it: the refresh thread reads it.
        if (g_CurOutput != output_) g_CurOutput = output_;
        EXPECT_EQ(GetZOrderCount(g_MainOutput), 0);
        EXPECT_EQ(GetZOrderCount(g_AuxOutput), 0);
        EXPECT_EQ(GetZOrderCount(TOPMOST_OUTPUT), 0);
        EXPECT_EQ(GetActiveMainWindow(), 0u);
    }
    int output_ = 0;
};

TEST_F(DesktopZOrderTest, OverlappingWindowsOccludeAsTheyAreRaisedAndHidden) {
    HWND a = NewWindow({100, 100, 400, 400});
    HWND b = NewWindow({250, 250, 550, 550});
    HWND c = NewWindow({300, 150, 600, 350});
    ASSERT_TRUE(IsMainWindow(a) && IsMainWindow(b) && IsMainWindow(c));
    const uint32_t red = Pixel(255, 0, 0), green = Pixel(0, 255, 0), blue = Pixel(0, 0, 255);
    const uint32_t grey = Pixel(64, 64, 64);
    Painted pa{a, red}, pb{b, green}, pc{c, blue};

    PaintAndCheck({pc, pb, pa}, grey);
    EXPECT_EQ(GetWindowAtPoint(320, 320), c);
    EXPECT_EQ(GetActiveMainWindow(), c);

    Ask(MSG_DESKTOP_RAISE, a);
    EXPECT_EQ(GetActiveMainWindow(), a);
    PaintAndCheck({pa, pc, pb}, grey);

    Ask(MSG_DESKTOP_HIDE_MAINWIN, c);
    PaintAndCheck({pa, pc, pb}, grey);
    EXPECT_EQ(GetWindowAtPoint(500, 200), 0u);

    Ask(MSG_DESKTOP_RAISE, b);
    PaintAndCheck({pb, pa, pc}, grey);
    // Showing a window below the active one leaves the activation alone.
    EXPECT_EQ(Ask(MSG_DESKTOP_SHOW_MAINWIN, c), 0);
    EXPECT_EQ(GetActiveMainWindow(), b);
    PaintAndCheck({pb, pa, pc}, grey);

    // Hiding the active window activates the next visible one.
    EXPECT_EQ(static_cast<HWND>(Ask(MSG_DESKTOP_HIDE_MAINWIN, b)), a);
    PaintAndCheck({pb, pa, pc}, grey);

    DestroyAndCleanUp(c);
    DestroyAndCleanUp(b);
    DestroyAndCleanUp(a);
}

TEST_F(DesktopZOrderTest, ScreenshotShowsTheOcclusion) {
    // On the auxiliary output drawing lands in the host window's picture.
    g_CurOutput = g_AuxOutput.load();
    HWND a = NewWindow({20, 20, 220, 220});
    HWND b = NewWindow({120, 120, 320, 320});
    const uint32_t red = Pixel(255, 0, 0), blue = Pixel(0, 0, 255), black = Pixel(0, 0, 0);
    PaintAndCheck({{b, blue}, {a, red}}, black);
    Ask(MSG_DESKTOP_RAISE, a);
    PaintAndCheck({{a, red}, {b, blue}}, black);
    ASSERT_TRUE(HostWaitShown(10000));
    std::string path = std::string(testing::TempDir()) + "desktop_zorder_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(HostWriteScreenshot(path.c_str()));
    struct {
        int x, y;
        uint32_t rgb;
    } const cases[] = {{30, 30, 0xFF0000}, {200, 200, 0xFF0000}, {230, 230, 0x0000FF},
                       {130, 300, 0x0000FF}, {10, 10, 0x000000}, {300, 100, 0x000000}};
    for (const auto& k : cases) {
        uint32_t rgb = 0;
        ASSERT_TRUE(ReadPngPixel(path, k.x, k.y, &rgb));
        EXPECT_EQ(rgb, k.rgb) << k.x << "," << k.y;
    }
    std::remove(path.c_str());
    DestroyAndCleanUp(b);
    DestroyAndCleanUp(a);
}

TEST_F(DesktopZOrderTest, HiddenWindowChangesNoRegionAndActivatesNothing) {
    HWND a = NewWindow({0, 0, 300, 300});
    WindowClipRecord* clip = WinRecord(a)->clipRecord;
    int age = clip->counter;
    HWND hidden = NewWindow({100, 100, 200, 200}, 0);
    EXPECT_EQ(clip->counter, age);
    EXPECT_EQ(GetActiveMainWindow(), a);
    // The hidden window went to the head; raising a puts it back there, and
    // raising the visible head again changes nothing.
    Ask(MSG_DESKTOP_RAISE, a);
    age = clip->counter;
    EXPECT_EQ(Ask(MSG_DESKTOP_RAISE, a), 0);
    EXPECT_EQ(clip->counter, age);
    EXPECT_EQ(GetActiveMainWindow(), a);
    // A hidden window raised becomes visible, first and active.
    Ask(MSG_DESKTOP_RAISE, hidden);
    EXPECT_TRUE(WinRecord(hidden)->style & STYLE_VISIBLE);
    EXPECT_EQ(GetActiveMainWindow(), hidden);
    EXPECT_FALSE(mg_PtInRegion(&clip->rgn, 150, 150));
    DestroyAndCleanUp(hidden);
    EXPECT_TRUE(mg_PtInRegion(&clip->rgn, 150, 150));
    EXPECT_EQ(GetActiveMainWindow(), a);
    DestroyAndCleanUp(a);
}

TEST_F(DesktopZOrderTest, GetActiveAnswersWithoutActivating) {
    HWND a = NewWindow({0, 0, 100, 100});
    HWND b = NewWindow({50, 50, 150, 150});
    EXPECT_EQ(static_cast<HWND>(Ask(MSG_DESKTOP_GET_ACTIVE, a)), b);
    EXPECT_EQ(GetActiveMainWindow(), b);
    // Even on an output that is neither of the two.
    g_CurOutput = 3;
    Ask(MSG_DESKTOP_GET_ACTIVE, a);
    g_CurOutput = output_;
    EXPECT_EQ(GetActiveMainWindow(), b);
    EXPECT_EQ(static_cast<HWND>(Ask(MSG_DESKTOP_SET_ACTIVE, a)), b);
    EXPECT_EQ(GetActiveMainWindow(), a);
    DestroyAndCleanUp(b);
    DestroyAndCleanUp(a);
}

TEST_F(DesktopZOrderTest, NodeLeavesTheListThatHoldsItWhateverOutputIsCurrent) {
    HWND a = NewWindow({0, 0, 100, 100}, 0);
    ASSERT_EQ(GetZOrderCount(g_MainOutput), 1);
    g_CurOutput = g_AuxOutput.load();
    HWND b = NewWindow({0, 0, 100, 100}, 0);  // hosted by a
    ASSERT_EQ(GetZOrderCount(g_AuxOutput), 1);
    g_CurOutput = g_MainOutput.load();
    DestroyAndCleanUp(b);  // added on the auxiliary output, removed while the main one is current
    EXPECT_EQ(GetZOrderCount(g_AuxOutput), 0);
    EXPECT_EQ(GetZOrderCount(g_MainOutput), 1);
    g_CurOutput = g_AuxOutput.load();
    DestroyAndCleanUp(a);
    EXPECT_EQ(GetZOrderCount(g_MainOutput), 0);
}

TEST_F(DesktopZOrderTest, RegionsOffScreenTopmostAndLookUps) {
    // Entirely off the screen: the whole rectangle is its region.
    HWND off = NewWindow({5000, 5000, 5100, 5100});
    Rect bound;
    GetClipRgnBoundRect(&WinRecord(off)->clipRecord->rgn, &bound);
    EXPECT_TRUE(mg_EqualRect(&bound, &WinRecord(off)->rcWindow));

    HWND normal = NewWindow({0, 0, 200, 200});
    HWND top = NewWindow({100, 100, 300, 300}, STYLE_VISIBLE, EXSTYLE_TOPMOST);
    EXPECT_EQ(GetZOrderCount(TOPMOST_OUTPUT), 1);
    // A later window of the output list stays below the topmost one.
    HWND later = NewWindow({150, 150, 250, 250});
    EXPECT_EQ(GetWindowAtPoint(160, 160), top);
    EXPECT_FALSE(mg_PtInRegion(&WinRecord(later)->clipRecord->rgn, 160, 160));
    EXPECT_FALSE(mg_PtInRegion(&WinRecord(normal)->clipRecord->rgn, 160, 160));
    EXPECT_TRUE(mg_PtInRegion(&WinRecord(normal)->clipRecord->rgn, 50, 50));
    EXPECT_FALSE(mg_PtInRegion(&g_DesktopClip.rgn, 50, 50));
    EXPECT_TRUE(mg_PtInRegion(&g_DesktopClip.rgn, 400, 400));
    EXPECT_EQ(IsInCurrentZOrder(top), 1);
    EXPECT_EQ(IsInCurrentZOrder(HWND_INVALID), 0);
    EXPECT_EQ(GetTopFullScreenWindow(g_MainOutput), __mg_hwnd_desktop);
    EXPECT_EQ(GetOtherOutputTopWindow(g_MainOutput), 0u);
    // The next main window: topmost list first, then the current list.
    EXPECT_EQ(static_cast<HWND>(Ask(MSG_DESKTOP_GET_NEXT_MAINWIN, 0)), top);
    EXPECT_EQ(static_cast<HWND>(Ask(MSG_DESKTOP_GET_NEXT_MAINWIN, top)), later);
    // Disabling answers the previous state; the same state changes nothing.
    EXPECT_EQ(Ask(MSG_DESKTOP_ENABLE_WINDOW, normal, 0), 1);
    EXPECT_EQ(Ask(MSG_DESKTOP_ENABLE_WINDOW, normal, 0), 0);
    EXPECT_EQ(Ask(MSG_DESKTOP_IS_ENABLED, normal), 0);
    EXPECT_EQ(Ask(MSG_DESKTOP_ENABLE_WINDOW, normal, 1), 0);
    // Moving a window rebuilds the regions below it.
    Rect moved{400, 400, 500, 500};
    Ask(MSG_DESKTOP_MOVE_WINDOW, top, reinterpret_cast<LPARAM>(&moved));
    EXPECT_TRUE(mg_PtInRegion(&WinRecord(later)->clipRecord->rgn, 160, 160));
    EXPECT_EQ(GetWindowAtPoint(450, 450), top);
    DestroyAndCleanUp(later);
    DestroyAndCleanUp(top);
    DestroyAndCleanUp(normal);
    DestroyAndCleanUp(off);
}

TEST_F(DesktopZOrderTest, DropDownListsStackAboveTheirWindowAndCloseOnRaise) {
    static WindowClassInfo list{"zorderlist", 0, 0, 0, 0, 0, PlainControlProc, 0};
    static bool registered = AddNewControlClass(&list) == 0;
    ASSERT_TRUE(registered);
    HWND a = NewWindow({0, 0, 300, 300});
    HWND b = NewWindow({400, 0, 500, 100});
    HWND drop = mg_CreateWindowEx("zorderlist", "", STYLE_VISIBLE, EXSTYLE_TOPLEVEL, 7, 50, 50, 100, 100, a, 0);
    ASSERT_TRUE(IsControl(drop));
    ClipRgn* regionOfA = &WinRecord(a)->clipRecord->rgn;
    EXPECT_FALSE(mg_PtInRegion(regionOfA, 60, 60));
    EXPECT_EQ(GetWindowAtPoint(60, 60), drop);

    EXPECT_EQ(Ask(MSG_DESKTOP_HIDE_DROPDOWN, drop), 0);
    EXPECT_TRUE(mg_PtInRegion(regionOfA, 60, 60));
    EXPECT_EQ(Ask(MSG_DESKTOP_SHOW_DROPDOWN, drop), 0);
    EXPECT_FALSE(mg_PtInRegion(regionOfA, 60, 60));
    EXPECT_EQ(WinRecord(a)->droppedChild, drop);
    // Showing a drop-down activates nothing.
    EXPECT_EQ(GetActiveMainWindow(), b);

    // Moved within its parent: the region below follows.
    Rect moved{150, 150, 250, 250};
    Ask(MSG_DESKTOP_MOVE_WINDOW, drop, reinterpret_cast<LPARAM>(&moved));
    EXPECT_TRUE(mg_PtInRegion(regionOfA, 60, 60));
    EXPECT_FALSE(mg_PtInRegion(regionOfA, 160, 160));
    EXPECT_EQ(GetWindowAtPoint(160, 160), drop);

    // Raising a window hides the drop-down at the head first.
    Ask(MSG_DESKTOP_RAISE, a);
    EXPECT_FALSE(WinRecord(drop)->style & STYLE_VISIBLE);
    EXPECT_EQ(WinRecord(a)->droppedChild, 0u);
    EXPECT_TRUE(mg_PtInRegion(regionOfA, 160, 160));
    EXPECT_EQ(GetActiveMainWindow(), a);

    const int listed = GetZOrderCount(g_MainOutput);
    EXPECT_EQ(mg_DestroyWindow(drop), 1);
    EXPECT_EQ(GetZOrderCount(g_MainOutput), listed - 1);
    DestroyAndCleanUp(b);
    DestroyAndCleanUp(a);
}

// A hidden window raised while a drop-down list is at the head: the list
// goes, and the window comes up invalid whole (a hidden window keeps no
// invalid region of its own to show with).
TEST_F(DesktopZOrderTest, AHiddenWindowRaisedPastADropDownIsPaintedWhole) {
    static WindowClassInfo list{"zorderlist2", 0, 0, 0, 0, 0, PlainControlProc, 0};
    static bool registered = AddNewControlClass(&list) == 0;
    ASSERT_TRUE(registered);
    HWND a = NewWindow({0, 0, 300, 300});
    HWND hidden = NewWindow({400, 0, 500, 100}, 0);
    HWND drop = mg_CreateWindowEx("zorderlist2", "", STYLE_VISIBLE, EXSTYLE_TOPLEVEL, 7, 50, 50, 100, 100, a, 0);
    ASSERT_TRUE(IsControl(drop));
    ASSERT_FALSE(WinRecord(hidden)->style & STYLE_VISIBLE);
    Ask(MSG_DESKTOP_RAISE, hidden);
    EXPECT_FALSE(WinRecord(drop)->style & STYLE_VISIBLE);
    EXPECT_TRUE(WinRecord(hidden)->style & STYLE_VISIBLE);
    Rect client{}, update{};
    mg_GetClientRect(hidden, &client);
    mg_GetUpdateRect(hidden, &update);
    EXPECT_TRUE(mg_EqualRect(&update, &client));
    mg_DestroyWindow(drop);
    DestroyAndCleanUp(hidden);
    DestroyAndCleanUp(a);
}

// A drop-down made hidden, as a combo box makes its list: counted in its
// list from the start and covering nothing; first shown, it stands over the
// windows made after it and is cut out of them; hidden again it uncovers
// them; destroyed, shown before or never, it leaves the count.
TEST_F(DesktopZOrderTest, ADropDownMadeHiddenIsCountedAndFirstShownAtTheHead) {
    static WindowClassInfo list{"zorderlist3", 0, 0, 0, 0, 0, PlainControlProc, 0};
    static bool registered = AddNewControlClass(&list) == 0;
    ASSERT_TRUE(registered);
    HWND a = NewWindow({0, 0, 300, 300});
    auto make = [&](DWORD exStyle, int x) {
        return mg_CreateWindowEx("zorderlist3", "", 0, EXSTYLE_TOPLEVEL | exStyle, 7, x, 50, 100, 100, a, 0);
    };
    HWND shown = make(0, 50), never = make(0, 160), topmost = make(EXSTYLE_TOPMOST, 50);
    ASSERT_TRUE(IsControl(shown) && IsControl(never) && IsControl(topmost));
    EXPECT_EQ(GetZOrderCount(g_MainOutput), 3);
    EXPECT_EQ(GetZOrderCount(TOPMOST_OUTPUT), 1);
    EXPECT_EQ(GetWindowAtPoint(100, 100), a);
    EXPECT_TRUE(mg_PtInRegion(&WinRecord(a)->clipRecord->rgn, 100, 100));

    HWND b = NewWindow({0, 0, 300, 300});
    ClipRgn* regionOfB = &WinRecord(b)->clipRecord->rgn;
    EXPECT_EQ(GetWindowAtPoint(100, 100), b);
    EXPECT_EQ(Ask(MSG_DESKTOP_SHOW_DROPDOWN, shown), 0);
    EXPECT_EQ(GetWindowAtPoint(100, 100), shown);
    EXPECT_FALSE(mg_PtInRegion(regionOfB, 100, 100));
    EXPECT_TRUE(mg_PtInRegion(&WinRecord(shown)->clipRecord->rgn, 100, 100));
    EXPECT_TRUE(mg_PtInRegion(regionOfB, 200, 100));  // the other list stays hidden
    EXPECT_EQ(GetActiveMainWindow(), b);
    EXPECT_EQ(GetZOrderCount(g_MainOutput), 4);

    EXPECT_EQ(Ask(MSG_DESKTOP_HIDE_DROPDOWN, shown), 0);
    EXPECT_EQ(GetWindowAtPoint(100, 100), b);
    EXPECT_TRUE(mg_PtInRegion(regionOfB, 100, 100));
    int listed = GetZOrderCount(g_MainOutput);
    for (HWND h : {shown, never}) {
        EXPECT_EQ(mg_DestroyWindow(h), 1);
        EXPECT_EQ(GetZOrderCount(g_MainOutput), --listed);
    }
    EXPECT_EQ(mg_DestroyWindow(topmost), 1);
    EXPECT_EQ(GetZOrderCount(TOPMOST_OUTPUT), 0);
    DestroyAndCleanUp(b);
    DestroyAndCleanUp(a);
}

// Threads fill windows of their own with drop-downs made hidden, show and
// hide some, and destroy them all, as pages with combo boxes are built and
// closed, while this thread has the desktop raise, hide and show other
// windows and move the pointer over all of them: the desktop walks its
// lists and the windows' children meanwhile. Under the thread and address
// sanitizers, a count or node changed behind a walker, or a record read
// after it was freed, shows.
TEST_F(DesktopZOrderTest, DropDownsComeAndGoWhileTheDesktopRestacks) {
    static WindowClassInfo list{"zorderlist4", 0, 0, 0, 0, 0, PlainControlProc, 0};
    static bool registered = AddNewControlClass(&list) == 0;
    ASSERT_TRUE(registered);
    std::vector<HWND> others;
    for (int i = 0; i < 3; i++) others.push_back(NewWindow({i * 150, 100, i * 150 + 300, 400}));
    constexpr int kMakers = 3;
    std::atomic<int> running{kMakers}, failures{0};
    auto maker = [&](int seed) {
        HWND main = NewWindow({seed * 200, 0, seed * 200 + 320, 320});
        for (int round = 0; main != HWND_INVALID && round < 120; round++) {
            HWND made[4];
            for (int i = 0; i < 4; i++) {
                const DWORD exStyle = EXSTYLE_TOPLEVEL | (i == 3 ? EXSTYLE_TOPMOST : 0);
                made[i] = mg_CreateWindowEx("zorderlist4", "", 0, exStyle, i, 30 * i, 40, 120, 160, main, 0);
                if (!IsControl(made[i])) failures++;
            }
            HWND dropped = made[round % 4];
            if (round % 2 == 0) Ask(MSG_DESKTOP_SHOW_DROPDOWN, dropped);
            if (round % 4 == 0) Ask(MSG_DESKTOP_HIDE_DROPDOWN, dropped);
            PumpWithoutTimers(main);
            for (int i = 0; i < 4; i++) {
                HWND h = made[(i + round + seed) % 4];
                if (IsControl(h) && mg_DestroyWindow(h) != 1) failures++;
            }
            PumpWithoutTimers(main);
        }
        if (main == HWND_INVALID)
            failures++;
        else
            DestroyAndCleanUp(main);
        running--;
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kMakers; i++) threads.emplace_back(maker, i);
    for (int i = 0; running.load(); i++) {
        HWND w = others[i % others.size()];
        switch (i % 4) {
            case 0: Ask(MSG_DESKTOP_RAISE, w); break;
            case 1: Ask(MSG_DESKTOP_HIDE_MAINWIN, w); break;
            case 2: Ask(MSG_DESKTOP_SHOW_MAINWIN, w); break;
            default: {
                const int x = (i * 37) % 700, y = (i * 23) % 400;
                mg_PostMessage(__mg_hwnd_desktop, MSG_MOUSEMOVE, 0, static_cast<LPARAM>(y << 16 | x));
            }
        }
        if (GetZOrderCount(g_MainOutput) < static_cast<int>(others.size())) failures++;
        PumpWithoutTimers(others[0]);
        usleep(100);
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(GetZOrderCount(g_MainOutput), static_cast<int>(others.size()));
    EXPECT_EQ(GetZOrderCount(TOPMOST_OUTPUT), 0);
    EXPECT_EQ(GetControlClassInfo("zorderlist4")->nUseCount, 0);
    PumpWithoutTimers(others[0]);
    for (auto w = others.rbegin(); w != others.rend(); ++w) DestroyAndCleanUp(*w);
}

// A thread opens and closes a small window over another, as a page opens
// and closes its hint box, while presses on that place make the desktop
// raise and activate whatever is under the pointer; repeated so that the
// close and the press meet (run under the address and thread sanitizers,
// any node or record the desktop reads after it was freed is reported).
TEST_F(DesktopZOrderTest, AWindowClosesWhilePressesRaiseWhatIsUnderThePointer) {
    const HWND base = NewWindow({0, 0, 600, 400});
    std::atomic<bool> done{false};
    std::thread closer([&] {
        for (int round = 0; round < 300; round++) {
            const HWND tip = NewWindow({100 + round % 50, 100, 300, 200});
            if (tip == HWND_INVALID) break;
            DestroyAndCleanUp(tip);
        }
        done = true;
    });
    const LPARAM at = static_cast<LPARAM>(150u << 16 | 150u);
    for (int presses = 0; !done.load() || presses < 10; presses++) {
        Ask(MSG_LBUTTONDOWN, 0, at);
        Ask(MSG_LBUTTONUP, 0, at);
    }
    closer.join();
    EXPECT_EQ(GetZOrderCount(g_MainOutput), 1);
    DestroyAndCleanUp(base);
}

// The desktop reads the window under a press from its list, then a mouse
// hook asks a window of another thread something; while the desktop waits
// for that answer it serves the sends of that thread, and that thread is
// closing the very window the press found. The hook then waits until the
// closing thread has freed whatever it frees on its own, before the desktop
// goes on with the press: the node and the record the desktop still uses
// must be freed by the desktop, or only once its message is done. Each
// round meets the close and the press at that one place.
constexpr UINT kCloseTip = 0x5310;

struct CloseScene {
    std::atomic<HWND> tip{0};
    std::atomic<HWND> helper{0};
    std::atomic<bool> destroyed{false};
    std::atomic<bool> cleaned{false};
    std::atomic<int> met{0};
};

CloseScene* g_closeScene = nullptr;

LRESULT CloserProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kCloseTip) {
        const HWND tip = static_cast<HWND>(wParam);
        EXPECT_EQ(DestroyMainWindow(tip), 1);
        g_closeScene->destroyed = true;
        return 0;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

int CloseUnderThePressHook(uintptr_t data, HWND at, UINT message, WPARAM, LPARAM) {
    auto* scene = reinterpret_cast<CloseScene*>(data);
    const HWND tip = scene->tip.load();
    if (message != MSG_LBUTTONDOWN || !tip || at != tip) return 0;
    scene->met++;
    mg_SendMessage(scene->helper.load(), kCloseTip, tip, 0);
    // The closing thread's cleanup may wait for this press to be done:
    // a bounded wait, then the press goes on.
    for (int i = 0; i < 200 && !scene->cleaned.load(); i++) usleep(1000);
    return 0;
}

TEST_F(DesktopZOrderTest, AWindowClosedWhileTheDesktopWaitsInAPressIsNotReadAfterItIsFreed) {
    constexpr int kRounds = 10;
    const HWND base = NewWindow({0, 0, 600, 400});
    CloseScene scene;
    g_closeScene = &scene;
    RegisterMouseMsgHook(reinterpret_cast<uintptr_t>(&scene), CloseUnderThePressHook);
    const LPARAM at = static_cast<LPARAM>(150u << 16 | 150u);
    for (int round = 0; round < kRounds; round++) {
        scene.destroyed = false;
        scene.cleaned = false;
        std::atomic<bool> ready{false};
        std::thread closer([&] {
            // The helper first: the thread's record (and queue) belongs to
            // the first window made on it and outlives the tip.
            const HWND helper = NewMainWindow("closer", {700, 0, 800, 100}, CloserProc);
            const HWND tip = NewWindow({100, 100, 300, 200});
            ASSERT_NE(helper, HWND_INVALID);
            ASSERT_NE(tip, HWND_INVALID);
            scene.helper = helper;
            scene.tip = tip;
            ready = true;
            MessageRecord msg;
            while (!scene.destroyed.load()) {
                while (mg_PeekMessage(&msg, helper, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
                usleep(100);
            }
            scene.tip = 0;
            MainWindowThreadCleanup(tip);
            scene.cleaned = true;
            DestroyAndCleanUp(helper);
        });
        while (!ready.load()) usleep(100);
        Ask(MSG_LBUTTONDOWN, 0, at);
        Ask(MSG_LBUTTONUP, 0, at);
        closer.join();
    }
    RegisterMouseMsgHook(0, nullptr);
    g_closeScene = nullptr;
    EXPECT_EQ(scene.met.load(), kRounds);
    EXPECT_EQ(GetZOrderCount(g_MainOutput), 1);
    DestroyAndCleanUp(base);
}

TEST_F(DesktopZOrderTest, ThreadsRaiseHideAndPaintAtOnce) {
    std::vector<HWND> windows;
    for (int i = 0; i < 6; i++) windows.push_back(NewWindow({i * 60, i * 40, i * 60 + 300, i * 40 + 250}));
    std::atomic<int> failures{0};
    auto worker = [&](unsigned seed) {
        std::mt19937 rng(seed);
        for (int round = 0; round < 300; round++) {
            HWND w = windows[rng() % windows.size()];
            switch (rng() % 4) {
                case 0: Ask(MSG_DESKTOP_RAISE, w); break;
                case 1: Ask(MSG_DESKTOP_HIDE_MAINWIN, w); break;
                case 2: Ask(MSG_DESKTOP_SHOW_MAINWIN, w); break;
                default: {
                    Rect moved{static_cast<int>(rng() % 400), static_cast<int>(rng() % 300), 0, 0};
                    moved.right = moved.left + 250;
                    moved.bottom = moved.top + 200;
                    Ask(MSG_DESKTOP_MOVE_WINDOW, w, reinterpret_cast<LPARAM>(&moved));
                }
            }
            HDC hdc = GetClientDC(windows[rng() % windows.size()]);
            if (!hdc) {
                failures++;
                continue;
            }
            SetBrushColor(hdc, Pixel(static_cast<uint8_t>(rng()), 0, 0));
            FillBox(hdc, 0, 0, 300, 300);
            if (mg_ReleaseDC(hdc) != 1) failures++;
        }
    };
    std::vector<std::thread> threads;
    std::atomic<int> running{4};
    for (unsigned i = 0; i < 4; i++)
        threads.emplace_back([&, i] {
            worker(i + 1);
            running--;
        });
    // The windows' thread answers what the desktop asks of their procedures
    // (a move's new size) while the others work.
    MessageRecord msg;
    while (running.load()) {
        if (mg_PeekMessage(&msg, windows[0], 0, 0, PM_REMOVE))
            mg_DispatchMessage(&msg);
        else
            std::this_thread::yield();
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    // Afterwards the regions are exact again: a final paint shows the stack.
    for (HWND w : windows) Ask(MSG_DESKTOP_SHOW_MAINWIN, w);
    std::vector<Painted> stack;
    for (HWND h = static_cast<HWND>(Ask(MSG_DESKTOP_GET_NEXT_MAINWIN, 0)); h;
         h = static_cast<HWND>(Ask(MSG_DESKTOP_GET_NEXT_MAINWIN, h)))
        stack.push_back({h, Pixel(0, static_cast<uint8_t>(40 * stack.size() + 40), 255)});
    ASSERT_EQ(stack.size(), windows.size());
    PaintAndCheck(stack, Pixel(1, 2, 3));
    // Nobody pumps this thread's queue: the activation notices go with the windows.
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) DestroyAndCleanUp(*w);
}

}  // namespace
