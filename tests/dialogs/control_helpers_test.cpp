// The helpers every control shares: the notification road, system texts, the
// point test, frames and background painters drawn into memory DCs.
#include "control_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap.h"
#include "caret.h"
#include "element_colors.h"
#include "memdc.h"
#include "resource.h"
#include "support/gui_window_support.h"
#include "window_attributes.h"

namespace {

// Canvas fills with this value and Read compares against it, so a shape drawn in the same value
// would read as untouched paper.
constexpr uint32_t kPaper = 0x000000;

// Red sits in the high byte of a pixel, so in these tests 0x0000ff is blue and 0x00ff00 is green.
// The fill gives every pixel a known start value. The caller owns the DC and must release it with
// DeleteMemDC.
HDC Canvas(int w, int h) {
    HDC mem = CreateMemDC(w, h, 32, 0, 0xff0000, 0xff00, 0xff, 0);
    SetBrushColor(mem, kPaper);
    FillBox(mem, 0, 0, w, h);
    return mem;
}

// One character per pixel: '.' paper, '#' anything else.
std::vector<std::string> Read(HDC dc, int w, int h) {
    // Rows run from top to bottom, so a pixel is addressed as out[y][x], and a whole drawing can
    // be compared with a picture typed as strings.
    std::vector<std::string> out;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) row += mg_GetPixel(dc, x, y) == kPaper ? '.' : '#';
        out.push_back(row);
    }
    return out;
}

// The probe class adds no behaviour of its own, so what the tests see comes from the shared
// helpers and the default control procedure.
LRESULT ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

using Command = RecordedCommand;
// A reference, not a copy: clearing it in SetUp empties the very list that RecordedCommands hands
// out.
std::vector<Command>& g_commands = RecordedCommands();

struct Callback {
    HWND hwnd;
    int id, code;
    DWORD_PTR addData;
};
std::vector<Callback> g_callbacks;
// Keeps all four arguments as they arrive, so a test can tell a full code from one cut to 16 bits.
void RecordCallback(HWND hwnd, int id, int code, DWORD_PTR addData) {
    g_callbacks.push_back({hwnd, id, code, addData});
}

// The "probe" class is registered once for the suite, while each test gets a new main window with
// CommandRecorderProc and empty record lists. Tests make probes as children of that window, call a
// helper, pump the queue if messages are expected, and then look at the records or pixels.
class ControlHelpersTest : public GuiSuiteTest {
protected:
    static void SetUpTestSuite() {
        // The base suite is set up first, and the class must exist before a test calls Probe.
        GuiSuiteTest::SetUpTestSuite();
        WindowClassInfo info{"probe", 0, 0, 0, 0, 0x123456, ProbeProc, 0};
        ASSERT_TRUE(RegisterWindowClass(&info));
    }
    void SetUp() override {
        main_ = NewMainWindow("helpers", Rect{0, 0, 200, 100}, CommandRecorderProc);
        ASSERT_NE(main_, HWND_INVALID);
        // Both lists are globals that outlive a test. They are emptied after the window is made,
        // so anything recorded during its creation does not count either.
        g_commands.clear();
        g_callbacks.clear();
    }
    void TearDown() override { DestroyAndCleanUp(main_); }
    // Removes and dispatches messages until the queue of main_ is empty. A queued notification
    // reaches the recorder only here, so tests pump before they count, also when they expect
    // nothing new.
    void Pump() {
        MessageRecord msg;
        while (PeekMessageEx(&msg, main_, 0, 0, FALSE, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
    // The control has id 7 and lies at the origin of main_. The result is not checked here, so
    // callers assert IsControl first.
    HWND Probe(DWORD style, DWORD exStyle, int w = 100, int h = 30) {
        return mg_CreateWindowEx("probe", "", style, exStyle, 7, 0, 0, w, h, main_, 0);
    }
    HWND main_ = HWND_INVALID;
};

TEST_F(ControlHelpersTest, NotificationsTakeOneRoad) {
    HWND c = Probe(0, 0);
    ASSERT_TRUE(IsControl(c));
    NotifyParentEx(c, 0x10007, 0x12345, 99);  // only the low 16 bits travel
    Pump();
    ASSERT_EQ(g_commands.size(), 1u);
    // The code goes in the high word and the id in the low one: 0x12345 is cut to 0x2345 and
    // 0x10007 to 7, which gives 0x23450007.
    EXPECT_EQ(g_commands[0].wParam, (WPARAM{0x2345} << 16) | 0x0007);
    EXPECT_EQ(g_commands[0].lParam, static_cast<LPARAM>(c));

    SetNotificationCallback(c, RecordCallback);
    NotifyParentEx(c, 7, 0x12345, 99);
    Pump();
    // Still the one command from before: with a callback set, no message is sent as well. The
    // callback also receives the code uncut and the extra value 99, which the message has no room
    // for.
    EXPECT_EQ(g_commands.size(), 1u);
    ASSERT_EQ(g_callbacks.size(), 1u);
    EXPECT_EQ(g_callbacks[0].hwnd, c);
    EXPECT_EQ(g_callbacks[0].code, 0x12345);
    EXPECT_EQ(g_callbacks[0].addData, 99u);

    // A disabled owner hears nothing on either road.
    IncludeWindowStyle(main_, STYLE_DISABLED);
    NotifyParentEx(c, 7, 1, 0);
    // Taking the callback away returns the control to the message road, so the next call tries
    // that road with the owner still disabled.
    SetNotificationCallback(c, nullptr);
    NotifyParentEx(c, 7, 1, 0);
    Pump();
    EXPECT_EQ(g_callbacks.size(), 1u);
    EXPECT_EQ(g_commands.size(), 1u);
    ExcludeWindowStyle(main_, STYLE_DISABLED);
}

TEST_F(ControlHelpersTest, NestedControlsNotifyTheirOwnParent) {
    HWND outer = Probe(0, 0);
    // The parent here is outer, not main_, so main_ must record nothing for this control.
    HWND inner = mg_CreateWindowEx("probe", "", 0, 0, 3, 0, 0, 10, 10, outer, 0);
    ASSERT_TRUE(IsControl(inner));
    IncludeWindowStyle(main_, STYLE_DISABLED);
    NotifyParentEx(inner, 3, 1, 0);
    Pump();
    EXPECT_TRUE(g_commands.empty());
    ExcludeWindowStyle(main_, STYLE_DISABLED);
}

TEST(SysTextTest, TranslatesOnlyTheTenTexts) {
    EXPECT_STREQ(GetSysText("OK"), "OK");
    // Entries are matched by position: "OK" is the text at index 1 and gives "D'accord", and
    // "Ignore" at index 9 gives "Ignorer".
    const char* const french[SYSTEXT_COUNT] = {"Fermer", "D'accord", "Suivant", "Annuler", "Précédent",
                                               "Oui", "Non", "Abandonner", "Réessayer", "Ignorer"};
    // The table pointer is global, so it is put back at the end. The checks in between are
    // EXPECTs, which do not leave the test early and skip that.
    const char* const* saved = local_SysText;
    local_SysText = french;
    EXPECT_STREQ(GetSysText("OK"), "D'accord");
    EXPECT_STREQ(GetSysText("Ignore"), "Ignorer");
    EXPECT_STREQ(GetSysText("ok"), "ok");  // exact comparison
    const char* other = "Apply";
    // This compares pointers, not characters: a text outside the table comes back as the same
    // pointer that was passed in.
    EXPECT_EQ(GetSysText(other), other);
    EXPECT_EQ(GetSysText(nullptr), nullptr);
    local_SysText = nullptr;
    EXPECT_STREQ(GetSysText("OK"), "OK");
    local_SysText = saved;
}

TEST(PtInRectXYTest, LeftAndTopEdgesAreInside) {
    const Rect rc{10, 20, 30, 40};
    struct Case {
        int x, y;
        BOOL in;
    } cases[] = {{10, 20, 1}, {29, 39, 1}, {30, 25, 0}, {15, 40, 0}, {9, 25, 0}, {15, 19, 0}, {-5, -5, 0}};
    // Right and bottom are outside: (29,39) is the last point within the rectangle, while x = 30
    // or y = 40 already misses.
    for (const Case& c : cases) EXPECT_EQ(PtInRectXY(&rc, c.x, c.y), c.in) << c.x << "," << c.y;
    EXPECT_EQ(PtInRectXY(nullptr, 0, 0), 0);
}

TEST_F(ControlHelpersTest, ControlFrameCornersMayComeInAnyOrder) {
    for (DWORD flags : {0x0u, 0x1u, 0x11u}) {
        HDC a = Canvas(20, 20), b = Canvas(20, 20);
        Draw3DControlFrameEx(a, 0, 2, 3, 15, 12, flags, 0x808080);
        // The same two corners as above, swapped, must give the same picture.
        Draw3DControlFrameEx(b, 0, 15, 12, 2, 3, flags, 0x808080);
        EXPECT_EQ(Read(a, 20, 20), Read(b, 20, 20)) << flags;
        // The smaller x of the two corners is 2, so column 1 must stay paper.
        for (int y = 0; y < 20; ++y) EXPECT_EQ(mg_GetPixel(a, 1, y), kPaper);
        DeleteMemDC(a);
        DeleteMemDC(b);
    }
}

TEST_F(ControlHelpersTest, FlatFrameOutlineAndCutCorners) {
    HDC dc = Canvas(12, 10);
    // The corners come in reverse order, and both belong to the outline: it covers columns 1 to 10
    // and rows 1 to 8.
    DrawFlatControlFrameEx(dc, 0, 10, 8, 1, 1, 0, 0, 0);
    std::vector<std::string> plain = {
        "............", ".##########.", ".#........#.", ".#........#.", ".#........#.",
        ".#........#.", ".#........#.", ".#........#.", ".##########.", "............",
    };
    EXPECT_EQ(Read(dc, 12, 10), plain);
    DeleteMemDC(dc);

    // Corner 3, flags 0: the octagon lies one pixel inside right and bottom.
    dc = Canvas(12, 10);
    DrawFlatControlFrameEx(dc, 0, 0, 0, 11, 9, 3, 0, 0);
    std::vector<std::string> rows = Read(dc, 12, 10);
    // The outline spans columns 0 to 10, and the cut takes 3 from each end, which leaves columns 3
    // to 7.
    EXPECT_EQ(rows[0], "...#####....");
    EXPECT_EQ(rows[4], "#.........#.");
    EXPECT_EQ(rows[8], "...#####....");
    EXPECT_EQ(rows[9], "............");
    for (const std::string& row : rows) EXPECT_EQ(row[11], '.');
    DeleteMemDC(dc);
}

TEST_F(ControlHelpersTest, RoundFrameBandsFollowTheCornerBits) {
    const Bitmap* corner = GetStockBitmap("editcorner", 0, 0);
    ASSERT_NE(corner, nullptr);
    HDC dc = Canvas(100, 30);
    const uint32_t fill = 0x0000ff;
    Rect rc{0, 0, 100, 30};
    ASSERT_EQ(DrawCtrlRoundFrame(fill, &rc, dc, 0, CTRL_CORNER_TOPLEFT, TRUE), 0);
    // The grey is converted for this DC, so that it can be compared with raw pixel values.
    const uint32_t grey = RGB2Pixel(dc, 204, 204, 204);
    // Away from the corner picture: left and top 2 pixels, right and bottom 1.
    EXPECT_EQ(mg_GetPixel(dc, 0, 20), grey);
    EXPECT_EQ(mg_GetPixel(dc, 1, 20), grey);
    EXPECT_EQ(mg_GetPixel(dc, 2, 20), fill);
    EXPECT_EQ(mg_GetPixel(dc, 50, 1), grey);
    EXPECT_EQ(mg_GetPixel(dc, 50, 2), fill);
    EXPECT_EQ(mg_GetPixel(dc, 99, 15), grey);
    EXPECT_EQ(mg_GetPixel(dc, 98, 15), fill);
    EXPECT_EQ(mg_GetPixel(dc, 50, 29), grey);
    EXPECT_EQ(mg_GetPixel(dc, 50, 28), fill);
    // The top-left quadrant of the corner bitmap sits at the box's corner.
    const int qw = static_cast<int>(corner->bmWidth) / 2, qh = static_cast<int>(corner->bmHeight) / 2;
    for (int y = 0; y < qh; ++y)
        for (int x = 0; x < qw; ++x) {
            uint32_t p = GetPixelInBitmap(corner, x, y);
            // Pixels in the key colour are not copied, so what shows there is whatever was drawn
            // beneath, and the bitmap cannot predict it.
            if ((corner->bmType & BMP_TYPE_COLORKEY) && p == corner->bmColorKey) continue;
            EXPECT_EQ(mg_GetPixel(dc, x, y), p) << x << "," << y;
        }
    EXPECT_EQ(DrawCtrlRoundFrame(fill, nullptr, dc, 0, 0, TRUE), -1);

    // Without the right edge, and transparent: no fill, bands only.
    HDC bare = Canvas(100, 30);
    // The transparent style travels in the same argument as the corner bits, and the final FALSE
    // drops the right band.
    ASSERT_EQ(DrawCtrlRoundFrame(fill, &rc, bare, 0, EXSTYLE_TRANSPARENT, FALSE), 0);
    EXPECT_EQ(mg_GetPixel(bare, 99, 15), kPaper);
    EXPECT_EQ(mg_GetPixel(bare, 50, 15), kPaper);
    EXPECT_EQ(mg_GetPixel(bare, 0, 15), grey);
    DeleteMemDC(dc);
    DeleteMemDC(bare);
}

TEST_F(ControlHelpersTest, TransparentControlsAreNotErasedButKeepTheirFrame) {
    HWND c = Probe(0, EXSTYLE_TRANSPARENT, 40, 20);
    ASSERT_TRUE(IsControl(c));
    HDC dc = Canvas(40, 20);
    using Painter = int (*)(HWND, HDC, const Rect*);
    // These four share one signature and fit in a loop; the two painters after it take a fourth
    // argument and are called on their own.
    for (Painter p : {FillCtrlBackground, FillStaticBackgroundFramed, EraseTrackBarBackground,
                      EraseContainerBackground}) {
        EXPECT_EQ(p(c, dc, nullptr), 0);
    }
    EXPECT_EQ(DrawEditBackground(c, dc, nullptr, nullptr), 0);
    EXPECT_EQ(EraseCtrlBackgroundEx(c, dc, nullptr, nullptr), 0);
    // One look at the shared canvas covers all six calls, since a pixel drawn by any of them would
    // still be there.
    for (const std::string& row : Read(dc, 40, 20)) EXPECT_EQ(row, std::string(40, '.'));
    FillCtrlBackgroundFramed(c, dc, nullptr);
    const uint32_t grey = RGB2Pixel(dc, 204, 204, 204);
    EXPECT_EQ(mg_GetPixel(dc, 0, 10), grey);
    EXPECT_EQ(mg_GetPixel(dc, 39, 10), grey);
    EXPECT_EQ(mg_GetPixel(dc, 20, 10), kPaper);  // no fill
    DeleteMemDC(dc);
}

TEST_F(ControlHelpersTest, PaintersChooseTheirColoursAndClip) {
    HWND c = Probe(0, 0, 40, 20);
    ASSERT_TRUE(IsControl(c));
    HDC dc = Canvas(40, 20);
    FillCtrlBackground(c, dc, nullptr);
    EXPECT_EQ(mg_GetPixel(dc, 5, 5), WinElementColors[WEC_BKC_CONTROL_NORMAL]);
    IncludeWindowStyle(c, STYLE_DISABLED);
    FillCtrlBackground(c, dc, nullptr);
    EXPECT_EQ(mg_GetPixel(dc, 5, 5), WinElementColors[WEC_BKC_CAPTION_DISABLED]);
    EraseTrackBarBackground(c, dc, nullptr);
    EXPECT_EQ(mg_GetPixel(dc, 5, 19), WinElementColors[WEC_BKC_CONTROL_SELECTED]);
    ExcludeWindowStyle(c, STYLE_DISABLED);
    EraseTrackBarBackground(c, dc, nullptr);
    // The box is 20 high and changes colour halfway, so row 9 is the last of the top tone and row
    // 10 the first of the bottom one.
    EXPECT_EQ(mg_GetPixel(dc, 5, 9), WinElementColors[WEC_BKC_ONERASE_TOP]);
    EXPECT_EQ(mg_GetPixel(dc, 5, 10), WinElementColors[WEC_BKC_ONERASE_BOTTOM]);
    DeleteMemDC(dc);

    // The clip keeps the painter inside the given rectangle; a window's own
    // colour 48 wins over the global one.
    dc = Canvas(40, 20);
    SetWindowElementColorEx(c, WEC_BKC_TIMETAGTRACK_NORMAL, 0x00ff00);
    Rect clip{10, 5, 20, 15};
    EraseCtrlBackgroundEx(c, dc, &clip, nullptr);
    // The left and top edges of the clip are painted, while column 20, its right edge, is not.
    EXPECT_EQ(mg_GetPixel(dc, 10, 5), 0x00ff00u);
    EXPECT_EQ(mg_GetPixel(dc, 9, 5), kPaper);
    EXPECT_EQ(mg_GetPixel(dc, 20, 14), kPaper);
    DeleteMemDC(dc);
}

TEST_F(ControlHelpersTest, ErasersGiveTheCaretBack) {
    HWND c = Probe(STYLE_VISIBLE, 0, 40, 20);
    ASSERT_TRUE(IsControl(c));
    ASSERT_EQ(mg_CreateCaret(c, nullptr, 2, 10), 1);
    ASSERT_EQ(mg_ShowCaret(c), 1);
    SetWindowBkColor(c, 0x00ff00);
    EraseCtrlPlainBackground(c, 0, nullptr);
    EraseContainerBackground(c, 0, nullptr);
    DrawEditBackground(c, 0, nullptr, nullptr);
    // One check after the three calls is enough, because a caret left hidden by any of them would
    // still be hidden here.
    EXPECT_EQ(mg_HideCaret(c), 1);  // still shown after each painter
    mg_DestroyCaret(c);
}

TEST_F(ControlHelpersTest, GradientRunsFromBottomToTop) {
    HDC dc = Canvas(10, 12);
    const uint32_t first = RGB2Pixel(dc, 0, 0, 250), second = RGB2Pixel(dc, 250, 0, 0);
    // Right and bottom are exclusive: the box covers columns 2 to 7 and rows 1 to 10, so row 10 is
    // the bottom one.
    DrawVertGradientBox(dc, first, second, 2, 1, 8, 11);
    EXPECT_EQ(mg_GetPixel(dc, 2, 10), first);
    // The top row is the second colour as far as the truncated 16.16 step reaches.
    uint8_t r, g, b, lastR = 0;
    Pixel2RGB(dc, mg_GetPixel(dc, 7, 1), &r, &g, &b);
    // Ten rows make nine steps. 250 * 65536 / 9 is cut to 1820444, and nine of those add up to
    // 16383996, just under 250 * 65536, so the whole part is 249.
    EXPECT_EQ(r, 249);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(mg_GetPixel(dc, 8, 5), kPaper);
    EXPECT_EQ(mg_GetPixel(dc, 5, 0), kPaper);
    EXPECT_EQ(mg_GetPixel(dc, 5, 11), kPaper);
    // Going up from the bottom row, red may stay equal or grow but never fall back.
    for (int y = 10; y >= 1; --y) {
        Pixel2RGB(dc, mg_GetPixel(dc, 4, y), &r, &g, &b);
        EXPECT_GE(r, lastR);
        lastR = r;
    }
    DrawVertGradientBox(dc, first, second, 0, 0, 10, 1);  // one row: the first colour
    EXPECT_EQ(mg_GetPixel(dc, 3, 0), first);
    DeleteMemDC(dc);

    dc = Canvas(4, 10);
    // The tones do not split the box in halves: of 10 rows the first colour takes 4 and the second
    // 6.
    FillTwoToneBox(dc, 0x0000ff, 0x00ff00, 0, 0, 4, 10);
    EXPECT_EQ(mg_GetPixel(dc, 0, 3), 0x0000ffu);
    EXPECT_EQ(mg_GetPixel(dc, 0, 4), 0x00ff00u);
    EXPECT_EQ(mg_GetPixel(dc, 3, 9), 0x00ff00u);
    DeleteMemDC(dc);
}

TEST(GradientStepsTest, FixedPointStepsPerChannel) {
    fixed s[3];
    // Each step is (first - second) / count in 16.16 fixed point. Red is the low byte here, unlike
    // in the pixels of Canvas, so s[0] comes from 0x02: 2 / 4 = 0.5 = 0x8000.
    CalcGradientSteps(4, 0x00080402, 0x00000000, s);
    EXPECT_EQ(s[0], 0x8000);   // red 2 / 4
    EXPECT_EQ(s[1], 0x10000);  // green 4 / 4
    EXPECT_EQ(s[2], 0x20000);  // blue 8 / 4
    // The sign of the count is dropped: (0 - 4) / 4 = -1, which is -0x10000.
    CalcGradientSteps(-4, 0x00000000, 0x00000004, s);
    EXPECT_EQ(s[0], -0x10000);
    // With a count of zero nothing is divided: the result is the second colour's own channels, 1,
    // 2 and 3, shifted up by 16 bits, and the first colour plays no part.
    CalcGradientSteps(0, 0x00ffffff, 0x00030201, s);
    EXPECT_EQ(s[0], 0x10000);
    EXPECT_EQ(s[1], 0x20000);
    EXPECT_EQ(s[2], 0x30000);
}

TEST_F(ControlHelpersTest, BitmapBoxesRepeatTheMiddleSlice) {
    const Bitmap* bmp = GetStockBitmap("edit_bk", -1, -1);
    ASSERT_NE(bmp, nullptr);
    // The bitmap is used as three equal slices, left, middle and right; with a width below 3 the
    // slice would be 0.
    const int slice = static_cast<int>(bmp->bmWidth) / 3;
    ASSERT_GT(slice, 0);
    HDC dc = Canvas(200, 60);
    Rect box{0, 0, 200, 60};
    DrawBoxFromBitmap(dc, &box, bmp, TRUE, TRUE);
    // The picture is centred vertically in the box, so its top row lies at half of the height left
    // over.
    const int y = (60 - static_cast<int>(bmp->bmHeight)) >> 1;
    EXPECT_EQ(mg_GetPixel(dc, 0, y), GetPixelInBitmap(bmp, 0, 0));
    // The first column after the left slice starts the middle one. The box's last column, 199,
    // must match the last column of the bitmap.
    EXPECT_EQ(mg_GetPixel(dc, slice, y), GetPixelInBitmap(bmp, slice, 0));
    EXPECT_EQ(mg_GetPixel(dc, 199, y), GetPixelInBitmap(bmp, static_cast<int>(bmp->bmWidth) - 1, 0));
    EXPECT_EQ(FillRectWithBitmapSlices(dc, nullptr, bmp), -1);
    EXPECT_EQ(FillRectWithBitmapSlices(dc, &box, nullptr), -1);
    EXPECT_EQ(FillRectWithBitmapSlices(dc, &box, bmp), 0);
    DeleteMemDC(dc);
}

}  // namespace
