// The "progressbar" control: range, step and position rules, notifications
// and the block, continuous and flat looks on the screen.
#include "progressbar.h"

#include <gtest/gtest.h>

#include <vector>

#include "element_colors.h"
#include "memdc.h"
#include "paint.h"
#include "support/gui_window_support.h"
#include "window_attributes.h"

namespace {

// Holds the wParam of each MSG_COMMAND the main window gets. Being global, it outlives a test, so
// SetUp empties it.
std::vector<WPARAM> g_commands;

// Records commands on their way through and still hands each message to the default procedure, so
// the window behaves as usual.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_COMMAND) g_commands.push_back(wParam);
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

// Gives each test a visible main window that acts as parent and listener for the bars. Tests read
// the bar's state directly through Data, and its notices through g_commands after a Pump.
class ProgressBarTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        MainWindowCreateInfo info{};
        info.dwStyle = STYLE_VISIBLE;
        info.spCaption = "progress";
        info.MainWindowProc = ParentProc;
        info.rx = 300;
        info.by = 200;
        main_ = CreateMainWindow(&info);
        ASSERT_NE(main_, HWND_INVALID);
        g_commands.clear();
    }
    void TearDown() override { DestroyAndCleanUp(main_); }
    void Pump() {
        // Runs until the queue is empty, so commands and paints waiting there are handled before a
        // test looks at the results.
        MessageRecord msg;
        while (PeekMessageEx(&msg, main_, 0, 0, FALSE, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
    HWND Make(DWORD style, int w = 101, int h = 20) {
        // The 5 is the control id, which Code expects in the low word of each notice.
        HWND bar = mg_CreateWindowEx("progressbar", "", STYLE_VISIBLE | style, 0, 5, 10, 10, w, h, main_, 0);
        EXPECT_TRUE(IsControl(bar));
        return bar;
    }
    static ProgressBarData* Data(HWND bar) { return reinterpret_cast<ProgressBarData*>(GetWindowAdditionalData2(bar)); }
    HWND main_ = HWND_INVALID;
};

// Builds the wParam expected from a bar: the code in the high word, the id 5 in the low word. A
// code of 1 would give 65536 + 5 = 65541.
WPARAM Code(int code) { return (static_cast<WPARAM>(code) << 16) | 5; }

TEST_F(ProgressBarTest, TenStepsFillANewBarAndReachTheMaximum) {
    HWND bar = Make(PBS_NOTIFY);
    ProgressBarData* d = Data(bar);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nMin, 0);
    EXPECT_EQ(d->nMax, 100);
    EXPECT_EQ(d->nPos, 0);
    EXPECT_EQ(d->nStep, 10);
    // Nine steps of 10 end at 90, short of the maximum, so no notice may arrive yet.
    for (int i = 0; i < 9; i++) mg_SendMessage(bar, PROGRESSBAR_STEP, 0, 0);
    Pump();
    EXPECT_TRUE(g_commands.empty());
    mg_SendMessage(bar, PROGRESSBAR_STEP, 0, 0);
    Pump();
    EXPECT_EQ(d->nPos, 100);
    EXPECT_EQ(g_commands, std::vector<WPARAM>{Code(PROGRESSBAR_N_MAXREACHED)});

    g_commands.clear();
    // The move is relative and signed despite the cast: 100 - 150 = -50, which is held at the
    // minimum 0 and told as such.
    mg_SendMessage(bar, PROGRESSBAR_MOVEPOS, static_cast<WPARAM>(-150), 0);
    Pump();
    EXPECT_EQ(d->nPos, 0);
    EXPECT_EQ(g_commands, std::vector<WPARAM>{Code(PROGRESSBAR_N_MINREACHED)});
}

TEST_F(ProgressBarTest, RangeEndsAreOrderedAsUnsignedNumbers) {
    HWND bar = Make(0);
    ProgressBarData* d = Data(bar);
    struct Case {
        int32_t a, b;
        LRESULT result;
        int32_t min, max;
    } cases[] = {{50, 10, 0, 10, 50}, {10, 10, -1, 10, 50}, {-1, 5, 0, 5, -1}, {0, 100, 0, 0, 100}};
    // The cases share one bar, so their order matters: the refused 10,10 must leave the 10..50 set
    // by the case before it. In the third, -1 counts as 4294967295 and so becomes the maximum
    // above 5.
    for (const Case& c : cases) {
        // Going through uint32_t keeps -1 at 32 bits; a direct cast would extend the sign where
        // the parameters are wider.
        EXPECT_EQ(mg_SendMessage(bar, PROGRESSBAR_SETRANGE, static_cast<WPARAM>(static_cast<uint32_t>(c.a)),
                                 static_cast<LPARAM>(static_cast<uint32_t>(c.b))),
                  c.result)
            << c.a << "," << c.b;
        EXPECT_EQ(d->nMin, c.min);
        EXPECT_EQ(d->nMax, c.max);
    }
    // The reversed range cut the step to its negative span; a step fits again.
    EXPECT_EQ(d->nStep, -6);
    EXPECT_EQ(mg_SendMessage(bar, PROGRESSBAR_SETSTEP, 10, 0), 0);
    // The position is clamped into 10..50.
    mg_SendMessage(bar, PROGRESSBAR_SETRANGE, 10, 50);
    EXPECT_EQ(d->nPos, 10);
    mg_SendMessage(bar, PROGRESSBAR_SETRANGE, 0, 4);
    EXPECT_EQ(d->nStep, 4);  // cut to the range
    // A step larger than the span of 4 is refused and the old one stays, whereas SETRANGE cuts a
    // step that no longer fits.
    EXPECT_EQ(mg_SendMessage(bar, PROGRESSBAR_SETSTEP, 5, 0), -1);
    EXPECT_EQ(d->nStep, 4);
    EXPECT_EQ(mg_SendMessage(bar, PROGRESSBAR_SETSTEP, 3, 0), 0);
    EXPECT_EQ(d->nStep, 3);
    EXPECT_EQ(mg_SendMessage(bar, MSG_GETTEXT, 0, 0), -1);
    EXPECT_EQ(mg_SendMessage(bar, MSG_GETDLGCODE, 0, 0), 4096);
}

TEST_F(ProgressBarTest, PositionPastTheEndIsStoredAsTheEnd) {
    HWND bar = Make(PBS_NOTIFY);
    mg_SendMessage(bar, PROGRESSBAR_SETPOS, 150, 0);
    Pump();
    EXPECT_EQ(Data(bar)->nPos, 100);
    EXPECT_EQ(g_commands.size(), 1u);
    // Setting the end again while already there sends no second notice.
    mg_SendMessage(bar, PROGRESSBAR_SETPOS, 100, 0);
    Pump();
    EXPECT_EQ(g_commands.size(), 1u);
    // Without the notify style nothing is told.
    HWND quiet = Make(0);
    mg_SendMessage(quiet, PROGRESSBAR_SETPOS, 150, 0);
    Pump();
    EXPECT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(Data(quiet)->nPos, 100);
}

TEST_F(ProgressBarTest, FewBlocksSpreadTheRemainder) {
    HWND bar = Make(0, 101, 20);
    mg_SendMessage(bar, PROGRESSBAR_SETRANGE, 0, 3);
    mg_SendMessage(bar, PROGRESSBAR_SETPOS, 2, 0);
    Pump();
    // The pixels are read straight from the screen, so the paint must be finished before the first
    // probe.
    UpdateWindowNow(main_);
    int ox = 0, oy = 0;
    // ScreenAt takes screen coordinates; turning the client origin 0,0 gives the offset to add to
    // each probe.
    mg_ClientToScreen(bar, &ox, &oy);
    const uint32_t hilite = WinElementColors[WEC_BKC_CONTROL_HILITE];
    const uint32_t inner = WinElementColors[WEC_BKC_CONTROL_DISABLED];
    const int y = oy + 10;
    // Blocks of 32 pixels from x = 3 with one pixel more after the first.
    struct Probe {
        int x;
        uint32_t color;
    } probes[] = {{3, hilite}, {33, hilite}, {34, inner}, {35, inner}, {36, hilite}, {66, hilite}, {67, inner},
                  {90, inner}};
    // Blocks start at 3 and 36, a pitch of 32 plus the one spare pixel, with 34 and 35 as the gap
    // between them. At position 2 of 3 the third block stays empty, which the probe at 90 shows.
    for (const Probe& p : probes) EXPECT_EQ(ScreenAt(ox + p.x, y), p.color) << p.x;
}

TEST_F(ProgressBarTest, ManyBlocksBecomeAContinuousBar) {
    HWND bar = Make(0, 100, 30);
    mg_SendMessage(bar, PROGRESSBAR_SETRANGE, 0, 1000);
    mg_SendMessage(bar, PROGRESSBAR_SETPOS, 502, 0);  // 100 of 200 blocks
    Pump();
    UpdateWindowNow(main_);
    int ox = 0, oy = 0;
    mg_ClientToScreen(bar, &ox, &oy);
    const uint32_t hilite = WinElementColors[WEC_BKC_CONTROL_HILITE];
    EXPECT_EQ(ScreenAt(ox + 2, oy + 3), hilite);
    EXPECT_EQ(ScreenAt(ox + 49, oy + 3), hilite);  // A = 0.5 x 96 = 48 wide
    // The fill starts at x = 2, so 48 pixels cover 2 to 49 and 50 is the first one left unfilled.
    EXPECT_EQ(ScreenAt(ox + 50, oy + 3), WinElementColors[WEC_BKC_CONTROL_DISABLED]);
}

TEST_F(ProgressBarTest, FlatLookFillsThePurpleShare) {
    HWND bar = Make(PBS_FLAT, 100, 30);
    mg_SendMessage(bar, PROGRESSBAR_SETPOS, 40, 0);
    Pump();
    UpdateWindowNow(main_);
    int ox = 0, oy = 0;
    mg_ClientToScreen(bar, &ox, &oy);
    // The flat look has no inset: 40 of 100 fills exactly x = 0 to 39 of a bar 100 wide. RGB2Pixel
    // turns the colours into the screen's format so they can be compared.
    EXPECT_EQ(ScreenAt(ox + 0, oy + 1), RGB2Pixel(HDC_SCREEN, 130, 54, 233));
    EXPECT_EQ(ScreenAt(ox + 39, oy + 1), RGB2Pixel(HDC_SCREEN, 130, 54, 233));
    EXPECT_EQ(ScreenAt(ox + 40, oy + 1), RGB2Pixel(HDC_SCREEN, 178, 179, 188));
}

}  // namespace
