// Device contexts of real windows: the pool of 16, refusals of dead handles,
// the effective region following the window's visible region, attributes,
// the coordinate mapping, the text ramps, the DC clip and LockDC.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dc.h"
#include "gal.h"
#include "gui.h"
#include "support/gui_window_support.h"
#include "toolkit/window/window_internal.h"
#include "window.h"

namespace {

HWND NewWindow(Rect rc, DWORD style = STYLE_VISIBLE) { return NewPlainWindow("dc", rc, style); }

// Sends the desktop window a request about one window, passed as the first parameter. Being sent
// and not posted, it has been handled when the call returns, so the tests can check the screen
// straight away.
LRESULT Ask(UINT message, HWND hwnd) { return mg_SendMessage(__mg_hwnd_desktop, message, hwnd, 0); }

class DCSystemTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        // On the auxiliary output the DCs would work on another picture than the screen checks
        // expect. A failed assertion here keeps the test body from running.
        ASSERT_EQ(g_CurOutput, g_MainOutput);
        // The client area is 200 by 100 with its corner at (100, 100), so client (x, y) is screen
        // (100 + x, 100 + y) in the expectations below.
        win_ = NewWindow({100, 100, 300, 200});
        ASSERT_TRUE(IsMainWindow(win_));
    }
    void TearDown() override {
        DestroyAndCleanUp(win_);
        // Every pooled DC was given back.
        for (const DeviceContext& dc : g_DCPool) EXPECT_EQ(dc.inUse, 0);
    }
    HWND win_ = 0;
};

TEST_F(DCSystemTest, SeventeenthDCWithoutReleaseIsRefused) {
    std::vector<HDC> taken;
    for (int i = 0; i < DC_POOL_SIZE; i++) {
        // Alternates the two kinds of DC to show that they draw on one common pool.
        HDC hdc = i % 2 ? GetClientDC(win_) : mg_GetDC(win_);
        ASSERT_NE(hdc, 0u) << i;
        taken.push_back(hdc);
    }
    EXPECT_EQ(GetClientDC(win_), 0u);
    EXPECT_EQ(mg_GetDC(win_), 0u);
    ASSERT_EQ(mg_ReleaseDC(taken[5]), 1);
    HDC again = GetClientDC(win_);
    // The slot just given back is the only free one, so the new DC must be the same handle. That
    // is also why the loop below releases all 16 by going through taken alone.
    EXPECT_EQ(again, taken[5]);
    for (HDC hdc : taken) EXPECT_EQ(mg_ReleaseDC(hdc), 1);
}

TEST_F(DCSystemTest, DeadAndNullHandlesAreRefused) {
    EXPECT_EQ(GetClientDC(0), 0u);
    EXPECT_EQ(GetClientDC(HWND_INVALID), 0u);
    HWND gone = NewWindow({0, 0, 10, 10});
    DestroyAndCleanUp(gone);
    EXPECT_EQ(GetClientDC(gone), 0u);
    EXPECT_EQ(mg_GetDC(gone), 0u);
    EXPECT_EQ(CreatePrivateDC(gone), 0u);
    // Releasing nothing, something never handed out, or twice.
    EXPECT_EQ(mg_ReleaseDC(0), 0);
    // The address of an ordinary variable is non-null but no DC, so the release has to recognise
    // its own handles and not merely test for 0.
    int notADC = 0;
    EXPECT_EQ(mg_ReleaseDC(reinterpret_cast<HDC>(&notADC)), 0);
    HDC hdc = GetClientDC(win_);
    ASSERT_EQ(mg_ReleaseDC(hdc), 1);
    EXPECT_EQ(mg_ReleaseDC(hdc), 0);
    // The screen DC still draws everywhere.
    Rect bound;
    GetClipRgnBoundRect(&g_ScreenDC.ecrgn, &bound);
    EXPECT_EQ(bound.right, g_ScreenDC.devRect.right);
}

TEST_F(DCSystemTest, KeptDCFollowsTheWindowBeingCoveredAndUncovered) {
    HDC hdc = GetClientDC(win_);
    ASSERT_NE(hdc, 0u);
    const uint32_t red = GalRGB2Pixel(g_ScreenSurface->format, 255, 0, 0);
    const uint32_t blue = GalRGB2Pixel(g_ScreenSurface->format, 0, 0, 255);
    SetBrushColor(hdc, red);
    FillBox(hdc, 0, 0, 200, 100);
    EXPECT_EQ(ScreenAt(150, 150), red);

    HWND cover = NewWindow({140, 140, 160, 160});
    HDC coverDC = GetClientDC(cover);
    SetBrushColor(coverDC, blue);
    FillBox(coverDC, 0, 0, 20, 20);
    FillBox(hdc, 0, 0, 200, 100);  // the same DC, not released: clipped anew
    EXPECT_EQ(ScreenAt(150, 150), blue);
    // The cover starts at column 140, so 139 is the last column still open to the window: this
    // checks the exact edge of the clip.
    EXPECT_EQ(ScreenAt(139, 150), red);

    mg_ReleaseDC(coverDC);
    DestroyAndCleanUp(cover);
    FillBox(hdc, 0, 0, 200, 100);
    // With the cover gone the kept DC reaches this pixel again, without having been released and
    // fetched anew.
    EXPECT_EQ(ScreenAt(150, 150), red);

    // A hidden window draws nothing.
    Ask(MSG_DESKTOP_HIDE_MAINWIN, win_);
    // A change of colour is needed here, since another red fill on a red area would not show
    // whether anything was drawn.
    SetBrushColor(hdc, blue);
    FillBox(hdc, 0, 0, 200, 100);
    EXPECT_EQ(ScreenAt(150, 150), red);
    // A DC with nothing visible to draw on is reported as null, which callers must test for before
    // drawing.
    EXPECT_EQ(PrepareDC(hdc), nullptr);
    Ask(MSG_DESKTOP_SHOW_MAINWIN, win_);
    mg_ReleaseDC(hdc);
}

TEST_F(DCSystemTest, AttributesOperationsAndMapping) {
    HDC hdc = GetClientDC(win_);
    ASSERT_NE(hdc, 0u);
    EXPECT_EQ(SetDCAttr(hdc, 10, 5), 0u);
    // Index 10 is out of range: setting it stores nothing, and both calls return 0.
    EXPECT_EQ(GetDCAttr(hdc, 10), 0u);
    EXPECT_EQ(GetDCAttr(hdc, DC_ATTR_TAB_STOP), 8u);
    EXPECT_EQ(SetRasterOperation(hdc, ROP_XOR), ROP_SET);
    // Operation 4 is not accepted. The call still returns the current operation, and that
    // operation stays in force.
    EXPECT_EQ(SetRasterOperation(hdc, 4), ROP_XOR);
    EXPECT_EQ(GetRasterOperation(hdc), ROP_XOR);

    // Mapping mode 1, viewport extent 2, window extent 1, device corner (100, 100).
    DeviceContext* dc = DCRecord(hdc);
    int x = 10, y = 10;
    DCLogicalToScreen(dc, &x, &y);
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, 110);
    SetDCAttr(hdc, DC_ATTR_MAP_MODE, 1);
    // Logical 10 becomes 10 * 2 / 1 = 20, plus the corner's 100 makes 120. Before the mode was set
    // the extents played no part and the result was 110.
    dc->viewportExt = Point{2, 2};
    x = y = 10;
    DCLogicalToScreen(dc, &x, &y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 120);

    // Text blend ramp from black to white on a 32-bit screen: 15 a step.
    if (g_ScreenSurface->format->BitsPerPixel == 32) {
        SetDCAttr(hdc, DC_ATTR_BK_COLOR, GalRGB2Pixel(g_ScreenSurface->format, 0, 0, 0));
        uint32_t white = GalRGB2Pixel(g_ScreenSurface->format, 255, 255, 255);
        uint32_t old = SetDCAttr(hdc, DC_ATTR_TEXT_COLOR, white);
        EXPECT_EQ(old, GalRGB2Pixel(g_ScreenSurface->format, 0, 0, 0));
        // Entry 15 is 15 * 15 = 225. Entry 16 is the text colour itself, not a further step, which
        // would give only 240.
        EXPECT_EQ(dc->textBlendColors[15], GalRGB2Pixel(g_ScreenSurface->format, 225, 225, 225));
        EXPECT_EQ(dc->textBlendColors[16], white);
    }
    mg_ReleaseDC(hdc);
}

// A DC remakes its text ramp only when what it was made from changed: after
// every change, alone or together, the ramp is that of a fresh DC.
TEST_F(DCSystemTest, TextRampFollowsEachChangeOfColourAndMode) {
    const GalPixelFormat* f = g_ScreenSurface->format;
    const uint32_t black = GalRGB2Pixel(f, 0, 0, 0), white = GalRGB2Pixel(f, 255, 255, 255),
                   red = GalRGB2Pixel(f, 200, 10, 10), blue = GalRGB2Pixel(f, 10, 20, 240);
    struct Step {
        uint32_t bk, text, mode;
        bool drop_alpha;  // the DC's alpha format is freed first
    } const steps[] = {
        {black, white, BM_OPAQUE, false}, {red, white, BM_OPAQUE, false},     {red, blue, BM_OPAQUE, false},
        {red, blue, BM_TRANSPARENT, false}, {black, blue, BM_TRANSPARENT, false}, {black, white, BM_TRANSPARENT, true},
        {black, white, BM_OPAQUE, false},
    };
    HDC kept = GetClientDC(win_);
    for (const Step& s : steps) {
        // The kept DC goes through all the steps in turn, while this one is fetched for a single
        // step and released after it. A stale ramp in the kept DC therefore shows up as a
        // difference.
        HDC fresh = GetClientDC(win_);
        for (HDC hdc : {kept, fresh}) {
            if (s.drop_alpha) FreeDCAlphaFormat(DCRecord(hdc));
            SetDCAttr(hdc, DC_ATTR_BK_COLOR, s.bk);
            SetDCAttr(hdc, DC_ATTR_BK_MODE, s.mode);
            // Written straight into the record, past SetDCAttr, so within this step only the
            // explicit update below can bring the new text colour into the ramp.
            DCRecord(hdc)->attrs[DC_ATTR_TEXT_COLOR] = s.text;
            UpdateDCTextColorRamp(DCRecord(hdc));
        }
        const uint32_t* a = DCRecord(kept)->textBlendColors;
        const uint32_t* b = DCRecord(fresh)->textBlendColors;
        // Compares all 17 entries, from 0 to 16.
        EXPECT_TRUE(std::equal(a, a + 17, b)) << std::hex << s.bk << " " << s.text << " " << s.mode;
        mg_ReleaseDC(fresh);
    }
    mg_ReleaseDC(kept);
}

TEST_F(DCSystemTest, ClipFunctionsAndLockDC) {
    HDC hdc = GetClientDC(win_);
    ASSERT_NE(hdc, 0u);
    DeviceContext* dc = DCRecord(hdc);
    EXPECT_TRUE(mg_PtVisible(hdc, 5000, 5000));  // no local clip: no restriction of its own
    Rect hole{10, 10, 20, 20};
    mg_ExcludeClipRect(hdc, &hole);
    Rect bound;
    mg_GetBoundsRect(hdc, &bound);
    // Without a clip, excluding starts from a region that covers everything, so the bound reaches
    // 0xffff and not the window's width of 200.
    EXPECT_EQ(bound.right, 0xffff);
    EXPECT_FALSE(mg_PtVisible(hdc, 15, 15));
    // mg_PtVisible takes client coordinates, but the effective region is in screen coordinates:
    // client (15, 15) in the hole is (115, 115) here, and (125, 115) lies to the right of the
    // hole.
    EXPECT_FALSE(mg_PtInRegion(&dc->ecrgn, 115, 115));
    EXPECT_TRUE(mg_PtInRegion(&dc->ecrgn, 125, 115));
    SelectClipRect(hdc, nullptr);
    EXPECT_TRUE(mg_PtInRegion(&dc->ecrgn, 115, 115));
    Rect only{0, 0, 50, 50};
    SelectClipRect(hdc, &only);
    GetClipRgnBoundRect(&dc->ecrgn, &bound);
    // Client column 50 plus the window's left edge at 100.
    EXPECT_EQ(bound.right, 150);
    SelectClipRect(hdc, nullptr);

    // Outside the window: nothing, and no lock to give back.
    Rect outside{500, 500, 600, 600};
    int w = 0, h = 0, pitch = 0;
    EXPECT_EQ(LockDC(hdc, &outside, &w, &h, &pitch), nullptr);
    Rect inside{10, 10, 30, 20};
    uint8_t* p = LockDC(hdc, &inside, &w, &h, &pitch);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(static_cast<size_t>(pitch), g_ScreenSurface->pitch);
    // The pointer is to the first pixel of the locked area: client (10, 10) is screen (110, 110),
    // so 110 rows of the pitch plus 110 pixels. The pitch returned is that of the whole screen,
    // since rows of the area lie that far apart.
    EXPECT_EQ(p, g_ScreenSurface->pixels + 110 * g_ScreenSurface->pitch + 110 * g_ScreenSurface->format->BytesPerPixel);
    UnlockDC(hdc);
    mg_ReleaseDC(hdc);
}

TEST_F(DCSystemTest, ControlDCIsCutToItsAncestors) {
    static WindowClassInfo cls{"dctestctl", 0, 0, 0, 0, 0, PlainControlProc, 0};
    // Static, so the class is registered once even if the test is repeated in one process;
    // registering returns 0 on success.
    static bool registered = AddNewControlClass(&cls) == 0;
    ASSERT_TRUE(registered);
    // Half of it lies outside the parent's client area (100..300 x 100..200).
    HWND ctl = mg_CreateWindowEx("dctestctl", "", STYLE_VISIBLE, 0, 1, 150, 50, 100, 100, win_, 0);
    ASSERT_TRUE(IsControl(ctl));
    HDC hdc = GetClientDC(ctl);
    ASSERT_NE(hdc, 0u);
    DeviceContext* dc = DCRecord(hdc);
    EXPECT_EQ(dc->devRect.left, 250);
    EXPECT_EQ(dc->devRect.top, 150);
    Rect bound;
    // The control spans 250 to 350 by 150 to 250 on the screen; the parent ends at 300 and 200,
    // which leaves a 50 by 50 visible corner.
    GetClipRgnBoundRect(&dc->ecrgn, &bound);
    EXPECT_EQ(bound.left, 250);
    EXPECT_EQ(bound.top, 150);
    EXPECT_EQ(bound.right, 300);
    EXPECT_EQ(bound.bottom, 200);
    const uint32_t green = GalRGB2Pixel(g_ScreenSurface->format, 0, 255, 0);
    // This point lies inside the control's own rectangle but right of the parent's edge at 300.
    // Its colour is read first because the test does not control what is there.
    const uint32_t before = ScreenAt(310, 160);
    SetBrushColor(hdc, green);
    FillBox(hdc, 0, 0, 100, 100);
    EXPECT_EQ(ScreenAt(260, 160), green);
    EXPECT_EQ(ScreenAt(310, 160), before);
    mg_ReleaseDC(hdc);
    EXPECT_EQ(mg_DestroyWindow(ctl), 1);
}

TEST_F(DCSystemTest, PrivateDCStaysWithItsWindow) {
    HDC hdc = CreatePrivateClientDC(win_);
    ASSERT_NE(hdc, 0u);
    // The window record has to hold the handle, as GetPrivateClientDC looks it up there.
    WinRecord(win_)->privateDC = hdc;
    EXPECT_EQ(GetPrivateClientDC(win_), hdc);
    // Releasing re-synchronises it; it stays usable.
    EXPECT_EQ(mg_ReleaseDC(hdc), 1);
    EXPECT_TRUE(IsLiveDC(hdc));
    EXPECT_NE(PrepareDC(hdc), nullptr);
    ReleaseDCClip(DCRecord(hdc));
    // The window lets go of the handle before the DC is deleted, so it is not left holding one
    // that IsLiveDC refuses.
    WinRecord(win_)->privateDC = 0;
    DeletePrivateDC(hdc);
    EXPECT_FALSE(IsLiveDC(hdc));
}

}  // namespace
