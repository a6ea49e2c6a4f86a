#include "container.h"

#include <cstring>
#include <vector>

#include "button.h"
#include "dialog.h"
#include "dc.h"
#include "draw.h"
#include "memdc.h"
#include "window_show_move.h"
#include "support/hang_guard.h"
#include "support/lists_gui_suite.h"
#include "toolkit/control_core/stepped_scroll.h"

namespace {

constexpr int kClicked = 0;  // a button's click notification code

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Received> g_Received;

// The page's procedure while a test watches what reaches it.
LRESULT RecordingPageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CONTAINER_COMMAND) g_Received.push_back({message, wParam, lParam});
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}

LPARAM g_InitParam = -1;
LRESULT AppContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_INITCONTAINER) g_InitParam = lParam;
    return DefaultContainerProc(hwnd, message, wParam, lParam);
}

class ContainerTest : public ListsGuiSuite {
protected:
    void SetUp() override {
        ListsGuiSuite::SetUp();
        g_Received.clear();
        g_ScrollWndDlgCode = 0x11;
        saved_ = SetWindowCallbackProc(main_, RecordingPageProc);
    }
    void TearDown() override {
        SetWindowCallbackProc(main_, saved_);
        ListsGuiSuite::TearDown();
    }
    static ScrollWndData* Rec(HWND sw) { return reinterpret_cast<ScrollWndData*>(GetWindowAdditionalData2(sw)); }
    static HWND MakeScrollWnd(DWORD style, ScrollWndCreateInfo* info = nullptr, int w = 200, int h = 100) {
        HWND sw = mg_CreateWindowEx("scrollwnd", "", style | 0x08000000u, 0, 9, 10, 10, w, h, main_,
                                    reinterpret_cast<DWORD_PTR>(info));
        if (sw != HWND_INVALID) made().push_back(sw);
        return sw;
    }
    // A column of push buttons, 40 pixels high, one under the other.
    static void AddButtons(HWND sw, int count) {
        std::vector<CtrlTemplate> list;
        for (int i = 0; i < count; ++i) list.push_back({"button", BS_PUSHBUTTON | 0x08000000u, 0, i * 50, 80, 40, 100 + i, "b", 0, 0});
        mg_SendMessage(sw, SCROLLWND_ADDCTRLS, list.size(), reinterpret_cast<LPARAM>(list.data()));
    }
    WNDPROC saved_ = nullptr;
};

TEST_F(ContainerTest, CreationFillsTheContainerAndStaticsTakeItsColour) {
    CtrlTemplate ctrls[] = {{"static", 0, 0, 0, 50, 20, 1, "a", 0, 0},
                            {"Static", 0, 0, 30, 50, 20, 2, "b", 0, 0},
                            {"nosuchclass", 0, 0, 60, 50, 20, 3, "c", 0, 0},
                            {"static", 0, 0, 90, 50, 20, 4, "d", 0, 0}};
    ScrollWndCreateInfo info{AppContainerProc, 4, ctrls, 77};
    g_InitParam = -1;
    HWND sw = MakeScrollWnd(0, &info);
    ASSERT_NE(sw, HWND_INVALID);
    ScrollWndData* rec = Rec(sw);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(g_InitParam, 77);
    EXPECT_EQ(GetWindowCallbackProc(rec->hContainer), AppContainerProc);
    ASSERT_NE(rec->container, nullptr);
    EXPECT_EQ(rec->container->owner, sw);
    HWND exact = static_cast<HWND>(mg_SendMessage(sw, SCROLLWND_GETCTRL, 1, 0));
    HWND spelled = static_cast<HWND>(mg_SendMessage(sw, SCROLLWND_GETCTRL, 2, 0));
    ASSERT_NE(exact, 0u);
    ASSERT_NE(spelled, 0u);
    EXPECT_EQ(GetWindowBkColor(exact), GetWindowBkColor(rec->hContainer));
    // A failed creation ends the list: the fourth control is never made.
    EXPECT_EQ(mg_SendMessage(sw, SCROLLWND_GETCTRL, 4, 0), 0);
    // No border bit 0x100000 survives without 0x400000; 0x200000 is added
    // to a window without stepped scrolling.
    EXPECT_TRUE(GetWindowStyle(sw) & 0x200000u);
}

TEST_F(ContainerTest, CommandsReachThePageAsContainerCommands) {
    HWND sw = MakeScrollWnd(0);
    ASSERT_NE(sw, HWND_INVALID);
    AddButtons(sw, 2);
    HWND button = static_cast<HWND>(mg_SendMessage(sw, SCROLLWND_GETCTRL, 101, 0));
    ASSERT_NE(button, 0u);
    HWND container = Rec(sw)->hContainer;
    mg_SendMessage(container, MSG_COMMAND, 101 | (kClicked << 16), static_cast<LPARAM>(button));
    // Esc on the focused button: the container's dialog procedure commands
    // cancel to itself, which goes on to the page as well.
    SetFocusChild(button);
    mg_SendMessage(container, MSG_KEYDOWN, 1, 0);
    Pump();
    ASSERT_EQ(g_Received.size(), 2u);
    EXPECT_EQ(g_Received[0].wParam, static_cast<WPARAM>(101 | (kClicked << 16)));
    EXPECT_EQ(g_Received[0].lParam, static_cast<LPARAM>(button));
    EXPECT_EQ(g_Received[1].wParam, 2u);
}

TEST_F(ContainerTest, EnterTogglesTheSharedDialogCodeAndEscClearsIt) {
    HWND sw = MakeScrollWnd(0);
    ASSERT_NE(sw, HWND_INVALID);
    mg_SendMessage(sw, MSG_KEYDOWN, 1, 0);
    EXPECT_EQ(mg_SendMessage(sw, MSG_GETDLGCODE, 0, 0), 0x11);
    mg_SendMessage(sw, MSG_KEYDOWN, 28, 0);
    EXPECT_EQ(g_ScrollWndDlgCode, 0x11u | DLGCODE_ACTIVE);
    mg_SendMessage(sw, MSG_KEYDOWN, 28, 0);
    EXPECT_EQ(g_ScrollWndDlgCode, 0x11u);
    mg_SendMessage(sw, MSG_KEYDOWN, 28, 0);
    mg_SendMessage(sw, MSG_KEYDOWN, 1, 0);
    EXPECT_EQ(g_ScrollWndDlgCode, 0x11u);
}

TEST_F(ContainerTest, FocusFollowingWrapsAndScrollsTheFocusIntoView) {
    HWND sw = MakeScrollWnd(SCROLLWND_FOCUSFOLLOW);
    ASSERT_NE(sw, HWND_INVALID);
    AddButtons(sw, 5);  // content 0..240, visible about 100
    mg_SendMessage(sw, SCROLLED_SETCONTSIZE, 200, 240);
    ScrollWndData* rec = Rec(sw);
    HWND first = static_cast<HWND>(mg_SendMessage(sw, SCROLLWND_GETCTRL, 100, 0));
    HWND last = static_cast<HWND>(mg_SendMessage(sw, SCROLLWND_GETCTRL, 104, 0));
    ASSERT_TRUE(GetWindowStyle(first) & 0x10000u);
    SetFocusChild(first);
    mg_SendMessage(sw, MSG_KEYDOWN, 103, 0);  // Up from the first wraps to the last
    EXPECT_EQ(static_cast<HWND>(mg_SendMessage(sw, SCROLLWND_GETFOCUS, 0, 0)), last);
    EXPECT_EQ(rec->scrdata.nContY, 240 - rec->scrdata.visibleHeight);
    mg_SendMessage(sw, MSG_KEYDOWN, 108, 0);  // Down from the last wraps to the top
    EXPECT_EQ(static_cast<HWND>(mg_SendMessage(sw, SCROLLWND_GETFOCUS, 0, 0)), first);
    EXPECT_EQ(rec->scrdata.nContY, 0);
}

TEST_F(ContainerTest, FocusFollowingFocusGoesBackToTheFocusChildElseTheFirstChild) {
    CtrlTemplate ctrls[] = {{"static", 0, 0, 0, 50, 20, 1, "a", 0, 0},
                            {"button", BS_PUSHBUTTON, 0, 30, 50, 20, 2, "b", 0, 0}};
    ScrollWndCreateInfo info{nullptr, 2, ctrls, 0};
    HWND sw = MakeScrollWnd(SCROLLWND_FOCUSFOLLOW, &info);
    ASSERT_NE(sw, HWND_INVALID);
    HWND label = static_cast<HWND>(mg_SendMessage(sw, SCROLLWND_GETCTRL, 1, 0));
    HWND button = static_cast<HWND>(mg_SendMessage(sw, SCROLLWND_GETCTRL, 2, 0));
    ASSERT_NE(label, 0u);
    ASSERT_NE(button, 0u);
    mg_SendMessage(sw, MSG_SETFOCUS, 0, 0);
    EXPECT_EQ(static_cast<HWND>(mg_SendMessage(sw, SCROLLWND_GETFOCUS, 0, 0)), label);
    SetFocusChild(button);
    mg_SendMessage(sw, MSG_KILLFOCUS, 0, 0);
    mg_SendMessage(sw, MSG_SETFOCUS, 0, 0);
    EXPECT_EQ(static_cast<HWND>(mg_SendMessage(sw, SCROLLWND_GETFOCUS, 0, 0)), button);
}

TEST_F(ContainerTest, FocusFollowingScrollWindowLeavesTheFocusWithTheControlFocusedLast) {
    // The scroll window's focus notice arrives after the page focused an
    // edit beside it: it refocuses inside itself only and the edit keeps
    // the page's focus.
    HangGuard guard("a scroll window and an edit focused in turn");
    HWND sw = MakeScrollWnd(SCROLLWND_FOCUSFOLLOW);
    ASSERT_NE(sw, HWND_INVALID);
    AddButtons(sw, 2);
    HWND edit = Make("sledit", 0, 300, 10, 100, 30, 21);
    ASSERT_NE(edit, HWND_INVALID);
    SetFocusChild(static_cast<HWND>(mg_SendMessage(sw, SCROLLWND_GETCTRL, 101, 0)));
    SetFocusChild(edit);
    MessageRecord msg;
    int dispatched = 0;
    while (dispatched < 1000 && mg_PeekMessage(&msg, main_, 0, 0, PM_REMOVE)) {
        mg_DispatchMessage(&msg);
        ++dispatched;
    }
    EXPECT_LT(dispatched, 1000) << "the focus goes back and forth";
    EXPECT_EQ(GetFocusChild(main_), edit);
}

// Paints the client area of a window straight into the screen: each column
// (or row) in a value of its own, so that moved pixels can be told.
void PaintPattern(HWND hwnd, bool byColumn) {
    Rect rc;
    mg_GetClientRect(hwnd, &rc);
    GalSurface* s = g_ScreenSurface;
    for (int y = rc.top; y < rc.bottom; y++) {
        for (int x = rc.left; x < rc.right; x++) {
            int sx = x, sy = y;
            mg_ClientToScreen(hwnd, &sx, &sy);
            const uint32_t v = 0x10000u + static_cast<uint32_t>(byColumn ? x : y) * 7u;
            memcpy(s->pixels + static_cast<size_t>(sy) * s->pitch + static_cast<size_t>(sx) * 4, &v, 4);
        }
    }
}

uint32_t ClientPixel(HWND hwnd, int x, int y) {
    mg_ClientToScreen(hwnd, &x, &y);
    return ScreenAt(x, y);
}

uint32_t Pattern(int at) { return 0x10000u + static_cast<uint32_t>(at) * 7u; }

WNDPROC g_ScrollWndProc = nullptr;
int g_ScrollWndErases = 0;
LRESULT CountingScrollWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) ++g_ScrollWndErases;
    return g_ScrollWndProc(hwnd, message, wParam, lParam);
}

// A scroll window on a page whose content grows (a grid adding rows) is
// erased once a step, with its content (and once as its bar appears), not
// also where the content was and goes; the picture is the one of the
// content grown at once.
TEST_F(ContainerTest, GrowingContentOnAPageErasesTheScrollWindowOnceAStep) {
    HWND page = mg_CreateWindowEx("static", "", 0x08000000u, 0, 0, 0, 0, 600, 400, main_, 0);
    ASSERT_NE(page, HWND_INVALID);
    made().push_back(page);
    auto make = [&] {
        HWND sw = mg_CreateWindowEx("scrollwnd", "", 0x08000000u, 0, 9, 10, 10, 400, 300, page, 0);
        if (sw != HWND_INVALID) made().push_back(sw);
        AddButtons(sw, 8);
        return sw;
    };
    auto shot = [] {
        std::vector<uint32_t> v;
        for (int y = 0; y < 330; y += 2)
            for (int x = 0; x < 430; x += 2) v.push_back(ScreenAt(x, y));
        return v;
    };
    HWND grown = make();
    mg_SendMessage(grown, SCROLLED_SETCONTSIZE, 400, 500);
    Pump();
    const std::vector<uint32_t> atOnce = shot();
    mg_DestroyWindow(grown);
    Pump();
    HWND sw = make();
    Pump();
    g_ScrollWndProc = SetWindowCallbackProc(sw, CountingScrollWndProc);
    g_ScrollWndErases = 0;
    for (int h = 320; h <= 500; h += 60) mg_SendMessage(sw, SCROLLED_SETCONTSIZE, 400, h);
    EXPECT_EQ(g_ScrollWndErases, 4 + 1);
    Pump();
    EXPECT_TRUE(shot() == atOnce);
    SetWindowCallbackProc(sw, g_ScrollWndProc);
}

TEST_F(ContainerTest, SmallMovesCopyPixelsAndRepaintOnlyTheExposedStrip) {
    ASSERT_EQ(g_ScreenSurface->format->BytesPerPixel, 4);
    const Rect none{0, 0, 0, 0};
    struct Case {
        const char* what;
        DWORD style;
        int x, y;     // the new content position
        bool copies;
        Rect invalid;  // bounds of what the parent repaints, relative to the scroll window
        Rect kept;     // a part inside those bounds that it does not repaint
    } cases[] = {
        {"99 to the right", SCROLLED_STEPPED, 99, 0, true, {301, 0, 400, 200}, none},
        {"a quarter", SCROLLED_STEPPED, 100, 0, false, {0, 0, 400, 200}, none},
        {"no stepped style", 0, 99, 0, false, {0, 0, 400, 200}, none},
        {"never copy", SCROLLED_STEPPED | SCROLLED_NOPIXELMOVE, 99, 0, false, {0, 0, 400, 200}, none},
        // The header row is repainted in place; the rows under it move.
        {"49 down under a header", SCROLLED_STEPPED | SCROLLED_HEADERROW, 0, 49, true, {0, 0, 400, 200},
         {0, 30, 400, 151}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND sw = MakeScrollWnd(c.style, nullptr, 400, 200);
        ASSERT_NE(sw, HWND_INVALID);
        mg_SendMessage(sw, SCROLLED_SETCONTSIZE, 2000, 1000);
        Pump();
        ASSERT_EQ(g_FastScrollPending.load(), 0);
        Rect invalid;
        mg_GetUpdateRect(main_, &invalid);
        ASSERT_TRUE(mg_IsRectEmpty(&invalid));
        const bool byColumn = c.x != 0;
        PaintPattern(sw, byColumn);
        mg_SendMessage(sw, SCROLLED_SETCONTPOS, c.x, c.y);
        EXPECT_EQ(g_FastScrollPending.load(), c.copies ? 1 : 0);
        Rect sr;
        mg_GetWindowRect(sw, &sr);
        mg_GetUpdateRect(main_, &invalid);
        EXPECT_EQ(invalid.left - sr.left, c.invalid.left);
        EXPECT_EQ(invalid.top - sr.top, c.invalid.top);
        EXPECT_EQ(invalid.right - sr.left, c.invalid.right);
        EXPECT_EQ(invalid.bottom - sr.top, c.invalid.bottom);
        if (!mg_IsRectEmpty(&c.kept)) {
            EXPECT_FALSE(mg_PtInRegion(&WinRecord(main_)->invalidRgn.rgn, sr.left + (c.kept.left + c.kept.right) / 2,
                                       sr.top + (c.kept.top + c.kept.bottom) / 2));
        }
        if (c.copies) {
            // Each pixel took the one delta further on, below any header.
            const int delta = byColumn ? c.x : c.y;
            const int header = (c.style & SCROLLED_HEADERROW) ? 30 : 0;
            int left = 0, top = header;
            mg_ClientToScreen(sw, &left, &top);
            EXPECT_EQ(g_FastScrollRect.top, top);
            for (int at : {header, 100, 150})
                EXPECT_EQ(byColumn ? ClientPixel(sw, at, 5) : ClientPixel(sw, 5, at), Pattern(at + delta)) << at;
            // The copied pixels are not erased before the paint.
            mg_SendMessage(sw, MSG_ERASEBKGND, 0, 0);
            EXPECT_EQ(byColumn ? ClientPixel(sw, 100, 5) : ClientPixel(sw, 5, 100), Pattern(100 + delta));
        }
        Pump();
        EXPECT_EQ(g_FastScrollPending.load(), 0);
        mg_DestroyWindow(sw);
        made().pop_back();
        Pump();
    }
}

// Hidden, a container still erases into a DC it is given (a picture of it
// taken off the screen), but not through its own, where nothing would show;
// shown again, it erases the screen as before.
TEST_F(ContainerTest, HiddenContainerErasesOnlyIntoAGivenDC) {
    HWND sw = MakeScrollWnd(0, nullptr, 200, 100);
    ASSERT_NE(sw, HWND_INVALID);
    const HWND content = Rec(sw)->hContainer;
    Pump();
    const uint32_t colour = GetWindowBkColor(sw);  // the container's, from its parent
    const uint32_t other = colour ^ 0x00FFFFFFu;
    int x = 20, y = 20;
    mg_ClientToScreen(content, &x, &y);
    auto paintOver = [&](HDC hdc, int px, int py) {
        SetBrushColor(hdc, other);
        FillBox(hdc, px - 5, py - 5, 10, 10);
    };
    paintOver(HDC_SCREEN, x, y);
    mg_ShowWindow(sw, MG_SW_HIDE);
    mg_SendMessage(content, MSG_ERASEBKGND, 0, 0);
    EXPECT_EQ(ScreenAt(x, y), other);

    const HDC mem = CreateCompatibleDCEx(HDC_SCREEN, 60, 60);
    ASSERT_NE(mem, 0u);
    paintOver(mem, 20, 20);
    mg_SendMessage(content, MSG_ERASEBKGND, reinterpret_cast<WPARAM>(mem), 0);
    EXPECT_EQ(mg_GetPixel(mem, 20, 20), colour);
    DeleteMemDC(mem);

    mg_ShowWindow(sw, MG_SW_SHOW);
    paintOver(HDC_SCREEN, x, y);
    mg_SendMessage(content, MSG_ERASEBKGND, 0, 0);
    EXPECT_EQ(ScreenAt(x, y), colour);
    Pump();
}

TEST_F(ContainerTest, FocusFlagFollowsTheContainerAndKillFocusStopsThere) {
    HWND sw = MakeScrollWnd(0);
    ASSERT_NE(sw, HWND_INVALID);
    ScrollWndData* rec = Rec(sw);
    mg_SendMessage(sw, MSG_SETFOCUS, 0, 0);
    EXPECT_TRUE(rec->container->flags & CONTAINER_FOCUSED);
    mg_SendMessage(sw, MSG_KILLFOCUS, 0, 0);
    EXPECT_FALSE(rec->container->flags & CONTAINER_FOCUSED);
    EXPECT_EQ(mg_SendMessage(rec->hContainer, MSG_KILLFOCUS, 0, 0), 0);
    Pump();
}

TEST_F(ContainerTest, ResetDestroysTheControlsAndKeepsTheContainer) {
    HWND sw = MakeScrollWnd(0);
    ASSERT_NE(sw, HWND_INVALID);
    AddButtons(sw, 3);
    mg_SendMessage(sw, SCROLLED_SETCONTSIZE, 400, 300);
    mg_SendMessage(sw, SCROLLED_SETCONTPOS, 50, 60);
    ScrollWndData* rec = Rec(sw);
    HWND container = rec->hContainer;
    mg_SendMessage(sw, SCROLLWND_RESETCONTENT, 0, 0);
    EXPECT_EQ(mg_SendMessage(sw, SCROLLWND_GETCTRL, 100, 0), 0);
    EXPECT_TRUE(mg_IsWindow(container));
    EXPECT_EQ(rec->scrdata.nContX, 0);
    EXPECT_EQ(rec->scrdata.nContY, 0);
    EXPECT_EQ(rec->scrdata.nContWidth, rec->scrdata.visibleWidth);
    EXPECT_EQ(rec->scrdata.nContHeight, rec->scrdata.visibleHeight);
    AddButtons(sw, 1);
    EXPECT_NE(mg_SendMessage(sw, SCROLLWND_GETCTRL, 100, 0), 0);
    Pump();
}

}  // namespace
