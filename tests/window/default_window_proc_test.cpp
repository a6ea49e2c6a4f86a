// The default main-window procedure's mouse handling on the running GUI:
// presses that find no usable control, controls that let the point through
// to the one below, and caption buttons that act only where they were
// pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "combobox.h"
#include "control_class.h"
#include "gui.h"
#include "input_hook.h"
#include "support/gui_window_support.h"
#include "toolkit/window/input_routing.h"
#include "window_attributes.h"

namespace {

using Seen = std::tuple<HWND, UINT, WPARAM>;
std::vector<Seen> g_Seen;
// MSG_ACTIVE as (window, wParam, lParam).
std::vector<std::tuple<HWND, WPARAM, LPARAM>> g_Active;

bool Got(HWND hwnd, UINT message, WPARAM wParam) {
    for (const Seen& s : g_Seen)
        if (s == Seen{hwnd, message, wParam}) return true;
    return false;
}
bool GotAny(HWND hwnd) {
    for (const Seen& s : g_Seen)
        if (std::get<0>(s) == hwnd) return true;
    return false;
}

// Records the mouse and activation messages; answers MSG_HITTEST with its
// additional data when that is set.
LRESULT ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_HITTEST && GetWindowAdditionalData(hwnd)) return static_cast<LRESULT>(GetWindowAdditionalData(hwnd));
    if ((message >= MSG_LBUTTONDOWN && message <= MSG_LASTMOUSEMSG && message != MSG_MOUSEMOVE && message != MSG_NCMOUSEMOVE) || message == MSG_ACTIVATECHILD)
        g_Seen.emplace_back(hwnd, message, wParam);
    if (message == MSG_ACTIVE) g_Active.emplace_back(hwnd, wParam, lParam);
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CLOSE || message == MSG_CAPBUTTON1 || message == MSG_CAPBUTTON2) {
        g_Seen.emplace_back(hwnd, message, wParam);
        return 0;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

class DefaultWindowProcTest : public GuiSuiteTest {
protected:
    static void SetUpTestSuite() {
        GuiSuiteTest::SetUpTestSuite();
        if (HasFatalFailure()) return;
        WindowClassInfo probe{"mouseprobe", 0, 0, 0, 0, 0, ProbeProc, 0};
        ASSERT_EQ(AddNewControlClass(&probe), 0);
    }
    void SetUp() override {
        main_ = NewMainWindow("mouse", Rect{100, 100, 500, 400}, MainProc,
                             STYLE_VISIBLE | STYLE_CAPTION | STYLE_CAPBUTTON1 | STYLE_CAPBUTTON2);
        ASSERT_NE(main_, HWND_INVALID);
        Pump();
    }
    void TearDown() override { DestroyAndCleanUp(main_); }

    HWND Probe(int id, Rect rc, DWORD style = 0, DWORD_PTR hitAnswer = 0) {
        HWND c = mg_CreateWindowEx("mouseprobe", "", STYLE_VISIBLE | style, 0, id, rc.left, rc.top,
                                   rc.right - rc.left, rc.bottom - rc.top, main_, hitAnswer);
        EXPECT_NE(c, HWND_INVALID);
        return c;
    }
    void Pump() {
        MessageRecord msg;
        while (mg_PeekMessage(&msg, main_, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
    // A left press and release at a client point, and what followed.
    void Click(int x, int y) {
        Pump();
        g_Seen.clear();
        const LPARAM point = static_cast<LPARAM>(y << 16 | x);
        mg_SendMessage(main_, MSG_LBUTTONDOWN, 0, point);
        mg_SendMessage(main_, MSG_LBUTTONUP, 0, point);
        Pump();
    }
    HWND main_ = HWND_INVALID;
};

TEST_F(DefaultWindowProcTest, APressWithoutAUsableControlGoesToTheFocusChildAsOutside) {
    HWND focus = Probe(1, Rect{10, 10, 60, 40});
    HWND disabled = Probe(2, Rect{100, 100, 200, 150}, STYLE_DISABLED);
    SetFocusChild(focus);
    // On the disabled control and on bare client area alike.
    for (const Point at : {Point{150, 120}, Point{300, 250}}) {
        Click(at.x, at.y);
        EXPECT_TRUE(Got(focus, MSG_ACTIVATECHILD, 1)) << at.x;
        EXPECT_TRUE(Got(focus, MSG_NCLBUTTONDOWN, HT_OUT)) << at.x;
        EXPECT_TRUE(Got(focus, MSG_NCLBUTTONUP, HT_OUT)) << at.x;
        EXPECT_FALSE(GotAny(disabled)) << at.x;
    }
    mg_DestroyWindow(disabled);
    mg_DestroyWindow(focus);
}

TEST_F(DefaultWindowProcTest, AControlAnsweringOutOrTransparentLetsThePointThroughToTheNext) {
    struct Case {
        DWORD_PTR answer;
        bool below;  // the press reaches the control under it
    } const cases[] = {{HT_OUT, true}, {HT_TRANSPARENT, true}, {HT_CLIENT, false}};
    for (const Case& c : cases) {
        HWND top = Probe(1, Rect{50, 50, 150, 150}, 0, c.answer);
        HWND under = Probe(2, Rect{50, 50, 150, 150});
        Click(100, 100);
        EXPECT_EQ(Got(under, MSG_LBUTTONDOWN, 0), c.below) << c.answer;
        EXPECT_EQ(Got(top, MSG_LBUTTONDOWN, 0), !c.below) << c.answer;
        mg_DestroyWindow(under);
        mg_DestroyWindow(top);
    }
}

TEST_F(DefaultWindowProcTest, CaptionButtonsActOnlyWhenReleasedWhereTheyWerePressed) {
    struct Case {
        int press, release;
        UINT acted;  // 0: nothing
    } const cases[] = {{HT_CAPBUTTON1, HT_CAPBUTTON1, MSG_CAPBUTTON1},
                       {HT_CAPBUTTON2, HT_CAPBUTTON2, MSG_CAPBUTTON2},
                       {HT_CLOSEBUTTON, HT_CLOSEBUTTON, MSG_CLOSE},
                       {HT_CAPBUTTON1, HT_CAPBUTTON2, 0},
                       {HT_CAPBUTTON2, HT_CLOSEBUTTON, 0},
                       {HT_CLOSEBUTTON, HT_CAPBUTTON1, 0}};
    for (const Case& c : cases) {
        Pump();
        g_Seen.clear();
        mg_SendMessage(main_, MSG_NCLBUTTONDOWN, static_cast<WPARAM>(c.press), 0);
        mg_SendMessage(main_, MSG_NCLBUTTONUP, static_cast<WPARAM>(c.release), 0);
        Pump();
        std::vector<UINT> acted;
        for (const Seen& s : g_Seen) acted.push_back(std::get<1>(s));
        EXPECT_EQ(acted, c.acted ? std::vector<UINT>{c.acted} : std::vector<UINT>{}) << c.press << "/" << c.release;
    }
}

// The old focus child learns how the new one was reached: by its client
// area or by a part of its frame.
TEST_F(DefaultWindowProcTest, TheOldFocusChildHearsTheHitCodeThatMovedTheFocus) {
    for (const DWORD_PTR code : {static_cast<DWORD_PTR>(HT_BORDER), static_cast<DWORD_PTR>(HT_CLIENT)}) {
        HWND old = Probe(1, Rect{10, 10, 60, 40});
        HWND next = Probe(2, Rect{100, 100, 200, 150}, 0, code);
        SetFocusChild(old);
        Pump();
        g_Active.clear();
        Click(150, 120);
        EXPECT_NE(std::find(g_Active.begin(), g_Active.end(), std::make_tuple(old, WPARAM{0}, static_cast<LPARAM>(code))),
                  g_Active.end())
            << code;
        mg_DestroyWindow(next);
        mg_DestroyWindow(old);
    }
}

// A press in the edit of a drop-down combo box leaves the mouse free (its
// list takes the next press); a field of its own holds it.
TEST_F(DefaultWindowProcTest, APressInAComboBoxEditTakesNoCapture) {
    HWND combo = mg_CreateWindowEx("combobox", "", STYLE_VISIBLE | CBS_SIMPLE, 0, 7, 20, 20, 200, 30, main_, 0);
    ASSERT_NE(combo, HWND_INVALID);
    HWND edit = 0, drop = 0;
    mg_SendMessage(combo, 61810, reinterpret_cast<WPARAM>(&edit), reinterpret_cast<LPARAM>(&drop));
    ASSERT_TRUE(edit && edit != HWND_INVALID);
    Rect rc{};
    mg_GetWindowRect(edit, &rc);
    const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
    mg_SendMessage(combo, MSG_LBUTTONDOWN, 0, static_cast<LPARAM>(y << 16 | x));
    EXPECT_NE(mg_GetCapture(), edit);
    mg_SendMessage(combo, MSG_LBUTTONUP, 0, static_cast<LPARAM>(y << 16 | x));
    mg_ReleaseCapture();
    mg_DestroyWindow(combo);
    Pump();
}

// A preview refresh lets the mouse through again; the power key's question
// unanswered (no text for it) leaves every window and clears its flag.
TEST_F(DefaultWindowProcTest, PreviewRefreshAndAnUnansweredPowerKeyQuestion) {
    g_MouseBlocking[0] = g_MouseBlocking[1] = 1;
    mg_SendMessage(main_, MSG_PREVREFRESH, 0, 0);
    EXPECT_EQ(g_MouseBlocking[0], 0);
    EXPECT_EQ(g_MouseBlocking[1], 0);
    mg_SendMessage(main_, MSG_POWERKEY, 0, 0);
    EXPECT_EQ(g_power_key_down, 0);
    EXPECT_TRUE(mg_IsWindow(main_));
}

}  // namespace
